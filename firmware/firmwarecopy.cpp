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
    const bool last = written + n >= bytes.size();
    const qint64 done = file.write(bytes.constData() + written, n);
    // The buffer of QFile only reaches the drive on flush: a full drive says so here.
    if (done != n || !file.flush()) {
        const bool full = file.error() == QFileDevice::ResourceError;
        finish(full ? Result::NoSpace : Result::WriteError, file.errorString());
        return;
    }
    // Each chunk is synced before the bar counts it: a USB drive takes the bytes at its own
    // pace, and synced chunk by chunk the window lives between chunks and the bar tells the
    // truth (synced once at the end, the window would stand still for the whole transfer).
    QString syncError;
    if (!sync(file, &syncError)) {
        // After the last byte, a drive that goes away is the gun rebooting, which a
        // bootloader does once it has the last block (whether the gun took the firmware, the
        // version it comes back with tells).
        if (driveCheck && !driveCheck()) {
            finish(last ? Result::Done : Result::DriveGone);
            return;
        }
        finish(Result::WriteError, syncError);
        return;
    }
    written += n;
    emit progress(written, bytes.size());
    if (!last) {
        QTimer::singleShot(0, this, &FirmwareCopy::writeChunk);
        return;
    }
    file.close();
    // The new file's name lives in its folder: that reaches the drive too.
    QString folderError;
    const bool closed = file.error() == QFileDevice::NoError;
    if ((!closed ||
         !FileSync::folderToDevice(QFileInfo(file.fileName()).absolutePath(), &folderError)) &&
        !(driveCheck && !driveCheck())) {
        if (closed)
            finish(Result::WriteError, folderError);
        else
            finish(file.error() == QFileDevice::ResourceError ? Result::NoSpace
                                                              : Result::WriteError,
                   file.errorString());
        return;
    }
    finish(Result::Done);
}

void FirmwareCopy::finish(Result result, const QString &text)
{
    if (file.isOpen())
        file.close();
    error = text;
    bytes.clear();
    emit finished(result);
}
