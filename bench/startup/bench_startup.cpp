// Start-up and population benchmark.
//
// Start-up: time from process start to the end of the main window's first frame (painted and
// flushed to the screen), and the peak resident memory then, each against a bare Qt widgets
// window started the same way in the same run (the floor); where valgrind is installed, also
// the instructions each spends until then (callgrind), which the machine's load leaves alone.
// Memory: the peak of the window connected to a substitute gun and idle, against that floor.
// Population: time to pick a substitute gun with 1 to 256 profiles, split into the download
// and the filling of the window; filling should grow linearly with profiles.
#include "appstartup.h"
#include "connectwindow.h"
#include "guiwindow.h"
#include "windowdriver.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QMainWindow>
#include <QMap>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QTranslator>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iterator>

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

// Waits for the window's first paint; a zero-time timer started then fires once the event
// that painted it is done, i.e. after the frame went to the screen.
class FirstFrame : public QObject
{
public:
    explicit FirstFrame(std::function<void()> done) : done(std::move(done)) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !seen) {
            seen = true;
            QTimer::singleShot(0, this, done);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> done;
    bool seen = false;
};

// Child side: show the window, and once its first frame is on the screen report the peak
// memory. `instructions` ends the process there, so that callgrind counts only the start.
int runChild(int argc, char **argv, bool app, bool instructions)
{
    QApplication application(argc, argv);
    QTranslator translator;
    QMainWindow *window = nullptr;
    if (app) {
        AppStartup::configure(application, translator);
        window = new guiWindow(nullptr, guiWindow::PagesWhen::afterFirstFrame);
    } else {
        window = new QMainWindow;
        window->resize(980, 832);
    }
    FirstFrame frame([&] {
        std::printf("ready %ld\n", peakMemoryKiB());
        std::fflush(stdout);
        if (instructions)
            std::_Exit(0);
        application.quit();
    });
    window->installEventFilter(&frame);
    window->show();
    const int rc = application.exec();
    delete window;
    return rc;
}

// Child side: the main window connected to the substitute gun on `device`, idle for a moment
// after the download; reports the peak memory then.
int runConnectedChild(int argc, char **argv, const QString &device)
{
    qputenv("ZELTA_SIM_PORTS", device.toLocal8Bit());
    QApplication application(argc, argv);
    QTranslator translator;
    AppStartup::configure(application, translator);
    int rc = 1;
    {
        guiWindow window(nullptr);
        window.show();
        if (connectWindowTo(window, device)) {
            // Idle: the live messages and timers that follow a connection run for a while.
            QTest::qWait(1000);
            std::printf("ready %ld\n", peakMemoryKiB());
            std::fflush(stdout);
            rc = 0;
        }
    }
    return rc;
}

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0.0 : values.at(values.size() / 2);
}

// Starts this program as a child in `mode`; returns the ms until it reported ready, and the
// peak memory it reported (KiB).
bool timeChild(const QString &mode, double *ms, long *kib, const QStringList &extra = {})
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer clock;
    clock.start();
    child.start(QCoreApplication::applicationFilePath(), QStringList{mode} + extra);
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

// The bare window and the app start in turns, so that a machine busy for a moment weighs on
// both figures alike and their ratio holds.
bool measureStarts(StartFigures *bare, StartFigures *app)
{
    QList<double> times[2], memory[2];
    const QString modes[2] = {QStringLiteral("--child-bare"), QStringLiteral("--child-app")};
    for (int i = 0; i < kStartRuns; ++i)
        for (int m = 0; m < 2; ++m) {
            double ms = 0;
            long kib = 0;
            if (!timeChild(modes[m], &ms, &kib))
                return false;
            times[m] << ms;
            memory[m] << double(kib);
        }
    StartFigures *figures[2] = {bare, app};
    for (int m = 0; m < 2; ++m) {
        figures[m]->ms = median(times[m]);
        figures[m]->kib = median(memory[m]);
    }
    return true;
}

// Instructions the child in `mode` runs until its first frame, counted by callgrind; 0 when
// valgrind is not installed or the run failed.
double instructionsToFirstFrame(const QString &mode)
{
    const QString valgrind = QStandardPaths::findExecutable(QStringLiteral("valgrind"));
    QTemporaryDir scratch;
    if (valgrind.isEmpty() || !scratch.isValid())
        return 0;
    const QString out = scratch.filePath(QStringLiteral("callgrind.out"));
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(valgrind,
                {QStringLiteral("--tool=callgrind"), QStringLiteral("-q"),
                 QStringLiteral("--callgrind-out-file=") + out,
                 QCoreApplication::applicationFilePath(), mode, QStringLiteral("--instructions")});
    if (!child.waitForFinished(300000) || child.exitCode() != 0)
        return 0;
    QFile file(out);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    while (!file.atEnd()) {
        const QByteArray line = file.readLine();
        if (line.startsWith("summary:") || line.startsWith("totals:"))
            return line.mid(line.indexOf(':') + 1).trimmed().toDouble();
    }
    return 0;
}

// The peak memory (KiB) of the main window connected to a substitute gun and idle; the
// median of a few runs, 0 when a run failed.
double peakMemoryConnected(const QString &simPath)
{
    QProcess sim;
    sim.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    sim.start(simPath, {});
    if (!sim.waitForStarted(10000) || !sim.waitForReadyRead(10000))
        return 0;
    const QString device = QString::fromLocal8Bit(sim.readLine().trimmed());
    QList<double> memory;
    for (int i = 0; i < 3; ++i) {
        double ms = 0;
        long kib = 0;
        if (!timeChild(QStringLiteral("--child-connected"), &ms, &kib, {device}))
            break;
        memory << double(kib);
    }
    sim.closeWriteChannel();
    sim.terminate();
    sim.waitForFinished(5000);
    return memory.size() == 3 ? median(memory) : 0;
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
        QObject::connect(&d.serialPort(), &AppSerial::Serial_ProgressUpdate, &window,
                         [&](const int &step, const char *) {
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

void line(const QByteArray &name, double value, const char *unit)
{
    std::printf("%s: %.2f %s\n", name.constData(), value, unit);
}

void line(const QByteArray &name, double value, const char *unit, double floor)
{
    std::printf("%s: %.2f %s (%.2f x)\n", name.constData(), value, unit,
                floor > 0 ? value / floor : 0.0);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc > 2 && qstrcmp(argv[1], "--child-connected") == 0)
        return runConnectedChild(argc, argv, QString::fromLocal8Bit(argv[2]));
    if (argc > 1 && (qstrcmp(argv[1], "--child-app") == 0 || qstrcmp(argv[1], "--child-bare") == 0))
        return runChild(argc, argv, qstrcmp(argv[1], "--child-app") == 0,
                        argc > 2 && qstrcmp(argv[2], "--instructions") == 0);

    QApplication application(argc, argv);
    StartFigures bare, app;
    if (!measureStarts(&bare, &app)) {
        std::fprintf(stderr, "bench_startup: a child did not start\n");
        return 1;
    }
    line("startup_bare_window", bare.ms, "ms");
    line("startup_main_window", app.ms, "ms", bare.ms);
    line("peak_memory_bare_window", bare.kib / 1024.0, "MiB");
    line("peak_memory_main_window", app.kib / 1024.0, "MiB", bare.kib / 1024.0);
    const double connectedKiB = peakMemoryConnected(QStringLiteral(ZELTA_GUN_SIM_PATH));
    if (connectedKiB <= 0) {
        std::fprintf(stderr, "bench_startup: the connected window did not report\n");
        return 1;
    }
    line("peak_memory_connected_idle", connectedKiB / 1024.0, "MiB", bare.kib / 1024.0);
    const double bareInstructions = instructionsToFirstFrame(QStringLiteral("--child-bare"));
    const double appInstructions = instructionsToFirstFrame(QStringLiteral("--child-app"));
    if (bareInstructions > 0 && appInstructions > 0) {
        line("instructions_bare_window", bareInstructions / 1e6, "M");
        line("instructions_main_window", appInstructions / 1e6, "M", bareInstructions / 1e6);
    }

    // `bench_startup start`: the start-up figures only.
    if (argc > 1 && qstrcmp(argv[1], "start") == 0)
        return 0;

    // The sizes a player meets, from a one-profile gun to the largest table the gun keeps.
    const int sizes[] = {1, 4, 16, 64, 256};
    QMap<int, PopulateFigures> by;
    const QString sim = QStringLiteral(ZELTA_GUN_SIM_PATH);
    for (const int profiles : sizes)
        if (!measurePopulate(sim, profiles, &by[profiles])) {
            std::fprintf(stderr,
                         "bench_startup: the substitute gun with %d profiles could not "
                         "be picked\n",
                         profiles);
            return 1;
        }
    const PopulateFigures &four = by[4];
    for (const int profiles : sizes) {
        const PopulateFigures &f = by[profiles];
        const QByteArray suffix = QByteArray::number(profiles) + "_profiles";
        const auto name = [&suffix](const char *what) {
            return QByteArray(what) + suffix;
        };
        if (profiles == 4) {
            line(name("populate_"), f.total, "ms");
            line(name("download_"), f.download, "ms");
            line(name("fill_"), f.fill, "ms");
        } else {
            line(name("populate_"), f.total, "ms", four.total);
            line(name("download_"), f.download, "ms", four.download);
            line(name("fill_"), f.fill, "ms", four.fill);
        }
    }
    // Linear filling costs the same per profile at every size: the cost of each extra profile
    // between one size and the next, and the fixed part the 4-profile fill spends beyond 4
    // times the per-profile cost from 4 to 64.
    for (int i = 1; i < int(std::size(sizes)); ++i) {
        const int from = sizes[i - 1], to = sizes[i];
        const double per = (by[to].fill - by[from].fill) / (to - from);
        line("fill_per_profile_" + QByteArray::number(from) + "_to_" + QByteArray::number(to), per,
             "ms");
    }
    const double perProfile = (by[64].fill - four.fill) / 60.0;
    line("fill_per_profile", perProfile, "ms");
    line("fill_fixed_part", four.fill - 4 * perProfile, "ms");
    return 0;
}
