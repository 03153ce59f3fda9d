#pragma once
// Who else has a gun's port open. Terminal programs (picocom, minicom, miniterm) open a tty
// without any lock the app can see, and a program run as root is let through an exclusive
// open: the port then opens fine while another program reads half of what the gun says.
// Only the system can tell: on Linux each process's open descriptors are listed under
// /proc/<pid>/fd, readable for this user's own processes (root reads them all). Elsewhere
// nothing is known and the open's own error is all there is.

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace PortHolders {

struct Holder
{
    qint64 pid = 0;
    QString program; // as the system names the process ("picocom")
};

struct Finding
{
    QList<Holder> holders;  // other programs with the device open
    bool exclusive = false; // someone holds the tty in exclusive mode
    bool complete = false;  // every process's descriptors were read: none went unseen
    bool known = false;     // the platform tells at all
};

// Programs other than this one that have `systemLocation` open. Of a pseudo-terminal, the
// program serving its other side (the substitute gun) is the device itself, not a holder.
Finding find(const QString &systemLocation);

// The same for several ports at once, by system location: every process's descriptors are
// read once however many ports are asked about.
QHash<QString, Finding> findAll(const QStringList &systemLocations);

// Whether the tty is held in exclusive mode. That opens the device for a moment, so it is
// asked only where an open is about to happen anyway. False where nothing is known.
bool heldExclusively(const QString &systemLocation);

// Someone else holds the port, by name or by its exclusive mode.
inline bool busy(const Finding &f)
{
    return !f.holders.isEmpty() || f.exclusive;
}

// «picocom (PID 1234) tiene abierto el puerto.»; when no one is named because this user cannot
// see other users' programs, says so plainly. Empty where nothing more is known.
QString describe(const Finding &f);

} // namespace PortHolders
