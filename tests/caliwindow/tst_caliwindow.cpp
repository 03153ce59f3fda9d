// The calibration window on the screen it is shown on: classes, fonts, positions, modes.
#include "appcaliwindow.h"
#include "testmain.h"

#include <QFile>
#include <QGraphicsEllipseItem>
#include <QGraphicsPixmapItem>
#include <QGraphicsPolygonItem>
#include <QGraphicsRectItem>
#include <QGraphicsSvgItem>
#include <QGraphicsTextItem>
#include <QGraphicsView>
#include <QKeyEvent>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QtEndian>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

// What the window should use on a screen of a given height; the tests compare its fonts and
// crosshair with this.
struct ScreenExpectation
{
    int screenClass;
    int title, body, foot, rows; // point sizes
    int crosshairScale;
};

// Goes from the tallest class down, and the first match wins, so each limit belongs to the class
// above it: 1080 is class 2, while 1079 is still class 1.
ScreenExpectation expectationFor(qreal height)
{
    if (height >= 1440)
        return {3, 32, 24, 19, 18, 4};
    if (height >= 1080)
        return {2, 30, 22, 17, 16, 3};
    if (height >= 720)
        return {1, 28, 20, 15, 14, 3};
    return {0, 26, 18, 13, 12, 2};
}

// The window reads offsets as four bytes, lowest first: -12 becomes F4 FF FF FF.
QByteArray intBytes(qint32 v)
{
    QByteArray b(4, '\0');
    qToLittleEndian(v, b.data());
    return b;
}

// Copies the bit pattern instead of converting the number: 0.25 is 3E800000 and is sent as 00 00
// 80 3E. memcpy is the defined way to read a float's bits as an integer.
QByteArray floatBytes(float v)
{
    quint32 bits;
    std::memcpy(&bits, &v, sizeof bits);
    QByteArray b(4, '\0');
    qToLittleEndian(bits, b.data());
    return b;
}

// Types 1 to 4 carry an integer offset, 5 and 6 a float. The window receives a bare pointer
// without a length, so bytes must hold all four bytes.
void sendValue(AppCaliWindow &w, unsigned char type, const QByteArray &bytes)
{
    w.CaliModeTextUpdate(type, bytes.constData());
}

// Taken in scene coordinates, so the item's position and scale are both included.
QPointF crosshairCentre(const AppCaliWindow &w)
{
    return w.crosshair->sceneBoundingRect().center();
}

// The cast gives null for an item of another type, so rectangles, ellipses and texts are counted
// apart.
template <typename T> int countItems(const QGraphicsScene &scene)
{
    int n = 0;
    for (QGraphicsItem *item : scene.items())
        n += qgraphicsitem_cast<T *>(item) ? 1 : 0;
    return n;
}

QGraphicsView *viewOf(AppCaliWindow &w)
{
    return w.findChild<QGraphicsView *>(QStringLiteral("graphicsView"));
}

// Positions are fractions of the screen size and carry rounding errors, so a hundredth of a pixel
// is allowed. A NaN fails the comparison.
bool near(qreal a, qreal b, qreal tolerance = 0.01)
{
    return std::abs(a - b) <= tolerance;
}

bool near(const QPointF &a, const QPointF &b, qreal tolerance = 0.01)
{
    return near(a.x(), b.x(), tolerance) && near(a.y(), b.y(), tolerance);
}

// Where the crosshair is drawn when its centre is on `target`.
QRectF targetArea(const AppCaliWindow &w, const QPointF &target)
{
    // The bounding rectangle is in the drawing's own units and has to be scaled: a drawing 48
    // units wide at scale 3 covers 144 pixels, 72 on either side of the target.
    const QSizeF size = w.crosshair->boundingRect().size() * w.crosshair->scale();
    return {target - QPointF(size.width(), size.height()) / 2, size};
}

// Kept between things that must not touch.
constexpr qreal kClear = 12;

// The value rows start at 0.6 of the height, or just under the left target where it reaches
// them (a small screen with a large crosshair).
qreal valueRowsTop(const AppCaliWindow &w, qreal height)
{
    // This target is centred on the left edge of the screen, so just its right half is visible.
    const QRectF left = targetArea(w, QPointF(0, height / 2));
    // The rows begin at x = 56 and have to give way only if the crosshair comes within 12 pixels
    // of that. With a crosshair 144 pixels wide, a height of 720 gives the larger of 432 and 360 +
    // 72 + 12 = 444; a height of 1080 keeps 648.
    return left.right() + kClear > 56 ? qMax(0.6 * height, left.bottom() + kClear) : 0.6 * height;
}

// Makes the rectangles in the failure messages readable, as "x,y widthxheight".
QString describe(const QRectF &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

} // namespace

// Expected positions are computed from the size of the screen in use, so the same tests can run on
// different screens. Blocks for one particular size add fixed numbers, which would catch a mistake
// shared by the window and the formulas here.
class TestCaliWindow : public QObject
{
    Q_OBJECT

    QRect screen;

private slots:
    void initTestCase();
    void screenClassBoundaries_data();
    void screenClassBoundaries();
    void fontsAndCrosshairScale();
    void titlePlacement();
    void logo();
    void crosshairTargets_data();
    void crosshairTargets();
    void valueRows();
    void panelsClearOfEachOtherAndTheTargets();
    void verificationVariants_data();
    void verificationVariants();
    void stageZeroResets();
    void stageSevenReportsValues();
    void laterStagesChangeNothing();
    void panelsMadeOnce();
    void mouseFollowsOnlyInVerification();
    void escapeByMode_data();
    void escapeByMode();
    void otherKeysIgnored();
    void unknownModeIsBare();
    void irPointsScaled();
    void irQuadrilateralOrder();
    void alignmentColumns();
    void alignmentTextColours();
};

void TestCaliWindow::initTestCase()
{
    screen = QGuiApplication::primaryScreen()->geometry();
    // The variable names the size a run is meant for, such as 1920x1080. A mismatch fails here,
    // and Qt Test then skips the test functions; without the variable, whatever screen there is
    // will do.
    const QByteArray wanted = qgetenv("ZELTA_TEST_SCREEN");
    if (!wanted.isEmpty())
        QCOMPARE(QStringLiteral("%1x%2").arg(screen.width()).arg(screen.height()),
                 QString::fromLatin1(wanted));
}

// Each limit is tried together with the height one pixel below it.
void TestCaliWindow::screenClassBoundaries_data()
{
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("expected");
    QTest::newRow("719") << 719 << 0;
    QTest::newRow("720") << 720 << 1;
    QTest::newRow("1079") << 1079 << 1;
    QTest::newRow("1080") << 1080 << 2;
    QTest::newRow("1439") << 1439 << 2;
    QTest::newRow("1440") << 1440 << 3;
}

void TestCaliWindow::screenClassBoundaries()
{
    QFETCH(int, height);
    QFETCH(int, expected);
    AppCaliWindow w(nullptr, 1);
    QCOMPARE(w.screenClass, expectationFor(screen.height()).screenClass);
    // The class is fixed by the first call; forget it to classify another height.
    w.scene.setSceneRect(0, 0, 1920, height);
    // Still the size for the real screen, although the scene now has another height. On a class 2
    // screen this is 30 - 12 = 18.
    QCOMPARE(w.GetTextScale(0), expectationFor(screen.height()).title - 12);
    // -1 marks the class as not yet determined, so the next call works it out from the scene
    // height.
    w.screenClass = -1;
    // Called for its side effect on screenClass; the size it returns does not matter here.
    w.GetTextScale(2);
    QCOMPARE(w.screenClass, expected);
    // Indexes past either end give 0.
    QCOMPARE(w.GetTextScale(4), 0);
    QCOMPARE(w.GetTextScale(-1), 0);
}

void TestCaliWindow::fontsAndCrosshairScale()
{
    const ScreenExpectation e = expectationFor(screen.height());
    AppCaliWindow w;
    QCOMPARE(w.screenClass, e.screenClass);
    QCOMPARE(w.titleText->font().pointSize(), e.title);
    QVERIFY(w.titleText->font().bold());
    QCOMPARE(w.bodyText->font().pointSize(), e.body);
    QVERIFY(!w.bodyText->font().bold());
    QCOMPARE(w.footText->font().pointSize(), e.foot);
    for (QGraphicsTextItem *row : w.valueTexts)
        QCOMPARE(row->font().pointSize(), e.rows);
    // QCOMPARE wants both sides to have the same type, hence the conversion to qreal.
    QCOMPARE(w.crosshair->scale(), qreal(e.crosshairScale));
    // The drawing is square and loads from the resources.
    const QRectF box = w.crosshair->boundingRect();
    // A drawing that failed to load would have no size and pass the test for being square, as 0
    // equals 0.
    QVERIFY(box.width() > 40);
    QCOMPARE(box.width(), box.height());
    QCOMPARE(w.titleText->font().families(), QStringList({"Bahnschrift", "Segoe UI", "Arial"}));
    // Whatever face the platform substitutes, it must draw text.
    QVERIFY(w.titleText->boundingRect().width() > 10);
}

void TestCaliWindow::titlePlacement()
{
    AppCaliWindow w;
    const qreal cx = screen.width() / 2.0;
    QVERIFY(near(w.titleText->sceneBoundingRect().center(), QPointF(cx, 0.22 * screen.height())));
    for (int stage = 1; stage <= 5; ++stage) {
        // The title has a new text at each stage and so a new width; it must be centred again
        // every time.
        w.CaliModeSet(stage);
        QVERIFY(
            near(w.titleText->sceneBoundingRect().center(), QPointF(cx, 0.22 * screen.height())));
        // The instruction starts where the title ends, so it moves along with the title.
        QVERIFY(near(w.bodyText->y(), w.titleText->sceneBoundingRect().bottom()));
        // At 0.86 of the height, unless its panel would then cover the bottom target.
        const QRectF bottom = targetArea(w, QPointF(cx, screen.height()));
        const qreal half = w.footText->sceneBoundingRect().height() / 2;
        // The panel reaches 14 pixels below the foot text and must stay 12 clear of the crosshair.
        // If that does not fit at 0.86 of the height, the text moves up until the gap is exactly
        // 12.
        if (0.86 * screen.height() + half + 14 + kClear <= bottom.top())
            QVERIFY(near(w.footText->sceneBoundingRect().center().y(), 0.86 * screen.height()));
        else
            QVERIFY(near(w.footText->sceneBoundingRect().bottom() + 14 + kClear, bottom.top()));
    }
    w.CaliModeSet(6);
    // The verification title sits higher than the titles of the other stages.
    QVERIFY(near(w.titleText->sceneBoundingRect().center(), QPointF(cx, 0.15 * screen.height())));
    // The same rule in fixed numbers: 0.22 × 1080 = 237.6 and 0.15 × 1080 = 162. Going back to
    // stage 0 also shows that the title returns from its higher place.
    if (screen.size() == QSize(1920, 1080)) {
        w.CaliModeSet(0);
        QVERIFY(near(w.titleText->sceneBoundingRect().center(), QPointF(960, 237.6)));
        w.CaliModeSet(6);
        QVERIFY(near(w.titleText->sceneBoundingRect().center(), QPointF(960, 162)));
    }
}

void TestCaliWindow::logo()
{
    if (!QFile::exists(":/brand/logo.png"))
        QSKIP("the brand logo is not in this build");
    // Mode 7 has no content of its own, but the logo has to appear there as well.
    for (int mode : {0, 1, 2, 7}) {
        AppCaliWindow w(nullptr, mode);
        QGraphicsPixmapItem *logo = nullptr;
        for (QGraphicsItem *item : w.scene.items())
            if (auto *p = qgraphicsitem_cast<QGraphicsPixmapItem *>(item))
                logo = p;
        QVERIFY(logo);
        // The fraction is cut off, not rounded: 0.11 × 1080 = 118.8 gives 118.
        const int height = int(0.11 * screen.height());
        QCOMPARE(logo->pixmap().height(), height);
        // The logo keeps 28 pixels from the right edge and, below, 24 from the bottom.
        QCOMPARE(logo->pos().x() + logo->pixmap().width(), screen.width() - 28.0);
        QCOMPARE(logo->pos().y() + height, screen.height() - 24.0);
        // Below the default level of 0, so items left at that level are drawn over the logo.
        QCOMPARE(logo->zValue(), -1.0);
        QCOMPARE(logo->opacity(), 0.92);
        if (screen.size() == QSize(1920, 1080))
            QCOMPARE(height, 118);
    }
}

// fx and fy are fractions of the screen's width and height, so 0 and 1 put the crosshair's centre
// right on an edge.
void TestCaliWindow::crosshairTargets_data()
{
    QTest::addColumn<int>("stage");
    QTest::addColumn<qreal>("fx");
    QTest::addColumn<qreal>("fy");
    QTest::newRow("0 centre") << 0 << 0.5 << 0.5;
    QTest::newRow("1 top") << 1 << 0.5 << 0.0;
    QTest::newRow("2 bottom") << 2 << 0.5 << 1.0;
    QTest::newRow("3 left") << 3 << 0.0 << 0.5;
    QTest::newRow("4 right") << 4 << 1.0 << 0.5;
    QTest::newRow("5 centre") << 5 << 0.5 << 0.5;
}

void TestCaliWindow::crosshairTargets()
{
    QFETCH(int, stage);
    QFETCH(qreal, fx);
    QFETCH(qreal, fy);
    AppCaliWindow w;
    QVERIFY(w.crosshair->isVisible());
    QVERIFY(!w.guideLines->isVisible());
    // The gun walks the stages in order; the centre lines appear at stage 1.
    for (int s = 1; s < stage; ++s)
        w.CaliModeSet(s);
    // The loop stops one short, so the stage under test is entered here. For stage 0 the loop does
    // not run at all.
    w.CaliModeSet(stage);
    QVERIFY(near(crosshairCentre(w), QPointF(fx * screen.width(), fy * screen.height())));
    QCOMPARE(w.guideLines->isVisible(), stage != 0);
    for (int i = 0; i < 5; ++i) {
        // The dots count the stages reached: at stage 3 the first three are filled and the other
        // two are outlines.
        const bool filled = i < stage;
        QCOMPARE(w.progressDots[i]->brush().style(), filled ? Qt::SolidPattern : Qt::NoBrush);
        QCOMPARE(w.progressDots[i]->pen().color(),
                 filled ? QColor(232, 176, 8) : QColor(143, 135, 116));
        QVERIFY(w.progressDots[i]->isVisible());
    }
    for (QGraphicsTextItem *row : w.valueTexts)
        QCOMPARE(row->isVisible(), stage != 0);
}

void TestCaliWindow::valueRows()
{
    AppCaliWindow w;
    w.CaliModeSet(1);
    // Sent out of order on purpose, since the type and not the arrival decides the row: type 5
    // goes to index 4.
    sendValue(w, 5, floatBytes(0.25f));
    sendValue(w, 1, intBytes(-12));
    sendValue(w, 4, intBytes(1234));
    QCOMPARE(w.valueTexts[4]->toPlainText(), QStringLiteral("LED sup. izq.: 0.25"));
    QCOMPARE(w.valueTexts[0]->toPlainText(), QStringLiteral("Superior: -12"));
    QCOMPARE(w.valueTexts[3]->toPlainText(), QStringLiteral("Derecho: 1234"));
    QCOMPARE(w.topOffset, -12);
    QCOMPARE(w.rhtOffset, 1234);
    QCOMPARE(w.tlLed, 0.25f);
    // A later value of the same kind overwrites the first.
    sendValue(w, 1, intBytes(7));
    QCOMPARE(w.valueTexts[0]->toPlainText(), QStringLiteral("Superior: 7"));
    // Unknown kinds are ignored.
    sendValue(w, 9, intBytes(99));
    QCOMPARE(w.topOffset, 7);
    // The distance is measured between the first two rows and then required of all six. Without
    // the lower limit of 1, rows lying on top of each other would pass.
    const qreal pitch = w.valueTexts[1]->y() - w.valueTexts[0]->y();
    QVERIFY(pitch >= 1);
    for (int i = 0; i < 6; ++i)
        QVERIFY(near(w.valueTexts[i]->pos(),
                     QPointF(56, valueRowsTop(w, screen.height()) + i * pitch)));
    if (screen.size() == QSize(1920, 1080))
        QVERIFY(near(w.valueTexts[0]->y(), 648));
}

void TestCaliWindow::panelsClearOfEachOtherAndTheTargets()
{
    if (!QFile::exists(":/brand/logo.png"))
        QSKIP("the brand logo is not in this build");
    AppCaliWindow w;
    QRectF logo;
    for (QGraphicsItem *item : w.scene.items())
        if (auto *p = qgraphicsitem_cast<QGraphicsPixmapItem *>(item))
            logo = p->sceneBoundingRect();
    QVERIFY(!logo.isEmpty());
    const qreal W = screen.width(), H = screen.height();
    // Indexed by stage, which is why the centre appears twice, for stages 0 and 5.
    const QList<QPointF> targets = {{W / 2, H / 2}, {W / 2, 0}, {W / 2, H},
                                    {0, H / 2},     {W, H / 2}, {W / 2, H / 2}};
    // Long values, as a calibration can send them.
    sendValue(w, 1, intBytes(-32768));
    sendValue(w, 4, intBytes(32768));
    sendValue(w, 6, floatBytes(-1234.56f));
    for (int stage = 0; stage <= 6; ++stage) {
        w.CaliModeSet(stage);
        // Stage 0 has just cleared the values, so long ones are sent again. Type 6 is left out
        // because it would start the verification at once.
        if (stage == 0) {
            sendValue(w, 1, intBytes(-32768));
            sendValue(w, 5, floatBytes(-1234.56f));
        }
        // The crosshair has to stay visible even when it is moved over a panel, as can happen
        // while it follows the mouse.
        QVERIFY(w.crosshair->zValue() > w.titleBackplate->zValue());
        QVERIFY(w.crosshair->zValue() > w.helpBackplate->zValue());
        // The order matters for the check below: title panel 0, logo 1, help panel 2, so with the
        // help panel shown the value rows start at 3.
        QList<QPair<QString, QRectF>> things = {{"title panel", w.titleBackplate->rect()},
                                                {"logo", logo}};
        if (w.helpBackplate->isVisible())
            things.append({"help panel", w.helpBackplate->rect()});
        for (int i = 0; i < 6; ++i)
            if (w.valueTexts[i]->isVisible())
                things.append(
                    {w.valueTexts[i]->toPlainText(), w.valueTexts[i]->sceneBoundingRect()});
        // The rows are one column and may touch each other; nothing else may meet.
        for (int a = 0; a < things.size(); ++a)
            for (int b = a + 1; b < things.size(); ++b) {
                // True when both things are value rows, which are allowed to touch.
                const bool rows = a >= 3 && b >= 3;
                QVERIFY2(rows || !things.at(a).second.intersects(things.at(b).second),
                         qPrintable(QStringLiteral("stage %1: %2 (%3) meets %4 (%5)")
                                        .arg(stage)
                                        .arg(things.at(a).first, describe(things.at(a).second),
                                             things.at(b).first, describe(things.at(b).second))));
            }
        // Nothing covers the target of the stage (the verification has none of its own).
        if (stage <= 5) {
            const QRectF target = targetArea(w, targets.at(stage));
            // as_const keeps the loop from detaching, and so copying, the shared list.
            for (const auto &thing : std::as_const(things))
                QVERIFY2(
                    !thing.second.intersects(target),
                    qPrintable(QStringLiteral("stage %1: %2 (%3) covers the target (%4)")
                                   .arg(stage)
                                   .arg(thing.first, describe(thing.second), describe(target))));
        }
        // Everything stays on the screen.
        for (const auto &thing : std::as_const(things))
            QVERIFY2(w.scene.sceneRect().contains(thing.second),
                     qPrintable(thing.first + QStringLiteral(" ") + describe(thing.second)));
    }
}

// types lists the values the gun sends, with 6 last, because that one starts the verification with
// what has arrived so far.
void TestCaliWindow::verificationVariants_data()
{
    QTest::addColumn<QList<int>>("types");
    QTest::addColumn<qint32>("top");
    QTest::addColumn<float>("led");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("warning");
    QTest::addColumn<bool>("helpShown");
    const QString check = QStringLiteral("Verificá la calibración");
    const QString warn = QStringLiteral("Atención: calibración posiblemente incorrecta");
    QTest::newRow("all plausible")
        << QList<int>{1, 2, 3, 4, 5, 6} << 120 << 0.5f << check << false << true;
    // Values that were not sent keep their initial -1, which is within the limits, so this counts
    // as plausible.
    QTest::newRow("only type 6") << QList<int>{6} << 0 << 0.5f << check << false << true;
    QTest::newRow("bounds included")
        << QList<int>{1, 5, 6} << 32768 << 32768.0f << check << false << true;
    QTest::newRow("offset 40000") << QList<int>{1, 2, 3, 4, 5, 6} << 40000 << 0.5f << warn << true
                                  << true;
    // Without the top left LED the bad offset does not raise the warning, but the help is not
    // shown either: a third outcome beside check and warning.
    QTest::newRow("offset 40000 tlLed missing")
        << QList<int>{1, 2, 3, 4, 6} << 40000 << 0.5f << check << false << false;
    // NaN must be caught although it is neither below nor above a limit.
    QTest::newRow("NaN led") << QList<int>{1, 5, 6} << 0 << std::numeric_limits<float>::quiet_NaN()
                             << warn << true << true;
}

// Type 1 carries the row's offset, types 2 to 4 carry zero, and both LEDs get the same float.
void TestCaliWindow::verificationVariants()
{
    QFETCH(QList<int>, types);
    QFETCH(qint32, top);
    QFETCH(float, led);
    QFETCH(QString, title);
    QFETCH(bool, warning);
    QFETCH(bool, helpShown);
    AppCaliWindow w;
    w.CaliModeSet(5);
    for (int type : types) {
        if (type == 1)
            sendValue(w, 1, intBytes(top));
        else if (type <= 4)
            sendValue(w, type, intBytes(0));
        else
            sendValue(w, type, floatBytes(led));
    }
    // Type 6 starts the verification by itself.
    QVERIFY(w.followMouse);
    QCOMPARE(w.titleText->toPlainText(), title);
    QCOMPARE(w.titleText->defaultTextColor(), warning ? QColor(240, 96, 90) : QColor(232, 176, 8));
    QCOMPARE(w.bodyText->defaultTextColor(), warning ? QColor(240, 96, 90) : QColor(241, 230, 200));
    QCOMPARE(w.helpBackplate->isVisible(), helpShown);
    // Text of nothing but spaces counts as empty, so the help text and its panel must appear and
    // disappear together.
    QCOMPARE(w.bodyText->toPlainText().trimmed().isEmpty(), !helpShown);
    for (QGraphicsEllipseItem *dot : w.progressDots)
        QVERIFY(!dot->isVisible());
}

void TestCaliWindow::stageZeroResets()
{
    AppCaliWindow w;
    w.CaliModeSet(3);
    // Stops at 5, because type 6 would leave stage 3 for the verification.
    for (unsigned char type = 1; type <= 5; ++type)
        sendValue(w, type, type <= 4 ? intBytes(5) : floatBytes(1.5f));
    w.CaliModeSet(0);
    // -1 is the value from before anything is received, which stageSevenReportsValues sees in a
    // new window.
    QCOMPARE(w.topOffset, -1);
    QCOMPARE(w.rhtOffset, -1);
    QCOMPARE(w.tlLed, -1.0f);
    QVERIFY(!w.guideLines->isVisible());
    for (int i = 0; i < 6; ++i) {
        // Back to the bare labels, so a second calibration does not show numbers from the first.
        QCOMPARE(w.valueTexts[i]->toPlainText(), w.caliLabels.at(i));
        QVERIFY(!w.valueTexts[i]->isVisible());
    }
    QVERIFY(near(crosshairCentre(w), QPointF(screen.width() / 2.0, screen.height() / 2.0)));
}

void TestCaliWindow::stageSevenReportsValues()
{
    AppCaliWindow w;
    QSignalSpy exits(&w, &AppCaliWindow::WindowExiting);
    w.CaliModeSet(7);
    QCOMPARE(exits.count(), 1);
    // Mode, four offsets, two LEDs. The LED values are built as floats to match the types the
    // signal carries.
    QCOMPARE(exits.at(0), QVariantList({0, -1, -1, -1, -1, QVariant(-1.0f), QVariant(-1.0f)}));
    // Each type gets its own number, so a mix-up shows: offsets 10 to 40, then 5 / 4 = 1.25 and 6
    // / 4 = 1.5, both exact as floats.
    for (unsigned char type = 1; type <= 6; ++type)
        sendValue(w, type, type <= 4 ? intBytes(10 * type) : floatBytes(type / 4.0f));
    w.CaliModeSet(7);
    // The signal is sent again for each stage 7; the window object itself stays usable.
    QCOMPARE(exits.count(), 2);
    QCOMPARE(exits.at(1), QVariantList({0, 10, 20, 30, 40, QVariant(1.25f), QVariant(1.5f)}));
}

void TestCaliWindow::laterStagesChangeNothing()
{
    AppCaliWindow w;
    w.CaliModeSet(2);
    const QPointF before = crosshairCentre(w);
    const QString title = w.titleText->toPlainText();
    QSignalSpy exits(&w, &AppCaliWindow::WindowExiting);
    // Numbers on both sides of the known stages 0 to 7 must leave the picture alone and must not
    // close the window.
    w.CaliModeSet(8);
    w.CaliModeSet(-3);
    QCOMPARE(crosshairCentre(w), before);
    QCOMPARE(w.titleText->toPlainText(), title);
    QCOMPARE(exits.count(), 0);
}

void TestCaliWindow::panelsMadeOnce()
{
    AppCaliWindow w;
    const int rects = countItems<QGraphicsRectItem>(w.scene);
    const int texts = countItems<QGraphicsTextItem>(w.scene);
    // One rectangle behind the title and one behind the help text.
    QCOMPARE(rects, 2);
    // Three full rounds would multiply the items if a stage made new ones instead of reusing those
    // it has.
    for (int round = 0; round < 3; ++round)
        for (int stage = 0; stage <= 6; ++stage)
            w.CaliModeSet(stage);
    QCOMPARE(countItems<QGraphicsRectItem>(w.scene), rects);
    QCOMPARE(countItems<QGraphicsTextItem>(w.scene), texts);
    QCOMPARE(countItems<QGraphicsEllipseItem>(w.scene), 5);
    // The title panel sits behind the title and instruction, 32 and 14 pixels wider.
    const QRectF covered = w.titleText->sceneBoundingRect().united(w.bodyText->sceneBoundingRect());
    // The panel must follow the texts: with both at their places for stage 6, it is compared with
    // the area they cover together.
    QCOMPARE(w.titleBackplate->rect(), covered.adjusted(-32, -14, 32, 14));
    QVERIFY(w.titleBackplate->zValue() < w.titleText->zValue());
}

void TestCaliWindow::mouseFollowsOnlyInVerification()
{
    AppCaliWindow w;
    const QPointF target(screen.width() * 0.3, screen.height() * 0.7);
    const QPointF centre(screen.width() / 2.0, screen.height() / 2.0);
    // Sent before the verification, where the crosshair marks a target and must not move.
    emit w.scene.sceneMouseEvent(target);
    QVERIFY(near(crosshairCentre(w), centre));
    QVERIFY(!viewOf(w)->hasMouseTracking());
    w.CaliModeSet(6);
    // Without tracking, Qt reports mouse moves only while a button is held down.
    QVERIFY(viewOf(w)->hasMouseTracking());
    emit w.scene.sceneMouseEvent(target);
    QVERIFY(near(crosshairCentre(w), target));
    // Leaving the verification has to stop the following again, or the mouse would pull the
    // crosshair off its target.
    w.CaliModeSet(0);
    emit w.scene.sceneMouseEvent(QPointF(10, 10));
    QVERIFY(near(crosshairCentre(w), centre));
}

void TestCaliWindow::escapeByMode_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("calibration") << 0;
    QTest::newRow("alignment") << 1;
    QTest::newRow("IR test") << 2;
}

void TestCaliWindow::escapeByMode()
{
    QFETCH(int, mode);
    AppCaliWindow w(nullptr, mode);
    QSignalSpy exits(&w, &AppCaliWindow::WindowExiting);
    QSignalSpy requests(&w, &AppCaliWindow::CaliRequestToExit);
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(&w.scene, &esc);
    // A calibration runs on the gun, so its window merely asks to stop. The other two modes end at
    // once and report their own mode with the untouched values.
    if (mode == 0) {
        QCOMPARE(requests.count(), 1);
        QCOMPARE(exits.count(), 0);
    } else {
        QCOMPARE(requests.count(), 0);
        QCOMPARE(exits.count(), 1);
        QCOMPARE(exits.at(0),
                 QVariantList({mode, -1, -1, -1, -1, QVariant(-1.0f), QVariant(-1.0f)}));
    }
}

void TestCaliWindow::otherKeysIgnored()
{
    for (int mode : {0, 1, 2}) {
        AppCaliWindow w(nullptr, mode);
        QSignalSpy exits(&w, &AppCaliWindow::WindowExiting);
        QSignalSpy requests(&w, &AppCaliWindow::CaliRequestToExit);
        for (int key : {Qt::Key_Return, Qt::Key_Space, Qt::Key_A, Qt::Key_Q}) {
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
            QCoreApplication::sendEvent(&w.scene, &press);
        }
        // Counts cannot be negative, so a sum of zero means that neither signal was sent.
        QCOMPARE(exits.count() + requests.count(), 0);
    }
}

void TestCaliWindow::unknownModeIsBare()
{
    AppCaliWindow w(nullptr, 5);
    QVERIFY(w.windowTitle().isEmpty());
    QCOMPARE(viewOf(w)->backgroundBrush().color(), QColor(Qt::black));
    // The logo is the one thing permitted here; an item of another type gives a null cast and
    // fails.
    for (QGraphicsItem *item : w.scene.items())
        QVERIFY(qgraphicsitem_cast<QGraphicsPixmapItem *>(item));
    // Six points as x and y pairs. Drawing them in a mode without marks must simply return.
    int points[12] = {};
    w.TestModeDraw(points);
}

void TestCaliWindow::irPointsScaled()
{
    AppCaliWindow w(nullptr, 2);
    QCOMPARE(w.windowTitle(), QStringLiteral("Prueba de emisores IR"));
    // The points are in a 1920 by 1080 space, so the first one, 960 and 540, must land in the
    // middle of whatever screen is used.
    int points[12] = {960, 540, 100, 100, 1800, 100, 100, 1000, 1800, 1000, 960, 100};
    w.TestModeDraw(points);
    QGraphicsEllipseItem *first = w.irPointMarks[0];
    // The mark's rectangle is in its own coordinates; mapping it to the scene shows the size
    // really drawn.
    const QRectF drawn = first->mapRectToScene(first->rect());
    QVERIFY(near(drawn.center(), QPointF(screen.width() / 2.0, screen.height() / 2.0)));
    // Width and height are scaled separately, so on a 1280 by 1024 screen the 50 unit circle
    // becomes about 33.3 by 47.4 pixels.
    QVERIFY(near(drawn.width(), 50.0 * screen.width() / 1920.0));
    QVERIFY(near(drawn.height(), 50.0 * screen.height() / 1080.0));
    if (screen.size() == QSize(1280, 720))
        QVERIFY(near(drawn.width(), 33.33));
    const QColor outlines[6] = {QColor(0, 255, 0),   QColor(0, 255, 0),     QColor(0, 255, 255),
                                QColor(0, 255, 255), QColor(160, 160, 164), QColor(255, 0, 0)};
    for (int i = 0; i < 6; ++i) {
        QCOMPARE(w.irPointMarks[i]->pen().color(), outlines[i]);
        QCOMPARE(w.irPointMarks[i]->brush().style(), Qt::NoBrush);
    }
    QCOMPARE(w.bodyText->defaultTextColor(), QColor(241, 230, 200));
    QVERIFY(near(w.footText->y(), 0.85 * screen.height()));
    QVERIFY(near(w.footText->sceneBoundingRect().center().x(), screen.width() / 2.0));
}

// The points arrive row by row: top left, top right, bottom left, bottom right. The outline has to
// visit them as 0, 1, 3, 2 and return to 0.
void TestCaliWindow::irQuadrilateralOrder()
{
    AppCaliWindow w(nullptr, 2);
    int points[12] = {100, 100, 1800, 100, 100, 1000, 1800, 1000, 0, 0, 0, 0};
    w.TestModeDraw(points);
    const QPolygonF quad = w.irQuad->polygon();
    // The polygon keeps the coordinates it was given, whatever the screen size.
    QCOMPARE(quad, QPolygonF({QPointF(100, 100), QPointF(1800, 100), QPointF(1800, 1000),
                              QPointF(100, 1000), QPointF(100, 100)}));
    // A plain rectangle: its area equals its bounding box's (a crossed figure's is smaller).
    qreal twiceArea = 0;
    // The shoelace formula, which gives twice the signed area. The first point is repeated at the
    // end, so the closing side is included. Joined in the order of arrival, these four points
    // would cross and add up to 0.
    for (int i = 0; i + 1 < quad.size(); ++i)
        twiceArea += quad[i].x() * quad[i + 1].y() - quad[i + 1].x() * quad[i].y();
    QCOMPARE(std::abs(twiceArea) / 2, 1700.0 * 900.0);
}

void TestCaliWindow::alignmentColumns()
{
    AppCaliWindow w(nullptr, 1);
    QCOMPARE(w.windowTitle(), QStringLiteral("Asistente de alineación"));
    const qreal W = screen.width(), H = screen.height();
    const qreal s = w.GetTextScale(1);
    // 1920 by 1080 is about 1.78 and counts as wide. 1400 by 1000 is exactly 1.4 and does not, so
    // its columns move outwards to 0.2 and 0.8.
    const bool wide = W / H > 1.4;
    const qreal a = wide ? 0.3 : 0.2, b = wide ? 0.7 : 0.8;
    // The boxes start 10 pixels outside the screen, which hides their outer edge. With s = 16 they
    // are 480 wide and reach 160 pixels into the picture.
    const QRectF red[4] = {{a * W - 15 * s, -10, 30 * s, 10 * s + 10},
                           {b * W - 15 * s, -10, 30 * s, 10 * s + 10},
                           {a * W - 15 * s, H - 10 * s, 30 * s, 10 * s + 10},
                           {b * W - 15 * s, H - 10 * s, 30 * s, 10 * s + 10}};
    // Top, bottom, left and right, each at the middle of its edge; the two at the sides have width
    // and height exchanged.
    const QRectF green[4] = {{W / 2 - 15 * s, -10, 30 * s, 10 * s + 10},
                             {W / 2 - 15 * s, H - 10 * s, 30 * s, 10 * s + 10},
                             {-10, H / 2 - 15 * s, 10 * s + 10, 30 * s},
                             {W - 10 * s, H / 2 - 15 * s, 10 * s + 10, 30 * s}};
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(w.alignRedBoxes[i]->rect(), red[i]);
        QCOMPARE(w.alignGreenBoxes[i]->rect(), green[i]);
        // See-through where the two layouts' boxes overlap, so that each shows whole.
        QCOMPARE(w.alignRedBoxes[i]->brush().color().rgb(), QColor("firebrick").rgb());
        // rgb leaves out the transparency, which is checked separately below.
        QCOMPARE(w.alignGreenBoxes[i]->brush().color().rgb(), QColor("olivedrab").rgb());
        QVERIFY(w.alignRedBoxes[i]->brush().color().alpha() < 255);
        QVERIFY(w.alignGreenBoxes[i]->brush().color().alpha() < 255);
    }
    if (screen.size() == QSize(1920, 1080)) {
        // The columns at 1920 pixels: 0.3 × 1920 = 576 and 0.7 × 1920 = 1344.
        QCOMPARE(w.alignRedBoxes[0]->rect().width(), 480.0);
        QCOMPARE(w.alignRedBoxes[0]->rect().center().x(), 576.0);
        QCOMPARE(w.alignRedBoxes[1]->rect().center().x(), 1344.0);
        QCOMPARE(w.alignRedBoxes[0]->rect().bottom(), 160.0);
    }
    if (screen.size() == QSize(1400, 1000) || screen.size() == QSize(1280, 1024))
        QCOMPARE(a, 0.2);
    // One polygon draws both columns: down the left, across below the screen and up the right. The
    // connecting parts lie 10 pixels outside, so just the two vertical lines are seen.
    QCOMPARE(w.guideLines->polygon(), QPolygonF({QPointF(a * W, -10), QPointF(a * W, H + 10),
                                                 QPointF(b * W, H + 10), QPointF(b * W, -10)}));
    QCOMPARE(w.guideLines->pen().color(), QColor("firebrick"));
    QCOMPARE(w.greenGuideLines->pen().color(), QColor("olivedrab"));
    QCOMPARE(w.greenGuideLines->polygon().size(), 6);
}

void TestCaliWindow::alignmentTextColours()
{
    AppCaliWindow w(nullptr, 1);
    // find returns a cursor with the words selected, and the colour is read from their format. If
    // the words are not in the text, the cursor is null and its default colour does not match.
    const auto colourOf = [](QGraphicsTextItem *item, const QString &words) {
        const QTextDocument *doc = item->document();
        const QTextCursor found = doc->find(words);
        return found.charFormat().foreground().color();
    };
    QCOMPARE(colourOf(w.squareLayoutText, "cuadros de color rojo."), QColor("tomato"));
    QCOMPARE(colourOf(w.diamondLayoutText, "cuadros de color verde."), QColor("palegreen"));
    // The colour for words without one of their own, which the coloured phrases above override.
    for (QGraphicsTextItem *item :
         {w.bodyText, w.footText, w.squareLayoutText, w.diamondLayoutText})
        QCOMPARE(item->defaultTextColor(), QColor(241, 230, 200));
    QVERIFY(near(w.bodyText->sceneBoundingRect().center(),
                 QPointF(screen.width() / 2.0, 0.25 * screen.height())));
}

ZELTA_TEST_MAIN(TestCaliWindow)
#include "tst_caliwindow.moc"
