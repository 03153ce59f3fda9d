#include "bootdrives.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

namespace BootDrives {

QStringList systemVolumes()
{
    QStringList roots;
    for (const QStorageInfo &volume : QStorageInfo::mountedVolumes())
        if (volume.isValid() && volume.isReady())
            roots.append(volume.rootPath());
    return roots;
}

bool isBootloaderDrive(const QString &root)
{
    return QFileInfo(QDir(root).filePath(QStringLiteral("INFO_UF2.TXT"))).isFile();
}

QStringList find(const DriveRootsSource &volumes)
{
    QStringList drives;
    if (!volumes)
        return drives;
    for (const QString &root : volumes())
        if (isBootloaderDrive(root))
            drives.append(root);
    return drives;
}

} // namespace BootDrives
