#include "portholders.h"

namespace PortHolders {

// No portable way to list another program's open devices: the open's own error is all the
// app learns (on Windows a port held elsewhere reports "access denied").
Finding find(const QString &systemLocation)
{
    Q_UNUSED(systemLocation);
    return {};
}

QHash<QString, Finding> findAll(const QStringList &systemLocations)
{
    QHash<QString, Finding> found;
    for (const QString &location : systemLocations)
        found.insert(location, Finding());
    return found;
}

bool heldExclusively(const QString &systemLocation)
{
    Q_UNUSED(systemLocation);
    return false;
}

} // namespace PortHolders
