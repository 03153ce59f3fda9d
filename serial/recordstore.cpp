#include "serial/recordstore.h"

#include "model/app_common.h"

#include <cstring>

namespace RecordStore {
namespace {
// Longer names than the link's 64-byte name buffer holds are never a table's key.
constexpr qsizetype maxKnownName = 63;

// Bytes in one row of the table a batch fills; values are never written past it.
qsizetype rowCapacity(const void *table)
{
    using namespace App_Common;
    if (table == boolSettings[0])
        return qsizetype(sizeof boolSettings[0]);
    if (table == settingsTable[0])
        return qsizetype(sizeof settingsTable[0]);
    if (table == inputFuncTable[0])
        return qsizetype(sizeof inputFuncTable[0]);
    return 0;
}

// Width of a profile field: the name is 16 bytes, every other field 4.
qsizetype profileFieldWidth(int index)
{
    return index == App_Common::profileFieldCount ? App_Common::profileNameSize : 4;
}

bool isProfiles(const KeyMap &keyMap)
{
    return &keyMap == &App_Common::SVPresets.profilesTableIndex;
}

void storeProfileField(int index, int profile, const QByteArray &data)
{
    using namespace App_Common;
    if (index == currentProfIndex) {
        int32_t value = 0;
        memcpy(&value, data.constData(), size_t(qMin<qsizetype>(data.size(), sizeof value)));
        board.currentProfile = value;
        return;
    }
    // Profiles arrive in order; the first field of the next one adds it.
    if (profile >= 0 && profile == profilesTable.size())
        profilesTable.append(profilesTable_t{});
    if (profile >= 0 && profile < profilesTable.size() && index >= 0 &&
        index <= profileFieldCount) {
        auto *bytes = reinterpret_cast<char *>(&profilesTable[profile]);
        memcpy(bytes + index * 4, data.constData(),
               size_t(qMin(data.size(), profileFieldWidth(index))));
    }
}
} // namespace

std::optional<int> fieldIndex(const KeyMap &keyMap, const QByteArray &name)
{
    const auto it = keyMap.constFind(name);
    if (name.size() > maxKnownName || it == keyMap.cend())
        return std::nullopt;
    return it.value();
}

bool hasProfileByte(const KeyMap &keyMap, std::optional<int> index)
{
    return isProfiles(keyMap) && index != App_Common::currentProfIndex;
}

void store(void *table, const KeyMap &keyMap, uint64_t stride, int index, int profile,
           const QByteArray &data)
{
    using namespace App_Common;
    if (isProfiles(keyMap)) {
        storeProfileField(index, profile, data);
        return;
    }
    if (table == &inputsMap_orig) {
        // "Unmapped" (-1) names no input.
        if (index >= 0 && index < inputsCount && !data.isEmpty())
            inputsMap_orig.insert(uint8_t(index), int8_t(data.at(0)));
        return;
    }
    const qsizetype width = qsizetype(stride);
    const qsizetype offset = qsizetype(index) * width;
    if (index < 0 || width <= 0 || offset + width > rowCapacity(table))
        return;
    // A bool may hold only 0 or 1: a toggle's byte is taken as on or off, never copied.
    if (table == boolSettings[0]) {
        if (!data.isEmpty())
            boolSettings[0][index] = data.at(0) != 0;
        return;
    }
    memcpy(static_cast<char *>(table) + offset, data.constData(), size_t(qMin(data.size(), width)));
}

} // namespace RecordStore
