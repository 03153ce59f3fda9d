#include "appinstances.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>

AppInstances::AppInstances(const QString &folder, QObject *parent) : QObject(parent), folder(folder)
{}

AppInstances::~AppInstances() = default;

QString AppInstances::defaultFolder()
{
#ifndef Q_OS_WIN
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QDir(runtime).exists())
        return runtime;
#endif
    return QDir::tempPath();
}

QString AppInstances::slotPath(int slot) const
{
    return QDir(folder).filePath(QStringLiteral("zelta-app-%1.lock").arg(slot));
}

bool AppInstances::claim()
{
    if (mine)
        return true;
    for (int slot = 0; slot < slotCount; ++slot) {
        auto lock = std::make_unique<QLockFile>(slotPath(slot));
        // Only a copy that is still running keeps its slot, however long it has run.
        lock->setStaleLockTime(0);
        if (lock->tryLock(0)) {
            mine = std::move(lock);
            mySlot = slot;
            return true;
        }
    }
    return false;
}

int AppInstances::othersRunning() const
{
    int others = 0;
    for (int slot = 0; slot < slotCount; ++slot) {
        if (slot == mySlot)
            continue;
        // A copy holds its slot's file: where there is none, no copy is. Trying the lock of a
        // free slot would write the file and sync it to disk (slow disks make that slow).
        const QString path = slotPath(slot);
        if (!QFileInfo::exists(path))
            continue;
        QLockFile probe(path);
        probe.setStaleLockTime(0);
        if (probe.tryLock(0))
            probe.unlock();
        else if (probe.error() == QLockFile::LockFailedError)
            ++others;
    }
    return others;
}
