/*
 * Speaks a one-line protocol over a local socket, from both ends. handOver() connects, sends its
 * request and blocks until the answer, using the socket's own waits rather than the event loop. It
 * has to come before listen(), which removes a name it cannot bind and tries again. From then on
 * the event loop brings each connection to answer(), which turns a complete line into
 * startedAgain.
 */
#include "singleinstance.h"

#include "appinstances.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>

namespace {
// One request line: "show" or "open <file>"; one answer line: "ok".
const QByteArray kShow = "show";
const QByteArray kOpen = "open ";
const QByteArray kOk = "ok\n";
constexpr int kRequestMs = 2000;
} // namespace

AppSingleInstance::AppSingleInstance(const QString &name, QObject *parent)
    : QObject(parent), name(name)
{}

AppSingleInstance::~AppSingleInstance() = default;

QString AppSingleInstance::defaultName()
{
#ifdef Q_OS_WIN
    // Pipe names are machine-wide: the user's name keeps each user's copy apart.
    return QStringLiteral("zelta-app-") + qEnvironmentVariable("USERNAME");
#else
    return QDir(AppInstances::defaultFolder()).filePath(QStringLiteral("zelta-app.socket"));
#endif
}

bool AppSingleInstance::handOver(const QString &file, int timeoutMs)
{
    QLocalSocket socket;
    socket.connectToServer(name);
    if (!socket.waitForConnected(timeoutMs))
        return false;
    const QByteArray request = file.isEmpty() ? kShow : kOpen + file.toUtf8();
    socket.write(request + '\n');
    if (!socket.waitForBytesWritten(timeoutMs))
        return false;
    // The timeout bounds each wait, not the whole call: connecting, writing and every partial read
    // may take up to timeoutMs.
    while (!socket.canReadLine())
        if (!socket.waitForReadyRead(timeoutMs))
            return false;
    return socket.readLine() == kOk;
}

bool AppSingleInstance::listen()
{
    server = new QLocalServer(this);
    server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server, &QLocalServer::newConnection, this, &AppSingleInstance::answer);
    if (server->listen(name))
        return true;
    // Nobody answered handOver(): the name is a crashed copy's leftover.
    QLocalServer::removeServer(name);
    return server->listen(name);
}

void AppSingleInstance::answer()
{
    while (QLocalSocket *socket = server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (!socket->canReadLine()) {
                // An incomplete line stays buffered until more arrives; past 65536 bytes without a
                // line end the connection is dropped.
                if (socket->bytesAvailable() > 64 * 1024)
                    socket->abort();
                return;
            }
            const QByteArray line = socket->readLine().chopped(1);
            // Answered before the signal is emitted, so the caller's wait does not depend on how
            // long the connected slots take.
            socket->write(kOk);
            socket->flush();
            socket->disconnectFromServer();
            if (line == kShow)
                emit startedAgain(QString());
            else if (line.startsWith(kOpen))
                emit startedAgain(QString::fromUtf8(line.mid(kOpen.size())));
        });
        // A caller that never finishes its line is dropped, never waited for.
        QTimer::singleShot(kRequestMs, socket, &QLocalSocket::abort);
    }
}
