#pragma once
// Notices the 1200-baud touch on the substitute gun's pseudo-terminal: the speed the app sets
// on its side of the pty, which is how RP2040 and RP2350 boards are told to restart into their
// bootloader. The speed is taken as it is set: Qt puts back the settings it found when it
// closes the port, so the 1200 baud lasts only between the app's two calls and a later look at
// the terminal's settings sees the old speed again. Works when the app runs in this process
// (the tests); a substitute gun in a process of its own still answers F0 F0.

#include <functional>
#include <sys/types.h>
#include <termios.h>

namespace SimTouch {

// Calls `touched` (from the thread that set the speed) whenever the terminal device of
// `slaveFd` is set to `speed`. Returns an id for unwatch().
int watch(int slaveFd, speed_t speed, std::function<void()> touched);
void unwatch(int id);

} // namespace SimTouch
