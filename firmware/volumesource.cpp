/*
 * Describes mounted volumes and plain folders in the same form, so the caller can treat both
 * alike. Nothing is kept between calls: the system and the environment variable are read again
 * each time.
 */
#include "firmware/volumesource.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

namespace VolumeSources {

VolumeInfo folderVolume(const QString &path, const QString &name)
{
    VolumeInfo v;
    // Cleaning drops a trailing slash, which would leave fileName() empty: "/tmp/RPI-RP2/" gives
    // "RPI-RP2".
    v.rootPath = QDir::cleanPath(path);
    v.name = name.isEmpty() ? QFileInfo(v.rootPath).fileName() : name;
    const QStorageInfo storage(v.rootPath);
    // For a folder this is the free space of the whole volume that holds it.
    v.bytesAvailable = storage.isValid() ? storage.bytesAvailable() : -1;
    return v;
}

QList<VolumeInfo> systemVolumes()
{
    QList<VolumeInfo> volumes;
    for (const QStorageInfo &storage : QStorageInfo::mountedVolumes()) {
        if (!storage.isValid() || !storage.isReady())
            continue;
        VolumeInfo v;
        v.rootPath = storage.rootPath();
        v.name = storage.name();
        v.bytesAvailable = storage.bytesAvailable();
        volumes.append(v);
    }
    const QString folders = qEnvironmentVariable(simDrivesVariable);
    for (const QString &path : folders.split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        // A drive that has gone (the gun left its bootloader) is not mounted any more.
        if (QFileInfo(path).isDir())
            volumes.append(folderVolume(path));
    }
    return volumes;
}

} // namespace VolumeSources
