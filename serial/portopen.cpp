#include "appserial.h"
#include "openfailure.h"
#include "portholders.h"

bool AppSerial::OpenAlone(const QString &location, const QString &shownName)
{
    using namespace PortOpenFailure;
    // A root process is let through another program's exclusive open, and terminal programs
    // take no lock at all: either way the port would open and the two programs would split
    // what the gun says between them. So the tty is asked before the open, and the system's
    // list of open descriptors after it.
    if (PortHolders::heldExclusively(location)) {
        PortHolders::Finding held = PortHolders::find(location);
        held.exclusive = true;
        show(Cause::Busy, shownName, held);
        return false;
    }
    // The exclusive open stays: it keeps out whoever comes later without root's rights.
    if (!port.open(QIODevice::ReadWrite)) {
        const Cause cause = classify(port.error(), location);
        show(cause, shownName,
             cause == Cause::Busy ? PortHolders::find(location) : PortHolders::Finding());
        return false;
    }
    const PortHolders::Finding held = PortHolders::find(location);
    if (!held.holders.isEmpty()) {
        port.close();
        show(Cause::Busy, shownName, held);
        return false;
    }
    return true;
}
