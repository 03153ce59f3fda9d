#pragma once
// "Copias de seguridad": a gun's backups, newest first, and what the selected one would change
// in the current working copy. Restoring is only asked for (restoreRequested): the main window
// applies it and refreshes its editors, so nothing reaches the gun until the user saves.

#include "backupstore.h"
#include "configsnapshot.h"

#include <QDateTime>
#include <QDialog>
#include <QHash>
#include <functional>

class BackupStore;
class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QTreeWidget;

class AppBackupsWindow : public QDialog
{
    Q_OBJECT

public:
    using WorkingCopy = std::function<ConfigSnapshot()>;

    AppBackupsWindow(BackupStore *store, WorkingCopy workingCopy, QWidget *parent = nullptr);

    // Lists the gun folders, picks `gunFolder` (the connected gun's, empty for none) and
    // allows restoring only while `canRestore`; showForGun also brings the window up.
    void selectGun(const QString &gunFolder, bool canRestore);
    void showForGun(const QString &gunFolder, bool canRestore);
    // Relists the chosen gun's backups (after a new backup was written).
    void refreshBackups();
    // Recomputes the differences of the selected backup against the working copy.
    void refreshDifferences();
    void setRestoreAllowed(bool allowed);
    // Shows what the last restore left out (empty hides the note).
    void showNotes(const QStringList &notes);

    QComboBox *gunBox = nullptr;
    QTreeWidget *backupList = nullptr;
    QLabel *differenceTitle = nullptr;
    QListWidget *differenceList = nullptr;
    QLabel *noteLabel = nullptr;
    QCheckBox *identityBox = nullptr;
    QPushButton *restoreButton = nullptr;

signals:
    void restoreRequested(const ConfigSnapshot &snapshot, bool includeUsbIdentity);

private:
    void restoreClicked();

    BackupStore *store;
    WorkingCopy workingCopy;
    QList<ConfigSnapshot> shown; // by row of backupList; invalid rows hold a default
    QList<bool> readable;
    // Every backup read so far, by path, with the file's time of change then: a refresh after
    // a download reads only the new or changed files instead of the whole folder.
    struct Known
    {
        QDateTime modified;
        BackupEntry entry;
    };
    QHash<QString, Known> known;
    bool restoreAllowed = false;
};
