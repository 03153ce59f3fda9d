/*
 * Gives the whole application its dark look: Fusion style, palette, style sheet, reticle cursor
 * and Spanish toolkit texts. apply() is the entry point and puts the other functions' results into
 * the application. The palette and the style sheet draw on the same named colours, so a change to
 * one of those reaches both, while colours written out as hex in the rules or in palette() have to
 * be changed where they stand. Tool buttons take the button look only after markOwn().
 */
#include "corvantatheme.h"

#include <QApplication>
#include <QColor>
#include <QCursor>
#include <QLocale>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QTranslator>
#include <QWidget>

namespace {
// Matches a dynamic property, so the name here has to be spelled exactly as in kOwnButtonProperty,
// or marked buttons stay unstyled.
#define OWN_TOOL_BUTTON "QToolButton[corvantaButton=\"true\"]"
#define OWN_BUTTONS "QPushButton, " OWN_TOOL_BUTTON
// The state is repeated for both selectors, since a suffix after a comma list would bind to the
// last one only. ":hover" expands to QPushButton:hover, QToolButton[corvantaButton="true"]:hover.
#define OWN_BUTTONS_IN(state) "QPushButton" state ", " OWN_TOOL_BUTTON state

// One style sheet rule in two halves; styleSheet() adds the braces and fills in the colours, so a
// percent sign followed by a digit is read as a placeholder.
struct Rule
{
    const char *selector;
    const char *declarations;
};

// %1 fondo, %2 texto, %3 amarillo, %4 superficie, %5 superf2, %6 borde, %7 verde, %8 apagado.
// Order matters: later rules refine earlier ones of the same specificity.
const Rule styleRules[] = {
    {"QWidget", "background-color: %1; color: %2; selection-background-color: %3; "
                "selection-color: %1;"},
    {"QMainWindow, QDialog", "background-color: %1;"},
    {"QLabel", "background: transparent;"},
    {"QLabel[frameShape=\"1\"]",
     "border: 1px solid #5A5346; border-radius: 6px; background-color: %5; padding: 4px;"},
    {"QToolTip", "background-color: %4; color: %2; border: 1px solid %3; padding: 4px;"},
    {"QMenuBar", "background-color: %1;"},
    {"QMenuBar::item", "background: transparent; padding: 5px 10px;"},
    {"QMenuBar::item:selected", "background-color: %5; color: %3;"},
    {"QMenu", "background-color: %4; border: 1px solid %6;"},
    {"QMenu::item", "padding: 6px 24px;"},
    {"QMenu::item:selected", "background-color: %7; color: %2;"},
    {"QGroupBox", "border: 1px solid %6; border-radius: 8px; margin-top: 14px; padding-top: 8px; "
                  "background-color: %4;"},
    {"QGroupBox::title",
     "subcontrol-origin: margin; left: 12px; padding: 0 6px; color: %3; font-weight: bold;"},
    {"QGroupBox QGroupBox", "background-color: %1;"},
    // Tool buttons only where the app marks them as its own (CorvantaTheme::markOwn): the
    // padding squeezes the icons out of the toolkit's small ones, the file dialog's for one.
    {OWN_BUTTONS, "background-color: %5; border: 1px solid #5A5346; "
                  "border-radius: 6px; padding: 6px 12px;"},
    {OWN_BUTTONS_IN(":hover"), "background-color: #443F37; border-color: %3;"},
    {OWN_BUTTONS_IN(":pressed"), "background-color: %3; color: %1;"},
    {OWN_BUTTONS_IN(":disabled"), "color: #6E6858; background-color: %4; border-color: #3A352D;"},
    {"QComboBox, QSpinBox, QDoubleSpinBox, QLineEdit",
     "background-color: %4; border: 1px solid #5A5346; border-radius: 5px; padding: 3px 6px;"},
    {"QComboBox:hover, QSpinBox:hover, QLineEdit:hover", "border-color: %7;"},
    {"QComboBox:focus, QSpinBox:focus, QDoubleSpinBox:focus, QLineEdit:focus", "border-color: %3;"},
    {"QComboBox:disabled, QSpinBox:disabled, QLineEdit:disabled",
     "color: #6E6858; background-color: %1; border-color: #3A352D;"},
    {"QComboBox QAbstractItemView", "background-color: %4; border: 1px solid %6; "
                                    "selection-background-color: %7; selection-color: %2; "
                                    "outline: 0;"},
    {"QCheckBox, QRadioButton", "spacing: 8px; background: transparent;"},
    {"QCheckBox::indicator, QRadioButton::indicator",
     "width: 16px; height: 16px; border: 1px solid #6A6254; background-color: %4;"},
    {"QCheckBox::indicator", "border-radius: 4px;"},
    {"QRadioButton::indicator", "border-radius: 9px;"},
    {"QCheckBox::indicator:hover, QRadioButton::indicator:hover", "border-color: %3;"},
    {"QCheckBox::indicator:checked", "background-color: %3; border-color: %3;"},
    // The ring is drawn inside the same 18 px as the unchecked indicator: a round dot that
    // leaves the label where it was.
    {"QRadioButton::indicator:checked",
     "background-color: %3; border: 4px solid %4; width: 10px; height: 10px;"},
    {"QCheckBox::indicator:disabled, QRadioButton::indicator:disabled",
     "background-color: %1; border-color: #3A352D;"},
    {"QTabWidget::pane", "border: 1px solid %6; border-radius: 8px; background-color: %1;"},
    {"QTabBar::tab", "background-color: %4; border: 1px solid %6; padding: 8px 14px; "
                     "margin-right: 3px; color: %8;"},
    {"QTabBar::tab:!selected", "margin-top: 2px;"},
    {"QTabBar::tab:selected", "background-color: %5; color: %2; border-top: 3px solid %3;"},
    {"QTabBar::tab:hover:!selected", "color: %2; border-color: %7;"},
    {"QTabWidget::tab-bar", "alignment: left;"},
    {"QTabBar::tab:bottom", "border-bottom-left-radius: 8px; border-bottom-right-radius: 8px;"},
    {"QTabBar::tab:bottom:selected", "border-top: 1px solid %6; border-bottom: 3px solid %3;"},
    {"QScrollArea", "border: none; background: transparent;"},
    {"QScrollBar:vertical", "background: %1; width: 12px; margin: 0;"},
    {"QScrollBar::handle:vertical",
     "background: #5A5346; min-height: 28px; border-radius: 5px; margin: 2px;"},
    {"QScrollBar::handle:vertical:hover", "background: %7;"},
    {"QScrollBar:horizontal", "background: %1; height: 12px; margin: 0;"},
    {"QScrollBar::handle:horizontal",
     "background: #5A5346; min-width: 28px; border-radius: 5px; margin: 2px;"},
    {"QScrollBar::handle:horizontal:hover", "background: %7;"},
    {"QScrollBar::add-line, QScrollBar::sub-line", "width: 0; height: 0;"},
    {"QScrollBar::add-page, QScrollBar::sub-page", "background: transparent;"},
    {"QStatusBar", "background-color: %4; color: %8;"},
    {"QProgressBar", "border: 1px solid %6; border-radius: 5px; text-align: center; "
                     "background-color: %4;"},
    {"QProgressBar::chunk", "background-color: %3; border-radius: 4px;"},
    {"QFrame[frameShape=\"4\"], QFrame[frameShape=\"5\"]", "color: %6;"},
    // The arrow's box sits inside the rounded frame instead of painting over its right edge.
    {"QComboBox::drop-down", "subcontrol-origin: padding; subcontrol-position: center right; "
                             "width: 16px; border: none; background: transparent;"},
    {"QComboBox::down-arrow", "image: url(:/theme/arrow-down.svg); width: 10px; height: 6px;"},
    {"QComboBox::down-arrow:disabled", "image: url(:/theme/arrow-down-disabled.svg);"},
    // A toggle (Mostrar ajustes no seguros) stays pressed while it is on, hovered or not.
    {OWN_BUTTONS_IN(":checked"), "background-color: %3; color: %1; border-color: %3;"},
    // Keyboard focus, after hover so that it shows under the pointer too. Buttons get a
    // thicker border inside the same size (the padding gives up the pixel).
    {OWN_BUTTONS_IN(":focus"), "border: 2px solid %3; padding: 5px 11px;"},
    {"QCheckBox:focus, QRadioButton:focus", "color: %3;"},
    {"QTabBar::tab:selected:focus", "color: %3;"},
    {"QTreeView:focus, QTableView:focus", "border: 1px solid %3;"},
};

// Draws on a grid 48 units wide, with `k` pixels to the unit. The arms run from 8 to 21 units and
// so cross the circle at 12 while leaving the middle open. With the widest pen, 6 units, the round
// caps end at 21 + 3 = 24, exactly the pixmap's edge; a longer arm or thicker pen would be cut
// off.
void drawReticle(QPainter &painter, const QColor &color, qreal width, qreal k, QPointF centre)
{
    painter.setPen(QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::BevelJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(centre, 12 * k, 12 * k);
    const qreal inner = 8 * k;
    const qreal outer = 21 * k;
    painter.drawLine(centre + QPointF(-outer, 0), centre + QPointF(-inner, 0));
    painter.drawLine(centre + QPointF(inner, 0), centre + QPointF(outer, 0));
    painter.drawLine(centre + QPointF(0, -outer), centre + QPointF(0, -inner));
    painter.drawLine(centre + QPointF(0, inner), centre + QPointF(0, outer));
}
} // namespace

// Call it before the button is first shown: Qt does not restyle a widget by itself when a property
// used in a selector changes later. The pointer must not be null.
void CorvantaTheme::markOwn(QWidget *toolButton)
{
    toolButton->setProperty(kOwnButtonProperty, true);
}

// Needs the application object, as the cursor is painted on a pixmap. The override cursor takes
// precedence over cursors set on single widgets.
void CorvantaTheme::apply(QApplication &app, QTranslator &translator)
{
    QApplication::setStyle(QStringLiteral("fusion"));
    QApplication::setPalette(palette());
    app.setStyleSheet(styleSheet());
    // Replace rather than stack when the theme is applied again.
    if (QApplication::overrideCursor())
        QApplication::changeOverrideCursor(reticleCursor(40));
    else
        QApplication::setOverrideCursor(reticleCursor(40));
    // The result is ignored on purpose: without the catalogue the app still starts, with the
    // toolkit's texts untranslated. The translator is not copied, so the caller has to keep it
    // alive.
    installTranslation(app, translator);
}

QPalette CorvantaTheme::palette()
{
    QPalette pal;
    // Writes the colour to the active, inactive and disabled groups at once.
    const auto set = [&pal](QPalette::ColorRole role, const QString &color) {
        pal.setBrush(QPalette::All, role, QBrush(QColor(color)));
    };
    set(QPalette::Window, kFondo);
    set(QPalette::WindowText, kTexto);
    set(QPalette::Base, kSuperficie);
    set(QPalette::AlternateBase, kSuperf2);
    set(QPalette::Text, kTexto);
    set(QPalette::Button, kSuperf2);
    set(QPalette::ButtonText, kTexto);
    set(QPalette::ToolTipBase, kSuperficie);
    set(QPalette::ToolTipText, kTexto);
    set(QPalette::Highlight, kAmarillo);
    set(QPalette::HighlightedText, kFondo);
    set(QPalette::Link, QStringLiteral("#8ab4f8"));
    set(QPalette::PlaceholderText, kApagado);
    // Has to follow the calls above, which also fill the disabled group and would paint over this
    // grey.
    const QColor disabledText(QStringLiteral("#6E6858"));
    for (QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
        pal.setBrush(QPalette::Disabled, role, QBrush(disabledText));
    return pal;
}

QString CorvantaTheme::styleSheet()
{
    QString sheet;
    // Joins the table in its own order, on which the later refinements rely. {"QMenuBar",
    // "background-color: %1;"} becomes "QMenuBar { background-color: %1; }", and %1 is filled in
    // at the end.
    for (const Rule &rule : styleRules)
        sheet += QLatin1String(rule.selector) + QLatin1String(" { ") +
                 QLatin1String(rule.declarations) + QLatin1String(" }\n");
    // One pass over all eight placeholders, so a colour is never re-read as a placeholder.
    return sheet.arg(kFondo, kTexto, kAmarillo, kSuperficie, kSuperf2, kBorde, kVerde, kApagado);
}

QCursor CorvantaTheme::reticleCursor(int size)
{
    // Twice the logical size with a pixel ratio of 2 keeps the lines sharp on dense screens: size
    // 40 makes 80 x 80 pixels, painted in 40 x 40 coordinates.
    QPixmap pixmap(2 * size, 2 * size);
    pixmap.setDevicePixelRatio(2);
    // A new pixmap's contents are undefined until it is filled.
    pixmap.fill(Qt::transparent);
    {
        // The inner block ends the painter before the pixmap is handed to the cursor.
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        const qreal k = size / 48.0;
        const QPointF centre(size / 2.0, size / 2.0);
        // The dark pass goes first and is twice as wide. At size 40, k is 0.83, so 5 px of dark
        // under 2.5 px of yellow leave a rim of 1.25 px on each side, which keeps the reticle
        // visible on light backgrounds.
        drawReticle(painter, QColor(30, 28, 25, 230), 6 * k, k, centre);
        drawReticle(painter, QColor(kAmarillo), 3 * k, k, centre);
    }
    // The hot spot is in logical pixels and uses whole-number division, so an even size puts it on
    // the drawn centre; 41 would give 20 against 20.5.
    return QCursor(pixmap, size / 2, size / 2);
}

bool CorvantaTheme::installTranslation(QApplication &app, QTranslator &translator)
{
    const bool loaded = translator.load(QStringLiteral(":/i18n/qtbase_es"));
    if (loaded)
        app.installTranslator(&translator);
    // Set even when the catalogue fails to load. Default-constructed QLocale objects then write
    // decimal commas, while QString::number() keeps the point.
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina));
    return loaded;
}
