#pragma once

// Mean round trip, in milliseconds, of `bytes` bytes written with a QSerialPort on a pty
// whose other side echoes them straight back; the same waiting style as the serial link.
// Returns a negative value when the pty cannot be made.
double measureEchoRoundTripMs(int bytes, int rounds);
