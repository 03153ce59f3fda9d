// StickView, LiteIrGuide and LiteFilter.
#include "litetests.h"
#include "paintcounter.h"
#include "testmain.h"

#include "litefilter.h"
#include "liteirguide.h"
#include "stickview.h"

#include <QPointer>
#include <QTest>

// Checks small interface parts one at a time, by counting paints, sampling pixels from a grabbed
// image, watching an object's lifetime through a QPointer and calling an event filter directly. Qt
// Test runs each private slot, once per row where a slot of the same name ending in _data supplies
// a table. The class has no members, so every case builds its own objects and none depends on the
// order of the others.
class SmallWidgetsTests : public QObject
{
    Q_OBJECT

private slots:
    // The view must start in the state (128, 128, false), because setting exactly that is expected
    // to cause no paint. A change of the active flag alone must repaint, and repeating the same
    // call must not.
    void stickStartsCentredAndIdleSetPosCostsNothing()
    {
        StickView view;
        QCOMPARE(view.size(), QSize(120, 120));
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        PaintCounter paints(&view);
        // A forced repaint proves the counter sees paints; without it the zero counts below could
        // pass with a counter that never counts.
        view.update();
        QTRY_VERIFY(paints.count > 0);
        paints.count = 0;
        view.setPos(128, 128, false);
        QCoreApplication::processEvents();
        QCOMPARE(paints.count, 0);
        view.setPos(128, 128, true);
        QTRY_VERIFY(paints.count > 0);
        paints.count = 0;
        view.setPos(128, 128, true);
        QCoreApplication::processEvents();
        QCOMPARE(paints.count, 0);
    }

    void stickDot_data()
    {
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<double>("dx");
        QTest::addColumn<double>("dy");
        // Travel is 39 px; the scale is 1/128, so 255 stops one step short of the edge.
        QTest::newRow("centre") << 128 << 128 << 0.0 << 0.0;
        QTest::newRow("left") << 0 << 128 << -39.0 << 0.0;
        QTest::newRow("right") << 255 << 128 << 39.0 * 127 / 128 << 0.0;
        // The vertical axis is flipped: 255 gives (255 - 128) / 128 * 39 = 38.7 px upwards, which
        // is negative because widget y grows downwards.
        QTest::newRow("up") << 128 << 255 << 0.0 << -39.0 * 127 / 128;
        QTest::newRow("down") << 128 << 0 << 0.0 << 39.0;
        // Each axis is scaled on its own with no limit to a circle, so a corner lies about 55 px
        // from the centre.
        QTest::newRow("corner") << 0 << 0 << -39.0 << 39.0;
    }
    void stickDot()
    {
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(double, dx);
        QFETCH(double, dy);
        StickView view;
        view.setPos(x, y, true);
        // Half of the view's default 120 x 120 size, so the expected offsets hold only while that
        // size stays.
        const QPointF centre(60, 60);
        const QPointF d = view.dotCentre() - centre;
        QVERIFY2(qAbs(d.x() - dx) < 1e-9 && qAbs(d.y() - dy) < 1e-9,
                 qPrintable(QStringLiteral("%1, %2").arg(d.x()).arg(d.y())));

        // The dot is drawn there: yellow when active, grey when not.
        QImage shot = view.grab().toImage();
        // Rounded to a whole pixel from the expected offset: for "right", 60 + 38.7 gives x = 99.
        const QPoint px = (centre + QPointF(dx, dy)).toPoint();
        QCOMPARE(shot.pixelColor(px), QColor(0xE8, 0xB0, 0x08));
        view.setPos(x, y, false);
        shot = view.grab().toImage();
        QCOMPARE(shot.pixelColor(px), QColor(0x6E, 0x68, 0x58));
    }

    void irGuideClosesAndIsDestroyed_data()
    {
        QTest::addColumn<bool>("byEscape");
        QTest::newRow("Esc") << true;
        QTest::newRow("double click") << false;
    }
    void irGuideClosesAndIsDestroyed()
    {
        QFETCH(bool, byEscape);
        // The guide has no parent and nothing here deletes it, so closing must destroy it; the
        // QPointer turns null when that happens.
        QPointer<LiteIrGuide> guide = new LiteIrGuide;
        QVERIFY(guide->isWindow());
        QCOMPARE(guide->windowTitle(),
                 QStringLiteral("Guía de sensores IR - Corvanta - Zelta Lightgun APP"));
        QCOMPARE(guide->focusPolicy(), Qt::StrongFocus);
        guide->resize(640, 360);
        guide->show();
        QVERIFY(QTest::qWaitForWindowExposed(guide));
        QTest::keyClick(guide, Qt::Key_Space); // other keys do nothing
        QVERIFY(guide->isVisible());
        if (byEscape)
            QTest::keyClick(guide, Qt::Key_Escape);
        else
            QTest::mouseDClick(guide, Qt::LeftButton, {}, QPoint(100, 100));
        // Retried while events run, so a deletion put off to a later turn of the event loop also
        // passes.
        QTRY_VERIFY(guide.isNull());
    }

    void irGuideKeepsAspect_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<QRectF>("image");
        QTest::newRow("16:9") << QSize(1280, 720) << QRectF(0, 0, 1280, 720);
        // The image takes the full width, 1024 * 9 / 16 = 576 high, and the spare 768 - 576 = 192
        // is split into bars of 96.
        QTest::newRow("4:3") << QSize(1024, 768) << QRectF(0, 96, 1024, 576);
        QTest::newRow("5:4") << QSize(1280, 1024) << QRectF(0, 152, 1280, 720);
        // Here the height limits: 1080 * 16 / 9 = 1920 wide, leaving (2560 - 1920) / 2 = 320 on
        // each side.
        QTest::newRow("ultrawide") << QSize(2560, 1080) << QRectF(320, 0, 1920, 1080);
    }
    void irGuideKeepsAspect()
    {
        QFETCH(QSize, window);
        QFETCH(QRectF, image);
        LiteIrGuide guide;
        guide.resize(window);
        QCOMPARE(guide.imageRect(), image);
        const QImage shot = guide.grab().toImage();
        // Bars outside the sheet are black; the sheet itself is not.
        if (image.top() > 0)
            QCOMPARE(shot.pixelColor(window.width() / 2, 2), QColor(Qt::black));
        if (image.left() > 0)
            QCOMPARE(shot.pixelColor(2, window.height() / 2), QColor(Qt::black));
        const QColor inside = shot.pixelColor(image.center().toPoint());
        QVERIFY(inside != QColor(Qt::black));
    }

    void filterHandsEventsToItsCallback()
    {
        LiteFilter none;
        QObject watched;
        watched.installEventFilter(&none);
        QEvent ev(QEvent::User);
        // With no callback the filter must return false, which lets the event go on to the watched
        // object.
        QVERIFY(!none.eventFilter(&watched, &ev));

        int seen = 0;
        LiteFilter filter(nullptr, [&](QObject *o, QEvent *e) {
            ++seen;
            return o == &watched && e->type() == QEvent::User;
        });
        QVERIFY(filter.eventFilter(&watched, &ev));
        QEvent other(QEvent::Enter);
        QVERIFY(!filter.eventFilter(&watched, &other));
        // The callback ran for both events, including the one it declined, so the filter itself
        // does not sort by type.
        QCOMPARE(seen, 2);
    }
};

// Widgets need a QApplication, which main creates before this call; the result is combined there
// with the other groups' results.
int runSmallWidgetsTests(int argc, char **argv)
{
    SmallWidgetsTests t;
    return ZeltaTest::exec(&t, argc, argv);
}

#include "smallwidgetstests.moc"
