#include "appstartup.h"
#include "guiwindow.h"
#include "zeltaidentity.h"

#include <QApplication>
#include <QTranslator>

int main(int argc, char *argv[])
{
    // Set before the application exists, so that anything reading them at start-up sees them;
    // the desktop file name ties the windows to the menu entry and the software centre's listing.
    QApplication::setApplicationVersion(QString::fromLatin1(ZeltaIdentity::version));
    QApplication::setDesktopFileName(QString::fromLatin1(ZeltaIdentity::desktopFileName));

    // Built in this order and destroyed in reverse: the window goes first (telling a selected
    // gun that the app leaves), then the translator, then the application.
    QApplication app(argc, argv);
    QTranslator translator;
    AppStartup::configure(app, translator);

    guiWindow window(nullptr);
    window.show();
    return app.exec();
}
