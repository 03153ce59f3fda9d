/*
 * Checks the application-wide theme in three ways: the text of the style sheet, the palette and
 * cursor values, and the pixels of widgets grabbed into images. initTestCase applies the theme
 * once to qApp, and the later tests rely on that shared state. Those that clear the sheet or pop
 * the cursor therefore put it back before they end. Sheet text goes through parseRules and is
 * compared literally, while pixels go through near, whose tolerance is chosen for each sample.
 */
#include "corvantatheme.h"
#include "testmain.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QToolButton>
#include <QTranslator>
#include <QVBoxLayout>
#include <QtTest>

#include <cmath>

namespace {
// One rule of the sheet as plain text, trimmed at both ends but with its inner spacing kept.
struct SheetRule
{
    QString selector;
    QString declarations;
};

// Splits the sheet at its braces and keeps the rules in sheet order, which styleSheetRules
// indexes. "QStatusBar { color: #8F8774; }" gives the selector "QStatusBar" and the declarations
// "color: #8F8774;". A comma-separated selector list stays one rule.
QList<SheetRule> parseRules(const QString &sheet)
{
    QList<SheetRule> rules;
    // Neither part may contain a brace, so each match ends at its own closing brace; line breaks
    // are accepted in both.
    static const QRegularExpression rule(QStringLiteral("([^{}]+)\\{([^{}]*)\\}"));
    auto it = rule.globalMatch(sheet);
    while (it.hasNext()) {
        const auto m = it.next();
        rules.append({m.captured(1).trimmed(), m.captured(2).trimmed()});
    }
    return rules;
}

// Colour distance small enough to absorb antialiasing at the edge of a shape.
bool near(const QColor &a, const QColor &b, int tolerance = 6)
{
    // Each channel is compared on its own, so a red of 232 matches 226 to 238 at the default
    // tolerance. Alpha is ignored: a test that cares about transparency must check it separately.
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance &&
           qAbs(a.blue() - b.blue()) <= tolerance;
}

// Includes the alpha that near leaves out, so a failure message also shows a transparent pixel.
QString describe(const QColor &c)
{
    return c.name(QColor::HexArgb);
}
} // namespace

// QtTest runs initTestCase first and finds the rows of a test by its name plus "_data", so the two
// need not stand together. The slots share one application, and what one of them changes there is
// seen by the next.
class TestTheme : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void applySetsEverything();
    void applyingTwiceDoesNotStackCursors();
    void styleSheetRules_data();
    void styleSheetRules();
    void styleSheetFullySubstituted();
    void paletteColours_data();
    void paletteColours();
    void disabledButtonColours();
    void checkedRadioButton();
    void checkedRadioKeepsItsLabelInPlace();
    void comboArrowInsideRoundedFrame();
    void selectedTabAccent_data();
    void selectedTabAccent();
    void reticleCursor_data();
    void focusIsVisible_data();
    void focusIsVisible();
    void toolkitToolButtonsKeepTheStyle();
    void checkedToolButtonLooksPressed();
    void reticleCursor();

private:
    // A member, so that it outlives initTestCase: the application does not own its translators,
    // and applySetsEverything still reads this one.
    QTranslator translator;
};

void TestTheme::initTestCase()
{
    CorvantaTheme::apply(*qApp, translator);
}

void TestTheme::applySetsEverything()
{
    QCOMPARE(qApp->styleSheet(), CorvantaTheme::styleSheet());
    // The style-sheet style wraps the widget style; without the sheet the style shows.
    qApp->setStyleSheet(QString());
    QCOMPARE(QApplication::style()->name(), QStringLiteral("fusion"));
    // The sheet goes back at once, because the later tests grab widgets that must be drawn with
    // it.
    qApp->setStyleSheet(CorvantaTheme::styleSheet());
    QCOMPARE(QApplication::palette().color(QPalette::Window), QColor("#1E1C19"));
    QVERIFY(QApplication::overrideCursor());
    // The hot spot is the middle of the 40-pixel cursor, 40 / 2 on each axis.
    QCOMPARE(QApplication::overrideCursor()->hotSpot(), QPoint(20, 20));
    QVERIFY(!translator.isEmpty());
    // A default-constructed QLocale is the application's default locale, the one used where no
    // locale is given.
    QCOMPARE(QLocale().language(), QLocale::Spanish);
    QCOMPARE(QLocale().territory(), QLocale::Argentina);
}

// Override cursors form a stack. After a second apply() a single restore must empty it; had
// apply() pushed another cursor, the first would still be there.
void TestTheme::applyingTwiceDoesNotStackCursors()
{
    QTranslator second;
    CorvantaTheme::apply(*qApp, second);
    QApplication::restoreOverrideCursor();
    QVERIFY(!QApplication::overrideCursor());
    // The restore above took the theme's cursor away, so an equal one is set again for the tests
    // that follow.
    QApplication::setOverrideCursor(CorvantaTheme::reticleCursor(40));
    QApplication::removeTranslator(&second);
}

void TestTheme::styleSheetRules_data()
{
    // The zero-based place of the rule in the sheet. It is checked because, between equally
    // specific selectors, the later rule wins. Inserting or removing a rule shifts the rows after
    // it.
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("selector");
    QTest::addColumn<QString>("declarations");
    QTest::newRow("widget") << 0 << "QWidget"
                            << "background-color: #1E1C19; color: #F1E6C8; "
                               "selection-background-color: #E8B008; selection-color: #1E1C19;";
    // Frame shape 1 is QFrame::Box, so only labels given a box frame match.
    QTest::newRow("framed label")
        << 3 << "QLabel[frameShape=\"1\"]"
        << "border: 1px solid #5A5346; border-radius: 6px; background-color: #36322C; "
           "padding: 4px;";
    QTest::newRow("tool tip") << 4 << "QToolTip"
                              << "background-color: #2A2723; color: #F1E6C8; border: 1px solid "
                                 "#E8B008; padding: 4px;";
    QTest::newRow("menu item selected") << 10 << "QMenu::item:selected"
                                        << "background-color: #3A8A82; color: #F1E6C8;";
    QTest::newRow("group box title") << 12 << "QGroupBox::title"
                                     << "subcontrol-origin: margin; left: 12px; padding: 0 6px; "
                                        "color: #E8B008; font-weight: bold;";
    QTest::newRow("button disabled")
        << 17 << "QPushButton:disabled, QToolButton[corvantaButton=\"true\"]:disabled"
        << "color: #6E6858; background-color: #2A2723; "
           "border-color: #3A352D;";
    QTest::newRow("radio checked")
        << 29 << "QRadioButton::indicator:checked"
        << "background-color: #E8B008; border: 4px solid #2A2723; width: 10px; "
           "height: 10px;";
    QTest::newRow("tab") << 32 << "QTabBar::tab"
                         << "background-color: #2A2723; border: 1px solid #4A443A; padding: 8px "
                            "14px; margin-right: 3px; color: #8F8774;";
    QTest::newRow("tab selected") << 34 << "QTabBar::tab:selected"
                                  << "background-color: #36322C; color: #F1E6C8; border-top: 3px "
                                     "solid #E8B008;";
    // Comes after the plain selected rule and undoes its top accent, moving the 3 px line to the
    // bottom edge. selectedTabAccent checks the same in pixels.
    QTest::newRow("tab bottom selected")
        << 38 << "QTabBar::tab:bottom:selected"
        << "border-top: 1px solid #4A443A; border-bottom: 3px solid #E8B008;";
    QTest::newRow("status bar") << 48 << "QStatusBar"
                                << "background-color: #2A2723; color: #8F8774;";
    // Shapes 4 and 5 are QFrame::HLine and QFrame::VLine, the separator lines.
    QTest::newRow("lines") << 51 << "QFrame[frameShape=\"4\"], QFrame[frameShape=\"5\"]"
                           << "color: #4A443A;";
}

void TestTheme::styleSheetRules()
{
    QFETCH(int, position);
    QFETCH(QString, selector);
    QFETCH(QString, declarations);
    const QList<SheetRule> rules = parseRules(CorvantaTheme::styleSheet());
    // Pins the number of rules, and as a failed QCOMPARE leaves the test, at() below is not
    // reached with a sheet too short for the position.
    QCOMPARE(rules.size(), 60);
    QCOMPARE(rules.at(position).selector, selector);
    QCOMPARE(rules.at(position).declarations, declarations);
}

void TestTheme::styleSheetFullySubstituted()
{
    const QString sheet = CorvantaTheme::styleSheet();
    // A percent sign left over would be a placeholder that got no value. This also means the sheet
    // cannot use percentages.
    QVERIFY(!sheet.contains(QLatin1Char('%')));
    // Every colour in the sheet is one of the constants or one of the fixed shades.
    const QStringList allowed = {"#1E1C19", "#2A2723", "#36322C", "#4A443A", "#F1E6C8",
                                 "#8F8774", "#E8B008", "#3A8A82", "#5A5346", "#443F37",
                                 "#6E6858", "#3A352D", "#6A6254"};
    // Matches either letter case, but the list lookup is case-sensitive: "#e8b008" would be found
    // and then rejected. Three-digit colours are not matched at all.
    static const QRegularExpression colour(QStringLiteral("#[0-9A-Fa-f]{6}"));
    auto it = colour.globalMatch(sheet);
    int count = 0;
    while (it.hasNext()) {
        const QString found = it.next().captured();
        QVERIFY2(allowed.contains(found), qPrintable(found));
        ++count;
    }
    // Keeps the loop from passing by finding nothing.
    QVERIFY(count > 50);
}

void TestTheme::paletteColours_data()
{
    // The enums travel as plain integers and are cast back in paletteColours.
    QTest::addColumn<int>("group");
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("colour");
    const struct
    {
        const char *name;
        QPalette::ColorGroup group;
        QPalette::ColorRole role;
        const char *colour;
    } rows[] = {
        {"window", QPalette::Active, QPalette::Window, "#1E1C19"},
        {"window text", QPalette::Inactive, QPalette::WindowText, "#F1E6C8"},
        {"base", QPalette::Active, QPalette::Base, "#2A2723"},
        {"alternate base", QPalette::Active, QPalette::AlternateBase, "#36322C"},
        {"button", QPalette::Disabled, QPalette::Button, "#36322C"},
        {"tool tip base", QPalette::Active, QPalette::ToolTipBase, "#2A2723"},
        {"highlight", QPalette::Inactive, QPalette::Highlight, "#E8B008"},
        {"highlighted text", QPalette::Active, QPalette::HighlightedText, "#1E1C19"},
        {"link", QPalette::Active, QPalette::Link, "#8ab4f8"},
        {"placeholder", QPalette::Active, QPalette::PlaceholderText, "#8F8774"},
        {"active text", QPalette::Active, QPalette::Text, "#F1E6C8"},
        {"disabled text", QPalette::Disabled, QPalette::Text, "#6E6858"},
        {"disabled window text", QPalette::Disabled, QPalette::WindowText, "#6E6858"},
        {"disabled button text", QPalette::Disabled, QPalette::ButtonText, "#6E6858"},
        {"active button text", QPalette::Active, QPalette::ButtonText, "#F1E6C8"},
    };
    for (const auto &r : rows)
        QTest::newRow(r.name) << int(r.group) << int(r.role) << QString(r.colour);
}

void TestTheme::paletteColours()
{
    QFETCH(int, group);
    QFETCH(int, role);
    QFETCH(QString, colour);
    const QPalette pal = CorvantaTheme::palette();
    // Compared as colours, not text, so the lower-case link colour needs no special care.
    QCOMPARE(pal.color(QPalette::ColorGroup(group), QPalette::ColorRole(role)), QColor(colour));
    // color() reports a brush's colour whatever its pattern, so a brush that paints nothing could
    // pass the check above.
    QCOMPARE(pal.brush(QPalette::ColorGroup(group), QPalette::ColorRole(role)).style(),
             Qt::SolidPattern);
}

void TestTheme::disabledButtonColours()
{
    QPushButton button(QStringLiteral("Guardar"));
    button.setEnabled(false);
    button.resize(160, 40);
    const QImage image = button.grab().toImage();
    const int mid = image.height() / 2;
    // Near the right end, away from the centred label: x is 148 in an image 160 wide. The border
    // is read from column 0 at the same height, away from the corners. Both are flat areas, hence
    // the tolerance of 0 below.
    const QColor fill = image.pixelColor(image.width() - 12, mid);
    const QColor border = image.pixelColor(0, mid);
    QVERIFY2(near(fill, QColor("#2A2723"), 0), qPrintable(describe(fill)));
    QVERIFY2(near(border, QColor("#3A352D"), 0), qPrintable(describe(border)));
    QCOMPARE(button.palette().color(QPalette::Disabled, QPalette::ButtonText), QColor("#6E6858"));
    // Some pixel of the label is the disabled text colour.
    bool textSeen = false;
    // The rims of the letters blend with the fill, so only a pixel almost wholly covered by a
    // stroke comes within 2 of the text colour. The search stops at the first one.
    for (int x = 0; x < image.width() && !textSeen; ++x)
        for (int y = 0; y < image.height() && !textSeen; ++y)
            textSeen = near(image.pixelColor(x, y), QColor("#6E6858"), 2);
    QVERIFY(textSeen);
}

void TestTheme::focusIsVisible_data()
{
    QTest::addColumn<QString>("kind");
    for (const char *kind : {"push button", "own tool button", "check box", "radio button",
                             "combo box", "line edit", "spin box", "double spin box"})
        QTest::newRow(kind) << QString::fromLatin1(kind);
}

// Keyboard focus shows on every kind of control the app has: Tab onto it changes its look.
void TestTheme::focusIsVisible()
{
    QFETCH(QString, kind);
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    // Holds the focus while the control is grabbed the first time; otherwise the control might
    // already have it and both images would be alike.
    auto *other = new QLineEdit(&window);
    QWidget *control = nullptr;
    if (kind == QLatin1String("push button")) {
        control = new QPushButton(QStringLiteral("Guardar"), &window);
    } else if (kind == QLatin1String("own tool button")) {
        auto *tool = new QToolButton(&window);
        tool->setText(QStringLiteral("Mostrar ajustes no seguros"));
        // The sheet gives the button look only to marked tool buttons, so without this the row
        // would test the toolkit's look.
        CorvantaTheme::markOwn(tool);
        control = tool;
    } else if (kind == QLatin1String("check box")) {
        control = new QCheckBox(QStringLiteral("Rumble"), &window);
    } else if (kind == QLatin1String("radio button")) {
        control = new QRadioButton(QStringLiteral("P1"), &window);
    } else if (kind == QLatin1String("combo box")) {
        auto *combo = new QComboBox(&window);
        combo->addItem(QStringLiteral("Mouse"));
        control = combo;
    } else if (kind == QLatin1String("line edit")) {
        control = new QLineEdit(QStringLiteral("ZELTA P1"), &window);
    } else if (kind == QLatin1String("spin box")) {
        control = new QSpinBox(&window);
    } else {
        control = new QDoubleSpinBox(&window);
    }
    control->setFocusPolicy(Qt::StrongFocus);
    layout->addWidget(other);
    layout->addWidget(control);
    window.show();
    window.activateWindow();
    // A widget has the keyboard focus only while its window is active, so the hasFocus() checks
    // below depend on this.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    other->setFocus();
    QTRY_VERIFY(other->hasFocus());
    const QImage before = control->grab().toImage();
    // The reason matters: styles may draw their focus mark only after keyboard navigation, and a
    // line edit selects its text when reached by Tab.
    control->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(control->hasFocus());
    QVERIFY2(control->grab().toImage() != before, "focused looks as unfocused");
}

// The theme's button padding squeezed the icons out of the toolkit's own small tool buttons
// (the file dialog's): only the app's own take the button look.
void TestTheme::toolkitToolButtonsKeepTheStyle()
{
    // Measures a fresh button each time. The mark is set before polishing, since that is when the
    // sheet's property selectors are matched.
    const auto hintOf = [](bool own) {
        QToolButton button;
        button.setIcon(QIcon(QStringLiteral(":/theme/arrow-down.svg")));
        button.setIconSize(QSize(16, 16));
        if (own)
            CorvantaTheme::markOwn(&button);
        button.ensurePolished();
        return button.sizeHint();
    };
    const QSize toolkit = hintOf(false);
    const QSize own = hintOf(true);
    qApp->setStyleSheet(QString());
    const QSize unstyled = hintOf(false);
    // Restored before the comparisons, because a failing one returns at once and would leave the
    // later tests without the sheet.
    qApp->setStyleSheet(CorvantaTheme::styleSheet());
    QCOMPARE(toolkit, unstyled);
    // 12 px of padding each side and a 1 px border around the same icon.
    QVERIFY2(own.width() >= unstyled.width() + 16,
             qPrintable(QStringLiteral("%1 against %2").arg(own.width()).arg(unstyled.width())));
}

// «Mostrar ajustes no seguros» is a toggle: on, it stays pressed.
void TestTheme::checkedToolButtonLooksPressed()
{
    QToolButton button;
    button.setText(QStringLiteral("Mostrar ajustes no seguros"));
    button.setCheckable(true);
    CorvantaTheme::markOwn(&button);
    button.resize(button.sizeHint());
    const QImage off = button.grab().toImage();
    button.setChecked(true);
    const QImage on = button.grab().toImage();
    QVERIFY(on != off);
    // Row 3 lies near the top edge, so the sample reads the fill and not the label around the
    // middle.
    const QColor middle = on.pixelColor(on.width() / 2, 3);
    QVERIFY2(near(middle, QColor(CorvantaTheme::kAmarillo)), qPrintable(describe(middle)));
}

void TestTheme::checkedRadioButton()
{
    QRadioButton radio;
    radio.setChecked(true);
    radio.resize(30, 30);
    const QImage image = radio.grab().toImage();
    // The indicator's yellow dot, and just outside it the dark ring.
    const QColor yellow("#E8B008");
    // Starts null, and uniting a null rectangle with a pixel gives that pixel, so this grows into
    // the bounding box of the yellow pixels. With none found it stays invalid.
    QRect dot;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (near(image.pixelColor(x, y), yellow, 2))
                dot |= QRect(x, y, 1, 1);
    QVERIFY(dot.isValid());
    // A 10 px round dot inside a 4 px ring, in the 18 px of the unchecked indicator.
    // (the solid yellow of a round dot of 10 px: its antialiased rim is left out)
    QVERIFY2(dot.width() >= 8 && dot.width() <= 10 && dot.height() == dot.width(),
             qPrintable(QStringLiteral("%1x%2").arg(dot.width()).arg(dot.height())));
    // A round dot leaves the corner of its bounding box uncovered; a square one would be yellow
    // there.
    const QColor corner = image.pixelColor(dot.topLeft());
    QVERIFY2(!near(corner, yellow, 40), qPrintable(describe(corner)));
    // Offsets 2 to 4 fall in the 4 px ring whether the solid yellow measures 10 px (ring at 1 to
    // 4) or 8 px (rim at 1, ring at 2 to 5).
    for (int offset = 2; offset <= 4; ++offset) {
        const QColor left = image.pixelColor(dot.left() - offset, dot.center().y());
        const QColor top = image.pixelColor(dot.center().x(), dot.top() - offset);
        QVERIFY2(near(left, QColor("#2A2723")), qPrintable(describe(left)));
        QVERIFY2(near(top, QColor("#2A2723")), qPrintable(describe(top)));
    }
}

void TestTheme::checkedRadioKeepsItsLabelInPlace()
{
    QRadioButton unchecked(QStringLiteral("P1"));
    QRadioButton checked(QStringLiteral("P1"));
    checked.setChecked(true);
    QCOMPARE(checked.sizeHint(), unchecked.sizeHint());
    QStyleOptionButton a;
    a.initFrom(&unchecked);
    QStyleOptionButton b;
    b.initFrom(&checked);
    // initFrom copies only general widget state such as the rectangle and palette, so the checked
    // state is added by hand. Neither button is resized, which leaves that state as the only
    // difference between the two label rectangles.
    b.state |= QStyle::State_On;
    QCOMPARE(checked.style()->subElementRect(QStyle::SE_RadioButtonContents, &b, &checked),
             unchecked.style()->subElementRect(QStyle::SE_RadioButtonContents, &a, &unchecked));
}

void TestTheme::comboArrowInsideRoundedFrame()
{
    QComboBox combo;
    combo.addItem(QStringLiteral("Clic izquierdo"));
    combo.resize(180, 30);
    const QImage image = combo.grab().toImage();
    // Naming a path in this variable saves the grab there for viewing; the checks do not depend on
    // it.
    if (qEnvironmentVariableIsSet("ZELTA_THEME_PNG"))
        image.save(qEnvironmentVariable("ZELTA_THEME_PNG"));
    const int right = image.width() - 1;
    // The frame's right edge runs unbroken past the arrow, in the border colour...
    for (int y = 6; y < image.height() - 6; ++y) {
        const QColor edge = image.pixelColor(right, y);
        QVERIFY2(near(edge, QColor("#5A5346"), 24),
                 qPrintable(describe(edge) + " at y " + QByteArray::number(y)));
    }
    // ... its corners stay round (the window shows through), and inside the frame the
    // arrow's box has the field's colour, not a box of its own.
    const QColor corner = image.pixelColor(right, 0);
    // near fails as soon as one channel is out of tolerance, so the corner must differ from the
    // border by more than 10 in at least one.
    QVERIFY2(!near(corner, QColor("#5A5346"), 10), qPrintable(describe(corner)));
    const QColor inside = image.pixelColor(right - 3, 4);
    QVERIFY2(near(inside, QColor("#2A2723"), 10), qPrintable(describe(inside)));
    // The arrow is still drawn, in the text colour, in the box at the right.
    bool arrow = false;
    // Only the 18 columns before the border are searched, 161 to 178 in an image 180 wide, as the
    // item's text starts at the left and could match the same colour.
    for (int x = right - 18; x < right && !arrow; ++x)
        for (int y = 0; y < image.height() && !arrow; ++y)
            arrow = near(image.pixelColor(x, y), QColor("#F1E6C8"), 40);
    QVERIFY(arrow);
}

void TestTheme::selectedTabAccent_data()
{
    QTest::addColumn<bool>("bottom");
    QTest::newRow("top") << false;
    QTest::newRow("bottom") << true;
}

void TestTheme::selectedTabAccent()
{
    QFETCH(bool, bottom);
    QTabBar bar;
    // This shape makes the sheet's :bottom tab rules apply.
    if (bottom)
        bar.setShape(QTabBar::RoundedSouth);
    bar.addTab(QStringLiteral("Uno"));
    bar.addTab(QStringLiteral("Dos"));
    bar.setCurrentIndex(0);
    bar.resize(bar.sizeHint());
    const QImage image = bar.grab().toImage();
    const QRect tab = bar.tabRect(0);
    const int x = tab.center().x();
    const QColor accent("#E8B008");
    // Three accent rows on the accent edge, none on the opposite edge.
    const int edge = bottom ? tab.bottom() : tab.top();
    // Walks from the accent edge into the tab. QRect::bottom() is the last row inside, so a tab on
    // rows 0 to 35 is read at 35, 34 and 33.
    const int step = bottom ? -1 : 1;
    for (int i = 0; i < 3; ++i)
        QVERIFY2(near(image.pixelColor(x, edge + step * i), accent),
                 qPrintable(describe(image.pixelColor(x, edge + step * i))));
    const int opposite = bottom ? tab.top() : tab.bottom();
    // For bottom tabs this shows that the top accent of the plain selected rule was undone. The
    // wide tolerance demands a clearly different colour.
    QVERIFY(!near(image.pixelColor(x, opposite), accent, 40));
}

void TestTheme::reticleCursor_data()
{
    QTest::addColumn<int>("size");
    QTest::newRow("start-up size") << 40;
    QTest::newRow("large") << 96;
}

void TestTheme::reticleCursor()
{
    QFETCH(int, size);
    const QCursor cursor = CorvantaTheme::reticleCursor(size);
    const QPixmap pixmap = cursor.pixmap();
    // The pixmap has two device pixels per logical one: size 40 gives 80 x 80 pixels, while the
    // hot spot stays logical at (20, 20).
    QCOMPARE(pixmap.devicePixelRatio(), 2.0);
    QCOMPARE(pixmap.size(), QSize(2 * size, 2 * size));
    QCOMPARE(pixmap.deviceIndependentSize(), QSizeF(size, size));
    QCOMPARE(cursor.hotSpot(), QPoint(size / 2, size / 2));

    const QImage image = pixmap.toImage();
    // The radii below are in units of a 48-unit drawing; k turns them into logical pixels and 2 *
    // k into device pixels. At size 40, k is 0.833 and the tick sample at 15 units lies 25 pixels
    // above the centre, at (40, 15).
    const qreal k = size / 48.0;
    const int c = size;                          // the centre in device pixels
    QCOMPARE(image.pixelColor(c, c).alpha(), 0); // the ticks stop short of the centre
    QCOMPARE(image.pixelColor(0, 0).alpha(), 0);
    // Core colour on a tick and on the circle's diagonal (away from the ticks); the halo
    // shows just outside the core there.
    QVERIFY(near(image.pixelColor(c, c - qRound(2 * 15 * k)), QColor("#E8B008"), 10));
    // Reads the pixel up and to the right at 45 degrees, where both offsets are the radius divided
    // by the square root of 2. At size 40, radius 12 gives 20 / 1.414, rounded to 14, so the pixel
    // is (54, 26).
    const auto onDiagonal = [&](qreal radius) {
        const int d = qRound(radius * 2 * k / std::sqrt(2.0));
        return image.pixelColor(c + d, c - d);
    };
    QVERIFY2(near(onDiagonal(12), QColor("#E8B008"), 10), qPrintable(describe(onDiagonal(12))));
    const QColor halo = onDiagonal(14.4);
    // The alpha is tested apart because near ignores it. At size 40 the sample is 17 pixels out on
    // each axis; radius 17 below gives 20, where the halo must have ended.
    QVERIFY2(halo.alpha() > 100 && near(halo, QColor(30, 28, 25), 12), qPrintable(describe(halo)));
    QCOMPARE(onDiagonal(17).alpha(), 0);
}

// The test class is declared in a source file, so its moc output has to be included below for its
// slots to be linked in.
ZELTA_TEST_MAIN(TestTheme)
#include "tst_theme.moc"
