#pragma once
// Shots made to order around the check's nine targets.

#include "aimanalysis.h"

#include <functional>

// For each of the nine targets, the shots `shotsFor` gives for it.
inline QList<AimTarget> targetsWith(const QSize &screen,
                                    const std::function<QList<QPointF>(const QPointF &)> &shotsFor)
{
    QList<AimTarget> targets;
    for (const QPointF &t : AimAnalysis::targetPoints(screen))
        targets.append(AimTarget{t, shotsFor(t)});
    return targets;
}

// Three shots whose mean is `mean` and that lie 0, 10 and 10 pixels from it.
inline QList<QPointF> threeAround(const QPointF &mean)
{
    return {mean, mean + QPointF(6, -8), mean + QPointF(-6, 8)};
}
