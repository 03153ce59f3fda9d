#pragma once
// The one way tests and benchmarks reach into a main window. Widgets of the form are found by
// their object names, which stay when the window's code is rearranged; the members the window
// builds in code and the handlers a test calls directly are reached through the accessors
// below, named as the members they give.

#include "guiwindow.h"

// The classes of the form's objects, which callers name in find<T>().
#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGraphicsView>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMetaObject>
#include <QObject>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolButton>

#include <memory>

class WindowDriver
{
public:
    WindowDriver(guiWindow &window) : w(&window) {}
    WindowDriver(guiWindow *window) : w(window) {}
    WindowDriver(const std::unique_ptr<guiWindow> &window) : w(window.get()) {}

    guiWindow &window() const { return *w; }

    // The window's one object of class T named `name` (a widget, layout, action or menu of
    // its form). A name that matches no object of T, or more than one, ends the test program
    // with a message: a renamed widget must fail loudly, not find a stranger.
    template <typename T> T *find(const char *name) const
    {
        return static_cast<T *>(findObject(name, T::staticMetaObject));
    }

    // --- port, scan and transfers ---
    auto &serialPort() const { return w->serialPort; }
    auto &serialActive() const { return w->serialActive; }
    auto &portScanFuture() const { return w->portScanFuture; }
    auto &aliveTimer() const { return w->aliveTimer; }
    auto &progressBar() const { return w->progressBar; }
    // Made when the window first opens it.
    auto &boardsPreviewer() const { return *w->boardsPreviewer; }
    void aliveTimer_timeout() const { w->aliveTimer_timeout(); }
    void serialPort_readyRead() const { w->serialPort_readyRead(); }
    void PortIdentitiesShow() const { w->PortIdentitiesShow(); }
    void LiveMessageHandle(const QByteArray &message) const { w->LiveMessageHandle(message); }
    static int LiveMessageLength(quint8 kind, bool calibrating)
    {
        return guiWindow::LiveMessageLength(kind, calibrating);
    }
    static QString FirmwareLineText(const QString &version, const QString &architecture)
    {
        return guiWindow::FirmwareLineText(version, architecture);
    }

    // --- editors built in code: button functions, pins, board picture, tests tab ---
    auto &btnFuncTypeBox() const { return w->btnFuncTypeBox; }
    auto &btnFuncBox() const { return w->btnFuncBox; }
    auto &btnFuncRows() const { return w->btnFuncRows; }
    auto &btnFuncRowLayouts() const { return w->btnFuncRowLayouts; }
    auto &pinBoxes() const { return w->pinBoxes; }
    auto &pinLabels() const { return w->pinLabels; }
    auto &boardPicture() const { return w->boardPicture; }
    auto &boardPictureSvg() const { return w->boardPictureSvg; }
    auto &boardPictureText() const { return w->boardPictureText; }
    auto &testLabels() const { return w->testLabels; }
    auto &stickScene() const { return w->stickScene; }
    auto &stickDot() const { return w->stickDot; }
    void StaticColorPick(int n) const { w->StaticColorPick(n); }
    void on_testBtn_clicked() const { w->on_testBtn_clicked(); }
    void OutputTestSend(const QByteArray &command, const QString &notice) const
    {
        w->OutputTestSend(command, notice);
    }
    QList<QWidget *> TestModeLockedWidgets() const { return w->TestModeLockedWidgets(); }
    static QString ProductNameText() { return guiWindow::ProductNameText(); }

    // --- calibration profiles ---
    // The rows are built over a few turns of the event loop after a download: the row
    // accessors give them all, as every reader in the window does.
    auto &renameBoxes() const { return rows(w->renameBoxes); }
    auto &selectedProfile() const { return rows(w->selectedProfile); }
    auto &topOffsetLabels() const { return rows(w->topOffsetLabels); }
    auto &TLledLabels() const { return rows(w->TLledLabels); }
    auto &irSensBoxes() const { return rows(w->irSensBoxes); }
    auto &runModeBoxes() const { return rows(w->runModeBoxes); }
    auto &layoutBoxes() const { return rows(w->layoutBoxes); }
    auto &aspectRatioBoxes() const { return rows(w->aspectRatioBoxes); }
    auto &colorBoxes() const { return rows(w->colorBoxes); }
    auto &caliBtns() const { return rows(w->caliBtns); }
    // How many rows are there so far, without finishing them; whether some are still to come.
    int profileRowsBuilt() const { return int(w->selectedProfile.size()); }
    bool ProfileRowsPending() const { return w->ProfileRowsPending(); }
    auto &caliWindow() const { return w->caliWindow; }
    void RebuildProfileRows() const { w->RebuildProfileRows(); }
    void NewCaliWindow(const int &mode) const { w->NewCaliWindow(mode); }
    void CalibrationResultStore(int p, int top, int bottom, int left, int right, float TLled,
                                float TRled) const
    {
        w->CalibrationResultStore(p, top, bottom, left, right, TLled, TRled);
    }

    // --- change tracking ---
    int DiffCount() const { return w->DiffCount(); }
    void DiffUpdate() const { w->DiffUpdate(); }

    // --- aim check, backups, connection doctor, firmware update ---
    auto &aimCheck() const { return rows(w->aimCheck); }
    auto &backupStore() const { return w->backupStore; }
    auto &backupsWindow() const { return w->backupsWindow; }
    auto &doctorWindow() const { return w->doctorWindow; }
    auto &liteClashBanner() const { return w->liteClashBanner; }
    auto &liteClashText() const { return w->liteClashText; }
    auto &firmwareVolumes() const { return w->firmwareVolumes; }
    auto &firmwareMounter() const { return w->firmwareMounter; }
    auto &firmwareWindow() const { return w->firmwareWindow; }
    void BackupsWindowOpen() const { w->BackupsWindowOpen(); }
    QStringList BackupsRestore(const ConfigSnapshot &snapshot, bool includeUsbIdentity) const
    {
        return w->BackupsRestore(snapshot, includeUsbIdentity);
    }
    void DoctorOpen() const { w->DoctorOpen(); }
    void FirmwareBackupHooks(FirmwareUpdateHooks *hooks) const { w->FirmwareBackupHooks(hooks); }

    // --- simplified interface ---
    auto &liteHome() const { return w->liteHome; }
    void LiteIrGuideOpen() const { w->LiteIrGuideOpen(); }
    auto &litePages() const { return w->litePages; }
    auto &liteAccessories() const { return w->liteAccessories; }
    auto &liteTestPicLeft() const { return w->liteTestPicLeft; }
    auto &liteTestPicRight() const { return w->liteTestPicRight; }
    auto &liteGuide() const { return w->liteGuide; }
    auto &liteMoreInputs() const { return w->liteMoreInputs; }
    auto &liteResetButton() const { return w->liteResetButton; }
    auto &liteConnectionTimer() const { return w->liteConnectionTimer; }
    auto &litePortBlinkTimer() const { return w->litePortBlinkTimer; }
    void LiteTestPress(int id, bool pressed) const { w->LiteTestPress(id, pressed); }
    void LiteFactoryReset() const { w->LiteFactoryReset(); }
    void LitePortBlinkTick() const { w->LitePortBlinkTick(); }
    void LiteAccessoryWrite(int cmd) const { w->LiteAccessoryWrite(cmd); }

private:
    QObject *findObject(const char *name, const QMetaObject &type) const;
    // `member` once every profile row (and the aim check's button for it) is built.
    template <typename T> T &rows(T &member) const
    {
        w->ProfileRowsFinish();
        return member;
    }

    guiWindow *w;
};
