#pragma once
// A main window (with its simplified interface) beside a substitute gun on a pty.

#include "connectedgun.h"
#include "liteaccessories.h"
#include "litehome.h"
#include "litepagedialog.h"

#include <QToolButton>

class LiteFixture : public ConnectedGun
{
public:
    using ConnectedGun::ConnectedGun;

    QToolButton *tile(int i) const { return driver().liteHome()->tiles.at(i); }
    bool allTilesEnabled() const
    {
        for (QToolButton *t : driver().liteHome()->tiles)
            if (!t->isEnabled())
                return false;
        return true;
    }
};
