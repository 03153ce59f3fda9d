#pragma once
// The UF2 bootloader drives among the mounted volumes: a volume is one when it carries
// INFO_UF2.TXT, and it is the drive of the chip that file names (its Model and Board-ID).

#include "uf2file.h"
#include "volumesource.h"

#include <QList>
#include <QString>

struct FirmwareDrive
{
    QString rootPath;
    QString label;
    Uf2::Chip chip = Uf2::Chip::Unknown;
    QString model; // the board its INFO_UF2.TXT names, for messages
    qint64 bytesAvailable = -1;
};

namespace FirmwareDrives {

// The volume as a bootloader drive; false when it has no readable INFO_UF2.TXT.
bool read(const VolumeInfo &volume, FirmwareDrive *drive);
// Every bootloader drive among `volumes`, in their order.
QList<FirmwareDrive> among(const QList<VolumeInfo> &volumes);
// "«RPI-RP2» (/media/ana/RPI-RP2)", as the user finds it in the file manager.
QString describe(const FirmwareDrive &drive);

} // namespace FirmwareDrives
