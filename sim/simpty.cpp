#include "simpty.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

SimPty::~SimPty()
{
    close();
}

namespace {
bool openRaw(int *master, int *slave, char (&name)[128], QString *error)
{
    termios tio;
    std::memset(&tio, 0, sizeof tio);
    cfmakeraw(&tio);
    tio.c_cflag |= CLOCAL | CREAD;
    cfsetispeed(&tio, B9600);
    cfsetospeed(&tio, B9600);
    if (::openpty(master, slave, name, &tio, nullptr) == 0)
        return true;
    if (error)
        *error = QString::fromLocal8Bit(std::strerror(errno));
    return false;
}
} // namespace

void SimPty::useDevice(const SimDevice &d)
{
    device = d;
    controller = SimDevices::boundController(d.gadget);
}

bool SimPty::open(QString *error)
{
    close();
    if (isDevice()) {
        if (!device.gadget.isEmpty() && SimDevices::boundController(device.gadget).isEmpty() &&
            !SimDevices::bind(device.gadget, controller, error))
            return false;
        master = SimDevices::openRaw(device.tty, error);
        if (master < 0)
            return false;
        path = device.tty;
        return true;
    }
    int m = -1;
    int s = -1;
    char name[128] = {};
    if (!openRaw(&m, &s, name, error))
        return false;
    if (QString::fromLocal8Bit(name) == lastPath) {
        // The kernel hands back the number just freed. A gun plugged in again must show up
        // under a new path, or a port list that has not yet noticed the gap takes it for
        // the old one. Holding this pair makes the next one get another number.
        int m2 = -1;
        int s2 = -1;
        char name2[128] = {};
        if (openRaw(&m2, &s2, name2, nullptr)) {
            ::close(s);
            ::close(m);
            m = m2;
            s = s2;
            std::memcpy(name, name2, sizeof name);
        }
    }
    ::fcntl(m, F_SETFL, ::fcntl(m, F_GETFL) | O_NONBLOCK);
    ::fcntl(m, F_SETFD, FD_CLOEXEC);
    ::fcntl(s, F_SETFD, FD_CLOEXEC);
    master = m;
    slaveHold = s;
    path = QString::fromLocal8Bit(name);
    struct stat st;
    openMode = ::fstat(s, &st) == 0 ? (st.st_mode & 07777) : 0620;
    return true;
}

bool SimPty::setMode(SimPortMode mode)
{
    if (mode == SimPortMode::Normal && isDevice())
        return true;
    if (slaveHold < 0)
        return false;
    // Exclusive mode is what serial monitors and terminal programs set: any other open of the
    // tty then fails with "device busy". Clearing the permission bits shuts out everyone but
    // a program with the rights to ignore them.
    const bool exclusive = ::ioctl(slaveHold, mode == SimPortMode::Busy ? TIOCEXCL : TIOCNXCL) == 0;
    const bool bits =
        ::fchmod(slaveHold, mode == SimPortMode::NoPermission ? 0 : mode_t(openMode)) == 0;
    return exclusive && bits;
}

void SimPty::close()
{
    const bool served = master >= 0;
    if (slaveHold >= 0)
        ::close(slaveHold);
    if (master >= 0)
        ::close(master);
    master = slaveHold = -1;
    if (served && isDevice() && !device.gadget.isEmpty()) {
        const QString bound = SimDevices::boundController(device.gadget);
        if (!bound.isEmpty())
            controller = bound;
        SimDevices::unbind(device.gadget);
    }
    if (!path.isEmpty())
        lastPath = path;
    path.clear();
}
