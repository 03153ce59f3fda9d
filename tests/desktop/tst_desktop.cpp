// The windows on a desktop: a real X server with a window manager (tests/support/x11-session),
// once per screen size, the theme applied as at start-up. What only a window system decides
// is tested here: which page a dialog shows after a download, what fits in a window the
// manager sized, where a full-screen window's drawing lands, and where keyboard focus goes.
#include "appcaliwindow.h"
#include "connectedgun.h"
#include "corvantatheme.h"
#include "guiwindow.h"
#include "litehome.h"
#include "litepagedialog.h"
#include "modaldialogs.h"
#include "profilepic.h"
#include "testmain.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGraphicsRectItem>
#include <QGraphicsView>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QTranslator>

namespace {

// The tabs behind the pages (page dialog index, as the home page's tiles ask for them).
enum Tab
{
    Pins = 0,
    Mapping = 1,
    Identity = 2,
    Profiles = 3,
    Tests = 4
};

QString pageTitle(int tab)
{
    switch (tab) {
    case Mapping:
        return QStringLiteral("Mapeo de botones");
    case Identity:
        return QStringLiteral("Identificador de la pistola");
    case Profiles:
        return QStringLiteral("Perfiles de calibración");
    default:
        return QStringLiteral("Pruebas de la pistola");
    }
}

// Whether `child` lies whole inside the visible part of `area`.
bool wholeInView(const QScrollArea *area, const QWidget *child)
{
    const QRect inViewport(child->mapTo(area->viewport(), QPoint(0, 0)), child->size());
    return child->isVisible() && area->viewport()->rect().contains(inViewport);
}

// Lets the window manager map, frame and size a window, and the layouts settle after it.
bool settled(QWidget *window)
{
    if (!QTest::qWaitForWindowExposed(window))
        return false;
    QSize last;
    int steady = 0;
    // Done once the size the manager gave has held over a few turns of the event loop.
    return QTest::qWaitFor(
        [&] {
            steady = window->size() == last ? steady + 1 : 0;
            last = window->size();
            return steady >= 5;
        },
        5000);
}

} // namespace

class TestDesktop : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void downloadLeavesThePageShown_data();
    void downloadLeavesThePageShown();
    void advancedMappingShowsWholeRows();
    void advancedTestsFitsItsWidth();
    void calibrationPageFitsAndOpensAtItsTop();
    void alignmentBoxesCentredOnTheirSpots();
    void tabOntoATileShowsAndEnterOpensIt();
    void homeTilesWholeWithTheIdentityWarning();
    void keysSaveHelpAndQuit();

private:
    QSize screen;
};

void TestDesktop::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    screen = QGuiApplication::primaryScreen()->geometry().size();
    qInfo("screen %dx%d (logical), device pixel ratio %.2f", screen.width(), screen.height(),
          QGuiApplication::primaryScreen()->devicePixelRatio());
}

void TestDesktop::downloadLeavesThePageShown_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<bool>("advanced");
    for (int tab : {Mapping, Identity, Profiles, Tests})
        QTest::addRow("%s", qPrintable(pageTitle(tab))) << tab << false;
    for (int tab : {Mapping, Profiles, Tests})
        QTest::addRow("advanced, %s", qPrintable(pageTitle(tab))) << tab << true;
}

// Re-picking the gun downloads its settings again, as an aim check or a firmware update does
// when the gun comes back: the page open before shows the same tab after it.
void TestDesktop::downloadLeavesThePageShown()
{
    QFETCH(int, tab);
    QFETCH(bool, advanced);
    ConnectedGun f;
    f.window->show();
    QVERIFY(f.connect());
    LitePageDialog *pages = f.driver().litePages();
    if (advanced) {
        pages->showAdvanced(QStringLiteral("Configuración avanzada"));
        pages->tabs->setCurrentIndex(tab);
    } else {
        pages->showPage(tab, pageTitle(tab));
    }
    QVERIFY(settled(pages));
    const QString title = pages->titleLabel->text();

    f.driver().find<QComboBox>("comPortSelector")->setCurrentIndex(0);
    QVERIFY(f.connect());
    QVERIFY(pages->isVisible());
    QCOMPARE(pages->tabs->currentIndex(), tab);
    QCOMPARE(pages->titleLabel->text(), title);
    QCOMPARE(pages->tabs->tabBar()->isVisible(), advanced);
}

// The help box and the gun pictures give up their height before the rows do.
void TestDesktop::advancedMappingShowsWholeRows()
{
    ConnectedGun f;
    f.window->show();
    QVERIFY(f.connect());
    LitePageDialog *pages = f.driver().litePages();
    pages->showAdvanced(QStringLiteral("Configuración avanzada"));
    pages->tabs->setCurrentIndex(Mapping);
    QVERIFY(settled(pages));
    auto *area = f.driver().find<QScrollArea>("buttonFuncScroller");
    int whole = 0;
    for (QGroupBox *row : f.driver().btnFuncRows())
        whole += wholeInView(area, row) ? 1 : 0;
    QVERIFY2(whole >= 3, qPrintable(QStringLiteral("%1 whole rows in a %2x%3 view")
                                        .arg(whole)
                                        .arg(area->viewport()->width())
                                        .arg(area->viewport()->height())));
    // Inside the screen's free area, title bar included.
    const QRect room = pages->screen()->availableGeometry();
    QVERIFY2(room.contains(pages->frameGeometry()),
             qPrintable(QStringLiteral("%1x%2 at %3,%4 on %5x%6")
                            .arg(pages->frameGeometry().width())
                            .arg(pages->frameGeometry().height())
                            .arg(pages->frameGeometry().x())
                            .arg(pages->frameGeometry().y())
                            .arg(room.width())
                            .arg(room.height())));
}

// The tests tab's right-hand column stays beside the left one, not under a scroll bar, on a
// screen as wide as the page dialog's usual size.
void TestDesktop::advancedTestsFitsItsWidth()
{
    if (screen.width() < 1366)
        QSKIP("narrower than the page's usual width: the tab scrolls sideways there");
    ConnectedGun f;
    f.window->show();
    QVERIFY(f.connect());
    LitePageDialog *pages = f.driver().litePages();
    pages->showAdvanced(QStringLiteral("Configuración avanzada"));
    pages->tabs->setCurrentIndex(Tests);
    QVERIFY(settled(pages));
    auto *area = f.driver().find<QScrollArea>("testScrollArea");
    QCOMPARE(area->horizontalScrollBar()->maximum(), 0);
}

// The calibration page needs no scrolling where the dialog has its usual size, and opens at
// its top however it was left.
void TestDesktop::calibrationPageFitsAndOpensAtItsTop()
{
    ConnectedGun f;
    f.window->show();
    QVERIFY(f.connect());
    LitePageDialog *pages = f.driver().litePages();
    pages->showPage(Profiles, pageTitle(Profiles));
    QVERIFY(settled(pages));
    auto *area = f.driver().find<QScrollArea>("profilesScrollArea");
    if (screen.height() >= 1080 && QGuiApplication::primaryScreen()->devicePixelRatio() < 1.25)
        QCOMPARE(area->verticalScrollBar()->maximum(), 0);
    area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
    pages->hide();
    pages->showPage(Profiles, pageTitle(Profiles));
    QVERIFY(settled(pages));
    QCOMPARE(area->verticalScrollBar()->value(), 0);
}

// Each box's centre lands, on the screen, on the x (and y) its layout gives it, and nothing
// solid covers it: the player lines an emitter up with the box's middle.
void TestDesktop::alignmentBoxesCentredOnTheirSpots()
{
    AppCaliWindow w(nullptr, 1);
    w.showFullScreen();
    QVERIFY(settled(&w));
    QTRY_COMPARE(w.geometry(), w.screen()->geometry());
    auto *view = w.findChild<QGraphicsView *>();
    const QRectF scene = w.scene.sceneRect();
    const qreal W = scene.width(), H = scene.height();
    const qreal a = W / H > 1.4 ? 0.3 : 0.2, b = W / H > 1.4 ? 0.7 : 0.8;
    const qreal s = w.GetTextScale(1);
    // Specified centres: the red boxes in two columns at the top and bottom edges, the green
    // ones at the middle of each edge; each hangs 10 px over its edge and reaches 10s in.
    const qreal topY = (-10 + 10 * s) / 2, bottomY = H - (10 * s - 10) / 2;
    const QPointF red[4] = {{a * W, topY}, {b * W, topY}, {a * W, bottomY}, {b * W, bottomY}};
    const QPointF green[4] = {{W / 2, topY},
                              {W / 2, bottomY},
                              {(-10 + 10 * s) / 2, H / 2},
                              {W - (10 * s - 10) / 2, H / 2}};
    const auto check = [&](QGraphicsRectItem *box, const QPointF &expected, const char *name) {
        const QPointF centre = box->sceneBoundingRect().center();
        // Where the scene point is drawn on the screen (the window covers it from 0, 0).
        const QPoint drawn = view->viewport()->mapToGlobal(view->mapFromScene(centre)) -
                             w.screen()->geometry().topLeft();
        QVERIFY2(qAbs(drawn.x() - expected.x()) <= 1 && qAbs(drawn.y() - expected.y()) <= 1,
                 qPrintable(QStringLiteral("%1 drawn at %2, %3 instead of %4, %5")
                                .arg(QLatin1String(name))
                                .arg(drawn.x())
                                .arg(drawn.y())
                                .arg(expected.x())
                                .arg(expected.y())));
        // The whole box shows, not only the part another box leaves: its middle and the
        // middles of its four sides (2 px in) are under nothing solid.
        const QRectF r = box->rect().adjusted(2, 2, -2, -2);
        for (const QPointF &p :
             {r.center(), QPointF(r.left(), r.center().y()), QPointF(r.right(), r.center().y()),
              QPointF(r.center().x(), r.top()), QPointF(r.center().x(), r.bottom())}) {
            for (QGraphicsItem *above : w.scene.items(p)) {
                if (above == box)
                    break;
                auto *shape = dynamic_cast<QAbstractGraphicsShapeItem *>(above);
                QVERIFY2(!shape || shape->brush().style() == Qt::NoBrush ||
                             shape->brush().color().alpha() < 255,
                         qPrintable(QStringLiteral("%1 covered at %2, %3")
                                        .arg(QLatin1String(name))
                                        .arg(p.x())
                                        .arg(p.y())));
            }
        }
    };
    for (int i = 0; i < 4; ++i) {
        check(w.alignRedBoxes[i], red[i], "red box");
        check(w.alignGreenBoxes[i], green[i], "green box");
    }
}

void TestDesktop::tabOntoATileShowsAndEnterOpensIt()
{
    ConnectedGun f;
    f.window->show();
    QVERIFY(f.connect());
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
    LiteHome *home = f.driver().liteHome();
    QToolButton *first = home->tiles.at(0);
    QToolButton *second = home->tiles.at(1);
    // The tiles unlock on the connection's next tick.
    QTRY_VERIFY(second->isEnabled());
    // Focus on the first tile, and on from it with Tab as a player would.
    first->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(first->hasFocus());
    const QImage unfocused = second->grab().toImage();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTRY_VERIFY(second->hasFocus());
    QVERIFY2(second->grab().toImage() != unfocused, "a focused tile looks as an unfocused one");

    QTest::keyClick(second, Qt::Key_Return);
    LitePageDialog *pages = f.driver().litePages();
    QTRY_VERIFY(pages->isVisible());
    QCOMPARE(pages->tabs->currentIndex(), int(Mapping));
    QCOMPARE(pages->titleLabel->text(), pageTitle(Mapping));
}

// Two guns with one identity add a warning above the pictures: the pictures give up the
// height it takes, and every tile stays whole in view without scrolling.
void TestDesktop::homeTilesWholeWithTheIdentityWarning()
{
    // Two guns as they leave the factory, both «ZELTA P1»: the home page warns of them.
    SimGun a;
    SimGun b;
    qputenv("ZELTA_SIM_PORTS", (a.devicePath() + QLatin1Char(':') + b.devicePath()).toLocal8Bit());
    guiWindow w;
    const WindowDriver d(w);
    w.show();
    QVERIFY(settled(&w));
    QVERIFY(connectWindowTo(w, a.devicePath()));
    QTRY_VERIFY(d.liteHome()->connected);
    QTRY_VERIFY(!d.liteClashBanner()->isHidden());
    const auto laidOut = [&] {
        const QWidget *pic = d.liteHome()->leftPic;
        const int warningBottom = d.liteClashBanner()->geometry().bottom();
        return d.liteClashBanner()->y() > d.liteHome()->banner->geometry().bottom() &&
               (pic->height() == 0 || pic->y() > warningBottom) &&
               d.liteHome()->tiles.at(0)->y() > qMax(warningBottom, pic->geometry().bottom());
    };
    auto *scroller = d.find<QScrollArea>("liteHomeScroller");
    const auto cut = [&] {
        QStringList out;
        for (QToolButton *tile : d.liteHome()->tiles) {
            const QRect inView(tile->mapTo(scroller->viewport(), QPoint(0, 0)), tile->size());
            if (!scroller->viewport()->rect().contains(inView))
                out << QStringLiteral("«%1» at %2,%3 %4x%5 in a %6x%7 view")
                           .arg(tile->text())
                           .arg(inView.x())
                           .arg(inView.y())
                           .arg(inView.width())
                           .arg(inView.height())
                           .arg(scroller->viewport()->width())
                           .arg(scroller->viewport()->height());
        }
        return out.join(QStringLiteral("; "));
    };
    // The layouts settle over a few turns of the event loop.
    QTRY_VERIFY2(
        laidOut() && cut().isEmpty(),
        qPrintable(cut() +
                   QStringLiteral(" (banner to %1, warning %2..%3, pictures %4, tiles from %5)")
                       .arg(d.liteHome()->banner->geometry().bottom())
                       .arg(d.liteClashBanner()->y())
                       .arg(d.liteClashBanner()->geometry().bottom())
                       .arg(QStringLiteral("%1 high at %2")
                                .arg(d.liteHome()->leftPic->height())
                                .arg(d.liteHome()->leftPic->y()))
                       .arg(d.liteHome()->tiles.at(0)->y())));
    QCOMPARE(scroller->verticalScrollBar()->value(), 0);
    qunsetenv("ZELTA_SIM_PORTS");
}

// Ctrl+S saves from a page as the save button does, F1 opens the help menu, Ctrl+Q closes
// the main window as its close button does.
void TestDesktop::keysSaveHelpAndQuit()
{
    ConnectedGun f;
    f.window->show();
    QVERIFY(f.connect());
    LitePageDialog *pages = f.driver().litePages();
    pages->showPage(Profiles, pageTitle(Profiles));
    QVERIFY(settled(pages));
    QVERIFY(QTest::qWaitForWindowActive(pages));
    auto *save = f.driver().find<QPushButton>("confirmButton");
    // Nothing to save: the key does nothing, as the disabled button would.
    QVERIFY(!save->isEnabled());
    QTest::keyClick(pages, Qt::Key_S, Qt::ControlModifier);
    QVERIFY(!QApplication::activeModalWidget());

    auto *rumble = f.driver().find<QCheckBox>("rumbleToggle");
    rumble->setChecked(!rumble->isChecked());
    QTRY_VERIFY(save->isEnabled());
    QString asked;
    ModalDialogs::clickNextMessageBox(QMessageBox::No, &asked);
    QTest::keyClick(pages, Qt::Key_S, Qt::ControlModifier);
    QVERIFY2(!asked.isEmpty(), "Ctrl+S did not ask to save");

    auto *help = f.driver().find<QMenu>("menuHelp");
    QTest::keyClick(pages, Qt::Key_F1);
    QTRY_VERIFY(help->isVisible());
    help->close();

    QVERIFY(QTest::qWaitForWindowActive(pages));
    QTest::keyClick(pages, Qt::Key_Q, Qt::ControlModifier);
    QTRY_VERIFY(!f.window->isVisible());
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QTranslator translator;
    CorvantaTheme::apply(app, translator);
    TestDesktop tests;
    return ZeltaTest::exec(&tests, argc, argv);
}

#include "tst_desktop.moc"
