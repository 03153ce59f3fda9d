/*
 * Filters style change events out of chosen widgets; watchAll() finds them and leaves each combo
 * box to watch(), which decides whether it qualifies.
 */
#include "stylechangeguard.h"

#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QScrollArea>

void StyleChangeGuard::watch(QComboBox *box)
{
    // A box whose list already exists must hear of the change.
    if (box->findChildren<QFrame *>(Qt::FindDirectChildrenOnly).isEmpty())
        box->installEventFilter(this);
}

void StyleChangeGuard::watchAll(QWidget *root)
{
    for (QComboBox *box : root->findChildren<QComboBox *>())
        watch(box);
    for (QScrollArea *area : root->findChildren<QScrollArea *>())
        area->installEventFilter(this);
}

bool StyleChangeGuard::eventFilter(QObject *, QEvent *event)
{
    // Returning true stops the event before the widget sees it.
    return event->type() == QEvent::StyleChange;
}
