// The UF2 reader: every block, and every family's blocks, checked before anything is written.
#include "uf2file.h"

#include <QFile>
#include <QHash>
#include <QSet>
#include <QtEndian>

namespace Uf2 {

namespace {
// The first two open a block at offsets 0 and 4; the third closes it in its last four bytes, at
// offset 508.
constexpr quint32 magicStart0 = 0x0A324655;
constexpr quint32 magicStart1 = 0x9E5D5157;
constexpr quint32 magicEnd = 0x0AB16F30;
// Both flags are bits of the word at offset 8 of a block, so each is tested with a mask and other
// bits are ignored.
constexpr quint32 flagNotMainFlash = 0x00000001;
constexpr quint32 flagFamilyId = 0x00002000;

// UF2 words are little-endian whatever the host is, and the block may lie at any alignment.
// Nothing is bounds-checked here: the caller must know that offset + 4 bytes are there.
quint32 word(const char *block, int offset)
{
    return qFromLittleEndian<quint32>(block + offset);
}

// Failures get a fresh Report, so the counts and sequences gathered up to then never reach the
// caller beside a reason.
Report refuse(const QString &reason)
{
    Report r;
    r.reason = reason;
    return r;
}
} // namespace

namespace {
// One family's blocks while the file is read.
struct Part
{
    Sequence sequence;
    QSet<quint32> seen;      // its block numbers read so far (a set: a total may be a lie)
    // Filled whenever that block turns up, since blocks may come in any order.
    quint32 firstTarget = 0; // where its block number 0 goes
};
} // namespace

// Works in two passes. The first walks the file block by block and files each under its family, as
// families may be interleaved; the second asks whether each family is complete, which is known
// only at the end. The first fault found ends the check.
Report check(const QByteArray &data)
{
    if (data.isEmpty())
        return refuse(QStringLiteral("El archivo está vacío."));
    const qint64 size = data.size();
    // The size test has to stay first, as the two reads need the bytes to exist. Testing the start
    // here also gives a file of another kind its own message, instead of calling its block 1
    // damaged.
    if (size < blockSize || word(data.constData(), 0) != magicStart0 ||
        word(data.constData(), 4) != magicStart1)
        return refuse(QStringLiteral("No es un archivo UF2: no empieza como empieza todo "
                                     "firmware UF2."));

    // Rounds up, so a cut-off tail counts as a block and the loop can name it: 1300 bytes give
    // 1811 / 512 = 3 blocks.
    const int blocks = int((size + blockSize - 1) / blockSize);
    Report r;
    r.fileBytes = size;
    QList<Part> parts;
    QHash<quint32, int> partOf; // family -> index in parts
    for (int k = 0; k < blocks; ++k) {
        const int position = k + 1; // as a person counts the blocks of the file
        // Comes before any read of the block, which keeps the reads below inside the data. With
        // 1300 bytes, k = 2 needs 1536 and is refused as block 3.
        if (qint64(k + 1) * blockSize > size)
            return refuse(QStringLiteral("El archivo está incompleto: se corta en el bloque %1.")
                              .arg(position));
        const char *b = data.constData() + qint64(k) * blockSize;
        if (word(b, 0) != magicStart0 || word(b, 4) != magicStart1 ||
            word(b, blockSize - 4) != magicEnd)
            return refuse(QStringLiteral("El bloque %1 del archivo está dañado: le faltan las "
                                         "marcas de UF2.")
                              .arg(position));
        const quint32 flags = word(b, 8);
        const quint32 target = word(b, 12);
        const quint32 payload = word(b, 16);
        const quint32 number = word(b, 20);
        const quint32 count = word(b, 24);
        const quint32 family = word(b, 28);
        // 476 is what is left of 512 bytes after the 32-byte header and the 4-byte end mark. A
        // payload of 0 passes here; only a file made of nothing else is refused, after the loops.
        if (payload > quint32(maxPayload))
            return refuse(QStringLiteral("El bloque %1 del archivo dice llevar %2 bytes de "
                                         "datos, más de los %3 que entran en un bloque UF2.")
                              .arg(position)
                              .arg(payload)
                              .arg(maxPayload));
        // The word at offset 28 is a family id only when this flag is set, so the test must come
        // before `family` is used as a key.
        if (!(flags & flagFamilyId))
            return refuse(QStringLiteral("El archivo no dice para qué chip es: al bloque %1 le "
                                         "falta la familia.")
                              .arg(position));
        // Such blocks carry something else than firmware (a comment, a file for the drive):
        // a bootloader skips them, and a firmware file has no business with them.
        if (flags & flagNotMainFlash)
            return refuse(QStringLiteral("El bloque %1 del archivo no es para la memoria del "
                                         "firmware (está marcado «not main flash»): no es un "
                                         "archivo de firmware para grabar.")
                              .arg(position));
        auto found = partOf.constFind(family);
        // A family's first block fixes its total. The limit is 64 MiB / 512 = 131072 blocks, which
        // also keeps int(count) from overflowing and bounds the search for missing numbers below.
        if (found == partOf.constEnd()) {
            // Each block costs 512 bytes of the file: a total the file cannot hold is a lie.
            if (count == 0 || count > quint32(maxFileBytes / blockSize))
                return refuse(QStringLiteral("El bloque %1 del archivo dice que el firmware para "
                                             "%2 tiene %3 bloques, y eso no puede ser.")
                                  .arg(position)
                                  .arg(familyName(family))
                                  .arg(count));
            Part part;
            part.sequence.family = family;
            part.sequence.total = int(count);
            // The size before the append is the index the new part will have. The hash keeps
            // indexes, not pointers, because appending may move the parts in memory.
            found = partOf.insert(family, int(parts.size()));
            parts.append(part);
        }
        // Taken after the append, and good only until the next one.
        Part &part = parts[*found];
        const quint32 total = quint32(part.sequence.total);
        if (count != total)
            return refuse(QStringLiteral("El bloque %1 del archivo dice que el firmware para %2 "
                                         "tiene %3 bloques, pero su primer bloque decía %4.")
                              .arg(position)
                              .arg(familyName(family))
                              .arg(count)
                              .arg(total));
        // Numbers start at 0: a total of 8 admits 0 to 7.
        if (number >= total)
            return refuse(QStringLiteral("El bloque %1 del archivo tiene el número %2, fuera de "
                                         "los %3 bloques que anuncia el firmware para %4.")
                              .arg(position)
                              .arg(number)
                              .arg(total)
                              .arg(familyName(family)));
        if (part.seen.contains(number))
            return refuse(QStringLiteral("El bloque número %1 del firmware para %2 aparece dos "
                                         "veces en el archivo.")
                              .arg(number)
                              .arg(familyName(family)));
        part.seen.insert(number);
        if (number == 0)
            part.firstTarget = target;
        ++part.sequence.blocks;
        part.sequence.payloadBytes += payload;
        r.payloadBytes += payload;
    }
    // Parts are in the order their families first appeared, and the report's sequences inherit it.
    for (Part &part : parts) {
        Sequence &s = part.sequence;
        // The exception needs every one of these conditions. The last matters when the file holds
        // that block alone: it is then an ordinary sequence, and with 1 block of 2 it is refused
        // below for lacking number 1.
        s.erratumBlock = s.family == familyAbsolute && s.blocks == 1 && part.seen.contains(0) &&
                         part.firstTarget == rp2350ErratumTarget && parts.size() > 1;
        // The erratum block's sequence never completes, by design; every other one must.
        // Numbers are below the total and never twice: all are there when the counts agree.
        for (int n = 0; !s.erratumBlock && s.blocks < s.total && n < s.total; ++n) {
            // Names the lowest missing number: with 0, 1 and 3 of 4, blocks is 3, the loop runs
            // and stops at n = 2.
            if (!part.seen.contains(quint32(n)))
                return refuse(QStringLiteral("Al archivo le falta el bloque número %1 de los %2 "
                                             "que anuncia el firmware para %3.")
                                  .arg(n)
                                  .arg(s.total)
                                  .arg(familyName(s.family)));
        }
        r.sequences.append(s);
    }
    // Reached with whole sequences whose blocks all announce a payload of 0.
    if (r.payloadBytes == 0)
        return refuse(QStringLiteral("El archivo no trae nada para grabar: todos sus bloques "
                                     "están vacíos."));
    r.blockCount = blocks;
    r.ok = true;
    return r;
}

// *data is set once the file has been read within the limit, even if check() then refuses it, so
// the caller must go by ok. When opening fails or the file is too large, *data is left as it was.
Report checkFile(const QString &path, QByteArray *data)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return refuse(QStringLiteral("No se pudo abrir el archivo: %1.").arg(file.errorString()));
    if (file.size() > maxFileBytes)
        return refuse(QStringLiteral("El archivo es demasiado grande para ser un firmware de la "
                                     "pistola."));
    // Asks for one byte over the limit because size() may be out of date, or 0 for special files.
    // Getting that extra byte proves the file too large, where a read of just the limit would cut
    // it unnoticed.
    const QByteArray bytes = file.read(maxFileBytes + 1);
    if (bytes.size() > maxFileBytes)
        return refuse(QStringLiteral("El archivo es demasiado grande para ser un firmware de la "
                                     "pistola."));
    if (data)
        *data = bytes;
    return check(bytes);
}

} // namespace Uf2
