/*
 * Builds a font from a list of fallback families and picks extra points by screen height, with
 * inclusive thresholds: 1080 gives 4, 1079 gives 2.
 */
#include "aimlook.h"

#include <QStringList>

namespace AimLook {

QFont font(int pointSize, bool bold)
{
    QFont f;
    f.setFamilies(
        {QStringLiteral("Bahnschrift"), QStringLiteral("Segoe UI"), QStringLiteral("Arial")});
    f.setPointSize(pointSize);
    f.setWeight(bold ? QFont::Bold : QFont::Normal);
    return f;
}

int screenBonus(int screenHeight)
{
    if (screenHeight >= 1440)
        return 6;
    if (screenHeight >= 1080)
        return 4;
    if (screenHeight >= 720)
        return 2;
    return 0;
}

} // namespace AimLook
