#include "serial/portsource.h"

#include <QFileInfo>
#include <QSerialPortInfo>

namespace PortSources {

QList<PortInfo> simulatedPorts()
{
    QList<PortInfo> ports;
    const QString paths = qEnvironmentVariable(simPortsVariable);
    for (const QString &path : paths.split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        // A substitute gun that has gone (its pseudo-terminal closed) leaves the list, as an
        // unplugged gun leaves the system's.
        if (!QFileInfo::exists(path))
            continue;
        ports.append(simulatedPort(path));
    }
    return ports;
}

PortInfo simulatedPort(const QString &path)
{
    PortInfo info;
    // The full path is the name: it is what the user recognises from the sim's output.
    info.portName = path;
    info.systemLocation = path;
    info.description = QStringLiteral("ZELTA simulada");
    info.vendorId = gunVendorId;
    info.hasVendor = true;
    return info;
}

QList<PortInfo> systemPorts()
{
    QList<PortInfo> ports;
    const QList<QSerialPortInfo> found = QSerialPortInfo::availablePorts();
    for (const QSerialPortInfo &port : found) {
        PortInfo info;
        info.portName = port.portName();
        info.systemLocation = port.systemLocation();
        info.description = port.description();
        info.hasVendor = port.hasVendorIdentifier();
        info.vendorId = info.hasVendor ? port.vendorIdentifier() : 0;
        ports.append(info);
    }
    ports.append(simulatedPorts());
    return ports;
}

} // namespace PortSources
