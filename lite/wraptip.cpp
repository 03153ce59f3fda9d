/*
 * Builds a one-cell table, inserting the width before the text so that place markers within the
 * text stay untouched.
 */
#include "wraptip.h"

QString wrapTip(const QString &text, int width)
{
    return QStringLiteral("<table width='%1'><tr><td>%2</td></tr></table>").arg(width).arg(text);
}
