#pragma once
// A gun in its update (bootloader) mode shows up as a USB drive, not as a serial port. The
// drive is told by the file every UF2 bootloader puts at its root.

#include "volumesource.h"

#include <QStringList>

namespace BootDrives {

bool isBootloaderDrive(const QString &root);

// The roots of the bootloader drives among the volumes `volumes` lists.
QStringList find(const VolumeSource &volumes);

} // namespace BootDrives
