#pragma once
// "Copias de seguridad": a gun's backups, newest first, and what the selected one would change
// in the current working copy. Restoring is only asked for (restoreRequested): the main window
// applies it and refreshes its editors, so nothing reaches the gun until the user saves.

#include "backupstore.h"
#include "configsnapshot.h"

#include <QDialog>
#include <QHash>
#include <functional>

class BackupRows;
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
    // A gun folder of up to this many backups is read at once (a few ms); a bigger one on the
    // backup thread, its rows coming in as they are read.
    static constexpr int readAtOnce = 64;

    AppBackupsWindow(BackupStore *store, WorkingCopy workingCopy, QWidget *parent = nullptr);

    // Lists the gun folders, picks `gunFolder` (the connected gun's, empty for none) and
    // allows restoring only while `canRestore`; showForGun also brings the window up.
    void selectGun(const QString &gunFolder, bool canRestore);
    void showForGun(const QString &gunFolder, bool canRestore);
    // Relists the chosen gun's backups (after a new backup was written), reading only the files
    // new or changed since the last look.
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
    // The label of gun folder `folder` in gunBox, now for a small folder, else from the last
    // time and then from the backup thread.
    QString labelOf(const QString &folder);
    QString labelText(const QString &folder, const QString &label) const;
    void lookLater();
    void looked(int look, const QString &folder, const BackupFiles &files);
    void take(const BackupFiles &files, bool now);
    const BackupFile *currentFile() const;

    BackupStore *store;
    WorkingCopy workingCopy;
    BackupRows *rows = nullptr;
    QString rowsFolder;     // the gun folder the rows are of
    KnownFiles known;       // its files as the last look found them
    int looks = 0;          // looks at the folder asked for so far
    int readHere = 0;       // the last look done at once, here
    bool looking = false;   // a look on the backup thread is under way...
    bool lookAgain = false; // ...and another was asked for meanwhile
    QString connectedFolder;
    QHash<QString, QString> labels; // by gun folder
    bool restoreAllowed = false;
};
