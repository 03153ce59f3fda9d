// Plug-to-listed benchmark. A substitute gun (zelta-gun-sim) is unplugged and plugged in again
// 20 times; each time the clock runs from the "replug" command to the gun's entry in the main
// window's port selector. The floor is one port scan's own cost (AppSerial::SearchPorts over
// the same ports), measured in the same run. The periodic scan alone would take up to 5000 ms
// plus a scan; the device watch should bring it within a few scans.
#include "guiwindow.h"
#include "portsource.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

constexpr int kPlugs = 20;
constexpr int kScans = 20;
constexpr int kWaitMs = 15000;

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    const qsizetype n = values.size();
    return n == 0 ? 0.0 : (n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0);
}

// Spins the event loop until `done` holds; false after kWaitMs.
bool waitFor(const std::function<bool()> &done)
{
    if (done())
        return true;
    QEventLoop loop;
    QTimer poll;
    poll.setInterval(1);
    poll.setTimerType(Qt::PreciseTimer);
    QElapsedTimer clock;
    clock.start();
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done() || clock.elapsed() > kWaitMs)
            loop.quit();
    });
    poll.start();
    loop.exec();
    return done();
}

QString gunSimProgram()
{
    const QString set = qEnvironmentVariable("ZELTA_GUN_SIM");
    return set.isEmpty() ? QStringLiteral(ZELTA_GUN_SIM_PATH) : set;
}

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir scratch;
    const QString usb = scratch.filePath(QStringLiteral("usb"));
    // The gun publishes its descriptor in a folder of this run; the window lists that folder.
    qputenv("ZELTA_SIM_USB", usb.toLocal8Bit());
    qputenv("ZELTA_SIM_PORTS", usb.toLocal8Bit());
    qputenv("XDG_RUNTIME_DIR", scratch.path().toLocal8Bit());
    QApplication app(argc, argv);

    QProcess gun;
    gun.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    gun.start(gunSimProgram(), {});
    if (!gun.waitForStarted() || !gun.waitForReadyRead(5000)) {
        std::fprintf(stderr, "bench_plug: zelta-gun-sim did not start\n");
        return 1;
    }
    const auto command = [&gun](const char *line) {
        gun.write(line);
        gun.waitForBytesWritten();
    };

    guiWindow window;
    auto *selector = window.findChild<QComboBox *>(QStringLiteral("comPortSelector"));
    const auto listed = [&] {
        gun.readAll(); // keep the gun's output pipe from filling up
        return selector->count() > 1;
    };
    if (!waitFor(listed)) {
        std::fprintf(stderr, "bench_plug: the gun was never listed\n");
        return 1;
    }

    QList<double> plugMs;
    for (int i = 0; i < kPlugs; ++i) {
        command("unplug\n");
        if (!waitFor([&] { return !listed(); })) {
            std::fprintf(stderr, "bench_plug: the unplugged gun stayed listed\n");
            return 1;
        }
        QElapsedTimer clock;
        clock.start();
        command("replug\n");
        if (!waitFor(listed)) {
            std::fprintf(stderr, "bench_plug: the plugged gun was not listed\n");
            return 1;
        }
        plugMs.append(double(clock.nsecsElapsed()) / 1e6);
    }

    // One scan over the same ports, as the watch and the timer start it.
    AppSerial serial;
    serial.setPortSource(PortSources::systemPorts);
    QList<double> scanMs;
    for (int i = 0; i < kScans; ++i) {
        QElapsedTimer clock;
        clock.start();
        serial.SearchPorts();
        scanMs.append(double(clock.nsecsElapsed()) / 1e6);
    }
    command("quit\n");
    gun.waitForFinished(3000);

    const double plug = median(plugMs);
    const double scan = median(scanMs);
    std::printf("port_scan_median: %.3f ms\n", scan);
    std::printf("plug_to_listed_median: %.3f ms (%.1f x)\n", plug, scan > 0 ? plug / scan : 0.0);
    std::printf("plug_to_listed_max: %.3f ms (%.1f x)\n",
                *std::max_element(plugMs.begin(), plugMs.end()),
                scan > 0 ? *std::max_element(plugMs.begin(), plugMs.end()) / scan : 0.0);
    return 0;
}
