#pragma once
// An X server of the test's own for the tests that need a real window system: Xvfb on a
// display it picks free itself (-displayfd), openbox as the window manager (xprop tells when
// it runs), and monitors made with xrandr --setmonitor. Started before the application object;
// only the processes started here are stopped again.

#include <string>
#include <vector>

class X11Session
{
public:
    struct Monitor
    {
        std::string name;
        int width, height, x, y;
    };

    X11Session() = default;
    ~X11Session();
    X11Session(const X11Session &) = delete;
    X11Session &operator=(const X11Session &) = delete;

    // Empty when it runs (DISPLAY is set, QT_QPA_PLATFORM is xcb); otherwise why it does not.
    std::string start(int width, int height, const std::vector<Monitor> &monitors);

private:
    std::vector<int> pids; // Xvfb first
};
