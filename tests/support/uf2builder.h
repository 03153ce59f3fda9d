#pragma once
// Small UF2 files for the tests, written here on their own (neither the app's reader nor the
// substitute gun's): an image that carries a version marker, cut into blocks of one family.

#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace Uf2Builder {

inline constexpr quint32 rp2040 = 0xe48bff56;
inline constexpr quint32 rp2350Arm = 0xe48bff59;
inline constexpr quint32 absolute = 0xe48bff57;
inline constexpr quint32 esp32s3 = 0xc47e5767;

// A firmware image of `bytes` bytes with "ZELTA_FW_VERSION=<version>" (and, when given,
// "ZELTA_FW_BOARD=<board>") in it.
QByteArray image(const QByteArray &version, const QByteArray &board = QByteArray(),
                 int bytes = 4096);
// The image in 512-byte blocks of `family`, `payload` data bytes each.
QByteArray blocks(const QByteArray &image, quint32 family, int payload = 256);
// A sound file for `family` carrying `version`.
QByteArray file(quint32 family, const QByteArray &version, const QByteArray &board = QByteArray(),
                int bytes = 4096);

// Field offsets inside a block, for tests that spoil one.
inline constexpr int magicStart0At = 0;
inline constexpr int flagsAt = 8;
inline constexpr int payloadSizeAt = 16;
inline constexpr int blockNumberAt = 20;
inline constexpr int blockCountAt = 24;
inline constexpr int familyAt = 28;
inline constexpr int magicEndAt = 508;
// Writes a 32-bit little-endian value into block k of `uf2` at `offset`.
void poke(QByteArray &uf2, int k, int offset, quint32 value);

bool write(const QString &path, const QByteArray &bytes);

} // namespace Uf2Builder
