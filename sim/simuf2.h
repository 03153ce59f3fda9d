#pragma once
// The bootloader's own reading of a UF2 file written to its drive, from the gun's side: it
// takes the blocks of its chip's families, ignores the others (as a real bootloader does),
// and flashes once every block of the image has come in.

#include <QByteArray>
#include <QList>
#include <QtGlobal>

namespace SimUf2 {

struct Image
{
    bool complete = false; // every block 0..N-1 of the chip's family is there and sound
    int expected = 0;      // N, from the first block of the chip's family
    int received = 0;      // distinct blocks of the chip's family read so far
    int foreign = 0;       // blocks of other families (ignored)
    int broken = 0;        // blocks that are not UF2 blocks (ignored)
    QByteArray flash;      // the payloads in block order
};

// Families of the chip the substitute gun's board carries.
QList<quint32> familiesOf(const QByteArray &board);
Image read(const QByteArray &file, const QList<quint32> &families);
// The text after `key` up to the next NUL or line end in an image, or empty. The tests' images
// carry "ZELTA_FW_VERSION=..." and optionally "ZELTA_FW_BOARD=...".
QByteArray marker(const QByteArray &flash, const QByteArray &key);

} // namespace SimUf2
