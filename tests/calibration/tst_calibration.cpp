// The profiles tab and a whole calibration against the substitute gun.
#include "connectedgun.h"
#include "testmain.h"
#include "windowdriver.h"

#include "app_common.h"
#include "appcaliwindow.h"
#include "modaldialogs.h"

#include <QColorDialog>
#include <QGraphicsTextItem>
#include <QGridLayout>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTest>
#include <limits>

namespace {

// Lets frames be written as spaced pairs: "06 01 07 02" becomes the four bytes 06, 01, 07 and 02.
QByteArray hex(const char *text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

// Gives the profiles the names "Perfil 1", "Perfil 2" and so on, and makes the first one current.
// rowsPerConnection and the cancel row of rename compare against exactly these names.
SimConfig gunWithProfiles(int count)
{
    SimConfig cfg = SimConfig::withProfiles(count);
    cfg.currentProfile = 0;
    for (int i = 0; i < count; ++i)
        cfg.profiles[i].name = QByteArray("Perfil ") + QByteArray::number(i + 1);
    return cfg;
}

QString statusText(guiWindow &w)
{
    return w.statusBar()->currentMessage();
}

// sendEvent delivers the key before it returns, so callers can check the result on the next line.
// Going straight to the scene also means that no window needs the keyboard focus.
void pressEscape(AppCaliWindow *window)
{
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(&window->scene, &esc);
}

} // namespace

// The profile tables in App_Common are global, while the gun and its window belong to a single
// run: a test calls connectGun first, and cleanup destroys both afterwards.
class TestCalibration : public QObject
{
    Q_OBJECT

    std::unique_ptr<ConnectedGun> gun;

    // Dereferences gun, so it may be called only after connectGun has created it.
    guiWindow &window() { return *gun->window; }
    bool connectGun(int profiles);
    // Presses the trigger and waits for the window title the gun's answer leads to.
    bool triggerUntilTitle(const QString &title);
    // Presses profile's calibrate button; true once the gun calibrates and stage 0 is shown.
    bool startCalibration(int profile);

private slots:
    // Qt Test runs this after each test function and each data row, also when a check has failed
    // and left the test early.
    void cleanup();
    void rowsPerConnection_data();
    void rowsPerConnection();
    void rename_data();
    void rename();
    void colour();
    void colourCancelled();
    void profileSettings_data();
    void profileSettings();
    void currentProfileAsksTheGun();
    void wholeCalibration();
    void escapeCancels();
    void outOfRangeStoredAndFlagged();
    void resultRange_data();
    void resultRange();
    void irTestLocksAndUnlocks();
    void newWindowCancelsOpenOne();
};

// Builds a new simulated gun and window. On a failed connection it returns false, and the test
// stops at its QVERIFY.
bool TestCalibration::connectGun(int profiles)
{
    gun = std::make_unique<ConnectedGun>(gunWithProfiles(profiles));
    if (!gun->connect())
        return false;
    // Drops the bytes exchanged while connecting, so that later searches in the received data see
    // just what the test itself caused.
    gun->gun.clearReceived();
    return true;
}

// Waits in three steps, each up to 3 seconds: the command bytes arrive, the gun reports that it
// calibrates, and the window shows the title of stage 0. Profile 1 gives the bytes 06 01 07. The
// index counts from zero and must have a button.
bool TestCalibration::startCalibration(int profile)
{
    gun->driver().caliBtns()[profile]->click();
    // The gun's buttons steer the flow only once it has taken the command.
    return gun->gun.waitForReceived(hex("06") + char(profile) + hex("07"), 3000) &&
           QTest::qWaitFor([&] { return gun->gun.calibrating(); }, 3000) &&
           QTest::qWaitFor(
               [&] {
                   // The window pointer is tested on every poll because it may still be null while
                   // the gun's answer is on its way.
                   return gun->driver().caliWindow() &&
                          gun->driver().caliWindow()->titleText->toPlainText() == "Calibración";
               },
               3000);
}

// The wait ends as soon as the title matches, so the title asked for must differ from the one on
// screen; otherwise this returns before the gun has answered the press.
bool TestCalibration::triggerUntilTitle(const QString &title)
{
    gun->gun.clickButton(SimIndex::Trigger);
    return QTest::qWaitFor(
        [&] {
            return gun->driver().caliWindow() &&
                   gun->driver().caliWindow()->titleText->toPlainText() == title;
        },
        5000);
}

void TestCalibration::cleanup()
{
    gun.reset();
}

// Four buttons fill one row of the grid exactly; with six, the buttons with index 4 and 5 wrap to
// the second row.
void TestCalibration::rowsPerConnection_data()
{
    QTest::addColumn<int>("profiles");
    QTest::newRow("4 profiles") << 4;
    QTest::newRow("6 profiles") << 6;
}

void TestCalibration::rowsPerConnection()
{
    QFETCH(int, profiles);
    QVERIFY(connectGun(profiles));
    guiWindow &w = window();
    const WindowDriver d(w);
    // A second build replaces the rows instead of adding to them.
    d.RebuildProfileRows();
    QCOMPARE(d.selectedProfile().size(), profiles);
    QCOMPARE(d.caliBtns().size(), profiles);
    // The lists could have the right length while old widgets still sat in the tab, so the widget
    // tree and the grid are counted too.
    QCOMPARE(d.find<QWidget>("profilesTab")->findChildren<QRadioButton *>().size(), profiles);
    QCOMPARE(d.find<QGridLayout>("caliBtnsLayout")->count(), profiles);
    for (int i = 0; i < profiles; ++i) {
        const int n = i + 1;
        int row, column, rowSpan, columnSpan;
        d.find<QGridLayout>("caliBtnsLayout")
            ->getItemPosition(d.find<QGridLayout>("caliBtnsLayout")->indexOf(d.caliBtns()[i]), &row,
                              &column, &rowSpan, &columnSpan);
        // Four buttons to a row: index 5 belongs at row 1, column 1.
        QCOMPARE(row, i / 4);
        QCOMPARE(column, i % 4);
        QCOMPARE(d.caliBtns()[i]->text(), QStringLiteral("Calibrar perfil %1").arg(n));
        QCOMPARE(d.selectedProfile()[i]->text(), QStringLiteral("%1. Perfil %1").arg(n));
        QCOMPARE(d.selectedProfile()[i]->isChecked(), i == 0);
        QCOMPARE(d.renameBoxes()[i]->accessibleName(),
                 QStringLiteral("Renombrar perfil %1").arg(n));
        // After connecting, the value stands inside tt tags. wholeCalibration expects the bare
        // number once a calibration has rewritten the label.
        QCOMPARE(d.topOffsetLabels()[i]->text(),
                 QStringLiteral("<tt>%1</tt>").arg(App_Common::profilesTable[i].topOffset));
        // Padded to six digits, since a colour with a small red part, such as 0x00AB0C, would
        // otherwise lose its leading zeros and name another colour.
        QCOMPARE(d.colorBoxes()[i]->styleSheet(),
                 QStringLiteral("background-color: #%1")
                     .arg(App_Common::profilesTable[i].color, 6, 16, QLatin1Char('0')));
        // These type numbers tell the four boxes of a row apart; profileSettings uses the same
        // numbering for its rows.
        QCOMPARE(d.irSensBoxes()[i]->property("type").toInt(), 0);
        QCOMPARE(d.runModeBoxes()[i]->property("type").toInt(), 1);
        QCOMPARE(d.layoutBoxes()[i]->property("type").toInt(), 2);
        QCOMPARE(d.aspectRatioBoxes()[i]->property("type").toInt(), 3);
        // isHidden reads the widget's own flag. isVisible would also be false when merely the tab
        // around it is not showing.
        QVERIFY(d.layoutBoxes()[i]->isHidden());
        // The casts give the list one element type, as the cells are of different widget classes.
        for (QWidget *cell :
             {static_cast<QWidget *>(d.renameBoxes()[i]),
              static_cast<QWidget *>(d.irSensBoxes()[i]), static_cast<QWidget *>(d.colorBoxes()[i]),
              static_cast<QWidget *>(d.caliBtns()[i])}) {
            // The slot counts from zero, while the texts shown to the user count from one.
            QCOMPARE(cell->property("slot").toInt(), i);
            QCOMPARE(cell->property("trackable").toInt(), 2);
        }
        QCOMPARE(d.TLledLabels()[i]->property("slot").toInt(), i);
    }
    QCOMPARE(d.aspectRatioBoxes()[0]->count(), 5);
    QCOMPARE(d.irSensBoxes()[0]->itemText(2), QStringLiteral("Máxima"));
}

// The columns hold the text typed into the dialog, the name shown beside the profile and the bytes
// kept in the table. An empty answer stands for cancelling.
void TestCalibration::rename_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QByteArray>("stored");
    // The 20 letters are cut after the fifteenth, O, both on screen and in the table.
    QTest::newRow("20 characters") << "ABCDEFGHIJKLMNOPQRST"
                                   << "ABCDEFGHIJKLMNO" << QByteArray("ABCDEFGHIJKLMNO");
    QTest::newRow("exactly 15") << "Living 4K Sony1"
                                << "Living 4K Sony1" << QByteArray("Living 4K Sony1");
    // One byte per letter: Ñ is D1 and ú is FA, five bytes in all. The literal is split because a
    // hex escape takes every hex digit that follows, so the "a" would become part of it.
    QTest::newRow("Latin-1") << "Ñandú"
                             << "Ñandú"
                             << QByteArray("\xD1"
                                           "and\xFA");
    QTest::newRow("cancel") << QString() << "Perfil 2" << QByteArray("Perfil 2");
}

void TestCalibration::rename()
{
    QFETCH(QString, answer);
    QFETCH(QString, shown);
    QFETCH(QByteArray, stored);
    QVERIFY(connectGun(4));
    guiWindow &w = window();
    const WindowDriver d(w);
    QString label;
    // Armed before the click, because the checks right after the click expect the dialog to have
    // been answered already.
    ModalDialogs::answerNextModal([&](QWidget *modal) {
        auto *dialog = qobject_cast<QInputDialog *>(modal);
        if (!dialog)
            return;
        // Copied out for a check after the dialog has closed. If another kind of dialog appears,
        // label stays empty and that comparison fails.
        label = dialog->labelText();
        if (answer.isEmpty()) {
            dialog->reject();
            return;
        }
        dialog->setTextValue(answer);
        dialog->accept();
    });
    d.renameBoxes()[1]->click();
    QCOMPARE(label, QStringLiteral("Nombre para el perfil de calibración 2"));
    QCOMPARE(d.selectedProfile()[1]->text(), QStringLiteral("2. ") + shown);
    // The length is passed explicitly so that the zero bytes after the name are compared too.
    // "Ñandú" over "Perfil 2" would leave "l 2" behind if the rest of the field were not cleared.
    const QByteArray name(App_Common::profilesTable[1].name, App_Common::profileNameSize);
    QCOMPARE(name, stored + QByteArray(App_Common::profileNameSize - stored.size(), '\0'));
    // Cancelling leaves nothing to save, so the button stays disabled; a new name enables it.
    QCOMPARE(d.find<QPushButton>("confirmButton")->isEnabled(), !answer.isEmpty());
}

void TestCalibration::colour()
{
    QVERIFY(connectGun(4));
    guiWindow &w = window();
    const WindowDriver d(w);
    ModalDialogs::answerNextModal([](QWidget *modal) {
        auto *dialog = qobject_cast<QColorDialog *>(modal);
        if (!dialog)
            return;
        // Three different channels show a swapped order, and the blue value 0C shows whether its
        // leading zero survives: the table must hold 0x12AB0C.
        dialog->setCurrentColor(QColor(0x12, 0xAB, 0x0C));
        dialog->accept();
    });
    d.colorBoxes()[2]->click();
    QCOMPARE(App_Common::profilesTable[2].color, 0x12AB0C);
    QCOMPARE(d.colorBoxes()[2]->styleSheet(), QStringLiteral("background-color: #12ab0c"));
    QVERIFY(d.find<QPushButton>("confirmButton")->isEnabled());
}

void TestCalibration::colourCancelled()
{
    QVERIFY(connectGun(4));
    guiWindow &w = window();
    const WindowDriver d(w);
    // Number and style are noted first, since cancelling must leave both the table and the button
    // as they were.
    const int before = App_Common::profilesTable[2].color;
    const QString style = d.colorBoxes()[2]->styleSheet();
    ModalDialogs::answerNextModal([](QWidget *modal) {
        if (auto *dialog = qobject_cast<QColorDialog *>(modal))
            dialog->reject();
    });
    d.colorBoxes()[2]->click();
    QCOMPARE(App_Common::profilesTable[2].color, before);
    QCOMPARE(d.colorBoxes()[2]->styleSheet(), style);
}

void TestCalibration::profileSettings_data()
{
    QTest::addColumn<int>("type");
    QTest::newRow("sensitivity") << 0;
    QTest::newRow("run mode") << 1;
    QTest::newRow("layout") << 2;
    QTest::newRow("aspect ratio") << 3;
}

// Changes one setting of the last profile and checks that its three neighbours keep the values the
// gun reported.
void TestCalibration::profileSettings()
{
    QFETCH(int, type);
    QVERIFY(connectGun(4));
    guiWindow &w = window();
    const WindowDriver d(w);
    // type picks the list of boxes, and 3 picks the box of the fourth profile in it.
    QComboBox *box = QList<QList<QComboBox *>>{d.irSensBoxes(), d.runModeBoxes(), d.layoutBoxes(),
                                               d.aspectRatioBoxes()}[type][3];
    // Any choice other than the one the gun reported.
    const int index = (box->currentIndex() + 1) % box->count();
    // setCurrentIndex does not emit activated, which Qt keeps for choices made by the user, so the
    // test emits it itself.
    box->setCurrentIndex(index);
    emit box->activated(index);
    // The order has to follow the type numbers, because type is used below as an index into this
    // list.
    const auto fields = [](const App_Common::profilesTable_t &p) {
        return QList<int>{p.irSensitivity, p.runMode, p.irLayout, p.aspectRatio};
    };
    // The expected values start from the copy of what the gun reported, so a change to a wrong
    // field shows up as well.
    QList<int> expected = fields(App_Common::profilesTable_orig[3]);
    expected[type] = index;
    QCOMPARE(fields(App_Common::profilesTable[3]), expected);
    QCOMPARE(d.find<QPushButton>("confirmButton")->text(),
             QStringLiteral("Guardar y enviar ajustes"));
}

void TestCalibration::currentProfileAsksTheGun()
{
    QVERIFY(connectGun(4));
    guiWindow &w = window();
    const WindowDriver d(w);
    // During a transfer nothing is sent and the model keeps the old profile.
    d.serialActive() = true;
    // The click on profile 4 falls into the transfer; the check for 06 03 further down proves that
    // it was not sent later either.
    d.selectedProfile()[3]->click();
    d.serialActive() = false;
    QCOMPARE(App_Common::board.currentProfile, 0);
    d.selectedProfile()[2]->click();
    // The model follows the gun's confirmation, not the click.
    QCOMPARE(App_Common::board.currentProfile, 0);
    QVERIFY(gun->gun.waitForReceived(hex("06 02"), 3000));
    // Checked after 06 02 has arrived: bytes sent for the earlier click would have come before it.
    QVERIFY(!gun->gun.received().contains(hex("06 03")));
    QTRY_COMPARE(App_Common::board.currentProfile, 2);
    // A change made on the gun itself must reach both the model and the radio button, without a
    // click in the window.
    gun->gun.changeProfile(1);
    QTRY_COMPARE(App_Common::board.currentProfile, 1);
    QVERIFY(d.selectedProfile()[1]->isChecked());
}

void TestCalibration::wholeCalibration()
{
    QVERIFY(connectGun(4));
    guiWindow &w = window();
    const WindowDriver d(w);
    // Square layout (0) and the highest sensitivity (2) make the parameter byte 02.
    d.irSensBoxes()[1]->setCurrentIndex(2);
    emit d.irSensBoxes()[1]->activated(2);
    d.layoutBoxes()[1]->setCurrentIndex(0);
    emit d.layoutBoxes()[1]->activated(0);
    // The order is top, bottom, left, right, top left LED, top right LED. The six values differ,
    // so a swap of two fields is noticed, and 0.25 and 1.5 are exact as floats.
    gun->gun.setCaliResult(-120, 340, 56, -78, 0.25f, 1.5f);

    QVERIFY(startCalibration(1));
    // The command is 06 and the profile, then 07 and the parameter byte; startCalibration does not
    // check that last byte.
    QVERIFY(gun->gun.received().endsWith(hex("06 01 07 02")));
    QCOMPARE(d.caliWindow()->mode, 0);
    QCOMPARE(d.caliWindow()->property("profile").toInt(), 1);

    // Each press moves the gun on by one stage, and the sixth press leads to the verification.
    for (int stage = 1; stage <= 5; ++stage)
        QVERIFY(triggerUntilTitle(QStringLiteral("Paso %1 de 5").arg(stage)));
    QVERIFY(triggerUntilTitle(QStringLiteral("Verificá la calibración")));
    QTRY_COMPARE(d.caliWindow()->valueTexts[5]->toPlainText(),
                 QStringLiteral("LED sup. der.: 1.5"));
    // This press closes the window, so there is no next title for triggerUntilTitle to wait for.
    gun->gun.clickButton(SimIndex::Trigger);
    QTRY_VERIFY(!d.caliWindow());

    const App_Common::profilesTable_t &p = App_Common::profilesTable[1];
    QCOMPARE(p.topOffset, -120);
    QCOMPARE(p.bottomOffset, 340);
    QCOMPARE(p.leftOffset, 56);
    QCOMPARE(p.rightOffset, -78);
    QCOMPARE(p.TLled, 0.25f);
    QCOMPARE(p.TRled, 1.5f);
    QCOMPARE(d.topOffsetLabels()[1]->text(), QStringLiteral("-120"));
    QCOMPARE(d.TLledLabels()[1]->text(), QStringLiteral("0.25"));
    QCOMPARE(statusText(w), QStringLiteral("Calibración del perfil 2 exitosa"));
    QCOMPARE(d.find<QPushButton>("confirmButton")->text(),
             QStringLiteral("Guardar y enviar ajustes"));
    QVERIFY(d.find<QPushButton>("confirmButton")->isEnabled());

    // The gun stores its own results; a save sends the profile's settings but not these.
    gun->gun.clearReceived();
    ModalDialogs::clickNextMessageBox(QMessageBox::Yes);
    d.find<QPushButton>("confirmButton")->click();
    // Waiting for the commit first makes sure that the upload read below is complete.
    QTRY_COMPARE(gun->gun.commitCount(), 1);
    const QByteArray upload = gun->gun.received();
    QVERIFY(upload.contains("IrSens"));
    for (const char *key : {"TopOffset", "BtmOffset", "LftOffset", "RhtOffset", "TLLed", "TRLed"})
        QVERIFY2(!upload.contains(key), key);
    // The offset was not uploaded, yet it is in the committed data because the gun kept it; the
    // sensitivity did come from the upload.
    QCOMPARE(gun->gun.committed().profiles[1].topOffset, -120);
    QCOMPARE(gun->gun.committed().profiles[1].irSens, 2);
}

void TestCalibration::escapeCancels()
{
    QVERIFY(connectGun(4));
    guiWindow &w = window();
    const WindowDriver d(w);
    // A copy, not a reference, so that it keeps the values from before the calibration.
    const App_Common::profilesTable_t before = App_Common::profilesTable[1];
    QVERIFY(startCalibration(1));
    QVERIFY(triggerUntilTitle(QStringLiteral("Paso 1 de 5")));
    // Remembered to show that the same window is still open right after the key press.
    AppCaliWindow *open = d.caliWindow();
    pressEscape(open);
    // ESC only asks the gun to stop; the window waits for the gun's last stage.
    QCOMPARE(d.caliWindow(), open);
    QVERIFY(gun->gun.waitForReceived(hex("FE"), 3000));
    QTRY_VERIFY(!d.caliWindow());
    QCOMPARE(statusText(w), QStringLiteral("Se canceló la calibración del perfil 2"));
    // A cancelled calibration must not write its results into the profile.
    QCOMPARE(App_Common::profilesTable[1].topOffset, before.topOffset);
    QCOMPARE(App_Common::profilesTable[1].TRled, before.TRled);
}

// An offset of 40000 lies above the limit of 32768. It is still stored and shown, but both the
// window and the status bar warn about it.
void TestCalibration::outOfRangeStoredAndFlagged()
{
    QVERIFY(connectGun(4));
    guiWindow &w = window();
    const WindowDriver d(w);
    gun->gun.setCaliResult(40000, 0, 0, 0, 0.5f, 0.5f);
    QVERIFY(startCalibration(1));
    for (int stage = 1; stage <= 5; ++stage)
        QVERIFY(triggerUntilTitle(QStringLiteral("Paso %1 de 5").arg(stage)));
    QVERIFY(triggerUntilTitle(QStringLiteral("Atención: calibración posiblemente incorrecta")));
    gun->gun.clickButton(SimIndex::Trigger);
    QTRY_VERIFY(!d.caliWindow());
    QCOMPARE(App_Common::profilesTable[1].topOffset, 40000);
    QCOMPARE(d.topOffsetLabels()[1]->text(), QStringLiteral("40000"));
    QCOMPARE(statusText(w),
             QStringLiteral("La calibración del perfil 2 devolvió valores incorrectos."));
}

// Valid values run from -32768 to 32768, both ends included. The rows try the two ends, a step
// beyond each, and NaN.
void TestCalibration::resultRange_data()
{
    QTest::addColumn<int>("top");
    QTest::addColumn<float>("led");
    QTest::addColumn<bool>("correct");
    QTest::newRow("bounds included") << 32768 << -32768.0f << true;
    QTest::newRow("offset below") << -32769 << 0.5f << false;
    QTest::newRow("LED above") << 0 << 32768.5f << false;
    // Comparing NaN with a limit yields false, so a test written as "below minimum or above
    // maximum" would let it through.
    QTest::newRow("LED not a number") << 0 << std::numeric_limits<float>::quiet_NaN() << false;
}

// Emits the window's closing signal directly, which feeds in results without walking through the
// stages.
void TestCalibration::resultRange()
{
    QFETCH(int, top);
    QFETCH(float, led);
    QFETCH(bool, correct);
    QVERIFY(connectGun(4));
    guiWindow &w = window();
    const WindowDriver d(w);
    QVERIFY(startCalibration(3));
    // Mode 0 comes first, then top, bottom, left and right, and the two LED values.
    emit d.caliWindow()->WindowExiting(0, top, 1, 2, 3, led, 0.5f);
    QVERIFY(!d.caliWindow());
    // The value is stored in both cases; being in range decides only the message.
    QCOMPARE(App_Common::profilesTable[3].topOffset, top);
    QCOMPARE(statusText(w), correct ? QStringLiteral("Calibración del perfil 4 exitosa")
                                    : QStringLiteral("La calibración del perfil 4 devolvió valores "
                                                     "incorrectos."));
}

void TestCalibration::irTestLocksAndUnlocks()
{
    QVERIFY(connectGun(4));
    guiWindow &w = window();
    const WindowDriver d(w);
    d.NewCaliWindow(2);
    QVERIFY(!d.find<QWidget>("pinsTab")->isEnabled());
    QVERIFY(!d.find<QGroupBox>("dangerZoneBox")->isEnabled());
    QVERIFY(!d.find<QPushButton>("confirmButton")->isEnabled());
    QCOMPARE(d.find<QPushButton>("confirmButton")->text(),
             QStringLiteral("[Desactivado durante el Modo de prueba]"));
    // In this mode ESC closes the window at once, while a calibration waits for the gun's last
    // stage.
    pressEscape(d.caliWindow());
    // Leaving the test mode also has to tell the gun, which gets 05 00.
    QVERIFY(gun->gun.waitForReceived(hex("05 00"), 3000));
    QVERIFY(!d.caliWindow());
    for (QWidget *unlocked : d.TestModeLockedWidgets())
        QVERIFY(unlocked->isEnabled());
    QVERIFY(d.find<QPushButton>("confirmButton")->text() !=
            QStringLiteral("[Desactivado durante el Modo de prueba]"));
}

void TestCalibration::newWindowCancelsOpenOne()
{
    QVERIFY(connectGun(4));
    guiWindow &w = window();
    const WindowDriver d(w);
    d.caliBtns()[0]->click();
    // A QPointer turns null when its object is destroyed, which is how the end of the first window
    // is noticed below.
    QPointer<AppCaliWindow> first = d.caliWindow();
    d.NewCaliWindow(1);
    QVERIFY(d.caliWindow() && d.caliWindow() != first);
    QCOMPARE(d.caliWindow()->mode, 1);
    QCOMPARE(statusText(w), QStringLiteral("Se canceló la calibración del perfil 1"));
    // The first window may be deleted later from the event loop, hence the wait.
    QTRY_VERIFY(!first);
    pressEscape(d.caliWindow());
    QVERIFY(!d.caliWindow());
}

ZELTA_TEST_MAIN(TestCalibration)
#include "tst_calibration.moc"
