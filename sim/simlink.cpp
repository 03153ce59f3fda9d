#include "simlink.h"

#include "simbootdrive.h"
#include "simtouch.h"
#include "simusb.h"

#include <QFile>
#include <QMetaObject>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>
#include <cerrno>
#include <unistd.h>

namespace {
constexpr int RetryMs = 1; // the app is slow to read: try the write again soon
constexpr int ReadBytes = 4096;
constexpr int BootMs = 300; // a flashed board takes a moment before its port is back
} // namespace

SimLink::SimLink(const SimConfig &cfg, QObject *parent) : QObject(parent), engine(cfg)
{
    clock.start();
    writeTimer = new QTimer(this);
    writeTimer->setSingleShot(true);
    writeTimer->setTimerType(Qt::PreciseTimer);
    connect(writeTimer, &QTimer::timeout, this, &SimLink::pump);
    tickTimer = new QTimer(this);
    tickTimer->setSingleShot(true);
    tickTimer->setTimerType(Qt::PreciseTimer);
    connect(tickTimer, &QTimer::timeout, this, [this] { act([](SimEngine &e) { e.tick(); }); });
    drive = new SimBootDrive(this);
    connect(drive, &SimBootDrive::flashed, this, &SimLink::bootFlashed);
    connect(drive, &SimBootDrive::note, this,
            [this](const QString &text) { act([text](SimEngine &e) { e.noteText(text); }); });
}

SimLink::~SimLink()
{
    closePty();
}

void SimLink::useDevice(const SimDevice &device)
{
    pty.useDevice(device);
}

bool SimLink::open(QString *error)
{
    if (!pty.open(error))
        return false;
    notifier = new QSocketNotifier(pty.masterFd(), QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, &SimLink::readMaster);
    if (portMode != SimPortMode::Normal)
        pty.setMode(portMode);
    {
        QMutexLocker lock(&mutex);
        path = pty.slavePath();
    }
    // On a real USB link the system reads the gadget's own descriptors, and the gadget's side
    // learns nothing of the line settings the app makes (no 1200-baud touch): only F0 F0.
    if (!pty.isDevice()) {
        // Called from the thread that sets the speed, which may be the app's.
        touchWatch = SimTouch::watch(pty.slaveFd(), B1200, [this] {
            QMetaObject::invokeMethod(this, &SimLink::enterBootloader, Qt::QueuedConnection);
        });
        // The system learns the identity the gun has stored when it is plugged in; one saved
        // later shows only after the next plug.
        QMutexLocker lock(&mutex);
        SimUsb::publish(path, engine.committed().productId, engine.committed().productName);
    }
    linkStablePath();
    return true;
}

void SimLink::setPortMode(SimPortMode mode)
{
    portMode = mode;
    if (pty.isOpen())
        pty.setMode(mode);
}

void SimLink::closePty()
{
    SimTouch::unwatch(touchWatch);
    touchWatch = 0;
    delete notifier;
    notifier = nullptr;
    // The descriptor goes first: a port list that sees it gone no longer lists the gun.
    if (!pty.isDevice())
        SimUsb::withdraw(pty.slavePath());
    pty.close();
    queue.clear();
    {
        QMutexLocker lock(&mutex);
        path.clear();
    }
    linkStablePath();
}

void SimLink::setStablePath(const QString &link)
{
    if (!stable.isEmpty())
        QFile::remove(stable);
    {
        QMutexLocker lock(&mutex);
        stable = link;
    }
    linkStablePath();
}

QString SimLink::stablePath() const
{
    QMutexLocker lock(&mutex);
    return stable;
}

void SimLink::linkStablePath()
{
    if (stable.isEmpty())
        return;
    // Gone with the pty, so that a port list does not show a gun that is not there.
    QFile::remove(stable);
    if (pty.isOpen())
        QFile::link(pty.slavePath(), stable);
}

void SimLink::setBootOptions(const SimBootOptions &options)
{
    boot = options;
}

QString SimLink::drivePath() const
{
    QMutexLocker lock(&mutex);
    return driveFolder;
}

void SimLink::enterBootloader()
{
    if (boot.mediaFolder.isEmpty() || drive->shown())
        return;
    QByteArray board;
    {
        QMutexLocker lock(&mutex);
        board = engine.committed().board;
        engine.noteText(QStringLiteral("restarting into the UF2 bootloader"));
    }
    // The serial port goes away as the board restarts; the drive takes its place.
    closePty();
    emit vanished();
    QString error;
    if (!drive->show(boot.mediaFolder, board, &error)) {
        act([error](SimEngine &e) { e.noteText(QStringLiteral("no drive: ") + error); });
        return;
    }
    QMutexLocker lock(&mutex);
    driveFolder = drive->path();
}

void SimLink::bootFlashed(const QByteArray &version, const QByteArray &board)
{
    {
        QMutexLocker lock(&mutex);
        driveFolder.clear();
        engine.flashFirmware(version, board, boot.wipeOnFlash);
        if (boot.bootFails)
            engine.noteText(QStringLiteral("the new firmware does not start"));
    }
    if (boot.bootFails)
        return;
    QTimer::singleShot(BootMs, this, [this] {
        open();
        emit flashed();
    });
}

void SimLink::unplug()
{
    closePty();
    emit vanished();
}

bool SimLink::replug(QString *error)
{
    closePty();
    {
        QMutexLocker lock(&mutex);
        engine.powerCycle();
    }
    return open(error);
}

QString SimLink::devicePath() const
{
    QMutexLocker lock(&mutex);
    return path;
}

bool SimLink::isOpen() const
{
    return !devicePath().isEmpty();
}

void SimLink::act(const std::function<void(SimEngine &)> &f)
{
    {
        QMutexLocker lock(&mutex);
        f(engine);
    }
    if (QThread::currentThread() == thread())
        pump();
    else
        QMetaObject::invokeMethod(this, &SimLink::pump, Qt::QueuedConnection);
}

void SimLink::readMaster()
{
    if (!pty.isOpen())
        return;
    QByteArray data;
    char buf[ReadBytes];
    bool hungUp = false;
    for (;;) {
        const ssize_t n = ::read(pty.masterFd(), buf, sizeof buf);
        if (n > 0) {
            data.append(buf, int(n));
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        // EAGAIN: all read. On a pty EIO cannot last: we hold a slave descriptor. A gadget's
        // tty ends (0, or EIO) when its USB link goes: the host unbound it.
        hungUp = pty.isDevice() && (n == 0 || errno == EIO);
        break;
    }
    if (hungUp) {
        {
            // What came before the end is the gun's to hear, but it can answer no more.
            QMutexLocker lock(&mutex);
            rx.append(data);
            engine.feed(data);
            engine.takeOutput();
        }
        closePty();
        emit vanished();
        return;
    }
    if (data.isEmpty())
        return;
    bool bootloader;
    {
        QMutexLocker lock(&mutex);
        rx.append(data);
        engine.feed(data);
        bootloader = engine.inBootloader();
    }
    pump();
    emit bytesReceived();
    if (bootloader && !boot.mediaFolder.isEmpty())
        QMetaObject::invokeMethod(this, &SimLink::enterBootloader, Qt::QueuedConnection);
}

void SimLink::pump()
{
    const qint64 now = clock.elapsed();
    {
        QMutexLocker lock(&mutex);
        for (const SimChunk &c : engine.takeOutput())
            queue.append({c, now});
    }
    if (!pty.isOpen())
        queue.clear(); // unplugged: what the gun says goes nowhere
    while (!queue.isEmpty() && pty.isOpen()) {
        Queued &head = queue.first();
        const qint64 due = qMax(lastWrite, head.queuedAt) + head.chunk.delayMs;
        if (clock.elapsed() < due) {
            writeTimer->start(int(due - clock.elapsed()));
            break;
        }
        if (head.chunk.hangUp) {
            unplug();
            break;
        }
        const QByteArray &bytes = head.chunk.bytes;
        const ssize_t n = ::write(pty.masterFd(), bytes.constData(), size_t(bytes.size()));
        if (n <= 0) {
            if (n < 0 && errno != EAGAIN && errno != EINTR) {
                queue.clear();
                break;
            }
            writeTimer->start(RetryMs);
            break;
        }
        {
            QMutexLocker lock(&mutex);
            tx.append(bytes.left(int(n)));
        }
        lastWrite = clock.elapsed();
        if (n < bytes.size()) {
            head.chunk.bytes = bytes.mid(int(n));
            head.chunk.delayMs = 0;
            continue;
        }
        queue.removeFirst();
    }
    schedule();
}

void SimLink::schedule()
{
    qint64 deadline;
    qint64 now;
    {
        QMutexLocker lock(&mutex);
        deadline = engine.nextDeadline();
        now = engine.now();
    }
    if (deadline < 0 || !pty.isOpen())
        tickTimer->stop();
    else
        tickTimer->start(int(qMax<qint64>(0, deadline - now)));
}

void SimLink::sync()
{
    if (QThread::currentThread() == thread())
        readMaster();
    else
        QMetaObject::invokeMethod(this, &SimLink::readMaster, Qt::BlockingQueuedConnection);
}

QByteArray SimLink::received()
{
    sync();
    QMutexLocker lock(&mutex);
    return rx;
}

void SimLink::clearReceived()
{
    sync();
    QMutexLocker lock(&mutex);
    rx.clear();
}

QByteArray SimLink::sent() const
{
    QMutexLocker lock(&mutex);
    return tx;
}

void SimLink::clearSent()
{
    QMutexLocker lock(&mutex);
    tx.clear();
}
