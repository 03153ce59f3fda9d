#include "appstartup.h"
#include "guiwindow.h"

#include <QApplication>
#include <QTranslator>

int main(int argc, char *argv[])
{
    // Built in this order and destroyed in reverse: the window goes first (telling a selected
    // gun that the app leaves), then the translator, then the application.
    QApplication app(argc, argv);
    QTranslator translator;
    AppStartup::configure(app, translator);

    guiWindow window(nullptr);
    window.show();
    return app.exec();
}
