#pragma once
// The progress window of a firmware update: one line per step, the copy's progress bar, the
// outcome in words, the differences when the gun's memory changed, and the buttons that fit
// the moment (cancel while waiting, pick the drive's folder or one of several drives, restore
// the settings, close).

#include "firmwareupdate.h"

#include <QDialog>
#include <QList>

class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;

class AppFirmwareWindow : public QDialog
{
    Q_OBJECT

public:
    explicit AppFirmwareWindow(FirmwareUpdate *update, QWidget *parent = nullptr);

    FirmwareUpdate *update() const { return flow; }

    // Named widgets, for the people who test the window as a user sees it.
    QList<QLabel *> stepLabels;
    QProgressBar *copyBar = nullptr;
    QLabel *messageLabel = nullptr;
    QListWidget *differencesList = nullptr;
    QListWidget *driveList = nullptr;
    QPushButton *cancelButton = nullptr;
    QPushButton *folderButton = nullptr;
    QPushButton *driveButton = nullptr;
    QPushButton *restoreButton = nullptr;
    QPushButton *closeButton = nullptr;

protected:
    void reject() override;

private:
    void showStep(int step);
    void showState(FirmwareUpdate::State state);
    void showProgress(qint64 written, qint64 total);
    void pickFolder();
    void showDriveChoices();
    void useChosenDrive();
    void fitToScreen();

    FirmwareUpdate *flow;
};
