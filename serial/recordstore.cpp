#include "recordstore.h"

#include "app_common.h"

#include <cstring>

namespace RecordStore {
namespace {
// Longer names than the link's 64-byte name buffer holds are never a table's key.
constexpr qsizetype maxKnownName = 63;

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
        memcpy(bytes + profileFieldOffset(index), data.constData(),
               size_t(qMin(data.size(), qsizetype(profileFieldWidth(index)))));
    }
}

void storePin(void *map, int index, const QByteArray &data)
{
    // "Unmapped" (-1) names no input.
    if (map && index >= 0 && index < App_Common::inputsCount && !data.isEmpty())
        static_cast<QMap<uint8_t, int8_t> *>(map)->insert(uint8_t(index), int8_t(data.at(0)));
}

void storeBytes(const TableDesc &table, void *row, int index, const QByteArray &data)
{
    const qsizetype offset = qsizetype(index) * table.width;
    if (!row || index < 0 || offset + table.width > table.rowBytes)
        return;
    memcpy(static_cast<char *>(row) + offset, data.constData(),
           size_t(qMin(data.size(), table.width)));
}
} // namespace

std::optional<int> fieldIndex(const TableDesc &table, const QByteArray &name)
{
    if (!table.keys)
        return std::nullopt;
    const auto it = table.keys->constFind(name);
    if (name.size() > maxKnownName || it == table.keys->cend())
        return std::nullopt;
    return it.value();
}

bool hasProfileByte(const TableDesc &table, std::optional<int> index)
{
    return table.kind == App_Common::TableKind::profiles && index != App_Common::currentProfIndex;
}

void store(const TableDesc &table, void *row, int index, int profile, const QByteArray &data)
{
    using App_Common::TableKind;
    switch (table.kind) {
    case TableKind::profiles:
        storeProfileField(index, profile, data);
        return;
    case TableKind::pins:
        storePin(row, index, data);
        return;
    case TableKind::toggles:
        // A bool may hold only 0 or 1: a toggle's byte is taken as on or off, never copied.
        if (row && index >= 0 && index < table.rowBytes && !data.isEmpty())
            static_cast<bool *>(row)[index] = data.at(0) != 0;
        return;
    case TableKind::settings:
    case TableKind::buttons:
        storeBytes(table, row, index, data);
        return;
    case TableKind::usbIdentity:
        return; // comes whole in the dock line, never as records
    }
}

} // namespace RecordStore
