#pragma once
// What the system would learn from a USB gun when it is plugged in: vendor and product ids and
// the product string. A pseudo-terminal has none of that, so the substitute gun publishes them
// as a small folder of files named as Linux names them (idVendor, idProduct, product), plus a
// "tty" file with the device path, under a folder of descriptors:
// $ZELTA_SIM_USB, or "zelta-sim-usb" in the temporary folder.

#include <QByteArray>
#include <QString>

namespace SimUsb {

QString root();
// The descriptor folder of the gun on `devicePath`.
QString folderFor(const QString &devicePath);
// Publishes at once (the folder appears whole); replaces an earlier one for the same device.
bool publish(const QString &devicePath, quint16 productId, const QByteArray &productName);
void withdraw(const QString &devicePath);

} // namespace SimUsb
