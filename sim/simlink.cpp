#include "simlink.h"

#include <QMetaObject>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>
#include <cerrno>
#include <unistd.h>

namespace {
constexpr int RetryMs = 1; // the app is slow to read: try the write again soon
constexpr int ReadBytes = 4096;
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
}

SimLink::~SimLink()
{
    closePty();
}

bool SimLink::open(QString *error)
{
    if (!pty.open(error))
        return false;
    notifier = new QSocketNotifier(pty.masterFd(), QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, &SimLink::readMaster);
    QMutexLocker lock(&mutex);
    path = pty.slavePath();
    return true;
}

void SimLink::closePty()
{
    delete notifier;
    notifier = nullptr;
    pty.close();
    queue.clear();
    QMutexLocker lock(&mutex);
    path.clear();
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
    for (;;) {
        const ssize_t n = ::read(pty.masterFd(), buf, sizeof buf);
        if (n > 0) {
            data.append(buf, int(n));
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        break; // EAGAIN: all read. EIO cannot last: we hold a slave descriptor.
    }
    if (data.isEmpty())
        return;
    {
        QMutexLocker lock(&mutex);
        rx.append(data);
        engine.feed(data);
    }
    pump();
    emit bytesReceived();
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
