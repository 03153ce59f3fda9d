// The backups window on its own against a scratch folder that changes under it, as another copy
// of the app (or the user) would change it: a small folder is read at once, a big one on the
// backup thread. Whichever way, once it settles the rows are the folder's backups, newest first,
// each once, a damaged file shown as damaged, and the selected backup stays selected.
#include "backupnames.h"
#include "backupstore.h"
#include "backupswindow.h"
#include "samplesnapshot.h"
#include "testmain.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <memory>

namespace {

constexpr int kSmall = 3;
constexpr int kBig = AppBackupsWindow::readAtOnce * 2 + 17;

ConfigSnapshot snapshot(int value)
{
    return sampleSnapshot(
        value, ConfigSnapshot::Origin::Connection,
        QDateTime::fromString(QStringLiteral("2026-12-30T09:00:00Z"), Qt::ISODate).addSecs(value));
}

// A gun folder under a scratch root, filled as another copy of the app would fill it.
struct Folder
{
    QString root;
    QString name;
    int written = 0;

    QString path() const { return root + QLatin1Char('/') + name; }
    // A backup newer than every other: its path.
    QString add()
    {
        const QString file = path() + QLatin1Char('/') +
                             BackupNames::make(snapshot(written).taken.toMSecsSinceEpoch(),
                                               BackupNames::list(path()).value(0),
                                               QStringLiteral("connection"), false);
        QString reason;
        return QDir().mkpath(path()) && snapshot(written++).save(file, &reason) ? file : QString();
    }
    bool fill(int count)
    {
        for (int i = 0; i < count; ++i)
            if (add().isEmpty())
                return false;
        return true;
    }
    QString at(int index) const
    {
        return path() + QLatin1Char('/') + BackupNames::list(path()).value(index);
    }
};

// Overwrites `path` with `bytes`, giving it another time of change than the one read.
bool rewrite(const QString &path, const QByteArray &bytes)
{
    const QDateTime modified = QFileInfo(path).lastModified();
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() &&
           f.setFileTime(modified.addSecs(-60), QFileDevice::FileModificationTime);
}

QStringList rowPaths(const AppBackupsWindow &w)
{
    QStringList out;
    for (int i = 0; i < w.backupList->topLevelItemCount(); ++i)
        out.append(w.backupList->topLevelItem(i)->data(0, Qt::UserRole).toString());
    return out;
}

QString currentPath(const AppBackupsWindow &w)
{
    const QTreeWidgetItem *item = w.backupList->currentItem();
    return item ? item->data(0, Qt::UserRole).toString() : QString();
}

// Empty when the rows show exactly the folder's backups, newest first, each once, the damaged
// ones as damaged and the others with their date; else what differs.
QString mismatch(const AppBackupsWindow &w, const Folder &folder)
{
    QStringList expected = BackupNames::list(folder.path());
    for (QString &n : expected)
        n = folder.path() + QLatin1Char('/') + n;
    const QStringList shown = rowPaths(w);
    if (shown != expected)
        return QStringLiteral("%1 rows for %2 backups").arg(shown.size()).arg(expected.size());
    for (int i = 0; i < shown.size(); ++i) {
        const bool damaged = !BackupStore::entry(shown.at(i)).reason.isEmpty();
        const QString text = w.backupList->topLevelItem(i)->text(0);
        if (damaged != (text == QStringLiteral("(archivo dañado)")))
            return QStringLiteral("row %1 shows «%2»").arg(i).arg(text);
    }
    return QString();
}

} // namespace

class tst_backupswindow : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<BackupStore> store;
    std::unique_ptr<AppBackupsWindow> window;
    Folder gun;

    bool open(int backups)
    {
        if (!gun.fill(backups))
            return false;
        window->showForGun(gun.name, true);
        return true;
    }

private slots:
    void init();
    void cleanup();
    void followsTheFolder_data();
    void followsTheFolder();
    void keepsTheSelection_data();
    void keepsTheSelection();
    void anotherGunShowsOnlyItsOwn();
    void columnsFitTheirTexts();
    void aLookReadsOnlyWhatChanged_data();
    void aLookReadsOnlyWhatChanged();
};

void tst_backupswindow::init()
{
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
    store = std::make_unique<BackupStore>(dir->filePath(QStringLiteral("backups")));
    window = std::make_unique<AppBackupsWindow>(store.get(), [] { return snapshot(-1); });
    gun = {store->root(), QStringLiteral("ZELTA_P1-0d10"), 0};
}

void tst_backupswindow::cleanup()
{
    window.reset();
    store.reset();
    dir.reset();
}

enum class Change
{
    NewBackup,
    Deleted,
    Damaged,
    Repaired,
    Overlapping,
    Emptied
};

void tst_backupswindow::followsTheFolder_data()
{
    QTest::addColumn<int>("backups");
    QTest::addColumn<Change>("change");
    for (const int backups : {kSmall, kBig}) {
        const QByteArray size = backups == kSmall ? "small: " : "big: ";
        QTest::newRow(size + "a new backup") << backups << Change::NewBackup;
        QTest::newRow(size + "one deleted") << backups << Change::Deleted;
        QTest::newRow(size + "one damaged") << backups << Change::Damaged;
        QTest::newRow(size + "a damaged one mended") << backups << Change::Repaired;
        QTest::newRow(size + "refreshes overlapping") << backups << Change::Overlapping;
        QTest::newRow(size + "all deleted") << backups << Change::Emptied;
    }
}

void tst_backupswindow::followsTheFolder()
{
    QFETCH(int, backups);
    QFETCH(Change, change);
    if (change == Change::Repaired) {
        QVERIFY(gun.fill(1));
        QVERIFY(rewrite(gun.at(0), "{ no es una copia"));
        --backups;
    }
    QVERIFY(open(backups));
    QTRY_COMPARE(mismatch(*window, gun), QString());
    const QString first = gun.at(0);
    QCOMPARE(currentPath(*window), first);
    QVERIFY(window->restoreButton->isEnabled());

    const QString middle = gun.at(backups / 2);
    switch (change) {
    case Change::NewBackup:
        QVERIFY(!gun.add().isEmpty());
        break;
    case Change::Deleted:
        QVERIFY(QFile::remove(middle));
        break;
    case Change::Damaged:
        QVERIFY(rewrite(middle, "{ no es una copia"));
        break;
    case Change::Repaired:
        QVERIFY(rewrite(gun.at(backups), snapshot(77).toJson()));
        break;
    case Change::Overlapping:
        // Each refresh asked for before the one before it is done.
        QVERIFY(!gun.add().isEmpty());
        window->refreshBackups();
        QVERIFY(QFile::remove(middle));
        window->refreshBackups();
        QVERIFY(rewrite(first, "{ no es una copia"));
        window->refreshBackups();
        QVERIFY(!gun.add().isEmpty());
        break;
    case Change::Emptied:
        QVERIFY(QDir(gun.path()).removeRecursively());
        break;
    }
    window->refreshBackups();
    QTRY_COMPARE(mismatch(*window, gun), QString());

    if (change == Change::Emptied) {
        QVERIFY(!window->backupList->currentItem());
        QVERIFY(!window->restoreButton->isEnabled());
        QCOMPARE(window->differenceTitle->text(),
                 QStringLiteral("Todavía no hay copias de seguridad de esta pistola."));
        return;
    }
    // The backup selected on opening stays selected while it is there (damaged or not).
    QCOMPARE(currentPath(*window), first);
    const QString damaged = change == Change::Damaged ? middle : first;
    if (change == Change::Damaged || change == Change::Overlapping) {
        window->backupList->setCurrentItem(
            window->backupList->topLevelItem(int(rowPaths(*window).indexOf(damaged))));
        QCOMPARE(currentPath(*window), damaged);
        QVERIFY(!window->restoreButton->isEnabled());
        QCOMPARE(window->differenceTitle->text(), QStringLiteral("No se puede leer esta copia."));
    }
    if (change == Change::Repaired) {
        window->backupList->setCurrentItem(window->backupList->topLevelItem(backups));
        QVERIFY(window->restoreButton->isEnabled());
    }
}

void tst_backupswindow::keepsTheSelection_data()
{
    QTest::addColumn<int>("backups");
    QTest::newRow("small") << kSmall;
    QTest::newRow("big") << kBig;
}

// The backup the user looks at stays selected while others come and go; when it goes itself,
// the newest is selected, and its differences shown.
void tst_backupswindow::keepsTheSelection()
{
    QFETCH(int, backups);
    QVERIFY(open(backups));
    QTRY_COMPARE(mismatch(*window, gun), QString());
    const QString chosen = gun.at(backups - 1);
    window->backupList->setCurrentItem(window->backupList->topLevelItem(backups - 1));
    QVERIFY(!gun.add().isEmpty());
    QVERIFY(QFile::remove(gun.at(2)));
    window->refreshBackups();
    QTRY_COMPARE(mismatch(*window, gun), QString());
    QCOMPARE(currentPath(*window), chosen);

    QVERIFY(QFile::remove(chosen));
    window->refreshBackups();
    QTRY_COMPARE(mismatch(*window, gun), QString());
    QCOMPARE(currentPath(*window), gun.at(0));
    QVERIFY(window->restoreButton->isEnabled());
    QCOMPARE(window->differenceTitle->text(),
             QStringLiteral("Qué cambiaría al restaurarla (actual → copia):"));
}

// Picking another gun while a big folder is still being read shows that gun's backups alone,
// and each gun keeps the label its newest backup gives it.
void tst_backupswindow::anotherGunShowsOnlyItsOwn()
{
    Folder other{store->root(), QStringLiteral("ZELTA_P2-0d11"), 1000};
    QVERIFY(other.fill(kBig));
    QVERIFY(open(kBig));
    window->gunBox->setCurrentIndex(window->gunBox->findData(other.name));
    QTRY_COMPARE(mismatch(*window, other), QString());
    const QString label = QStringLiteral("ZELTA P1 · rpipico · ID 0x0d10");
    QTRY_COMPARE(window->gunBox->itemText(window->gunBox->findData(gun.name)),
                 label + QStringLiteral(" (conectada)"));
    QTRY_COMPARE(window->gunBox->itemText(window->gunBox->findData(other.name)), label);

    window->gunBox->setCurrentIndex(window->gunBox->findData(gun.name));
    window->gunBox->setCurrentIndex(window->gunBox->findData(other.name));
    window->gunBox->setCurrentIndex(window->gunBox->findData(gun.name));
    QTRY_COMPARE(mismatch(*window, gun), QString());
}

// The list measures each text once: its columns are as wide as the plain delegate makes them.
void tst_backupswindow::columnsFitTheirTexts()
{
    QVERIFY(gun.fill(kBig - 2));
    // A damaged backup and a kept one, whose texts are the widest of their columns.
    QVERIFY(rewrite(gun.at(3), "{ no es una copia"));
    ConfigSnapshot kept = snapshot(500);
    kept.origin = ConfigSnapshot::Origin::Save;
    QString reason;
    QVERIFY(
        kept.save(gun.path() + QStringLiteral("/20200101-000000-000-save-0000abcd-keep.zelta.json"),
                  &reason));
    window->showForGun(gun.name, true);
    QTRY_COMPARE(mismatch(*window, gun), QString());
    QHeaderView *header = window->backupList->header();
    header->resizeSections(QHeaderView::ResizeToContents);
    QList<int> widths;
    for (int c = 0; c < header->count(); ++c)
        widths << header->sectionSize(c);

    window->backupList->setItemDelegate(new QStyledItemDelegate(window->backupList));
    header->resizeSections(QHeaderView::ResizeToContents);
    for (int c = 0; c < header->count(); ++c)
        QCOMPARE(header->sectionSize(c), widths.at(c));
}

void tst_backupswindow::aLookReadsOnlyWhatChanged_data()
{
    QTest::addColumn<bool>("atOnce");
    QTest::newRow("at once") << true;
    QTest::newRow("on the backup thread") << false;
}

// What a look at the folder already knows is taken as it is while its file is unchanged (a
// known entry marked here shows it was not read again), and read again once the file changed;
// a file deleted is left out.
void tst_backupswindow::aLookReadsOnlyWhatChanged()
{
    QFETCH(bool, atOnce);
    QVERIFY(gun.fill(3));
    const auto look = [&](const KnownFiles &known) {
        BackupFiles files;
        if (atOnce) {
            if (!store->scanAtMost(gun.name, 3, known, &files))
                return BackupFiles{};
        } else {
            bool answered = false;
            store->scan(gun.name, known, [&](const BackupFiles &found) {
                files = found;
                answered = true;
            });
            if (!QTest::qWaitFor([&] { return answered; }, 30000))
                return BackupFiles{};
        }
        return files;
    };
    BackupFiles first = look({});
    QCOMPARE(first.size(), 3);
    KnownFiles known;
    for (BackupFile &f : first) {
        QVERIFY(f.entry.reason.isEmpty());
        f.entry.reason = QStringLiteral("known");
        known.insert(f.entry.path, f);
    }
    QVERIFY(rewrite(first.at(1).entry.path, snapshot(55).toJson()));
    QVERIFY(QFile::remove(first.at(2).entry.path));
    const BackupFiles again = look(known);
    QCOMPARE(again.size(), 2);
    QCOMPARE(again.at(0).entry.reason, QStringLiteral("known"));
    QCOMPARE(again.at(1).entry.path, first.at(1).entry.path);
    QCOMPARE(again.at(1).entry.reason, QString());
    QCOMPARE(again.at(1).entry.snapshot.settings[1], 55);
    QVERIFY(!store->scanAtMost(gun.name, 1, known, &first));
}

ZELTA_TEST_MAIN(tst_backupswindow)
#include "tst_backupswindow.moc"
