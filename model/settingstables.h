#pragma once

#include "settingkeys.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QtGlobal>

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <type_traits>

// The gun's whole configuration, one process-wide instance of each table. Row 0 of the two-row
// tables is the working copy the editors change, row 1 the baseline as last downloaded or saved;
// the other tables pair a working object with its "_orig" baseline. Only GUI-thread code touches
// them. Everything is zero (static storage) until a download fills it.
namespace App_Common {

// Table sizes.
inline constexpr int boolSettingsCount = 12;        // toggles
inline constexpr int settingsTableCount = 14;       // numeric settings
inline constexpr int inputsCount = 31;              // input indices 0-30
inline constexpr int inputFuncButtons = 14;         // buttons 0-13 have function slots
inline constexpr int inputFuncEditableButtons = 13; // buttons 0-12 are edited and uploaded
inline constexpr int inputFuncSlots = 3;            // on-screen, off-screen, gamepad mode
inline constexpr int inputFuncRowSize = inputFuncButtons * inputFuncSlots * 2; // 84 bytes
inline constexpr int profileFieldCount = 13;                                   // 4-byte fields
inline constexpr int profileNameSize = 16;
inline constexpr int productNameSize = 16;
// The most profiles a gun can have: the profile byte of the wire numbers them. The link and
// the configuration document both take this many.
inline constexpr int maxProfiles = 256;
inline constexpr int currentProfIndex = 253; // "CurrentProf": not a field, goes into `board`
static_assert(std::size(boolSettingsKeys) == boolSettingsCount, "one key per toggle");
static_assert(std::size(settingsTableKeys) == settingsTableCount, "one key per setting");

// Input indices the code names (the pin map's function numbers; their keys are in svconst.cpp).
namespace Inputs {
enum Input : int
{
    inRumbleSignal = 14,
    inSolenoidSignal = 15,
    inNeoPixel = 19,
    inLedRed = 20,
    inLedGreen = 21,
    inLedBlue = 22,
    inCameraSDA = 24,
    inCameraSCL = 25,
    inPeriphSDA = 26,
    inPeriphSCL = 27,
    inStickX = 28,
    inStickY = 29,
    inTempSensor = 30,
};
static_assert(inTempSensor < inputsCount);
} // namespace Inputs

// Data bytes one record of each table carries on the wire (download replies and uploads).
namespace WireLength {
inline constexpr int toggle = 1;
inline constexpr int pin = 1;
inline constexpr int setting = 4;
inline constexpr int buttonFunction = 6; // one button's three slots
inline constexpr int profileField = 4;
inline constexpr int profileName = 16;
inline constexpr int currentProf = 1;
inline constexpr int usbIdentity = 18;
} // namespace WireLength

// Profile fields by index: 0-12 are 4 bytes each at byte 4*i, 13 is the 16-byte name. Fields 0-7
// (the offsets, the LED positions, the adjustments) come only from calibrating and are never
// uploaded; 8-13 (IR settings, colour, name) travel to the gun.
inline constexpr int profileFirstUploaded = 8;
constexpr bool profileFieldUploaded(int field)
{
    return field >= profileFirstUploaded;
}
constexpr int profileFieldOffset(int field)
{
    return field * WireLength::profileField;
}
constexpr int profileFieldWidth(int field)
{
    return field == profileFieldCount ? WireLength::profileName : WireLength::profileField;
}

// Byte offset of button b, slot s in a row of `inputFuncTable`: [type, code].
constexpr int inputFuncOffset(int button, int slot)
{
    return button * inputFuncSlots * 2 + slot * 2;
}

// The gun's USB identity; its wire form is these 18 bytes verbatim (product id little-endian).
struct tinyUSBtable_t
{
    uint16_t productId;
    char productName[productNameSize]; // ASCII, at most 15 characters, NUL-padded
};

// One calibration profile: thirteen 4-byte fields (field i at byte 4*i), then the name at 52.
// The serial link stores and sends fields by that offset, so the layout is fixed below.
struct profilesTable_t
{
    int32_t topOffset;          // 0 "TopOffset"
    int32_t bottomOffset;       // 1 "BtmOffset"
    int32_t leftOffset;         // 2 "LftOffset"
    int32_t rightOffset;        // 3 "RhtOffset"
    float TLled;                // 4 "TLLed"
    float TRled;                // 5 "TRLed"
    int32_t adjX;               // 6 "AdjX"
    int32_t adjY;               // 7 "AdjY"
    int32_t irSensitivity;      // 8 "IrSens"
    int32_t runMode;            // 9 "IrRunMode"
    int32_t irLayout;           // 10 "IrLayout"
    int32_t aspectRatio;        // 11 "AspectRatio"
    int32_t color;              // 12 "Color", 0xRRGGBB
    char name[profileNameSize]; // 13 "Name", ASCII, NUL-padded
};

// The connected board.
struct board_t
{
    int32_t currentProfile;
    int32_t currentProfile_orig;
    QByteArray boardType;    // e.g. "rpipico"; keys the board catalogue
    QByteArray architecture; // "esp32-s3" or "rp2040_235X"
    QByteArray versionNumber;
};

// Packed records: no padding anywhere, and the host must be little-endian like the wire.
static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "tables are copied to and from the wire verbatim");
static_assert(sizeof(float) == 4, "profile fields are 4 bytes");
static_assert(std::is_standard_layout_v<tinyUSBtable_t> &&
              std::is_trivially_copyable_v<tinyUSBtable_t>);
static_assert(sizeof(tinyUSBtable_t) == 18);
static_assert(offsetof(tinyUSBtable_t, productId) == 0);
static_assert(offsetof(tinyUSBtable_t, productName) == 2);
static_assert(std::is_standard_layout_v<profilesTable_t> &&
              std::is_trivially_copyable_v<profilesTable_t>);
static_assert(sizeof(profilesTable_t) == 68);
static_assert(offsetof(profilesTable_t, topOffset) == 0);
static_assert(offsetof(profilesTable_t, bottomOffset) == 4);
static_assert(offsetof(profilesTable_t, leftOffset) == 8);
static_assert(offsetof(profilesTable_t, rightOffset) == 12);
static_assert(offsetof(profilesTable_t, TLled) == 16);
static_assert(offsetof(profilesTable_t, TRled) == 20);
static_assert(offsetof(profilesTable_t, adjX) == 24);
static_assert(offsetof(profilesTable_t, adjY) == 28);
static_assert(offsetof(profilesTable_t, irSensitivity) == 32);
static_assert(offsetof(profilesTable_t, runMode) == 36);
static_assert(offsetof(profilesTable_t, irLayout) == 40);
static_assert(offsetof(profilesTable_t, aspectRatio) == 44);
static_assert(offsetof(profilesTable_t, color) == 48);
static_assert(offsetof(profilesTable_t, name) == 52);
static_assert(profileFieldOffset(profileFieldCount) == offsetof(profilesTable_t, name));
static_assert(profileFieldWidth(profileFieldCount) == profileNameSize);

// Feature toggles, indexed by `SVPresets.boolSettingsIndex` (rowOf(ToggleKey) in code).
extern bool boolSettings[2][boolSettingsCount];
// Numeric settings, indexed by `SVPresets.settingsTableIndex` (rowOf(SettingKey) in code).
extern int32_t settingsTable[2][settingsTableCount];
// Button functions: button b, slot s at byte inputFuncOffset(b, s) = [device type, code].
extern uint8_t inputFuncTable[2][inputFuncRowSize];
// Pin map: input index (0-30) -> GPIO pin, -1 not mapped.
extern QMap<uint8_t, int8_t> inputsMap;
extern QMap<uint8_t, int8_t> inputsMap_orig;
extern tinyUSBtable_t tinyUSBtable;
extern tinyUSBtable_t tinyUSBtable_orig;
// Profiles in profile-index order, as many as the gun reports.
extern QList<profilesTable_t> profilesTable;
extern QList<profilesTable_t> profilesTable_orig;
extern board_t board;

} // namespace App_Common
