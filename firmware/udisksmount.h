#pragma once
// Mounts a bootloader drive that the system shows but nobody mounted (a desktop without an
// automounter), through UDisks2 over D-Bus, as the file manager would: polkit lets the user
// at the seat mount removable drives. Only FAT drives with a bootloader's label are touched,
// and the call never asks for a password (it fails instead). Where Qt has no D-Bus (Windows,
// macOS) it mounts nothing.

#include <QString>
#include <QStringList>

class QDBusConnection;

namespace UDisksMount {

// Whether this build can mount drives at all.
bool available();
// Mounts every unmounted drive labelled one of `labels` (none: the labels of the ESP32-S3's
// bootloaders, "...BOOT") on the system bus; returns the folders it mounted, and a reason
// into *reason when it found such a drive and could not mount it.
QStringList mountBootDrives(const QStringList &labels, QString *reason);
#ifdef ZELTA_HAVE_DBUS
// The same on `bus`, for a bus other than the system's.
QStringList mountBootDrives(const QDBusConnection &bus, const QStringList &labels, QString *reason);
#endif

} // namespace UDisksMount
