/*
 * Picks a product generation by exact id, so "waveshare-esp32-s3-pico" and an empty id both end at
 * "ZELTA Lightgun".
 */
#include "zeltaboards.h"

QString ZeltaBoards::generationName(const QString &boardId)
{
    if (boardId == QLatin1String("rpipico") || boardId == QLatin1String("rpipicow") ||
        boardId == QLatin1String("rpipico2") || boardId == QLatin1String("rpipico2w"))
        return QStringLiteral("ZELTA Mk0");
    if (boardId == QLatin1String("esp32-s3-devkitc-1"))
        return QStringLiteral("ZELTA Mk1");
    return QStringLiteral("ZELTA Lightgun");
}
