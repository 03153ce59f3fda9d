/*
 * Publishes a gun's USB descriptor as a folder of one-line files and takes it away again.
 * publish() and withdraw() both find the folder through folderFor(), so the device path is the
 * only key.
 */
#include "simusb.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace SimUsb {

namespace {
constexpr quint16 VendorId = 0xF143;

bool writeFile(const QString &path, const QByteArray &line)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(line + '\n') == line.size() + 1;
}
} // namespace

QString root()
{
    const QString set = qEnvironmentVariable("ZELTA_SIM_USB");
    return set.isEmpty() ? QDir::tempPath() + QStringLiteral("/zelta-sim-usb") : set;
}

QString folderFor(const QString &devicePath)
{
    QString key = devicePath;
    // One flat folder per device: /dev/pts/3 becomes _dev_pts_3.
    key.replace(QLatin1Char('/'), QLatin1Char('_'));
    return root() + QLatin1Char('/') + key;
}

bool publish(const QString &devicePath, quint16 productId, const QByteArray &productName)
{
    if (!QDir().mkpath(root()))
        return false;
    // Built under a hidden name and renamed into place, so a watcher of the folder sees the
    // descriptor appear complete, in one change.
    QTemporaryDir building(root() + QStringLiteral("/.building-XXXXXX"));
    if (!building.isValid())
        return false;
    // The name may come from a fixed-size field, so it ends at the first NUL.
    const int nul = productName.indexOf('\0');
    const QByteArray name = nul < 0 ? productName : productName.left(nul);
    const bool written =
        writeFile(building.filePath(QStringLiteral("idVendor")),
                  QByteArray::number(VendorId, 16).rightJustified(4, '0')) &&
        writeFile(building.filePath(QStringLiteral("idProduct")),
                  QByteArray::number(productId, 16).rightJustified(4, '0')) &&
        writeFile(building.filePath(QStringLiteral("product")), name) &&
        writeFile(building.filePath(QStringLiteral("tty")), devicePath.toLocal8Bit());
    if (!written)
        return false;
    const QString target = folderFor(devicePath);
    // A rename does not replace a folder that has files in it, so the earlier descriptor goes
    // first.
    QDir(target).removeRecursively();
    if (!QDir().rename(building.path(), target))
        return false;
    // The folder has moved away. On the failures above, auto-removal clears the unfinished one.
    building.setAutoRemove(false);
    return true;
}

void withdraw(const QString &devicePath)
{
    // An empty path would make folderFor() name the root itself, and every descriptor would go.
    if (!devicePath.isEmpty())
        QDir(folderFor(devicePath)).removeRecursively();
}

} // namespace SimUsb
