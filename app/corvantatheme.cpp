#include "corvantatheme.h"

#include <QApplication>
#include <QLocale>
#include <QTranslator>

void CorvantaTheme::apply(QApplication &app, QTranslator &translator)
{
    installTranslation(app, translator);
}

bool CorvantaTheme::installTranslation(QApplication &app, QTranslator &translator)
{
    const bool loaded = translator.load(QStringLiteral(":/i18n/qtbase_es"));
    if (loaded)
        app.installTranslator(&translator);
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina));
    return loaded;
}
