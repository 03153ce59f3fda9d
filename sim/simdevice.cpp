/*
 * Opens a serial device as a raw byte channel, and attaches or detaches a configfs USB gadget by
 * writing its UDC file. bind() and unbind() both go through writeUdc(), while boundController()
 * reads the same file back; nothing is cached between calls.
 */
#include "simpty.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

namespace SimDevices {

namespace {
QString udcFile(const QString &gadget)
{
    return QDir(gadget).filePath(QStringLiteral("UDC"));
}

bool writeUdc(const QString &gadget, const QByteArray &value, QString *error)
{
    // QFile buffers, so value and newline reach the kernel together at flush(), whose result
    // therefore counts as much as that of write().
    QFile file(udcFile(gadget));
    // configfs takes the whole value in one write, or refuses it.
    if (file.open(QIODevice::WriteOnly) && file.write(value + '\n') == value.size() + 1 &&
        file.flush())
        return true;
    if (error)
        *error = udcFile(gadget) + QStringLiteral(": ") + file.errorString();
    return false;
}
} // namespace

int openRaw(const QString &tty, QString *error)
{
    // O_NOCTTY keeps the tty from becoming the process's controlling terminal, and O_NONBLOCK
    // keeps open() from waiting for a carrier.
    const int fd =
        ::open(QFile::encodeName(tty).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (error)
            *error = tty + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errno));
        return -1;
    }
    termios tio;
    if (::tcgetattr(fd, &tio) == 0) {
        cfmakeraw(&tio);
        // CLOCAL ignores the modem lines and CREAD enables the receiver.
        tio.c_cflag |= CLOCAL | CREAD;
        ::tcsetattr(fd, TCSANOW, &tio);
    }
    return fd;
}

QString boundController(const QString &gadget)
{
    // An empty answer covers no gadget, an unreadable file and an unbound gadget alike.
    if (gadget.isEmpty())
        return {};
    QFile file(udcFile(gadget));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLatin1(file.readAll().trimmed());
}

bool bind(const QString &gadget, const QString &controller, QString *error)
{
    if (controller.isEmpty()) {
        if (error)
            *error = gadget + QStringLiteral(": no USB controller to bind to");
        return false;
    }
    return writeUdc(gadget, controller.toLatin1(), error);
}

void unbind(const QString &gadget)
{
    writeUdc(gadget, QByteArray(), nullptr);
}

} // namespace SimDevices
