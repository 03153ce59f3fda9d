// Settings tab: feedback, lighting, input, pause, I2C display and USB identity editors. Each
// handler writes the working copy, keeps dependent controls consistent and tracks the change.
#include "guiwindow.h"

#include "windowshared.h"

#include "app_common.h"
#include "latin1field.h"
#include "guiwindowform.h"

#include <QColorDialog>
#include <QRadioButton>

// Turns edits in the settings controls into changes of the working copy, then calls DiffUpdate so
// the save button follows; nothing here is sent to the gun. Simple controls go through ToggleStore
// or SettingStore, while the others also adjust controls that depend on them. Those adjustments
// use setChecked or setValue, which run the other control's handler in the middle of the first
// one. A handler must therefore store its own value before touching another control. The chains
// end because Qt emits these signals only when a value really changes.
void guiWindow::ToggleStore(ToggleKey key, int state)
{
    // A check box reports 0 when unchecked and 2 when checked, so anything but 0 counts as on.
    Toggle(key) = state != 0;
    DiffUpdate();
}

void guiWindow::SettingStore(SettingKey key, int value)
{
    Setting(key) = value;
    DiffUpdate();
}

void guiWindow::on_autofireToggle_stateChanged(int arg1)
{
    ToggleStore(ToggleKey::Autofire, arg1);
}
void guiWindow::on_simplePauseToggle_stateChanged(int arg1)
{
    ToggleStore(ToggleKey::SimplePause, arg1);
}
void guiWindow::on_commonAnodeToggle_stateChanged(int arg1)
{
    ToggleStore(ToggleKey::LEDAnode, arg1);
}
void guiWindow::on_lowButtonsToggle_stateChanged(int arg1)
{
    ToggleStore(ToggleKey::LowButtons, arg1);
}
void guiWindow::on_oledAltAddrsToggle_stateChanged(int arg1)
{
    ToggleStore(ToggleKey::I2COLEDAltAddr, arg1);
}

void guiWindow::on_tempWarningBox_valueChanged(int arg1)
{
    SettingStore(SettingKey::TempWarning, arg1);
}
void guiWindow::on_tempShutoffBox_valueChanged(int arg1)
{
    SettingStore(SettingKey::TempDanger, arg1);
}
void guiWindow::on_rumbleIntensityBox_valueChanged(int arg1)
{
    SettingStore(SettingKey::RumbPwr, arg1);
}
void guiWindow::on_rumbleLengthBox_valueChanged(int arg1)
{
    SettingStore(SettingKey::RumbTime, arg1);
}
void guiWindow::on_holdToPauseLengthBox_valueChanged(int arg1)
{
    SettingStore(SettingKey::HoldToPauseLength, arg1);
}
void guiWindow::on_solenoidOnLengthBox_valueChanged(int arg1)
{
    SettingStore(SettingKey::SolOn, arg1);
}
void guiWindow::on_solenoidOffLengthBox_valueChanged(int arg1)
{
    SettingStore(SettingKey::SolOff, arg1);
}
void guiWindow::on_solenoidHoldLengthBox_valueChanged(int arg1)
{
    SettingStore(SettingKey::SolHold, arg1);
}

void guiWindow::on_holdToPauseToggle_stateChanged(int arg1)
{
    Toggle(ToggleKey::HoldToPause) = arg1 != 0;
    // Only editing is blocked; the stored length survives while the toggle is off.
    ui->holdToPauseLengthBox->setEnabled(arg1 != 0);
    DiffUpdate();
}

void guiWindow::on_i2cOLEDtoggle_stateChanged(int arg1)
{
    Toggle(ToggleKey::I2COLEDEnabled) = arg1 != 0;
    ui->oledGroup->setEnabled(arg1 != 0);
    DiffUpdate();
}

void guiWindow::on_rumbleToggle_stateChanged(int arg1)
{
    const bool on = arg1 != 0;
    Toggle(ToggleKey::Rumble) = on;
    // If it was checked, this runs on_rumbleFFToggle_stateChanged, which stores RumbFFB as off.
    // AutofireUpdate below then works with both new values.
    if (!on)
        ui->rumbleFFToggle->setChecked(false);
    ui->rumbleSettingsBox->setEnabled(on);
    ui->rumbleTestBtn->setEnabled(on);
    AutofireUpdate();
    DiffUpdate();
}

void guiWindow::on_solenoidToggle_stateChanged(int arg1)
{
    const bool on = arg1 != 0;
    // Stored before the rumble box is unchecked, because that handler calls AutofireUpdate. With
    // the solenoid still recorded as off, autofire would be switched off for no reason.
    Toggle(ToggleKey::Solenoid) = on;
    // Rumble as the main feedback and the solenoid exclude each other.
    if (on)
        ui->rumbleFFToggle->setChecked(false);
    ui->solenoidSettingsBox->setEnabled(on);
    ui->solenoidTestBtn->setEnabled(on);
    AutofireUpdate();
    DiffUpdate();
}

void guiWindow::on_rumbleFFToggle_stateChanged(int arg1)
{
    const bool on = arg1 != 0;
    // Same order as in the solenoid handler, for the same reason. Unchecking the solenoid runs its
    // handler with 0, which leaves this box alone, so the two do not chase each other.
    Toggle(ToggleKey::RumbFFB) = on;
    if (on)
        ui->solenoidToggle->setChecked(false);
    AutofireUpdate();
    DiffUpdate();
}

// Autofire needs the solenoid, or rumble that is both on and set as the main feedback; rumble
// alone is not enough. When neither holds, unchecking the box also stores autofire as off through
// its own handler. When one becomes available again the box is enabled but not checked again.
void guiWindow::AutofireUpdate()
{
    const bool possible =
        Toggle(ToggleKey::Solenoid) || (Toggle(ToggleKey::Rumble) && Toggle(ToggleKey::RumbFFB));
    if (!possible)
        ui->autofireToggle->setChecked(false);
    ui->autofireToggle->setEnabled(possible);
}

void guiWindow::on_invertStaticPixelsBox_stateChanged(int arg1)
{
    Toggle(ToggleKey::InvertStaticPixels) = arg1 != 0;
    ui->customLEDstaticSpinbox->setPrefix(arg1 != 0 ? QStringLiteral("Últimos ")
                                                    : QStringLiteral("Primeros "));
    DiffUpdate();
}

void guiWindow::on_tinyUSBLayoutToggle_stateChanged(int arg1)
{
    // Only the view changes: simple presets or the custom id and name.
    ui->tUSBLayoutSimple->setVisible(arg1 == 0);
    ui->tUSBLayoutAdvanced->setVisible(arg1 != 0);
}

void guiWindow::on_neopixelStrandLengthBox_valueChanged(int arg1)
{
    // Stored first, since the static count handler clamps against it. Shrinking the strand from 10
    // to 2 with 3 static pixels sets that box to 2; growing the strand leaves the static count as
    // it is.
    Setting(SettingKey::CtmPixelsCount) = arg1;
    if (arg1 < Setting(SettingKey::StaticPixels))
        ui->customLEDstaticSpinbox->setValue(arg1);
    PixelsDiff();
    DiffUpdate();
}

void guiWindow::on_customLEDstaticSpinbox_valueChanged(int arg1)
{
    const int strand = Setting(SettingKey::CtmPixelsCount);
    if (arg1 > strand)
        ui->customLEDstaticSpinbox->setValue(strand); // runs again and stores the strand length
    else
        Setting(SettingKey::StaticPixels) = arg1;
    // Read back from the table instead of using arg1, which may be over the limit. With a strand
    // of 5 and an entry of 8, the nested call has stored 5 by now, and 5 is what the buttons must
    // follow.
    const int count = Setting(SettingKey::StaticPixels);
    // Colours can be picked for one to three static pixels: a count of 2 enables buttons 1 and 2,
    // and a count of 4 disables all three.
    ui->customLEDstaticBtn1->setEnabled(count >= 1 && count <= 3);
    ui->customLEDstaticBtn2->setEnabled(count >= 2 && count <= 3);
    ui->customLEDstaticBtn3->setEnabled(count == 3);
    PixelsDiff();
    DiffUpdate();
}

void guiWindow::on_customLEDstaticBtn1_clicked()
{
    StaticColorPick(1);
}
void guiWindow::on_customLEDstaticBtn2_clicked()
{
    StaticColorPick(2);
}
void guiWindow::on_customLEDstaticBtn3_clicked()
{
    StaticColorPick(3);
}

namespace {
constexpr guiWindow::SettingKey kStaticColorKeys[] = {guiWindow::SettingKey::StaticColor1,
                                                      guiWindow::SettingKey::StaticColor2,
                                                      guiWindow::SettingKey::StaticColor3};
}

// n runs from 1 to 3 and is not checked. The reference points into the working copy, so the
// assignment below is already the store.
void guiWindow::StaticColorPick(int n)
{
    int32_t &stored = Setting(kStaticColorKeys[n - 1]);
    const QColor chosen = QColorDialog::getColor(QColor::fromRgb(QRgb(stored)), nullptr, QString());
    // A cancelled dialog returns an invalid colour; the stored one stays.
    if (!chosen.isValid())
        return;
    stored = (chosen.red() << 16) | (chosen.green() << 8) | chosen.blue();
    StaticColorShow(n);
    PixelsDiff();
    DiffUpdate();
}

// Paints button n from the stored value, so the setting has to be written before the call.
void guiWindow::StaticColorShow(int n)
{
    QPushButton *const buttons[] = {ui->customLEDstaticBtn1, ui->customLEDstaticBtn2,
                                    ui->customLEDstaticBtn3};
    buttons[n - 1]->setStyleSheet(WindowShared::colorButtonStyle(Setting(kStaticColorKeys[n - 1])));
}

void guiWindow::on_tUSB_p1_toggled(bool checked)
{
    // The button losing the check also fires, with false. During a transfer a check changes only
    // the button, not the stored identity.
    if (checked && !serialActive)
        UsbPresetChoose(1);
}
void guiWindow::on_tUSB_p2_toggled(bool checked)
{
    if (checked && !serialActive)
        UsbPresetChoose(2);
}
void guiWindow::on_tUSB_p3_toggled(bool checked)
{
    if (checked && !serialActive)
        UsbPresetChoose(3);
}
void guiWindow::on_tUSB_p4_toggled(bool checked)
{
    if (checked && !serialActive)
        UsbPresetChoose(4);
}

// Gives product id n and the matching name, so preset 2 stores id 2 and "Sarvbox P2". The name has
// to be stored explicitly: setText does not emit textEdited, so the name field's handler will not
// do it.
void guiWindow::UsbPresetChoose(int n)
{
    const QString name = QStringLiteral("Sarvbox P%1").arg(n);
    App_Common::tinyUSBtable.productId = uint16_t(n);
    ProductNameStore(name);
    ui->productIdInput->setValue(n);
    ui->productNameInput->setText(name);
    DiffUpdate();
}

void guiWindow::UsbPresetsClear()
{
    // Radio buttons of one exclusive group cannot all be unchecked while exclusive.
    for (QRadioButton *preset : {ui->tUSB_p1, ui->tUSB_p2, ui->tUSB_p3, ui->tUSB_p4}) {
        // Exclusivity must come back after each button, or the presets could later be checked
        // together.
        preset->setAutoExclusive(false);
        preset->setChecked(false);
        preset->setAutoExclusive(true);
    }
}

void guiWindow::on_productIdInput_valueChanged(int arg1)
{
    App_Common::tinyUSBtable.productId = uint16_t(arg1);
    // Only an empty name lets the id drive the presets. Entering 3 then checks the third preset,
    // whose handler fills in "Sarvbox P3"; an id outside 1 to 4 clears them. A name already there
    // is kept.
    if (ui->productNameInput->text().isEmpty()) {
        QRadioButton *const presets[] = {ui->tUSB_p1, ui->tUSB_p2, ui->tUSB_p3, ui->tUSB_p4};
        if (arg1 >= 1 && arg1 <= 4)
            presets[arg1 - 1]->setChecked(true);
        else
            UsbPresetsClear();
    }
    DiffUpdate();
}

void guiWindow::on_productNameInput_textEdited(const QString &arg1)
{
    // Latin-1 ends at 255: "ñ" (241) passes, "€" (8364) does not. One such character rejects the
    // whole edit.
    for (const QChar c : arg1)
        if (c.unicode() > 255) {
            // Puts the last stored name back. setText does not emit textEdited, so this handler is
            // not entered again, and the red stays until the next accepted edit.
            ui->productNameInput->setText(ProductNameText());
            ui->productNameInput->setStyleSheet(QStringLiteral("color: red"));
            return;
        }
    if (!ui->productNameInput->styleSheet().isEmpty())
        ui->productNameInput->setStyleSheet(QString());
    ProductNameStore(arg1);
    DiffUpdate();
}

void guiWindow::ProductNameStore(const QString &name)
{
    // Latin-1 on every platform: one byte per character, exactly what the name check accepts,
    // so 15 characters always fit and no character is cut in half.
    Latin1Field::store(App_Common::tinyUSBtable.productName, name);
}

// Reads the working copy, so an edited name shows up here before it is saved.
QString guiWindow::ProductNameText()
{
    return Latin1Field::text(App_Common::tinyUSBtable.productName);
}
