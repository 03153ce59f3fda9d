#pragma once
// A main window connected to the substitute gun over a pty, as a user would connect it.

#include "connectwindow.h"
#include "guiwindow.h"
#include "simgun.h"
#include "windowdriver.h"

#include <memory>

class ConnectedGun
{
public:
    explicit ConnectedGun(const SimConfig &cfg = SimConfig::defaults()) : gun(cfg)
    {
        qputenv("ZELTA_SIM_PORTS", gun.devicePath().toLocal8Bit());
        window = std::make_unique<guiWindow>();
    }

    ~ConnectedGun() { qunsetenv("ZELTA_SIM_PORTS"); }

    bool connect() { return connectWindowTo(*window, gun.devicePath()); }
    // The way into the window's widgets and members.
    WindowDriver driver() const { return WindowDriver(window); }

    SimGun gun;
    std::unique_ptr<guiWindow> window;
};
