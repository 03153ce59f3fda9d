#pragma once
// Guns for the doctor's tests: substitute guns with a chosen stored identity and port mode.

#include "simgun.h"

#include <QByteArray>
#include <memory>

inline std::unique_ptr<SimGun> gunPresenting(quint16 productId, const QByteArray &name,
                                             SimPortMode mode = SimPortMode::Normal)
{
    SimConfig cfg = SimConfig::defaults();
    cfg.productId = productId;
    cfg.productName = name;
    auto gun = std::make_unique<SimGun>(cfg);
    if (mode != SimPortMode::Normal)
        gun->setPortMode(mode);
    return gun;
}

// The environment variable the window's port list reads substitute guns from; unset again
// when the test ends.
class SimPortsEnv
{
public:
    explicit SimPortsEnv(const QString &value) { qputenv("ZELTA_SIM_PORTS", value.toLocal8Bit()); }
    ~SimPortsEnv() { qunsetenv("ZELTA_SIM_PORTS"); }
};
