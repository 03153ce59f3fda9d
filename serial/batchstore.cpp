#include "model/app_common.h"
#include "serial/appserial.h"
#include "serial/serialcommands.h"

#include <QDebug>

#include <cstring>

namespace {
constexpr int recordGapMs = 500;
// A key may be longer than nameBuffer (it is then acknowledged and dropped), but a gun that
// never sends the NUL must not make the key grow without end.
constexpr qsizetype maxKeyLength = 256;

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
} // namespace

QByteArray AppSerial::RecvDataName()
{
    QByteArray key;
    for (;;) {
        if (port.bytesAvailable() == 0 && !WaitForBytes(1, recordGapMs))
            return QByteArray();
        const QByteArray waiting = port.peek(port.bytesAvailable());
        const qsizetype nul = waiting.indexOf('\0');
        const QByteArray piece = port.read(nul >= 0 ? nul + 1 : waiting.size());
        // nameBuffer keeps the first 63 characters and always ends in a NUL.
        const qsizetype kept = key.size();
        const qsizetype room = qsizetype(sizeof nameBuffer) - 1 - kept;
        if (room > 0)
            memcpy(nameBuffer + kept, piece.constData(), size_t(qMin(room, piece.size())));
        key += piece;
        nameBuffer[qMin(key.size(), qsizetype(sizeof nameBuffer) - 1)] = '\0';
        if (key.endsWith('\0'))
            return key;
        if (key.size() > maxKeyLength)
            return QByteArray();
    }
}

bool AppSerial::BatchStoreSettings(void *table, const KeyMap &keyMap, uint64_t stride)
{
    int records = 0;
    int recognised = 0;
    for (;;) {
        // The gun ends every batch with FE. Silence instead means records went missing, and
        // the tables were zeroed before the batch: storing that would later upload zeros.
        if (port.bytesAvailable() == 0 && !WaitForBytes(1, recordGapMs))
            return false;
        const quint8 next = quint8(port.peek(1).at(0));
        if (next == SerialCommands::BatchEnd)
            break;
        if (next == SerialCommands::BatchAbort)
            return false;

        const QByteArray key = RecvDataName();
        if (key.isEmpty())
            return false;
        ++records;
        recognised += keyMap.contains(key.chopped(1)) ? 1 : 0;
        QByteArray ack = key;
        if (!StoreRecord(table, keyMap, stride, key, ack))
            return false;
        OneShotSend(ack, false);
    }
    port.read(1);
    // Not one key of the table asked for: this is another table's batch (the gun answered a
    // different command), and taking it would leave the table zeroed.
    return records == 0 || recognised > 0;
}

// Reads the rest of one record (after its key), stores what fits and appends every byte read
// to the acknowledgement, which the gun expects to be the record unchanged.
bool AppSerial::StoreRecord(void *table, const KeyMap &keyMap, uint64_t stride,
                            const QByteArray &key, QByteArray &ack)
{
    using namespace App_Common;
    const bool pinBatch = table == &inputsMap_orig;
    const bool profileBatch = &keyMap == &SVPresets.profilesTableIndex;

    QByteArray lengthByte;
    if (!ReadExactly(1, recordGapMs, lengthByte))
        return false;
    ack += lengthByte;
    const qsizetype length = quint8(lengthByte.at(0));

    const QByteArray name = key.chopped(1);
    const bool known = key.size() <= qsizetype(sizeof nameBuffer) && keyMap.contains(name);
    const int index = known ? keyMap.value(name) : 0;

    QByteArray data;
    if (!known) {
        qDebug() << "No data found for" << name;
        if (profileBatch) {
            QByteArray profileByte;
            if (!ReadExactly(1, recordGapMs, profileByte))
                return false;
            ack += profileByte;
        }
        if (!ReadExactly(length, recordGapMs, data))
            return false;
        ack += data;
        return true;
    }

    if (profileBatch && index == currentProfIndex) {
        if (!ReadExactly(length, recordGapMs, data))
            return false;
        ack += data;
        int32_t value = 0;
        memcpy(&value, data.constData(), size_t(qMin<qsizetype>(data.size(), sizeof value)));
        board.currentProfile = value;
        return true;
    }

    if (profileBatch) {
        QByteArray profileByte;
        if (!ReadExactly(1, recordGapMs, profileByte))
            return false;
        ack += profileByte;
        const qsizetype profile = quint8(profileByte.at(0));
        if (profile == profilesTable.size())
            profilesTable.append(profilesTable_t{});
        if (!ReadExactly(length, recordGapMs, data))
            return false;
        ack += data;
        if (profile < profilesTable.size() && index >= 0 && index <= profileFieldCount) {
            auto *bytes = reinterpret_cast<char *>(&profilesTable[profile]);
            memcpy(bytes + index * 4, data.constData(),
                   size_t(qMin(data.size(), profileFieldWidth(index))));
        }
        return true;
    }

    if (!ReadExactly(length, recordGapMs, data))
        return false;
    ack += data;

    if (pinBatch) {
        // "Unmapped" (-1) names no input.
        if (index >= 0 && index < inputsCount && !data.isEmpty())
            inputsMap_orig.insert(uint8_t(index), int8_t(data.at(0)));
        return true;
    }

    const qsizetype width = qsizetype(stride);
    const qsizetype offset = qsizetype(index) * width;
    if (index >= 0 && offset + width <= rowCapacity(table))
        memcpy(static_cast<char *>(table) + offset, data.constData(),
               size_t(qMin(data.size(), width)));
    return true;
}
