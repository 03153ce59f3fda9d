// Start-up, the connection timers, the pages and menus of the simplified interface, and the
// test pictures lit by the gun's button messages.
#include "liteshelltests.h"
#include "testmain.h"

#include "litefixture.h"
#include "liteirguide.h"
#include "profilepic.h"

#include <QDesktopServices>
#include <QFrame>
#include <QGraphicsEllipseItem>
#include <QGraphicsView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScrollArea>
#include <QTabBar>
#include <QTest>
#include <QUrl>

namespace {
// Takes the window through start-up, connection, page opening, menus and the test pictures, with a
// new fixture for each test. Much of this depends on time: one timer blinks the port selector
// every 550 ms and another, at 250 ms, belongs to the connection, so the effects of choosing or
// dropping a gun are polled instead of compared at once. The tabs live in the page dialog and not
// in the main window's central widget, so a page is brought up by a tile or showPage() before its
// widgets are checked for visibility.
const QString kLit = QStringLiteral("QComboBox { border: 3px solid #E8B008; background-color: "
                                    "#4A3D12; }");
// Both looks of the blinking selector have a 3 px border, so its frame keeps the same width from
// one tick to the next. They are compared as whole strings.
const QString kGrey = QStringLiteral("QComboBox { border: 3px solid #6A6254; }");

// Lists the entries in menu order, hidden ones included, with separators as dashes so that their
// position is checked too.
QStringList menuTexts(QMenu *menu)
{
    QStringList out;
    for (QAction *a : menu->actions())
        out << (a->isSeparator() ? QStringLiteral("---") : a->text());
    return out;
}

// The guide has no parent, so it cannot be found from the main window and the application's
// top-level widgets are searched instead. Gives null when no guide is visible, which lets callers
// poll it.
LiteIrGuide *openGuide()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *g = qobject_cast<LiteIrGuide *>(w); g && g->isVisible())
            return g;
    return nullptr;
}
} // namespace

// Receives the addresses that the desktop would otherwise open in a browser and keeps them in
// order of arrival. The slot's name and its QUrl argument must stay as they are, because
// setUrlHandler() is given the name as a string.
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    void open(const QUrl &url) { urls << url; }
};

class StartupTests : public QObject
{
    Q_OBJECT

private slots:
    void startsOnTheHomePage()
    {
        LiteFixture f;
        guiWindow &w = *f.window;
        const WindowDriver d(w);
        QVERIFY(d.liteHome());
        // In a scroll area of its own, so that a short screen scrolls the page, not the save bar.
        auto *scroller = f.driver()
                             .find<QWidget>("centralwidget")
                             ->findChild<QScrollArea *>(QStringLiteral("liteHomeScroller"));
        QVERIFY(scroller);
        QCOMPARE(scroller->widget(), static_cast<QWidget *>(d.liteHome()));
        QCOMPARE(scroller->parentWidget(), f.driver().find<QWidget>("centralwidget"));
        QCOMPARE(f.driver().find<QVBoxLayout>("verticalLayout_2")->indexOf(scroller), 4);
        // The tabs have the page dialog as their window, so a search that starts at the central
        // widget does not find them. Their tab bar is hidden, which leaves the choice of page to
        // the tiles and showPage().
        QVERIFY(!f.driver()
                     .find<QWidget>("centralwidget")
                     ->isAncestorOf(f.driver().find<QTabWidget>("tabWidget")));
        QCOMPARE(f.driver().find<QTabWidget>("tabWidget")->window(),
                 static_cast<QWidget *>(d.litePages()));
        QVERIFY(f.driver().find<QTabWidget>("tabWidget")->tabBar()->isHidden());
        QVERIFY(d.litePages()->isHidden());
        QCOMPARE(w.windowTitle(), QStringLiteral("Corvanta - Zelta Lightgun APP  v1.0.6"));
        // Read before show(), since a window system may give a window another size when it
        // appears.
        QCOMPARE(w.size(), QSize(1080, 820));
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(d.liteHome()->isVisible());
        QVERIFY(d.liteHome()->card->isVisible());
        QVERIFY(f.driver().find<QPushButton>("confirmButton")->isVisible());
        // Without a gun only tile 4 is enabled; it opens the IR guide, which needs no connection.
        for (int i = 0; i < 6; ++i)
            QCOMPARE(f.tile(i)->isEnabled(), i == 4);
        QVERIFY(!d.liteAccessories()->isVisible());
    }

    void selectorBlinksUntilAGunIsChosen()
    {
        LiteFixture f;
        guiWindow &w = *f.window;
        const WindowDriver d(w);
        QComboBox *selector = f.driver().find<QComboBox>("comPortSelector");
        QCOMPARE(d.litePortBlinkTimer()->interval(), 550);
        QVERIFY(d.litePortBlinkTimer()->isActive());
        // Lit, grey and lit again prove a repeating change, which a single look would not. Each
        // wait of 3000 ms leaves room for five ticks of 550 ms.
        QTRY_COMPARE_WITH_TIMEOUT(selector->styleSheet(), kLit, 3000);
        QTRY_COMPARE_WITH_TIMEOUT(selector->styleSheet(), kGrey, 3000);
        QTRY_COMPARE_WITH_TIMEOUT(selector->styleSheet(), kLit, 3000);

        QVERIFY(f.connect());
        // The next tick, at most 550 ms away, restores the normal look and keeps it.
        QTRY_VERIFY_WITH_TIMEOUT(selector->styleSheet().isEmpty(), 3000);
        // One more tick by hand shows that, with a gun chosen, the tick leaves the normal look
        // alone, without waiting for another interval.
        d.LitePortBlinkTick();
        QVERIFY(selector->styleSheet().isEmpty());

        selector->setCurrentIndex(0); // back to the placeholder: blinking again
        QTRY_VERIFY_WITH_TIMEOUT(!selector->styleSheet().isEmpty(), 3000);
    }

    void tilesFollowTheConnection()
    {
        LiteFixture f;
        guiWindow &w = *f.window;
        const WindowDriver d(w);
        QCOMPARE(d.liteConnectionTimer()->interval(), 250);
        QVERIFY(d.liteConnectionTimer()->isActive());
        QVERIFY(f.connect());
        QTRY_VERIFY_WITH_TIMEOUT(f.allTilesEnabled(), 3000);
        QVERIFY(d.liteHome()->connected);
        // The test does not show the window itself, and isVisible() is false for children of a
        // hidden window. isVisibleTo() tells whether the widget would be seen if the window were
        // shown.
        QVERIFY(!d.liteHome()->card->isVisibleTo(&w));
        QVERIFY(d.liteHome()->banner->isVisibleTo(&w));

        // Opened so that there is something to close: when the gun is let go, this window has to
        // disappear as well.
        d.liteAccessories()->show();
        f.driver()
            .find<QComboBox>("comPortSelector")
            ->setCurrentIndex(0); // the user lets the gun go
        QTRY_VERIFY_WITH_TIMEOUT(!f.tile(0)->isEnabled(), 3000);
        QTRY_VERIFY_WITH_TIMEOUT(!d.liteAccessories()->isVisible(), 3000);
        QVERIFY(f.tile(4)->isEnabled());
        QVERIFY(d.liteHome()->card->isVisibleTo(&w));
    }

    // Tile and tab numbers are not the same: tile 0 opens tab 3 and tile 3 opens tab 4, while
    // tiles 1 and 2 match their tabs. Tiles 4 and 5 are left out because they open windows of
    // their own instead of a tab.
    void tilesOpenTheirPages_data()
    {
        QTest::addColumn<int>("tile");
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("title");
        QTest::newRow("Calibrar") << 0 << 3 << QStringLiteral("Perfiles de calibración");
        QTest::newRow("Mapeo") << 1 << 1 << QStringLiteral("Mapeo de botones");
        QTest::newRow("Identificador") << 2 << 2 << QStringLiteral("Identificador de la pistola");
        QTest::newRow("Pruebas") << 3 << 4 << QStringLiteral("Pruebas de la pistola");
    }
    void tilesOpenTheirPages()
    {
        QFETCH(int, tile);
        QFETCH(int, tab);
        QFETCH(QString, title);
        LiteFixture f;
        QVERIFY(f.connect());
        QTRY_VERIFY(f.allTilesEnabled());
        f.tile(tile)->click();
        LitePageDialog *pages = f.driver().litePages();
        QVERIFY(pages->isVisible());
        QCOMPARE(f.driver().find<QTabWidget>("tabWidget")->currentIndex(), tab);
        QCOMPARE(pages->windowTitle(), title + QStringLiteral(" - Corvanta - Zelta Lightgun APP"));
        QCOMPARE(pages->titleLabel->text(), title);
        // Compared with the main button rather than with a fixed text, so the check holds whether
        // or not there is something to save.
        QCOMPARE(pages->saveButton->text(), f.driver().find<QPushButton>("confirmButton")->text());
        QCOMPARE(pages->saveButton->isEnabled(),
                 f.driver().find<QPushButton>("confirmButton")->isEnabled());
    }

    // Under the theme's rounded borders nothing may sit flush with a box's right or bottom
    // edge: the stick view and the test buttons keep the left margin all round, and the stick
    // dot rests in the middle of its view.
    void testsPageKeepsInsideItsBoxes()
    {
        LiteFixture f;
        guiWindow &w = *f.window;
        const WindowDriver d(w);
        QVERIFY(f.connect());
        d.litePages()->showPage(4, QStringLiteral("Pruebas de la pistola"));
        QVERIFY(QTest::qWaitForWindowExposed(d.litePages()));
        QGraphicsView *view = f.driver().find<QGraphicsView>("analogGfxView");
        const QRect box = f.driver().find<QGroupBox>("analogGroup")->contentsRect();
        const QRect at = view->geometry();
        // The left margin is the measure for the other sides. With a box from 0 to 299 and a view
        // from 9 to 290, the margin is 9 on the left and 299 - 290 = 9 on the right.
        const int left = at.left() - box.left();
        // Without this check a view that fills the box edge to edge would pass, as all its margins
        // would equal 0.
        QVERIFY(left > 0);
        QCOMPARE(box.right() - at.right(), left);
        QCOMPARE(box.bottom() - at.bottom(), left);
        // The dot's centre is converted from scene to viewport coordinates, because its place in
        // the scene does not tell where the view draws it. A distance of 2 is accepted, such as
        // one pixel off in each direction.
        const QPoint dot = view->mapFromScene(d.stickDot()->sceneBoundingRect().center());
        QVERIFY((dot - view->viewport()->rect().center()).manhattanLength() <= 2);

        const QRect buttons = f.driver().find<QGroupBox>("btnsGroup")->contentsRect();
        // Maps a label's rectangle to the group box, since geometry() is relative to the direct
        // parent, which need not be that box.
        const auto inButtons = [&](QWidget *label) {
            return QRect(label->mapTo(f.driver().find<QGroupBox>("btnsGroup"), QPoint(0, 0)),
                         label->size());
        };
        const int buttonsLeft = inButtons(d.testLabels().at(0)).left() - buttons.left();
        QVERIFY(buttonsLeft > 0);
        // Label 4 is the last of the five indicators that stay visible, so its right edge is the
        // one that must keep the margin.
        QCOMPARE(buttons.right() - inButtons(d.testLabels().at(4)).right(), buttonsLeft);
    }

    // The header lines up with the home page under it rather than running to the window's
    // edges: the port selector ends where the tiles end.
    void headerLinesUpWithTheHomePage()
    {
        LiteFixture f;
        guiWindow &w = *f.window;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QComboBox *selector = f.driver().find<QComboBox>("comPortSelector");
        QToolButton *lastTile = WindowDriver(w).liteHome()->tiles.last();
        // Both right edges are converted to window coordinates, as the two widgets have different
        // parents. Each is taken at x = width, one pixel past the last column, so the two values
        // can be compared directly.
        const int selectorRight = selector->mapTo(&w, QPoint(selector->width(), 0)).x();
        const int tilesRight = lastTile->mapTo(&w, QPoint(lastTile->width(), 0)).x();
        QCOMPARE(selectorRight, tilesRight);
        // Equal edges alone would also be found if both widgets ran to the window's border, so the
        // gap must be larger than the layout's own right margin.
        QVERIFY(w.width() - selectorRight >
                f.driver().find<QVBoxLayout>("verticalLayout_2")->contentsMargins().right());
    }

    void pagesAreTrimmed()
    {
        LiteFixture f;
        guiWindow &w = *f.window;
        const WindowDriver d(w);
        QVERIFY(f.driver()
                    .find<QLabel>("settingsDescText")
                    ->text()
                    .startsWith(QStringLiteral(
                        "<p>Elegí el número de jugador (P1 a P4) de esta pistola.")));
        QVERIFY(f.connect());
        d.litePages()->showPage(2, QStringLiteral("Identificador de la pistola"));
        // The page has to be the current one for this to mean anything, because on any other tab
        // isVisible() is false for every box. The USB box, visible on the same page, confirms that
        // the page is really showing.
        for (QWidget *box : {static_cast<QWidget *>(f.driver().find<QGroupBox>("forceFeedbackBox")),
                             static_cast<QWidget *>(f.driver().find<QGroupBox>("lightingBox")),
                             static_cast<QWidget *>(f.driver().find<QGroupBox>("inputBox")),
                             static_cast<QWidget *>(f.driver().find<QGroupBox>("uiuxBox")),
                             static_cast<QWidget *>(f.driver().find<QGroupBox>("i2cGroup"))})
            QVERIFY(!box->isVisible());
        QVERIFY(f.driver().find<QGroupBox>("tinyUSBGroupbox")->isVisible());

        d.litePages()->showPage(4, QStringLiteral("Pruebas de la pistola"));
        // Indicators from 5 on are hidden but still exist, and gunButtonsLightThePictures() relies
        // on them still being coloured.
        for (int i = 0; i < d.testLabels().size(); ++i) {
            QCOMPARE(d.testLabels().at(i)->isVisible(), i < 5);
            if (i < 5)
                QCOMPARE(d.testLabels().at(i)->height(), 64);
        }
        QCOMPARE(f.driver().find<QPushButton>("solenoidTestBtn")->text(),
                 QStringLiteral("Probar recoil"));
        QVERIFY(f.driver().find<QPushButton>("solenoidTestBtn")->isVisible());
        for (QWidget *hidden :
             {static_cast<QWidget *>(f.driver().find<QLabel>("tmp36Label")),
              static_cast<QWidget *>(f.driver().find<QPushButton>("rumbleTestBtn")),
              static_cast<QWidget *>(f.driver().find<QPushButton>("redLedTestBtn")),
              static_cast<QWidget *>(f.driver().find<QPushButton>("greenLedTestBtn")),
              static_cast<QWidget *>(f.driver().find<QPushButton>("blueLedTestBtn")),
              static_cast<QWidget *>(f.driver().find<QPushButton>("testBtn")),
              static_cast<QWidget *>(f.driver().find<QGroupBox>("dangerZoneBox"))})
            QVERIFY(!hidden->isVisible());
        QVERIFY(d.liteTestPicLeft()->isVisible() && d.liteTestPicRight()->isVisible());
        QVERIFY(d.liteTestPicLeft()->testAttribute(Qt::WA_TransparentForMouseEvents));
        // The picture sits in a layout nested in the grid, so the loop looks for the grid item
        // whose layout contains it and reads that item's cell. The starting values of -1 make the
        // comparison fail if none is found. The expected result is row 3, column 0, one row high
        // and five columns wide.
        int row = -1, column = -1, rowSpan = 0, columnSpan = 0;
        for (int i = 0; i < f.driver().find<QGridLayout>("btnsLayout")->count(); ++i)
            if (QLayout *l = f.driver().find<QGridLayout>("btnsLayout")->itemAt(i)->layout();
                l && l->indexOf(d.liteTestPicLeft()) >= 0)
                f.driver()
                    .find<QGridLayout>("btnsLayout")
                    ->getItemPosition(i, &row, &column, &rowSpan, &columnSpan);
        QCOMPARE(QList<int>({row, column, rowSpan, columnSpan}), QList<int>({3, 0, 1, 5}));

        d.litePages()->showPage(3, QStringLiteral("Perfiles de calibración"));
        QVERIFY(!f.driver().find<QLabel>("layoutHeader")->isVisible());
        QVERIFY(!f.driver().find<QFrame>("line_3")->isVisible());
        auto *tip = f.driver()
                        .find<QWidget>("profilesScrollContents")
                        ->findChild<QFrame *>(QStringLiteral("liteTip"));
        QVERIFY(tip);
        // Index 1, with the profiles box at 0, puts the tip directly below the profiles.
        QCOMPARE(f.driver().find<QVBoxLayout>("verticalLayout_16")->indexOf(tip), 1);
        QCOMPARE(f.driver()
                     .find<QVBoxLayout>("verticalLayout_16")
                     ->indexOf(f.driver().find<QGroupBox>("profilesBox")),
                 0);
        // The tip's labels are recognised by what they contain, not by name or order: one must
        // hold the advice and one a picture 360 pixels wide. The flags are only ever set, so
        // further labels do no harm.
        bool tipText = false, picture = false;
        for (QLabel *l : tip->findChildren<QLabel *>()) {
            tipText |= l->text().contains(QStringLiteral("Consejo: calibrá con la mira del cañón"));
            picture |= !l->pixmap().isNull() && l->pixmap().width() == 360;
        }
        QVERIFY(tipText && picture);
    }

    void helpMenuIsReplaced()
    {
        LiteFixture f;
        QVERIFY(!f.driver().find<QMenu>("menuView")->menuAction()->isVisible());
        QCOMPARE(menuTexts(f.driver().find<QMenu>("menuHelp")),
                 (QStringList{
                     QStringLiteral("Sitio web de Corvanta"),
                     QStringLiteral("Corvanta en redes sociales"), QStringLiteral("---"),
                     QStringLiteral("Guía de sensores IR"), QStringLiteral("Actualizar firmware…"),
                     QStringLiteral("Configuración avanzada"), QStringLiteral("Soporte técnico"),
                     QStringLiteral("Comprobar puntería")}));
        // The entries are triggered by position from here on, so the order checked above matters:
        // 0 and 1 open web pages, 2 is the separator, 3 is the IR guide and 6 is support.
        const QList<QAction *> actions = f.driver().find<QMenu>("menuHelp")->actions();
        QVERIFY(actions.at(6)->isEnabled());

        UrlCatcher catcher;
        // Only https is redirected, so an entry with another scheme would not be caught and the
        // count would fall short. The handler is removed right after the two clicks, as it refers
        // to an object local to this test.
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "open");
        actions.at(0)->trigger();
        actions.at(1)->trigger();
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        QCOMPARE(catcher.urls.size(), 2);
        QVERIFY(catcher.urls.at(0) != catcher.urls.at(1));
        QVERIFY(catcher.urls.at(0).isValid() && catcher.urls.at(1).isValid());

        actions.at(3)->trigger();
        QTRY_VERIFY(openGuide());
        LiteIrGuide *guide = openGuide();
        QVERIFY(guide->isFullScreen());
        QCOMPARE(guide->parentWidget(), nullptr);
        // A QPointer becomes null when its object is deleted, so the wait after Escape checks that
        // the guide is destroyed and not merely hidden.
        QPointer<LiteIrGuide> watch(guide);
        QTest::keyClick(guide, Qt::Key_Escape);
        QTRY_VERIFY(watch.isNull());

        f.tile(4)->click(); // the tile opens a new one, also without a gun
        QTRY_VERIFY(openGuide());
        watch = openGuide();
        // Closing the window is the second way out and has to delete the guide just as Escape
        // does.
        watch->close();
        QTRY_VERIFY(watch.isNull());
    }

    void gunButtonsLightThePictures()
    {
        LiteFixture f;
        guiWindow &w = *f.window;
        const WindowDriver d(w);
        QVERIFY(f.connect());
        f.gun.pressButton(0);
        // The press arrives as a message from the gun, so the first check polls. The right picture
        // and the label are expected to have changed along with the left one and are compared at
        // once.
        QTRY_VERIFY(d.liteTestPicLeft()->pressedIds().contains(0));
        QVERIFY(d.liteTestPicRight()->pressedIds().contains(0));
        QCOMPARE(d.testLabels().at(0)->styleSheet(),
                 QStringLiteral("background-color: #FF0000; font: bold"));
        f.gun.pressButton(3);
        QTRY_VERIFY(d.liteTestPicRight()->pressedIds().contains(3));
        f.gun.releaseButton(0);
        QTRY_VERIFY(!d.liteTestPicLeft()->pressedIds().contains(0));
        // Button 3 is still held, so releasing button 0 must take out that one number and not
        // clear the set.
        QCOMPARE(d.liteTestPicRight()->pressedIds(), QSet<int>{3});

        // Button C and up colour their (hidden) indicators only.
        f.gun.pressButton(5);
        // Waiting for the label proves that the press has been handled; only then does it mean
        // something that the pictures still show just button 3.
        QTRY_COMPARE(d.testLabels().at(5)->styleSheet(),
                     QStringLiteral("background-color: #FF0000; font: bold"));
        QCOMPARE(d.liteTestPicLeft()->pressedIds(), QSet<int>{3});
        QCOMPARE(d.liteTestPicRight()->pressedIds(), QSet<int>{3});
        // Neither -1 nor 13 has a place in the pictures, so pressing them must leave the set as it
        // was.
        d.LiteTestPress(-1, true);
        d.LiteTestPress(13, true);
        QCOMPARE(d.liteTestPicRight()->pressedIds(), QSet<int>{3});
    }
};

int runStartupTests(int argc, char **argv)
{
    StartupTests t;
    return ZeltaTest::exec(&t, argc, argv);
}

#include "startuptests.moc"
