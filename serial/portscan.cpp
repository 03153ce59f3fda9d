#include "appserial.h"

#include <QMutexLocker>

#include <cstdio>

void AppSerial::setPortSource(PortSource source)
{
    QMutexLocker lock(&portsMutex);
    portSource = std::move(source);
}

QStringList AppSerial::GeneratePortsList(const QList<PortInfo> &ports)
{
    QStringList names;
    names.reserve(ports.size());
    for (const PortInfo &port : ports)
        names.append(port.portName);
    return names;
}

QString AppSerial::PortEntryText(const PortInfo &port)
{
    return port.portName + QStringLiteral(" (") + port.description + QLatin1Char(')');
}

bool AppSerial::SearchPorts()
{
    PortSource source;
    {
        QMutexLocker lock(&portsMutex);
        source = portSource;
    }
    QList<PortInfo> found = source ? source() : QList<PortInfo>();

    for (qsizetype i = found.size() - 1; i >= 0; --i) {
        const PortInfo &port = found.at(i);
        if (port.hasVendor && port.vendorId == PortSources::gunVendorId) {
            printf("Found device @ %s\n", qPrintable(port.systemLocation));
            continue;
        }
        if (!port.systemLocation.contains(QLatin1String("tty")))
            printf("Deleting dummy device %s\n", qPrintable(port.systemLocation));
        found.removeAt(i);
    }

    QMutexLocker lock(&portsMutex);
    bool replace = false;
    if (found.size() != portsList.size()) {
        printf("Current ports list does not match new list, overriding...\n");
        replace = true;
    } else {
        for (const PortInfo &port : std::as_const(found)) {
            if (!portNames.contains(port.portName)) {
                printf("%s not found in current ports, overriding old serial devices list...\n",
                       qPrintable(port.portName));
                replace = true;
                break;
            }
        }
    }
    if (replace) {
        portsList = found;
        portNames = GeneratePortsList(portsList);
    }
    fflush(stdout);
    return replace;
}
