#pragma once
// Where the firmware update and the connection doctor find the bootloader drive: the list of
// mounted volumes comes from one replaceable source, as the port scan's ports do, so that
// tests can list folders.

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <functional>

struct VolumeInfo
{
    QString rootPath;
    QString name;               // the volume's label, e.g. "RPI-RP2"
    qint64 bytesAvailable = -1; // -1 when the system does not say
};

using VolumeSource = std::function<QList<VolumeInfo>()>;

// Mounts the bootloader drives the system shows but has not mounted (a desktop that does not
// mount USB drives by itself), asked with the labels the gun's drive may have (none: the
// labels the chip's bootloaders use). Returns the folders it mounted; a reason when it could
// not mount one it found.
using DriveMounter = std::function<QStringList(const QStringList &labels, QString *reason)>;

namespace VolumeSources {

// Environment variable with ':'-separated folders whose subfolders are listed as mounted
// volumes named after them, as drives appear under /media/<user>: the substitute gun shows
// its bootloader drive in such a folder.
inline constexpr char simMediaVariable[] = "ZELTA_SIM_MEDIA";
// The file every UF2 bootloader drive carries in its root.
inline constexpr char infoFileName[] = "INFO_UF2.TXT";

// The system's mounted volumes (QStorageInfo), followed by those of ZELTA_SIM_MEDIA.
QList<VolumeInfo> systemVolumes();
// The subfolders of `media`, as volumes.
QList<VolumeInfo> foldersIn(const QString &media);
// A folder described as a volume named after it; `name` overrides that.
VolumeInfo folderVolume(const QString &path, const QString &name = QString());

} // namespace VolumeSources
