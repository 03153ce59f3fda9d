#include "appserial.h"
#include "livemessages.h"

#include <utility>

namespace {
// Far more live traffic than a transfer lasts; past it a flood is dropped, not hoarded.
constexpr qsizetype liveAsideMax = 64 * 1024;
} // namespace

// A reply may come in several pieces: wait until the bytes needed are there, never for a fixed
// time, and give up as soon as the deadline (or the whole transfer's) passes or the port goes
// away.
bool AppSerial::WaitForBytes(qint64 count, const QDeadlineTimer &deadline)
{
    const QDeadlineTimer until = qMin(deadline, transferDeadline);
    while (port.bytesAvailable() < count) {
        if (!port.isOpen() || until.hasExpired())
            return false;
        if (!port.waitForReadyRead(int(until.remainingTime())))
            return port.bytesAvailable() >= count;
    }
    return true;
}

bool AppSerial::WaitForBytes(qint64 count, int timeoutMs)
{
    return WaitForBytes(count, QDeadlineTimer(timeoutMs));
}

bool AppSerial::ReadExactly(qint64 count, int timeoutMs, QByteArray &out)
{
    if (!WaitForBytes(count, timeoutMs))
        return false;
    out = port.read(count);
    return out.size() == count;
}

bool AppSerial::ReadReply(qint64 count, int timeoutMs, QByteArray &out)
{
    const QDeadlineTimer deadline(timeoutMs);
    if (!WaitForReply(deadline) || !WaitForBytes(count, deadline))
        return false;
    out = port.read(count);
    return out.size() == count;
}

// Reads as many bytes as `expected` has (bounded by nameBuffer) and compares them.
bool AppSerial::ReadEcho(const QByteArray &expected, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    const qint64 wanted = qMin<qint64>(expected.size(), qint64(sizeof nameBuffer));
    WaitForReply(deadline, expected.isEmpty() ? -1 : quint8(expected.at(0)));
    WaitForBytes(wanted, deadline);
    const qint64 got = port.read(nameBuffer, qMin(wanted, port.bytesAvailable()));
    return got == expected.size() && QByteArray::fromRawData(nameBuffer, int(got)) == expected;
}

// The gun goes on reporting buttons, the stick and the rest while a transfer waits for its
// reply. Whole live messages ahead of the reply are set aside for the decoder, and the wait
// goes on until its deadline; a reply that begins like one (`replyStart`) is the reply. True
// once something else waits to be read; anything that is not whole is left for the caller
// to judge, as the reply it is not.
bool AppSerial::WaitForReply(const QDeadlineTimer &deadline, int replyStart)
{
    for (;;) {
        if (!WaitForBytes(1, deadline))
            return false;
        char kind = 0;
        port.peek(&kind, 1);
        const int length = LiveMessages::setAsideLength(quint8(kind));
        if (length == 0 || quint8(kind) == replyStart || !WaitForBytes(length, deadline))
            return true;
        SetAside(port.read(length));
    }
}

void AppSerial::SetAside(const QByteArray &message)
{
    if (liveAside.size() + message.size() <= liveAsideMax)
        liveAside += message;
}

// Before the buffers are discarded: the whole live messages at the head of what has arrived.
void AppSerial::ClearKeepingLive()
{
    for (;;) {
        char kind = 0;
        if (port.peek(&kind, 1) != 1)
            break;
        const int length = LiveMessages::setAsideLength(quint8(kind));
        if (length == 0 || port.bytesAvailable() < length)
            break;
        SetAside(port.read(length));
    }
    port.clear(QSerialPort::AllDirections);
}

QByteArray AppSerial::TakeLiveAside()
{
    return std::exchange(liveAside, QByteArray());
}
