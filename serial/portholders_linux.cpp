#include "portholders.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QtGlobal>

// The build compiles this file only on Linux (the other platforms take the portable
// fallback beside it); the guard keeps the platform's own headers out of every other build.
#if defined(Q_OS_LINUX)

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace PortHolders {

namespace {

QByteArray linkTarget(const QByteArray &path)
{
    char buf[512];
    const ssize_t n = ::readlink(path.constData(), buf, sizeof buf);
    return n > 0 ? QByteArray(buf, int(n)) : QByteArray();
}

QByteArray firstLine(const QByteArray &path)
{
    QFile file(QString::fromLocal8Bit(path));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readLine(256).trimmed();
}

// The pty number a /dev/ptmx descriptor serves, from its fdinfo ("tty-index:\t5").
int servedPty(const QByteArray &fdinfoPath)
{
    QFile file(QString::fromLocal8Bit(fdinfoPath));
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : file.readAll().split('\n')) {
        if (line.startsWith("tty-index:")) {
            bool ok = false;
            const int n = line.mid(10).trimmed().toInt(&ok);
            return ok ? n : -1;
        }
    }
    return -1;
}

bool isNumber(const char *name)
{
    if (!*name)
        return false;
    for (; *name; ++name)
        if (*name < '0' || *name > '9')
            return false;
    return true;
}

// What one process has of the device: the device itself, and (of a pty) its master side.
struct Held
{
    bool device = false;
    bool master = false;
};

// False when this user may not list the process's descriptors.
bool scanProcess(const QByteArray &pid, const QByteArray &device, int ptyIndex, Held *held)
{
    const QByteArray fdDir = "/proc/" + pid + "/fd";
    DIR *dir = ::opendir(fdDir.constData());
    if (!dir)
        return errno != EACCES && errno != EPERM; // ENOENT: it ended meanwhile
    while (const dirent *entry = ::readdir(dir)) {
        if (!isNumber(entry->d_name))
            continue;
        const QByteArray target = linkTarget(fdDir + '/' + entry->d_name);
        if (target == device) {
            held->device = true;
        } else if (ptyIndex >= 0 && (target == "/dev/ptmx" || target == "/dev/pts/ptmx")) {
            const QByteArray info = "/proc/" + pid + "/fdinfo/" + entry->d_name;
            held->master = held->master || servedPty(info) == ptyIndex;
        }
    }
    ::closedir(dir);
    return true;
}

} // namespace

// A user's open of an exclusive tty fails with "busy"; root's succeeds, and asks.
bool heldExclusively(const QString &systemLocation)
{
    const QByteArray device = QFile::encodeName(systemLocation);
    const int fd = ::open(device.constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return errno == EBUSY;
    int exclusive = 0;
#ifdef TIOCGEXCL
    if (::ioctl(fd, TIOCGEXCL, &exclusive) != 0)
        exclusive = 0;
#endif
    ::close(fd);
    return exclusive != 0;
}

Finding find(const QString &systemLocation)
{
    Finding f;
    f.known = true;
    f.complete = true;
    const QByteArray device = QFile::encodeName(QFileInfo(systemLocation).canonicalFilePath());
    if (device.isEmpty())
        return f; // gone: nobody holds it
    int ptyIndex = -1;
    if (device.startsWith("/dev/pts/")) {
        bool ok = false;
        ptyIndex = device.mid(9).toInt(&ok);
        if (!ok)
            ptyIndex = -1;
    }
    const QByteArray self = QByteArray::number(qint64(::getpid()));
    DIR *proc = ::opendir("/proc");
    if (!proc) {
        f.complete = false;
        return f;
    }
    while (const dirent *entry = ::readdir(proc)) {
        if (!isNumber(entry->d_name) || self == entry->d_name)
            continue;
        const QByteArray pid(entry->d_name);
        Held held;
        if (!scanProcess(pid, device, ptyIndex, &held)) {
            f.complete = false;
            continue;
        }
        if (held.device && !held.master) {
            const QByteArray comm = firstLine("/proc/" + pid + "/comm");
            f.holders.append({pid.toLongLong(), QString::fromLocal8Bit(comm)});
        }
    }
    ::closedir(proc);
    return f;
}

} // namespace PortHolders

#endif // Q_OS_LINUX
