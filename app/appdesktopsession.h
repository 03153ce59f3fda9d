#pragma once

#include "quitsignals.h"

#include <QObject>

class guiWindow;

// The main window's life within the desktop session: it opens at the size it last had, and
// the end of the session (logout, shutdown, `kill`) ends it as closing it does, so that the
// gun is told that the app leaves. main() and the tests that play a whole run use it alike.
class AppDesktopSession : public QObject
{
    Q_OBJECT

public:
    // `quitSignals` is made before anything else (a signal is caught from then on).
    AppDesktopSession(guiWindow &window, AppQuitSignals &quitSignals, QObject *parent = nullptr);

    // Keeps the window's size for the next start (main() calls it when the loop has ended).
    void rememberWindow() const;

private:
    void quitRequested(int signalNumber, int count);

    guiWindow &window;
};
