#pragma once
// The house palette: the colours every window paints with. Style-sheet text is put together
// from the LOOK_* spellings (string literals, so a sheet stays one literal); painting code uses
// the QColor values. Both name the same colours.

#include <QColor>

#define LOOK_BACKGROUND "#1E1C19"   // window background, behind the full-screen windows
#define LOOK_PANEL "#2A2723"        // inputs, menus, boxes, panels
#define LOOK_RAISED "#36322C"       // buttons, selected tab
#define LOOK_BORDER "#4A443A"       // borders
#define LOOK_CREAM "#F1E6C8"        // text
#define LOOK_DIMMED "#8F8774"       // dimmed text, idle progress dots
#define LOOK_ACCENT "#E8B008"       // the accent: titles, targets, highlights
#define LOOK_ACCENT_RGB "232,176,8" // the accent for rgba(…, alpha) tints
#define LOOK_HOVER "#3A8A82"        // hover accent
#define LOOK_RED "#D63C1A"          // warnings in the windows' chrome
#define LOOK_GREY_BEIGE "#A89F88"   // secondary text of the full-screen windows
#define LOOK_WARNING "#F0605A"      // misses and warnings on the full-screen windows
#define LOOK_GOOD "#4CC38A"         // a good result

namespace Look {

inline const QColor background{30, 28, 25};
inline const QColor panel{42, 39, 35};
inline const QColor raised{54, 50, 44};
inline const QColor border{74, 68, 58};
inline const QColor cream{241, 230, 200};
inline const QColor dimmed{143, 135, 116};
inline const QColor accent{232, 176, 8};
inline const QColor hover{58, 138, 130};
inline const QColor red{214, 60, 26};
inline const QColor greyBeige{168, 159, 136};
inline const QColor warning{240, 96, 90};
inline const QColor good{76, 195, 138};

} // namespace Look
