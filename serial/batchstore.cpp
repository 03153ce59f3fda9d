#include "app_common.h"
#include "appserial.h"
#include "recordstore.h"
#include "serialcommands.h"

#include <QDebug>

#include <cstring>

namespace {
constexpr int recordGapMs = 500;
// A key may be longer than nameBuffer (it is then acknowledged and dropped), but a gun that
// never sends the NUL must not make the key grow without end.
constexpr qsizetype maxKeyLength = 256;
// No gun sends a table more than once over, nor more profiles than its profile byte can
// number (App_Common::maxProfiles): a batch past that would never end.
constexpr qsizetype recordsPerKey = 4;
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
    const App_Common::TableDesc *described = App_Common::findTable(keyMap, stride);
    if (!described) {
        qWarning("BatchStoreSettings: no table has this key map with stride %llu",
                 static_cast<unsigned long long>(stride));
        return false;
    }
    return BatchStore(*described, table);
}

bool AppSerial::BatchStore(const App_Common::TableDesc &table, void *row)
{
    qsizetype records = 0;
    int recognised = 0;
    const qsizetype maxRecords =
        recordsPerKey * table.keys->size() *
        (table.kind == App_Common::TableKind::profiles ? App_Common::maxProfiles : 1);
    for (;;) {
        // The gun ends every batch with FE. Silence instead means records went missing, and
        // the tables were zeroed before the batch: storing that would later upload zeros.
        if (!WaitForReply(QDeadlineTimer(recordGapMs)))
            return false;
        const quint8 next = quint8(port.peek(1).at(0));
        if (next == SerialCommands::BatchEnd)
            break;
        if (next == SerialCommands::BatchAbort)
            return false;

        if (++records > maxRecords || transferDeadline.hasExpired())
            return false;
        const QByteArray key = RecvDataName();
        if (key.isEmpty())
            return false;
        recognised += table.keys->contains(key.chopped(1)) ? 1 : 0;
        QByteArray ack = key;
        if (!StoreRecord(table, row, key, ack))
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
bool AppSerial::StoreRecord(const App_Common::TableDesc &table, void *row, const QByteArray &key,
                            QByteArray &ack)
{
    QByteArray lengthByte;
    if (!ReadExactly(1, recordGapMs, lengthByte))
        return false;
    ack += lengthByte;

    const QByteArray name = key.chopped(1);
    const std::optional<int> index = RecordStore::fieldIndex(table, name);
    if (!index)
        qDebug() << "No data found for" << name;
    QByteArray profileByte;
    if (RecordStore::hasProfileByte(table, index)) {
        if (!ReadExactly(1, recordGapMs, profileByte))
            return false;
        ack += profileByte;
    }
    QByteArray data;
    if (!ReadExactly(quint8(lengthByte.at(0)), recordGapMs, data))
        return false;
    ack += data;
    if (index)
        RecordStore::store(table, row, *index,
                           profileByte.isEmpty() ? -1 : quint8(profileByte.at(0)), data);
    return true;
}
