/*
 * Scans the serial ports, keeps those that are a gun's and reports whether that set has changed.
 * The port source is copied under portsMutex but run without it, and the results are then
 * published together under the same mutex. The unfiltered list is stored as well, beside the gun
 * list and its names.
 */
#include "appserial.h"
#include "consolelog.h"

#include <QMutexLocker>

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
        // Only the copy is made under the lock, so a slow source does not hold up setPortSource; a
        // source set meanwhile serves the next scan.
        QMutexLocker lock(&portsMutex);
        source = portSource;
    }
    QList<PortInfo> found = source ? source() : QList<PortInfo>();
    const QList<PortInfo> listed = found;

    // Backwards, because removeAt shifts the later entries down: taking entry 1 out of 0..2 moves
    // entry 2, already judged, to 1.
    for (qsizetype i = found.size() - 1; i >= 0; --i) {
        const PortInfo &port = found.at(i);
        if (PortSources::isGun(port)) {
            qCInfo(zeltaConsole, "Found device @ %s", qPrintable(port.systemLocation));
            continue;
        }
        if (!port.systemLocation.contains(QLatin1String("tty")))
            qCInfo(zeltaConsole, "Deleting dummy device %s", qPrintable(port.systemLocation));
        found.removeAt(i);
    }

    QHash<QString, PortHolders::Finding> holders;
    if (holdersWanted) {
        QStringList guns;
        for (const PortInfo &port : std::as_const(found))
            guns.append(port.systemLocation);
        holders = PortHolders::findAll(guns);
    }

    QMutexLocker lock(&portsMutex);
    scannedPorts = listed;
    portsScanned = true;
    scannedHolders = holders;
    bool replace = false;
    // Order does not count: {A, B} against {B, A} is no change, while {A, C} is one because C is
    // unknown.
    if (found.size() != portsList.size()) {
        qCInfo(zeltaConsole, "Current ports list does not match new list, overriding...");
        replace = true;
    } else {
        for (const PortInfo &port : std::as_const(found)) {
            if (!portNames.contains(port.portName)) {
                qCInfo(zeltaConsole,
                       "%s not found in current ports, overriding old serial devices list...",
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
    return replace;
}
