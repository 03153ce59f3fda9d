#pragma once

#include <QString>

// Wraps rich text in a fixed-width table: Qt's tool tips only wrap inside a sized table.
QString wrapTip(const QString &text, int width);
