#include "portsource.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSerialPortInfo>

namespace PortSources {

namespace {
QString readLine(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // A descriptor field is one short line; a longer file is not one of ours.
    return QString::fromUtf8(file.readLine(256)).trimmed();
}

QStringList simEntries()
{
    return qEnvironmentVariable(simPortsVariable).split(QLatin1Char(':'), Qt::SkipEmptyParts);
}

// The device paths of the substitute guns that published a descriptor in `folder`.
QStringList publishedDevices(const QString &folder)
{
    QStringList paths;
    const QDir dir(folder);
    for (const QString &name : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        const QString device = readLine(dir.filePath(name + QStringLiteral("/tty")));
        if (!device.isEmpty())
            paths.append(device);
    }
    return paths;
}
} // namespace

QString simUsbRoot()
{
    const QString set = qEnvironmentVariable(simUsbVariable);
    return set.isEmpty() ? QDir::tempPath() + QStringLiteral("/zelta-sim-usb") : set;
}

QString simUsbFolder(const QString &devicePath)
{
    QString key = devicePath;
    key.replace(QLatin1Char('/'), QLatin1Char('_'));
    return simUsbRoot() + QLatin1Char('/') + key;
}

QList<PortInfo> simulatedPorts()
{
    QList<PortInfo> ports;
    for (const QString &entry : simEntries()) {
        const QStringList paths =
            QFileInfo(entry).isDir() ? publishedDevices(entry) : QStringList{entry};
        for (const QString &path : paths) {
            // A substitute gun that has gone (its pseudo-terminal closed) leaves the list, as
            // an unplugged gun leaves the system's.
            if (!QFileInfo::exists(path))
                continue;
            ports.append(simulatedPort(path));
        }
    }
    return ports;
}

QStringList simWatchFolders()
{
    QStringList folders;
    for (const QString &entry : simEntries()) {
        const QFileInfo info(entry);
        const QString folder = info.isDir() ? info.absoluteFilePath() : info.absolutePath();
        if (!folders.contains(folder))
            folders.append(folder);
    }
    return folders;
}

PortInfo simulatedPort(const QString &path)
{
    PortInfo info;
    // The full path is the name: it is what the user recognises from the sim's output.
    info.portName = path;
    info.systemLocation = path;
    info.description = QStringLiteral("ZELTA simulada");
    info.vendorId = gunVendorId;
    info.hasVendor = true;
    // The descriptor holds what a USB device tells the system: ids in hexadecimal, the product
    // string as text, in files named as the system names them.
    // A stable link to the gun's pseudo-terminal finds the descriptor of the one it points at.
    const QString target = QFileInfo(path).canonicalFilePath();
    const QString folder = simUsbFolder(target.isEmpty() ? path : target);
    bool ok = false;
    const quint16 product = readLine(folder + QStringLiteral("/idProduct")).toUShort(&ok, 16);
    if (ok) {
        info.productId = product;
        info.hasProduct = true;
        info.productName = readLine(folder + QStringLiteral("/product"));
    }
    return info;
}

QList<PortInfo> systemPorts()
{
    QList<PortInfo> ports;
    const QList<QSerialPortInfo> found = QSerialPortInfo::availablePorts();
    for (const QSerialPortInfo &port : found) {
        PortInfo info;
        info.portName = port.portName();
        info.systemLocation = port.systemLocation();
        info.description = port.description();
        info.hasVendor = port.hasVendorIdentifier();
        info.vendorId = info.hasVendor ? port.vendorIdentifier() : 0;
        info.hasProduct = port.hasProductIdentifier();
        info.productId = info.hasProduct ? port.productIdentifier() : 0;
#ifndef Q_OS_WIN
        // Elsewhere the description is the device's own product string.
        info.productName = port.description();
#endif
        ports.append(info);
    }
    ports.append(simulatedPorts());
    return ports;
}

} // namespace PortSources
