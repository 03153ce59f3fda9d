#include "backupstore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMetaObject>
#include <QMutex>
#include <QSaveFile>
#include <QStandardPaths>

#include <algorithm>
#include <functional>

namespace {

constexpr int stampLength = 19; // "yyyyMMdd-HHmmss-zzz"
const QString stampFormat = QStringLiteral("yyyyMMdd-HHmmss-zzz");
const QString keepMark = QStringLiteral("-keep");

QString suffix()
{
    return QString::fromLatin1(BackupStore::fileSuffix);
}

// Backup file names of a folder, newest first (names start with their UTC time).
QStringList backupFiles(const QString &folder)
{
    QStringList names = QDir(folder).entryList({QLatin1Char('*') + suffix()}, QDir::Files);
    std::sort(names.begin(), names.end(), std::greater<QString>());
    return names;
}

bool isKept(const QString &name)
{
    return name.endsWith(keepMark + suffix());
}

bool readBackup(const QString &path, ConfigSnapshot *out, QString *reason)
{
    return ConfigSnapshot::load(path, ConfigSnapshot(), out, reason);
}

struct Outcome
{
    bool ok = true;
    QString message; // the path written, or why it failed
    bool wrote = false;
};

Outcome failure(const QString &folder, const QString &why)
{
    Outcome o;
    o.ok = false;
    o.message = QStringLiteral("No se pudo guardar la copia de seguridad de la configuración "
                               "en %1: %2")
                    .arg(QDir::toNativeSeparators(folder), why);
    return o;
}

} // namespace

// What the backup thread knows of each gun folder once it has listed it: the file names,
// newest first, and the newest backup itself. Only this app writes there, so a download
// compares with memory instead of listing and reading the folder again.
struct BackupCache
{
    struct Folder
    {
        QStringList names;
        bool haveNewest = false;
        ConfigSnapshot newest;
    };

    Folder &folder(const QString &path)
    {
        auto it = folders.find(path);
        if (it == folders.end()) {
            it = folders.insert(path, Folder());
            it->names = backupFiles(path);
        }
        return *it;
    }

    // The newest backup of `path` if it holds the same configuration as `s`: its file name.
    QString newestEqual(const QString &path, const ConfigSnapshot &s)
    {
        Folder &f = folder(path);
        if (f.names.isEmpty())
            return QString();
        if (!f.haveNewest) {
            QString reason;
            f.haveNewest =
                readBackup(path + QLatin1Char('/') + f.names.first(), &f.newest, &reason);
        }
        return f.haveNewest && f.newest.sameConfiguration(s) ? f.names.first() : QString();
    }

    // Writes `s` as a new newest file of `path`, atomically.
    Outcome write(const QString &path, const ConfigSnapshot &s, bool keep)
    {
        if (!QDir().mkpath(path))
            return failure(path, QStringLiteral("no se pudo crear la carpeta."));
        Folder &f = folder(path);
        // A name newer than every other one, even when the clock stands still or went back.
        QDateTime taken = s.taken.isValid() ? s.taken.toUTC() : QDateTime::currentDateTimeUtc();
        const QString newest = f.names.isEmpty() ? QString() : f.names.first().left(stampLength);
        while (taken.toString(stampFormat) <= newest)
            taken = taken.addMSecs(1);
        const QString name = taken.toString(stampFormat) + QLatin1Char('-') +
                             ConfigSnapshot::originKey(s.origin) + (keep ? keepMark : QString()) +
                             suffix();
        QSaveFile file(path + QLatin1Char('/') + name);
        const QByteArray json = s.toJson();
        if (!file.open(QIODevice::WriteOnly) || file.write(json) != json.size() || !file.commit())
            return failure(path, file.errorString());
        f.names.prepend(name);
        f.newest = s;
        f.haveNewest = true;
        Outcome o;
        o.message = file.fileName();
        o.wrote = true;
        return o;
    }

    // Marks the newest file of `path` (named `name`) to be kept for good.
    bool keepNewest(const QString &path, const QString &name)
    {
        if (isKept(name))
            return true;
        QString kept = name;
        kept.insert(kept.size() - suffix().size(), keepMark);
        if (!QFile::rename(path + QLatin1Char('/') + name, path + QLatin1Char('/') + kept))
            return false;
        folder(path).names.first() = kept;
        return true;
    }

    // Keeps the newest `keepNewest` and every file marked to be kept.
    void prune(const QString &path)
    {
        QStringList &names = folder(path).names;
        for (int i = int(names.size()) - 1; i >= BackupStore::keepNewest; --i)
            if (!isKept(names.at(i)) && QFile::remove(path + QLatin1Char('/') + names.at(i)))
                names.removeAt(i);
    }

    Outcome storeDownload(const QString &path, const ConfigSnapshot &s)
    {
        if (!newestEqual(path, s).isEmpty())
            return Outcome();
        const Outcome o = write(path, s, false);
        if (o.ok)
            prune(path);
        return o;
    }

    Outcome storeSave(const QString &beforePath, const ConfigSnapshot &before,
                      const QString &afterPath, const ConfigSnapshot &after)
    {
        const QString latest = newestEqual(beforePath, before);
        if (latest.isEmpty()) {
            const Outcome o = write(beforePath, before, true);
            if (!o.ok)
                return o;
        } else if (!keepNewest(beforePath, latest)) {
            return failure(beforePath, QStringLiteral("no se pudo marcar la copia anterior al "
                                                      "guardado."));
        }
        const Outcome o = write(afterPath, after, false);
        if (o.ok) {
            prune(afterPath);
            prune(beforePath);
        }
        return o;
    }

    QMutex lock; // tasks run one at a time, but on whichever pool thread is free
    QHash<QString, Folder> folders;
};

BackupStore::BackupStore(QObject *parent)
    : BackupStore(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
                      QStringLiteral("/backups"),
                  parent)
{}

BackupStore::BackupStore(const QString &root, QObject *parent)
    : QObject(parent), rootPath(root), cache(std::make_shared<BackupCache>())
{
    pool.setMaxThreadCount(1);
}

BackupStore::~BackupStore()
{
    pool.waitForDone();
}

QString BackupStore::gunFolderName(const ConfigSnapshot &s)
{
    // Only ASCII letters, digits and dashes: a folder name on every system.
    const auto plain = [](QString text, const QString &empty) {
        for (QChar &c : text)
            if (!(c.isLetterOrNumber() && c.unicode() < 0x80) && c != QLatin1Char('-'))
                c = QLatin1Char('-');
        return text.isEmpty() ? empty : text;
    };
    return QStringLiteral("%1_%2_%3")
        .arg(plain(QString::fromLatin1(s.board), QStringLiteral("placa")))
        .arg(s.usb.productId, 4, 16, QLatin1Char('0'))
        .arg(plain(s.productNameText(), QStringLiteral("sin-nombre")));
}

QStringList BackupStore::gunFolders() const
{
    QStringList out;
    const QStringList folders =
        QDir(rootPath).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString &f : folders)
        if (!backupFiles(rootPath + QLatin1Char('/') + f).isEmpty())
            out.append(f);
    return out;
}

QString BackupStore::gunLabel(const QString &gunFolder) const
{
    const QString folder = rootPath + QLatin1Char('/') + gunFolder;
    for (const QString &name : backupFiles(folder)) {
        ConfigSnapshot s;
        QString reason;
        if (readBackup(folder + QLatin1Char('/') + name, &s, &reason))
            return QStringLiteral("%1 · %2 · ID 0x%3")
                .arg(s.productNameText().isEmpty() ? QStringLiteral("Dispositivo sin nombre")
                                                   : s.productNameText(),
                     QString::fromLatin1(s.board))
                .arg(s.usb.productId, 4, 16, QLatin1Char('0'));
    }
    return gunFolder;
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
    const QString folder = rootPath + QLatin1Char('/') + gunFolder;
    QStringList paths = backupFiles(folder);
    for (QString &name : paths)
        name.prepend(folder + QLatin1Char('/'));
    return paths;
}

BackupEntry BackupStore::entry(const QString &path)
{
    BackupEntry e;
    e.path = path;
    e.keep = isKept(QFileInfo(path).fileName());
    if (!readBackup(e.path, &e.snapshot, &e.reason) && e.reason.isEmpty())
        e.reason = QStringLiteral("ilegible");
    return e;
}

void BackupStore::recordDownload(const ConfigSnapshot &fromGun)
{
    const QString folder = rootPath + QLatin1Char('/') + gunFolderName(fromGun);
    pool.start([this, folder, fromGun] {
        const QMutexLocker locked(&cache->lock);
        const Outcome o = cache->storeDownload(folder, fromGun);
        if (o.wrote || !o.ok)
            QMetaObject::invokeMethod(
                this, [this, o] { report(o.ok, o.message); }, Qt::QueuedConnection);
    });
}

void BackupStore::recordSave(const ConfigSnapshot &before, const ConfigSnapshot &after)
{
    const QString beforeFolder = rootPath + QLatin1Char('/') + gunFolderName(before);
    const QString afterFolder = rootPath + QLatin1Char('/') + gunFolderName(after);
    pool.start([this, beforeFolder, before, afterFolder, after] {
        const QMutexLocker locked(&cache->lock);
        const Outcome o = cache->storeSave(beforeFolder, before, afterFolder, after);
        QMetaObject::invokeMethod(
            this, [this, o] { report(o.ok, o.message); }, Qt::QueuedConnection);
    });
}

bool BackupStore::waitForIdle(int ms)
{
    return pool.waitForDone(ms);
}

void BackupStore::report(bool ok, const QString &pathOrMessage)
{
    if (ok)
        emit written(pathOrMessage);
    else
        emit failed(pathOrMessage);
}
