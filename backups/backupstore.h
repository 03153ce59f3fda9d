#pragma once
// The automatic backups: one folder per gun under the user's data folder, one JSON document
// (model/configsnapshot.h) per backup. Writes run in order on a worker thread of their own
// and are atomic (QSaveFile), so the window never waits for the disk; a failed write only
// reports itself through `failed`.
//
// Retention: the newest `keepNewest` backups of each gun, plus every backup that was the
// gun's state right before a save (its file name carries "-keep").

#include "configsnapshot.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QThreadPool>

#include <memory>

struct BackupCache;

struct BackupEntry
{
    QString path;
    ConfigSnapshot snapshot; // valid when `reason` is empty
    bool keep = false;       // the state before a save: never pruned
    QString reason;          // why the file could not be read
};

class BackupStore : public QObject
{
    Q_OBJECT

public:
    static constexpr int keepNewest = 100;
    static constexpr const char *fileSuffix = ".zelta.json";

    // Under QStandardPaths::AppDataLocation + "/backups".
    explicit BackupStore(QObject *parent = nullptr);
    explicit BackupStore(const QString &root, QObject *parent = nullptr);
    // Waits for the writes still queued.
    ~BackupStore() override;

    QString root() const { return rootPath; }
    // The folder name of a gun, from its board and USB identity: "rpipico_0d10_ZELTA-P1".
    static QString gunFolderName(const ConfigSnapshot &snapshot);
    // Gun folders holding at least one backup, sorted by name.
    QStringList gunFolders() const;
    // How a gun folder is shown: "ZELTA P1 · rpipico · ID 0x0d10", from its newest backup.
    QString gunLabel(const QString &gunFolder) const;
    // A gun's backups, newest first (reads every file: for the window, not the hot path).
    QList<BackupEntry> entries(const QString &gunFolder) const;
    // The paths of a gun's backups, newest first, without reading them; and one of them read.
    QStringList entryPaths(const QString &gunFolder) const;
    static BackupEntry entry(const QString &path);

    // After a download: stores `fromGun` unless it equals the gun's latest backup.
    void recordDownload(const ConfigSnapshot &fromGun);
    // After a save: marks the backup holding `before` (the gun's state before the save) to be
    // kept, writing it first if the latest backup is not it, then stores `after`.
    void recordSave(const ConfigSnapshot &before, const ConfigSnapshot &after);

    // Blocks until every queued write has finished (benchmarks and shutdown).
    bool waitForIdle(int ms = 30000);

signals:
    void written(const QString &path);
    void failed(const QString &message);

private:
    void report(bool ok, const QString &pathOrMessage);

    QString rootPath;
    std::shared_ptr<BackupCache> cache; // the backup thread's picture of the folders
    QThreadPool pool;                   // one thread: writes land in the order they were asked for
};
