/*
 * Describes mounted file systems and plain folders with the same record, so that a caller looking
 * for a drive need not know which kind it got. systemVolumes() lists the real mounts first and
 * appends what foldersIn() finds in the simulated media folders, each entry built by
 * folderVolume().
 */
#include "volumesource.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

namespace VolumeSources {

VolumeInfo folderVolume(const QString &path, const QString &name)
{
    VolumeInfo v;
    v.rootPath = QDir::cleanPath(path);
    v.name = name.isEmpty() ? QFileInfo(v.rootPath).fileName() : name;
    const QStorageInfo storage(v.rootPath);
    // -1 keeps "unknown" apart from 0, which is a full volume.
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
    const QString folders = qEnvironmentVariable(simMediaVariable);
    // Empty parts are dropped, so an unset variable adds nothing and "/a::/b" lists two folders.
    for (const QString &media : folders.split(QLatin1Char(':'), Qt::SkipEmptyParts))
        volumes.append(foldersIn(media));
    return volumes;
}

QList<VolumeInfo> foldersIn(const QString &media)
{
    QList<VolumeInfo> volumes;
    const QDir dir(media);
    for (const QString &name : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        volumes.append(folderVolume(dir.filePath(name)));
    return volumes;
}

} // namespace VolumeSources
