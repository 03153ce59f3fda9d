#pragma once
// A USB serial gun on the VM's own bus: a configfs gadget with one ACM function, bound to a
// dummy USB controller. The kernel's cdc_acm driver then shows the app its side as
// /dev/ttyACMn, with the ids and strings below; the gun's side is the gadget's /dev/ttyGSn,
// which the substitute gun serves (SimGun with a SimDevice).

#include "simpty.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

class UsbGadget
{
public:
    // Made at once; bound to the first free controller. isValid() tells whether it worked.
    UsbGadget(const QString &name, quint16 productId, const QByteArray &product,
              const QByteArray &serial);
    ~UsbGadget(); // unbound and removed
    UsbGadget(const UsbGadget &) = delete;
    UsbGadget &operator=(const UsbGadget &) = delete;

    bool isValid() const { return error.isEmpty(); }
    QString errorString() const { return error; }

    QString folder() const { return dir; }
    QString gadgetTty() const; // /dev/ttyGSn
    SimDevice device() const;  // what the substitute gun serves
    QString hostTty() const;   // /dev/ttyACMn while plugged in; empty otherwise
    QString hostName() const;  // ttyACMn, as the port list names it
    QByteArray serialNumber() const { return serial; }

    // As pulling the cable and plugging it in again: the controller lets go of the gadget.
    bool unbind();
    bool bind();

    static const char *vendorId() { return "0xf143"; }

private:
    QString dir;
    QString function;
    QString controller;
    QByteArray serial;
    QString error;
};

namespace UsbVm {
// Waits until udevd has handled every event so far (its rules, links and rights applied).
bool settle();
// `udevadm info` of a device: its properties (--query=property) or the whole record.
QString udevInfo(const QString &device, bool propertiesOnly);
} // namespace UsbVm
