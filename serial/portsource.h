#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

#include <functional>

// One serial port as the scan sees it. QSerialPortInfo cannot be built for a pseudo-terminal
// with a vendor id, so the scan works on this small value type instead.
struct PortInfo
{
    QString portName;
    QString systemLocation;
    QString description;
    quint16 vendorId = 0;
    bool hasVendor = false;
    // The USB identity the device presents: a gun's player identifier is its product id and
    // product name. The name is empty where the system does not report it (Windows gives a
    // generic description instead).
    quint16 productId = 0;
    bool hasProduct = false;
    QString productName;
};

// Where the scan gets its ports from; replaceable so tests can describe any set of ports.
using PortSource = std::function<QList<PortInfo>()>;

namespace PortSources {

// USB vendor id of the gun's CDC port.
inline constexpr quint16 gunVendorId = 0xF143;

// Whether a port is a gun's: the scan connects to these and the diagnosis judges them.
inline bool isGun(const PortInfo &port)
{
    return port.hasVendor && port.vendorId == gunVendorId;
}

// Environment variable with ':'-separated device paths that are taken as guns (substitute gun).
// An entry that is a folder stands for every substitute gun that has published its USB
// descriptor there (as /dev/serial/by-id stands for the plugged devices).
inline constexpr char simPortsVariable[] = "ZELTA_SIM_PORTS";

// Environment variable naming the folder where substitute guns publish their USB descriptors
// (default: "zelta-sim-usb" in the temporary folder).
inline constexpr char simUsbVariable[] = "ZELTA_SIM_USB";

// The system's ports (QSerialPortInfo), followed by the ports named in ZELTA_SIM_PORTS.
QList<PortInfo> systemPorts();

// The ports named in ZELTA_SIM_PORTS, described as guns.
QList<PortInfo> simulatedPorts();

// One substitute gun's port at `path`, described as a gun ("ZELTA simulada"), with the USB
// identity its descriptor holds, if it published one.
PortInfo simulatedPort(const QString &path);

// The folder of substitute guns' USB descriptors, and the one for the gun at `path`.
QString simUsbRoot();
QString simUsbFolder(const QString &devicePath);

// Folders whose changes may mean a substitute gun came or went (ZELTA_SIM_PORTS's folders and
// the folders of its device paths).
QStringList simWatchFolders();

} // namespace PortSources
