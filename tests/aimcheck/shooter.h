#pragma once
// Shoots an open check window as a player would: mouse presses where the pointer is.

#include "appaimcheckwindow.h"

#include <QTest>
#include <functional>

// Presses at `shotsFor(target)[n]` for the n-th shot at each target the window shows, until
// it is done. False if it asks for more shots than the nine targets need.
inline bool shootAll(AppAimCheckWindow *window,
                     const std::function<QList<QPointF>(const QPointF &)> &shotsFor)
{
    for (int guard = 0; !window->isDone(); ++guard) {
        if (guard >= 9 * AimAnalysis::kShotsPerTarget)
            return false;
        const QPointF target = window->currentTarget();
        const QPointF at = shotsFor(target).value(window->shotsAtTarget());
        QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, at.toPoint());
    }
    return true;
}
