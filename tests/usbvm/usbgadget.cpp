/*
 * Builds a configfs gadget step by step as directories, attribute files and one symlink, then
 * attaches it by writing a controller's name to its UDC file. The constructor stops at the first
 * step that fails and leaves the reason in the error string that isValid() tests. The two ends of
 * the link are found differently: the gadget's tty from the function's port number, the host's by
 * matching the serial number in sysfs. The destructor takes the tree down in reverse.
 */
#include "usbgadget.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

namespace {
const QString gadgetRoot = QStringLiteral("/sys/kernel/config/usb_gadget");

// The flush matters: QFile buffers the write, so the kernel's refusal of a value shows only there.
// The expected size counts the added newline.
bool writeFile(const QString &path, const QByteArray &value, QString *error)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(value + '\n') == value.size() + 1 &&
        file.flush())
        return true;
    *error = path + QStringLiteral(": ") + file.errorString();
    return false;
}

// A file that can't be read gives the same empty string as an empty one.
QString readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll().trimmed())
                                          : QString();
}

// Fails if the directory already exists, so a gadget name can't be reused while its tree is there.
bool makeDir(const QString &path, QString *error)
{
    if (QDir().mkdir(path))
        return true;
    *error = QStringLiteral("cannot make ") + path;
    return false;
}

// Controllers no gadget is bound to.
QStringList freeControllers()
{
    QStringList free =
        QDir(QStringLiteral("/sys/class/udc")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    // A bound gadget's UDC file holds its controller's name; an unbound one reads empty and
    // removes nothing.
    for (const QString &g : QDir(gadgetRoot).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        free.removeAll(readFile(gadgetRoot + QLatin1Char('/') + g + QStringLiteral("/UDC")));
    return free;
}
} // namespace

UsbGadget::UsbGadget(const QString &name, quint16 productId, const QByteArray &product,
                     const QByteArray &serialNumber)
    : dir(gadgetRoot + QLatin1Char('/') + name), function(QStringLiteral("acm.") + name),
      serial(serialNumber)
{
    const QString strings = dir + QStringLiteral("/strings/0x409");
    const QString config = dir + QStringLiteral("/configs/c.1");
    const QString fn = dir + QStringLiteral("/functions/") + function;
    // Parents come before children, since configfs supplies the attribute files when their
    // directory is made. Product id 3 is written as 0x0003.
    const bool made =
        makeDir(dir, &error) && writeFile(dir + QStringLiteral("/idVendor"), vendorId(), &error) &&
        writeFile(dir + QStringLiteral("/idProduct"),
                  "0x" + QByteArray::number(productId, 16).rightJustified(4, '0'), &error) &&
        makeDir(strings, &error) &&
        writeFile(strings + QStringLiteral("/manufacturer"), "Corvanta", &error) &&
        writeFile(strings + QStringLiteral("/product"), product, &error) &&
        writeFile(strings + QStringLiteral("/serialnumber"), serial, &error) &&
        makeDir(config, &error) && makeDir(fn, &error) &&
        QFile::link(fn, config + QLatin1Char('/') + function);
    if (!made) {
        // Only the link step fails without setting an error.
        if (error.isEmpty())
            error = QStringLiteral("cannot add the ACM function to ") + config;
        return;
    }
    const QStringList free = freeControllers();
    if (free.isEmpty()) {
        error = QStringLiteral("no free USB controller");
        return;
    }
    controller = free.first();
    bind();
}

UsbGadget::~UsbGadget()
{
    if (!QFileInfo::exists(dir))
        return;
    // Children go before parents, and the link before the function it points to; rmdir takes the
    // attribute files along.
    unbind();
    const QString config = dir + QStringLiteral("/configs/c.1");
    QFile::remove(config + QLatin1Char('/') + function);
    QDir().rmdir(config);
    QDir().rmdir(dir + QStringLiteral("/functions/") + function);
    QDir().rmdir(dir + QStringLiteral("/strings/0x409"));
    QDir().rmdir(dir);
}

QString UsbGadget::gadgetTty() const
{
    return QStringLiteral("/dev/ttyGS") +
           readFile(dir + QStringLiteral("/functions/") + function + QStringLiteral("/port_num"));
}

SimDevice UsbGadget::device() const
{
    return {gadgetTty(), dir};
}

QString UsbGadget::hostName() const
{
    // The interface's device is a child of the USB device, whose serial number is ours.
    const QDir ttys(QStringLiteral("/sys/class/tty"));
    for (const QString &tty : ttys.entryList({QStringLiteral("ttyACM*")})) {
        const QString iface =
            QFileInfo(ttys.filePath(tty + QStringLiteral("/device"))).canonicalFilePath();
        // The interface's path ends like 1-1/1-1:1.0, so its parent 1-1 holds the serial file. The
        // first match wins, so serials must differ between plugged gadgets.
        if (!iface.isEmpty() &&
            readFile(QFileInfo(iface).path() + QStringLiteral("/serial")).toLatin1() == serial)
            return tty;
    }
    return {};
}

QString UsbGadget::hostTty() const
{
    // The name can appear in sysfs before its /dev node exists; until then the result is empty.
    const QString name = hostName();
    return name.isEmpty() || !QFileInfo::exists(QStringLiteral("/dev/") + name)
               ? QString()
               : QStringLiteral("/dev/") + name;
}

bool UsbGadget::unbind()
{
    QString ignored;
    // A lone newline detaches the controller. Failure leaves the error string, and so isValid(),
    // untouched.
    return writeFile(dir + QStringLiteral("/UDC"), QByteArray(), &ignored);
}

bool UsbGadget::bind()
{
    if (!readFile(dir + QStringLiteral("/UDC")).isEmpty())
        return true;
    return writeFile(dir + QStringLiteral("/UDC"), controller.toLatin1(), &error);
}

namespace UsbVm {

bool settle()
{
    // Failure to start, a crash and a timeout all count as false.
    return QProcess::execute(QStringLiteral("udevadm"),
                             {QStringLiteral("settle"), QStringLiteral("--timeout=20")}) == 0;
}

QString udevInfo(const QString &device, bool propertiesOnly)
{
    QProcess p;
    QStringList args{QStringLiteral("info")};
    if (propertiesOnly)
        args << QStringLiteral("--query=property");
    p.start(QStringLiteral("udevadm"), args << device);
    p.waitForFinished(20000);
    return QString::fromLocal8Bit(p.readAllStandardOutput());
}

} // namespace UsbVm
