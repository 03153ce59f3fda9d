// Settings tab handlers: each writes exactly its field of the working copy, the dependent
// controls follow their rules, and the change tracker sees edits and their reversal.
#include "../mainwindow/windowharness.h"
#include "testmain.h"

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
    // isEnabled() also turns false when a parent is disabled, while Qt sets WA_ForceDisabled for
    // an explicit setEnabled(false) on the widget itself. A control inside a group without pins
    // therefore still shows what its own rule decided.
    return !w->testAttribute(Qt::WA_ForceDisabled);
}

// Sets a check box, spin box or combo box as the user does; returns the previous value.
int setControl(QWidget *w, int value)
{
    // The setters emit their change signals just as a user's edit does, but stay silent when the
    // value is already set. Whatever is neither a check box nor a spin box is taken to be a combo
    // box, so callers must name one of these three kinds.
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

// Takes the whole fixed-size field, NULs included, so comparisons also cover the padding after the
// name.
QByteArray storedName()
{
    return QByteArray(App_Common::tinyUSBtable.productName, App_Common::productNameSize);
}

} // namespace

// The tests share one harness, and with it one window and one simulated gun, so edits left by a
// test would reach the next one if init() did not check for them.
class tst_mainwindow_settings : public QObject
{
    Q_OBJECT

private:
    WindowHarness h;
    void typeName(const QString &text) const
    {
        // setText() emits textChanged but not textEdited, which Qt keeps for real typing. The
        // signal is emitted by hand so that a handler listening for user edits runs too.
        h.ui()->productNameInput->setText(text);
        emit h.ui()->productNameInput->textEdited(text);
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

// Runs before each data row as well as before each plain test. Reconnecting happens when there is
// no window yet, the tabs are disabled or an edit is pending; a test that restores its values lets
// the next one reuse the connection.
void tst_mainwindow_settings::init()
{
    // Every test starts from a freshly downloaded gun with nothing pending.
    if (!h.window || !h.ui()->tabWidget->isEnabled() || !h.nothingToSave())
        QVERIFY(h.connect());
}

void tst_mainwindow_settings::handlerChangesOnlyItsField_data()
{
    // The control column holds the widget's object name, and field holds the exact text
    // ModelSnapshot::differences() reports. The value must differ from the default the gun starts
    // with.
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

// Finds the control by object name, edits it, compares snapshots of the model from before and
// after, then undoes the edit. Rumble feedback and autofire are off by default, so switching
// rumble or the solenoid off has no dependants to take along and still changes a single field.
void tst_mainwindow_settings::handlerChangesOnlyItsField()
{
    QFETCH(QString, control);
    QFETCH(int, value);
    QFETCH(QString, field);
    QWidget *w = h.window->findChild<QWidget *>(control);
    QVERIFY(w);

    const ModelSnapshot before = ModelSnapshot::take();
    const int old = setControl(w, value);
    // Setting the value already present would emit no signal. Checking here points at a bad data
    // row instead of at a handler that seems to do nothing.
    QVERIFY(old != value);
    // Comparing with a list of exactly one entry catches both a handler that wrote nothing and one
    // that also touched another field.
    QCOMPARE(ModelSnapshot::take().differences(before), QStringList{field});
    QCOMPARE(h.saveText(), QStringLiteral("Guardar y enviar ajustes"));
    QVERIFY(h.ui()->confirmButton->isEnabled());

    // Putting the old value back must also clear the pending state, so a flag that merely latched
    // on the first edit would fail here.
    setControl(w, old);
    QCOMPARE(ModelSnapshot::take().differences(before), QStringList());
    QVERIFY(h.nothingToSave());
}

// Walks the exclusion in both directions: rumble feedback pushes the solenoid out, then the
// solenoid pushes rumble feedback out. Both the boxes and the stored toggles are checked, since
// one could change without the other.
void tst_mainwindow_settings::solenoidAndRumbleFeedbackExclude()
{
    Ui_guiWindow *ui = h.ui();
    QVERIFY(ui->solenoidToggle->isChecked());
    ui->rumbleFFToggle->setChecked(true);
    QVERIFY(!ui->solenoidToggle->isChecked());
    QVERIFY(!guiWindow::Toggle(guiWindow::ToggleKey::Solenoid));
    QVERIFY(guiWindow::Toggle(guiWindow::ToggleKey::RumbFFB));
    QVERIFY(!ownEnabled(ui->solenoidSettingsBox));
    QVERIFY(ownEnabled(ui->autofireToggle)); // rumble plus rumble feedback allows autofire

    ui->solenoidToggle->setChecked(true);
    QVERIFY(!ui->rumbleFFToggle->isChecked());
    QVERIFY(!guiWindow::Toggle(guiWindow::ToggleKey::RumbFFB));
    QVERIFY(guiWindow::Toggle(guiWindow::ToggleKey::Solenoid));
    QVERIFY(ownEnabled(ui->solenoidSettingsBox));
    QVERIFY(ownEnabled(ui->solenoidTestBtn));
    // The solenoid is on and rumble feedback off again, as downloaded, so the round trip must
    // leave nothing pending.
    QVERIFY(h.nothingToSave());
}

void tst_mainwindow_settings::rumbleOffTakesFeedbackAlong()
{
    Ui_guiWindow *ui = h.ui();
    // Rumble feedback switches the solenoid off, which leaves it as the one thing that allows
    // autofire. Without this step the solenoid would keep autofire allowed further down.
    ui->rumbleFFToggle->setChecked(true);
    ui->autofireToggle->setChecked(true);
    // One click has to cascade through three stored toggles: Rumble itself, then RumbFFB, which
    // depends on it, then Autofire, which loses its last source.
    ui->rumbleToggle->setChecked(false);
    QVERIFY(!ui->rumbleFFToggle->isChecked());
    QVERIFY(!guiWindow::Toggle(guiWindow::ToggleKey::RumbFFB));
    QVERIFY(!guiWindow::Toggle(guiWindow::ToggleKey::Rumble));
    QVERIFY(!ownEnabled(ui->rumbleSettingsBox));
    QVERIFY(!ownEnabled(ui->rumbleTestBtn));
    // Neither the solenoid nor rumble feedback is left: no autofire.
    QVERIFY(!ui->autofireToggle->isChecked());
    QVERIFY(!ownEnabled(ui->autofireToggle));
    QVERIFY(!guiWindow::Toggle(guiWindow::ToggleKey::Autofire));

    // Bringing rumble back frees its settings and test button but does not restore the feedback
    // choice that was dropped with it.
    ui->rumbleToggle->setChecked(true);
    QVERIFY(ownEnabled(ui->rumbleSettingsBox));
    QVERIFY(ownEnabled(ui->rumbleTestBtn));
    QVERIFY(!ui->rumbleFFToggle->isChecked()); // stays off
}

void tst_mainwindow_settings::autofireNeedsFeedback()
{
    Ui_guiWindow *ui = h.ui();
    // With the default solenoid on, autofire may be switched on without rumble feedback.
    ui->autofireToggle->setChecked(true);
    QVERIFY(guiWindow::Toggle(guiWindow::ToggleKey::Autofire));
    ui->solenoidToggle->setChecked(false);
    QVERIFY(!ui->autofireToggle->isChecked());
    QVERIFY(!ownEnabled(ui->autofireToggle));
    QVERIFY(!guiWindow::Toggle(guiWindow::ToggleKey::Autofire));
    // Rumble is on by default, so its feedback is enough to allow autofire again. The box becomes
    // usable but stays unchecked, because the earlier choice is not remembered.
    ui->rumbleFFToggle->setChecked(true);
    QVERIFY(ownEnabled(ui->autofireToggle));
    QVERIFY(!ui->autofireToggle->isChecked());
}

// Starts from a strand of 8 with 1 static pixel, the values restored at the end. The number of
// static pixels may not exceed the strand length, and the colour buttons up to that number are
// enabled.
void tst_mainwindow_settings::staticPixelsFollowStrand()
{
    Ui_guiWindow *ui = h.ui();
    QVERIFY(ui->pixelChangeNotice->isHidden());
    ui->customLEDstaticSpinbox->setValue(3);
    QVERIFY(ownEnabled(ui->customLEDstaticBtn3));
    QVERIFY(!ui->pixelChangeNotice->isHidden());

    // Shrinking the strand below the 3 static pixels pulls them down to 2, in the spin box and in
    // the stored setting alike. Button 3 then has no pixel to colour and is disabled.
    ui->neopixelStrandLengthBox->setValue(2);
    QCOMPARE(ui->customLEDstaticSpinbox->value(), 2);
    QCOMPARE(guiWindow::Setting(guiWindow::SettingKey::StaticPixels), 2);
    QCOMPARE(guiWindow::Setting(guiWindow::SettingKey::CtmPixelsCount), 2);
    QVERIFY(ownEnabled(ui->customLEDstaticBtn1));
    QVERIFY(ownEnabled(ui->customLEDstaticBtn2));
    QVERIFY(!ownEnabled(ui->customLEDstaticBtn3));

    // Asking for 3 static pixels on a strand of 2 is brought back to 2, so the limit also holds
    // when the static count is the side being edited.
    ui->customLEDstaticSpinbox->setValue(3);
    QCOMPARE(ui->customLEDstaticSpinbox->value(), 2);
    QCOMPARE(guiWindow::Setting(guiWindow::SettingKey::StaticPixels), 2);

    ui->customLEDstaticSpinbox->setValue(0);
    QVERIFY(!ownEnabled(ui->customLEDstaticBtn1));
    QVERIFY(!ownEnabled(ui->customLEDstaticBtn2));

    // Back at the downloaded values the change notice must hide again and the tracker must report
    // nothing pending.
    ui->neopixelStrandLengthBox->setValue(8);
    ui->customLEDstaticSpinbox->setValue(1);
    QVERIFY(ui->pixelChangeNotice->isHidden());
    QVERIFY(h.nothingToSave());
}

void tst_mainwindow_settings::staticColourChosen_data()
{
    // The button number counts from 1, as StaticColorPick() expects it.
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
    QPushButton *const buttons[] = {h.ui()->customLEDstaticBtn1, h.ui()->customLEDstaticBtn2,
                                    h.ui()->customLEDstaticBtn3};
    // The keys of the static colours follow one another, so button 3 gives the row of StaticColor1
    // plus 2. Reordering these keys would make the test read another setting.
    const auto key =
        guiWindow::SettingKey(App_Common::rowOf(guiWindow::SettingKey::StaticColor1) + button - 1);
    const int32_t old = guiWindow::Setting(key);
    const QString oldStyle = buttons[button - 1]->styleSheet();
    QColor initial;
    // The answer has to be set up before StaticColorPick() is called, because the modal dialog
    // runs inside that call. The captured locals are still alive at that point.
    ModalDialogs::answerNextModal([&](QWidget *w) {
        auto *dialog = qobject_cast<QColorDialog *>(w);
        if (!dialog)
            return;
        initial = dialog->currentColor();
        // The new colour is set in the cancelled row too, which proves that rejecting the dialog
        // discards a colour that was already picked.
        dialog->setCurrentColor(QColor(0x12, 0x34, 0x56));
        accept ? dialog->accept() : dialog->reject();
    });
    h.window->StaticColorPick(button);
    // QColor::rgb() carries alpha in its top byte while the setting holds plain 0xRRGGBB. Masking
    // turns 0xFF123456 into 0x123456, for example, so the two can be compared.
    QCOMPARE(initial.rgb() & 0xFFFFFF, QRgb(old));

    const int32_t now = guiWindow::Setting(key);
    if (accept) {
        QCOMPARE(now, 0x123456);
        QCOMPARE(buttons[button - 1]->styleSheet(), QStringLiteral("background-color: #123456"));
        QVERIFY(!h.ui()->pixelChangeNotice->isHidden());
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
    QRadioButton *const presets[] = {h.ui()->tUSB_p1, h.ui()->tUSB_p2, h.ui()->tUSB_p3,
                                     h.ui()->tUSB_p4};
    // click() emits clicked() as well as toggled(), like a real press, whereas setChecked() would
    // emit toggled() alone.
    presets[preset - 1]->click();
    const QString name = QStringLiteral("Sarvbox P%1").arg(preset);
    QCOMPARE(int(App_Common::tinyUSBtable.productId), preset);
    // "Sarvbox P2" takes 10 bytes, so the remaining 6 of the 16 must be NUL.
    QCOMPARE(storedName(), name.toLatin1().leftJustified(16, '\0'));
    QCOMPARE(h.ui()->productIdInput->value(), preset);
    QCOMPARE(h.ui()->productNameInput->text(), name);
    QCOMPARE(h.ui()->boardLabel->text().isEmpty(), false);
    // Even P1 counts as a change: the downloaded gun is called "ZELTA P1", not "Sarvbox P1".
    QVERIFY(!h.nothingToSave());
}

void tst_mainwindow_settings::productIdWithEmptyName()
{
    typeName(QString());
    QCOMPARE(storedName(), QByteArray(16, '\0'));
    // With an empty name, entering the id of a preset selects that preset and fills in its name.
    h.ui()->productIdInput->setValue(2);
    QVERIFY(h.ui()->tUSB_p2->isChecked());
    QCOMPARE(h.ui()->productNameInput->text(), QStringLiteral("Sarvbox P2"));
    QCOMPARE(storedName(), QByteArray("Sarvbox P2").leftJustified(16, '\0'));
    QCOMPARE(int(App_Common::tinyUSBtable.productId), 2);

    // The preset has just filled the name, so it is emptied again to repeat the case with an id
    // outside the presets 1 to 4. That id is stored, no preset is checked and no name is invented.
    typeName(QString());
    h.ui()->productIdInput->setValue(0x777);
    for (QRadioButton *p : {h.ui()->tUSB_p1, h.ui()->tUSB_p2, h.ui()->tUSB_p3, h.ui()->tUSB_p4})
        QVERIFY(!p->isChecked());
    QCOMPARE(int(App_Common::tinyUSBtable.productId), 0x777);
    QVERIFY(h.ui()->productNameInput->text().isEmpty());
}

void tst_mainwindow_settings::productNameLatin1_data()
{
    QTest::addColumn<QString>("typed");
    // The expected bytes are split into adjacent literals because a hex escape swallows every hex
    // digit after it: "\xD1and" would read the "a" as part of the escape.
    QTest::addColumn<QByteArray>("stored");
    QTest::newRow("ascii") << "Pistola azul" << QByteArray("Pistola azul");
    QTest::newRow("eñe") << "Ñandú"
                         << QByteArray("\xD1"
                                       "and\xFA");
    QTest::newRow("15 with eñes") << "Ñoño ñandú 1234"
                                  << QByteArray("\xD1o\xF1o \xF1"
                                                "and\xFA 1234");
    // The typed name has 18 characters. The first 15 end exactly at "trapo", so the blank and "sí"
    // are dropped.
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
    // The 16th byte stays NUL even for a name of 15 characters or more, so the field can be read
    // as a C string.
    QCOMPARE(App_Common::tinyUSBtable.productName[15], '\0');
    // Cutting by characters equals cutting by bytes here, since Latin-1 uses one byte for each
    // character.
    QCOMPARE(guiWindow::ProductNameText(), typed.left(15));
    QVERIFY(h.ui()->productNameInput->styleSheet().isEmpty());
}

void tst_mainwindow_settings::productNameOutsideLatin1Refused_data()
{
    // The euro sign is the subtle row: Windows-1252 has it but Latin-1 does not, so a conversion
    // through the local code page could let it through.
    QTest::addColumn<QString>("typed");
    QTest::newRow("emoji") << QStringLiteral("Pistola \U0001F52B");
    QTest::newRow("euro") << QStringLiteral("P1 €");
    QTest::newRow("cyrillic") << QStringLiteral("Пистолет");
}

void tst_mainwindow_settings::productNameOutsideLatin1Refused()
{
    QFETCH(QString, typed);
    const QByteArray before = storedName();
    typeName(typed);
    // One character outside Latin-1 refuses the whole edit. Nothing is stored in part or with a
    // substitute, and the input returns to the stored name in red.
    QCOMPARE(storedName(), before);
    QCOMPARE(h.ui()->productNameInput->text(), QStringLiteral("ZELTA P1"));
    QCOMPARE(h.ui()->productNameInput->styleSheet(), QStringLiteral("color: red"));
    QVERIFY(h.nothingToSave());

    // The next acceptable name clears the red mark, and typing the downloaded name again leaves
    // nothing pending.
    typeName(QStringLiteral("ZELTA P2"));
    QVERIFY(h.ui()->productNameInput->styleSheet().isEmpty());
    QCOMPARE(storedName(), QByteArray("ZELTA P2").leftJustified(16, '\0'));
    typeName(QStringLiteral("ZELTA P1"));
    QVERIFY(h.nothingToSave());
}

void tst_mainwindow_settings::advancedViewNeverSaves()
{
    Ui_guiWindow *ui = h.ui();
    const bool start = ui->tinyUSBLayoutToggle->isChecked();
    // Beginning with the opposite of the current state makes each of the three steps a real
    // toggle, whichever view was open at first.
    for (bool on : {!start, start, !start}) {
        ui->tinyUSBLayoutToggle->setChecked(on);
        // isHidden() tells whether the widget itself was hidden, so the check does not depend on
        // which tab is showing. One of the two layouts must be hidden at any time.
        QCOMPARE(ui->tUSBLayoutAdvanced->isHidden(), !on);
        QCOMPARE(ui->tUSBLayoutSimple->isHidden(), on);
        QVERIFY(h.nothingToSave());
    }
}

ZELTA_TEST_MAIN(tst_mainwindow_settings)
#include "tst_mainwindow_settings.moc"
