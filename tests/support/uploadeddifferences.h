#pragma once
// What differs between two gun configurations in the tables the app uploads. Calibration
// results (profile fields 0-7) come only from calibrating and do not count.

#include "simconfig.h"

#include <QStringList>

inline QStringList uploadedDifferences(const SimConfig &a, const SimConfig &b)
{
    QStringList out;
    if (a.toggles != b.toggles)
        out << QStringLiteral("toggles");
    if (a.settings != b.settings)
        out << QStringLiteral("settings");
    if (a.pins != b.pins)
        out << QStringLiteral("pins");
    if (a.buttons != b.buttons)
        out << QStringLiteral("buttons");
    if (a.currentProfile != b.currentProfile)
        out << QStringLiteral("currentProfile");
    if (a.productId != b.productId || a.productName != b.productName)
        out << QStringLiteral("usb");
    if (a.profiles.size() != b.profiles.size())
        return out << QStringLiteral("profile count");
    for (int i = 0; i < a.profiles.size(); ++i) {
        const SimProfile &p = a.profiles.at(i);
        const SimProfile &q = b.profiles.at(i);
        if (p.irSens != q.irSens || p.irRunMode != q.irRunMode || p.irLayout != q.irLayout ||
            p.aspectRatio != q.aspectRatio || p.color != q.color || p.name != q.name)
            out << QStringLiteral("profile %1").arg(i + 1);
    }
    return out;
}
