#pragma once
// A main window (with its simplified interface) beside a substitute gun on a pty.

#include "lite/liteaccessories.h"
#include "lite/litehome.h"
#include "lite/litepagedialog.h"
#include "mainwindow/guiwindow.h"
#include "simgun.h"
#include "tests/livestream/connectwindow.h"
#include "ui_guiwindow.h"

#include <QToolButton>
#include <memory>

class LiteFixture
{
public:
    explicit LiteFixture(const SimConfig &cfg = SimConfig::defaults()) : gun(cfg)
    {
        qputenv("ZELTA_SIM_PORTS", gun.devicePath().toLocal8Bit());
        window = std::make_unique<guiWindow>();
    }
    ~LiteFixture()
    {
        window.reset();
        qunsetenv("ZELTA_SIM_PORTS");
    }

    bool connect() { return connectWindowTo(*window, gun.devicePath()); }
    Ui_guiWindow *ui() const { return window->ui; }
    QToolButton *tile(int i) const { return window->liteHome->tiles.at(i); }
    bool allTilesEnabled() const
    {
        for (QToolButton *t : window->liteHome->tiles)
            if (!t->isEnabled())
                return false;
        return true;
    }

    SimGun gun;
    std::unique_ptr<guiWindow> window;
};
