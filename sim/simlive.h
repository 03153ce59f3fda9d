#pragma once
// The gun's unsolicited messages: one kind byte, then a payload of fixed length.

#include <QByteArray>
#include <array>

namespace SimLive {
constexpr quint8 ButtonDown = 0x90;
constexpr quint8 ButtonUp = 0x91;
constexpr quint8 Stick = 0x92;
constexpr quint8 Temperature = 0x93;
constexpr quint8 CaliMode = 0x94;
constexpr quint8 CaliText = 0x95;
constexpr quint8 IrPoints = 0x96;
constexpr quint8 ProfileChanged = 0x97;
constexpr quint8 Accessories = 0x98;
constexpr quint8 DeviceError = 0xFA;
constexpr quint8 EepromCleared = 0xFD;

constexpr quint8 CameraError = 0x80;
constexpr quint8 PeripheralError = 0x81;
constexpr int TemperatureFailure = 125;

QByteArray buttonDown(int id);
QByteArray buttonUp(int id);
QByteArray stick(int x, int y); // two uint16
QByteArray temperature(int c);
QByteArray caliMode(int stage);
QByteArray caliText(int type, qint32 value);
QByteArray caliTextFloat(int type, float value);
QByteArray irPoints(const std::array<qint32, 12> &points);
QByteArray profileChanged(int p);
QByteArray accessories(const QByteArray &eightBytes);
QByteArray deviceError(int code);
QByteArray eepromCleared();

// Total length of a message starting with `kind`, or 0 for a byte that starts none.
int messageLength(quint8 kind);
} // namespace SimLive
