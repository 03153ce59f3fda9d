// Pictures of the simplified interface for a person to look at: set ZELTA_LITE_SHOTS to a
// folder and the pages are saved there as PNG files (skipped otherwise).
#include "liteshelltests.h"
#include "testmain.h"

#include "liteaccessories.h"
#include "litefixture.h"
#include "liteirguide.h"

#include <QDir>
#include <QTest>

// Takes one window and its simulated gun through a fixed sequence of states and writes a picture
// of each with save(). initTestCase() runs first and sets the folder, or skips the whole class
// when the variable is empty. The steps in pages() build on one another: the connection enables
// the tiles, the tiles open the page dialog, and that dialog is hidden before the accessories
// window opens. The waits in between make sure a state has been reached before it is pictured.
class Screenshots : public QObject
{
    Q_OBJECT

    QString folder;

    // Handles pending events first, so that style and layout changes just made are in the picture.
    // By default a failed check returns only from this helper, and the calling test goes on.
    void save(QWidget *w, const QString &name)
    {
        QCoreApplication::processEvents();
        QVERIFY(w->grab().save(QDir(folder).filePath(name + QStringLiteral(".png"))));
    }

private slots:
    void initTestCase()
    {
        folder = qEnvironmentVariable("ZELTA_LITE_SHOTS");
        if (folder.isEmpty())
            QSKIP("set ZELTA_LITE_SHOTS to a folder to save the screenshots");
        QDir().mkpath(folder);
    }

    void pages()
    {
        LiteFixture f;
        guiWindow &w = *f.window;
        const WindowDriver d(w);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        save(&w, QStringLiteral("home-disconnected"));
        QVERIFY(f.connect());
        QTRY_VERIFY(f.allTilesEnabled());
        save(&w, QStringLiteral("home-connected"));
        d.liteHome()->highlightTile(1);
        d.liteHome()->highlightSpots({0, 1, 2, 3, 4, 5});
        save(&w, QStringLiteral("home-highlights"));
        d.liteHome()->highlightTile(-1);
        d.liteHome()->highlightSpots({});

        const char *names[] = {"", "page-mapping", "page-identity", "page-profiles", "page-tests"};
        // Tiles are not in tab order: tabs 1 to 4 are opened by tiles 1, 2, 0 and 3. The empty
        // first name lets the tab number serve as index.
        for (int tab = 1; tab <= 4; ++tab) {
            f.tile(tab == 1 ? 1 : tab == 2 ? 2 : tab == 3 ? 0 : 3)->click();
            QVERIFY(QTest::qWaitForWindowExposed(d.litePages()));
            save(d.litePages(), QString::fromUtf8(names[tab]));
        }
        d.liteMoreInputs()->setChecked(true);
        d.litePages()->showPage(1, QStringLiteral("Mapeo de botones"));
        save(d.litePages(), QStringLiteral("page-mapping-more"));

        d.litePages()->showPage(4, QStringLiteral("Pruebas de la pistola"));
        f.gun.pressButton(0);
        QTRY_VERIFY(!f.driver().testLabels().at(0)->styleSheet().isEmpty());
        save(d.litePages(), QStringLiteral("page-tests-trigger"));
        f.gun.releaseButton(0);
        d.litePages()->hide();

        LiteAccessories *acc = d.liteAccessories();
        f.tile(5)->click();
        QVERIFY(QTest::qWaitForWindowExposed(acc));
        acc->pedalButtons.at(0)->click();
        // Awaited before the pedal is switched on, so that the picture shows pairing still under
        // way.
        QTRY_VERIFY(acc->pedalStatus->text().contains(QStringLiteral("Vinculando")));
        save(acc, QStringLiteral("accessories-pairing"));
        f.gun.pedalPowerOn();
        f.gun.plugAttachment(1);
        f.gun.moveAttachmentStick(200, 60);
        f.gun.setAttachmentButtons(0x02);
        f.gun.pressPedals(true, false);
        QTRY_VERIFY(acc->attachStatus->text().contains(QStringLiteral("Nunchuk")));
        QTRY_VERIFY(acc->leftPedal->text().contains(QStringLiteral("Pisado")));
        save(acc, QStringLiteral("accessories-nunchuk"));
        acc->hide();

        // Grabbed without being shown, so resize() alone sets the picture's size.
        LiteIrGuide guide;
        guide.resize(1280, 720);
        save(&guide, QStringLiteral("ir-guide"));
        guide.resize(1024, 768);
        save(&guide, QStringLiteral("ir-guide-4x3"));
    }
};

int runScreenshots(int argc, char **argv)
{
    Screenshots t;
    return ZeltaTest::exec(&t, argc, argv);
}

#include "screenshots.moc"
