#include "backupscan.h"

#include <QFileInfo>
#include <QtConcurrent/QtConcurrentMap>

namespace BackupScan {

BackupFiles read(const QString &folder, const QStringList &names, const KnownFiles &known)
{
    BackupFiles files(names.size());
    QList<int> unread;
    for (int i = 0; i < names.size(); ++i) {
        const QString path = folder + QLatin1Char('/') + names.at(i);
        // The file's state before its contents: a change in between is seen by the next look.
        const QFileInfo info(path);
        BackupFile &f = files[i];
        f.modified = info.lastModified();
        f.size = info.size();
        const auto it = known.constFind(path);
        if (it != known.constEnd() && it->sameFile(f)) {
            f.entry = it->entry;
        } else {
            f.entry.path = path;
            unread.append(i);
        }
    }
    // The files are independent of each other: a folder of a thousand is read on every core.
    BackupFile *out = files.data();
    QtConcurrent::blockingMap(
        unread, [out](int i) { out[i].entry = BackupStore::entry(out[i].entry.path); });
    return files;
}

} // namespace BackupScan
