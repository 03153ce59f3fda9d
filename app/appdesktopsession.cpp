#include "appdesktopsession.h"

#include "appmemory.h"
#include "guiwindow.h"
#include "screenfit.h"
#include "zeltalog.h"

#include <QApplication>
#include <QSessionManager>

AppDesktopSession::AppDesktopSession(guiWindow &window, AppQuitSignals &quitSignals,
                                     QObject *parent)
    : QObject(parent), window(window)
{
    const QSize kept = AppMemory::windowSize();
    if (kept.isValid())
        ScreenFit::fit(&window, kept);

    connect(&quitSignals, &AppQuitSignals::quitRequested, this, &AppDesktopSession::quitRequested);
    // The session manager asks before logout or shutdown; the app may not get another turn.
    connect(qApp, &QGuiApplication::commitDataRequest, &window, [this](QSessionManager &) {
        ZeltaLog::write(QStringLiteral("UI: la sesión termina; se suelta la pistola"));
        this->window.LeaveGun();
    });
}

void AppDesktopSession::quitRequested(int signalNumber, int count)
{
    ZeltaLog::write(QStringLiteral("UI: señal %1: la app se cierra").arg(signalNumber));
    // The first as the window's close button (what the window does on closing stays its own
    // concern); a second one ends the loop all the same. The window's destructor, after the
    // loop, lets the gun go either way.
    if (count == 1)
        QApplication::closeAllWindows();
    else
        QCoreApplication::quit();
}

void AppDesktopSession::rememberWindow() const
{
    AppMemory::rememberWindowSize(window.isMaximized() || window.isFullScreen()
                                      ? window.normalGeometry().size()
                                      : window.size());
}
