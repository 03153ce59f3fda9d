#pragma once
// The record codec from the gun's side: the batches it sends for each read command, and the
// upload records it takes in, stores and echoes.

#include "simconfig.h"

#include <QByteArray>
#include <QList>

namespace SimRecords {

// key, NUL, length, [profile index], data.
QByteArray record(const QByteArray &key, const QByteArray &data, int profile = -1);

// The records of the batch a read command asks for (without the closing 0xFE), in the
// firmware's order, followed by the configuration's extra records for that batch.
// Empty for a byte that is not a read command.
QList<QByteArray> batch(quint8 readCommand, const SimConfig &cfg);
bool isReadCommand(quint8 b);
bool isPutCommand(quint8 b); // AB-AF

// An upload record after its command byte.
struct Put
{
    QByteArray key;
    int profile = -1; // AE records except "CurrentProf"
    QByteArray data;
    int size = 0; // bytes taken from the buffer, command byte excluded: the echo length
};

enum class Parse
{
    Incomplete,
    Ok,
    Bad // no NUL within a sane key length: not a record
};

// Parses the record that follows the command byte at buf[0].
Parse parsePut(const QByteArray &buf, Put *out);

// Stores the value in `cfg`; false when the key is unknown or the value has no place.
bool apply(quint8 putCommand, const Put &put, SimConfig *cfg);

constexpr int MaxKeyBytes = 200;

} // namespace SimRecords
