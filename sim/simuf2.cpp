/*
 * Puts firmware images back together from 512-byte UF2 blocks and reads text out of them. read()
 * sorts the valid blocks by family in one pass, then walks the families in order of first
 * appearance and joins the payloads of the first complete one. familiesOf() gives the kind of list
 * read() filters by, and marker() searches bytes such as those read() leaves in Image::flash.
 */
#include "simuf2.h"

#include <QMap>
#include <QtEndian>

namespace SimUf2 {

namespace {
constexpr int Block = 512;
constexpr int DataBytes = 476;
constexpr quint32 Start0 = 0x0A324655;
constexpr quint32 Start1 = 0x9E5D5157;
constexpr quint32 End = 0x0AB16F30;
constexpr quint32 HasFamily = 0x2000;
constexpr quint32 NotMainFlash = 0x0001;

quint32 at(const char *p, int offset)
{
    return qFromLittleEndian<quint32>(p + offset);
}
} // namespace

QList<quint32> familiesOf(const QByteArray &board)
{
    if (board.contains("esp32"))
        return {0xc47e5767};
    if (board.startsWith("rpipico2") || board.contains("rp2350"))
        return {0xe48bff59, 0xe48bff5a, 0xe48bff5b, 0xe48bff57};
    return {0xe48bff56};
}

Image read(const QByteArray &file, const QList<quint32> &families)
{
    // A bootloader keeps the blocks of each family it takes apart: numbers and totals run per
    // family, and a file may carry several (another chip's firmware, the RP2350's lone
    // leading block of the absolute family). The first family whose blocks are all in is
    // the image.
    struct Part
    {
        quint32 total = 0;
        QMap<quint32, QByteArray> blocks;
    };
    Image image;
    QList<quint32> order;
    QMap<quint32, Part> parts;
    // A tail shorter than a block is dropped uncounted: of 1100 bytes, two blocks are read and the
    // last 76 ignored.
    for (qsizetype off = 0; off + Block <= file.size(); off += Block) {
        const char *b = file.constData() + off;
        const quint32 size = at(b, 16);
        // The size limit keeps the payload off the end magic: 32 + 476 = 508 = Block - 4.
        if (at(b, 0) != Start0 || at(b, 4) != Start1 || at(b, Block - 4) != End ||
            size > quint32(DataBytes)) {
            ++image.broken;
            continue;
        }
        const quint32 family = at(b, 28);
        if (!(at(b, 8) & HasFamily) || (at(b, 8) & NotMainFlash) || !families.contains(family)) {
            ++image.foreign;
            continue;
        }
        const quint32 number = at(b, 20);
        const quint32 total = at(b, 24);
        if (!parts.contains(family)) {
            order.append(family);
            parts[family].total = total;
        }
        Part &part = parts[family];
        // The family's first block fixes its total. A total of 0 fails here for every number.
        if (total != part.total || number >= total) {
            ++image.broken;
            continue;
        }
        // A repeated number replaces the earlier payload, so the map's size counts distinct
        // blocks.
        part.blocks.insert(number, QByteArray(b + 32, int(size)));
    }
    for (quint32 family : std::as_const(order)) {
        const Part &part = parts[family];
        if (image.expected == 0) {
            image.expected = int(part.total);
            image.received = int(part.blocks.size());
        }
        // Keys are distinct and below the total, so an equal count means 0..N-1 are all there.
        if (part.total == 0 || quint32(part.blocks.size()) != part.total)
            continue;
        image.complete = true;
        image.expected = int(part.total);
        image.received = int(part.blocks.size());
        for (const QByteArray &payload : part.blocks)
            image.flash.append(payload);
        break;
    }
    return image;
}

QByteArray marker(const QByteArray &flash, const QByteArray &key)
{
    const qsizetype at = flash.indexOf(key);
    if (at < 0)
        return QByteArray();
    const qsizetype from = at + key.size();
    qsizetype to = from;
    while (to < flash.size() && flash[to] != '\0' && flash[to] != '\n')
        ++to;
    return flash.mid(from, to - from);
}

} // namespace SimUf2
