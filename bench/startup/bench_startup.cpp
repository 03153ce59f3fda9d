// Start-up and population benchmark.
//
// Start-up: time from process start to the main window shown with an idle event loop, and the
// peak resident memory, each against a bare Qt widgets window started the same way in the same
// run (the floor). Population: time to pick a substitute gun with 4 and with 64 profiles, split
// into the download and the filling of the window; filling should grow linearly with profiles.
#include "appstartup.h"
#include "guiwindow.h"
#include "windowdriver.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMainWindow>
#include <QProcess>
#include <QTimer>
#include <QTranslator>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kStartRuns = 7;
constexpr int kPopulateRuns = 5;

// Peak resident set of this process in KiB (Linux); 0 where unknown.
long peakMemoryKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return 0;
}

// Child side: show the window, and once the event loop is idle report the peak memory.
int runChild(int argc, char **argv, bool app)
{
    QApplication application(argc, argv);
    QTranslator translator;
    QMainWindow *window = nullptr;
    if (app) {
        AppStartup::configure(application, translator);
        window = new guiWindow(nullptr);
    } else {
        window = new QMainWindow;
        window->resize(980, 832);
    }
    window->show();
    QTimer::singleShot(0, &application, [&] {
        std::printf("ready %ld\n", peakMemoryKiB());
        std::fflush(stdout);
        application.quit();
    });
    const int rc = application.exec();
    delete window;
    return rc;
}

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0.0 : values.at(values.size() / 2);
}

// Starts this program as a child in `mode`; returns the ms until it reported ready, and the
// peak memory it reported (KiB).
bool timeChild(const QString &mode, double *ms, long *kib)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer clock;
    clock.start();
    child.start(QCoreApplication::applicationFilePath(), {mode});
    QByteArray out;
    while (child.waitForReadyRead(30000) || child.state() == QProcess::Running) {
        out += child.readAllStandardOutput();
        const int at = out.indexOf("ready ");
        if (at >= 0 && out.indexOf('\n', at) > at) {
            *ms = double(clock.nsecsElapsed()) / 1e6;
            *kib = out.mid(at + 6, out.indexOf('\n', at) - at - 6).trimmed().toLong();
            child.waitForFinished(30000);
            return true;
        }
    }
    return false;
}

struct StartFigures
{
    double ms = 0;
    double kib = 0;
};

bool measureStart(const QString &mode, StartFigures *figures)
{
    QList<double> times, memory;
    for (int i = 0; i < kStartRuns; ++i) {
        double ms = 0;
        long kib = 0;
        if (!timeChild(mode, &ms, &kib))
            return false;
        times << ms;
        memory << double(kib);
    }
    figures->ms = median(times);
    figures->kib = median(memory);
    return true;
}

struct PopulateFigures
{
    double total = 0;
    double download = 0;
    double fill = 0;
};

// Picks a substitute gun with `profiles` profiles kPopulateRuns times; medians in ms.
bool measurePopulate(const QString &simPath, int profiles, PopulateFigures *figures)
{
    QProcess sim;
    sim.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    sim.start(simPath, {QStringLiteral("--profiles"), QString::number(profiles)});
    if (!sim.waitForStarted(10000) || !sim.waitForReadyRead(10000))
        return false;
    const QString device = QString::fromLocal8Bit(sim.readLine().trimmed());
    qputenv("ZELTA_SIM_PORTS", device.toLocal8Bit());

    bool ok = false;
    {
        guiWindow window(nullptr);
        const WindowDriver d(window);
        QComboBox *selector = d.find<QComboBox>("comPortSelector");
        const QString entry = device + QStringLiteral(" (ZELTA simulada)");
        QElapsedTimer wait;
        wait.start();
        // Hand each finished scan over at once instead of waiting for the 5 s timer.
        while (selector->findText(entry) < 0 && wait.elapsed() < 15000) {
            if (d.portScanFuture().isFinished())
                d.aliveTimer_timeout();
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
        }
        const int index = selector->findText(entry);
        QElapsedTimer clock;
        qint64 downloaded = 0;
        QObject::connect(&d.serialPort(), &AppSerial::Serial_ProgressUpdate,
                         &window, [&](const int &step, const char *) {
                             if (step == 6)
                                 downloaded = clock.nsecsElapsed();
                         });
        QList<double> totals, downloads, fills;
        for (int run = 0; index > 0 && run < kPopulateRuns; ++run) {
            selector->setCurrentIndex(0);
            clock.start();
            selector->setCurrentIndex(index);
            const qint64 total = clock.nsecsElapsed();
            if (!d.find<QTabWidget>("tabWidget")->isEnabled() || d.renameBoxes().size() != profiles)
                break;
            totals << double(total) / 1e6;
            downloads << double(downloaded) / 1e6;
            fills << double(total - downloaded) / 1e6;
        }
        ok = totals.size() == kPopulateRuns;
        figures->total = median(totals);
        figures->download = median(downloads);
        figures->fill = median(fills);
    }
    sim.closeWriteChannel();
    sim.terminate();
    sim.waitForFinished(5000);
    return ok;
}

void line(const char *name, double value, const char *unit)
{
    std::printf("%s: %.1f %s\n", name, value, unit);
}

void line(const char *name, double value, const char *unit, double floor)
{
    std::printf("%s: %.1f %s (%.2f x)\n", name, value, unit, floor > 0 ? value / floor : 0.0);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc > 1 && (qstrcmp(argv[1], "--child-app") == 0 || qstrcmp(argv[1], "--child-bare") == 0))
        return runChild(argc, argv, qstrcmp(argv[1], "--child-app") == 0);

    QApplication application(argc, argv);
    StartFigures bare, app;
    if (!measureStart(QStringLiteral("--child-bare"), &bare) ||
        !measureStart(QStringLiteral("--child-app"), &app)) {
        std::fprintf(stderr, "bench_startup: a child did not start\n");
        return 1;
    }
    line("startup_bare_window", bare.ms, "ms");
    line("startup_main_window", app.ms, "ms", bare.ms);
    line("peak_memory_bare_window", bare.kib / 1024.0, "MiB");
    line("peak_memory_main_window", app.kib / 1024.0, "MiB", bare.kib / 1024.0);

    PopulateFigures four, many;
    const QString sim = QStringLiteral(ZELTA_GUN_SIM_PATH);
    if (!measurePopulate(sim, 4, &four) || !measurePopulate(sim, 64, &many)) {
        std::fprintf(stderr, "bench_startup: the substitute gun could not be picked\n");
        return 1;
    }
    line("populate_4_profiles", four.total, "ms");
    line("populate_64_profiles", many.total, "ms", four.total);
    line("download_4_profiles", four.download, "ms");
    line("download_64_profiles", many.download, "ms", four.download);
    line("fill_4_profiles", four.fill, "ms");
    line("fill_64_profiles", many.fill, "ms", four.fill);
    // Linear filling costs the same per profile at both sizes: the fixed part is what the
    // 4-profile fill spends beyond 4 times the per-profile cost.
    const double perProfile = (many.fill - four.fill) / 60.0;
    line("fill_per_profile", perProfile, "ms");
    line("fill_fixed_part", four.fill - 4 * perProfile, "ms");
    return 0;
}
