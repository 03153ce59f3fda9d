/*
 * Plays the host's side of a serial link with blocking calls, so a test can check a device byte by
 * byte. Both readLine and batch are built on read, so a device that falls silent shows up as short
 * or empty data rather than a hang. Open the port before any other call.
 */
#include "simclient.h"

#include <QList>

bool SimClient::open(const QString &path)
{
    port.setPortName(path);
    port.setBaudRate(QSerialPort::Baud9600);
    if (!port.open(QIODevice::ReadWrite))
        return false;
    port.setDataTerminalReady(true); // fails on a pty ("Inappropriate ioctl"); harmless
    port.clearError();
    return true;
}

void SimClient::write(const QByteArray &bytes)
{
    port.write(bytes);
    port.waitForBytesWritten(1000);
}

QByteArray SimClient::read(int n, int ms)
{
    QByteArray got;
    while (got.size() < n) {
        // The wait starts afresh for each piece, so a slow trickle can take far longer than ms in
        // all.
        if (port.bytesAvailable() == 0 && !port.waitForReadyRead(ms))
            break;
        const QByteArray piece = port.read(n - got.size());
        pieces += piece.isEmpty() ? 0 : 1;
        got += piece;
    }
    return got;
}

QByteArray SimClient::readLine(int ms)
{
    QByteArray got;
    while (!got.endsWith('\n')) {
        const QByteArray b = read(1, ms);
        if (b.isEmpty())
            break;
        got += b;
    }
    return got;
}

QList<QByteArray> SimClient::batch(quint8 command, bool *ended)
{
    write(QByteArray(1, char(command)));
    QList<QByteArray> records;
    *ended = false;
    for (;;) {
        const QByteArray first = read(1);
        if (first.isEmpty() || first == "\xFA")
            return records;
        if (first == "\xFE") {
            *ended = true;
            return records;
        }
        QByteArray rec = first;
        while (!rec.endsWith('\0')) {
            const QByteArray b = read(1);
            if (b.isEmpty())
                return records;
            rec += b;
        }
        rec += read(1);
        // The byte after the name's NUL counts the data: 0x10 for a profile Name means 16 bytes,
        // and its index makes 17.
        int len = quint8(rec.back());
        // Profile fields carry their profile index before the data.
        if (command == 0xCB && !rec.startsWith("CurrentProf"))
            ++len;
        rec += read(len);
        records.append(rec);
        write(rec);
    }
}

bool SimClient::silent(int ms)
{
    return port.bytesAvailable() == 0 && !port.waitForReadyRead(ms);
}
