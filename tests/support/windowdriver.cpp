/*
 * Looks up a named object of a given class in the whole tree below the window and ends the program
 * unless exactly one matches.
 */
#include "windowdriver.h"

#include <QtGlobal>

QObject *WindowDriver::findObject(const char *name, const QMetaObject &type) const
{
    QObject *found = nullptr;
    int count = 0;
    const QString wanted = QString::fromLatin1(name);
    for (QObject *o : w->findChildren<QObject *>(wanted)) {
        // Objects with the name but of another class do not count.
        if (!type.cast(o))
            continue;
        found = o;
        ++count;
    }
    if (count != 1)
        qFatal("WindowDriver: %d objects of class %s named %s in the main window", count,
               type.className(), name);
    return found;
}
