#pragma once
// Guns for the doctor's tests: substitute guns with a chosen stored identity and port mode.

#include "simgun.h"

#include <QByteArray>
#include <QDir>
#include <QString>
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

// A path to `gun` that goes with it for good: a link in `folder` that follows its pty and is
// removed when the gun is unplugged. A closed pty's own name is soon handed to another
// program's terminal (other tests run beside these), so a test that needs a path to stay gone
// after unplug() lists this link instead.
inline QString pathThatVanishes(SimGun &gun, const QString &folder)
{
    const QString link = QDir(folder).filePath(QStringLiteral("zelta-%1").arg(quintptr(&gun)));
    gun.setStablePath(link);
    return link;
}

// The environment variable the window's port list reads substitute guns from; unset again
// when the test ends.
class SimPortsEnv
{
public:
    explicit SimPortsEnv(const QString &value) { qputenv("ZELTA_SIM_PORTS", value.toLocal8Bit()); }
    ~SimPortsEnv() { qunsetenv("ZELTA_SIM_PORTS"); }
};
