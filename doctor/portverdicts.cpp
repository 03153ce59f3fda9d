/*
 * Turns the listed serial ports into verdicts, and guns that look alike into a warning. judge
 * first looks up who holds the guns' ports, then probes them one at a time, and combines both
 * answers; the connected gun skips both steps. clashes opens nothing: it groups the guns by
 * product id and name, and finds a free player number for clashText to suggest. Nothing is kept
 * between calls.
 */
#include "portverdicts.h"

#include <QFileInfo>
#include <QHash>
#include <QSerialPort>
#include <QStringList>

#include "openfailure.h"

namespace PortVerdicts {

ProbeResult probe(const PortInfo &port)
{
#ifndef Q_OS_WIN
    // Existence is tested first: a node that is gone is also neither readable nor writable, and
    // would otherwise pass for one without permission.
    const QFileInfo node(port.systemLocation);
    if (!node.exists())
        return ProbeResult::Gone;
    if (!node.isReadable() || !node.isWritable())
        return ProbeResult::NoPermission;
#endif
    if (PortHolders::heldExclusively(port.systemLocation))
        return ProbeResult::Busy;
    QSerialPort serial;
    serial.setPortName(port.systemLocation);
    if (serial.open(QIODevice::ReadWrite)) {
        serial.close();
        return ProbeResult::Free;
    }
    switch (PortOpenFailure::classify(serial.error(), port.systemLocation)) {
    case PortOpenFailure::Cause::Permission:
        return ProbeResult::NoPermission;
    case PortOpenFailure::Cause::Gone:
        return ProbeResult::Gone;
    // A failure with no known cause counts as busy, so a gun that is listed but will not open
    // still gets a verdict.
    case PortOpenFailure::Cause::Busy:
    case PortOpenFailure::Cause::Unknown:
        break;
    }
    return ProbeResult::Busy;
}

QList<PortFinding> judge(const QList<PortInfo> &ports, const PortProbe &probe,
                         const QString &connectedLocation, const HolderLookup &holders)
{
    // With no gun connected the location is empty; testing for that keeps a port listed without a
    // location from passing for the connected one.
    const auto isConnected = [&connectedLocation](const PortInfo &port) {
        return !connectedLocation.isEmpty() && port.systemLocation == connectedLocation;
    };
    // Who holds the guns' ports, in one look at every process however many guns there are.
    QStringList asked;
    for (const PortInfo &port : ports)
        if (PortSources::isGun(port) && !isConnected(port))
            asked.append(port.systemLocation);
    const QHash<QString, PortHolders::Finding> held =
        holders ? holders(asked) : QHash<QString, PortHolders::Finding>();

    QList<PortFinding> findings;
    for (const PortInfo &port : ports) {
        PortFinding finding{port, PortVerdict::OtherDevice, {}};
        if (PortSources::isGun(port)) {
            if (isConnected(port)) {
                finding.verdict = PortVerdict::GunConnected;
            } else {
                // value() gives a default Finding for a port the lookup left out, and for all of
                // them when there is no lookup. With no probe either, the gun counts as free
                // below.
                finding.held = held.value(port.systemLocation);
                switch (probe ? probe(port) : ProbeResult::Free) {
                case ProbeResult::Free:
                    // An open can succeed while another program has the port too, as Linux allows
                    // for a tty not held exclusively, so a known holder outweighs a free answer.
                    finding.verdict =
                        finding.held.holders.isEmpty() ? PortVerdict::Gun : PortVerdict::GunBusy;
                    break;
                case ProbeResult::Busy:
                    finding.verdict = PortVerdict::GunBusy;
                    break;
                case ProbeResult::NoPermission:
                    finding.verdict = PortVerdict::GunNoPermission;
                    break;
                case ProbeResult::Gone:
                    // This continues the for loop, not the switch: the append below is skipped and
                    // the port gets no row.
                    continue;
                }
            }
        }
        findings.append(finding);
    }
    return findings;
}

QString verdictText(PortVerdict verdict)
{
    switch (verdict) {
    case PortVerdict::Gun:
        return QStringLiteral("ZELTA");
    case PortVerdict::GunConnected:
        return QStringLiteral("ZELTA (conectada a esta app)");
    case PortVerdict::GunBusy:
        return QStringLiteral("ZELTA ocupada");
    case PortVerdict::GunNoPermission:
        return QStringLiteral("ZELTA sin permiso");
    case PortVerdict::OtherDevice:
        break;
    }
    return QStringLiteral("Otro dispositivo");
}

namespace {
QString hex4(quint16 v)
{
    // Pads to four lower-case digits, so 0x1 gives "0001"; callers that want capitals convert the
    // result.
    return QStringLiteral("%1").arg(v, 4, 16, QLatin1Char('0'));
}

QString shownName(const PortInfo &port)
{
    return port.productName.isEmpty()
               ? QStringLiteral("id 0x%1").arg(hex4(port.productId).toUpper())
               : port.productName;
}

// The player number a gun's identity already stands for: its id 1-4, or a name ending in Pn.
QList<int> playersTaken(const QList<PortInfo> &ports)
{
    // Id 1 with the name "ZELTA P1" adds 1 twice, which does no harm as clashes just asks whether
    // a number is present. Id 0x0d10 with "ZELTA P3" adds 3; a name ending in "P12" adds nothing,
    // since the character before the last is not a P.
    QList<int> taken;
    for (const PortInfo &port : ports) {
        if (!PortSources::isGun(port) || !port.hasProduct)
            continue;
        if (port.productId >= 1 && port.productId <= 4)
            taken.append(port.productId);
        const QString name = port.productName.trimmed();
        if (name.size() >= 2 && name.at(name.size() - 2) == QLatin1Char('P')) {
            // toInt gives 0 for a character that is not a digit, which the range test rejects.
            const int n = name.right(1).toInt();
            if (n >= 1 && n <= 4)
                taken.append(n);
        }
    }
    return taken;
}
} // namespace

QString idsText(const PortInfo &port)
{
    const QString vendor = port.hasVendor ? hex4(port.vendorId) : QStringLiteral("-");
    const QString product = port.hasProduct ? hex4(port.productId) : QStringLiteral("-");
    return vendor + QLatin1Char(':') + product;
}

QString identityText(const PortInfo &port)
{
    if (!port.hasProduct)
        return {};
    const QString id = QStringLiteral("id 0x%1").arg(hex4(port.productId).toUpper());
    return port.productName.isEmpty() ? id : port.productName + QStringLiteral(" · ") + id;
}

QList<IdentityClash> clashes(const QList<PortInfo> &ports)
{
    QList<QString> order;
    // A QHash has no stable order, so `order` remembers when each identity was first seen and the
    // clashes come out in port order.
    QHash<QString, IdentityClash> byIdentity;
    for (const PortInfo &port : ports) {
        if (!PortSources::isGun(port) || !port.hasProduct)
            continue;
        const QString key = hex4(port.productId) + QLatin1Char('/') + port.productName;
        IdentityClash &clash = byIdentity[key];
        if (clash.count++ == 0) {
            clash.name = shownName(port);
            order.append(key);
        }
    }
    const QList<int> taken = playersTaken(ports);
    // Stays 0 when the four numbers are taken. Two guns as P1 and one as P2 leave 3 as the first
    // free number; each clash found gets that same number.
    int free = 0;
    for (int n = 1; n <= 4 && !free; ++n)
        if (!taken.contains(n))
            free = n;
    QList<IdentityClash> found;
    for (const QString &key : std::as_const(order)) {
        IdentityClash clash = byIdentity.value(key);
        if (clash.count < 2)
            continue;
        clash.suggestedPlayer = free;
        found.append(clash);
    }
    return found;
}

QString clashText(const IdentityClash &clash)
{
    const QString who = clash.count == 2 ? QStringLiteral("Dos pistolas")
                                         : QStringLiteral("%1 pistolas").arg(clash.count);
    // A suggestion of 0 means no number is free, so the advice then names none.
    const QString change = clash.suggestedPlayer > 0
                               ? QStringLiteral("Conectá una y cambiale el identificador a P%1")
                                     .arg(clash.suggestedPlayer)
                               : QStringLiteral("Conectá una y cambiale el identificador");
    // The three texts go in with one arg call, so a "%1" inside a gun's name is not taken for a
    // marker.
    return QStringLiteral("%1 se presentan como «%2»: los juegos las confunden. %3")
        .arg(who, clash.name, change);
}

} // namespace PortVerdicts
