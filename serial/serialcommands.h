#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <initializer_list>

// The gun's outgoing commands. They carry no framing: the first byte names the command and
// each command has a fixed length known to both sides. Multi-byte values are little-endian.
namespace SerialCommands {

namespace detail {
inline QByteArray bytes(std::initializer_list<quint8> list)
{
    QByteArray out;
    out.reserve(int(list.size()));
    for (quint8 b : list)
        out.append(char(b));
    return out;
}
} // namespace detail

// Command bytes that open an upload record; the record itself follows.
inline constexpr quint8 CmdPutToggle = 0xAB;
inline constexpr quint8 CmdPutPin = 0xAC;
inline constexpr quint8 CmdPutSetting = 0xAD;
inline constexpr quint8 CmdPutProfileField = 0xAE;
inline constexpr quint8 CmdPutButton = 0xAF;
inline constexpr quint8 CmdPutUsbId = 0xB0;

// One-byte commands.
inline constexpr quint8 CmdUndock = 0xFE;
inline constexpr quint8 CmdReadToggles = 0xC9;
inline constexpr quint8 CmdReadPins = 0xC8;
inline constexpr quint8 CmdReadSettings = 0xCA;
inline constexpr quint8 CmdReadButtons = 0xCC;
inline constexpr quint8 CmdReadProfiles = 0xCB;
inline constexpr quint8 CmdSave = 0xFC;
inline constexpr quint8 CmdPairPedal = 0x16;
inline constexpr quint8 CmdForgetPedal = 0x14;
inline constexpr quint8 CmdPollAccessories = 0x17;

// Reply of the gun to CmdSave once everything is stored.
inline QByteArray SaveConfirmed()
{
    return detail::bytes({0xFC, 0x01});
}

// Multi-byte commands.
inline QByteArray CmdDock()
{
    return detail::bytes({0x01, 0x02});
}
inline QByteArray CmdDisconnect()
{
    return detail::bytes({0xFE, 0xFE, 0xFE});
}
inline QByteArray CmdBeginUpload()
{
    return detail::bytes({0xAA, 0x01});
}
inline QByteArray CmdClearEeprom()
{
    return detail::bytes({0xFD, 0xFD});
}
inline QByteArray CmdBootloader()
{
    return detail::bytes({0xF0, 0xF0});
}
inline QByteArray CmdSelectProfile(quint8 profile)
{
    return detail::bytes({0x06, profile});
}
// x = IrLayout * 16 + IrSens of the profile, truncated to one byte.
inline QByteArray CmdCalibrate(quint8 profile, quint8 x)
{
    return detail::bytes({0x06, profile, 0x07, x});
}
inline QByteArray CmdTestMode(bool on)
{
    return detail::bytes({0x05, quint8(on ? 1 : 0)});
}
inline QByteArray CmdTestRumble()
{
    return detail::bytes({0x10, 0x01});
}
inline QByteArray CmdTestSolenoid()
{
    return detail::bytes({0x0F, 0x01});
}
inline QByteArray CmdLedRed()
{
    return detail::bytes({0x11, 0x01});
}
inline QByteArray CmdLedGreen()
{
    return detail::bytes({0x12, 0x01});
}
inline QByteArray CmdLedBlue()
{
    return detail::bytes({0x13, 0x01});
}

// Byte the gun uses to end a reply line / batch / to abort a batch.
inline constexpr quint8 FieldSeparator = 0xFE;
inline constexpr quint8 BatchEnd = 0xFE;
inline constexpr quint8 BatchAbort = 0xFA;
inline constexpr quint8 CameraFailed = 0xFA;
inline constexpr quint8 UploadReady = 0xAA;

} // namespace SerialCommands
