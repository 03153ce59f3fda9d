#pragma once
// Tells when devices come and go, so a plugged gun is listed at once instead of at the next
// periodic scan: on Linux a watch of the device folders (the serial-by-id links appear once the
// system has set a new port up), on Windows the device-change message.

#include <QFileSystemWatcher>
#include <QObject>
#include <QStringList>
#include <QTimer>

#include <memory>

class DeviceWatch : public QObject
{
    Q_OBJECT

public:
    explicit DeviceWatch(QObject *parent = nullptr);
    ~DeviceWatch() override;

    // More folders whose entries come and go with devices (a substitute gun's folders).
    void watchFolders(const QStringList &folders);
    QStringList watched() const;

    // Changes closer together than this are told once, after the last.
    static constexpr int settleMs = 10;

signals:
    void devicesChanged();

private:
    void folderChanged();
    void addExisting();

    QFileSystemWatcher watcher;
    QStringList wanted;
    QTimer settle;
#ifdef Q_OS_WIN
    class NativeFilter;
    std::unique_ptr<NativeFilter> native;
#endif
};
