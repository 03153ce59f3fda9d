/*
 * Builds a marked firmware image in memory, cuts it into 512-byte UF2 blocks and saves bytes to
 * disk. file() chains image() and blocks(), and blocks() sets each header field through poke().
 */
#include "uf2builder.h"

#include <QFile>
#include <QtEndian>

namespace Uf2Builder {

QByteArray image(const QByteArray &version, const QByteArray &board, int bytes)
{
    QByteArray out = "ZELTA_FW_VERSION=" + version + '\0';
    if (!board.isEmpty())
        out += "ZELTA_FW_BOARD=" + board + '\0';
    // Markers longer than `bytes` stay whole, so the image can come out larger than asked.
    for (int i = 0; out.size() < bytes; ++i)
        out.append(char(i * 7 + 3));
    return out;
}

void poke(QByteArray &uf2, int k, int offset, quint32 value)
{
    // The caller keeps the position inside the array: k = 2 and offset 28 write bytes 1052 to
    // 1055.
    qToLittleEndian<quint32>(value, uf2.data() + k * 512 + offset);
}

QByteArray blocks(const QByteArray &image, quint32 family, int payload)
{
    // Rounds up: 4096 bytes at 256 each give 16 blocks, 4097 give 17.
    const int count = int((image.size() + payload - 1) / payload);
    QByteArray out(count * 512, '\0');
    for (int k = 0; k < count; ++k) {
        poke(out, k, 0, 0x0A324655);
        poke(out, k, 4, 0x9E5D5157);
        poke(out, k, flagsAt, 0x00002000);
        poke(out, k, 12, 0x10000000 + quint32(k * payload));
        const QByteArray data = image.mid(k * payload, payload);
        poke(out, k, payloadSizeAt, quint32(data.size()));
        poke(out, k, blockNumberAt, quint32(k));
        poke(out, k, blockCountAt, quint32(count));
        poke(out, k, familyAt, family);
        // Data starts at byte 32 and the end magic at 508, so `payload` can be at most 476.
        std::copy(data.begin(), data.end(), out.begin() + k * 512 + 32);
        poke(out, k, magicEndAt, 0x0AB16F30);
    }
    return out;
}

QByteArray file(quint32 family, const QByteArray &version, const QByteArray &board, int bytes)
{
    return blocks(image(version, board, bytes), family);
}

bool write(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

} // namespace Uf2Builder
