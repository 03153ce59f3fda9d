/*
 * Implements the shared rules over the global settings tables, which are held as a working copy
 * and a baseline. Edits show up as a difference between the two, and committing copies the working
 * side over the baseline so that the difference goes away. Toggles, settings and buttons are
 * two-row arrays with the working row at 0; pins, profiles and the USB identity use a separate
 * _orig variable. The table descriptions tie each kind to its wire keys and record width.
 */
#include "tablerules.h"

#include "settingkeys.h"
#include "svconst.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>

namespace App_Common {
namespace {

template <typename Row> void commitRow(Row (&table)[2])
{
    std::copy(std::begin(table[0]), std::end(table[0]), std::begin(table[1]));
}

template <typename Row> bool rowsDiffer(const Row (&table)[2])
{
    return !std::equal(std::begin(table[0]), std::end(table[0]), std::begin(table[1]));
}

// NaN never equals itself, so without the second test a profile holding one would count as changed
// even right after a commit.
bool sameFloat(float a, float b)
{
    return a == b || (std::isnan(a) && std::isnan(b));
}

bool workingCustomPins()
{
    return boolSettings[0][rowOf(ToggleKey::CustomPins)];
}

bool profilesDiffer()
{
    if (board.currentProfile != board.currentProfile_orig)
        return true;
    // Only the working list is walked. Baseline entries past its end do not count, and
    // commitProfiles leaves them in place as well.
    for (qsizetype i = 0; i < profilesTable.size(); ++i) {
        if (i >= profilesTable_orig.size() ||
            !sameProfile(profilesTable.at(i), profilesTable_orig.at(i)))
            return true;
    }
    return false;
}

void commitProfiles()
{
    for (qsizetype i = 0; i < profilesTable.size(); ++i) {
        if (i < profilesTable_orig.size())
            profilesTable_orig[i] = profilesTable.at(i);
        else
            profilesTable_orig.append(profilesTable.at(i));
    }
    board.currentProfile_orig = board.currentProfile;
}

void commitPins()
{
    if (workingCustomPins()) {
        inputsMap_orig = inputsMap;
        return;
    }
    // Writes -1 under keys 0 to size - 1, so a working map of 31 inputs gives 31 unmapped ones. If
    // the toggle is switched on later, any working pin other than -1 then differs from this
    // baseline.
    for (int i = 0; i < inputsMap.size(); ++i)
        inputsMap_orig[uint8_t(i)] = -1;
}
} // namespace

const TableDesc &tableDesc(TableKind kind)
{
    // The order must follow TableKind, because the kind's number is the array index; the assertion
    // below checks only the count. Pins have no row array to measure, so their size is one byte
    // per input.
    static const TableDesc tables[] = {
        {TableKind::toggles, &SVPresets.boolSettingsIndex, qsizetype(sizeof boolSettings[0]),
         WireLength::toggle},
        {TableKind::pins, &SVPresets.inputsIndex, inputsCount, WireLength::pin},
        {TableKind::settings, &SVPresets.settingsTableIndex, qsizetype(sizeof settingsTable[0]),
         WireLength::setting},
        {TableKind::buttons, &SVPresets.inputsIndex, qsizetype(sizeof inputFuncTable[0]),
         WireLength::buttonFunction},
        {TableKind::profiles, &SVPresets.profilesTableIndex, qsizetype(sizeof(profilesTable_t)),
         WireLength::profileField},
        {TableKind::usbIdentity, nullptr, qsizetype(sizeof(tinyUSBtable_t)),
         WireLength::usbIdentity},
    };
    static_assert(std::size(tables) == std::size(allTables));
    return tables[static_cast<int>(kind)];
}

const TableDesc *findTable(const QHash<QByteArray, int> &keys, uint64_t stride)
{
    for (TableKind kind : allTables) {
        const TableDesc &table = tableDesc(kind);
        // Compares the map's address, not its content, so a copy of a key map finds nothing. Pins
        // and buttons share inputsIndex and are told apart by the stride alone. The USB identity's
        // null never matches.
        if (table.keys == &keys && uint64_t(table.width) == stride)
            return &table;
    }
    return nullptr;
}

void resetTables()
{
    std::memset(boolSettings, 0, sizeof boolSettings);
    std::memset(settingsTable, 0, sizeof settingsTable);
    std::memset(inputFuncTable, 0, sizeof inputFuncTable);
    // Empty maps read the same as unmapped ones through inputPin, which returns -1 for a missing
    // key.
    inputsMap.clear();
    inputsMap_orig.clear();
    tinyUSBtable = tinyUSBtable_orig = tinyUSBtable_t{};
    profilesTable.clear();
    profilesTable_orig.clear();
    board = board_t{};
}

TableRows tableRows(TableRow row)
{
    const int r = int(row);
    const bool working = row == TableRow::working;
    TableRows t;
    t.usb = working ? tinyUSBtable : tinyUSBtable_orig;
    // std::copy checks no bounds, so the arrays in TableRows must be at least as long as the
    // global rows.
    std::copy(std::begin(boolSettings[r]), std::end(boolSettings[r]), t.toggles.begin());
    std::copy(std::begin(settingsTable[r]), std::end(settingsTable[r]), t.settings.begin());
    std::copy(std::begin(inputFuncTable[r]), std::end(inputFuncTable[r]), t.buttons.begin());
    t.pins = working ? inputsMap : inputsMap_orig;
    t.profiles = working ? profilesTable : profilesTable_orig;
    t.currentProfile = working ? board.currentProfile : board.currentProfile_orig;
    return t;
}

// Writes the chosen row only and leaves the other untouched. Each conditional below names the
// global itself, so the assignment lands there and not on a temporary.
void setTableRows(TableRow row, const TableRows &t)
{
    const int r = int(row);
    const bool working = row == TableRow::working;
    (working ? tinyUSBtable : tinyUSBtable_orig) = t.usb;
    std::copy(t.toggles.begin(), t.toggles.end(), boolSettings[r]);
    std::copy(t.settings.begin(), t.settings.end(), settingsTable[r]);
    std::copy(t.buttons.begin(), t.buttons.end(), inputFuncTable[r]);
    (working ? inputsMap : inputsMap_orig) = t.pins;
    (working ? profilesTable : profilesTable_orig) = t.profiles;
    (working ? board.currentProfile : board.currentProfile_orig) = t.currentProfile;
}

void commitBaseline(TableKind kind)
{
    switch (kind) {
    case TableKind::toggles:
        commitRow(boolSettings);
        return;
    case TableKind::pins:
        commitPins();
        return;
    case TableKind::settings:
        commitRow(settingsTable);
        return;
    case TableKind::buttons:
        commitRow(inputFuncTable);
        return;
    case TableKind::profiles:
        commitProfiles();
        return;
    case TableKind::usbIdentity:
        tinyUSBtable_orig = tinyUSBtable;
        return;
    }
}

// Afterwards differs() is false for every kind, until a working value changes.
void commitBaselines()
{
    // Toggles first: the pin rule reads the working "CustomPins".
    for (TableKind kind : allTables)
        commitBaseline(kind);
}

bool differs(TableKind kind)
{
    switch (kind) {
    case TableKind::toggles:
        return rowsDiffer(boolSettings);
    case TableKind::pins:
        return workingCustomPins() && inputsMap != inputsMap_orig;
    case TableKind::settings:
        return rowsDiffer(settingsTable);
    case TableKind::buttons:
        return rowsDiffer(inputFuncTable);
    case TableKind::profiles:
        return profilesDiffer();
    case TableKind::usbIdentity:
        // Compares the whole name buffer, so bytes left behind the terminator also count as a
        // change. No other field of the structure is looked at.
        return tinyUSBtable.productId != tinyUSBtable_orig.productId ||
               std::memcmp(tinyUSBtable.productName, tinyUSBtable_orig.productName,
                           sizeof tinyUSBtable.productName) != 0;
    }
    return false;
}

// Goes field by field because a byte comparison of the structure would also see padding and would
// tell 0.0 from -0.0.
bool sameProfile(const profilesTable_t &a, const profilesTable_t &b)
{
    return a.topOffset == b.topOffset && a.bottomOffset == b.bottomOffset &&
           a.leftOffset == b.leftOffset && a.rightOffset == b.rightOffset &&
           sameFloat(a.TLled, b.TLled) && sameFloat(a.TRled, b.TRled) && a.adjX == b.adjX &&
           a.adjY == b.adjY && a.irSensitivity == b.irSensitivity && a.runMode == b.runMode &&
           a.irLayout == b.irLayout && a.aspectRatio == b.aspectRatio && a.color == b.color &&
           std::memcmp(a.name, b.name, sizeof a.name) == 0;
}

int8_t inputPin(const QMap<uint8_t, int8_t> &map, int input)
{
    // The range test has to come before the cast to uint8_t, where 256 would wrap to 0 and return
    // the trigger's pin.
    if (input < 0 || input >= inputsCount)
        return -1;
    return map.value(uint8_t(input), int8_t(-1));
}

} // namespace App_Common
