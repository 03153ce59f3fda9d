#include "simtouch.h"

#include <QList>
#include <QMutex>
#include <dlfcn.h>
#include <sys/stat.h>

namespace {

struct Watch
{
    int id;
    dev_t device;
    speed_t speed;
    std::function<void()> touched;
};

// Never destroyed: a port may still be closed while the process exits.
QMutex &lock()
{
    static auto *m = new QMutex;
    return *m;
}

QList<Watch> &watches()
{
    static auto *w = new QList<Watch>;
    return *w;
}

int nextId = 1;

void noticeSet(int fd, speed_t speed)
{
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISCHR(st.st_mode))
        return;
    // Called under the lock, so that unwatch() returns only once no call is under way: the
    // callbacks only post an event to the link's thread.
    QMutexLocker hold(&lock());
    for (const Watch &w : std::as_const(watches()))
        if (w.device == st.st_rdev && w.speed == speed)
            w.touched();
}

} // namespace

namespace SimTouch {

int watch(int slaveFd, speed_t speed, std::function<void()> touched)
{
    struct stat st;
    if (::fstat(slaveFd, &st) != 0)
        return 0;
    QMutexLocker hold(&lock());
    const int id = nextId++;
    watches().append({id, st.st_rdev, speed, std::move(touched)});
    return id;
}

void unwatch(int id)
{
    QMutexLocker hold(&lock());
    watches().removeIf([id](const Watch &w) { return w.id == id; });
}

} // namespace SimTouch

// Every terminal setting made in this process passes here on its way to the C library.
extern "C" int tcsetattr(int fd, int action, const struct termios *settings)
{
    using Real = int (*)(int, int, const struct termios *);
    static const Real real = reinterpret_cast<Real>(::dlsym(RTLD_NEXT, "tcsetattr"));
    const int result = real(fd, action, settings);
    if (result == 0 && settings)
        noticeSet(fd, ::cfgetospeed(settings));
    return result;
}
