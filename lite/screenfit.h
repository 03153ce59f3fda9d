#pragma once

#include <QRect>
#include <QSize>

class QWidget;

// Windows open at their usual size, or at the screen's free area when that is smaller (a
// 1366 x 768 laptop, a 1920 x 1080 one at 150 %), and always inside it: a window taller than
// the screen hides its save and close buttons below the edge.
namespace ScreenFit {

// Room a window manager's frame (title bar, borders) takes around a window that has not
// been shown yet.
constexpr int kFrameAllowance = 32;
constexpr int kFrameAllowanceWidth = 8;

// Frame-included rectangle of `wanted` within `available`: the size bounded by the free area
// minus `frame`, placed at `topLeft` if it fits there, otherwise pushed back inside.
QRect fittedGeometry(const QSize &wanted, const QRect &available, const QSize &frame,
                     const QPoint &topLeft);

// Whether a window of `wanted` size should be maximised rather than sized and placed: where
// windows cannot place themselves (Wayland) and it does not fit the free area. There the
// free area is the whole output, panels included; the compositor's maximise keeps clear of
// them.
bool maximiseInstead(const QSize &wanted, const QRect &available, const QSize &frame,
                     bool canPlace);
// Whether this platform lets a window choose its place (not Wayland).
bool windowsCanPlace();

// Resizes (and, once shown, moves) a top-level window so that it fits its screen; maximises
// it instead where maximiseInstead() says so.
void fit(QWidget *window, const QSize &wanted);

// How much of `wanted` height the window's screen leaves (1 when all of it fits).
double heightShare(const QWidget *window, int wantedHeight);

// Minimum height for a picture that should shrink with its window: `specified` on a screen
// that fits the window, less in proportion on a smaller one.
int pictureMinimum(const QWidget *window, int wantedWindowHeight, int specified);

} // namespace ScreenFit
