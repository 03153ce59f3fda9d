// LiteHome and LitePageDialog: connection states, tiles and their requests, the highlights
// between tiles and picture spots, the page dialog's title and mirrored save button.
#include "hoverevents.h"
#include "litetests.h"
#include "testmain.h"

#include "litehome.h"
#include "litepagedialog.h"
#include "profilepic.h"
#include "zeltabuttonguide.h"

#include <QEnterEvent>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QToolTip>

namespace {
// One entry per tile in display order, so a single comparison covers both the tiles that must be
// on and those that must be off.
QList<bool> enabledTiles(const LiteHome &home)
{
    QList<bool> out;
    for (QToolButton *t : home.tiles)
        out << t->isEnabled();
    return out;
}
} // namespace

// Tiles are addressed by index throughout: 0 calibration, 1 mapping, 2 identifier, 3 tests, 4 IR
// guide, 5 accessories. A tile moved in LiteHome means new indexes in the data tables here, not
// only in tilesInOrder().
class HomeTests : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this after each test function and each data row. The tooltip belongs to the
    // whole application, so one left by spotClicks() would otherwise still be up when the next row
    // waits for its own.
    void cleanup() { QToolTip::hideText(); }

    void tilesInOrder()
    {
        LiteHome home;
        const QStringList texts = {QStringLiteral("Calibrar"),
                                   QStringLiteral("Mapeo de\nbotones"),
                                   QStringLiteral("Identificador\nde la pistola"),
                                   QStringLiteral("Pruebas"),
                                   QStringLiteral("Guía de\nsensores IR"),
                                   QStringLiteral("Accesorios\n(pedal y grip)")};
        QCOMPARE(home.tiles.size(), 6);
        for (int i = 0; i < 6; ++i) {
            QToolButton *tile = home.tiles.at(i);
            QCOMPARE(tile->text(), texts.at(i));
            QCOMPARE(tile->objectName(), QStringLiteral("liteTile"));
            // Tile 4, the IR guide, is the only one that works without a gun, which is why it
            // stays enabled in the disconnected lists below.
            QCOMPARE(tile->property("needsGun").toBool(), i != 4);
            // The highlight property does not exist until a highlight is first set, so it is
            // invalid here rather than false.
            QVERIFY(!tile->property("hl").isValid());
            QVERIFY(!tile->icon().isNull());
            QCOMPARE(tile->iconSize(), QSize(52, 52));
        }
    }

    void startsDisconnected()
    {
        LiteHome home;
        // A child of a hidden window is never visible. Without show() the checks that banner and
        // statusLabel are hidden would pass for the wrong reason, and the one on card would fail.
        home.show();
        QVERIFY(!home.connected);
        QCOMPARE(enabledTiles(home), (QList<bool>{false, false, false, false, true, false}));
        QVERIFY(home.card->isVisible());
        QVERIFY(!home.banner->isVisible());
        QVERIFY(!home.statusLabel->isVisible());
    }

    void connectedStateIsStable()
    {
        LiteHome home;
        home.show();
        // The second round sets the connected state again while it already holds, and must leave
        // the same picture.
        for (int round = 0; round < 2; ++round) {
            home.setConnected(true);
            QVERIFY(home.connected);
            QCOMPARE(enabledTiles(home), QList<bool>(6, true));
            QVERIFY(!home.card->isVisible());
            QVERIFY(home.banner->isVisible());
            QVERIFY(home.statusLabel->isVisible());
            QVERIFY(home.statusLabel->text().contains(QStringLiteral("Pistola conectada")));
        }
        // Going back must restore the same tiles as a fresh start, with the IR guide alone
        // enabled.
        home.setConnected(false);
        QCOMPARE(enabledTiles(home), (QList<bool>{false, false, false, false, true, false}));
        QVERIFY(home.card->isVisible());
    }

    // A positive page is the number pageRequested must carry, and it differs from the tile index:
    // tile 0 asks for page 3. The negative values stand for the two tiles that have signals of
    // their own.
    void tileRequests_data()
    {
        QTest::addColumn<int>("tile");
        QTest::addColumn<int>("page"); // -1 IR guide, -2 accessories
        QTest::newRow("Calibrar") << 0 << 3;
        QTest::newRow("Mapeo") << 1 << 1;
        QTest::newRow("Identificador") << 2 << 2;
        QTest::newRow("Pruebas") << 3 << 4;
        QTest::newRow("IR") << 4 << -1;
        QTest::newRow("Accesorios") << 5 << -2;
    }
    // All three signals are watched, so a tile that sends the right one and a second one besides
    // also fails. For tile 4 the page is -1, which asks for one IR signal and none of the others.
    void tileRequests()
    {
        QFETCH(int, tile);
        QFETCH(int, page);
        LiteHome home;
        home.setConnected(true);
        QSignalSpy pages(&home, &LiteHome::pageRequested);
        QSignalSpy ir(&home, &LiteHome::irGuideRequested);
        QSignalSpy acc(&home, &LiteHome::accessoriesRequested);
        home.tiles.at(tile)->click();
        QCOMPARE(ir.count(), page == -1 ? 1 : 0);
        QCOMPARE(acc.count(), page == -2 ? 1 : 0);
        QCOMPARE(pages.count(), page > 0 ? 1 : 0);
        if (page > 0)
            QCOMPARE(pages.at(0).at(0).toInt(), page);
    }

    // click() on a disabled button emits nothing. Of the six clicks only the one on the IR guide
    // gets through, hence exactly one signal.
    void disabledTilesDoNothing()
    {
        LiteHome home;
        QSignalSpy pages(&home, &LiteHome::pageRequested);
        QSignalSpy ir(&home, &LiteHome::irGuideRequested);
        for (QToolButton *t : home.tiles)
            t->click();
        QCOMPARE(pages.count(), 0);
        QCOMPARE(ir.count(), 1);
    }

    void tileHoverLightsSpots_data()
    {
        QTest::addColumn<int>("tile");
        QTest::addColumn<QSet<int>>("spots");
        QTest::newRow("Mapeo") << 1 << QSet<int>{0, 1, 2, 3, 4, 5};
        QTest::newRow("Identificador") << 2 << QSet<int>{7};
        QTest::newRow("Pruebas") << 3 << QSet<int>{6};
        // An empty set is a real expectation: entering this tile has to clear what was lit before.
        QTest::newRow("Calibrar") << 0 << QSet<int>{};
        QTest::newRow("Accesorios") << 5 << QSet<int>{};
    }
    void tileHoverLightsSpots()
    {
        QFETCH(int, tile);
        QFETCH(QSet<int>, spots);
        LiteHome home;
        home.setConnected(true);
        // Spot 3 is lit beforehand so that each row proves replacement. If entering a tile only
        // added spots, the identifier row would end with 3 and 7 instead of 7 alone.
        home.highlightSpots({3});
        sendEnter(home.tiles.at(tile));
        // Both pictures must hold the same set, whichever side a spot is drawn on.
        QCOMPARE(home.leftPic->highlightIds(), spots);
        QCOMPARE(home.rightPic->highlightIds(), spots);
        sendLeave(home.tiles.at(tile));
        QVERIFY(home.leftPic->highlightIds().isEmpty());
        QVERIFY(home.rightPic->highlightIds().isEmpty());
    }

    void spotHoverLightsTile_data()
    {
        QTest::addColumn<int>("spot");
        QTest::addColumn<int>("tile");
        QTest::newRow("reboot") << 6 << 3;
        QTest::newRow("emblem") << 7 << 2;
        QTest::newRow("trigger") << 0 << 1;
        QTest::newRow("connector") << 5 << 1;
        QTest::newRow("none") << -1 << -1;
    }
    // The picture's signal is emitted directly, so neither a visible window nor a mouse position
    // is needed.
    void spotHoverLightsTile()
    {
        QFETCH(int, spot);
        QFETCH(int, tile);
        LiteHome home;
        // Tile 4 is lit first and is expected by no row, so each row also shows that the old
        // highlight goes out. With spot -1 no index matches and all six must be dark.
        home.highlightTile(4);
        emit home.rightPic->hovered(spot);
        // A tile that was never highlighted has no such property, and an invalid QVariant reads as
        // false.
        for (int i = 0; i < 6; ++i)
            QCOMPARE(home.tiles.at(i)->property("hl").toBool(), i == tile);
    }

    void spotClicks_data()
    {
        QTest::addColumn<int>("spot");
        QTest::addColumn<int>("page");
        QTest::newRow("emblem") << 7 << 2;
        QTest::newRow("reboot") << 6 << 4;
        QTest::newRow("A") << 1 << 1;
        QTest::newRow("trigger") << 0 << 1;
        QTest::newRow("connector") << 5 << 1;
    }
    // The spy is set up before the first click and never cleared. The count of 1 after connecting
    // therefore also says that the click made while disconnected was dropped, not kept for later.
    void spotClicks()
    {
        QFETCH(int, spot);
        QFETCH(int, page);
        LiteHome home;
        home.show();
        QSignalSpy pages(&home, &LiteHome::pageRequested);

        emit home.leftPic->clicked(spot); // not connected: a hint instead of a page
        QCOMPARE(pages.count(), 0);
        QTRY_VERIFY(QToolTip::isVisible());
        QVERIFY(QToolTip::text().contains(QStringLiteral("conectá la pistola")));
        // The hint goes through the same fixed-width table as the other tips.
        QVERIFY(QToolTip::text().startsWith(QStringLiteral("<table width='340'>")));

        home.setConnected(true);
        emit home.leftPic->clicked(spot);
        QCOMPARE(pages.count(), 1);
        QCOMPARE(pages.at(0).at(0).toInt(), page);
    }

    void spotTips()
    {
        QVERIFY(LiteHome::spotTip(6).contains(QStringLiteral("Tocá para abrir «Pruebas».")));
        // The button guide has no text for id 7, as guideTips() in the picture tests shows, so
        // this tip has to come from LiteHome.
        QVERIFY(LiteHome::spotTip(7).startsWith(
            QStringLiteral("<table width='340'><tr><td><b>Identificador de la pistola</b>")));
        // The call to action is appended after the complete guide tip, so it follows the closing
        // table tag instead of sitting inside the table.
        QCOMPARE(LiteHome::spotTip(2),
                 ZeltaButtonGuide::tip(2) +
                     QStringLiteral("<br><i style='color:#E8B008'>Tocá para abrir «Mapeo de "
                                    "botones».</i>"));
        LiteHome home;
        // QVERIFY leaves the test when it fails, so the call below is reached only with a function
        // set.
        QVERIFY(home.leftPic->tipFunction);
        QCOMPARE(home.leftPic->tipFunction(7), LiteHome::spotTip(7));
    }

    // Follows one dialog through its life: taking over the tab widget, showing a page, passing a
    // save on, refreshing the button and closing. The steps build on each other, so their order
    // matters.
    void pageDialogShowsOneTab()
    {
        QWidget main;
        auto *tabs = new QTabWidget(&main);
        for (int i = 0; i < 5; ++i)
            tabs->addTab(new QWidget, QStringLiteral("tab %1").arg(i));
        auto *confirm = new QPushButton(QStringLiteral("[Sin conexión]"), &main);
        confirm->setEnabled(false);
        LitePageDialog dialog(tabs, confirm, &main);
        // The dialog takes the tab widget away from main. As the dialog is declared later it is
        // destroyed first and deletes the tabs with it.
        QCOMPARE(tabs->parentWidget(), &dialog);
        // isHidden() tells an explicit hide from a parent that is not shown yet. The dialog is not
        // on screen here, so a check on isVisible() would prove nothing.
        QVERIFY(tabs->tabBar()->isHidden());
        QVERIFY(tabs->documentMode());
        QCOMPARE(dialog.size(), QSize(1100, 860));
        QCOMPARE(dialog.saveButton->text(), QStringLiteral("[Sin conexión]"));
        QVERIFY(!dialog.saveButton->isEnabled());

        // The original button changes while the dialog is closed, so showPage() has to copy its
        // text and enabled state afresh.
        confirm->setText(QStringLiteral("Guardar y enviar ajustes"));
        confirm->setEnabled(true);
        dialog.showPage(1, QStringLiteral("Mapeo de botones"));
        QVERIFY(dialog.isVisible());
        QCOMPARE(tabs->currentIndex(), 1);
        QCOMPARE(dialog.windowTitle(),
                 QStringLiteral("Mapeo de botones - Corvanta - Zelta Lightgun APP"));
        QCOMPARE(dialog.titleLabel->text(), QStringLiteral("Mapeo de botones"));
        QCOMPARE(dialog.saveButton->text(), QStringLiteral("Guardar y enviar ajustes"));
        QVERIFY(dialog.saveButton->isEnabled());

        // The spy sits on the original button: a click in the dialog must arrive there exactly
        // once, as that is the button being mirrored.
        QSignalSpy saved(confirm, &QPushButton::clicked);
        dialog.saveButton->click();
        QCOMPARE(saved.count(), 1);

        confirm->setText(QStringLiteral("[Nada para guardar]"));
        confirm->setEnabled(false);
        // With the dialog already open, mirrorSave() alone brings the copy up to date, without
        // another showPage().
        dialog.mirrorSave();
        QCOMPARE(dialog.saveButton->text(), QStringLiteral("[Nada para guardar]"));
        QVERIFY(!dialog.saveButton->isEnabled());

        dialog.showPage(4, QStringLiteral("Pruebas de la pistola"));
        QCOMPARE(tabs->currentIndex(), 4);
        QPushButton *close = nullptr;
        // The tab pages are empty widgets, so the search meets only buttons that belong to the
        // dialog itself.
        for (QPushButton *b : dialog.findChildren<QPushButton *>())
            if (b->text() == QStringLiteral("Cerrar"))
                close = b;
        QVERIFY(close);
        close->click();
        QVERIFY(!dialog.isVisible());
        QCOMPARE(tabs->currentIndex(), 4); // kept for the next showing
    }
};

// Entry point for the test program; the class itself is not visible outside this source file.
int runHomeTests(int argc, char **argv)
{
    HomeTests t;
    return ZeltaTest::exec(&t, argc, argv);
}

#include "hometests.moc"
