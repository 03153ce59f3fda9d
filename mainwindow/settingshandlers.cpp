// Settings tab: feedback, lighting, input, pause, I2C display and USB identity editors. Each
// handler writes the working copy, keeps dependent controls consistent and tracks the change.
#include "mainwindow/guiwindow.h"

#include "model/app_common.h"
#include "ui_guiwindow.h"

#include <QColorDialog>
#include <QRadioButton>

#include <cstring>

void guiWindow::ToggleStore(const char *key, int state)
{
    Toggle(key) = state != 0;
    DiffUpdate();
}

void guiWindow::SettingStore(const char *key, int value)
{
    Setting(key) = value;
    DiffUpdate();
}

void guiWindow::on_autofireToggle_stateChanged(int arg1)
{
    ToggleStore("Autofire", arg1);
}
void guiWindow::on_simplePauseToggle_stateChanged(int arg1)
{
    ToggleStore("SimplePause", arg1);
}
void guiWindow::on_commonAnodeToggle_stateChanged(int arg1)
{
    ToggleStore("LEDAnode", arg1);
}
void guiWindow::on_lowButtonsToggle_stateChanged(int arg1)
{
    ToggleStore("LowButtons", arg1);
}
void guiWindow::on_oledAltAddrsToggle_stateChanged(int arg1)
{
    ToggleStore("I2COLEDAltAddr", arg1);
}

void guiWindow::on_tempWarningBox_valueChanged(int arg1)
{
    SettingStore("TempWarning", arg1);
}
void guiWindow::on_tempShutoffBox_valueChanged(int arg1)
{
    SettingStore("TempDanger", arg1);
}
void guiWindow::on_rumbleIntensityBox_valueChanged(int arg1)
{
    SettingStore("RumbPwr", arg1);
}
void guiWindow::on_rumbleLengthBox_valueChanged(int arg1)
{
    SettingStore("RumbTime", arg1);
}
void guiWindow::on_holdToPauseLengthBox_valueChanged(int arg1)
{
    SettingStore("HoldToPauseLength", arg1);
}
void guiWindow::on_solenoidOnLengthBox_valueChanged(int arg1)
{
    SettingStore("SolOn", arg1);
}
void guiWindow::on_solenoidOffLengthBox_valueChanged(int arg1)
{
    SettingStore("SolOff", arg1);
}
void guiWindow::on_solenoidHoldLengthBox_valueChanged(int arg1)
{
    SettingStore("SolHold", arg1);
}

void guiWindow::on_holdToPauseToggle_stateChanged(int arg1)
{
    Toggle("HoldToPause") = arg1 != 0;
    ui->holdToPauseLengthBox->setEnabled(arg1 != 0);
    DiffUpdate();
}

void guiWindow::on_i2cOLEDtoggle_stateChanged(int arg1)
{
    Toggle("I2COLEDEnabled") = arg1 != 0;
    ui->oledGroup->setEnabled(arg1 != 0);
    DiffUpdate();
}

void guiWindow::on_rumbleToggle_stateChanged(int arg1)
{
    const bool on = arg1 != 0;
    Toggle("Rumble") = on;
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
    Toggle("Solenoid") = on;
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
    Toggle("RumbFFB") = on;
    if (on)
        ui->solenoidToggle->setChecked(false);
    AutofireUpdate();
    DiffUpdate();
}

void guiWindow::AutofireUpdate()
{
    const bool possible = Toggle("Solenoid") || (Toggle("Rumble") && Toggle("RumbFFB"));
    if (!possible)
        ui->autofireToggle->setChecked(false);
    ui->autofireToggle->setEnabled(possible);
}

void guiWindow::on_invertStaticPixelsBox_stateChanged(int arg1)
{
    Toggle("InvertStaticPixels") = arg1 != 0;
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
    Setting("CtmPixelsCount") = arg1;
    if (arg1 < Setting("StaticPixels"))
        ui->customLEDstaticSpinbox->setValue(arg1);
    PixelsDiff();
    DiffUpdate();
}

void guiWindow::on_customLEDstaticSpinbox_valueChanged(int arg1)
{
    const int strand = Setting("CtmPixelsCount");
    if (arg1 > strand)
        ui->customLEDstaticSpinbox->setValue(strand); // runs again and stores the strand length
    else
        Setting("StaticPixels") = arg1;
    const int count = Setting("StaticPixels");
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
const char *const kStaticColorKeys[] = {"StaticColor1", "StaticColor2", "StaticColor3"};
}

void guiWindow::StaticColorPick(int n)
{
    int32_t &stored = Setting(kStaticColorKeys[n - 1]);
    const QColor chosen = QColorDialog::getColor(QColor::fromRgb(QRgb(stored)), nullptr, QString());
    if (!chosen.isValid())
        return;
    stored = (chosen.red() << 16) | (chosen.green() << 8) | chosen.blue();
    StaticColorShow(n);
    PixelsDiff();
    DiffUpdate();
}

void guiWindow::StaticColorShow(int n)
{
    QPushButton *const buttons[] = {ui->customLEDstaticBtn1, ui->customLEDstaticBtn2,
                                    ui->customLEDstaticBtn3};
    const uint rgb = uint(Setting(kStaticColorKeys[n - 1])) & 0xFFFFFFu;
    buttons[n - 1]->setStyleSheet(
        QStringLiteral("background-color: #%1").arg(rgb, 6, 16, QLatin1Char('0')));
}

void guiWindow::on_tUSB_p1_toggled(bool checked)
{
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
        preset->setAutoExclusive(false);
        preset->setChecked(false);
        preset->setAutoExclusive(true);
    }
}

void guiWindow::on_productIdInput_valueChanged(int arg1)
{
    App_Common::tinyUSBtable.productId = uint16_t(arg1);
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
    for (const QChar c : arg1)
        if (c.unicode() > 255) {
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
    char *bytes = App_Common::tinyUSBtable.productName;
    std::memset(bytes, 0, App_Common::productNameSize);
    const QByteArray latin1 = name.toLatin1().left(App_Common::productNameSize - 1);
    std::memcpy(bytes, latin1.constData(), size_t(latin1.size()));
}

QString guiWindow::ProductNameText()
{
    const char *bytes = App_Common::tinyUSBtable.productName;
    return QString::fromLatin1(bytes, qsizetype(qstrnlen(bytes, App_Common::productNameSize)));
}
