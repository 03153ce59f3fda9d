#pragma once
// Backup file names: "<UTC time>-<origin>-<token>[-keep].zelta.json", for example
// "20261230-090000-000-connection-3fa94c0e.zelta.json". The random token makes every name
// unique by itself (two copies of the app may write one folder at the same instant); the time
// orders them. Whatever else a gun's folder holds (a file the user copied there, a folder, a
// FIFO) is not a backup and is ignored.

#include <QString>
#include <QStringList>

namespace BackupNames {

// Whether `name` is one of ours (older names without the token count too).
bool isBackup(const QString &name);
bool isKept(const QString &name);
// The regular files of `folder` named as backups, newest first.
QStringList list(const QString &folder);
// The same when `folder` holds at most `most` of them (*names, and true); false as soon as it
// is seen to hold more, without going through the rest of the folder.
bool listAtMost(const QString &folder, int most, QStringList *names);
// A new name taken at `takenMs` (ms since the epoch, UTC) that sorts after `newest` (a name of
// list(), or empty) even when the clock stands still or went back: one millisecond after it
// then.
QString make(qint64 takenMs, const QString &newest, const QString &originKey, bool keep);
// `name` marked to be kept.
QString kept(const QString &name);

} // namespace BackupNames
