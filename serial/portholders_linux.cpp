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

// The devices asked about, by the name their descriptors link to, and the ptys among them by
// number (whose master side the substitute gun holds).
struct Wanted
{
    QHash<QByteArray, QList<int>> devices; // canonical path -> indexes into the locations
    QHash<int, QByteArray> ptys;           // pty number -> canonical path
};

// What one process has of the devices: the devices themselves, and (of a pty) its master side.
struct Held
{
    QList<QByteArray> devices;
    QList<QByteArray> masters;
};

// False when this user may not list the process's descriptors.
bool scanProcess(const QByteArray &pid, const Wanted &wanted, Held *held)
{
    const QByteArray fdDir = "/proc/" + pid + "/fd";
    DIR *dir = ::opendir(fdDir.constData());
    if (!dir)
        return errno != EACCES && errno != EPERM; // ENOENT: it ended meanwhile
    while (const dirent *entry = ::readdir(dir)) {
        if (!isNumber(entry->d_name))
            continue;
        const QByteArray target = linkTarget(fdDir + '/' + entry->d_name);
        if (wanted.devices.contains(target)) {
            held->devices.append(target);
        } else if (!wanted.ptys.isEmpty() && (target == "/dev/ptmx" || target == "/dev/pts/ptmx")) {
            const QByteArray info = "/proc/" + pid + "/fdinfo/" + entry->d_name;
            const auto served = wanted.ptys.constFind(servedPty(info));
            if (served != wanted.ptys.constEnd())
                held->masters.append(*served);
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

QHash<QString, Finding> findAll(const QStringList &systemLocations)
{
    QList<Finding> findings(systemLocations.size());
    Wanted wanted;
    for (int i = 0; i < systemLocations.size(); ++i) {
        findings[i].known = true;
        findings[i].complete = true;
        const QByteArray device =
            QFile::encodeName(QFileInfo(systemLocations.at(i)).canonicalFilePath());
        if (device.isEmpty())
            continue; // gone: nobody holds it
        wanted.devices[device].append(i);
        if (device.startsWith("/dev/pts/")) {
            bool ok = false;
            const int ptyIndex = device.mid(9).toInt(&ok);
            if (ok)
                wanted.ptys.insert(ptyIndex, device);
        }
    }
    const auto byLocation = [&] {
        QHash<QString, Finding> found;
        for (int i = 0; i < systemLocations.size(); ++i)
            found.insert(systemLocations.at(i), findings.at(i));
        return found;
    };
    if (wanted.devices.isEmpty())
        return byLocation();

    const QByteArray self = QByteArray::number(qint64(::getpid()));
    DIR *proc = ::opendir("/proc");
    if (!proc) {
        for (Finding &f : findings)
            f.complete = false;
        return byLocation();
    }
    while (const dirent *entry = ::readdir(proc)) {
        if (!isNumber(entry->d_name) || self == entry->d_name)
            continue;
        const QByteArray pid(entry->d_name);
        Held held;
        if (!scanProcess(pid, wanted, &held)) {
            for (Finding &f : findings)
                f.complete = false;
            continue;
        }
        QByteArray comm;
        for (const QByteArray &device : std::as_const(held.devices)) {
            // The program serving a pty's other side is the device itself.
            if (held.masters.contains(device))
                continue;
            if (comm.isNull())
                comm = firstLine("/proc/" + pid + "/comm");
            const Holder holder{pid.toLongLong(), QString::fromLocal8Bit(comm)};
            for (const int i : wanted.devices.value(device)) {
                QList<Holder> &holders = findings[i].holders;
                // Several descriptors of one process to the device name it once.
                if (holders.isEmpty() || holders.last().pid != holder.pid)
                    holders.append(holder);
            }
        }
    }
    ::closedir(proc);
    return byLocation();
}

Finding find(const QString &systemLocation)
{
    return findAll({systemLocation}).value(systemLocation);
}

} // namespace PortHolders

#endif // Q_OS_LINUX
