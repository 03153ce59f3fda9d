// The backup store on its own: retention (the newest 100 and every state before a save), file
// names that stay in order when the clock stands still, a root that cannot be a folder, gun
// folders holding what is not a backup, a full disk, another copy of the app writing the same
// folder, and the answer to each request.
#include "backupstore.h"
#include "fifoguard.h"
#include "gunidentity.h"
#include "samplesnapshot.h"
#include "testmain.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// The store idle and every report it queued delivered: only then does a count of failures that
// finds none mean that none came.
bool settled(BackupStore &store)
{
    if (!store.waitForIdle())
        return false;
    QCoreApplication::sendPostedEvents();
    return true;
}

ConfigSnapshot snapshot(int value, ConfigSnapshot::Origin origin)
{
    // The same instant for every backup: a clock that stands still.
    return sampleSnapshot(
        value, origin, QDateTime::fromString(QStringLiteral("2026-12-30T09:00:00Z"), Qt::ISODate));
}

QByteArray bytesOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Every file of a folder with its bytes (FIFOs and folders by name only).
QMap<QString, QByteArray> folderContents(const QString &folder)
{
    QMap<QString, QByteArray> out;
    const QFileInfoList infos = QDir(folder).entryInfoList(QDir::AllEntries | QDir::System |
                                                           QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QFileInfo &i : infos)
        out.insert(i.fileName(), i.isFile() ? bytesOf(i.filePath()) : QByteArray("(special)"));
    return out;
}

// Records every answer the store gives, in order.
struct Answers
{
    QList<BackupOutcome> got;
    BackupStore::Answer take()
    {
        return [this](const BackupOutcome &o) {
            got.append(o);
        };
    }
};

// A store with one backup written (settings[1] == 1) in a scratch folder.
struct OneBackup
{
    QTemporaryDir dir;
    QString root = dir.filePath(QStringLiteral("backups"));
    QString gun = GunIdentity::of(snapshot(0, ConfigSnapshot::Origin::Other)).backupFolderName();
    BackupStore store{root};
    Answers answers;

    bool start()
    {
        store.recordDownload(snapshot(1, ConfigSnapshot::Origin::Connection), answers.take());
        return QTest::qWaitFor([this] { return answers.got.size() == 1; }) &&
               answers.got.at(0).wrote;
    }
    QString folder() const { return root + '/' + gun; }
};

} // namespace

class tst_backupstore : public QObject
{
    Q_OBJECT

private slots:
    void keepsNewestAndEveryStateBeforeASave();
    void unchangedDownloadWritesNothing();
    void unusableRootReportsFailure();
    void foldersHoldingOtherThings_data();
    void foldersHoldingOtherThings();
    void fullDiskLeavesTheOldFiles_data();
    void fullDiskLeavesTheOldFiles();
    void stateBeforeASaveSurvivesAFailedRename();
    void twoStoresShareAFolder();
    void eachRequestIsAnswered();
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
    QVERIFY(settled(store));
    QCOMPARE(failed.count(), 0);

    const QString gun =
        GunIdentity::of(snapshot(0, ConfigSnapshot::Origin::Other)).backupFolderName();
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

void tst_backupstore::foldersHoldingOtherThings_data()
{
    QTest::addColumn<QString>("other");
    QTest::addColumn<bool>("ordered");
    // A file the user copied into the gun's folder: its name sorts after every time stamp.
    QTest::newRow("exported file") << QStringLiteral("mi-copia.zelta.json") << true;
    // A clock that was once ahead named the newest backup in the future.
    QTest::newRow("an hour ahead")
        << QStringLiteral("20261230-100000-000-connection.zelta.json") << true;
    QTest::newRow("a day ahead") << QStringLiteral("20261231-090000-000-connection.zelta.json")
                                 << true;
    // Past the last time a name can hold, new names share it: written, in no set order.
    QTest::newRow("the last instant")
        << QStringLiteral("99991231-235959-999-save.zelta.json") << false;
    QTest::newRow("a folder named like a backup")
        << QStringLiteral("folder:20261230-090000-001-connection.zelta.json") << true;
    QTest::newRow("a FIFO named like a backup")
        << QStringLiteral("fifo:20261230-090000-001-connection.zelta.json") << true;
}

void tst_backupstore::foldersHoldingOtherThings()
{
    QFETCH(QString, other);
    QFETCH(bool, ordered);
    QTemporaryDir dir;
    const QString root = dir.filePath(QStringLiteral("backups"));
    const QString gun =
        root + '/' + GunIdentity::of(snapshot(0, ConfigSnapshot::Origin::Other)).backupFolderName();
    QVERIFY(QDir().mkpath(gun));
    std::unique_ptr<FifoGuard> fifo;
    if (other.startsWith(QLatin1String("folder:"))) {
        QVERIFY(QDir(gun).mkdir(other.mid(7)));
    } else if (other.startsWith(QLatin1String("fifo:"))) {
        fifo = std::make_unique<FifoGuard>(gun + '/' + other.mid(5));
        QVERIFY(fifo->isValid());
    } else {
        QFile f(gun + '/' + other);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(snapshot(99, ConfigSnapshot::Origin::File).toJson());
    }
    const QMap<QString, QByteArray> before = folderContents(gun);

    {
        BackupStore store(root);
        QSignalSpy failed(&store, &BackupStore::failed);
        Answers answers;
        // The same instant for all three, as a clock standing still.
        for (int i = 1; i <= 3; ++i)
            store.recordDownload(snapshot(i, ConfigSnapshot::Origin::Connection), answers.take());
        // A store that steps through time one millisecond at a time takes minutes here.
        QVERIFY(store.waitForIdle(10000));
        QTRY_COMPARE(answers.got.size(), 3);
        QCOMPARE(failed.count(), 0);
        for (const BackupOutcome &o : std::as_const(answers.got)) {
            QVERIFY2(o.ok && o.wrote, qPrintable(o.message));
            QCOMPARE(bytesOf(o.path).isEmpty(), false);
        }
        // Newest first, in the order they were asked for, and what is not a backup untouched.
        const QList<BackupEntry> entries = store.entries(QFileInfo(gun).fileName());
        QVERIFY(entries.size() >= 3);
        int at = 0;
        if (entries.at(0).snapshot.settings[1] == 99)
            ++at; // the backup dated ahead stays the newest by name
        for (int i = 3; ordered && i >= 1; --i, ++at)
            QCOMPARE(entries.at(at).snapshot.settings[1], i);
        const QMap<QString, QByteArray> after = folderContents(gun);
        for (auto it = before.cbegin(); it != before.cend(); ++it)
            QCOMPARE(after.value(it.key()), it.value());
        QCOMPARE(after.size(), before.size() + 3);
        // Another download of the newest state writes nothing.
        store.recordDownload(snapshot(3, ConfigSnapshot::Origin::Connection), answers.take());
        QTRY_COMPARE(answers.got.size(), 4);
        QVERIFY(answers.got.last().ok);
        if (ordered)
            QCOMPARE(answers.got.last().path, answers.got.at(2).path);
    } // the store's end waits for nothing: the app quits at once
    if (fifo)
        QVERIFY(!fifo->hadToOpen() && fifo->stillFifo());
}

void tst_backupstore::fullDiskLeavesTheOldFiles_data()
{
    QTest::addColumn<bool>("save");
    QTest::newRow("after a download") << false;
    QTest::newRow("the state before a save") << true;
}

void tst_backupstore::fullDiskLeavesTheOldFiles()
{
    QFETCH(bool, save);
    OneBackup f;
    QVERIFY(f.start());
    const QMap<QString, QByteArray> before = folderContents(f.folder());

    QSignalSpy failed(&f.store, &BackupStore::failed);
    {
        // A backup is a few kilobytes: none fits.
        const FileSizeLimit full(64);
        if (save)
            f.store.recordSave(snapshot(2, ConfigSnapshot::Origin::Connection),
                               snapshot(3, ConfigSnapshot::Origin::Save), f.answers.take());
        else
            f.store.recordDownload(snapshot(2, ConfigSnapshot::Origin::Connection),
                                   f.answers.take());
        QVERIFY(f.store.waitForIdle());
    }
    QTRY_COMPARE(f.answers.got.size(), 2);
    QVERIFY(!f.answers.got.at(1).ok);
    QCOMPARE(failed.count(), 1);
    QVERIFY(failed.at(0).at(0).toString().startsWith(
        QStringLiteral("No se pudo guardar la copia de seguridad de la configuración en ")));
    // Nothing empty, nothing half-written: the folder is byte for byte what it was.
    QCOMPARE(folderContents(f.folder()), before);
    QCOMPARE(f.store.entries(f.gun).value(0).snapshot.settings[1], 1);

    // Space again: the same state is written now, as it never was.
    f.store.recordDownload(snapshot(2, ConfigSnapshot::Origin::Connection), f.answers.take());
    QTRY_COMPARE(f.answers.got.size(), 3);
    QVERIFY(f.answers.got.at(2).ok && f.answers.got.at(2).wrote);
    QCOMPARE(f.store.entries(f.gun).value(0).snapshot.settings[1], 2);
}

void tst_backupstore::stateBeforeASaveSurvivesAFailedRename()
{
    OneBackup f;
    QVERIFY(f.start());
    // Whatever holds the kept name (here a folder; elsewhere another copy of the app that
    // renamed the file first) makes the rename fail: the state is written again instead.
    QString kept = QFileInfo(f.answers.got.at(0).path).fileName();
    kept.insert(kept.size() - int(qstrlen(ConfigSnapshot::fileSuffix)), QStringLiteral("-keep"));
    QVERIFY(QDir(f.folder()).mkdir(kept));

    f.store.recordSave(snapshot(1, ConfigSnapshot::Origin::Connection),
                       snapshot(2, ConfigSnapshot::Origin::Save), f.answers.take());
    QTRY_COMPARE(f.answers.got.size(), 2);
    QVERIFY2(f.answers.got.at(1).ok, qPrintable(f.answers.got.at(1).message));
    const QList<BackupEntry> entries = f.store.entries(f.gun);
    QCOMPARE(entries.size(), 3);
    QCOMPARE(entries.at(0).snapshot.settings[1], 2); // the state after the save
    QCOMPARE(entries.at(1).snapshot.settings[1], 1); // the state before it, kept
    QVERIFY(entries.at(1).keep);
}

void tst_backupstore::twoStoresShareAFolder()
{
    // Two copies of the app, one factory gun each, both named P1: one folder.
    QTemporaryDir dir;
    const QString root = dir.filePath(QStringLiteral("backups"));
    const QString gun =
        GunIdentity::of(snapshot(0, ConfigSnapshot::Origin::Other)).backupFolderName();
    BackupStore first(root), second(root);
    Answers a, b;
    first.recordDownload(snapshot(1, ConfigSnapshot::Origin::Connection), a.take());
    QTRY_COMPARE(a.got.size(), 1);
    second.recordDownload(snapshot(2, ConfigSnapshot::Origin::Connection), b.take());
    QTRY_COMPARE(b.got.size(), 1);
    // The first copy saves its gun: its state before the save is no longer the newest file.
    first.recordSave(snapshot(1, ConfigSnapshot::Origin::Connection),
                     snapshot(3, ConfigSnapshot::Origin::Save), a.take());
    second.recordSave(snapshot(2, ConfigSnapshot::Origin::Connection),
                      snapshot(4, ConfigSnapshot::Origin::Save), b.take());
    QTRY_COMPARE(a.got.size(), 2);
    QTRY_COMPARE(b.got.size(), 2);
    QVERIFY(a.got.at(1).ok && b.got.at(1).ok);

    QList<int> kept, all;
    for (const BackupEntry &e : first.entries(gun)) {
        all.append(e.snapshot.settings[1]);
        if (e.keep)
            kept.append(e.snapshot.settings[1]);
    }
    // Both states before a save are kept, both states after are there.
    QVERIFY2(kept.contains(1) && kept.contains(2), qPrintable(QString::number(kept.size())));
    QVERIFY(all.contains(3) && all.contains(4));
}

void tst_backupstore::eachRequestIsAnswered()
{
    QTemporaryDir dir;
    const QString root = dir.filePath(QStringLiteral("backups"));
    BackupStore store(root);
    // A file where the first gun's folder should be: its request fails, the next one does not
    // take that failure as its own.
    ConfigSnapshot blocked = snapshot(1, ConfigSnapshot::Origin::Connection);
    blocked.usb = {0x0D11, "ZELTA P2"};
    QVERIFY(QDir().mkpath(root));
    QFile blocker(root + '/' + GunIdentity::of(blocked).backupFolderName());
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    Answers answers;
    store.recordDownload(blocked, answers.take());
    store.recordDownload(snapshot(1, ConfigSnapshot::Origin::Connection), answers.take());
    QTRY_COMPARE(answers.got.size(), 2);
    QVERIFY(!answers.got.at(0).ok);
    QVERIFY(answers.got.at(0).message.contains(QStringLiteral("no se pudo crear la carpeta")));
    QVERIFY(answers.got.at(1).ok && answers.got.at(1).wrote);
    QVERIFY(answers.got.at(1).message.isEmpty());
    QVERIFY(QFileInfo(answers.got.at(1).path).isFile());
}

ZELTA_TEST_GUILESS_MAIN(tst_backupstore)
#include "tst_backupstore.moc"
