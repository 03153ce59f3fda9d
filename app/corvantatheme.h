#pragma once

class QApplication;
class QTranslator;

// The app's look: widget style, palette, style sheet, reticle cursor; also loads and
// installs the toolkit's Spanish translation and sets the default locale.
class CorvantaTheme
{
public:
    static void apply(QApplication &app, QTranslator &translator);
    // Loads ":/i18n/qtbase_es" into the translator and installs it only when it loaded;
    // sets the default locale to Spanish (Argentina).
    static bool installTranslation(QApplication &app, QTranslator &translator);
};
