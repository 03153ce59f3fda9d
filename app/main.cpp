#include "appcommandline.h"
#include "appdesktopsession.h"
#include "appstartup.h"
#include "guiwindow.h"
#include "quitsignals.h"
#include "singleinstance.h"
#include "zeltaidentity.h"

#include <QApplication>
#include <QTranslator>

#include <cstdio>

int main(int argc, char *argv[])
{
    // Set before the application exists, so that anything reading them at start-up sees them;
    // the desktop file name ties the windows to the menu entry and the software centre's listing.
    QApplication::setApplicationVersion(QString::fromLatin1(ZeltaIdentity::version));
    QApplication::setDesktopFileName(QString::fromLatin1(ZeltaIdentity::desktopFileName));

    // Before any window system: --help and --version need no display.
    const AppCommandLine options = AppCommandLine::parse(argc, argv);
    if (options.exitNow)
        return options.exitCode;

    // Built in this order and destroyed in reverse: the window goes first (telling a selected
    // gun that the app leaves), then the translator, then the application.
    QApplication app(argc, argv);
    // From here on logout, shutdown and `kill` wait for the loop (see AppDesktopSession).
    AppQuitSignals quitSignals;
    QTranslator translator;
    AppStartup::configure(app, translator);

    AppSingleInstance instance;
    if (!options.secondCopy && instance.handOver(options.configFile)) {
        std::printf("La app ya está abierta: se mostró su ventana.\n");
        return 0;
    }

    guiWindow window(nullptr, guiWindow::PagesWhen::afterFirstFrame);
    AppDesktopSession session(window, quitSignals);
    // A copy opened on purpose beside another one leaves the answering to the first.
    if (!options.secondCopy) {
        instance.listen();
        QObject::connect(&instance, &AppSingleInstance::startedAgain, &window,
                         &guiWindow::ShowForAnotherStart);
    }
    window.show();
    if (!options.configFile.isEmpty())
        window.ConfigFileOpenWhenReady(options.configFile);
    const int code = app.exec();
    session.rememberWindow();
    return code;
}
