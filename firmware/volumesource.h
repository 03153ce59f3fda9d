#pragma once
// Where the update finds the bootloader drive: the list of mounted volumes comes from one
// replaceable source, as the port scan's ports do, so that tests can list folders.

#include <QList>
#include <QString>
#include <QtGlobal>

#include <functional>

struct VolumeInfo
{
    QString rootPath;
    QString name;               // the volume's label, e.g. "RPI-RP2"
    qint64 bytesAvailable = -1; // -1 when the system does not say
};

using VolumeSource = std::function<QList<VolumeInfo>()>;

namespace VolumeSources {

// Environment variable with ':'-separated folders that are listed as mounted volumes named
// after the folder (the substitute gun's bootloader drive).
inline constexpr char simDrivesVariable[] = "ZELTA_SIM_DRIVES";
// The file every UF2 bootloader drive carries in its root.
inline constexpr char infoFileName[] = "INFO_UF2.TXT";

// The system's mounted volumes (QStorageInfo), followed by those of ZELTA_SIM_DRIVES.
QList<VolumeInfo> systemVolumes();
// A folder described as a volume named after it; `name` overrides that.
VolumeInfo folderVolume(const QString &path, const QString &name = QString());

} // namespace VolumeSources
