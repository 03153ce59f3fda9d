#include "soakbursts.h"

#include "soakchecks.h"

#include "appcaliwindow.h"
#include "connectwindow.h"
#include "guiwindow.h"
#include "simgun.h"
#include "simhostile.h"

#include <QElapsedTimer>
#include <QTest>

namespace {

constexpr quint32 replySeedMix = 0xA5A5A5A5u;
constexpr qint64 quietMs = 50;
constexpr quint8 wipeReport = 0xFD;
// Calibration window open during the burst (by seed): none, a calibration (mode 0), the IR
// test (mode 2).
constexpr int caliModes[] = {-1, 0, 2};

// One to three of the hostile gun's floods, drawn from the run's seed. Nearly every flood
// holds a wipe report, after which the window leaves the gun; every other run has them taken
// out so that the decoder sees whole floods too.
QByteArray burstBytes(quint32 seed)
{
    SimHostile dice(seed);
    QByteArray bytes;
    for (int floods = 1 + int(seed / 7 % 3); floods > 0;) {
        const QByteArray flood = dice.flood();
        if (!flood.isEmpty()) {
            bytes += flood;
            --floods;
        }
    }
    if ((seed / 3) % 2 == 1)
        bytes.replace(char(wipeReport), QByteArray());
    return bytes;
}

class BurstSoak
{
public:
    BurstSoak(const SoakOptions &o, SoakReport &r) : options(o), report(r), watchdog(o.opLimitMs)
    {
        qputenv("ZELTA_SIM_PORTS", gun.devicePath().toLocal8Bit());
        window = std::make_unique<guiWindow>();
    }

    ~BurstSoak()
    {
        window.reset();
        qunsetenv("ZELTA_SIM_PORTS");
    }

    void burst(quint32 seed)
    {
        const WindowDriver d(window);
        QSerialPort &port = d.serialPort().port;
        if (!port.isOpen() && !connect(seed))
            return;
        const int mode = caliModes[seed % 3];
        if (mode >= 0)
            d.NewCaliWindow(mode);

        const QByteArray bytes = burstBytes(seed);
        gun.setHostile(seed ^ replySeedMix);
        gun.clearSent();
        QElapsedTimer clock;
        clock.start();
        watchdog.begin("burst", seed);
        gun.sendRaw(bytes);
        gun.waitForSent(int(bytes.size()), options.opLimitMs);
        const bool taken = waitUntilTaken(port);
        watchdog.end();

        if (AppCaliWindow *cali = d.caliWindow())
            emit cali->WindowExiting(cali->mode);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        gun.clearFaults();
        ++report.bursts.runs;
        report.bursts.succeeded += port.isOpen() ? 1 : 0;
        report.bursts.maxMs = qMax(report.bursts.maxMs, clock.elapsed());
        report.burstBytes += bytes.size();
        const QString fault = SoakChecks::tablesFault(d.serialPort());
        if (!fault.isEmpty())
            fail(seed, fault);
        if (!taken)
            fail(seed,
                 QStringLiteral("the window left bytes unread for %1 ms").arg(options.opLimitMs));
    }

private:
    // A flood may end inside a message: the decoder rightly waits for the rest of it.
    bool wholeMessageWaits(QSerialPort &port) const
    {
        char kind = 0;
        if (port.peek(&kind, 1) != 1)
            return false;
        const AppCaliWindow *cali = WindowDriver(window).caliWindow();
        const bool calibrating = cali && cali->mode == 0;
        return port.bytesAvailable() >= WindowDriver::LiveMessageLength(quint8(kind), calibrating);
    }

    // The bytes may still be on their way through the pty when the gun has written them: the
    // window has taken them once no whole message is waiting and no more came for a moment.
    bool waitUntilTaken(QSerialPort &port)
    {
        QElapsedTimer quiet;
        quiet.start();
        const QMetaObject::Connection arrivals =
            QObject::connect(&port, &QSerialPort::readyRead, [&quiet] { quiet.restart(); });
        const bool taken = QTest::qWaitFor(
            [&] {
                return !port.isOpen() || (quiet.elapsed() >= quietMs && !wholeMessageWaits(port));
            },
            options.opLimitMs);
        QObject::disconnect(arrivals);
        return taken;
    }

    // The window left the gun (the flood held a wipe report, say): it connects again as a
    // user would, to a gun that behaves.
    bool connect(quint32 seed)
    {
        gun.clearFaults();
        gun.setConfig(SimConfig::defaults());
        if (connectedOnce)
            ++report.reconnects;
        watchdog.begin("connect", seed);
        const bool ok = connectWindowTo(*window, gun.devicePath());
        watchdog.end();
        connectedOnce = true;
        if (!ok)
            fail(seed, QStringLiteral("the window could not connect to a sound gun"));
        return ok;
    }

    void fail(quint32 seed, const QString &what) { recordSoakFailure(report, seed, "burst", what); }

    const SoakOptions &options;
    SoakReport &report;
    SoakChecks::Watchdog watchdog;
    SoakChecks::BoxAnswerer boxes;
    SimGun gun;
    std::unique_ptr<guiWindow> window;
    bool connectedOnce = false;
};

} // namespace

void runBursts(const SoakOptions &options, SoakReport &report, const SoakLog &log)
{
    BurstSoak soak(options, report);
    for (int i = 0; i < options.count; ++i) {
        soak.burst(options.firstSeed + quint32(i));
        if (log && (i + 1) % 50 == 0)
            log(QStringLiteral("%1 bursts, %2 failures").arg(i + 1).arg(report.failures.size()));
    }
}
