// The aim check from the main window: its buttons and menu entry, and the gun's side of it
// against the substitute gun (leave docked mode, connect again, pending changes first).
#include "aimchecklink.h"
#include "aimhistory.h"
#include "app_common.h"
#include "connectedgun.h"
#include "liteaimcheckcard.h"
#include "litepagedialog.h"
#include "modaldialogs.h"
#include "shooter.h"
#include "testmain.h"
#include "windowdriver.h"

#include <QAction>
#include <QDirIterator>
#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

// Three shots on one spot, 4 px right and 3 px down: an error of exactly 5 px and no spread. The
// offsets are whole numbers, so the rounding to a mouse position in shootAll() does not alter
// them.
QList<QPointF> steadyShots(const QPointF &t)
{
    return {t + QPointF(4, 3), t + QPointF(4, 3), t + QPointF(4, 3)};
}

// Looks through the folders of every gun and profile, so a count taken from it also notices a
// check stored in the wrong place.
QStringList historyFiles()
{
    QStringList files;
    QDirIterator it(AimHistory::root(), {QStringLiteral("*.json")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    return files;
}

// An open port is not enough: the tabs must be usable again and no serial exchange may still be
// running, otherwise the test would look at a download halfway through.
bool reconnected(guiWindow &w)
{
    const WindowDriver d(w);
    return d.find<QTabWidget>("tabWidget")->isEnabled() && d.serialPort().port.isOpen() &&
           !d.serialActive();
}

// Finds the line that names what was checked by how its text begins, a profile or no gun at all.
// An empty string means that no such label exists, and the startsWith() checks of the callers then
// fail.
QString subjectOf(QWidget *result)
{
    for (QLabel *l : result->findChildren<QLabel *>())
        if (l->text().startsWith(QStringLiteral("Perfil ")) ||
            l->text().startsWith(QStringLiteral("Sin ZELTA")))
            return l->text();
    return {};
}

} // namespace

// Each test that needs a gun calls connectGun() itself, with the number of profiles it wants.
// After that the bytes the substitute gun has received are the main evidence: the tests clear them
// before a step and then compare what the step sent.
class TestAimCheckGun : public QObject
{
    Q_OBJECT

    std::unique_ptr<ConnectedGun> gun;
    std::unique_ptr<QTemporaryDir> data;

    guiWindow &window() { return *gun->window; }
    bool connectGun(int profiles)
    {
        SimConfig cfg = SimConfig::withProfiles(profiles);
        cfg.currentProfile = 0;
        gun = std::make_unique<ConnectedGun>(cfg);
        if (!gun->connect())
            return false;
        // Drops what connecting has sent, so that a test can compare the received bytes with an
        // exact sequence from here on.
        gun->gun.clearReceived();
        return true;
    }

private slots:
    // Runs before every test and every data row, so each starts with no history. The exact file
    // counts and the "first check" wording rely on it.
    void init()
    {
        data = std::make_unique<QTemporaryDir>();
        QVERIFY(data->isValid());
        qputenv("XDG_DATA_HOME", data->path().toLocal8Bit());
    }

    void cleanup()
    {
        // The gun and its window go first, while the data folder they may write to still exists.
        gun.reset();
        data.reset();
    }

    void buttonsSitUnderTheCalibrateButtons()
    {
        QVERIFY(connectGun(6));
        guiWindow &w = window();
        const WindowDriver d(w);
        AimCheckLink *link = d.aimCheck();
        QVERIFY(link);
        // Rebuilt with the rows, never added to them.
        d.RebuildProfileRows();
        QCOMPARE(link->buttons.size(), 6);
        QCOMPARE(d.find<QGridLayout>("caliBtnsLayout")->count(), 6);
        QCOMPARE(d.find<QVBoxLayout>("verticalLayout_5")->indexOf(link->buttonsLayout),
                 d.find<QVBoxLayout>("verticalLayout_5")
                         ->indexOf(d.find<QGridLayout>("caliBtnsLayout")) +
                     1);
        // Each check button must share the row and column of the calibrate button for the same
        // profile in the grid above it. The spans are read only because the call asks for them.
        // Profiles count from 0 in the code and from 1 in what the user reads, hence i + 1.
        for (int i = 0; i < 6; ++i) {
            int row, column, rs, cs, crow, ccolumn;
            link->buttonsLayout->getItemPosition(link->buttonsLayout->indexOf(link->buttons[i]),
                                                 &row, &column, &rs, &cs);
            d.find<QGridLayout>("caliBtnsLayout")
                ->getItemPosition(d.find<QGridLayout>("caliBtnsLayout")->indexOf(d.caliBtns()[i]),
                                  &crow, &ccolumn, &rs, &cs);
            QCOMPARE(row, crow);
            QCOMPARE(column, ccolumn);
            QCOMPARE(link->buttons[i]->text(), QStringLiteral("Comprobar puntería"));
            QCOMPARE(link->buttons[i]->accessibleName(),
                     QStringLiteral("Comprobar la puntería del perfil %1").arg(i + 1));
        }
        auto *card = d.find<QWidget>("profilesScrollContents")
                         ->findChild<LiteAimCheckCard *>(QStringLiteral("liteAimCheck"));
        QVERIFY(card);
        QCOMPARE(d.find<QVBoxLayout>("verticalLayout_16")->indexOf(card), 2);
    }

    void checkUndocksThenConnectsAgain()
    {
        QVERIFY(connectGun(4));
        guiWindow &w = window();
        const WindowDriver d(w);
        d.aimCheck()->buttons[0]->click();
        AppAimCheckWindow *check = d.aimCheck()->checkWindow();
        QVERIFY(check);
        QVERIFY(check->isFullScreen());
        // Kept now for the percentage at the end of the test, when this window may be gone.
        const QRect screen = check->screenRect();
        // Profile 1 is the gun's current one: the undock byte alone.
        QVERIFY(gun->gun.waitForReceived(QByteArray::fromHex("FE"), 3000));
        QCOMPARE(gun->gun.received(), QByteArray::fromHex("FE"));
        gun->gun.clearReceived();

        QVERIFY(shootAll(check, steadyShots));
        // The check is busy until the gun is connected again, not just until the last shot, so
        // this wait covers the whole download.
        QTRY_VERIFY_WITH_TIMEOUT(!d.aimCheck()->busy(), 15000);
        QVERIFY(d.aimCheck()->resultWindow());
        // A whole new download: the port closed (FE), docked again and read every batch.
        const QByteArray sent = gun->gun.received();
        QVERIFY(sent.startsWith(QByteArray::fromHex("FE0102")));
        for (const char *request : {"C9", "CA", "CC", "CB"})
            QVERIFY2(sent.contains(QByteArray::fromHex(request)), request);
        QVERIFY(reconnected(w));
        QCOMPARE(d.find<QPushButton>("confirmButton")->text(),
                 QStringLiteral("[Nada para guardar]"));

        AppAimResultWindow *result = d.aimCheck()->resultWindow();
        QVERIFY(result->isVisible());
        QVERIFY(subjectOf(result).startsWith(QStringLiteral("Perfil 1 ")));
        QCOMPARE(result->result().meanErrorPx, 5.0);
        QCOMPARE(historyFiles().size(), 1);
        QVERIFY(result->comparisonText().startsWith(QStringLiteral("Primera comprobación")));

        // The second check of the same profile compares with the first.
        d.aimCheck()->buttons[0]->click();
        QVERIFY(d.aimCheck()->checkWindow());
        QVERIFY(shootAll(d.aimCheck()->checkWindow(), [](QPointF t) {
            return QList<QPointF>{t, t, t};
        }));
        QTRY_VERIFY_WITH_TIMEOUT(!d.aimCheck()->busy(), 15000);
        QCOMPARE(d.aimCheck()->resultWindow()->result().meanErrorPx, 0.0);
        QCOMPARE(historyFiles().size(), 2);
        QCOMPARE(d.aimCheck()->resultWindow()->comparisonText(),
                 QStringLiteral("antes: %1 · ahora: 0.0%")
                     .arg(AppAimResultWindow::percentText(
                         5.0 * 100 / std::hypot(double(screen.width()), double(screen.height())))));
    }

    // One shot is fired before Escape, so there is something that could wrongly be saved. An
    // abandoned check must give no result window and no history file, yet the gun has to be
    // brought back just as after a full one.
    void escapeLeavesNothingButTheNewConnection()
    {
        QVERIFY(connectGun(4));
        guiWindow &w = window();
        const WindowDriver d(w);
        d.aimCheck()->helpAction->trigger();
        QPointer<AppAimCheckWindow> check = d.aimCheck()->checkWindow();
        QVERIFY(check);
        QVERIFY(gun->gun.waitForReceived(QByteArray::fromHex("FE"), 3000));
        gun->gun.clearReceived();
        QTest::mousePress(check, Qt::LeftButton, Qt::NoModifier, check->currentTarget().toPoint());
        QTest::keyClick(check, Qt::Key_Escape);
        QTRY_VERIFY_WITH_TIMEOUT(!d.aimCheck()->busy(), 10000);
        QVERIFY(gun->gun.received().startsWith(QByteArray::fromHex("FE0102")));
        QVERIFY(reconnected(w));
        QVERIFY(!d.aimCheck()->resultWindow());
        QVERIFY(historyFiles().isEmpty());
        // The window may be deleted only once the event loop runs again, so this waits for the
        // QPointer to clear.
        QTRY_VERIFY(!check);
    }

    void pendingChangesAskFirst_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("cancel") << int(QMessageBox::Cancel);
        QTest::newRow("discard") << int(QMessageBox::Discard);
        QTest::newRow("save") << int(QMessageBox::Save);
    }
    void pendingChangesAskFirst()
    {
        QFETCH(int, answer);
        QVERIFY(connectGun(4));
        guiWindow &w = window();
        const WindowDriver d(w);
        const int original = App_Common::profilesTable[0].irSensitivity;
        // Differs from the original for any value and stays within 0..2 for one that is: 0 becomes
        // 1 and 2 becomes 0.
        const int changed = (original + 1) % 3;
        App_Common::profilesTable[0].irSensitivity = changed;
        d.DiffUpdate();
        QVERIFY(d.DiffCount() > 0);

        QString asked;
        // Starts with a text of its own, so that finding it empty later proves both that the
        // question was asked and that nothing had been sent by then.
        QByteArray sentWhileAsking("untouched");
        // Set up before the click, because click() does not return until the message box has been
        // answered.
        ModalDialogs::answerNextModal([&](QWidget *modal) {
            auto *box = qobject_cast<QMessageBox *>(modal);
            QVERIFY(box);
            asked = box->text();
            sentWhileAsking = gun->gun.received();
            // Also has to be in place before Save is clicked, since that click leads straight to
            // the second question.
            if (answer == QMessageBox::Save)
                ModalDialogs::clickNextMessageBox(QMessageBox::Yes); // the save's own question
            box->button(QMessageBox::StandardButton(answer))->click();
        });
        d.aimCheck()->buttons[0]->click();
        QCOMPARE(asked, QStringLiteral("Tenés cambios sin guardar."));
        QCOMPARE(sentWhileAsking, QByteArray());

        // Cancel leaves everything as it was: no check window, not one byte to the gun, and the
        // change still pending.
        if (answer == QMessageBox::Cancel) {
            QVERIFY(!d.aimCheck()->checkWindow());
            QCOMPARE(gun->gun.received(), QByteArray());
            QCOMPARE(App_Common::profilesTable[0].irSensitivity, changed);
            QVERIFY(d.DiffCount() > 0);
            return;
        }
        AppAimCheckWindow *check = d.aimCheck()->checkWindow();
        QVERIFY(check);
        // Only the end is compared, because with Save the bytes of the saving come before the
        // undock byte.
        QVERIFY(gun->gun.received().endsWith(QByteArray::fromHex("FE")));
        QCOMPARE(gun->gun.commitCount(), answer == QMessageBox::Save ? 1 : 0);
        gun->gun.clearReceived();
        QTest::keyClick(check, Qt::Key_Escape);
        QTRY_VERIFY_WITH_TIMEOUT(!d.aimCheck()->busy(), 10000);
        QVERIFY(gun->gun.received().startsWith(QByteArray::fromHex("FE0102")));
        QVERIFY(reconnected(w));
        // The download replaced the working copy with what the gun holds.
        QCOMPARE(App_Common::profilesTable[0].irSensitivity,
                 answer == QMessageBox::Save ? changed : original);
        QCOMPARE(d.DiffCount(), 0);
    }

    void offeredAfterACalibration()
    {
        QVERIFY(connectGun(4));
        guiWindow &w = window();
        const WindowDriver d(w);
        LiteAimCheckCard *card = d.aimCheck()->card;
        QCOMPARE(card->offeredProfile(), AimCheckLink::kCurrentProfile);
        // The calibration page, as the simplified interface shows it, too short for the card.
        d.litePages()->showPage(3, QStringLiteral("Perfiles de calibración"));
        // With so little height the card starts out of sight, so the visibleRegion() check below
        // passes only if storing the calibration brings it into view.
        d.litePages()->resize(900, 500);
        QVERIFY(QTest::qWaitForWindowExposed(d.litePages()));
        // The first argument is the profile counted from 0, so 1 is the one the label calls
        // "perfil 2".
        d.CalibrationResultStore(1, 12, -8, 20, -15, 480.5f, 1410.25f);
        QTRY_VERIFY(!card->visibleRegion().isEmpty());
        QCOMPARE(card->offeredProfile(), 1);
        QVERIFY(card->label()->text().contains(QStringLiteral("Calibraste el perfil 2.")));
        // Out-of-range values are no success to offer a check for.
        d.CalibrationResultStore(2, 40000, 0, 0, 0, 480.5f, 1410.25f);
        QCOMPARE(card->offeredProfile(), 1);

        // The stored calibration is a pending change: let it go, and check profile 2 with
        // the gun switched to it first.
        ModalDialogs::clickNextMessageBox(QMessageBox::Discard);
        card->button()->click();
        QVERIFY(d.aimCheck()->checkWindow());
        // 06 01 switches the gun to profile index 1 and FE undocks it. The order matters: the
        // switch has to reach the gun while it is still docked.
        QVERIFY(gun->gun.waitForReceived(QByteArray::fromHex("0601FE"), 3000));
        QCOMPARE(gun->gun.received(), QByteArray::fromHex("0601FE"));
        // Starting the check uses up the offer, and the card goes back to the current profile.
        QCOMPARE(card->offeredProfile(), AimCheckLink::kCurrentProfile);
        QVERIFY(shootAll(d.aimCheck()->checkWindow(), steadyShots));
        QTRY_VERIFY_WITH_TIMEOUT(!d.aimCheck()->busy(), 15000);
        QVERIFY(subjectOf(d.aimCheck()->resultWindow()).startsWith(QStringLiteral("Perfil 2 ")));
    }

    void helpMenuWorksWithoutAGun()
    {
        // connectGun() is not called here, so the window finds no substitute gun and the check has
        // to run without any serial traffic.
        qunsetenv("ZELTA_SIM_PORTS");
        guiWindow w;
        const WindowDriver d(w);
        QVERIFY(!d.serialPort().port.isOpen());
        QVERIFY(d.find<QMenu>("menuHelp")->actions().contains(d.aimCheck()->helpAction));
        // The second round has the first to compare with, which is why the text below begins with
        // "antes: ". It also shows that the action can be used again after a finished check.
        for (int round = 0; round < 2; ++round) {
            d.aimCheck()->helpAction->trigger();
            AppAimCheckWindow *check = d.aimCheck()->checkWindow();
            QVERIFY(check);
            QVERIFY(shootAll(check, steadyShots));
            QTRY_VERIFY(!d.aimCheck()->busy());
            QVERIFY(d.aimCheck()->resultWindow());
        }
        QVERIFY(subjectOf(d.aimCheck()->resultWindow()).startsWith(QStringLiteral("Sin ZELTA")));
        QVERIFY(
            d.aimCheck()->resultWindow()->comparisonText().startsWith(QStringLiteral("antes: ")));
        // Checks without a gun are kept under a fixed name and profile -1, apart from the history
        // of any real gun.
        QVERIFY(AimHistory(QStringLiteral("sin-zelta"), -1).latest());
        QCOMPARE(historyFiles().size(), 2);
    }
};

ZELTA_TEST_MAIN(TestAimCheckGun)
#include "tst_aimcheckgun.moc"
