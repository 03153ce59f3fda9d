#pragma once

#include <QFont>

// The house typeface at a point size: Bahnschrift, then Segoe UI, then Arial. Where none of
// them is installed (most Linux desktops) the sans-serif hint lets the font database pick
// the system's sans face, so the point sizes, and with them the layouts, still hold.
QFont BrandFont(int pointSize, bool bold);
