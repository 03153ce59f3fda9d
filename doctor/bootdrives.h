#pragma once
// A gun in its update (bootloader) mode shows up as a USB drive, not as a serial port. The
// drive is told by the file every UF2 bootloader puts at its root.

#include <QStringList>

#include <functional>

// Root folders of the mounted volumes; replaceable so tests can list folders. Another source
// of mounted volumes (the firmware update's, which also sees the substitute gun's drive) plugs
// in as the list of its volumes' roots.
using DriveRootsSource = std::function<QStringList()>;

namespace BootDrives {

// The mounted, ready volumes as the system reports them.
QStringList systemVolumes();

bool isBootloaderDrive(const QString &root);

// The roots among `volumes` that are bootloader drives.
QStringList find(const DriveRootsSource &volumes);

} // namespace BootDrives
