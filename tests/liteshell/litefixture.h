#pragma once
// A main window (with its simplified interface) beside a substitute gun on a pty.

#include "connectedgun.h"
#include "liteaccessories.h"
#include "litehome.h"
#include "litepagedialog.h"
#include "ui_guiwindow.h"

#include <QToolButton>

class LiteFixture : public ConnectedGun
{
public:
    using ConnectedGun::ConnectedGun;

    Ui_guiWindow *ui() const { return window->ui; }
    QToolButton *tile(int i) const { return window->liteHome->tiles.at(i); }
    bool allTilesEnabled() const
    {
        for (QToolButton *t : window->liteHome->tiles)
            if (!t->isEnabled())
                return false;
        return true;
    }
};
