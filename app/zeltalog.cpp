#include "zeltalog.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <memory>

namespace {
constexpr int bytesShown = 64;

// The log lives in a shared temporary folder on some systems, where another user may have
// left a file or a symbolic link under our name. So the old entry is removed (a link itself,
// never its target) and the file is created anew exclusively, owner-only: an exclusive
// create neither follows a link nor opens a file that reappeared in between. If it fails,
// the lines are dropped rather than written somewhere we do not own.
QFile *openFreshLog()
{
    auto *file = new QFile(ZeltaLog::filePath());
    QFile::remove(file->fileName());
    file->open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Text,
               QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return file;
}

QFile *logFile()
{
    // Opened on the first line of the run and kept open until exit; each run starts afresh.
    static std::unique_ptr<QFile> file(openFreshLog());
    return file.get();
}
} // namespace

bool ZeltaLog::enabled()
{
    static const bool on = qEnvironmentVariableIsSet("ZELTA_LOG");
    return on;
}

QString ZeltaLog::filePath()
{
    return QDir::tempPath() + QStringLiteral("/zelta_serial.log");
}

void ZeltaLog::write(const QString &message)
{
    if (!enabled())
        return;
    QFile *file = logFile();
    if (!file->isOpen())
        return; // lines are silently lost when the file cannot be opened
    const QString line = QTime::currentTime().toString(QStringLiteral("HH:mm:ss.zzz")) +
                         QStringLiteral("  ") + message + QLatin1Char('\n');
    file->write(line.toUtf8());
    file->flush();
}

QString ZeltaLog::formatBytes(const QString &tag, const QByteArray &data)
{
    const QByteArray shown = data.left(bytesShown);
    QString text = tag + QStringLiteral(" [") + QString::number(data.size()) +
                   QStringLiteral("] ") + QString::fromLatin1(shown.toHex(' '));
    if (data.size() > bytesShown)
        text += QStringLiteral(" ...");
    return text;
}

void ZeltaLog::bytes(const QString &tag, const QByteArray &data)
{
    if (!enabled())
        return;
    write(formatBytes(tag, data));
}
