#pragma once

#include "settingstables.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMap>

#include <array>

#include <cstdint>

// The rules every user of the settings tables shares: what each table is on the wire, how the
// tables are cleared, when a working copy differs from its baseline, how a baseline takes the
// working values, and which pin an input has. Everything that needs one of these asks here, so
// that a table added or changed is changed in one place.
namespace App_Common {

enum class TableKind
{
    toggles,     // boolSettings
    pins,        // inputsMap / inputsMap_orig
    settings,    // settingsTable
    buttons,     // inputFuncTable
    profiles,    // profilesTable / profilesTable_orig and the board's current profile
    usbIdentity, // tinyUSBtable / tinyUSBtable_orig
};
inline constexpr TableKind allTables[] = {TableKind::toggles,  TableKind::pins,
                                          TableKind::settings, TableKind::buttons,
                                          TableKind::profiles, TableKind::usbIdentity};

// What the serial link needs to know of a table to read or send its records.
struct TableDesc
{
    TableKind kind;
    const QHash<QByteArray, int> *keys; // wire key -> index; null for the USB identity
    qsizetype rowBytes; // bytes of a working row; the 31-byte pin array; one profile
    qsizetype width;    // bytes one record's value fills (the stride); profile fields: 4
};

// The one description of each table.
const TableDesc &tableDesc(TableKind kind);
// The table whose records use this key map and stride; null when no table does.
const TableDesc *findTable(const QHash<QByteArray, int> &keys, uint64_t stride);

// Every table as at process start: zero, empty lists and maps, an empty board record.
void resetTables();

// One row of every table as a value: row 0 the working copy, row 1 the baseline. A snapshot is
// taken from it, and the window keeps the baselines in one while it refills its editors.
enum class TableRow
{
    working = 0,
    baseline = 1,
};
struct TableRows
{
    tinyUSBtable_t usb{};
    std::array<bool, boolSettingsCount> toggles{};
    std::array<int32_t, settingsTableCount> settings{};
    std::array<uint8_t, inputFuncRowSize> buttons{};
    QMap<uint8_t, int8_t> pins;
    QList<profilesTable_t> profiles;
    int32_t currentProfile = 0;
};
TableRows tableRows(TableRow row);
void setTableRows(TableRow row, const TableRows &values);

// The baseline of a table takes the working values. The pin baseline follows the working
// toggle "CustomPins": without custom pins the gun reports every input unmapped, so that is
// what the baseline holds. The profiles carry the board's current profile with them.
void commitBaseline(TableKind kind);
void commitBaselines();

// Whether the working copy of a table differs from its baseline. The pins count only while the
// working toggle "CustomPins" is on (the board's default layout is used otherwise).
bool differs(TableKind kind);
// Two profiles are the same when every field has the same value (floats by value, two NaNs
// alike) and the 16 name bytes are equal.
bool sameProfile(const profilesTable_t &a, const profilesTable_t &b);

// The pin of an input in a pin map; an input the map does not hold is unmapped (-1), which is
// also what the upload sends for it.
int8_t inputPin(const QMap<uint8_t, int8_t> &map, int input);
inline int8_t inputPin(int input)
{
    return inputPin(inputsMap, input);
}

} // namespace App_Common
