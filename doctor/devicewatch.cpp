#include "devicewatch.h"

#include <QCoreApplication>
#include <QFileInfo>

#ifdef Q_OS_WIN
#include <QAbstractNativeEventFilter>
#ifndef NOMINMAX
#define NOMINMAX // std::min and std::max stay usable
#endif
#include <windows.h>
// dbt.h uses the types windows.h declares: it comes after.
#include <dbt.h>

// Windows tells every top-level window of a port that arrives or leaves.
class DeviceWatch::NativeFilter : public QAbstractNativeEventFilter
{
public:
    explicit NativeFilter(QTimer *settle) : settle(settle) {}
    bool nativeEventFilter(const QByteArray &type, void *message, qintptr *) override
    {
        if (type != "windows_generic_MSG")
            return false;
        const MSG *msg = static_cast<const MSG *>(message);
        if (msg->message == WM_DEVICECHANGE &&
            (msg->wParam == DBT_DEVICEARRIVAL || msg->wParam == DBT_DEVICEREMOVECOMPLETE ||
             msg->wParam == DBT_DEVNODES_CHANGED))
            settle->start();
        return false;
    }

private:
    QTimer *settle;
};
#endif

DeviceWatch::DeviceWatch(QObject *parent) : QObject(parent)
{
    settle.setSingleShot(true);
    settle.setInterval(settleMs);
    connect(&settle, &QTimer::timeout, this, &DeviceWatch::devicesChanged);
    connect(&watcher, &QFileSystemWatcher::directoryChanged, this, &DeviceWatch::folderChanged);
#ifdef Q_OS_WIN
    native = std::make_unique<NativeFilter>(&settle);
    QCoreApplication::instance()->installNativeEventFilter(native.get());
#else
    wanted = {QStringLiteral("/dev"), QStringLiteral("/dev/serial"),
              QStringLiteral("/dev/serial/by-id")};
    addExisting();
#endif
}

DeviceWatch::~DeviceWatch()
{
#ifdef Q_OS_WIN
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(native.get());
#endif
}

void DeviceWatch::watchFolders(const QStringList &folders)
{
    for (const QString &folder : folders)
        if (!wanted.contains(folder))
            wanted.append(folder);
    addExisting();
}

QStringList DeviceWatch::watched() const
{
    return watcher.directories();
}

void DeviceWatch::addExisting()
{
    // A folder that does not exist yet (by-id before the first serial device) is added once
    // its parent's change shows it.
    QStringList missing;
    const QStringList now = watcher.directories();
    for (const QString &folder : std::as_const(wanted))
        if (!now.contains(folder) && QFileInfo(folder).isDir())
            missing.append(folder);
    if (!missing.isEmpty())
        watcher.addPaths(missing);
}

void DeviceWatch::folderChanged()
{
    addExisting();
    settle.start();
}
