/*
 * Names the application and runs its start-up steps in order, with heap tuning first and the log
 * line last.
 */
#include "appstartup.h"

#include "corvantatheme.h"
#include "fileiconengine.h"
#include "fontwarmup.h"
#include "heaptuning.h"
#include "zeltalog.h"

#include <QApplication>
#include <QIcon>

void AppStartup::identify()
{
    QCoreApplication::setApplicationName(
        QStringLiteral("App de Calibración ZELTA Lightgun (Vevo)"));
    QCoreApplication::setOrganizationName(QStringLiteral("Corvanta"));
}

void AppStartup::configure(QApplication &app, QTranslator &translator)
{
    HeapTuning::returnLargeBlocks();
    // AppCommandLine::parse() may have done this already; repeating it sets the same names.
    identify();
    QApplication::setWindowIcon(FileIconEngine::icon(QStringLiteral(":/icon/icon.png")));
    FontWarmUp::start();
    CorvantaTheme::apply(app, translator);
    ZeltaLog::write(QStringLiteral("--- inicio de la app ---"));
}
