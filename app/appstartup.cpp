#include "appstartup.h"

#include "corvantatheme.h"
#include "zeltalog.h"

#include <QApplication>
#include <QIcon>

void AppStartup::configure(QApplication &app, QTranslator &translator)
{
    QApplication::setApplicationName(QStringLiteral("App de Calibración ZELTA Lightgun (Vevo)"));
    QApplication::setOrganizationName(QStringLiteral("Corvanta"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icon/icon.png")));
    CorvantaTheme::apply(app, translator);
    ZeltaLog::write(QStringLiteral("--- inicio de la app ---"));
}
