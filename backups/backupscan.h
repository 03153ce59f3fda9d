#pragma once
// Reading a gun folder's backups for the backups window: the state of every file (one look at
// the disk each) and, for the files new or changed since they were read, their contents. Runs
// on any thread: it touches only the folder and what it is given.

#include "backupstore.h"

#include <QString>
#include <QStringList>

namespace BackupScan {

// `names` (BackupNames::list of `folder`, newest first) as files, in the same order; a file
// that `known` holds unchanged is taken from there.
BackupFiles read(const QString &folder, const QStringList &names, const KnownFiles &known);

} // namespace BackupScan
