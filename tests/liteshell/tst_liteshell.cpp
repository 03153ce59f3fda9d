// The simplified interface as the user meets it: the whole main window against the
// substitute gun over a real pty.
#include "liteshelltests.h"

#include "corvantatheme.h"

#include <QApplication>
#include <QTranslator>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QTranslator translator;
    CorvantaTheme::apply(app, translator);
    int status = 0;
    status |= runStartupTests(argc, argv);
    status |= runMappingTests(argc, argv);
    status |= runAccessoryLinkTests(argc, argv);
    status |= runFirstFrameTests(argc, argv);
    status |= runScreenshots(argc, argv);
    return status;
}
