#pragma once

#include <QByteArray>
#include <QString>

// Optional trace of the serial traffic for field diagnosis. Off unless the environment
// variable ZELTA_LOG is set at start; when off every call is one cached test.
class ZeltaLog
{
public:
    static bool enabled();
    static void write(const QString &message);
    static void bytes(const QString &tag, const QByteArray &data);

    // The text `bytes` logs: tag, " [count] ", up to 64 hex pairs and " ..." past that.
    static QString formatBytes(const QString &tag, const QByteArray &data);
    static QString filePath();
    // The file this run writes: filePath(), or another one while a second copy of the app runs
    // (empty when the log is off or no file could be had).
    static QString currentFilePath();
};
