#pragma once

#include "appboardspreviewer.h"
#include "appserial.h"
#include "combogrid.h"
#include "settingkeys.h"
#include "volumesource.h"

#include <QComboBox>
#include <QFuture>
#include <QFutureWatcher>
#include <QGraphicsScene>
#include <QIcon>
#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QSvgWidget>
#include <QTimer>

#include <memory>

QT_BEGIN_NAMESPACE
class QCloseEvent;
class QEvent;
class QGraphicsEllipseItem;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;
QT_END_NAMESPACE

class AppBackupsWindow;
class AppCaliWindow;
class BackupStore;
class ConfigSnapshot;
class guiWindowForm;

// The main window. One class, its implementation split by concern: each block of the private
// part is defined in the file named in its heading. Public is only what code outside the
// member functions uses: the sizes of the button-function grid and the settings model's
// entries. The aim check's link is a part of the window in a class of its own and reaches its
// widgets; tests and benchmarks reach the insides through WindowDriver (tests/support).
class guiWindow : public QMainWindow
{
    Q_OBJECT

public:
    // The tab pages, which the home page does not show, are built with the window or right
    // after its first frame (the app's start): whatever needs them earlier builds them then.
    enum class PagesWhen { now, afterFirstFrame };
    explicit guiWindow(QWidget *parent = nullptr, PagesWhen pages = PagesWhen::now);
    ~guiWindow() override;

    // Number of buttons with a function row (inputs 0-12) and of output slots per button.
    static constexpr int kFuncButtons = 13;
    static constexpr int kFuncSlots = 3;
    // Test indicators: inputs 0-13 (the Home button has an indicator but no function row).
    static constexpr int kTestLabels = 14;

    // Working (row 0) or baseline (row 1) entries of the settings model.
    using ToggleKey = App_Common::ToggleKey;
    using SettingKey = App_Common::SettingKey;
    static bool &Toggle(ToggleKey key, int row = 0);
    static int32_t &Setting(SettingKey key, int row = 0);
    // Pin of input `index` in the working map: -1 when unmapped or missing from the map.
    static int InputPin(int index);

    // --- the desktop around the window (desktopsession.cpp) ---
    // Lets the chosen gun go, as choosing the placeholder does (the session is ending).
    void LeaveGun();
    // Another start of the app asked for this window, with a file to open or none.
    void ShowForAnotherStart(const QString &file);
    // Opens a configuration file in the import dialog now, or once a gun is connected.
    void ConfigFileOpenWhenReady(const QString &path);

private:
    friend class AimCheckLink;
    friend class WindowDriver;

    // --- construction and members (guiwindow.cpp) ---
    guiWindowForm *ui;
    // The form's second part and everything set up on it; does nothing once done.
    void PagesBuild();
    void PagesBuildAfterFirstFrame();
    void HelpTrackingInstall(QObject *root);
    QPointer<QObject> pagesFirstPaint;
    // Made when «Placas compatibles» first opens.
    std::unique_ptr<AppBoardsPreviewer> boardsPreviewer;
    AppSerial serialPort;
    QFuture<bool> portScanFuture;
    QFutureWatcher<bool> portScanWatcher;
    // Set while a blocking download or upload owns the port.
    bool serialActive = false;
    QTimer aliveTimer;

    QSvgWidget boardPicture;
    // The current board's picture exactly as loaded, and a scratch copy for pin highlights.
    QByteArray boardPictureSvg;
    QString boardPictureText;

    QGraphicsScene stickScene;
    QGraphicsEllipseItem *stickDot = nullptr;

    // [slot][button]: slot 0 on-screen, 1 off-screen, 2 gamepad mode.
    ComboGrid<kFuncSlots, kFuncButtons> btnFuncTypeBox;
    ComboGrid<kFuncSlots, kFuncButtons> btnFuncBox;
    QList<QGroupBox *> btnFuncRows;
    QList<QHBoxLayout *> btnFuncRowLayouts;

    QList<QLabel *> testLabels;

    // One selector and caption per board pin, rebuilt for every board.
    QList<QComboBox *> pinBoxes;
    QList<QLabel *> pinLabels;

    // One entry per calibration profile, rebuilt for every connection.
    QList<QPushButton *> renameBoxes;
    QIcon renameIcon{QStringLiteral(":/icon/edit.png")}; // one decoded picture for every row
    QList<QRadioButton *> selectedProfile;
    QList<QLabel *> topOffsetLabels;
    QList<QLabel *> bottomOffsetLabels;
    QList<QLabel *> leftOffsetLabels;
    QList<QLabel *> rightOffsetLabels;
    QList<QLabel *> TLledLabels;
    QList<QLabel *> TRledLabels;
    QList<QComboBox *> irSensBoxes;
    QList<QComboBox *> runModeBoxes;
    QList<QComboBox *> layoutBoxes;
    QList<QComboBox *> aspectRatioBoxes;
    QList<QPushButton *> colorBoxes;
    QList<QPushButton *> caliBtns;
    // The rows past the first few are built a few per turn of the event loop, so that the
    // window answers while a gun with many profiles connects (profilerows.cpp). Code that reads
    // the lists above calls ProfileRowsFinish() first, which builds the rest at once.
    int profileRowsWanted = 0;
    QTimer profileRowsTimer;
    void ProfileRowsFinish();
    bool ProfileRowsPending() const;
    // Deletes every row's controls (and the aim check's buttons) and empties the lists.
    void ProfileRowsDelete();
    void ProfileRowsBuildMore();
    // Builds up to `rows` more rows, then up to `aimButtons` of the aim check's buttons.
    void ProfileRowsBuild(int rows, int aimButtons);

    // The connected board's catalogue entries (implicitly shared copies; empty when the
    // catalogue has none): default layout (input per GPIO), pin positions, pin capabilities.
    QList<int> boardLayoutEntry;
    QList<uint> boardPinPositions;
    QList<int> boardPinCaps;

    AppCaliWindow *caliWindow = nullptr;
    QProgressBar *progressBar = nullptr;

    // Construction steps (guiwindow.cpp).
    void BuildHeader();
    void BuildButtonFunctionRows();
    void BuildTestLabels();
    void BuildStickView();
    void ApplyLightSchemeRule();

    // --- port scan and transfer progress (serialslots.cpp) ---
private slots:
    // Hands the previous scan to the watcher and starts the next one (every 5000 ms).
    void aliveTimer_timeout();
    void serialPort_SearchFinished();
    void serialPort_progressSet(const int &steps);
    // The selector update of a scan that replaced the port list.
    void PortSelectorUpdate();
    void serialPort_progressUpdate(const int &step, const char *text);
    // The selected gun's port failed (pulled out): see portloss.cpp.
    void serialPort_errorOccurred(QSerialPort::SerialPortError error);

private:
    void PortLost();

    // --- device selection and population (deviceselection.cpp) ---
private slots:
    void on_comPortSelector_currentTextChanged(const QString &text);

private:
    // A gun is connected, its configuration read, and no transfer runs: what every action on
    // the gun (backups, a configuration file, the firmware update, the aim check) waits for.
    bool GunReady() const;
    // A gun is connected and its configuration read, even while a transfer runs: what the
    // diagnosis reports as "connected".
    bool GunConnected() const;
    // The placeholder was chosen: let the gun go and lock the tabs.
    void DeviceDisconnected();
    // Downloads the configuration of the gun of entry `text` and fills every editor from it;
    // false when the download failed.
    bool DevicePopulate(const QString &text);
    // Sets every button function's type box from the working mapping table, through -1 so that
    // the type handler always runs and fills the function box.
    void ButtonFunctionBoxesFill();
    // Picks the board's catalogue entries; returns the resource path of its picture.
    QString BoardCatalogueLookup();
    void FirmwareLineUpdate();
    void PresetsListUpdate();
    void FixedEditorsFill();
    void UsbIdentityShow();
    // Cancels an open calibration or IR-test window (the alignment assistant stays).
    void CaliWindowCancelForSelection();
    // "FW <tt>v..." line of versionLabel for a firmware version and architecture.
    static QString FirmwareLineText(const QString &version, const QString &architecture);
    // Address of the architecture's firmware repository and "/commit/"; empty when unknown.
    static QString FirmwareCommitPrefix(const QString &architecture);

    // --- pin editor and help panels (pineditor.cpp, helpfilter.cpp) ---
    // Builds pinBoxes / pinLabels for boardPinPositions and boardPinCaps.
    void PinBoxesBuild();
    // Places the pin boxes and labels on the grids and loads boardPictureSvg into boardPicture.
    void PinBoxesPlace();
    void BoxesUpdate();
    // BoxesUpdate with custom pins on: the default layout made custom, or the gun's own.
    void CustomPinsShow();
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    // Capability flags of a pin of the current board (0 when the catalogue has none).
    int PinCaps(int pin) const;
    // The pin has a selector placed beside the board picture.
    bool PinPlaced(int pin) const;
    // Sets the pin's selector to "Sin asignar" (no-op for pins without a selector).
    void PinFree(int pin);
    // Frees the pins whose I2C channel conflicts with `function` newly on `pin`.
    void PinI2CCheck(int pin, int function);
    // Rumble and solenoid toggles and groups follow their signal pins.
    void PinFeedbackGroupsUpdate();
    // Every group of the other tabs that needs a function to have a pin.
    void PinDependentGroupsUpdate();
    // Shows an SVG in boardPicture, keeping its aspect ratio.
    void BoardPictureShow(const QByteArray &svg);
    // Reveals pin's highlight element ("SV_pin<n>") on the board picture.
    void PinHighlight(int pin);
    // While set, pin changes leave the dependent groups and change tracking to whoever set it
    // (a layout import applies thousands of records and refreshes them once).
    bool pinBatchActive = false;
private slots:
    void pinBoxes_currentIndexChanged(int index);
    void on_presetsBox_currentIndexChanged(int index);

private:
    // A check box's handler: connected in checkboxes.cpp, not by name.
    void on_customPinsEnabled_stateChanged(int arg1);

    // --- custom layout files (layoutfiles.cpp) ---
private slots:
    void on_actionImport_Custom_Layout_triggered();
    void on_actionExport_Custom_Layout_triggered();

private:
    // Applies a layout file's (input index, pin) records through the pin selectors; returns
    // how many were skipped because they name a pin this board has no selector for, or a
    // function that pin's selector does not offer.
    int LayoutRecordsApply(const QList<QPair<int, int>> &records);

    // --- button function mapping (buttonmapping.cpp) ---
private slots:
    void btnFuncTypeBox_currentIndexChanged(int type);
    void btnFuncBox_currentTextChanged(const QString &text);
    void on_aStickModeBox_currentIndexChanged(int index);

private:
    // Slot and button of a type or function box (from its properties); false when out of range.
    static bool FuncBoxPlace(const QObject *box, int *slot, int *button);
    // Display-order names of an output type (0 mouse, 1 keyboard, 2 gamepad).
    static QStringList FuncTypeNames(int type);

    // --- settings tab handlers (settingshandlers.cpp) ---
private slots:
    void on_tempWarningBox_valueChanged(int arg1);
    void on_tempShutoffBox_valueChanged(int arg1);
    void on_rumbleIntensityBox_valueChanged(int arg1);
    void on_rumbleLengthBox_valueChanged(int arg1);
    void on_holdToPauseLengthBox_valueChanged(int arg1);
    void on_solenoidOnLengthBox_valueChanged(int arg1);
    void on_solenoidOffLengthBox_valueChanged(int arg1);
    void on_solenoidHoldLengthBox_valueChanged(int arg1);
    void on_neopixelStrandLengthBox_valueChanged(int arg1);
    void on_customLEDstaticSpinbox_valueChanged(int arg1);
    void on_customLEDstaticBtn1_clicked();
    void on_customLEDstaticBtn2_clicked();
    void on_customLEDstaticBtn3_clicked();
    void on_tUSB_p1_toggled(bool checked);
    void on_tUSB_p2_toggled(bool checked);
    void on_tUSB_p3_toggled(bool checked);
    void on_tUSB_p4_toggled(bool checked);
    void on_productIdInput_valueChanged(int arg1);
    void on_productNameInput_textEdited(const QString &arg1);

private:
    // The check boxes' handlers. They are connected in checkboxes.cpp, not by name, so that
    // each box's change signal can follow the Qt version (see CheckBoxesConnect).
    void on_autofireToggle_stateChanged(int arg1);
    void on_simplePauseToggle_stateChanged(int arg1);
    void on_commonAnodeToggle_stateChanged(int arg1);
    void on_lowButtonsToggle_stateChanged(int arg1);
    void on_oledAltAddrsToggle_stateChanged(int arg1);
    void on_holdToPauseToggle_stateChanged(int arg1);
    void on_i2cOLEDtoggle_stateChanged(int arg1);
    void on_rumbleToggle_stateChanged(int arg1);
    void on_solenoidToggle_stateChanged(int arg1);
    void on_rumbleFFToggle_stateChanged(int arg1);
    void on_invertStaticPixelsBox_stateChanged(int arg1);
    void on_tinyUSBLayoutToggle_stateChanged(int arg1);
    void CheckBoxesConnect();

    // Store a toggle (any state but unchecked is on) or a number, then track the change.
    void ToggleStore(ToggleKey key, int state);
    void SettingStore(SettingKey key, int value);
    // Autofire is possible with the solenoid on, or with rumble as the main feedback.
    void AutofireUpdate();
    // Colour dialog for static colour n (1-3).
    void StaticColorPick(int n);
    // Shows static colour n (1-3) of the working settings on its button.
    void StaticColorShow(int n);
    // Unchecks the four simple USB identity presets.
    void UsbPresetsClear();
    // Simple USB identity preset n (1-4): "Sarvbox Pn".
    void UsbPresetChoose(int n);
    // Writes `name` into tinyUSBtable's productName: Latin-1, at most 15 bytes, NUL padded.
    static void ProductNameStore(const QString &name);
    // The working productName as text (Latin-1, up to the first NUL).
    static QString ProductNameText();

    // --- calibration profiles (profiles.cpp, caliwindowlink.cpp) ---
    // Deletes every profile row widget and builds one row per entry of profilesTable.
    // Called by the population step (DevicePopulate) on every connection.
    void RebuildProfileRows();
    void ProfileRowBuild(int i);
    void ProfileRowFill(int i);
    // The `slot` property of a profile row widget (-1 for none).
    static int ProfileSlot(QObject *widget);
    // Opens the calibration (0), alignment (1) or IR test (2) window, cancelling an open one.
    void NewCaliWindow(const int &mode);
    void CalibrationResultStore(int p, int top, int bottom, int left, int right, float TLled,
                                float TRled);
    // Locked while the IR test runs.
    QList<QWidget *> TestModeLockedWidgets() const;
private slots:
    void renameBoxes_clicked();
    void selectedProfile_isChecked(bool isChecked);
    void colorBoxes_clicked();
    void profileBoxes_activated(int index);
    void caliBtns_clicked();
    void CaliWindowExiting(const int &mode, const int &top, const int &bottom, const int &left,
                           const int &right, const float &TLled, const float &TRled);
    void CaliWindowRequestedExit();

private:
    // --- change tracking and saving (saving.cpp) ---
private slots:
    void on_confirmButton_clicked();

private:
    void DiffUpdate();
    // Number of tables whose working copy differs from its baseline (0: nothing to save).
    int DiffCount() const;
    // Pixel notice: pixelChangeNotice visible while a NeoPixel setting differs from its baseline.
    void PixelsDiff();
    void LabelsUpdate();
    QString PrettifyName(QString name);
    // Baselines take the working values after a successful save.
    void BaselinesRefresh();
    // Closing advice after a save that changed the USB identity and/or the pins.
    static QString SaveAdviceText(bool identityChanged, bool pinsChanged);

    // --- live data stream (livestream.cpp) ---
private slots:
    void serialPort_readyRead();

private:
    // Bytes of a whole message of `kind`, kind byte included. While no calibration window
    // is in mode 0 the calibration messages count as their kind byte alone.
    static int LiveMessageLength(quint8 kind, bool calibrating);
    bool AccessoryStatusGather();
    void LiveMessageHandle(const QByteArray &message);
    // After a transfer: the live messages that came during it, handled in their order.
    void LiveAsideDeliver();
    void ButtonIndicatorShow(int index, bool pressed);
    void StickShow(quint16 x, quint16 y);
    void TemperatureShow(int celsius);
    void ProfileChangedByGun(int profile);
    void DeviceErrorShow(int code);

    // --- tests tab, board actions and menus (teststab.cpp, menus.cpp) ---
private slots:
    void on_rumbleTestBtn_clicked();
    void on_solenoidTestBtn_clicked();
    void on_redLedTestBtn_clicked();
    void on_greenLedTestBtn_clicked();
    void on_blueLedTestBtn_clicked();
    void on_testBtn_clicked();
    void on_clearEepromBtn_clicked();
    void on_baudResetBtn_clicked();
    void on_tabWidget_currentChanged(int index);
    void on_actionShow_Unsafe_Settings_toggled(bool checked);
    void on_actionCompatible_Boards_triggered();
    void on_actionAbout_UI_triggered();
    void on_actionSarvik_Documentation_triggered();
    void on_actionSarvik_Serial_Usage_triggered();
    void on_actionOpen_IR_Emitter_Alignment_Assistant_triggered();
    void on_actionDebug_Window_triggered();

private:
    // Sends a no-reply output test; the status bar confirms it only once it was written.
    void OutputTestSend(const QByteArray &command, const QString &notice);
    // The current profile's emitter layout differs from its baseline.
    bool IrLayoutUnsaved() const;

    // --- aim check (aimchecklink.cpp): its buttons, menu entry and the gun's side ---
    class AimCheckLink *aimCheck = nullptr;

    // --- backups and configuration files (backupsmenu.cpp, lite/litebackupslink.cpp) ---
    BackupStore *backupStore = nullptr;
    AppBackupsWindow *backupsWindow = nullptr;
    std::shared_ptr<ConfigSnapshot> backupBeforeSave; // the gun's state while a save runs
    void BackupsSetup();
    void BackupsAfterDownload();
    void BackupsBeforeSave();
    void BackupsAfterSave();
    void BackupsWindowOpen();
    // Loads a backup or file into the working copy and the editors; returns what it left out.
    QStringList BackupsRestore(const ConfigSnapshot &snapshot, bool includeUsbIdentity);
    void BackupsEditorsRefresh();
    void ConfigFileSave();
    void ConfigFileOpen();
    void ConfigFileImport(const QString &path);
    // A file given on the command line waits here for a gun (desktopsession.cpp).
    QString configFilePending;
    void ConfigFilePendingOpen();
    void LiteBackupsLinkSetup();

    // --- connection doctor (portwatch.cpp, lite/applitedoctor.cpp) ---
    class DeviceWatch *deviceWatch = nullptr;
    class AppInstances *appInstances = nullptr;
    class AppDiagnosisWindow *doctorWindow = nullptr;
    // The scan a device change starts, apart from the periodic one, and whether another
    // change came while it ran.
    QFutureWatcher<bool> *portChangeScan = nullptr;
    bool portChangeAgain = false;
    class QFrame *liteClashBanner = nullptr;
    QLabel *liteClashText = nullptr;
    void PortWatchSetup();
    // A device came or went: scan now and show the result as soon as the scan ends.
    void PortScanNow();
    void PortChangeScanFinished();
    // The selector no longer lists the scanned ports (another scan replaced the list first).
    bool PortSelectorStale() const;
    // Each gun's entry in the selector tells the USB identity it presents.
    void PortIdentitiesShow();
    // System location of the gun this window has open (empty when none).
    QString ConnectedPortLocation() const;
    void LiteSetupDoctor();
    void LiteClashUpdate();
    void DoctorOpen();
    // Opens the identity page of the selected gun (asks to pick one first when none is).
    void DoctorIdentityPage();

    // --- keyboard (shortcuts.cpp) ---
    void ShortcutsSetup();
    void HelpMenuOpen();

    // --- simplified interface (lite/applite*.cpp) ---
    // Built by SetupLiteUi, the constructor's last step; null before it. The accessories
    // window, the pictures and the guide are built with the pages (LiteSetupPages).
    class LiteHome *liteHome = nullptr;
    class LitePageDialog *litePages = nullptr;
    class LiteAccessories *liteAccessories = nullptr;
    // The tests tab's gun pictures, lit by LiteTestPress.
    class ProfilePic *liteTestPicLeft = nullptr;
    class ProfilePic *liteTestPicRight = nullptr;
    class ZeltaButtonGuide *liteGuide = nullptr;
    class QToolButton *liteMoreInputs = nullptr;
    QPushButton *liteResetButton = nullptr;
    class LiteFilter *liteRowFilter = nullptr;
    QTimer *liteConnectionTimer = nullptr;
    QTimer *litePortBlinkTimer = nullptr;
    bool litePortBlink = false;

    void SetupLiteUi();
    // The simplified interface's part of the tab pages, once they are built.
    void LiteSetupPages();
    // Unhooks the filters and mirrors that would reach half-destroyed widgets (destructor).
    void LiteTeardown();
    void LiteTestPress(int id, bool pressed);
    // Construction steps of SetupLiteUi, one per page it rearranges.
    void LiteSetupSettingsPage();
    // The identity page after a download, and its help for a preset or an own identifier.
    void LiteIdentityShow();
    void LiteIdentityHelpShow(bool preset);
    void LiteSetupTestsPage();
    void LiteSetupMappingPage();
    void LiteSetupProfilesPage();
    void LiteSetupMenus();
    void LiteSetupHome();
    void LiteHomeAttach();
    // Button mapping page: factory reset, the more-inputs toggle, row highlights and hovers.
    void LiteFactoryReset();
    void LiteMoreInputsShow(bool shown);
    void LiteRowsHighlight(int v);
    bool LiteRowHover(QObject *watched, QEvent *event);
    void LiteIrGuideOpen();
    // "Configuración avanzada": every tab and control (lite/appliteadvanced.cpp).
    void LiteSetupAdvanced();
    void LiteSetupAdvancedPages();
    void LiteAdvancedOpen();
    // Window sizes and picture heights for the screen (lite/applitefit.cpp).
    void LiteFitToScreen();
    void LiteFitPages();
    // The tabs' contents arranged for the advanced view (true) or the simplified pages.
    void LiteAdvancedLayout(bool advanced);
    void LiteHomeFit(bool restart);
    bool liteHomeFitPending = false;
    int liteHomeShown = -1; // which of the home page's cards and warnings show

    void LiteConnectionTick();
    void LitePortBlinkTick();
    // Accessory command or poll byte, dropped while the port is closed or a transfer runs.
    void LiteAccessoryWrite(int cmd);

    // --- firmware update (firmwaremenu.cpp, firmwarebackups.cpp) ---
    // Where the update looks for the bootloader drive (the system's volumes; tests list
    // folders), and its window while one is open.
    VolumeSource firmwareVolumes;
    // How a bootloader drive the desktop left unmounted gets mounted (UDisks2; tests replace).
    DriveMounter firmwareMounter;
    QPointer<class AppFirmwareWindow> firmwareWindow;
    void FirmwareSetup();
    void FirmwareButtonAdd();
    void FirmwareUpdateOpen();
    void FirmwareGunHooks(struct FirmwareUpdateHooks *hooks);
    void FirmwareBackupHooks(struct FirmwareUpdateHooks *hooks);
    // Asked when the window is to close: false (after saying why) while the firmware is being
    // copied; while the update waits, it is cancelled as «Cancelar» does, and the window closes.
    bool FirmwareLetsClose();
};
