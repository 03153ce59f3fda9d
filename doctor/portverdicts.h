#pragma once
// What the connection doctor makes of each serial port the system reports, and of the guns
// that present the same USB identity.

#include "portholders.h"
#include "portsource.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

enum class PortVerdict
{
    Gun,             // a ZELTA that the app can open
    GunConnected,    // the ZELTA this app has open
    GunBusy,         // a ZELTA that another program holds
    GunNoPermission, // a ZELTA this user may not open
    OtherDevice,     // a serial port of something else
};

// How a port answers an attempt to open it.
enum class ProbeResult
{
    Free,
    Busy,
    NoPermission,
    Gone
};
using PortProbe = std::function<ProbeResult(const PortInfo &)>;
// Who holds each of the ports named, by system location.
using HolderLookup =
    std::function<QHash<QString, PortHolders::Finding>(const QStringList &systemLocations)>;

struct PortFinding
{
    PortInfo port;
    PortVerdict verdict = PortVerdict::OtherDevice;
    PortHolders::Finding held; // who else has a gun's port open
};

namespace PortVerdicts {

// Opens the port for a moment (a node this user may not read or write is not even tried; a
// tty held exclusively is busy even to root, who could open it). Nothing is sent: the gun only
// answers the app's commands.
ProbeResult probe(const PortInfo &port);

// Every port with its verdict; a gun whose system location is `connectedLocation` is not
// probed (this app holds it). A gun another program has open is busy, however it answers the
// probe. A port gone since it was listed is left out.
QList<PortFinding> judge(const QList<PortInfo> &ports, const PortProbe &probe,
                         const QString &connectedLocation,
                         const HolderLookup &holders = PortHolders::findAll);

QString verdictText(PortVerdict verdict);
// "f143:0d10"; "-" for what the system does not report.
QString idsText(const PortInfo &port);
// "ZELTA P1 · id 0x0D10": the identity a gun presents, as the port selector shows it.
QString identityText(const PortInfo &port);

// Guns that present one identity (same product id and name): games cannot tell them apart.
struct IdentityClash
{
    QString name; // as shown in «»
    int count = 0;
    int suggestedPlayer = 2; // the player identifier (1-4) no attached gun uses
};
QList<IdentityClash> clashes(const QList<PortInfo> &ports);
QString clashText(const IdentityClash &clash);

} // namespace PortVerdicts
