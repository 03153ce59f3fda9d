// How fast the live-stream decoder takes IR points into an open IR-test window and button
// messages into the tests tab. The gun sends about 200 messages a second; the floor is a bare
// QSerialPort reading the same bytes from the same kind of substitute gun.
#include "appcaliwindow.h"
#include "connectwindow.h"
#include "guiwindow.h"
#include "windowdriver.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGraphicsEllipseItem>
#include <QLabel>
#include <QProcess>
#include <QSerialPort>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <ctime>
#include <functional>
#include <memory>

namespace {

constexpr double kGunRate = 200.0;
constexpr int kBurst = 20000;
constexpr int kPerLine = 100; // messages per command line to the substitute gun

// The substitute gun as a separate process, as a person would run it.
class GunProcess
{
public:
    bool start()
    {
        process.start(QStringLiteral(ZELTA_GUN_SIM_PATH), {});
        if (!process.waitForStarted(5000) || !process.waitForReadyRead(5000))
            return false;
        devicePath = QString::fromLocal8Bit(process.readLine()).trimmed();
        return devicePath.startsWith(QLatin1Char('/'));
    }
    void send(const QByteArray &bytes) { process.write("raw " + bytes.toHex() + '\n'); }
    ~GunProcess()
    {
        process.write("quit\n");
        if (!process.waitForFinished(2000))
            process.kill();
    }

    QProcess process;
    QString devicePath;
};

QByteArray irPoints(quint32 x1, quint32 y1)
{
    QByteArray m(1, char(0x96));
    for (int i = 0; i < 12; ++i) {
        const quint32 v = i == 0 ? x1 : i == 1 ? y1 : quint32(100 * i);
        for (int b = 0; b < 4; ++b)
            m.append(char((v >> (8 * b)) & 0xFF));
    }
    return m;
}

// A kind of message, and a marker sent after a stream of them: once the marker shows, every
// message before it has been decoded.
struct Stream
{
    std::function<QByteArray(int)> message;
    int bytesPerMessage;
    QByteArray marker;
    std::function<bool()> markerShown;
    QByteArray reset;
    std::function<bool()> resetShown;
};

double cpuSeconds()
{
    return double(std::clock()) / CLOCKS_PER_SEC;
}

struct Run
{
    double wallSeconds = 0;
    double cpuSeconds = 0;
    bool done = false;
};

// Sends `count` messages in lines of kPerLine, then the marker, and waits for it.
Run burst(GunProcess &gun, int count, const Stream &stream)
{
    Run run;
    QElapsedTimer wall;
    wall.start();
    const double cpu0 = cpuSeconds();
    for (int first = 0; first < count; first += kPerLine) {
        QByteArray line;
        for (int n = first; n < qMin(count, first + kPerLine); ++n)
            line += stream.message(n);
        gun.send(line);
    }
    gun.send(stream.marker);
    run.done = QTest::qWaitFor(stream.markerShown, 60000);
    run.wallSeconds = wall.nsecsElapsed() / 1e9;
    run.cpuSeconds = cpuSeconds() - cpu0;
    gun.send(stream.reset);
    run.done = QTest::qWaitFor(stream.resetShown, 5000) && run.done;
    return run;
}

// Feeds `rate` messages a second for one second in 10 ms slices; returns the rate achieved
// with no backlog (the marker after the last slice decoded within 50 ms), or 0.
double paced(GunProcess &gun, double rate, const Stream &stream)
{
    const int perSlice = qMax(1, int(rate / 100));
    int sent = 0;
    QElapsedTimer clock;
    clock.start();
    QTimer slice;
    slice.setTimerType(Qt::PreciseTimer);
    QObject::connect(&slice, &QTimer::timeout, [&] {
        const qint64 due = qMin<qint64>(clock.elapsed() / 10 + 1, 100) * perSlice;
        QByteArray line;
        for (; sent < due; ++sent)
            line += stream.message(sent);
        if (!line.isEmpty())
            gun.send(line);
    });
    slice.start(10);
    const bool ran = QTest::qWaitFor([&] { return clock.elapsed() >= 1000; }, 2000);
    slice.stop();
    const double achieved = sent / (clock.nsecsElapsed() / 1e9);
    QElapsedTimer drain;
    drain.start();
    gun.send(stream.marker);
    const bool caughtUp = QTest::qWaitFor(stream.markerShown, 2000);
    const bool noBacklog = caughtUp && drain.elapsed() <= 50;
    gun.send(stream.reset);
    const bool reset = QTest::qWaitFor(stream.resetShown, 5000);
    return ran && reset && noBacklog && achieved >= 0.95 * rate ? achieved : 0;
}

double highestSustained(GunProcess &gun, const Stream &stream)
{
    double best = 0;
    for (double rate = 1000; rate <= 64000; rate *= 1.5) {
        const double achieved = paced(gun, rate, stream);
        if (achieved == 0)
            break;
        best = achieved;
    }
    return best;
}

// The same bytes read by a bare port: what the pty and the substitute gun cost by themselves.
Run floorRun(const Stream &stream)
{
    GunProcess gun;
    QSerialPort port;
    if (!gun.start())
        return {};
    port.setPortName(gun.devicePath);
    if (!port.open(QIODevice::ReadWrite))
        return {};
    qint64 received = 0;
    QObject::connect(&port, &QSerialPort::readyRead, [&] { received += port.readAll().size(); });
    const qint64 total = qint64(kBurst) * stream.bytesPerMessage + stream.marker.size();
    Stream bare = stream;
    bare.markerShown = [&] {
        return received >= total;
    };
    bare.reset.clear();
    bare.resetShown = [] {
        return true;
    };
    return burst(gun, kBurst, bare);
}

void report(const char *name, const Run &run, const Run &floor)
{
    const double perMessage = run.wallSeconds / kBurst * 1e6;
    const double floorPerMessage = floor.wallSeconds / kBurst * 1e6;
    std::printf("%s_wall: %.2f us/msg (%.2f x)\n", name, perMessage,
                floorPerMessage > 0 ? perMessage / floorPerMessage : 0.0);
    std::printf("%s_cpu: %.2f us/msg (%.2f x)\n", name, run.cpuSeconds / kBurst * 1e6,
                floor.cpuSeconds > 0 ? run.cpuSeconds / floor.cpuSeconds : 0.0);
    std::printf("%s_burst_rate: %.0f msg/s\n", name, kBurst / run.wallSeconds);
    // What one core could take if the feed were not the limit.
    std::printf("%s_cpu_capacity: %.0f msg/s\n", name, kBurst / run.cpuSeconds);
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    // The connected window's backups go to a scratch folder, not into the user's data.
    QTemporaryDir userData;
    qputenv("XDG_DATA_HOME", userData.path().toLocal8Bit());
    QApplication app(argc, argv);

    GunProcess gun;
    if (!gun.start()) {
        std::fprintf(stderr, "bench_livestream: the substitute gun did not start\n");
        return 1;
    }
    qputenv("ZELTA_SIM_PORTS", gun.devicePath.toLocal8Bit());
    guiWindow window;
    const WindowDriver d(window);
    window.show();
    if (!connectWindowTo(window, gun.devicePath)) {
        std::fprintf(stderr, "bench_livestream: could not connect to %s\n",
                     qPrintable(gun.devicePath));
        return 1;
    }

    // IR points into an open IR-test window, drawn as they come.
    d.NewCaliWindow(2);
    QGraphicsEllipseItem *mark = d.caliWindow()->irPointMarks[0];
    const Stream ir{[](int n) { return irPoints(100 + n % 1700, 540); },
                    49,
                    irPoints(1900, 1000),
                    [mark] { return mark->rect().topLeft() == QPointF(1875, 975); },
                    irPoints(960, 540),
                    [mark] {
                        return mark->rect().topLeft() == QPointF(935, 515);
                    }};
    const Run irRun = burst(gun, kBurst, ir);
    const double irSustained = highestSustained(gun, ir);
    emit d.caliWindow()->WindowExiting(2);

    // Presses and releases of buttons 0-12 into the tests tab; the Home indicator marks.
    QLabel *home = d.testLabels().at(13);
    const Stream buttons{
        [](int n) { return QByteArray(1, char(n % 2 ? 0x91 : 0x90)) + char((n / 2) % 13); },
        2,
        QByteArray::fromHex("900d"),
        [home] { return !home->styleSheet().isEmpty(); },
        QByteArray::fromHex("910d"),
        [home] {
            return home->styleSheet().isEmpty();
        }};
    const Run buttonRun = burst(gun, kBurst, buttons);
    const double buttonSustained = highestSustained(gun, buttons);

    const Run irFloor = floorRun(ir);
    const Run buttonFloor = floorRun(buttons);
    if (!irRun.done || !buttonRun.done || !irFloor.done || !buttonFloor.done) {
        std::fprintf(stderr, "bench_livestream: a run did not finish\n");
        return 1;
    }

    report("ir_points", irRun, irFloor);
    std::printf("ir_points_sustained: %.0f msg/s\n", irSustained);
    std::printf("ir_points_headroom: %.1f x the gun's %.0f msg/s\n", irSustained / kGunRate,
                kGunRate);
    report("buttons", buttonRun, buttonFloor);
    std::printf("buttons_sustained: %.0f msg/s\n", buttonSustained);
    std::printf("buttons_headroom: %.1f x the gun's %.0f msg/s\n", buttonSustained / kGunRate,
                kGunRate);
    return 0;
}
