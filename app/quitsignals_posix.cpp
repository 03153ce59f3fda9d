// The POSIX side of AppQuitSignals: a self-pipe that the signal handler writes to.
#include "quitsignals.h"

#include <QSocketNotifier>
#include <QtGlobal>

// The build compiles this file only on POSIX (the other platforms take the portable
// fallback beside it); the guard keeps the platform's own headers out of every other build.
#if defined(Q_OS_UNIX)

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};
int pipeEnds[2] = {-1, -1};
struct sigaction previous[3];

// Only async-signal-safe calls here: write one byte and leave.
void onSignal(int number)
{
    const int saved = errno;
    const char byte = char(number);
    [[maybe_unused]] const ssize_t n = ::write(pipeEnds[1], &byte, 1);
    errno = saved;
}

bool openPipe()
{
    if (::pipe(pipeEnds) != 0)
        return false;
    for (int end : pipeEnds) {
        ::fcntl(end, F_SETFD, FD_CLOEXEC);
        ::fcntl(end, F_SETFL, ::fcntl(end, F_GETFL) | O_NONBLOCK);
    }
    return true;
}

} // namespace

AppQuitSignals::AppQuitSignals(QObject *parent) : QObject(parent)
{
    // One catcher per process: the handler writes to one pipe.
    if (pipeEnds[0] >= 0 || !openPipe())
        return;
    notifier = new QSocketNotifier(pipeEnds[0], QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, &AppQuitSignals::readPipe);
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    active = true;
    for (int i = 0; i < 3; ++i)
        active = ::sigaction(kSignals[i], &action, &previous[i]) == 0 && active;
}

AppQuitSignals::~AppQuitSignals()
{
    if (!notifier)
        return;
    for (int i = 0; i < 3; ++i)
        ::sigaction(kSignals[i], &previous[i], nullptr);
    delete notifier;
    ::close(pipeEnds[0]);
    ::close(pipeEnds[1]);
    pipeEnds[0] = pipeEnds[1] = -1;
}

void AppQuitSignals::readPipe()
{
    char numbers[16];
    ssize_t n;
    while ((n = ::read(pipeEnds[0], numbers, sizeof numbers)) > 0)
        for (ssize_t i = 0; i < n; ++i)
            emit quitRequested(int(numbers[i]), ++received);
}

#endif // Q_OS_UNIX
