#pragma once

class QScreen;
class QWidget;

// The full-screen windows (calibration, IR test, alignment assistant, aim check, IR guide)
// open where the player looks: on the screen the main window is on, a TV that is the second
// output included, and the primary screen only when the main window has none.
namespace FullScreen {

QScreen *screenFor(const QWidget *mainWindow);
// Puts `window` on `screen` and shows it full screen there.
void show(QWidget *window, QScreen *screen);

} // namespace FullScreen
