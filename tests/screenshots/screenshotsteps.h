#pragma once
// What the screenshot tools share: a step that failed says so on stderr under the tool's own
// name, waits are generous (the first scan lists a gun only after the window's port scan has
// run), and a picture is the window's pixels as the display holds them.

#include <QDir>

#include <functional>

class QWidget;

namespace ScreenshotSteps {

inline constexpr int kWaitMs = 15000;

// Prints "<tool>: <what>" to stderr; returns false, so that `return fail(...)` ends a step.
bool fail(const char *what);
// Spins the event loop until `condition` holds (true) or kWaitMs pass (fails with `what`).
bool waitFor(const std::function<bool()> &condition, const char *what);

// Whether a picture takes in the window manager's frame (the title tells what a box is
// about) or the window's own pixels only.
enum class Frame
{
    Left,
    Included
};
// Saves `window` as `name` in `dir` once it is shown and painted, and prints the file's path
// and size. On X11 the pixels are read back from the display (QScreen::grabWindow), elsewhere
// the window renders itself (QWidget::grab).
bool save(QWidget *window, const QDir &dir, const char *name, Frame frame = Frame::Left);

} // namespace ScreenshotSteps
