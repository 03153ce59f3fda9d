// Two screens (the offscreen platform's, from a JSON file: a 1920 x 1080 primary and a
// 1280 x 1024 one beside it, as a TV would be): the full-screen windows open on the screen the
// main window is on, take that screen's size for their scene and draw everything inside it.
// Over the aim check the pointer is blank, despite the theme's reticle; elsewhere it is the
// reticle. Also here: the main window's remembered size, and where a window maximises
// instead of placing itself.
#include "aimchecklink.h"
#include "appaimcheckwindow.h"
#include "appcaliwindow.h"
#include "appdesktopsession.h"
#include "appmemory.h"
#include "corvantatheme.h"
#include "liteirguide.h"
#include "pointershape.h"
#include "quitsignals.h"
#include "screenfit.h"
#include "testmain.h"
#include "windowdriver.h"

#include <QAction>
#include <QApplication>
#include <QGraphicsItem>
#include <QPointer>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

namespace {

// `value()` gives a null pointer for an index outside the list, where `at()` would assert.
// initTestCase() settles that 0 and 1 exist; if it fails, Qt Test does not run the tests that
// dereference the result.
QScreen *screenAt(int index)
{
    return QGuiApplication::screens().value(index);
}

// Shows the main window on `screen`; true once the window is there.
bool putOn(guiWindow &w, QScreen *screen)
{
    w.setScreen(screen);
    // Forty pixels in from the screen's corner, so the window's origin lies clearly on that
    // screen: (1960, 40) for the second one.
    w.move(screen->geometry().topLeft() + QPoint(40, 40));
    w.show();
    // Polled with the event loop running, since the move may take effect only after show(). It
    // gives up after the default five seconds of qWaitFor() and returns false, which is why
    // callers wrap the call in QVERIFY.
    return QTest::qWaitFor([&] { return w.screen() == screen; });
}

// Visible items that lie wholly outside the scene's rectangle: drawn nowhere on the screen.
QStringList itemsOutside(const QGraphicsScene &scene)
{
    QStringList out;
    // An item that only reaches over an edge still intersects and passes: on the 1280 wide scene
    // one from x 1200 to 1400 is accepted, one starting at 1500 is listed. Empty rectangles are
    // left out first because `intersects()` is false for them wherever they are, so they would be
    // reported even in the middle of the scene.
    for (const QGraphicsItem *item : scene.items())
        if (item->isVisible() && !item->boundingRect().isEmpty() &&
            !item->sceneBoundingRect().intersects(scene.sceneRect()))
            out << QStringLiteral("type %1 at %2,%3")
                       .arg(item->type())
                       .arg(item->sceneBoundingRect().x())
                       .arg(item->sceneBoundingRect().y());
    return out;
}

} // namespace

// Each test that needs a main window builds its own. What outlives a test belongs to the
// application: the override cursor, the pointer's position and the stored settings. A test that
// takes away the cursor or writes settings therefore puts things back at its end.
class tst_Screens : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The count comes first because a failed QCOMPARE leaves the function, which keeps the
        // last line from dereferencing a second screen that is not there.
        QCOMPARE(QGuiApplication::screens().size(), 2);
        QCOMPARE(QGuiApplication::primaryScreen(), screenAt(0));
        QCOMPARE(screenAt(1)->geometry(), QRect(1920, 0, 1280, 1024));
    }

    void caliWindowsOnTheMainWindowsScreen_data()
    {
        QTest::addColumn<int>("screen");
        QTest::addColumn<int>("mode");
        // Two screens by three modes make six rows, such as "alignment on screen 1". The mode is
        // the number that NewCaliWindow() takes and WindowExiting() hands back.
        for (int screen : {0, 1})
            for (const auto &[mode, name] :
                 {std::pair{0, "calibration"}, std::pair{1, "alignment"}, std::pair{2, "IR test"}})
                QTest::addRow("%s on screen %d", name, screen) << screen << mode;
    }

    void caliWindowsOnTheMainWindowsScreen()
    {
        QFETCH(int, screen);
        QFETCH(int, mode);
        QScreen *where = screenAt(screen);
        guiWindow w;
        QVERIFY(putOn(w, where));
        const WindowDriver d(w);
        d.NewCaliWindow(mode);
        // A QPointer turns null when the window is destroyed, which the last line of the test
        // waits for; a plain pointer would dangle there.
        QPointer<AppCaliWindow> cali = d.caliWindow();
        QVERIFY(cali);
        QVERIFY(QTest::qWaitForWindowExposed(cali));
        QCOMPARE(cali->windowHandle()->screen(), where);
        QCOMPARE(cali->geometry(), where->geometry());
        // The scene has its own coordinates from (0, 0), also on the second screen, whose geometry
        // starts at x 1920. That is why the size is compared here and not the geometry.
        QCOMPARE(cali->scene.sceneRect(), QRectF(QPointF(0, 0), where->size()));
        QCOMPARE(itemsOutside(cali->scene), QStringList());
        if (mode == 2) {
            // A point the gun sees at its space's centre is drawn at the screen's centre.
            int points[12];
            // Six x, y pairs, all at (960, 540). On the primary screen the mark belongs at the
            // same numbers, on the second at (640, 512), so it is the second screen's row that
            // shows the points being scaled. The first mark stands for all six.
            for (int i = 0; i < 6; ++i) {
                points[2 * i] = 960;
                points[2 * i + 1] = 540;
            }
            cali->TestModeDraw(points);
            const QPointF centre = cali->irPointMarks[0]->sceneBoundingRect().center();
            QVERIFY(qAbs(centre.x() - where->size().width() / 2.0) < 1.0);
            QVERIFY(qAbs(centre.y() - where->size().height() / 2.0) < 1.0);
        }
        // The window is ended through its own signal. QTRY_VERIFY keeps the event loop turning
        // until the object is really destroyed; a window that was merely hidden would fail.
        emit cali->WindowExiting(mode);
        QTRY_VERIFY(!cali);
    }

    void aimCheckAndGuideOnTheMainWindowsScreen_data()
    {
        QTest::addColumn<int>("screen");
        QTest::newRow("primary") << 0;
        QTest::newRow("second") << 1;
    }

    void aimCheckAndGuideOnTheMainWindowsScreen()
    {
        QFETCH(int, screen);
        QScreen *where = screenAt(screen);
        guiWindow w;
        QVERIFY(putOn(w, where));
        const WindowDriver d(w);

        d.aimCheck()->helpAction->trigger();
        QPointer<AppAimCheckWindow> check = d.aimCheck()->checkWindow();
        QVERIFY(check);
        QVERIFY(QTest::qWaitForWindowExposed(check));
        QCOMPARE(check->windowHandle()->screen(), where);
        QCOMPARE(check->screenRect(), where->geometry());
        QCOMPARE(check->geometry(), where->geometry());
        // Targets are compared in the window's own coordinates, so this rectangle starts at (0, 0)
        // on both screens.
        const QRectF inside(QPointF(0, 0), where->size());
        QVERIFY(inside.contains(check->currentTarget()));
        QTest::keyClick(check, Qt::Key_Escape);
        QTRY_VERIFY(!check);
        // The window being gone is not enough: the link must also report that it is idle before
        // the guide is opened.
        QTRY_VERIFY(!d.aimCheck()->busy());

        d.LiteIrGuideOpen();
        LiteIrGuide *guide = nullptr;
        // The guide is looked for among the application's top-level widgets, and the visibility
        // test passes over one that exists but is not shown.
        for (QWidget *top : QApplication::topLevelWidgets())
            if (auto *g = qobject_cast<LiteIrGuide *>(top); g && g->isVisible())
                guide = g;
        QVERIFY(guide);
        QVERIFY(QTest::qWaitForWindowExposed(guide));
        QCOMPARE(guide->windowHandle()->screen(), where);
        QCOMPARE(guide->geometry(), where->geometry());
        guide->close();
    }

    void pointerBlankOverTheAimCheckOnly()
    {
        guiWindow w;
        QVERIFY(putOn(w, screenAt(1)));
        const WindowDriver d(w);
        QCOMPARE(overrideShape(), Qt::BitmapCursor); // the theme's reticle
        // The pointer is placed on the second screen before the aim check opens there, so the new
        // window comes up beneath it. The next test is the counterpart, with the pointer
        // elsewhere.
        QCursor::setPos(screenAt(1)->geometry().center());

        d.aimCheck()->helpAction->trigger();
        QPointer<AppAimCheckWindow> check = d.aimCheck()->checkWindow();
        QVERIFY(QTest::qWaitForWindowExposed(check));
        QCOMPARE(overrideShape(), Qt::BlankCursor);
        // To the other screen and back.
        QEvent leave(QEvent::Leave);
        // sendEvent() runs the window's handler before it returns, so the shape can be compared on
        // the next line without waiting.
        QApplication::sendEvent(check, &leave);
        QCOMPARE(overrideShape(), Qt::BitmapCursor);
        // The positions are local, in the window and global: (10, 10) in a window that starts at x
        // 1920 is (1930, 10) on the desktop.
        QEnterEvent enter(QPointF(10, 10), QPointF(10, 10), QPointF(1930, 10));
        QApplication::sendEvent(check, &enter);
        QCOMPARE(overrideShape(), Qt::BlankCursor);
        QApplication::sendEvent(check, &enter); // a second enter stacks nothing
        QTest::keyClick(check, Qt::Key_Escape);
        QTRY_VERIFY(!check);
        // The reticle is back, once: one restore takes the application back to no override.
        QCOMPARE(overrideShape(), Qt::BitmapCursor);
        QApplication::restoreOverrideCursor();
        QVERIFY(!QGuiApplication::overrideCursor());
        // The check above has emptied the stack of override cursors. The next test expects the
        // reticle, so one is set again.
        QApplication::setOverrideCursor(CorvantaTheme::reticleCursor(40));
    }

    void pointerStaysWhenTheAimCheckOpensOnTheOtherScreen()
    {
        guiWindow w;
        QVERIFY(putOn(w, screenAt(1)));
        // With the pointer on the primary screen the window opens without being entered, so
        // nothing should replace the reticle.
        QCursor::setPos(screenAt(0)->geometry().center());
        const WindowDriver d(w);
        d.aimCheck()->helpAction->trigger();
        QPointer<AppAimCheckWindow> check = d.aimCheck()->checkWindow();
        QVERIFY(QTest::qWaitForWindowExposed(check));
        QCOMPARE(overrideShape(), Qt::BitmapCursor);
        QTest::keyClick(check, Qt::Key_Escape);
        QTRY_VERIFY(!check);
    }

    void windowSizeRemembered_data()
    {
        QTest::addColumn<QSize>("kept");
        QTest::addColumn<QSize>("opened");
        // An invalid `opened` stands for the size the main window takes by itself, which the test
        // measures as `usual`.
        QTest::newRow("none kept") << QSize() << QSize();
        QTest::newRow("kept") << QSize(1000, 700) << QSize(1000, 700);
        QTest::newRow("kept larger than the screen")
            << QSize(5000, 3000)
            << QSize(1920 - ScreenFit::kFrameAllowanceWidth, 1080 - ScreenFit::kFrameAllowance);
    }

    void windowSizeRemembered()
    {
        QFETCH(QSize, kept);
        QFETCH(QSize, opened);
        QSettings().remove(QStringLiteral("window/size"));
        if (kept.isValid())
            AppMemory::rememberWindowSize(kept);
        guiWindow w;
        // Measured before the session exists, because constructing AppDesktopSession is what gives
        // the window its remembered size.
        const QSize usual = w.size();
        AppQuitSignals signalsCaught;
        AppDesktopSession session(w, signalsCaught);
        QCOMPARE(w.size(), opened.isValid() ? opened : usual);
        w.resize(1100, 750);
        session.rememberWindow();
        QCOMPARE(AppMemory::windowSize(), QSize(1100, 750));
        QSettings().remove(QStringLiteral("window/size"));
    }

    void foldersRemembered()
    {
        QTemporaryDir kept;
        const QString fallback = QDir::homePath();
        QSettings().remove(QStringLiteral("folders"));
        QCOMPARE(AppMemory::folder(AppMemory::Folder::Configuration, fallback), fallback);
        // The file is never created: a file's path goes in and its folder comes out. Only the
        // folder has to exist, as the removal further down shows.
        AppMemory::rememberFileFolder(AppMemory::Folder::Configuration,
                                      kept.filePath(QStringLiteral("mine.zelta.json")));
        QCOMPARE(AppMemory::folder(AppMemory::Folder::Configuration, fallback), kept.path());
        QCOMPARE(AppMemory::fileIn(AppMemory::Folder::Configuration, fallback,
                                   QStringLiteral("b.zelta.json")),
                 kept.filePath(QStringLiteral("b.zelta.json")));
        // Each kind its own; a cancelled dialog changes nothing.
        QCOMPARE(AppMemory::folder(AppMemory::Folder::Layout, fallback), fallback);
        AppMemory::rememberFileFolder(AppMemory::Folder::Configuration, QString());
        QCOMPARE(AppMemory::folder(AppMemory::Folder::Configuration, fallback), kept.path());
        // A folder gone since (a USB stick taken out) falls back.
        kept.remove();
        QCOMPARE(AppMemory::folder(AppMemory::Folder::Configuration, fallback), fallback);
        QSettings().remove(QStringLiteral("folders"));
    }

    void maximiseWhereAWindowCannotPlaceItself_data()
    {
        QTest::addColumn<QSize>("wanted");
        QTest::addColumn<QRect>("available");
        QTest::addColumn<bool>("canPlace");
        QTest::addColumn<bool>("maximise");
        const QSize frame(ScreenFit::kFrameAllowanceWidth, ScreenFit::kFrameAllowance);
        const QRect small(0, 0, 1024, 600), large(0, 0, 1920, 1080);
        QTest::newRow("Wayland, too tall") << QSize(1080, 820) << small << false << true;
        QTest::newRow("Wayland, fits") << QSize(1080, 820) << large << false << false;
        // One pixel over: the wanted width plus the frame's allowance is 1921 on a screen 1920
        // wide. A comparison that is off by one, or that forgets the frame, fails this row.
        QTest::newRow("Wayland, just too wide")
            << QSize(1920 - frame.width() + 1, 600) << large << false << true;
        // The same sizes as in the first row; only `canPlace` differs, and it alone turns the
        // answer to false.
        QTest::newRow("X11, too tall: sized and placed")
            << QSize(1080, 820) << small << true << false;
    }

    void maximiseWhereAWindowCannotPlaceItself()
    {
        QFETCH(QSize, wanted);
        QFETCH(QRect, available);
        QFETCH(bool, canPlace);
        QFETCH(bool, maximise);
        const QSize frame(ScreenFit::kFrameAllowanceWidth, ScreenFit::kFrameAllowance);
        // The function gets everything as arguments, so the Wayland rows need neither a window nor
        // a Wayland session.
        QCOMPARE(ScreenFit::maximiseInstead(wanted, available, frame, canPlace), maximise);
    }
};

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QTranslator translator;
    CorvantaTheme::apply(app, translator);
    // QSettings() chooses its store by these two names, so the entries the tests write and remove
    // are kept under tst_screens.
    QApplication::setOrganizationName(QStringLiteral("Corvanta"));
    QApplication::setApplicationName(QStringLiteral("tst_screens"));
    tst_Screens t;
    return ZeltaTest::exec(&t, argc, argv);
}

#include "tst_screens.moc"
