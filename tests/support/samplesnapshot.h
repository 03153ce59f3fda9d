#pragma once
// The configuration the backup tests write and read: one profile, and the second setting set
// to `value` so that backups tell apart.

#include "configsnapshot.h"

#include <QDateTime>

inline ConfigSnapshot sampleSnapshot(int value, ConfigSnapshot::Origin origin,
                                     const QDateTime &taken)
{
    ConfigSnapshot s;
    s.board = "rpipico";
    s.firmware = "6.0.1-abc1234";
    s.usb = {0x0D10, "ZELTA P1"};
    s.settings = {200, 120, 40, 75, 450, 2000, 8, 1, 0, 0, 0, 42, 52, 0};
    s.settings[1] = value;
    s.profiles.append(App_Common::profilesTable_t{});
    s.origin = origin;
    s.taken = taken;
    return s;
}
