/*
 * Times a write and its echo over a pty and returns the mean per round. A second thread serves the
 * master side through a socket notifier while the calling thread blocks on the QSerialPort, so the
 * echo does not depend on the caller's event loop. The peer needs the descriptor of an already
 * opened pty, and its thread must have ended before the locals are destroyed.
 */
#include "echofloor.h"

#include "simpty.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QSerialPort>
#include <QSocketNotifier>
#include <QThread>

namespace {
// The far side of the pty: reads whatever arrives and writes it back at once, from a thread
// of its own, as the substitute gun serves its pty.
class EchoPeer : public QObject
{
public:
    explicit EchoPeer(int fd)
    {
        file.open(fd, QIODevice::ReadWrite | QIODevice::Unbuffered, QFileDevice::DontCloseHandle);
        // As a child of this object the notifier goes along in moveToThread(), so the echo runs on
        // the peer's thread.
        notifier = new QSocketNotifier(qintptr(fd), QSocketNotifier::Read, this);
        connect(notifier, &QSocketNotifier::activated, this, [this] {
            char buf[4096];
            const qint64 got = file.read(buf, sizeof buf);
            if (got > 0)
                file.write(buf, got);
        });
    }

private:
    QFile file;
    QSocketNotifier *notifier = nullptr;
};
} // namespace

double measureEchoRoundTripMs(int bytes, int rounds)
{
    return measureEchoRoundTripMs(bytes, rounds, SimDevice(), QString());
}

double measureEchoRoundTripMs(int bytes, int rounds, const SimDevice &device,
                              const QString &hostPath)
{
    SimPty pty;
    if (!device.tty.isEmpty())
        pty.useDevice(device);
    if (!pty.open())
        return -1.0;
    QThread thread;
    auto *peer = new EchoPeer(pty.masterFd());
    peer->moveToThread(&thread);
    QObject::connect(&thread, &QThread::finished, peer, &QObject::deleteLater);
    thread.start();

    QSerialPort port;
    port.setPortName(hostPath.isEmpty() ? pty.slavePath() : hostPath);
    port.setBaudRate(QSerialPort::Baud9600);
    double result = -1.0;
    if (port.open(QIODevice::ReadWrite)) {
        const QByteArray message(bytes, 'e');
        QElapsedTimer clock;
        int done = 0;
        // Starts at -1: with 300 rounds the loop makes 301 passes, and the clock covers the last
        // 300.
        for (int round = -1; round < rounds; ++round) {
            if (round == 0)
                clock.start(); // one round untimed, to warm up
            port.write(message);
            port.waitForBytesWritten(1000);
            qint64 got = 0;
            const QDeadlineTimer deadline(1000);
            while (got < bytes && !deadline.hasExpired()) {
                // The echo may arrive in pieces; one deadline covers them all, and a round left
                // short keeps the result at -1.0.
                if (port.bytesAvailable() == 0 &&
                    !port.waitForReadyRead(int(deadline.remainingTime())))
                    break;
                got += port.read(bytes - got).size();
            }
            if (got < bytes)
                break;
            if (round >= 0)
                ++done;
        }
        if (done == rounds)
            result = double(clock.nsecsElapsed()) / 1e6 / rounds;
        port.close();
    }
    thread.quit();
    thread.wait();
    return result;
}
