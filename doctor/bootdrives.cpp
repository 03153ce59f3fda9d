/*
 * Picks, among the volumes a given source lists, the roots that hold the bootloader's info file as
 * a regular file; an unset source gives no drives.
 */
#include "bootdrives.h"

#include <QDir>
#include <QFileInfo>

namespace BootDrives {

bool isBootloaderDrive(const QString &root)
{
    return QFileInfo(QDir(root).filePath(QString::fromLatin1(VolumeSources::infoFileName)))
        .isFile();
}

QStringList find(const VolumeSource &volumes)
{
    QStringList drives;
    if (!volumes)
        return drives;
    for (const VolumeInfo &volume : volumes())
        if (isBootloaderDrive(volume.rootPath))
            drives.append(volume.rootPath);
    return drives;
}

} // namespace BootDrives
