// The backup store on its own: retention (the newest 100 and every state before a save), file
// names that stay in order when the clock stands still, and a root that cannot be a folder.
#include "backupstore.h"
#include "testmain.h"

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

ConfigSnapshot snapshot(int value, ConfigSnapshot::Origin origin)
{
    ConfigSnapshot s;
    s.board = "rpipico";
    s.firmware = "6.0.1-abc1234";
    s.usb = {0x0D10, "ZELTA P1"};
    s.settings = {200, 120, 40, 75, 450, 2000, 8, 1, 0, 0, 0, 42, 52, 0};
    s.settings[1] = value;
    s.profiles.append(App_Common::profilesTable_t{});
    s.origin = origin;
    // The same instant for every backup: a clock that stands still.
    s.taken = QDateTime::fromString(QStringLiteral("2026-12-30T09:00:00Z"), Qt::ISODate);
    return s;
}

} // namespace

class tst_backupstore : public QObject
{
    Q_OBJECT

private slots:
    void keepsNewestAndEveryStateBeforeASave();
    void unchangedDownloadWritesNothing();
    void unusableRootReportsFailure();
};

void tst_backupstore::keepsNewestAndEveryStateBeforeASave()
{
    QTemporaryDir dir;
    BackupStore store(dir.filePath(QStringLiteral("backups")));
    QSignalSpy failed(&store, &BackupStore::failed);
    store.recordDownload(snapshot(0, ConfigSnapshot::Origin::Connection));
    store.recordSave(snapshot(0, ConfigSnapshot::Origin::Connection),
                     snapshot(1, ConfigSnapshot::Origin::Save));
    // A save whose state before it was never downloaded: written first, and kept.
    store.recordSave(snapshot(2, ConfigSnapshot::Origin::Connection),
                     snapshot(3, ConfigSnapshot::Origin::Save));
    const int downloads = BackupStore::keepNewest + 20;
    for (int i = 0; i < downloads; ++i)
        store.recordDownload(snapshot(100 + i, ConfigSnapshot::Origin::Connection));
    QVERIFY(store.waitForIdle());
    QCOMPARE(failed.count(), 0);

    const QString gun = BackupStore::gunFolderName(snapshot(0, ConfigSnapshot::Origin::Other));
    QCOMPARE(store.gunFolders(), QStringList{gun});
    const QList<BackupEntry> entries = store.entries(gun);
    QCOMPARE(entries.size(), BackupStore::keepNewest + 2);
    // Newest first, in the order they were taken although the clock stood still.
    for (int i = 0; i < BackupStore::keepNewest; ++i) {
        QVERIFY(entries.at(i).reason.isEmpty());
        QCOMPARE(entries.at(i).snapshot.settings[1], 100 + downloads - 1 - i);
        QVERIFY(!entries.at(i).keep);
    }
    QCOMPARE(entries.at(BackupStore::keepNewest).snapshot.settings[1], 2);
    QVERIFY(entries.at(BackupStore::keepNewest).keep);
    QCOMPARE(entries.at(BackupStore::keepNewest + 1).snapshot.settings[1], 0);
    QVERIFY(entries.at(BackupStore::keepNewest + 1).keep);
}

void tst_backupstore::unchangedDownloadWritesNothing()
{
    QTemporaryDir dir;
    BackupStore store(dir.filePath(QStringLiteral("backups")));
    QSignalSpy written(&store, &BackupStore::written);
    store.recordDownload(snapshot(5, ConfigSnapshot::Origin::Connection));
    ConfigSnapshot later = snapshot(5, ConfigSnapshot::Origin::Connection);
    later.taken = later.taken.addDays(1); // when it was taken does not make it new
    store.recordDownload(later);
    QVERIFY(store.waitForIdle());
    QTRY_COMPARE(written.count(), 1);

    // Another store on the same folder (the app started again) compares with the file.
    BackupStore again(dir.filePath(QStringLiteral("backups")));
    again.recordDownload(later);
    QVERIFY(again.waitForIdle());
    QCOMPARE(again.entries(again.gunFolders().value(0)).size(), 1);
}

void tst_backupstore::unusableRootReportsFailure()
{
    QTemporaryDir dir;
    QFile blocker(dir.filePath(QStringLiteral("backups")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    BackupStore store(blocker.fileName());
    QSignalSpy failed(&store, &BackupStore::failed);
    store.recordDownload(snapshot(1, ConfigSnapshot::Origin::Connection));
    QVERIFY(store.waitForIdle());
    QTRY_COMPARE(failed.count(), 1);
    QVERIFY(failed.at(0).at(0).toString().startsWith(
        QStringLiteral("No se pudo guardar la copia de seguridad de la configuración en ")));
}

ZELTA_TEST_GUILESS_MAIN(tst_backupstore)
#include "tst_backupstore.moc"
