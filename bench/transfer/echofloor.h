#pragma once

#include <QString>

// Mean round trip, in milliseconds, of `bytes` bytes written with a QSerialPort on a pty
// whose other side echoes them straight back; the same waiting style as the serial link.
// Returns a negative value when the pty cannot be made.
double measureEchoRoundTripMs(int bytes, int rounds);

struct SimDevice;
// The same through a real link: the echo served on `device` (a USB gadget's tty), the
// QSerialPort on `hostPath`, the system's side of it.
double measureEchoRoundTripMs(int bytes, int rounds, const SimDevice &device,
                              const QString &hostPath);
