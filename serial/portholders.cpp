/*
 * Puts what a search for holders found into one sentence for the user, or an empty string when
 * there is nothing to tell.
 */
#include "portholders.h"

#include <QStringList>

namespace PortHolders {

QString describe(const Finding &f)
{
    if (!f.known)
        return {};
    if (!f.holders.isEmpty()) {
        QStringList who;
        for (const Holder &h : f.holders)
            who.append(QStringLiteral("%1 (PID %2)").arg(h.program).arg(h.pid));
        // The last name is split off to be joined with " y ": three holders read "a, b y c", and a
        // single one stands alone.
        const QString last = who.takeLast();
        const QString names =
            who.isEmpty() ? last : who.join(QStringLiteral(", ")) + QStringLiteral(" y ") + last;
        return QStringLiteral("%1 %2 abierto el puerto.")
            .arg(names, f.holders.size() == 1 ? QStringLiteral("tiene") : QStringLiteral("tienen"));
    }
    if (!f.complete)
        return QStringLiteral("No se puede saber qué programa tiene abierto el puerto: tu usuario "
                              "no puede ver los programas de otros usuarios.");
    return {};
}

} // namespace PortHolders
