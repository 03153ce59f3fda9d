#pragma once
// The record keys as the firmware spells them. Kept here, apart from the app's own tables,
// so that a typo on either side shows up as a failed test instead of cancelling out.

#include <QByteArray>

namespace SimKeys {
// Indexed like SimConfig's arrays.
extern const char *const toggles[12];
extern const char *const settings[14];
extern const char *const inputs[31];        // 0 "Trigger" ... 30 "Temperature Sensor"
extern const char *const profileFields[14]; // 0-12 four-byte fields, 13 "Name"
extern const char *const currentProfile;    // "CurrentProf"
extern const char *const unmapped;          // "Unmapped"

constexpr int ProfileName = 13;
constexpr int FirstUploadedProfileField = 8;

// Index of `key` in `table` of `n` entries, or -1.
int find(const char *const *table, int n, const QByteArray &key);
} // namespace SimKeys

// Command bytes as the gun receives them.
namespace SimCmd {
constexpr quint8 Dock = 0x01; // 01 02
constexpr quint8 DockArg = 0x02;
constexpr quint8 TestMode = 0x05; // 05 01 / 05 00
constexpr quint8 Profile = 0x06;  // 06 p, or 06 p 07 x to calibrate
constexpr quint8 Calibrate = 0x07;
constexpr quint8 Solenoid = 0x0F;
constexpr quint8 Rumble = 0x10;
constexpr quint8 LedRed = 0x11;
constexpr quint8 LedGreen = 0x12;
constexpr quint8 LedBlue = 0x13;
constexpr quint8 ForgetPedal = 0x14;
constexpr quint8 PairPedal = 0x16;
constexpr quint8 PollAccessories = 0x17;
constexpr quint8 BeginUpload = 0xAA; // AA 01
constexpr quint8 PutToggle = 0xAB;
constexpr quint8 PutPin = 0xAC;
constexpr quint8 PutSetting = 0xAD;
constexpr quint8 PutProfileField = 0xAE;
constexpr quint8 PutButton = 0xAF;
constexpr quint8 PutUsbId = 0xB0;
constexpr quint8 ReadPins = 0xC8;
constexpr quint8 ReadToggles = 0xC9;
constexpr quint8 ReadSettings = 0xCA;
constexpr quint8 ReadProfiles = 0xCB;
constexpr quint8 ReadButtons = 0xCC;
constexpr quint8 Bootloader = 0xF0; // F0 F0
constexpr quint8 Save = 0xFC;
constexpr quint8 ClearEeprom = 0xFD; // FD FD
constexpr quint8 Undock = 0xFE;
} // namespace SimCmd

// Bytes the gun uses to frame its own replies.
namespace SimWire {
constexpr char FieldSep = char(0xFE); // dock line fields; end of a batch
constexpr char LineEnd = '\n';
constexpr char Abort = char(0xFA); // in place of a record: the batch failed
constexpr char CameraFailed = char(0xFA);
constexpr int UsbIdBytes = 18;
constexpr int NameBytes = 16;
} // namespace SimWire
