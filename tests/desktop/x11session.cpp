/*
 * Brings up an X server of its own, with a window manager and the monitors asked for, by running
 * the tools as child processes. start() goes in a fixed order: look for the programs, start Xvfb
 * and read its display number, point the environment at it, start openbox, set the monitors until
 * the listing confirms them. It returns an empty string on success, otherwise the reason. The
 * environment is changed for this process, so start() must come before the QApplication. The two
 * lasting processes are kept in `pids` for the destructor; run() and output() wait for theirs.
 */
#include "x11session.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

bool onPath(const char *program)
{
    const char *path = std::getenv("PATH");
    std::string rest = path ? path : "/usr/bin:/bin";
    size_t from = 0;
    // "/usr/bin:/bin" gives "/usr/bin" (0 to 8), then "/bin" from 9, where no colon follows and
    // the loop ends. Empty entries are skipped.
    while (from <= rest.size()) {
        const size_t to = rest.find(':', from);
        const std::string dir = rest.substr(from, to == std::string::npos ? to : to - from);
        if (!dir.empty() && ::access((dir + '/' + program).c_str(), X_OK) == 0)
            return true;
        if (to == std::string::npos)
            break;
        from = to + 1;
    }
    return false;
}

// Starts `args` with its output discarded; `keepFd` stays open in the child.
int spawn(const std::vector<std::string> &args, int keepFd = -1)
{
    // The parent returns at once with the child's id, or -1 if fork() failed, which the destructor
    // passes over.
    const int pid = ::fork();
    if (pid != 0)
        return pid;
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, 1);
    ::dup2(null, 2);
    // Otherwise the long-running children would hold on to descriptors of this process, such as
    // pipe ends.
    for (int fd = 3; fd < 256; ++fd)
        if (fd != keepFd)
            ::close(fd);
    std::vector<char *> argv;
    for (const std::string &a : args)
        argv.push_back(const_cast<char *>(a.c_str()));
    argv.push_back(nullptr);
    ::execvp(argv[0], argv.data());
    ::_exit(127);
}

bool run(const std::vector<std::string> &args)
{
    const int pid = spawn(args);
    int status = 0;
    return pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

// What `args` writes to its standard output.
std::string output(const std::vector<std::string> &args)
{
    int out[2];
    if (::pipe(out) != 0)
        return {};
    const int pid = ::fork();
    if (pid == 0) {
        ::dup2(out[1], 1);
        ::close(out[0]);
        ::close(out[1]);
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, 2);
        std::vector<char *> argv;
        for (const std::string &a : args)
            argv.push_back(const_cast<char *>(a.c_str()));
        argv.push_back(nullptr);
        ::execvp(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(out[1]);
    std::string text;
    char buffer[512];
    ssize_t n;
    // Ends when the child's side of the pipe is closed, which needs this process's own write end
    // closed first. Reading before waitpid() keeps a child with much output from blocking on a
    // full pipe.
    while ((n = ::read(out[0], buffer, sizeof buffer)) > 0)
        text.append(buffer, size_t(n));
    ::close(out[0]);
    ::waitpid(pid, nullptr, 0);
    return text;
}

} // namespace

std::string X11Session::start(int width, int height, const std::vector<Monitor> &monitors)
{
    for (const char *program : {"Xvfb", "openbox", "xrandr", "xprop"})
        if (!onPath(program))
            return std::string(program) + " is not installed";

    int ends[2];
    if (::pipe(ends) != 0)
        return "no pipe";
    const std::string screen = std::to_string(width) + 'x' + std::to_string(height) + "x24";
    // With -displayfd the server picks a free display and writes its number and a newline to the
    // pipe: "99\n" becomes ":99".
    pids.push_back(spawn(
        {"Xvfb", "-displayfd", std::to_string(ends[1]), "-screen", "0", screen, "-nolisten", "tcp"},
        ends[1]));
    ::close(ends[1]);
    std::string number;
    pollfd wait{ends[0], POLLIN, 0};
    char c;
    // Waits up to ten seconds for each character. If Xvfb exits early, read() returns 0 and the
    // loop ends without the full wait.
    while (::poll(&wait, 1, 10000) > 0 && ::read(ends[0], &c, 1) == 1 && c != '\n')
        number += c;
    ::close(ends[0]);
    if (number.empty())
        return "Xvfb did not start";
    const std::string display = ':' + number;
    ::setenv("DISPLAY", display.c_str(), 1);
    ::setenv("QT_QPA_PLATFORM", "xcb", 1);
    ::unsetenv("WAYLAND_DISPLAY");

    pids.push_back(spawn({"openbox"}));
    // Monitors are taken only once the window manager runs (before, xrandr's --setmonitor
    // succeeds and changes nothing), and in the order they are set: the first is the primary
    // screen. The server's own monitor, as wide as the screen, stays listed after them.
    bool managed = false;
    for (int attempt = 0; attempt < 200 && !managed; ++attempt) {
        managed = output({"xprop", "-root", "_NET_SUPPORTING_WM_CHECK"}).find("window id") !=
                  std::string::npos;
        if (!managed)
            ::usleep(50 * 1000);
    }
    if (!managed)
        return "openbox did not start";
    for (int attempt = 0; attempt < 50; ++attempt) {
        // Removed first so that each round sets the order anew. Results are ignored, as a monitor
        // may not exist yet; the listing decides.
        for (const Monitor &m : monitors)
            run({"xrandr", "--delmonitor", m.name});
        for (const Monitor &m : monitors) {
            // Pixels/millimetres for each side, then the position, at four pixels to the
            // millimetre: RIGHT becomes "1280/320x1024/256+1920+0".
            const std::string geometry =
                std::to_string(m.width) + "/" + std::to_string(m.width / 4) + "x" +
                std::to_string(m.height) + "/" + std::to_string(m.height / 4) + "+" +
                std::to_string(m.x) + "+" + std::to_string(m.y);
            run({"xrandr", "--setmonitor", m.name, geometry, "none"});
        }
        const std::string listing = output({"xrandr", "--listmonitors"});
        bool inOrder = true;
        // Monitor i must be listed at index i, as in " 0: LEFT "; the closing space keeps a longer
        // name from matching.
        for (size_t i = 0; i < monitors.size(); ++i)
            if (listing.find(' ' + std::to_string(i) + ": " + monitors[i].name + ' ') ==
                std::string::npos)
                inOrder = false;
        if (inOrder)
            return {};
        ::usleep(100 * 1000);
    }
    return "xrandr could not make the monitors";
}

// Also cleans up after a start() that failed halfway, since each id is stored as soon as its
// process is started.
X11Session::~X11Session()
{
    // Openbox first, then the server; only what this session started.
    for (auto it = pids.rbegin(); it != pids.rend(); ++it)
        if (*it > 0) {
            ::kill(*it, SIGTERM);
            ::waitpid(*it, nullptr, 0);
        }
}
