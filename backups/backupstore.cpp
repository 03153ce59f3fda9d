#include "backups/backupstore.h"

#include <QDir>
#include <QFile>
#include <QMetaObject>
#include <QSaveFile>
#include <QStandardPaths>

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

// Writes `s` as a new newest file of `folder`, atomically.
Outcome writeBackup(const QString &folder, const ConfigSnapshot &s, bool keep)
{
    if (!QDir().mkpath(folder))
        return failure(folder, QStringLiteral("no se pudo crear la carpeta."));
    // A name newer than every other one, even when the clock stands still or went back.
    QDateTime taken = s.taken.isValid() ? s.taken.toUTC() : QDateTime::currentDateTimeUtc();
    const QStringList existing = backupFiles(folder);
    const QString newest = existing.isEmpty() ? QString() : existing.first().left(stampLength);
    while (taken.toString(stampFormat) <= newest)
        taken = taken.addMSecs(1);
    const QString name = taken.toString(stampFormat) + QLatin1Char('-') +
                         ConfigSnapshot::originKey(s.origin) + (keep ? keepMark : QString()) +
                         suffix();
    QSaveFile file(folder + QLatin1Char('/') + name);
    const QByteArray json = s.toJson();
    if (!file.open(QIODevice::WriteOnly) || file.write(json) != json.size() || !file.commit())
        return failure(folder, file.errorString());
    Outcome o;
    o.message = file.fileName();
    o.wrote = true;
    return o;
}

// Keeps the newest `keepNewest` and every file marked to be kept.
void prune(const QString &folder)
{
    const QStringList names = backupFiles(folder);
    for (int i = BackupStore::keepNewest; i < names.size(); ++i)
        if (!isKept(names.at(i)))
            QFile::remove(folder + QLatin1Char('/') + names.at(i));
}

// The newest backup of `folder` if it holds the same configuration as `s`.
QString latestEqual(const QString &folder, const ConfigSnapshot &s)
{
    const QStringList names = backupFiles(folder);
    if (names.isEmpty())
        return QString();
    ConfigSnapshot latest;
    QString reason;
    const QString path = folder + QLatin1Char('/') + names.first();
    return readBackup(path, &latest, &reason) && latest.sameConfiguration(s) ? path : QString();
}

Outcome storeDownload(const QString &folder, const ConfigSnapshot &s)
{
    if (!latestEqual(folder, s).isEmpty())
        return Outcome();
    const Outcome o = writeBackup(folder, s, false);
    if (o.ok)
        prune(folder);
    return o;
}

Outcome storeSave(const QString &beforeFolder, const ConfigSnapshot &before,
                  const QString &afterFolder, const ConfigSnapshot &after)
{
    const QString latest = latestEqual(beforeFolder, before);
    if (latest.isEmpty()) {
        const Outcome o = writeBackup(beforeFolder, before, true);
        if (!o.ok)
            return o;
    } else if (!isKept(latest)) {
        QString kept = latest;
        kept.insert(kept.size() - suffix().size(), keepMark);
        if (!QFile::rename(latest, kept))
            return failure(beforeFolder, QStringLiteral("no se pudo marcar la copia anterior "
                                                        "al guardado."));
    }
    const Outcome o = writeBackup(afterFolder, after, false);
    if (o.ok) {
        prune(afterFolder);
        prune(beforeFolder);
    }
    return o;
}

} // namespace

BackupStore::BackupStore(QObject *parent)
    : BackupStore(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
                      QStringLiteral("/backups"),
                  parent)
{}

BackupStore::BackupStore(const QString &root, QObject *parent) : QObject(parent), rootPath(root)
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
    const QString folder = rootPath + QLatin1Char('/') + gunFolder;
    for (const QString &name : backupFiles(folder)) {
        BackupEntry e;
        e.path = folder + QLatin1Char('/') + name;
        e.keep = isKept(name);
        if (!readBackup(e.path, &e.snapshot, &e.reason) && e.reason.isEmpty())
            e.reason = QStringLiteral("ilegible");
        out.append(e);
    }
    return out;
}

void BackupStore::recordDownload(const ConfigSnapshot &fromGun)
{
    const QString folder = rootPath + QLatin1Char('/') + gunFolderName(fromGun);
    pool.start([this, folder, fromGun] {
        const Outcome o = storeDownload(folder, fromGun);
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
        const Outcome o = storeSave(beforeFolder, before, afterFolder, after);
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
