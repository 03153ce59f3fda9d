#pragma once

// Texts, status-message times and styles that more than one part of the main window uses.
#include <QColor>
#include <QString>

#include <cstdint>

namespace WindowShared {

// How long a status-bar message stays.
namespace StatusMs {
inline constexpr int outputTest = 2500; // an output test was sent
inline constexpr int note = 3000;       // welcome and cancellation notes
inline constexpr int done = 5000;       // successes and transfer steps
inline constexpr int error = 10000;     // errors and warnings
} // namespace StatusMs

// Entry 0 of the device selector while no gun is chosen.
inline constexpr char kPlaceholder[] = "[Elegí un dispositivo para configurar]";
// Status message when the chosen gun went away.
inline constexpr char kBoardGone[] = "Se desconectó la placa actual.";

// Style sheet of a button that shows a 0xRRGGBB colour (the high byte is ignored).
inline QString colorButtonStyle(int32_t rgb)
{
    return QStringLiteral("background-color: ") + QColor(QRgb(uint32_t(rgb)) & 0xFFFFFFu).name();
}

} // namespace WindowShared
