#pragma once
// Mouse enter and leave sent straight to a widget, as the hover filters see them, and the
// look of a lit indicator. Shared with tests/liteshell.

#include <QCoreApplication>
#include <QEnterEvent>
#include <QLabel>
#include <QWidget>

inline void sendEnter(QWidget *w)
{
    QEnterEvent ev(QPointF(5, 5), QPointF(5, 5), w->mapToGlobal(QPointF(5, 5)));
    QCoreApplication::sendEvent(w, &ev);
}

inline void sendLeave(QWidget *w)
{
    QEvent ev(QEvent::Leave);
    QCoreApplication::sendEvent(w, &ev);
}

// Accessory button indicators are lit with the accent background.
inline bool indicatorLit(const QLabel *indicator)
{
    return indicator->styleSheet().contains(QStringLiteral("background-color: #E8B008"));
}
