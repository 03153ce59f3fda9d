#include "backupscan.h"

#include <QFileInfo>
#include <QtConcurrent/QtConcurrentMap>

namespace BackupScan {

BackupFiles read(const QString &folder, const QStringList &names, const KnownFiles &known)
{
    BackupFiles files;
    files.reserve(names.size());
    QList<int> unread;
    for (const QString &name : names) {
        const QString path = folder + QLatin1Char('/') + name;
        // The file's state before its contents: a change in between is seen by the next look.
        const QFileInfo info(path);
        if (!info.exists())
            continue; // deleted since the folder was listed
        BackupFile f;
        f.modified = info.lastModified();
        f.size = info.size();
        const auto it = known.constFind(path);
        if (it != known.constEnd() && it->sameFile(f)) {
            f.entry = it->entry;
        } else {
            f.entry.path = path;
            unread.append(int(files.size()));
        }
        files.append(f);
    }
    // The files are independent of each other: a folder of a thousand is read on every core.
    BackupFile *out = files.data();
    QtConcurrent::blockingMap(
        unread, [out](int i) { out[i].entry = BackupStore::entry(out[i].entry.path); });
    return files;
}

} // namespace BackupScan
