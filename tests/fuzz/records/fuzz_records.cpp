// The records of a settings download, framed as the serial link reads them (key up to its NUL,
// length, the profile byte where one belongs, data) and stored by RecordStore: whatever the
// bytes, nothing is written past a table (the sanitizers watch the tables), toggles stay bools,
// the pin map names only inputs, and the profiles grow one at a time.
#include "app_common.h"
#include "fuzzcheck.h"
#include "recordstore.h"
#include "serialcommands.h"

#include <cstdint>
#include <cstring>

namespace {
// The link gives up on a key this long without its NUL.
constexpr qsizetype maxKeyLength = 256;

struct Batch
{
    const App_Common::TableDesc &table;
    void *row;
};

Batch batchFor(uint8_t selector)
{
    using namespace App_Common;
    switch (selector % 5) {
    case 0:
        return {tableDesc(TableKind::toggles), boolSettings[0]};
    case 1:
        return {tableDesc(TableKind::pins), &inputsMap_orig};
    case 2:
        return {tableDesc(TableKind::settings), settingsTable[0]};
    case 3:
        return {tableDesc(TableKind::buttons), inputFuncTable[0]};
    default:
        return {tableDesc(TableKind::profiles), nullptr};
    }
}

class Reader
{
public:
    Reader(const uint8_t *data, size_t size) : at(data), end(data + size) {}
    bool atEnd() const { return at == end; }
    uint8_t peek() const { return *at; }
    bool take(qsizetype n, QByteArray &out)
    {
        if (end - at < n)
            return false;
        out = QByteArray(reinterpret_cast<const char *>(at), n);
        at += n;
        return true;
    }
    // The key and its NUL, or false where the link would give up.
    bool key(QByteArray &out)
    {
        const auto *nul = static_cast<const uint8_t *>(std::memchr(at, 0, size_t(end - at)));
        if (!nul || nul - at > maxKeyLength)
            return false;
        return take(nul - at + 1, out);
    }

private:
    const uint8_t *at;
    const uint8_t *end;
};

} // namespace

// First byte: which batch; then the gun's bytes of that batch.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace App_Common;
    if (size < 1)
        return 0;
    const Batch batch = batchFor(data[0]);
    resetTables();
    Reader in(data + 1, size - 1);
    int records = 0;
    while (!in.atEnd() && in.peek() != SerialCommands::BatchEnd &&
           in.peek() != SerialCommands::BatchAbort) {
        QByteArray key, length, profile, value;
        if (!in.key(key) || !in.take(1, length))
            break;
        const std::optional<int> index = RecordStore::fieldIndex(batch.table, key.chopped(1));
        if (RecordStore::hasProfileByte(batch.table, index) && !in.take(1, profile))
            break;
        if (!in.take(quint8(length.at(0)), value))
            break;
        const qsizetype profilesBefore = profilesTable.size();
        if (index)
            RecordStore::store(batch.table, batch.row, *index,
                               profile.isEmpty() ? -1 : quint8(profile.at(0)), value);
        FUZZ_CHECK(profilesTable.size() - profilesBefore <= 1);
        ++records;
    }
    FUZZ_CHECK(profilesTable.size() <= records && profilesTable.size() <= 256);
    FUZZ_CHECK(inputsMap_orig.size() <= inputsCount);
    // Every toggle must hold a bool's 0 or 1, whatever byte the gun sent.
    for (const bool &toggle : boolSettings[0]) {
        unsigned char raw = 0;
        std::memcpy(&raw, &toggle, 1);
        FUZZ_CHECK(raw <= 1);
    }
    for (auto it = inputsMap_orig.cbegin(); it != inputsMap_orig.cend(); ++it)
        FUZZ_CHECK(it.key() < inputsCount);
    return 0;
}
