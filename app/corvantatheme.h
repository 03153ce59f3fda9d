#pragma once

#include "lookpalette.h"

#include <QString>

class QApplication;
class QCursor;
class QPalette;
class QTranslator;
class QWidget;

// The app's look: one dark, warm-grey theme with a yellow accent (fusion style, palette, style
// sheet, reticle cursor), applied once at start-up; also loads and installs the toolkit's
// Spanish translation and sets the default locale.
class CorvantaTheme
{
public:
    // The palette's colours, spelled for the style sheet.
    static inline const QString kFondo = QStringLiteral(LOOK_BACKGROUND); // window background
    static inline const QString kSuperficie = QStringLiteral(LOOK_PANEL); // inputs, menus, boxes
    static inline const QString kSuperf2 = QStringLiteral(LOOK_RAISED);   // buttons, selected tab
    static inline const QString kBorde = QStringLiteral(LOOK_BORDER);     // borders
    static inline const QString kTexto = QStringLiteral(LOOK_CREAM);      // text
    static inline const QString kApagado = QStringLiteral(LOOK_DIMMED);   // dimmed text
    static inline const QString kAmarillo = QStringLiteral(LOOK_ACCENT);  // accent
    static inline const QString kVerde = QStringLiteral(LOOK_HOVER);      // hover accent
    static inline const QString kRojo = QStringLiteral(LOOK_RED);         // warnings

    static void apply(QApplication &app, QTranslator &translator);
    // Tool buttons take the theme's button look only when marked as the app's own; the
    // toolkit's own (file dialog, tab scrollers) keep the style's.
    static constexpr const char *kOwnButtonProperty = "corvantaButton";
    static void markOwn(QWidget *toolButton);
    static QPalette palette();
    static QString styleSheet();
    // A yellow reticle with a dark halo, size x size logical pixels, hot spot in the centre.
    static QCursor reticleCursor(int size);
    // Loads ":/i18n/qtbase_es" into the translator and installs it only when it loaded;
    // sets the default locale to Spanish (Argentina).
    static bool installTranslation(QApplication &app, QTranslator &translator);
};
