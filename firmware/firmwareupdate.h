#pragma once
// The firmware update of the connected gun, step by step: a copy of its settings first, the
// reboot into the bootloader, the bootloader drive, the copy of the file, the gun coming back
// and the comparison of its settings with the copy. Each step runs from the event loop; the
// window (AppFirmwareWindow) shows them. What the flow needs of the main window, which owns
// the connection and the settings, comes in as hooks.

#include "firmwarecopy.h"
#include "firmwaredrives.h"
#include "uf2file.h"
#include "volumesource.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>

struct FirmwareUpdateHooks
{
    // Saves a copy of the gun's settings as last downloaded without blocking, and calls `done`
    // once, later: ok with the place it went to, or not with a reason.
    using BackUpDone = std::function<void(bool ok, const QString &location, const QString &reason)>;
    std::function<void(BackUpDone done)> backUp;
    // Reboots the gun into its bootloader and lets its port go.
    std::function<void()> reboot;
    // Asked repeatedly while waiting: true once the gun is listed again, connected and its
    // settings downloaded.
    std::function<bool()> reconnect;
    // Lines that differ between the copy and the settings the gun reports now.
    std::function<QStringList()> differences;
    // Loads the copy into the working copy; the user saves as usual. Returns sentences about
    // what could not be restored.
    std::function<QStringList()> restore;
};

class FirmwareUpdate : public QObject
{
    Q_OBJECT

public:
    enum Step
    {
        BackupStep,
        RebootStep,
        DriveStep,
        CopyStep,
        ReturnStep,
        CompareStep,
        StepCount,
    };
    enum class State
    {
        Idle,
        Running,
        NeedsFolder,    // no drive showed up: the user may pick its folder
        ChooseDrive,    // more than one drive of the gun's chip: the user says which
        Updated,        // the gun came back with its settings as they were
        SettingsDiffer, // the gun came back; its memory is not what the copy holds
        Restored,       // the copy went into the working copy
        Failed,
        Cancelled,
    };
    Q_ENUM(State)

    static constexpr int driveTimeoutMs = 30000;
    // A desktop that mounts drives by itself does so within this time; after it, the update
    // mounts the drive itself (see DriveMounter), trying again as often.
    static constexpr int mountAfterMs = 2000;
    static constexpr int returnTimeoutMs = 60000;

    FirmwareUpdate(FirmwareUpdateHooks hooks, VolumeSource volumes, QObject *parent = nullptr);
    // How drives that show up unmounted get mounted (none unless set).
    void setMounter(DriveMounter m) { mounter = std::move(m); }

    // Reads and checks the file for the connected board; false with a Spanish reason when it
    // must not go to the gun.
    bool prepare(const QString &path, QString *reason);
    // What will happen, for the confirmation box (rich text).
    QString summaryText() const;

    void start();
    // Cancelling is safe before the gun is touched and while waiting (for the drive, for the
    // user's choice of drive, for the gun), not during the copy.
    bool cancellable() const;
    void cancel();
    // After NeedsFolder: the folder of the bootloader drive, picked by hand.
    void useFolder(const QString &path);
    // After ChooseDrive: the drive of driveChoices() at `index`.
    void useDrive(int index);
    const QList<FirmwareDrive> &driveChoices() const { return choices; }
    // After SettingsDiffer.
    void restoreSettings();

    void setTimeouts(int driveMs, int returnMs);
    void setChunkBytes(int bytes) { copier.setChunkBytes(bytes); }
    void setSync(FirmwareCopy::Sync sync) { copier.setSync(std::move(sync)); }

    State state() const { return current; }
    int step() const { return stepNow; }
    QString message() const { return text; }
    QString backupLocation() const { return backupPlace; }
    QStringList differences() const { return differing; }
    QString newVersion() const { return version; }
    const Uf2::Report &fileReport() const { return report; }
    // What the gun's chip takes of the file.
    const Uf2::Selection &fileSelection() const { return selection; }
    static QString stepTitle(int step);

signals:
    void stepStarted(int step);
    void copyProgress(qint64 written, qint64 total);
    void stateChanged(FirmwareUpdate::State state);

private:
    void runStep(int step);
    void backUp();
    void reboot();
    void lookForDrive();
    QList<FirmwareDrive> drivesNow() const;
    bool isMine(const FirmwareDrive &d) const { return chips.contains(d.chip); }
    void tryMounting();
    void askWhichDrive(const QList<FirmwareDrive> &drives);
    void waitForFolder(const QList<FirmwareDrive> &others);
    void takeDrive(const FirmwareDrive &d);
    void copy();
    void copyFinished(FirmwareCopy::Result result);
    void lookForGun();
    void compare();
    void end(State state, const QString &message);
    QString keptNote() const;
    QString gunAndStepsText() const;
    static const char kReplug[];
    static QString replugText() { return QString::fromUtf8(kReplug); }
    QString outcomeText() const;
    QStringList expectedDriveNames() const;

    FirmwareUpdateHooks hooks;
    VolumeSource volumes;
    DriveMounter mounter;
    FirmwareCopy copier;
    QTimer poll;
    QElapsedTimer waited;
    int driveMs = driveTimeoutMs;
    int returnMs = returnTimeoutMs;

    QString sourcePath;
    FirmwareCopy::Stamp sourceStamp; // taken before the file was read
    QByteArray data;
    Uf2::Report report;
    Uf2::Selection selection;
    bool chipFromDrive = false; // more than one of the gun's possible chips takes the file
    QList<Uf2::Chip> chips;     // the chips the gun may be (see Uf2::possibleChips)
    QStringList drivesBefore;   // drives of those chips there before the gun restarted
    QList<FirmwareDrive> choices;
    qint64 mountTriedAt = -1;
    QString mountFailure;
    QByteArray boardBefore;
    QByteArray versionBefore;
    QString drive;

    State current = State::Idle;
    int stepNow = -1;
    int backUpRequest = 0; // which backup answer the update still waits for
    QString text;
    QString backupPlace;
    QStringList differing;
    QString version;
};
