#pragma once

#include <QString>

namespace ZeltaBoards {
// Product generation of a board id: "ZELTA Mk0" for the Picos, "ZELTA Mk1" for the ESP32-S3
// DevkitC-1, "ZELTA Lightgun" for anything else (exact, case-sensitive).
QString generationName(const QString &boardId);
} // namespace ZeltaBoards
