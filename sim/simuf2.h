#pragma once
// The bootloader's own reading of a UF2 file written to its drive, from the gun's side: it
// takes the blocks of its chip's families, ignores the others (as a real bootloader does),
// keeps each family's numbered blocks apart, and flashes once every block of one family's
// image has come in.

#include <QByteArray>
#include <QList>
#include <QtGlobal>

namespace SimUf2 {

struct Image
{
    bool complete = false; // every block 0..N-1 of one of the chip's families is there
    int expected = 0;      // N, of that family (or of the first one taken, while incomplete)
    int received = 0;      // distinct blocks of it read so far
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
