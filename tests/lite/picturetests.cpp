// ProfilePic, ZeltaButtonGuide and wrapTip: image placement, hit tests, spot looks, repaint
// economy, hover and click handling, tips.
#include "hoverevents.h"
#include "litetests.h"
#include "paintcounter.h"
#include "testmain.h"

#include "profilepic.h"
#include "wraptip.h"
#include "zeltabuttonguide.h"

#include <QSignalSpy>
#include <QTest>
#include <QToolTip>
#include <QtMath>

namespace {
// The left profile picture, 794 x 564 pixels. The expected rectangles and centres below are worked
// out from that size.
const QString kLeftImage = QStringLiteral(":/lite/perfil_izquierda.png");
const QColor kAccent(0xE8, 0xB0, 0x08);
// Colour of the outer ring of a pressed spot, as drawsStateByPriority() expects it.
const QColor kRed(255, 60, 40);

// Adds up the differences of the three channels and leaves alpha out. Against the accent (232,
// 176, 8), a pixel of (222, 170, 20) differs by 10 + 6 + 12 = 28 and passes. The accent and the
// red are 171 apart, so no colour can be near both at the default tolerance.
bool near(const QColor &a, const QColor &b, int tolerance = 40)
{
    return qAbs(a.red() - b.red()) + qAbs(a.green() - b.green()) + qAbs(a.blue() - b.blue()) <=
           tolerance;
}

// Text for failure messages, so that a failed pixel check shows the colour it found.
QString describe(const QColor &c)
{
    return QStringLiteral("(%1, %2, %3)").arg(c.red()).arg(c.green()).arg(c.blue());
}
} // namespace

// Geometry comes first, then the look of the spots, repaints, mouse handling and the guide with
// its tips. At 802 x 572 the picture is drawn at scale 1 with its corner at (4, 4), so many tests
// use that size: a widget position is then the image position plus 4 on each axis.
class PictureTests : public QObject
{
    Q_OBJECT

private slots:
    // Runs after each test and each data row. The tooltip is shared by the application, and
    // withoutTipFunctionStillSignals() needs to start with none showing.
    void cleanup() { QToolTip::hideText(); }

    void imageRectKeepsAspect_data()
    {
        QTest::addColumn<QSize>("widget");
        QTest::addColumn<QRectF>("expected");
        // 794 x 564 image; the widget minus 8 pixels each way is the room it fits into.
        QTest::newRow("exact") << QSize(802, 572) << QRectF(4, 4, 794, 564);
        // The room is 397 x 392. The width limits the scale to 397 / 794 = 0.5, so the height is
        // 282 and the picture is centred at y = (400 - 282) / 2 = 59.
        QTest::newRow("half, width-bound") << QSize(405, 400) << QRectF(4, 59, 397, 282);
        // Here the height limits: 1128 / 564 = 2. The width becomes 1588, which leaves (2000 -
        // 1588) / 2 = 206 on the left.
        QTest::newRow("double, height-bound") << QSize(2000, 1136) << QRectF(206, 4, 1588, 1128);
    }
    void imageRectKeepsAspect()
    {
        QFETCH(QSize, widget);
        QFETCH(QRectF, expected);
        ProfilePic pic(kLeftImage, {});
        // The widget is never shown, and Qt holds back the resize event of a hidden widget until
        // then. imageRect() has to be right for the new size all the same.
        pic.resize(widget);
        QCOMPARE(pic.imageRect(), expected);
    }

    void hitTest_data()
    {
        QTest::addColumn<bool>("bFirst");
        QTest::addColumn<QPoint>("imagePoint");
        QTest::addColumn<int>("expected");
        // Spot 1 at (100, 100) and spot 2 at (130, 100): their 20-pixel zones overlap.
        QTest::newRow("centre of 1") << false << QPoint(100, 100) << 1;
        QTest::newRow("halfway: first listed wins") << false << QPoint(115, 100) << 1;
        QTest::newRow("halfway, 2 listed first") << true << QPoint(115, 100) << 2;
        // List order beats distance: the point is nearer to spot 2 but still on the edge of spot
        // 1, which is listed first.
        QTest::newRow("20 px from 1, 10 from 2") << false << QPoint(120, 100) << 1;
        // 25 pixels from spot 1 is outside its zone, so only spot 2 is left.
        QTest::newRow("only near 2") << false << QPoint(125, 100) << 2;
        QTest::newRow("radius edge is a hit") << false << QPoint(100, 120) << 1;
        QTest::newRow("one pixel past") << false << QPoint(100, 121) << -1;
        QTest::newRow("far away") << false << QPoint(400, 400) << -1;
    }
    void hitTest()
    {
        QFETCH(bool, bFirst);
        QFETCH(QPoint, imagePoint);
        QFETCH(int, expected);
        const ProfilePic::Spot one{1, 100, 100}, two{2, 130, 100};
        ProfilePic pic(kLeftImage, bFirst ? QList<ProfilePic::Spot>{two, one}
                                          : QList<ProfilePic::Spot>{one, two});
        pic.resize(802, 572); // scale 1, image at (4, 4)
        // The rows give image coordinates. Adding the corner of the picture turns them into the
        // widget coordinates that spotAt() takes.
        QCOMPARE(pic.spotAt(imagePoint + QPoint(4, 4)), expected);
    }

    // -1 stands for no spot. The second widget does have a spot under the tested point, so the
    // miss there comes from the picture that could not be loaded.
    void noSpotsOrNoImageHitNothing()
    {
        ProfilePic empty(kLeftImage, {});
        empty.resize(802, 572);
        QCOMPARE(empty.spotAt(QPoint(104, 104)), -1);
        ProfilePic missing(QStringLiteral(":/lite/no-such-picture.png"), {{1, 100, 100}});
        missing.resize(802, 572);
        QCOMPARE(missing.spotAt(QPoint(104, 104)), -1);
        QVERIFY(missing.imageRect().isEmpty());
        missing.grab(); // paints without an image
    }

    void hitRadiusStaysAfterResize_data()
    {
        QTest::addColumn<QSize>("widget");
        QTest::addColumn<QPointF>("centre");
        // Spot at image (400, 200).
        QTest::newRow("scale 1") << QSize(802, 572) << QPointF(404, 204);
        // The picture starts at (4, 59) and 400, 200 shrinks to 200, 100, which gives (204, 159).
        QTest::newRow("scale 0.5") << QSize(405, 400) << QPointF(204, 159);
        // The picture starts at (206, 4) and 400, 200 grows to 800, 400, which gives (1006, 404).
        QTest::newRow("scale 2") << QSize(2000, 1136) << QPointF(1006, 404);
    }
    // Spot positions scale with the picture but the hit radius does not: it stays 20 widget
    // pixels, edge included, at each of the three scales.
    void hitRadiusStaysAfterResize()
    {
        QFETCH(QSize, widget);
        QFETCH(QPointF, centre);
        ProfilePic pic(kLeftImage, {{7, 400, 200}});
        pic.resize(widget);
        QCOMPARE(pic.spotCentre(pic.spots().first()), centre);
        // The expected centres are whole numbers, so nothing is lost in rounding and the offsets
        // below are exact.
        const QPoint c = centre.toPoint();
        QCOMPARE(pic.spotAt(c), 7);
        QCOMPARE(pic.spotAt(c + QPoint(20, 0)), 7);
        QCOMPARE(pic.spotAt(c + QPoint(0, -20)), 7);
        QCOMPARE(pic.spotAt(c + QPoint(21, 0)), -1);
        QCOMPARE(pic.spotAt(c + QPoint(15, 15)), -1); // 21.2 px on the diagonal

        // The drawn radii are screen pixels too: the normal ring sits 15 px out.
        const QImage shot = pic.grab().toImage();
        // Reads the image at widget coordinates, which takes one image pixel per widget pixel for
        // granted.
        const QColor ring = shot.pixelColor(c + QPoint(15, 0));
        QVERIFY2(near(ring, kAccent), qPrintable(describe(ring)));
    }

    void drawsStateByPriority_data()
    {
        QTest::addColumn<bool>("pressed");
        QTest::addColumn<bool>("highlighted");
        QTest::newRow("normal") << false << false;
        QTest::newRow("highlighted") << false << true;
        QTest::newRow("pressed") << true << false;
        QTest::newRow("pressed and highlighted") << true << true;
    }
    // Tells the looks apart by sampling a few pixels: the normal ring lies 15 pixels from the
    // centre, the highlighted and pressed rings 21. When a spot is both pressed and highlighted,
    // pressed must win.
    void drawsStateByPriority()
    {
        QFETCH(bool, pressed);
        QFETCH(bool, highlighted);
        // Spot on the picture's transparent corner, so only the spot shows.
        ProfilePic pic(kLeftImage, {{3, 60, 480}});
        pic.resize(802, 572);
        if (highlighted)
            pic.setHighlight(3);
        if (pressed)
            pic.setPressed(3, true);
        const QImage shot = pic.grab().toImage();
        // Image position (60, 480) plus the (4, 4) corner of the picture.
        const QPoint c(64, 484);
        const QColor centre = shot.pixelColor(c);
        const QColor at21 = shot.pixelColor(c + QPoint(21, 0));
        const QColor at15 = shot.pixelColor(c + QPoint(15, 0));
        if (pressed) {
            QVERIFY2(near(at21, kRed), qPrintable(describe(at21)));
            // A pressed spot is nearly white at its centre, and the same branch checks the row
            // that is highlighted too.
            QVERIFY2(centre.red() > 220 && centre.green() > 220 && centre.blue() > 220,
                     qPrintable(describe(centre)));
            QVERIFY(!near(at21, kAccent));
        } else if (highlighted) {
            QVERIFY2(near(at21, kAccent), qPrintable(describe(at21)));
            // The spot lies over a transparent part of the picture. Some alpha with more red than
            // blue shows that the centre is filled with a warm tint and not left empty.
            QVERIFY2(centre.alpha() > 0 && centre.red() > centre.blue(),
                     qPrintable(describe(centre)));
        } else {
            QVERIFY2(near(at15, kAccent), qPrintable(describe(at15)));
            // The normal look must have nothing in either colour where the two larger rings would
            // be.
            QVERIFY2(!near(at21, kAccent) && !near(at21, kRed), qPrintable(describe(at21)));
        }
    }

    void clearPressedAndRelease()
    {
        ProfilePic pic(kLeftImage, {{0, 100, 100}});
        pic.setPressed(0, true);
        // No spot has id 2 in this picture. The id is kept all the same, so the pressed set is not
        // limited to the spots that can be drawn.
        pic.setPressed(2, true);
        pic.setPressed(0, false);
        QCOMPARE(pic.pressedIds(), QSet<int>{2});
        pic.clearPressed();
        QVERIFY(pic.pressedIds().isEmpty());
    }

    void repaintsOnlyOnChange()
    {
        ProfilePic pic(kLeftImage, {{1, 126, 218}, {2, 225, 217}});
        pic.resize(802, 572);
        pic.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pic));
        // The counter becomes a child of pic while living on the stack. It has to be declared
        // after pic, so that it is destroyed first and takes itself off the child list; the other
        // way round pic would delete it.
        PaintCounter paints(&pic);
        // Forces one paint to show that the counter works. Without that, the zero counts below
        // would mean little.
        pic.update();
        QTRY_VERIFY(paints.count > 0);

        paints.count = 0;
        // The highlight is empty from the start, so setting an empty set is no change.
        pic.setHighlightIds({});
        QCoreApplication::processEvents();
        QCOMPARE(paints.count, 0);

        pic.setHighlightIds({1, 2});
        QTRY_VERIFY(paints.count > 0);
        paints.count = 0;
        pic.setHighlightIds(QSet<int>{2, 1}); // equal set, new data
        const QSet<int> shared = pic.highlightIds();
        pic.setHighlightIds(shared); // the very same data
        // Clears the highlight, which goes from two ids to none. The second call then finds
        // nothing to do.
        pic.setHighlight(-1);
        pic.setHighlight(-1);
        QTRY_VERIFY(paints.count > 0); // the -1 was a change
        paints.count = 0;
        pic.setHighlight(-1);
        QCoreApplication::processEvents();
        QCOMPARE(paints.count, 0);

        // Mouse moves inside one spot: one hit test each, no repaint, no signal.
        QSignalSpy hovered(&pic, &ProfilePic::hovered);
        // Spot 1 is at image (126, 218), so this is its exact centre. Entering the spot gives one
        // signal and a repaint, which is waited for here before the count goes back to zero.
        QTest::mouseMove(&pic, QPoint(130, 222));
        QTRY_COMPARE(hovered.count(), 1);
        QTRY_VERIFY(paints.count > 0);
        paints.count = 0;
        // This point and the next are within 5 pixels of the centre, well inside the 20-pixel
        // zone.
        QTest::mouseMove(&pic, QPoint(134, 224));
        QTest::mouseMove(&pic, QPoint(128, 226));
        QCoreApplication::processEvents();
        QCOMPARE(paints.count, 0);
        QCOMPARE(hovered.count(), 1);
        QCOMPARE(pic.hoveredId(), 1);
    }

    // Walks the mouse from spot 2 to spot 1, to empty ground, back to spot 1 and out of the
    // widget. hovered is expected once per change, with -1 when no spot is under the mouse, so the
    // running count doubles as a check for extra signals.
    void hoverShowsTipAndLeaveClears()
    {
        ProfilePic pic(kLeftImage, {{1, 126, 218}, {2, 225, 217}});
        pic.tipFunction = [](int id) {
            return QStringLiteral("tip %1").arg(id);
        };
        pic.resize(802, 572);
        pic.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pic));
        QSignalSpy hovered(&pic, &ProfilePic::hovered);

        // Spot 2 at image (225, 217), moved by the (4, 4) corner.
        QTest::mouseMove(&pic, QPoint(229, 221));
        QTRY_COMPARE(hovered.count(), 1);
        QCOMPARE(hovered.at(0).at(0).toInt(), 2);
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), QStringLiteral("tip 2"));

        QTest::mouseMove(&pic, QPoint(130, 222));
        QTRY_COMPARE(hovered.count(), 2);
        QCOMPARE(QToolTip::text(), QStringLiteral("tip 1"));

        QTest::mouseMove(&pic, QPoint(400, 500)); // off every spot
        QTRY_COMPARE(hovered.count(), 3);
        QCOMPARE(hovered.at(2).at(0).toInt(), -1);
        QTRY_VERIFY(!QToolTip::isVisible());

        QTest::mouseMove(&pic, QPoint(130, 222));
        QTRY_COMPARE(hovered.count(), 4);
        // sendLeave() delivers the event before it returns, so the signal can be checked at once
        // without a wait.
        sendLeave(&pic);
        QCOMPARE(hovered.count(), 5);
        QCOMPARE(hovered.at(4).at(0).toInt(), -1);
        QCOMPARE(pic.hoveredId(), -1);
        sendLeave(&pic); // nothing hovered: no second signal
        QCOMPARE(hovered.count(), 5);
    }

    // tipFunction is left unset. Hover and click signals must work without it, and no tooltip may
    // appear.
    void withoutTipFunctionStillSignals()
    {
        ProfilePic pic(kLeftImage, {{1, 126, 218}});
        pic.resize(802, 572);
        pic.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pic));
        QTest::mouseMove(&pic, QPoint(500, 500)); // a real move, wherever the last test left off
        // The spies start after the first move, so only what happens on and around the spot is
        // counted.
        QSignalSpy hovered(&pic, &ProfilePic::hovered);
        QSignalSpy clicked(&pic, &ProfilePic::clicked);
        QTest::mouseMove(&pic, QPoint(130, 222));
        QTRY_COMPARE(hovered.count(), 1);
        QTest::mouseClick(&pic, Qt::LeftButton, {}, QPoint(130, 222));
        QCOMPARE(clicked.count(), 1);
        QCOMPARE(clicked.at(0).at(0).toInt(), 1);
        QVERIFY(!QToolTip::isVisible());
        // A click away from the spots must not emit, so the count stays at 1.
        QTest::mouseClick(&pic, Qt::LeftButton, {}, QPoint(500, 500));
        QCOMPARE(clicked.count(), 1);
    }

    // Hovering the trigger on one picture must light it on both, as the two views share that id.
    // Leaving clears both and reports -1.
    void guideLightsBothSides()
    {
        ZeltaButtonGuide guide;
        guide.resize(1000, 360);
        guide.show();
        QVERIFY(QTest::qWaitForWindowExposed(&guide));
        QSignalSpy hovered(&guide, &ZeltaButtonGuide::hotspotHovered);
        QSignalSpy clicked(&guide, &ZeltaButtonGuide::hotspotClicked);
        // Relies on the trigger being listed last in the left picture, which the next line and
        // guideSpotsSitOnTheirPictures() both check.
        const ProfilePic::Spot trigger = guide.leftPic->spots().last();
        QCOMPARE(trigger.id, 0);
        // spotCentre() answers in the coordinates of the picture, so the mouse events go to
        // leftPic and not to the guide.
        const QPoint at = guide.leftPic->spotCentre(trigger).toPoint();
        QTest::mouseMove(guide.leftPic, at);
        QTRY_COMPARE(hovered.count(), 1);
        QCOMPARE(hovered.at(0).at(0).toInt(), 0);
        QCOMPARE(guide.rightPic->highlightIds(), QSet<int>{0});
        QCOMPARE(guide.leftPic->highlightIds(), QSet<int>{0});
        QTest::mouseClick(guide.leftPic, Qt::LeftButton, {}, at);
        QCOMPARE(clicked.count(), 1);
        QCOMPARE(clicked.at(0).at(0).toInt(), 0);
        sendLeave(guide.leftPic);
        QVERIFY(guide.rightPic->highlightIds().isEmpty());
        QCOMPARE(hovered.last().at(0).toInt(), -1);
    }

    void guideSpotsSitOnTheirPictures_data()
    {
        QTest::addColumn<bool>("left");
        QTest::addColumn<QList<int>>("ids");
        // The order counts as well as the ids, because spotAt() prefers the spot listed first. Id
        // 0, the trigger, is on both sides; id 7 is on neither.
        QTest::newRow("left") << true << QList<int>{1, 2, 5, 0};
        QTest::newRow("right") << false << QList<int>{3, 4, 6, 0};
    }
    void guideSpotsSitOnTheirPictures()
    {
        QFETCH(bool, left);
        QFETCH(QList<int>, ids);
        ZeltaButtonGuide guide;
        ProfilePic *pic = left ? guide.leftPic : guide.rightPic;
        QList<int> seen;
        for (const ProfilePic::Spot &s : pic->spots())
            seen << s.id;
        QCOMPARE(seen, ids);
        QVERIFY(pic->tipFunction);
        // Id 3 is not on the left picture, yet its function must answer for it: it passes the id
        // to tip() whichever side it belongs to.
        QCOMPARE(pic->tipFunction(3), ZeltaButtonGuide::tip(3));
        // A picture that has no width yet may have a null rectangle; with any width the image must
        // have been loaded and placed.
        QVERIFY(!pic->imageRect().isNull() || pic->width() == 0);
    }

    void guideTips_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("opening");
        QTest::newRow("trigger") << 0 << QStringLiteral("<b>Gatillo</b><br>Es el disparo.");
        QTest::newRow("A") << 1 << QStringLiteral("<b>Botón A</b> (azul, lado izquierdo)<br>");
        QTest::newRow("B") << 2 << QStringLiteral("<b>Botón B</b> (rojo, lado izquierdo)<br>");
        QTest::newRow("Start") << 3 << QStringLiteral("<b>Start</b> (azul, lado derecho)<br>");
        QTest::newRow("Select") << 4 << QStringLiteral("<b>Select</b> (rojo, lado derecho)<br>");
        QTest::newRow("Nunchuk") << 5 << QStringLiteral("<b>Conector de Nunchuk</b><br>");
        QTest::newRow("reboot") << 6 << QStringLiteral("<b>Botón de Reboot</b><br>");
        // An empty opening means that the whole tip must be empty, not that any opening will do.
        QTest::newRow("emblem") << 7 << QString();
        QTest::newRow("none") << -1 << QString();
    }
    void guideTips()
    {
        QFETCH(int, id);
        QFETCH(QString, opening);
        const QString tip = ZeltaButtonGuide::tip(id);
        // QString::startsWith() accepts an empty string for any text, so these rows need a check
        // of their own.
        if (opening.isEmpty()) {
            QVERIFY(tip.isEmpty());
            return;
        }
        QVERIFY2(tip.startsWith(QStringLiteral("<table width='340'><tr><td>") + opening),
                 qPrintable(tip));
        QVERIFY(tip.endsWith(QStringLiteral("</td></tr></table>")));
    }

    // Pins one tip to the letter, including the width of 340 that guideTips() checks by its
    // opening tag.
    void guideTipExactText()
    {
        QCOMPARE(ZeltaButtonGuide::tip(5),
                 wrapTip(QStringLiteral("<b>Conector de Nunchuk</b><br>Entrada para enchufar un "
                                        "Nunchuk. Las entradas extra aparecen en «Más entradas» "
                                        "(tocá acá para abrirlas)."),
                         340));
    }

    // The %1 in the text is there on purpose: it has to come out as typed, so wrapTip() must not
    // treat its text as a pattern with places to fill in.
    void wrapTipFormat()
    {
        QCOMPARE(wrapTip(QStringLiteral("a <b>%1</b>"), 380),
                 QStringLiteral("<table width='380'><tr><td>a <b>%1</b></td></tr></table>"));
    }
};

// Runs the whole class on one object and returns the result of the run to the caller.
int runPictureTests(int argc, char **argv)
{
    PictureTests t;
    return ZeltaTest::exec(&t, argc, argv);
}

#include "picturetests.moc"
