// Choosing a gun in the device selector: download its configuration and fill every editor, or
// let it go when the placeholder is chosen.
#include "consolelog.h"
#include "guiwindow.h"

#include "windowshared.h"

#include "app_common.h"
#include "appcaliwindow.h"
#include "guiwindowform.h"
#include "litepagedialog.h"
#include "pinrules.h"
#include "zeltabuildsettings.h"

#include <QFile>
#include <QIcon>
#include <QLabel>
#include <QProgressBar>
#include <QRadioButton>
#include <QStatusBar>
#include <QUrl>

using namespace WindowShared;

namespace {
const char kDisconnectEntry[] = "[Desconectar dispositivo actual]";
const char kReadFailed[] = "No se pudieron leer los ajustes de la pistola: no respondió como "
                           "esperábamos. Revisá la conexión y elegila de nuevo.";

} // namespace

void guiWindow::on_comPortSelector_currentTextChanged(const QString &text)
{
    CaliWindowCancelForSelection();

    const int index = ui->comPortSelector->currentIndex();
    if (index < 1) {
        DeviceDisconnected();
        return;
    }
    // A gun fills the pages: one picked before the window's first frame builds them now.
    PagesBuild();

    qCInfo(zeltaConsole, "COM port set to %d", index);
    serialActive = true;
    if (!DevicePopulate(text)) {
        // A download that broke off after the port opened reports itself only on the
        // console: the user must still learn that the gun was not loaded.
        const bool broke = serialPort.port.isOpen();
        // The port itself failing to read means the gun was pulled out mid-download; the
        // scan will drop it silently, as it is no longer the selected one.
        const QSerialPort::SerialPortError error = serialPort.port.error();
        const bool gone = error == QSerialPort::ReadError || error == QSerialPort::ResourceError;
        serialPort.TakeLiveAside(); // from a gun that is being left
        ui->comPortSelector->setCurrentIndex(0);
        if (gone)
            statusBar()->showMessage(QString::fromUtf8(kBoardGone));
        else if (broke)
            statusBar()->showMessage(QString::fromUtf8(kReadFailed), StatusMs::error);
    }
    progressBar->hide();
    progressBar->setValue(0);
    serialActive = false;
    LiveAsideDeliver();
}

void guiWindow::CaliWindowCancelForSelection()
{
    // The alignment assistant (mode 1) does not depend on the gun and stays open.
    if (caliWindow && caliWindow->mode != 1)
        emit caliWindow->WindowExiting(caliWindow->mode);
}

void guiWindow::DeviceDisconnected()
{
    ui->boardLabel->clear();
    ui->versionLabel->clear();
    App_Common::board.boardType.clear();

    // The IR test locks these; leaving the gun unlocks them (the tabs go disabled as a whole).
    // Pages not built yet are as a gun never chosen leaves them (the first scan's list).
    if (ui->pagesBuilt()) {
        for (QWidget *w :
             {static_cast<QWidget *>(ui->buttonsTestArea), static_cast<QWidget *>(ui->pinsTab),
              static_cast<QWidget *>(ui->settingsTab), static_cast<QWidget *>(ui->profilesTab),
              static_cast<QWidget *>(ui->feedbackTestsBox),
              static_cast<QWidget *>(ui->dangerZoneBox)})
            w->setEnabled(true);
        ui->tmp36Label->setStyleSheet(QString());
    }
    ui->tabWidget->setEnabled(false);

    if (ui->comPortSelector->count() > 0)
        ui->comPortSelector->setItemText(0, QString::fromUtf8(kPlaceholder));
    if (serialPort.port.isOpen())
        serialPort.Disconnect();

    ui->confirmButton->setEnabled(false);
    ui->confirmButton->setText(QStringLiteral("[Sin conexión]"));
    ui->confirmButton->setIcon(QIcon());
    serialActive = false;
}

void guiWindow::ButtonFunctionBoxesFill()
{
    for (int b = 0; b < kFuncButtons; ++b)
        for (int s = 0; s < kFuncSlots; ++s) {
            btnFuncTypeBox[s][b].setCurrentIndex(-1);
            btnFuncTypeBox[s][b].setCurrentIndex(
                App_Common::inputFuncTable[1][App_Common::inputFuncOffset(b, s)]);
        }
}

bool guiWindow::GunReady() const
{
    return GunConnected() && !serialActive;
}

bool guiWindow::GunConnected() const
{
    return serialPort.port.isOpen() && !App_Common::board.boardType.isEmpty();
}

bool guiWindow::DevicePopulate(const QString &text)
{
    // Rows still to be built would read the next download's values, even one that breaks off.
    ProfileRowsFinish();
    if (!serialPort.GetSettings(text))
        return false;

    RebuildProfileRows();

    ButtonFunctionBoxesFill();

    const QString picture = BoardCatalogueLookup();
    FirmwareLineUpdate();
    PresetsListUpdate();
    BoxesUpdate();
    LabelsUpdate();

    QFile svg(picture);
    boardPictureSvg = svg.open(QIODevice::ReadOnly) ? svg.readAll() : QByteArray();
    PinBoxesPlace();

    ui->tabWidget->setEnabled(true);
    FixedEditorsFill();
    UsbIdentityShow();
    // An open page keeps showing what it showed: the page dialog hosts this tab widget with
    // its tab bar hidden, and tab 0 would turn any page into the pin editor. Every page sets
    // its own tab when it opens.
    if (!litePages || !litePages->isVisible())
        ui->tabWidget->setCurrentIndex(0);
    ui->comPortSelector->setItemText(0, QString::fromUtf8(kDisconnectEntry));
    BackupsAfterDownload();
    return true;
}

QString guiWindow::BoardCatalogueLookup()
{
    qDeleteAll(pinBoxes);
    pinBoxes.clear();
    qDeleteAll(pinLabels);
    pinLabels.clear();

    const SV_Const &catalogue = App_Common::SVPresets;
    QString id = QString::fromLatin1(App_Common::board.boardType);
    if (!catalogue.boardLayouts.contains(id))
        id = QStringLiteral("generic");
    boardLayoutEntry = catalogue.boardLayouts.value(id);
    const PinRules::Board pins =
        PinRules::Board::of(App_Common::board.boardType, App_Common::board.architecture);
    boardPinPositions = pins.positions;
    boardPinCaps = pins.caps;

    if (!boardPinPositions.isEmpty())
        PinBoxesBuild();
    return QStringLiteral(":/boardPics/") + id;
}

QString guiWindow::FirmwareLineText(const QString &version, const QString &architecture)
{
    // The version comes from the gun: it is shown as text, never as markup.
    const int dash = version.indexOf(QLatin1Char('-'));
    if (dash < 0)
        return QStringLiteral("FW <tt>v%1</tt>").arg(version.toHtmlEscaped());

    const QString commit = version.mid(dash + 1);
    const QString target =
        FirmwareCommitPrefix(architecture) + QString::fromLatin1(QUrl::toPercentEncoding(commit));
    return QStringLiteral("FW <tt>v%1<a href=\"%2\"><span style=' text-decoration: underline; "
                          "color:#8ab4f8;'>%3</span></a></tt>")
        .arg(version.left(dash + 1).toHtmlEscaped(), target.toHtmlEscaped(),
             commit.toHtmlEscaped());
}

QString guiWindow::FirmwareCommitPrefix(const QString &architecture)
{
    // Each board family has its own firmware repository; for an unknown one the link is
    // left without a repository.
    const char *repository = nullptr;
    if (architecture == App_Common::SVPresets.rp2040Arch)
        repository = ZeltaBuild::firmwareRepoRp2040Url;
    else if (architecture == App_Common::SVPresets.esp32Arch)
        repository = ZeltaBuild::firmwareRepoEsp32s3Url;
    return repository ? QString::fromUtf8(repository) + QStringLiteral("/commit/") : QString();
}

void guiWindow::FirmwareLineUpdate()
{
    ui->versionLabel->setText(
        FirmwareLineText(QString::fromUtf8(App_Common::board.versionNumber),
                         QString::fromLatin1(App_Common::board.architecture)));
}

void guiWindow::PresetsListUpdate()
{
    QComboBox *box = ui->presetsBox;
    const auto presets =
        App_Common::SVPresets.presetsOf(QString::fromLatin1(App_Common::board.boardType));
    // Filling the list must not apply a preset: the box is a one-shot chooser that shows
    // its placeholder until the user picks one.
    {
        const QSignalBlocker quiet(box);
        box->clear();
        for (const auto &preset : presets)
            box->addItem(preset.presetName);
        box->setCurrentIndex(-1);
    }
    box->setVisible(!presets.isEmpty());
    box->setEnabled(!presets.isEmpty());
}

void guiWindow::FixedEditorsFill()
{
    // Baseline row: equal to the working row right after a download. The order matters, as
    // each editor's handler runs with its side effects.
    const auto toggle = [](ToggleKey key) {
        return Toggle(key, 1);
    };
    const auto setting = [](SettingKey key) {
        return Setting(key, 1);
    };

    ui->customPinsEnabled->setChecked(toggle(ToggleKey::CustomPins));
    ui->aStickModeBox->setCurrentIndex(setting(SettingKey::AnalogMode));
    ui->rumbleToggle->setChecked(toggle(ToggleKey::Rumble));
    ui->rumbleSettingsBox->setEnabled(toggle(ToggleKey::Rumble));
    ui->solenoidToggle->setChecked(toggle(ToggleKey::Solenoid));
    ui->solenoidSettingsBox->setEnabled(toggle(ToggleKey::Solenoid));
    ui->autofireToggle->setChecked(toggle(ToggleKey::Autofire));
    ui->autofireToggle->setEnabled(toggle(ToggleKey::Solenoid) || toggle(ToggleKey::RumbFFB));
    ui->simplePauseToggle->setChecked(toggle(ToggleKey::SimplePause));
    ui->holdToPauseToggle->setChecked(toggle(ToggleKey::HoldToPause));
    ui->commonAnodeToggle->setChecked(toggle(ToggleKey::LEDAnode));
    ui->lowButtonsToggle->setChecked(toggle(ToggleKey::LowButtons));
    ui->rumbleFFToggle->setChecked(toggle(ToggleKey::RumbFFB));
    ui->rumbleIntensityBox->setValue(setting(SettingKey::RumbPwr));
    ui->rumbleLengthBox->setValue(setting(SettingKey::RumbTime));
    ui->holdToPauseLengthBox->setValue(setting(SettingKey::HoldToPauseLength));
    ui->solenoidOnLengthBox->setValue(setting(SettingKey::SolOn));
    ui->solenoidOffLengthBox->setValue(setting(SettingKey::SolOff));
    ui->solenoidHoldLengthBox->setValue(setting(SettingKey::SolHold));
    ui->invertStaticPixelsBox->setChecked(toggle(ToggleKey::InvertStaticPixels));
    ui->tempWarningBox->setValue(setting(SettingKey::TempWarning));
    ui->tempShutoffBox->setValue(setting(SettingKey::TempDanger));
    ui->i2cOLEDtoggle->setChecked(toggle(ToggleKey::I2COLEDEnabled));
    ui->oledAltAddrsToggle->setChecked(toggle(ToggleKey::I2COLEDAltAddr));
    ui->neopixelStrandLengthBox->setValue(setting(SettingKey::CtmPixelsCount));
    ui->customLEDstaticSpinbox->setValue(setting(SettingKey::StaticPixels));
    for (int n = 1; n <= 3; ++n)
        StaticColorShow(n);
}

void guiWindow::UsbIdentityShow()
{
    const int id = App_Common::tinyUSBtable.productId;
    QRadioButton *const presets[] = {ui->tUSB_p1, ui->tUSB_p2, ui->tUSB_p3, ui->tUSB_p4};
    // Showing the identity must not write it: a preset's handler stores its preset name, and
    // the id box's handler the id, which would rename a gun restored as "ZELTA P2".
    const QSignalBlocker quiet1(ui->tUSB_p1), quiet2(ui->tUSB_p2), quiet3(ui->tUSB_p3),
        quiet4(ui->tUSB_p4), quietId(ui->productIdInput);
    if (id >= 1 && id <= 4) {
        presets[id - 1]->setChecked(true);
        ui->tUSBLayoutAdvanced->hide();
        ui->tUSBLayoutSimple->show();
        ui->tinyUSBLayoutToggle->setChecked(false);
    } else {
        UsbPresetsClear();
        ui->tUSBLayoutSimple->hide();
        ui->tUSBLayoutAdvanced->show();
        ui->tinyUSBLayoutToggle->setChecked(true);
    }
    ui->productIdInput->setValue(App_Common::tinyUSBtable.productId);
    ui->productNameInput->setText(ProductNameText());
    if (liteHome)
        LiteIdentityShow();
}
