#include "firmwarecopy.h"

#include "filesync.h"

#include <QFileInfo>
#include <QTimer>

FirmwareCopy::FirmwareCopy(QObject *parent) : QObject(parent), sync(FileSync::toDevice)
{}

FirmwareCopy::Stamp FirmwareCopy::stampOf(const QString &path)
{
    const QFileInfo info(path);
    Stamp stamp;
    if (info.exists()) {
        stamp.size = info.size();
        stamp.modified = info.lastModified();
    }
    return stamp;
}

FirmwareCopy::Source FirmwareCopy::compareSource(const QString &path, const Stamp &checked)
{
    const Stamp now = stampOf(path);
    if (now.size < 0)
        return Source::Gone;
    return now.size == checked.size && now.modified == checked.modified ? Source::Same
                                                                        : Source::Changed;
}

void FirmwareCopy::start(const QByteArray &data, const QString &target,
                         std::function<bool()> driveThere)
{
    bytes = data;
    driveCheck = std::move(driveThere);
    written = 0;
    error.clear();
    file.setFileName(target);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        const bool full = file.error() == QFileDevice::ResourceError;
        QTimer::singleShot(0, this, [this, full, text = file.errorString()] {
            finish(full ? Result::NoSpace : Result::WriteError, text);
        });
        return;
    }
    QTimer::singleShot(0, this, &FirmwareCopy::writeChunk);
}

void FirmwareCopy::writeChunk()
{
    if (driveCheck && !driveCheck()) {
        finish(Result::DriveGone);
        return;
    }
    const qint64 n = qMin<qint64>(chunkBytes, bytes.size() - written);
    if (n > 0) {
        const qint64 done = file.write(bytes.constData() + written, n);
        // The buffer of QFile only reaches the drive on flush: a full drive says so here.
        if (done != n || !file.flush()) {
            const bool full = file.error() == QFileDevice::ResourceError;
            finish(full ? Result::NoSpace : Result::WriteError, file.errorString());
            return;
        }
        written += n;
        emit progress(written, bytes.size());
    }
    if (written < bytes.size()) {
        QTimer::singleShot(0, this, &FirmwareCopy::writeChunk);
        return;
    }
    // Every byte was handed over: a drive that goes away from now on is the gun rebooting,
    // which a bootloader does once it has the last block (whether the gun took the firmware,
    // the version it comes back with tells).
    QString syncError;
    const bool synced = sync(file, &syncError);
    if (synced)
        file.close();
    if (synced && file.error() == QFileDevice::NoError) {
        finish(Result::Done);
        return;
    }
    if (driveCheck && !driveCheck()) {
        finish(Result::Done);
        return;
    }
    if (!synced)
        finish(Result::WriteError, syncError);
    else
        finish(file.error() == QFileDevice::ResourceError ? Result::NoSpace : Result::WriteError,
               file.errorString());
}

void FirmwareCopy::finish(Result result, const QString &text)
{
    if (file.isOpen())
        file.close();
    error = text;
    bytes.clear();
    emit finished(result);
}
