/*
 * Builds the font from a family list tried in order, with a sans-serif hint for when none is
 * found.
 */
#include "brandfont.h"

#include <QStringList>

QFont BrandFont(int pointSize, bool bold)
{
    QFont font;
    font.setFamilies(
        {QStringLiteral("Bahnschrift"), QStringLiteral("Segoe UI"), QStringLiteral("Arial")});
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(pointSize);
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    return font;
}
