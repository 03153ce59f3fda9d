// What the firmware update keeps of the gun's settings: a backup taken before the gun is
// touched, the differences once it is back, and the restore into the working copy.
#include "guiwindow.h"

#include "backupstore.h"
#include "configsnapshot.h"
#include "firmwareupdate.h"

#include <QTimer>

#include <memory>

namespace {
// Writing one small file takes milliseconds; a disk that takes this long has hung.
constexpr int kBackupTimeoutMs = 30000;
} // namespace

void guiWindow::FirmwareBackupHooks(FirmwareUpdateHooks *hooks)
{
    auto before = std::make_shared<ConfigSnapshot>(ConfigSnapshot::captureBaseline());
    hooks->backUp = [this, before](FirmwareUpdateHooks::BackUpDone done) {
        // Answered once: by the store, or by the time-out when the disk does not respond.
        auto answered = std::make_shared<bool>(false);
        auto *timeout = new QTimer(this);
        timeout->setSingleShot(true);
        const auto answer = [answered, done, timeout](bool ok, const QString &location,
                                                      const QString &reason) {
            if (*answered)
                return;
            *answered = true;
            timeout->deleteLater();
            done(ok, location, reason);
        };
        connect(timeout, &QTimer::timeout, this,
                [answer] { answer(false, QString(), QStringLiteral("el disco no respondió")); });
        timeout->start(kBackupTimeoutMs);
        // An unchanged gun is not stored twice: the answer then names its latest backup.
        backupStore->recordDownload(
            *before, [answer](const BackupOutcome &o) { answer(o.ok, o.path, o.message); });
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
