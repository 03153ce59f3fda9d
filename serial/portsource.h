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
};

// Where the scan gets its ports from; replaceable so tests can describe any set of ports.
using PortSource = std::function<QList<PortInfo>()>;

namespace PortSources {

// USB vendor id of the gun's CDC port.
inline constexpr quint16 gunVendorId = 0xF143;

// Environment variable with ':'-separated device paths that are taken as guns (substitute gun).
inline constexpr char simPortsVariable[] = "ZELTA_SIM_PORTS";

// The system's ports (QSerialPortInfo), followed by the ports named in ZELTA_SIM_PORTS.
QList<PortInfo> systemPorts();

// The ports named in ZELTA_SIM_PORTS, described as guns.
QList<PortInfo> simulatedPorts();

// One substitute gun's port at `path`, described as a gun ("ZELTA simulada").
PortInfo simulatedPort(const QString &path);

} // namespace PortSources
