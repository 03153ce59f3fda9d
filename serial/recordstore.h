#pragma once

#include "tablerules.h"

#include <QByteArray>
#include <QHash>

#include <cstdint>
#include <optional>

// Where the value of one downloaded record goes. Kept apart from the port so that any record,
// however damaged, can be tried against the tables: a value is never written past a table.
namespace RecordStore {

using KeyMap = QHash<QByteArray, int>;
using App_Common::TableDesc;

// The index of a record's key in its table; nullopt for a key the table has not.
std::optional<int> fieldIndex(const TableDesc &table, const QByteArray &name);

// Whether the record carries a profile byte between its length and its data: every record of
// the profiles batch but "CurrentProf" (an unknown key there is taken to carry one).
bool hasProfileByte(const TableDesc &table, std::optional<int> index);

// Stores the value of the record with table index `index`. `row` is where the batch goes: the
// working row of a two-row table, the pin map (a QMap<uint8_t, int8_t>) for the pins, unused
// for the profiles, which go into `profilesTable` and the board (`profile` is then the
// record's profile byte). Bytes past the field's width are dropped.
void store(const TableDesc &table, void *row, int index, int profile, const QByteArray &data);

} // namespace RecordStore
