// Settings tab handlers: each writes exactly its field of the working copy, the dependent
// controls follow their rules, and the change tracker sees edits and their reversal.
#include "testmain.h"
#include "windowharness.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

namespace {

// The control's own enabled state, whatever its parents' (groups follow the pin map).
bool ownEnabled(const QWidget *w)
{
    // Qt sets this attribute when setEnabled(false) is called on the widget itself, not when a
    // disabled parent takes it along. isEnabled() would be false in both cases.
    return !w->testAttribute(Qt::WA_ForceDisabled);
}

// Sets a check box, spin box or combo box as the user does; returns the previous value.
int setControl(QWidget *w, int value)
{
    if (auto *box = qobject_cast<QCheckBox *>(w)) {
        const int old = box->isChecked();
        box->setChecked(value != 0);
        return old;
    }
    if (auto *spin = qobject_cast<QSpinBox *>(w)) {
        const int old = spin->value();
        spin->setValue(value);
        return old;
    }
    auto *combo = qobject_cast<QComboBox *>(w);
    const int old = combo->currentIndex();
    combo->setCurrentIndex(value);
    return old;
}

QByteArray storedName()
{
    // The size is given so that all 16 bytes are copied, zeros included. Reading up to the first
    // zero would hide leftovers of a longer, earlier name.
    return QByteArray(App_Common::tinyUSBtable.productName, App_Common::productNameSize);
}

} // namespace

// The window and the gun live on from one test to the next. Tests that put their edits back let
// init() skip the download; those that end with changes pending get a new connection before the
// next test.
class tst_mainwindow_settings : public QObject
{
    Q_OBJECT

private:
    WindowHarness h;
    // setText() alone emits no textEdited(), the signal for typing, so it is emitted here and the
    // name goes through the same handler as a user's input.
    void typeName(const QString &text) const
    {
        h.driver().find<QLineEdit>("productNameInput")->setText(text);
        emit h.driver().find<QLineEdit>("productNameInput")->textEdited(text);
    }

private slots:
    void init();
    void handlerChangesOnlyItsField_data();
    void handlerChangesOnlyItsField();
    void solenoidAndRumbleFeedbackExclude();
    void rumbleOffTakesFeedbackAlong();
    void autofireNeedsFeedback();
    void staticPixelsFollowStrand();
    void staticColourChosen_data();
    void staticColourChosen();
    void simplePresets_data();
    void simplePresets();
    void productIdWithEmptyName();
    void productNameLatin1_data();
    void productNameLatin1();
    void productNameOutsideLatin1Refused_data();
    void productNameOutsideLatin1Refused();
    void advancedViewNeverSaves();
};

// The window is tested first because the other two conditions look into it; on the first run the
// || stops there. After that, a locked window or a pending change is what calls for a new
// connection.
void tst_mainwindow_settings::init()
{
    // Every test starts from a freshly downloaded gun with nothing pending.
    if (!h.window || !h.driver().find<QTabWidget>("tabWidget")->isEnabled() || !h.nothingToSave())
        QVERIFY(h.connect());
}

// Each row has a control, a value unlike the downloaded one, and the field as ModelSnapshot
// reports it, where [0] is the working copy. Switching the solenoid off changes a single field
// because autofire starts off; with autofire on, it would be cleared as well. rumbleFFToggle has
// no row, since ticking it also turns the solenoid off.
void tst_mainwindow_settings::handlerChangesOnlyItsField_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("field");
    // From SimConfig::defaults(): rumble, solenoid, simple pause and the OLED on, the rest off.
    const QList<std::tuple<const char *, int, const char *>> rows = {
        {"autofireToggle", 1, "toggle[0].Autofire"},
        {"simplePauseToggle", 0, "toggle[0].SimplePause"},
        {"holdToPauseToggle", 1, "toggle[0].HoldToPause"},
        {"commonAnodeToggle", 1, "toggle[0].LEDAnode"},
        {"lowButtonsToggle", 1, "toggle[0].LowButtons"},
        {"invertStaticPixelsBox", 1, "toggle[0].InvertStaticPixels"},
        {"i2cOLEDtoggle", 0, "toggle[0].I2COLEDEnabled"},
        {"oledAltAddrsToggle", 1, "toggle[0].I2COLEDAltAddr"},
        {"rumbleToggle", 0, "toggle[0].Rumble"},
        {"solenoidToggle", 0, "toggle[0].Solenoid"},
        {"rumbleIntensityBox", 100, "setting[0].RumbPwr"},
        {"rumbleLengthBox", 300, "setting[0].RumbTime"},
        {"solenoidOnLengthBox", 30, "setting[0].SolOn"},
        {"solenoidOffLengthBox", 50, "setting[0].SolOff"},
        {"solenoidHoldLengthBox", 600, "setting[0].SolHold"},
        {"holdToPauseLengthBox", 1500, "setting[0].HoldToPauseLength"},
        {"tempWarningBox", 50, "setting[0].TempWarning"},
        {"tempShutoffBox", 58, "setting[0].TempDanger"},
        {"neopixelStrandLengthBox", 20, "setting[0].CtmPixelsCount"},
        {"customLEDstaticSpinbox", 3, "setting[0].StaticPixels"},
        {"aStickModeBox", 2, "setting[0].AnalogMode"},
        {"productIdInput", 0x2222, "usb[0]"},
    };
    for (const auto &[control, value, field] : rows)
        QTest::newRow(control) << QString::fromLatin1(control) << value
                               << QString::fromLatin1(field);
}

void tst_mainwindow_settings::handlerChangesOnlyItsField()
{
    QFETCH(QString, control);
    QFETCH(int, value);
    QFETCH(QString, field);
    QWidget *w = h.window->findChild<QWidget *>(control);
    QVERIFY(w);

    const ModelSnapshot before = ModelSnapshot::take();
    const int old = setControl(w, value);
    // Guards the test itself: setting a control to the value it already has fires no change
    // signal, and the next comparison would then be about nothing.
    QVERIFY(old != value);
    QCOMPARE(ModelSnapshot::take().differences(before), QStringList{field});
    QCOMPARE(h.saveText(), QStringLiteral("Guardar y enviar ajustes"));
    QVERIFY(h.driver().find<QPushButton>("confirmButton")->isEnabled());

    // Going back through the control, not the model, shows that the tracker compares with the
    // baseline instead of counting edits. It also leaves nothing pending for the next row.
    setControl(w, old);
    QCOMPARE(ModelSnapshot::take().differences(before), QStringList());
    QVERIFY(h.nothingToSave());
}

// Solenoid and rumble feedback replace one another: ticking one unticks the other, in the box and
// in the model.
void tst_mainwindow_settings::solenoidAndRumbleFeedbackExclude()
{
    const WindowDriver d = h.driver();
    QVERIFY(d.find<QCheckBox>("solenoidToggle")->isChecked());
    d.find<QCheckBox>("rumbleFFToggle")->setChecked(true);
    QVERIFY(!d.find<QCheckBox>("solenoidToggle")->isChecked());
    QVERIFY(!guiWindow::Toggle(guiWindow::ToggleKey::Solenoid));
    QVERIFY(guiWindow::Toggle(guiWindow::ToggleKey::RumbFFB));
    QVERIFY(!ownEnabled(d.find<QGroupBox>("solenoidSettingsBox")));
    QVERIFY(ownEnabled(
        d.find<QCheckBox>("autofireToggle"))); // rumble plus rumble feedback allows autofire

    d.find<QCheckBox>("solenoidToggle")->setChecked(true);
    QVERIFY(!d.find<QCheckBox>("rumbleFFToggle")->isChecked());
    QVERIFY(!guiWindow::Toggle(guiWindow::ToggleKey::RumbFFB));
    QVERIFY(guiWindow::Toggle(guiWindow::ToggleKey::Solenoid));
    QVERIFY(ownEnabled(d.find<QGroupBox>("solenoidSettingsBox")));
    QVERIFY(ownEnabled(d.find<QPushButton>("solenoidTestBtn")));
    QVERIFY(h.nothingToSave());
}

void tst_mainwindow_settings::rumbleOffTakesFeedbackAlong()
{
    const WindowDriver d = h.driver();
    // The order matters: rumble feedback turns the solenoid off and so becomes the one thing
    // autofire rests on. Switching rumble off then takes both away.
    d.find<QCheckBox>("rumbleFFToggle")->setChecked(true);
    d.find<QCheckBox>("autofireToggle")->setChecked(true);
    d.find<QCheckBox>("rumbleToggle")->setChecked(false);
    QVERIFY(!d.find<QCheckBox>("rumbleFFToggle")->isChecked());
    QVERIFY(!guiWindow::Toggle(guiWindow::ToggleKey::RumbFFB));
    QVERIFY(!guiWindow::Toggle(guiWindow::ToggleKey::Rumble));
    QVERIFY(!ownEnabled(d.find<QGroupBox>("rumbleSettingsBox")));
    QVERIFY(!ownEnabled(d.find<QPushButton>("rumbleTestBtn")));
    // Neither the solenoid nor rumble feedback is left: no autofire.
    QVERIFY(!d.find<QCheckBox>("autofireToggle")->isChecked());
    QVERIFY(!ownEnabled(d.find<QCheckBox>("autofireToggle")));
    QVERIFY(!guiWindow::Toggle(guiWindow::ToggleKey::Autofire));

    d.find<QCheckBox>("rumbleToggle")->setChecked(true);
    QVERIFY(ownEnabled(d.find<QGroupBox>("rumbleSettingsBox")));
    QVERIFY(ownEnabled(d.find<QPushButton>("rumbleTestBtn")));
    QVERIFY(!d.find<QCheckBox>("rumbleFFToggle")->isChecked()); // stays off
}

void tst_mainwindow_settings::autofireNeedsFeedback()
{
    const WindowDriver d = h.driver();
    d.find<QCheckBox>("autofireToggle")->setChecked(true);
    QVERIFY(guiWindow::Toggle(guiWindow::ToggleKey::Autofire));
    // With rumble feedback off, the solenoid is all autofire has, so its box is unticked and
    // disabled and its toggle cleared in the model.
    d.find<QCheckBox>("solenoidToggle")->setChecked(false);
    QVERIFY(!d.find<QCheckBox>("autofireToggle")->isChecked());
    QVERIFY(!ownEnabled(d.find<QCheckBox>("autofireToggle")));
    QVERIFY(!guiWindow::Toggle(guiWindow::ToggleKey::Autofire));
    // Rumble itself is still on, so its feedback makes autofire available again, yet the earlier
    // tick is not restored.
    d.find<QCheckBox>("rumbleFFToggle")->setChecked(true);
    QVERIFY(ownEnabled(d.find<QCheckBox>("autofireToggle")));
    QVERIFY(!d.find<QCheckBox>("autofireToggle")->isChecked());
}

void tst_mainwindow_settings::staticPixelsFollowStrand()
{
    const WindowDriver d = h.driver();
    QVERIFY(d.find<QLabel>("pixelChangeNotice")->isHidden());
    d.find<QSpinBox>("customLEDstaticSpinbox")->setValue(3);
    QVERIFY(ownEnabled(d.find<QPushButton>("customLEDstaticBtn3")));
    QVERIFY(!d.find<QLabel>("pixelChangeNotice")->isHidden());

    // Shortening the strand to 2 pulls the static count down from 3 to 2, in the box and in the
    // model, and the button of the third colour is disabled.
    d.find<QSpinBox>("neopixelStrandLengthBox")->setValue(2);
    QCOMPARE(d.find<QSpinBox>("customLEDstaticSpinbox")->value(), 2);
    QCOMPARE(guiWindow::Setting(guiWindow::SettingKey::StaticPixels), 2);
    QCOMPARE(guiWindow::Setting(guiWindow::SettingKey::CtmPixelsCount), 2);
    QVERIFY(ownEnabled(d.find<QPushButton>("customLEDstaticBtn1")));
    QVERIFY(ownEnabled(d.find<QPushButton>("customLEDstaticBtn2")));
    QVERIFY(!ownEnabled(d.find<QPushButton>("customLEDstaticBtn3")));

    // The limit holds from the other side as well: with a strand of 2, asking for 3 leaves 2.
    d.find<QSpinBox>("customLEDstaticSpinbox")->setValue(3);
    QCOMPARE(d.find<QSpinBox>("customLEDstaticSpinbox")->value(), 2);
    QCOMPARE(guiWindow::Setting(guiWindow::SettingKey::StaticPixels), 2);

    d.find<QSpinBox>("customLEDstaticSpinbox")->setValue(0);
    QVERIFY(!ownEnabled(d.find<QPushButton>("customLEDstaticBtn1")));
    QVERIFY(!ownEnabled(d.find<QPushButton>("customLEDstaticBtn2")));

    // 8 and 1 are the downloaded values. Once both are back, the notice goes away and the tracker
    // finds no difference.
    d.find<QSpinBox>("neopixelStrandLengthBox")->setValue(8);
    d.find<QSpinBox>("customLEDstaticSpinbox")->setValue(1);
    QVERIFY(d.find<QLabel>("pixelChangeNotice")->isHidden());
    QVERIFY(h.nothingToSave());
}

void tst_mainwindow_settings::staticColourChosen_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("accept");
    QTest::newRow("colour 1") << 1 << true;
    QTest::newRow("colour 3") << 3 << true;
    QTest::newRow("cancelled") << 2 << false;
}

void tst_mainwindow_settings::staticColourChosen()
{
    QFETCH(int, button);
    QFETCH(bool, accept);
    QPushButton *const buttons[] = {h.driver().find<QPushButton>("customLEDstaticBtn1"),
                                    h.driver().find<QPushButton>("customLEDstaticBtn2"),
                                    h.driver().find<QPushButton>("customLEDstaticBtn3")};
    // Buttons are numbered from 1, so button 3 gives StaticColor1 + 2. This needs the three
    // colours to sit in consecutive rows of the settings table.
    const auto key =
        guiWindow::SettingKey(App_Common::rowOf(guiWindow::SettingKey::StaticColor1) + button - 1);
    const int32_t old = guiWindow::Setting(key);
    const QString oldStyle = buttons[button - 1]->styleSheet();
    QColor initial;
    // Prepared before the call, because StaticColorPick() opens a modal dialog and does not return
    // until it is closed.
    ModalDialogs::answerNextModal([&](QWidget *w) {
        auto *dialog = qobject_cast<QColorDialog *>(w);
        if (!dialog)
            return;
        initial = dialog->currentColor();
        // The colour is changed before a cancel too, so the cancelled row shows that the dialog's
        // choice is dropped, not merely that nothing was chosen.
        dialog->setCurrentColor(QColor(0x12, 0x34, 0x56));
        accept ? dialog->accept() : dialog->reject();
    });
    h.driver().StaticColorPick(button);
    // The dialog has to open on the stored colour. rgb() carries the alpha in its top byte, so
    // 0xFF123456 is masked to 0x123456, the form the setting keeps.
    QCOMPARE(initial.rgb() & 0xFFFFFF, QRgb(old));

    const int32_t now = guiWindow::Setting(key);
    if (accept) {
        QCOMPARE(now, 0x123456);
        QCOMPARE(buttons[button - 1]->styleSheet(), QStringLiteral("background-color: #123456"));
        QVERIFY(!h.driver().find<QLabel>("pixelChangeNotice")->isHidden());
        QVERIFY(!h.nothingToSave());
    } else {
        QCOMPARE(now, old);
        QCOMPARE(buttons[button - 1]->styleSheet(), oldStyle);
        QVERIFY(h.nothingToSave());
    }
}

void tst_mainwindow_settings::simplePresets_data()
{
    QTest::addColumn<int>("preset");
    for (int n = 1; n <= 4; ++n)
        QTest::newRow(qPrintable(QStringLiteral("P%1").arg(n))) << n;
}

void tst_mainwindow_settings::simplePresets()
{
    QFETCH(int, preset);
    QRadioButton *const presets[] = {
        h.driver().find<QRadioButton>("tUSB_p1"), h.driver().find<QRadioButton>("tUSB_p2"),
        h.driver().find<QRadioButton>("tUSB_p3"), h.driver().find<QRadioButton>("tUSB_p4")};
    // click() emits clicked() as a user's click does; setChecked() would not.
    presets[preset - 1]->click();
    const QString name = QStringLiteral("Sarvbox P%1").arg(preset);
    QCOMPARE(int(App_Common::tinyUSBtable.productId), preset);
    QCOMPARE(storedName(), name.toLatin1().leftJustified(16, '\0'));
    QCOMPARE(h.driver().find<QSpinBox>("productIdInput")->value(), preset);
    QCOMPARE(h.driver().find<QLineEdit>("productNameInput")->text(), name);
    QCOMPARE(h.driver().find<QLabel>("boardLabel")->text().isEmpty(), false);
    // Holds for preset 1 too, since the downloaded gun has another name, ZELTA P1.
    QVERIFY(!h.nothingToSave());
}

void tst_mainwindow_settings::productIdWithEmptyName()
{
    typeName(QString());
    QCOMPARE(storedName(), QByteArray(16, '\0'));
    // ID 2 belongs to a preset, so its radio button is selected and, since the name was empty, the
    // preset's name is filled in and stored.
    h.driver().find<QSpinBox>("productIdInput")->setValue(2);
    QVERIFY(h.driver().find<QRadioButton>("tUSB_p2")->isChecked());
    QCOMPARE(h.driver().find<QLineEdit>("productNameInput")->text(), QStringLiteral("Sarvbox P2"));
    QCOMPARE(storedName(), QByteArray("Sarvbox P2").leftJustified(16, '\0'));
    QCOMPARE(int(App_Common::tinyUSBtable.productId), 2);

    typeName(QString());
    // 0x777 belongs to no preset: the button selected a moment ago has to be cleared, and the name
    // stays empty instead of gaining a preset's.
    h.driver().find<QSpinBox>("productIdInput")->setValue(0x777);
    for (QRadioButton *p :
         {h.driver().find<QRadioButton>("tUSB_p1"), h.driver().find<QRadioButton>("tUSB_p2"),
          h.driver().find<QRadioButton>("tUSB_p3"), h.driver().find<QRadioButton>("tUSB_p4")})
        QVERIFY(!p->isChecked());
    QCOMPARE(int(App_Common::tinyUSBtable.productId), 0x777);
    QVERIFY(h.driver().find<QLineEdit>("productNameInput")->text().isEmpty());
}

void tst_mainwindow_settings::productNameLatin1_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QByteArray>("stored");
    QTest::newRow("ascii") << "Pistola azul" << QByteArray("Pistola azul");
    // The literals are split because a hex escape takes every hex digit that follows: \xD1 joined
    // to "and" would swallow the a.
    QTest::newRow("eñe") << "Ñandú"
                         << QByteArray("\xD1"
                                       "and\xFA");
    QTest::newRow("15 with eñes") << "Ñoño ñandú 1234"
                                  << QByteArray("\xD1o\xF1o \xF1"
                                                "and\xFA 1234");
    // Cut by characters: "Muñeca de trapo" is 6 + 1 + 2 + 1 + 5 = 15, so the space and "sí" are
    // dropped.
    QTest::newRow("cut to 15") << "Muñeca de trapo sí"
                               << QByteArray("Mu\xF1"
                                             "eca de trapo");
    QTest::newRow("empty") << "" << QByteArray();
}

void tst_mainwindow_settings::productNameLatin1()
{
    QFETCH(QString, typed);
    QFETCH(QByteArray, stored);
    typeName(typed);
    QCOMPARE(storedName(), stored.leftJustified(16, '\0'));
    // The last byte stays zero, so at most 15 of the 16 carry the name and it can be read as a C
    // string.
    QCOMPARE(App_Common::tinyUSBtable.productName[15], '\0');
    QCOMPARE(WindowDriver::ProductNameText(), typed.left(15));
    QVERIFY(h.driver().find<QLineEdit>("productNameInput")->styleSheet().isEmpty());
}

void tst_mainwindow_settings::productNameOutsideLatin1Refused_data()
{
    QTest::addColumn<QString>("typed");
    QTest::newRow("emoji") << QStringLiteral("Pistola \U0001F52B");
    // One character is enough to refuse the whole text: € is U+20AC, above 0xFF, the last code of
    // Latin-1.
    QTest::newRow("euro") << QStringLiteral("P1 €");
    QTest::newRow("cyrillic") << QStringLiteral("Пистолет");
}

void tst_mainwindow_settings::productNameOutsideLatin1Refused()
{
    QFETCH(QString, typed);
    const QByteArray before = storedName();
    typeName(typed);
    QCOMPARE(storedName(), before);
    // A refusal puts the stored name back in the field and turns its text red; the next accepted
    // name clears the colour.
    QCOMPARE(h.driver().find<QLineEdit>("productNameInput")->text(), QStringLiteral("ZELTA P1"));
    QCOMPARE(h.driver().find<QLineEdit>("productNameInput")->styleSheet(),
             QStringLiteral("color: red"));
    QVERIFY(h.nothingToSave());

    typeName(QStringLiteral("ZELTA P2"));
    QVERIFY(h.driver().find<QLineEdit>("productNameInput")->styleSheet().isEmpty());
    QCOMPARE(storedName(), QByteArray("ZELTA P2").leftJustified(16, '\0'));
    typeName(QStringLiteral("ZELTA P1"));
    QVERIFY(h.nothingToSave());
}

void tst_mainwindow_settings::advancedViewNeverSaves()
{
    const WindowDriver d = h.driver();
    const bool start = d.find<QCheckBox>("tinyUSBLayoutToggle")->isChecked();
    // Begins with the opposite state so that each setChecked() is a real change, and both views
    // are covered whichever one was open.
    for (bool on : {!start, start, !start}) {
        d.find<QCheckBox>("tinyUSBLayoutToggle")->setChecked(on);
        // isHidden() asks about the group itself. isVisible() would also depend on the page around
        // it being shown.
        QCOMPARE(d.find<QGroupBox>("tUSBLayoutAdvanced")->isHidden(), !on);
        QCOMPARE(d.find<QGroupBox>("tUSBLayoutSimple")->isHidden(), on);
        QVERIFY(h.nothingToSave());
    }
}

// The class has Q_OBJECT in a .cpp file, so its moc output has to be included here, after the
// definition.
ZELTA_TEST_MAIN(tst_mainwindow_settings)
#include "tst_mainwindow_settings.moc"
