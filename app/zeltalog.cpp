#include "zeltalog.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLockFile>

#include <cstdio>
#include <memory>

namespace {
constexpr int bytesShown = 64;
// About an hour of live traffic; a log left switched on must not fill the temporary folder.
constexpr qint64 sizeCap = qint64(32) << 20;
const char capLine[] = "--- fin del registro: el archivo llegó a su tope de 32 MiB ---";
// Copies of the app that may log at once: the first to zelta_serial.log, the others to
// zelta_serial-2.log and up; one more finds every file taken and logs nothing.
constexpr int copiesLogging = 9;

QString logPath(int copy)
{
    return copy == 1 ? ZeltaLog::filePath()
                     : QDir::tempPath() + QStringLiteral("/zelta_serial-%1.log").arg(copy);
}

// The file of one run, held by a lock beside it for as long as the run lasts, so that a
// second copy of the app neither deletes nor writes it.
struct LogFile
{
    QLockFile lock;
    QFile file;
    qint64 written = 0;
    bool capped = false;

    explicit LogFile(const QString &path) : lock(path + QStringLiteral(".lock")), file(path)
    {
        // A running copy's lock never goes stale with age, only when its process is gone.
        lock.setStaleLockTime(0);
    }

    // The log lives in a shared temporary folder on some systems, where another user may have
    // left a file or a symbolic link under our name. So the old entry is removed (a link
    // itself, never its target) and the file is created anew exclusively, owner-only: an
    // exclusive create neither follows a link nor opens a file that reappeared in between. If
    // it fails, the lines are dropped rather than written somewhere we do not own.
    bool open()
    {
        if (!lock.tryLock(0))
            return false;
        QFile::remove(file.fileName());
        return file.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Text,
                         QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }

    void append(const QByteArray &line)
    {
        file.write(line);
        file.flush();
        written += line.size();
    }
};

QByteArray stamped(const QString &message)
{
    return (QTime::currentTime().toString(QStringLiteral("HH:mm:ss.zzz")) + QStringLiteral("  ") +
            message + QLatin1Char('\n'))
        .toUtf8();
}

// The first file no running copy holds; null when every one is taken (or none can be made).
// Says on the console which file this run writes, since it may not be the usual one.
LogFile *openFreshLog()
{
    for (int copy = 1; copy <= copiesLogging; ++copy) {
        auto log = std::make_unique<LogFile>(logPath(copy));
        if (!log->open())
            continue;
        if (copy == 1)
            printf("Log file: %s\n", qPrintable(QDir::toNativeSeparators(log->file.fileName())));
        else
            printf("Log file: %s (another copy of the app is logging to %s)\n",
                   qPrintable(QDir::toNativeSeparators(log->file.fileName())),
                   qPrintable(QDir::toNativeSeparators(ZeltaLog::filePath())));
        fflush(stdout);
        return log.release();
    }
    printf("Log off: other copies of the app are logging to every log file\n");
    fflush(stdout);
    return nullptr;
}

LogFile *logFile()
{
    // Opened on the first line of the run and kept open until exit; each run starts afresh.
    static std::unique_ptr<LogFile> log(openFreshLog());
    return log.get();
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

QString ZeltaLog::currentFilePath()
{
    if (!enabled())
        return {};
    const LogFile *log = logFile();
    return log && log->file.isOpen() ? log->file.fileName() : QString();
}

void ZeltaLog::write(const QString &message)
{
    if (!enabled())
        return;
    LogFile *log = logFile();
    if (!log || !log->file.isOpen() || log->capped)
        return; // lines are silently lost when the file cannot be opened or is full
    const QByteArray line = stamped(message);
    // Room is always kept for the last line: the time stamp, two blanks, the text, a line end.
    constexpr qint64 lastLineSize = 12 + 2 + qint64(sizeof capLine - 1) + 1;
    if (log->written + line.size() + lastLineSize > sizeCap) {
        log->append(stamped(QString::fromUtf8(capLine)));
        log->capped = true;
        return;
    }
    log->append(line);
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
