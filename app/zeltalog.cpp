#include "zeltalog.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <memory>

namespace {
constexpr int bytesShown = 64;

QFile *logFile()
{
    // Opened on the first line of the run, truncating the previous run's file, and kept
    // open until exit.
    static std::unique_ptr<QFile> file = [] {
        auto f = std::make_unique<QFile>(ZeltaLog::filePath());
        f->open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text);
        return f;
    }();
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
