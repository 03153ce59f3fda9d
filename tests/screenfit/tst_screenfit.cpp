// The windows of the simplified interface fit the screen they open on; on a screen with room
// for them they keep their usual sizes.
#include "connectedgun.h"
#include "corvantatheme.h"
#include "liteaccessories.h"
#include "litehome.h"
#include "litepagedialog.h"
#include "screenfit.h"
#include "testmain.h"
#include "windowdriver.h"

#include <QAbstractButton>
#include <QApplication>
#include <QScreen>
#include <QScrollArea>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>
#include <QTranslator>

namespace {

QRect available()
{
    return QGuiApplication::primaryScreen()->availableGeometry();
}

bool specifiedFits(const QSize &specified)
{
    return available().height() >= specified.height() + ScreenFit::kFrameAllowance &&
           available().width() >= specified.width() + ScreenFit::kFrameAllowanceWidth;
}

// Scrolls every scroll area around `w` so that it is in view, innermost first.
void scrollTo(QWidget *w)
{
    for (QWidget *p = w->parentWidget(); p; p = p->parentWidget())
        if (auto *area = qobject_cast<QScrollArea *>(p))
            area->ensureWidgetVisible(w, 0, 0);
}

// The widget is in view (not clipped away by a scroll area), that part of it is inside the
// screen, and the mouse at its centre reaches it. A widget wider than its scroll area's view
// (a full-width button of a tab that scrolls sideways) counts by the part in view, at least
// 32 pixels of it at full height.
QString unreachable(QWidget *w)
{
    const QString name = w->objectName().isEmpty()
                             ? QString::fromLatin1(w->metaObject()->className())
                             : w->objectName();
    const auto *button = qobject_cast<QAbstractButton *>(w);
    const QString what =
        name + QStringLiteral(" «") + (button ? button->text() : QString()) + QStringLiteral("»");
    const QRect shown = w->visibleRegion().boundingRect() & w->rect();
    if (shown.height() != w->height() || shown.width() < qMin(w->width(), 32))
        return what + QStringLiteral(" cut");
    if (!available().contains(QRect(w->mapToGlobal(shown.topLeft()), shown.size())))
        return what + QStringLiteral(" off the screen");
    const QPoint centre = w->mapToGlobal(shown.center());
    QWidget *hit = QApplication::widgetAt(centre);
    if (hit != w && !w->isAncestorOf(hit))
        return what + QStringLiteral(" covered by ") +
               (hit ? QString::fromLatin1(hit->metaObject()->className()) : QStringLiteral("—"));
    return {};
}

QStringList unreachableButtons(QWidget *window)
{
    // Layouts of what was just shown or switched to settle on the next turn of the loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCoreApplication::processEvents();
    QStringList out;
    for (QAbstractButton *b : window->findChildren<QAbstractButton *>()) {
        if (!b->isVisibleTo(window) || b->window() != window)
            continue;
        scrollTo(b);
        const QString fault = unreachable(b);
        if (!fault.isEmpty())
            out << fault;
    }
    return out;
}

void checkInside(QWidget *window)
{

    QVERIFY2(available().contains(window->frameGeometry()),
             qPrintable(QStringLiteral("%1: %2,%3 %4x%5")
                            .arg(window->windowTitle())
                            .arg(window->frameGeometry().x())
                            .arg(window->frameGeometry().y())
                            .arg(window->frameGeometry().width())
                            .arg(window->frameGeometry().height())));
}

} // namespace

class ScreenFitTests : public QObject
{
    Q_OBJECT

    QTranslator translator;

private slots:
    void initTestCase()
    {
        CorvantaTheme::apply(*qApp, translator);
        qInfo("screen %dx%d", available().width(), available().height());
    }

    void fittedGeometry_data()
    {
        QTest::addColumn<QSize>("wanted");
        QTest::addColumn<QRect>("area");
        QTest::addColumn<QSize>("frame");
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<QRect>("expected");
        QTest::newRow("fits: unchanged")
            << QSize(1080, 820) << QRect(0, 0, 1920, 1080) << QSize(0, 32) << QPoint(100, 50)
            << QRect(100, 50, 1080, 820);
        QTest::newRow("too tall: the frame fits too")
            << QSize(1080, 820) << QRect(0, 0, 1366, 768) << QSize(0, 32) << QPoint(0, 0)
            << QRect(0, 0, 1080, 736);
        QTest::newRow("too big both ways")
            << QSize(1100, 860) << QRect(0, 0, 1024, 600) << QSize(4, 28) << QPoint(0, 0)
            << QRect(0, 0, 1020, 572);
        QTest::newRow("pushed back from the right and bottom")
            << QSize(720, 500) << QRect(0, 0, 1024, 600) << QSize(0, 32) << QPoint(900, 400)
            << QRect(304, 68, 720, 500);
        QTest::newRow("panel on top: below it")
            << QSize(800, 700) << QRect(0, 40, 1280, 680) << QSize(0, 30) << QPoint(10, 0)
            << QRect(10, 40, 800, 650);
    }

    void fittedGeometry()
    {
        QFETCH(QSize, wanted);
        QFETCH(QRect, area);
        QFETCH(QSize, frame);
        QFETCH(QPoint, at);
        QFETCH(QRect, expected);
        QCOMPARE(ScreenFit::fittedGeometry(wanted, area, frame, at), expected);
    }

    void mainWindowFitsAndKeepsItsSizeWhereThereIsRoom()
    {
        ConnectedGun f;
        guiWindow &w = *f.window;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        checkInside(&w);
        if (specifiedFits(QSize(1080, 820)))
            QCOMPARE(w.size(), QSize(1080, 820));
        // The window can always be made as small as the screen (maximising helps).
        QVERIFY2(w.minimumSizeHint().height() <= available().height() - ScreenFit::kFrameAllowance,
                 qPrintable(QString::number(w.minimumSizeHint().height())));
        QVERIFY(w.minimumSizeHint().width() <= available().width());
    }

    void homePageButtonsReachable()
    {
        ConnectedGun f;
        guiWindow &w = *f.window;
        const WindowDriver d(w);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(f.connect());
        QTRY_VERIFY(d.liteHome()->connected);
        QStringList faults = unreachableButtons(&w);
        for (QWidget *always : {static_cast<QWidget *>(d.find<QPushButton>("confirmButton")),
                                static_cast<QWidget *>(d.find<QComboBox>("comPortSelector")),
                                static_cast<QWidget *>(w.statusBar())}) {
            // Not inside a scroll area: in view without scrolling.
            const QString fault = unreachable(always);
            if (!fault.isEmpty())
                faults << fault;
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
    }

    void pageButtonsReachable_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<bool>("advanced");
        QTest::newRow("mapping") << 1 << false;
        QTest::newRow("identity") << 2 << false;
        QTest::newRow("profiles") << 3 << false;
        QTest::newRow("tests") << 4 << false;
        QTest::newRow("advanced: pins") << 0 << true;
        QTest::newRow("advanced: mapping") << 1 << true;
        QTest::newRow("advanced: settings") << 2 << true;
        QTest::newRow("advanced: profiles") << 3 << true;
        QTest::newRow("advanced: tests") << 4 << true;
    }

    void pageButtonsReachable()
    {
        QFETCH(int, tab);
        QFETCH(bool, advanced);
        ConnectedGun f;
        guiWindow &w = *f.window;
        const WindowDriver d(w);
        w.show();
        QVERIFY(f.connect());
        LitePageDialog *page = d.litePages();
        if (advanced) {
            page->showAdvanced(QStringLiteral("Configuración avanzada"));
            d.find<QTabWidget>("tabWidget")->setCurrentIndex(tab);
        } else {
            page->showPage(tab, QStringLiteral("Página"));
        }
        QVERIFY(QTest::qWaitForWindowExposed(page));
        checkInside(page);
        const QRect room = page->screen()->availableGeometry();
        if (advanced) {
            // Every control of every tab: the view takes the screen's free area.
            QTRY_COMPARE(page->size(), room.size() - QSize(ScreenFit::kFrameAllowanceWidth,
                                                           ScreenFit::kFrameAllowance));
        } else if (specifiedFits(QSize(1100, 860))) {
            // The usual width; a page a little taller than the usual height grows the dialog
            // rather than scroll, where the screen has room.
            QCOMPARE(page->width(), 1100);
            QVERIFY(page->height() >= 860);
        }
        // The save bar, close button and status line are never scrolled away.
        for (QWidget *always :
             {static_cast<QWidget *>(page->saveButton), static_cast<QWidget *>(page->statusLine)})
            QVERIFY2(unreachable(always).isEmpty(), qPrintable(unreachable(always)));
        const QStringList faults = unreachableButtons(page);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
    }

    void mappingPageShowsRowsBesideThePictures()
    {
        ConnectedGun f;
        guiWindow &w = *f.window;
        const WindowDriver d(w);
        w.show();
        QVERIFY(f.connect());
        d.litePages()->showPage(1, QStringLiteral("Mapeo de botones"));
        d.litePages()->showMaximized();
        QVERIFY(QTest::qWaitForWindowExposed(d.litePages()));
        // The pictures give way to the rows: four of the simplified page's five rows are in view
        // without scrolling even on the smallest screen (the pictures used to leave one).
        QScrollArea *rows = d.find<QScrollArea>("buttonFuncScroller");
        const int viewport = rows->viewport()->height();
        int shown = 0;
        for (int i = 0; i < 5; ++i) {
            const QWidget *row = d.btnFuncRows().at(i);
            const QRect r(row->mapTo(rows->viewport(), QPoint(0, 0)), row->size());
            shown += r.bottom() < viewport;
        }
        QVERIFY2(shown >= 4, qPrintable(QString::number(shown)));
    }

    void boardsViewerFits()
    {
        ConnectedGun f;
        guiWindow &w = *f.window;
        const WindowDriver d(w);
        w.show();
        d.find<QAction>("actionCompatible_Boards")->trigger();
        QVERIFY(QTest::qWaitForWindowExposed(&d.boardsPreviewer()));
        checkInside(&d.boardsPreviewer());
        const QStringList faults = unreachableButtons(&d.boardsPreviewer());
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
    }

    void accessoriesCloseButtonReachable()
    {
        ConnectedGun f;
        guiWindow &w = *f.window;
        const WindowDriver d(w);
        w.show();
        QVERIFY(f.connect());
        d.liteAccessories()->show();
        QVERIFY(QTest::qWaitForWindowExposed(d.liteAccessories()));
        checkInside(d.liteAccessories());
        if (specifiedFits(QSize(720, 700)))
            QCOMPARE(d.liteAccessories()->size(), QSize(720, 700));
        const QStringList faults = unreachableButtons(d.liteAccessories());
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
    }
};

ZELTA_TEST_MAIN(ScreenFitTests)
#include "tst_screenfit.moc"
