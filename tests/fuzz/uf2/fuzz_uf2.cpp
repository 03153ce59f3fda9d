// The UF2 reader: whatever the bytes, a file it accepts is whole blocks, every family's
// sequence in it has one block per number up to its total (the RP2350's lone leading block
// aside), and what a chip takes of it (walked here again, block by block) is blocks of that
// chip's families only, with the counts the reader reports.
#include "fuzzcheck.h"
#include "uf2file.h"

#include <QHash>
#include <QSet>
#include <QtEndian>

#include <cstdint>

namespace {
quint32 word(const QByteArray &file, qsizetype block, int offset)
{
    return qFromLittleEndian<quint32>(file.constData() + block * Uf2::blockSize + offset);
}

void checkSelection(const QByteArray &file, const Uf2::Report &r, Uf2::Chip chip)
{
    const Uf2::Selection s = Uf2::select(r, chip);
    if (!s.ok) {
        FUZZ_CHECK(!s.reason.isEmpty());
        return;
    }
    FUZZ_CHECK(Uf2::familyRunsOn(s.family, chip, QByteArray()));
    FUZZ_CHECK(s.payloadBytes > 0);
    int blocks = 0;
    qint64 payload = 0;
    QHash<quint32, QSet<quint32>> numbers;
    for (qsizetype k = 0; k < file.size() / Uf2::blockSize; ++k) {
        const quint32 family = word(file, k, 28);
        if (!Uf2::familyRunsOn(family, chip, QByteArray()))
            continue;
        ++blocks;
        payload += word(file, k, 16);
        const quint32 number = word(file, k, 20);
        FUZZ_CHECK(number < word(file, k, 24));
        FUZZ_CHECK(!numbers[family].contains(number));
        numbers[family].insert(number);
        // A taken block is the firmware's or, for the RP2350, the absolute leading block.
        FUZZ_CHECK(family == s.family || (family == Uf2::familyAbsolute && s.withErratumBlock));
    }
    FUZZ_CHECK(blocks == s.blockCount);
    FUZZ_CHECK(payload == s.payloadBytes);
    // The firmware is whole: one block for each number up to the total its blocks announce.
    for (const Uf2::Sequence &seq : r.sequences) {
        if (seq.family == s.family)
            FUZZ_CHECK(numbers.value(s.family).size() == seq.total);
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray file(reinterpret_cast<const char *>(data), qsizetype(size));
    const Uf2::Report r = Uf2::check(file);
    if (!r.ok) {
        FUZZ_CHECK(!r.reason.isEmpty());
        return 0;
    }
    FUZZ_CHECK(r.fileBytes == file.size() && file.size() % Uf2::blockSize == 0);
    FUZZ_CHECK(qint64(r.blockCount) * Uf2::blockSize == file.size());
    FUZZ_CHECK(r.payloadBytes > 0);
    int blocks = 0;
    QSet<quint32> families;
    for (const Uf2::Sequence &seq : r.sequences) {
        FUZZ_CHECK(!families.contains(seq.family));
        families.insert(seq.family);
        FUZZ_CHECK(seq.blocks >= 1 && seq.blocks <= seq.total);
        FUZZ_CHECK(seq.erratumBlock ? seq.blocks == 1 && seq.family == Uf2::familyAbsolute
                                    : seq.blocks == seq.total);
        FUZZ_CHECK(seq.payloadBytes <= qint64(seq.blocks) * Uf2::maxPayload);
        blocks += seq.blocks;
    }
    FUZZ_CHECK(blocks == r.blockCount);
    for (qsizetype k = 0; k < r.blockCount; ++k) {
        FUZZ_CHECK(word(file, k, 16) <= quint32(Uf2::maxPayload));
        FUZZ_CHECK((word(file, k, 8) & 0x2001) == 0x2000); // family present, main flash
        FUZZ_CHECK(families.contains(word(file, k, 28)));
    }
    for (Uf2::Chip chip : {Uf2::Chip::Rp2040, Uf2::Chip::Rp2350, Uf2::Chip::Esp32S3})
        checkSelection(file, r, chip);
    return 0;
}
