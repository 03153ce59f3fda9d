#include "fullscreen.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

QScreen *FullScreen::screenFor(const QWidget *mainWindow)
{
    if (mainWindow)
        if (QScreen *own = mainWindow->window()->screen())
            return own;
    return QGuiApplication::primaryScreen();
}

void FullScreen::show(QWidget *window, QScreen *screen)
{
    if (screen) {
        window->setScreen(screen);
        // A window manager makes a window full screen on the output it stands on.
        window->setGeometry(screen->geometry());
    }
    window->showFullScreen();
}
