#pragma once

#include <QtGlobal>

// The messages a connected gun sends unasked. Each starts with its kind byte; its length is
// fixed by the kind. Multi-byte values are little-endian.
namespace LiveMessages {

enum Kind : quint8
{
    MsgButtonDown = 0x90,
    MsgButtonUp = 0x91,
    MsgStick = 0x92,
    MsgTemperature = 0x93,
    MsgCaliMode = 0x94,
    MsgCaliText = 0x95,
    MsgIrPoints = 0x96,
    MsgProfileChanged = 0x97,
    MsgAccessories = 0x98,
    MsgDeviceError = 0xFA,
    MsgEepromCleared = 0xFD,
};

inline constexpr int AccessoryPayloadSize = 8;

// The whole length of a message as the gun sends it, kind byte included; 0 for a byte that
// starts no message.
constexpr int wireLength(quint8 kind)
{
    switch (kind) {
    case MsgButtonDown:
    case MsgButtonUp:
    case MsgTemperature:
    case MsgCaliMode:
    case MsgProfileChanged:
    case MsgDeviceError:
        return 2;
    case MsgStick:
        return 5;
    case MsgCaliText:
        return 6;
    case MsgIrPoints:
        return 1 + 12 * 4;
    case MsgAccessories:
        return 1 + AccessoryPayloadSize;
    case MsgEepromCleared:
        return 1;
    default:
        return 0;
    }
}

// The length of a message a transfer sets aside when it comes ahead of the reply; 0 for every
// other byte. FA and FD still fail a transfer: FA is also a batch's abort, and after FD (memory
// wiped) there is nothing left to read or save.
constexpr int setAsideLength(quint8 kind)
{
    return kind == MsgDeviceError || kind == MsgEepromCleared ? 0 : wireLength(kind);
}

} // namespace LiveMessages
