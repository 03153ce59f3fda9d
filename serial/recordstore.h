#pragma once

#include <QByteArray>
#include <QHash>

#include <cstdint>
#include <optional>

// Where the value of one downloaded record goes. Kept apart from the port so that any record,
// however damaged, can be tried against the tables: a value is never written past a table.
namespace RecordStore {

using KeyMap = QHash<QByteArray, int>;

// The index of a record's key in its table; nullopt for a key the table has not.
std::optional<int> fieldIndex(const KeyMap &keyMap, const QByteArray &name);

// Whether the record carries a profile byte between its length and its data: every record of
// the profiles batch but "CurrentProf" (an unknown key there is taken to carry one).
bool hasProfileByte(const KeyMap &keyMap, std::optional<int> index);

// Stores the value of the record with table index `index` into `table`: row 0 of a two-row
// table, &inputsMap_orig for the pins, or the profiles when `keyMap` is their map (`profile`
// is then the record's profile byte). Bytes past the field's width are dropped.
void store(void *table, const KeyMap &keyMap, uint64_t stride, int index, int profile,
           const QByteArray &data);

} // namespace RecordStore
