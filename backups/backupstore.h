#pragma once
// The automatic backups: one folder per gun under the user's data folder, one JSON document
// (model/configsnapshot.h) per backup. Writes run in order on a worker thread of their own and
// go through the safe writer (model/safewriter.h), so the window never waits for the disk and a
// full disk leaves no empty backup behind. Each request can be answered once it is done: "this
// backup is in that file", or "it failed, and why".
//
// Retention: the newest `keepNewest` backups of each gun, plus every backup that was the
// gun's state right before a save (its file name carries "-keep"). Another copy of the app may
// write the same folder: every write looks at the folder as it is, never at a picture of it.

#include "configsnapshot.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

struct BackupWorker;

struct BackupEntry
{
    QString path;
    ConfigSnapshot snapshot; // valid when `reason` is empty
    bool keep = false;       // the state before a save: never pruned
    QString reason;          // why the file could not be read
};

// A backup as a look at its folder found it: read, with the state of its file then (time of
// change and size), so that the next look reads again only the files new or changed since.
struct BackupFile
{
    BackupEntry entry;
    QDateTime modified;
    qint64 size = -1;

    bool sameFile(const BackupFile &other) const
    {
        return modified == other.modified && size == other.size;
    }
};
using BackupFiles = QList<BackupFile>;         // a gun's backups, newest first
using KnownFiles = QHash<QString, BackupFile>; // by path

// How one request ended.
struct BackupOutcome
{
    bool ok = true;
    bool wrote = false; // false when the gun's newest backup already held it
    QString path;       // the file holding the configuration (when ok)
    QString message;    // why it failed (when not ok)
};

class BackupStore : public QObject
{
    Q_OBJECT

public:
    static constexpr int keepNewest = 100;
    // The most the store's end waits for a write in progress (a disk that hangs must not keep
    // the app from quitting).
    static constexpr int shutdownWaitMs = 3000;

    using Answer = std::function<void(const BackupOutcome &)>;
    using FilesAnswer = std::function<void(const BackupFiles &)>;
    using LabelAnswer = std::function<void(const QString &)>;

    // Under QStandardPaths::AppDataLocation + "/backups".
    explicit BackupStore(QObject *parent = nullptr);
    explicit BackupStore(const QString &root, QObject *parent = nullptr);
    // Waits up to shutdownWaitMs for the writes still queued.
    ~BackupStore() override;

    QString root() const { return rootPath; }
    // Gun folders holding at least one backup, sorted by name.
    QStringList gunFolders() const;
    // How a gun folder is shown: "ZELTA P1 · rpipico · ID 0x0d10", from its newest backup.
    QString gunLabel(const QString &gunFolder) const;
    // A gun's backups, newest first (reads every file: for the window, not the hot path).
    QList<BackupEntry> entries(const QString &gunFolder) const;
    // The paths of a gun's backups, newest first, without reading them; and one of them read.
    QStringList entryPaths(const QString &gunFolder) const;
    static BackupEntry entry(const QString &path);

    // A gun's backups with their files' state, taking from `known` the files that did not
    // change instead of reading them again. scanAtMost does it at once when the folder holds
    // at most `most` backups (else returns false, having read nothing); scan does it on the
    // backup thread, after the writes asked for before, and answers on this object's thread.
    bool scanAtMost(const QString &gunFolder, int most, const KnownFiles &known,
                    BackupFiles *files) const;
    void scan(const QString &gunFolder, const KnownFiles &known, FilesAnswer answer);
    // gunLabel on the backup thread, answered on this object's thread.
    void labelLater(const QString &gunFolder, LabelAnswer answer);

    // After a download: stores `fromGun` unless it equals the gun's latest backup. `answer`
    // (optional) runs on this object's thread once the request is done.
    void recordDownload(const ConfigSnapshot &fromGun, Answer answer = {});
    // After a save: marks the backup holding `before` (the gun's state before the save) to be
    // kept, writing it first if the latest backup is not it, then stores `after`.
    void recordSave(const ConfigSnapshot &before, const ConfigSnapshot &after, Answer answer = {});

    // Blocks until every queued write has finished (benchmarks and tests).
    bool waitForIdle(int ms = 30000);

signals:
    void written(const QString &path);
    void failed(const QString &message);

private:
    void queue(std::function<BackupOutcome()> task, Answer answer);
    // Runs `task` on the backup thread; what it returns then runs on this object's thread.
    void post(std::function<std::function<void()>()> task);
    void report(const BackupOutcome &outcome, const Answer &answer);

    QString rootPath;
    std::unique_ptr<BackupWorker> worker; // the backup thread and what it shares with us
};
