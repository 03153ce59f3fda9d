#pragma once

#include <QByteArray>
#include <QList>

class QObject;

// Connects the receiver's slots named `on_<object name>_<signal>` to the signals of the objects
// of that name under `root` (root included), as the toolkit's connectSlotsByName does for a whole
// form. The window's form is built in two parts, so each part is connected when it is built:
// slots whose object is not there yet are left for later without a warning, and a slot already
// connected to its object is not connected again.
namespace HandlersByName {
void connect(QObject *receiver, QObject *root);
// The receiver's `on_` slots that no object under `root` has a signal for, by signature: empty
// once the whole form is there.
QList<QByteArray> unmatched(const QObject *receiver, const QObject *root);
} // namespace HandlersByName
