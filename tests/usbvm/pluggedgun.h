#pragma once
// A gun plugged into the VM's USB bus: its gadget (the identity the system reads) and the
// substitute gun serving the gadget's side. Both go when it does, the gun first.

#include "simgun.h"
#include "usbgadget.h"

#include <QFileInfo>
#include <QTest>
#include <memory>

struct PluggedGun
{
    PluggedGun(const QString &name, int player, const QByteArray &serial,
               const QByteArray &product = {})
        : gadget(name, quint16(player),
                 product.isEmpty() ? "ZELTA P" + QByteArray::number(player) : product, serial)
    {
        SimConfig cfg = SimConfig::defaults();
        cfg.productId = quint16(player);
        cfg.productName = product.isEmpty() ? "ZELTA P" + QByteArray::number(player) : product;
        if (gadget.isValid() && waitForHostTty())
            gun = std::make_unique<SimGun>(cfg, gadget.device());
    }

    // The system's side is there and udevd has dealt with it (rule, group, by-id link).
    bool waitForHostTty(int ms = 10000)
    {
        return QTest::qWaitFor([this] { return !gadget.hostTty().isEmpty(); }, ms) &&
               UsbVm::settle();
    }

    bool isReady() const { return problem().isEmpty(); }
    // Why the gun is not there, for a failing check's message.
    QString problem() const
    {
        if (!gadget.isValid())
            return gadget.errorString();
        if (gadget.hostTty().isEmpty())
            return QStringLiteral("no /dev/ttyACM for the gadget ") + gadget.folder();
        if (!gun || !gun->isPlugged())
            return QStringLiteral("the substitute gun does not serve ") + gadget.gadgetTty();
        return {};
    }
    QString hostTty() const { return gadget.hostTty(); }

    UsbGadget gadget;
    std::unique_ptr<SimGun> gun;

    ~PluggedGun() { gun.reset(); }
};
