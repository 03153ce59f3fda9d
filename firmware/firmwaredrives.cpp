#include "firmwaredrives.h"

#include <QDir>
#include <QFile>

namespace FirmwareDrives {

bool read(const VolumeInfo &volume, FirmwareDrive *drive)
{
    QFile info(QDir(volume.rootPath).filePath(QString::fromLatin1(VolumeSources::infoFileName)));
    if (!info.open(QIODevice::ReadOnly))
        return false;
    // The file is a few lines; a larger one is read only as far as those lines go.
    const QByteArray text = info.read(4096);
    drive->rootPath = volume.rootPath;
    drive->label = volume.name;
    drive->chip = Uf2::driveChip(text);
    drive->model = Uf2::driveModel(text);
    drive->bytesAvailable = volume.bytesAvailable;
    return true;
}

QList<FirmwareDrive> among(const QList<VolumeInfo> &volumes)
{
    QList<FirmwareDrive> drives;
    for (const VolumeInfo &v : volumes) {
        FirmwareDrive d;
        if (read(v, &d))
            drives.append(d);
    }
    return drives;
}

QString describe(const FirmwareDrive &drive)
{
    return QStringLiteral("«%1» (%2)").arg(drive.label, QDir::toNativeSeparators(drive.rootPath));
}

} // namespace FirmwareDrives
