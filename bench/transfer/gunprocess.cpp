/*
 * Starts a child program, takes the first line it prints as the device path, and ends the child on
 * destruction. Later output is thrown away by drain().
 */
#include "gunprocess.h"

#include <QDeadlineTimer>
#include <QFileInfo>

GunProcess::~GunProcess()
{
    if (process.state() == QProcess::NotRunning)
        return;
    // Closing the input and terminating come first; kill() follows only when the child has not
    // exited within three seconds.
    process.closeWriteChannel();
    process.terminate();
    if (!process.waitForFinished(3000))
        process.kill();
    process.waitForFinished(1000);
}

bool GunProcess::start(const QString &program, const QStringList &arguments, QString *error)
{
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(program, arguments);
    if (!process.waitForStarted(5000)) {
        *error = program + QStringLiteral(": ") + process.errorString();
        return false;
    }
    const QDeadlineTimer deadline(10000);
    while (!process.canReadLine()) {
        if (deadline.hasExpired() || !process.waitForReadyRead(int(deadline.remainingTime()))) {
            *error = program + QStringLiteral(" printed no device path");
            return false;
        }
    }
    path = QString::fromLocal8Bit(process.readLine()).trimmed();
    return !path.isEmpty();
}

void GunProcess::drain()
{
    while (process.waitForReadyRead(0))
        process.readAllStandardOutput();
    // Takes what was already buffered, since waitForReadyRead() reports only newly arrived data.
    process.readAllStandardOutput();
}

QString gunSimProgram()
{
    // The environment wins, then the compiled-in path if it exists, then a bare program name.
    const QString fromEnv = qEnvironmentVariable("ZELTA_GUN_SIM");
    if (!fromEnv.isEmpty())
        return fromEnv;
#ifdef ZELTA_GUN_SIM_PATH
    if (QFileInfo::exists(QStringLiteral(ZELTA_GUN_SIM_PATH)))
        return QStringLiteral(ZELTA_GUN_SIM_PATH);
#endif
    return QStringLiteral("zelta-gun-sim");
}
