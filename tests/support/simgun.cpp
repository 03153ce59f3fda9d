/*
 * Runs a SimLink on a worker thread and lets the test steer it from its own. Calls that open,
 * close or reconfigure the port are queued to that thread and block until done. Actions and state
 * queries instead go through act(), which hands the caller the SimEngine under the link's lock.
 * Byte captures and paths are read straight from the link. The link has to be opened before use
 * and destroyed on its own thread while that thread's event loop still runs.
 */
#include "simgun.h"

#include "simlink.h"

#include <QTest>
#include <QThread>
#include <cstdio>

SimGun::SimGun()
{
    start(SimConfig::defaults());
}

SimGun::SimGun(const SimConfig &cfg)
{
    start(cfg);
}

SimGun::SimGun(const SimConfig &cfg, const SimDevice &device)
{
    start(cfg, device);
}

// Order matters: the device is chosen while the link still belongs to the caller's thread, then
// the link moves, the thread starts, and open() runs over there. On failure the object still
// exists but serves no port, so a test sees an empty devicePath() and a warning.
void SimGun::start(const SimConfig &cfg, const SimDevice &device)
{
    thread = std::make_unique<QThread>();
    thread->setObjectName(QStringLiteral("SimGun"));
    link = new SimLink(cfg);
    if (!device.tty.isEmpty())
        link->useDevice(device);
    // The link has no parent, which moveToThread() requires; a QObject with a parent cannot change
    // threads.
    link->moveToThread(thread.get());
    thread->start();
    QString error;
    bool ok = false;
    // Blocking keeps `ok` and `error`, captured by reference, alive while the worker writes them,
    // and means the port is settled once the constructor returns. Such a call deadlocks if made
    // from the worker thread itself.
    QMetaObject::invokeMethod(
        link, [&] { ok = link->open(&error); }, Qt::BlockingQueuedConnection);
    if (!ok)
        qWarning("SimGun: no port to serve: %s", qPrintable(error));
}

SimGun::~SimGun()
{
    // Deletes the link on the thread it belongs to. This has to precede quit(): once the event
    // loop has ended, nothing would run the queued call and the destructor would wait forever.
    QMetaObject::invokeMethod(
        link, [this] { delete link; }, Qt::BlockingQueuedConnection);
    thread->quit();
    // Destroying a QThread that is still running aborts the program, so the end of the thread is
    // awaited before `thread` is released.
    thread->wait();
}

// Runs f on the engine (under the link's lock) and sends what it produced.
template <typename F> void SimGun::post(F &&f)
{
    link->act(std::forward<F>(f));
}

void SimGun::setPortMode(SimPortMode mode)
{
    QMetaObject::invokeMethod(
        link, [this, mode] { link->setPortMode(mode); }, Qt::BlockingQueuedConnection);
}

QString SimGun::devicePath() const
{
    return link->devicePath();
}

bool SimGun::isPlugged() const
{
    return link->isOpen();
}

// Catches up with the app's writes first, then copies under the lock, so the result is a value
// that later engine changes do not touch.
SimConfig SimGun::committed() const
{
    link->sync();
    SimConfig c;
    link->act([&](SimEngine &e) { c = e.committed(); });
    return c;
}

SimConfig SimGun::pending() const
{
    link->sync();
    SimConfig c;
    link->act([&](SimEngine &e) { c = e.pending(); });
    return c;
}

int SimGun::commitCount() const
{
    link->sync();
    int n = 0;
    link->act([&](SimEngine &e) { n = e.commitCount(); });
    return n;
}

void SimGun::setConfig(const SimConfig &cfg)
{
    post([cfg](SimEngine &e) { e.setConfig(cfg); });
}

void SimGun::setFault(SimFault f, quint8 command, int count)
{
    SimFaultSpec fault;
    fault.kind = f;
    fault.command = command;
    fault.count = count;
    // `count` doubles as the seed, which is how setHostile() passes its own through; for other
    // kinds the seed is simply filled in as well.
    fault.seed = quint32(count);
    if (f == SimFault::Hostile)
        std::fprintf(stderr, "SimGun: hostile seed %u\n", fault.seed);
    post([fault](SimEngine &e) { e.setFault(fault); });
}

void SimGun::setHostile(quint32 seed)
{
    // The seed survives the trip through int: 0xFFFFFFFF becomes -1 and setFault() turns it back
    // into 0xFFFFFFFF.
    setFault(SimFault::Hostile, 0, int(seed));
}

void SimGun::clearFaults()
{
    post([](SimEngine &e) { e.clearFaults(); });
}

void SimGun::sendRaw(const QByteArray &bytes)
{
    post([bytes](SimEngine &e) { e.sendRaw(bytes); });
}

void SimGun::pressButton(int id)
{
    post([id](SimEngine &e) { e.pressButton(id); });
}

void SimGun::releaseButton(int id)
{
    post([id](SimEngine &e) { e.releaseButton(id); });
}

void SimGun::clickButton(int id)
{
    // Both steps share one act() call, so no other action can take the lock between the press and
    // the release.
    post([id](SimEngine &e) {
        e.pressButton(id);
        e.releaseButton(id);
    });
}

void SimGun::moveStick(int x, int y)
{
    post([x, y](SimEngine &e) { e.moveStick(x, y); });
}

void SimGun::setTemperature(int c)
{
    post([c](SimEngine &e) { e.setTemperature(c); });
}

void SimGun::changeProfile(int p)
{
    post([p](SimEngine &e) { e.changeProfile(p); });
}

void SimGun::deviceError(int code)
{
    post([code](SimEngine &e) { e.deviceError(code); });
}

void SimGun::wipeMemory()
{
    post([](SimEngine &e) { e.wipeMemory(); });
}

// Unlike the configuration snapshots this does not call sync() first, so a command the app has
// just written may not show yet; poll it rather than checking once.
bool SimGun::calibrating() const
{
    bool on = false;
    link->act([&](SimEngine &e) { on = e.calibrating(); });
    return on;
}

int SimGun::calibrationProfile() const
{
    int p = -1;
    link->act([&](SimEngine &e) { p = e.calibrationProfile(); });
    return p;
}

void SimGun::setCaliResult(qint32 top, qint32 bottom, qint32 left, qint32 right, float tlLed,
                           float trLed)
{
    const SimCalibration::Result r{top, bottom, left, right, tlLed, trLed};
    post([r](SimEngine &e) { e.setCaliResult(r); });
}

void SimGun::caliStage(int stage)
{
    post([stage](SimEngine &e) { e.caliStage(stage); });
}

void SimGun::caliValue(int type, qint32 value)
{
    post([=](SimEngine &e) { e.caliValue(type, value); });
}

void SimGun::caliValueFloat(int type, float value)
{
    post([=](SimEngine &e) { e.caliValueFloat(type, value); });
}

void SimGun::sendIrPoints(const std::array<qint32, 12> &points)
{
    post([points](SimEngine &e) { e.sendIrPoints(points); });
}

void SimGun::setIrPoints(const std::array<qint32, 12> &points)
{
    post([points](SimEngine &e) { e.setIrPoints(points); });
}

void SimGun::setPressInterval(int ms, int id)
{
    post([ms, id](SimEngine &e) { e.setPressInterval(ms, id); });
}

void SimGun::setIrInterval(int ms)
{
    post([ms](SimEngine &e) { e.setIrInterval(ms); });
}

bool SimGun::testModeOn() const
{
    bool on = false;
    link->act([&](SimEngine &e) { on = e.testModeOn(); });
    return on;
}

void SimGun::pedalPowerOn()
{
    // The engine's own clock is passed along, so the accessories date the power-on by the engine's
    // time.
    post([](SimEngine &e) { e.accessories().pedalPowerOn(e.now()); });
}

void SimGun::pedalPowerOff()
{
    post([](SimEngine &e) { e.accessories().pedalPowerOff(); });
}

void SimGun::pressPedals(bool left, bool right)
{
    post([=](SimEngine &e) { e.accessories().pressPedals(left, right); });
}

void SimGun::setPedalState(int state)
{
    post([state](SimEngine &e) { e.accessories().setRawPedalState(state); });
}

void SimGun::plugAttachment(int type)
{
    post([type](SimEngine &e) { e.accessories().plug(type); });
}

void SimGun::moveAttachmentStick(int x, int y)
{
    post([=](SimEngine &e) { e.accessories().moveStick(x, y); });
}

void SimGun::setAttachmentButtons(int bits)
{
    post([bits](SimEngine &e) { e.accessories().setButtons(bits); });
}

void SimGun::setPairingSeconds(int s)
{
    post([s](SimEngine &e) { e.accessories().setPairingSeconds(s); });
}

QByteArray SimGun::accessoryStatus() const
{
    QByteArray s;
    link->act([&](SimEngine &e) { s = e.accessoryStatus(); });
    return s;
}

QByteArray SimGun::received() const
{
    return link->received();
}

void SimGun::clearReceived()
{
    link->clearReceived();
}

// Looks through the whole capture since the last clearReceived(), so an earlier match succeeds at
// once. Clear first when only a new message counts. Returns false if `needle` has not turned up
// after `ms`.
bool SimGun::waitForReceived(const QByteArray &needle, int ms)
{
    return QTest::qWaitFor([&] { return link->received().contains(needle); }, ms);
}

QByteArray SimGun::sent() const
{
    return link->sent();
}

void SimGun::clearSent()
{
    link->clearSent();
}

bool SimGun::waitForSent(int bytes, int ms)
{
    // Compares the total captured size, not growth since this call: with 10 bytes already
    // captured, waiting for 8 returns true immediately.
    return QTest::qWaitFor([&] { return link->sent().size() >= bytes; }, ms);
}

void SimGun::unplug()
{
    QMetaObject::invokeMethod(
        link, [this] { link->unplug(); }, Qt::BlockingQueuedConnection);
}

bool SimGun::replug()
{
    // Stays false unless the link reports success; the blocking call guarantees the worker has
    // written it before it is read.
    bool ok = false;
    QMetaObject::invokeMethod(
        link, [&] { ok = link->replug(); }, Qt::BlockingQueuedConnection);
    return ok;
}

void SimGun::setBootOptions(const SimBootOptions &options)
{
    // `options` can be captured by reference only because the caller waits here until the link has
    // taken it.
    QMetaObject::invokeMethod(
        link, [&] { link->setBootOptions(options); }, Qt::BlockingQueuedConnection);
}

void SimGun::setStablePath(const QString &path)
{
    QMetaObject::invokeMethod(
        link, [&] { link->setStablePath(path); }, Qt::BlockingQueuedConnection);
}

QString SimGun::stablePath() const
{
    return link->stablePath();
}

QString SimGun::drivePath() const
{
    return link->drivePath();
}
