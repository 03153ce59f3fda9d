#pragma once
// The colours and type of the app's full-screen windows, for the aim check's own windows.

#include <QColor>
#include <QFont>

namespace AimLook {

inline const QColor background{30, 28, 25}; // #1E1C19
inline const QColor panel{42, 39, 35};      // #2A2723
inline const QColor cream{241, 230, 200};
inline const QColor amber{232, 176, 8};
inline const QColor greyBeige{168, 159, 136};
inline const QColor warning{240, 96, 90};
inline const QColor good{76, 195, 138}; // #4CC38A

// "Bahnschrift", then "Segoe UI", then "Arial".
QFont font(int pointSize, bool bold);
// Extra points for larger screens: 0 below 720 pixels high, up to 6 from 1440.
int screenBonus(int screenHeight);

} // namespace AimLook
