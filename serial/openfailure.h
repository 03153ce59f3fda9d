#pragma once

#include "portholders.h"

#include <QSerialPort>
#include <QString>

// Why a gun's port would not open, told from the serial port's error and the platform, and
// what the user can do about it.
namespace PortOpenFailure {

enum class Cause
{
    Busy,       // another program holds the port
    Permission, // this user may not open the device
    Gone,       // unplugged while it was being opened
    Unknown,
};

// `systemLocation` is the device the port was opened on (its node is looked at on Linux).
Cause classify(QSerialPort::SerialPortError error, const QString &systemLocation);

struct Message
{
    QString title;
    QString text;
    QString advice;  // shown under the text
    QString command; // to copy into a terminal; empty when there is none
};

// The command that gives a Linux user the serial ports without the package's device rule.
inline constexpr char dialoutCommand[] = "sudo usermod -a -G dialout $USER";

// `held` is who else was seen holding the port: a busy port's text names them, or says that
// they cannot be known.
Message message(Cause cause, const QString &portName, const PortHolders::Finding &held = {});

// The modal warning box for `cause`; it stays until the user answers it. A command comes with
// a button that copies it.
void show(Cause cause, const QString &portName, const PortHolders::Finding &held = {});

} // namespace PortOpenFailure
