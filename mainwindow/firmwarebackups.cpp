// What the firmware update keeps of the gun's settings: a backup taken before the gun is
// touched, the differences once it is back, and the restore into the working copy.
#include "guiwindow.h"

#include "backupstore.h"
#include "configsnapshot.h"
#include "firmwareupdate.h"

#include <QCoreApplication>

void guiWindow::FirmwareBackupHooks(FirmwareUpdateHooks *hooks)
{
    auto before = std::make_shared<ConfigSnapshot>(ConfigSnapshot::captureBaseline());
    hooks->backUp = [this, before](QString *location, QString *reason) {
        QString failure;
        const QMetaObject::Connection watch = connect(
            backupStore, &BackupStore::failed, this, [&failure](const QString &m) { failure = m; });
        backupStore->recordDownload(*before);
        const bool idle = backupStore->waitForIdle();
        // The store reports its outcome through queued signals.
        QCoreApplication::processEvents();
        disconnect(watch);
        if (!idle || !failure.isEmpty()) {
            *reason = failure.isEmpty() ? QStringLiteral("el disco no respondió") : failure;
            return false;
        }
        // An unchanged gun is not stored twice: its latest backup is this copy.
        const QList<BackupEntry> entries =
            backupStore->entries(BackupStore::gunFolderName(*before));
        if (entries.isEmpty() || !entries.first().reason.isEmpty() ||
            !entries.first().snapshot.sameConfiguration(*before)) {
            *reason = QStringLiteral("no quedó en la carpeta de copias");
            return false;
        }
        *location = entries.first().path;
        return true;
    };
    hooks->differences = [before] {
        ConfigSnapshot now = ConfigSnapshot::captureBaseline();
        // A new version is the point of the update: only the settings count.
        now.firmware = before->firmware;
        return configDifferences(*before, now);
    };
    // The copy is of this very gun: its USB identity goes back too.
    hooks->restore = [this, before] {
        return BackupsRestore(*before, true);
    };
}
