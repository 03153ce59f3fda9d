#include "serial/appserial.h"

// A reply may come in several pieces: wait until the bytes needed are there, never for a fixed
// time, and give up as soon as the deadline passes or the port goes away.
bool AppSerial::WaitForBytes(qint64 count, const QDeadlineTimer &deadline)
{
    while (port.bytesAvailable() < count) {
        if (!port.isOpen() || deadline.hasExpired())
            return false;
        if (!port.waitForReadyRead(int(deadline.remainingTime())))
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

// Reads as many bytes as `expected` has (bounded by nameBuffer) and compares them.
bool AppSerial::ReadEcho(const QByteArray &expected, int timeoutMs)
{
    const qint64 wanted = qMin<qint64>(expected.size(), qint64(sizeof nameBuffer));
    WaitForBytes(wanted, timeoutMs);
    const qint64 got = port.read(nameBuffer, qMin(wanted, port.bytesAvailable()));
    return got == expected.size() && QByteArray::fromRawData(nameBuffer, int(got)) == expected;
}
