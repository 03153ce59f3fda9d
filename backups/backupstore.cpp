#include "backupstore.h"

#include "backupnames.h"
#include "backupscan.h"
#include "gunidentity.h"
#include "safewriter.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMetaObject>
#include <QMutex>
#include <QStandardPaths>
#include <QThreadPool>

namespace {

bool readBackup(const QString &path, ConfigSnapshot *out, QString *reason)
{
    return ConfigSnapshot::load(path, ConfigSnapshot(), out, reason);
}

BackupOutcome failure(const QString &folder, const QString &why)
{
    BackupOutcome o;
    o.ok = false;
    o.message = QStringLiteral("No se pudo guardar la copia de seguridad de la configuración "
                               "en %1: %2")
                    .arg(QDir::toNativeSeparators(folder), why);
    return o;
}

QString joined(const QString &folder, const QString &name)
{
    return folder + QLatin1Char('/') + name;
}

// How a gun folder is shown, from its newest readable backup.
QString labelOf(const QString &root, const QString &gunFolder)
{
    const QString folder = joined(root, gunFolder);
    for (const QString &name : BackupNames::list(folder)) {
        ConfigSnapshot s;
        QString reason;
        if (readBackup(joined(folder, name), &s, &reason))
            return QStringLiteral("%1 · %2 · ID 0x%3")
                .arg(s.productNameText().isEmpty() ? QStringLiteral("Dispositivo sin nombre")
                                                   : s.productNameText(),
                     QString::fromLatin1(s.board))
                .arg(s.usb.productId, 4, 16, QLatin1Char('0'));
    }
    return gunFolder;
}

// The backup thread's work on the folders. It lists a folder on every request (another copy of
// the app may have written it) and only remembers the newest backup it read or wrote, by name,
// so an unchanged download compares with memory instead of reading the file again.
class FolderWork
{
public:
    // The newest backup of `folder` if it holds the same configuration as `s`: its file name.
    QString newestEqual(const QString &folder, const QStringList &names, const ConfigSnapshot &s)
    {
        if (names.isEmpty())
            return QString();
        Newest &n = newest[folder];
        if (n.name != names.first()) {
            QString reason;
            n.name = names.first();
            n.readable = readBackup(joined(folder, n.name), &n.snapshot, &reason);
        }
        return n.readable && n.snapshot.sameConfiguration(s) ? n.name : QString();
    }

    // Writes `s` as a new newest backup of `folder`.
    BackupOutcome write(const QString &folder, const ConfigSnapshot &s, bool keep)
    {
        if (!QDir().mkpath(folder))
            return failure(folder, QStringLiteral("no se pudo crear la carpeta."));
        const QStringList names = BackupNames::list(folder);
        const qint64 taken =
            (s.taken.isValid() ? s.taken : QDateTime::currentDateTimeUtc()).toMSecsSinceEpoch();
        const QString name =
            BackupNames::make(taken, names.value(0), ConfigSnapshot::originKey(s.origin), keep);
        QString why;
        if (!s.save(joined(folder, name), &why))
            return failure(folder, why + QLatin1Char('.'));
        newest[folder] = {name, true, s};
        BackupOutcome o;
        o.wrote = true;
        o.path = joined(folder, name);
        return o;
    }

    // Keeps the newest `keepNewest` and every file marked to be kept.
    void prune(const QString &folder)
    {
        const QStringList names = BackupNames::list(folder);
        for (int i = int(names.size()) - 1; i >= BackupStore::keepNewest; --i)
            if (!BackupNames::isKept(names.at(i)))
                QFile::remove(joined(folder, names.at(i)));
    }

    BackupOutcome storeDownload(const QString &folder, const ConfigSnapshot &s)
    {
        const QString same = newestEqual(folder, BackupNames::list(folder), s);
        if (!same.isEmpty()) {
            BackupOutcome o;
            o.path = joined(folder, same);
            return o;
        }
        const BackupOutcome o = write(folder, s, false);
        if (o.ok)
            prune(folder);
        return o;
    }

    BackupOutcome storeSave(const QString &beforeFolder, const ConfigSnapshot &before,
                            const QString &afterFolder, const ConfigSnapshot &after)
    {
        const QString latest = newestEqual(beforeFolder, BackupNames::list(beforeFolder), before);
        // Marked by renaming; when that fails (another copy of the app renamed or pruned it
        // meanwhile), the state is written again as a kept backup of its own.
        bool kept = false;
        if (!latest.isEmpty()) {
            const QString name = BackupNames::kept(latest);
            kept = name == latest ||
                   QFile::rename(joined(beforeFolder, latest), joined(beforeFolder, name));
            if (kept && newest[beforeFolder].name == latest)
                newest[beforeFolder].name = name;
        }
        if (!kept) {
            const BackupOutcome o = write(beforeFolder, before, true);
            if (!o.ok)
                return o;
        }
        const BackupOutcome o = write(afterFolder, after, false);
        if (o.ok) {
            prune(afterFolder);
            prune(beforeFolder);
        }
        return o;
    }

private:
    struct Newest
    {
        QString name;
        bool readable = false;
        ConfigSnapshot snapshot;
    };
    QHash<QString, Newest> newest;
};

} // namespace

// What the store shares with its thread. When a write hangs past the store's end, the worker
// is left to finish on its own (never freed under a running task) and reports to no one.
struct BackupWorker
{
    QThreadPool pool; // one thread: writes land in the order they were asked for
    QMutex workLock;  // tasks run one at a time, but on whichever pool thread is free
    FolderWork work;
    QMutex ownerLock;
    BackupStore *owner = nullptr;
};

BackupStore::BackupStore(QObject *parent)
    : BackupStore(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
                      QStringLiteral("/backups"),
                  parent)
{}

BackupStore::BackupStore(const QString &root, QObject *parent)
    : QObject(parent), rootPath(root), worker(std::make_unique<BackupWorker>())
{
    worker->pool.setMaxThreadCount(1);
    worker->owner = this;
}

BackupStore::~BackupStore()
{
    const bool done = worker->pool.waitForDone(shutdownWaitMs);
    {
        const QMutexLocker locked(&worker->ownerLock);
        worker->owner = nullptr;
    }
    if (!done)
        (void)worker.release(); // still writing: freed with the process
}

QStringList BackupStore::gunFolders() const
{
    QStringList out;
    const QStringList folders =
        QDir(rootPath).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    QStringList none;
    // "At most none" fails at the first backup: a big folder is not gone through.
    for (const QString &f : folders)
        if (!BackupNames::listAtMost(joined(rootPath, f), 0, &none))
            out.append(f);
    return out;
}

QString BackupStore::gunLabel(const QString &gunFolder) const
{
    return labelOf(rootPath, gunFolder);
}

QList<BackupEntry> BackupStore::entries(const QString &gunFolder) const
{
    QList<BackupEntry> out;
    for (const QString &path : entryPaths(gunFolder))
        out.append(entry(path));
    return out;
}

QStringList BackupStore::entryPaths(const QString &gunFolder) const
{
    const QString folder = joined(rootPath, gunFolder);
    QStringList paths = BackupNames::list(folder);
    for (QString &name : paths)
        name = joined(folder, name);
    return paths;
}

BackupEntry BackupStore::entry(const QString &path)
{
    BackupEntry e;
    e.path = path;
    e.keep = BackupNames::isKept(QFileInfo(path).fileName());
    if (!readBackup(e.path, &e.snapshot, &e.reason) && e.reason.isEmpty())
        e.reason = QStringLiteral("ilegible");
    return e;
}

bool BackupStore::scanAtMost(const QString &gunFolder, int most, const KnownFiles &known,
                             BackupFiles *files) const
{
    const QString folder = joined(rootPath, gunFolder);
    QStringList names;
    if (!BackupNames::listAtMost(folder, most, &names))
        return false;
    *files = BackupScan::read(folder, names, known);
    return true;
}

void BackupStore::scan(const QString &gunFolder, const KnownFiles &known, FilesAnswer answer)
{
    const QString folder = joined(rootPath, gunFolder);
    post([folder, known, answer = std::move(answer)]() -> std::function<void()> {
        const BackupFiles files = BackupScan::read(folder, BackupNames::list(folder), known);
        return [files, answer] {
            answer(files);
        };
    });
}

void BackupStore::labelLater(const QString &gunFolder, LabelAnswer answer)
{
    post([root = rootPath, gunFolder, answer = std::move(answer)]() -> std::function<void()> {
        const QString label = labelOf(root, gunFolder);
        return [label, answer] {
            answer(label);
        };
    });
}

void BackupStore::recordDownload(const ConfigSnapshot &fromGun, Answer answer)
{
    const QString folder = joined(rootPath, GunIdentity::of(fromGun).backupFolderName());
    BackupWorker *w = worker.get();
    queue([w, folder, fromGun] { return w->work.storeDownload(folder, fromGun); },
          std::move(answer));
}

void BackupStore::recordSave(const ConfigSnapshot &before, const ConfigSnapshot &after,
                             Answer answer)
{
    const QString beforeFolder = joined(rootPath, GunIdentity::of(before).backupFolderName());
    const QString afterFolder = joined(rootPath, GunIdentity::of(after).backupFolderName());
    BackupWorker *w = worker.get();
    queue([w, beforeFolder, before, afterFolder,
           after] { return w->work.storeSave(beforeFolder, before, afterFolder, after); },
          std::move(answer));
}

void BackupStore::queue(std::function<BackupOutcome()> task, Answer answer)
{
    post([this, task = std::move(task), answer = std::move(answer)]() -> std::function<void()> {
        const BackupOutcome o = task();
        return [this, o, answer] {
            report(o, answer);
        };
    });
}

void BackupStore::post(std::function<std::function<void()>()> task)
{
    BackupWorker *w = worker.get();
    w->pool.start([w, task = std::move(task)] {
        std::function<void()> then;
        {
            const QMutexLocker locked(&w->workLock);
            then = task();
        }
        const QMutexLocker locked(&w->ownerLock);
        if (BackupStore *owner = w->owner)
            QMetaObject::invokeMethod(owner, std::move(then), Qt::QueuedConnection);
    });
}

bool BackupStore::waitForIdle(int ms)
{
    return worker->pool.waitForDone(ms);
}

void BackupStore::report(const BackupOutcome &outcome, const Answer &answer)
{
    if (!outcome.ok)
        emit failed(outcome.message);
    else if (outcome.wrote)
        emit written(outcome.path);
    if (answer)
        answer(outcome);
}
