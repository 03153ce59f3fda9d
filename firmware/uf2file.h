#pragma once
// Reads a UF2 firmware file and says what of it a gun's chip would write. A file is a run of
// 512-byte blocks; each block names its chip family, and block numbers and totals run per
// family, so one file may carry firmware for several chips (the board's bootloader skips the
// blocks of the others). Every block is checked (the three magic numbers, the payload size,
// the family, main flash), and every family's blocks on their own: numbers 0..N-1 each once,
// one total. Qt Core only.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>

namespace Uf2 {

inline constexpr int blockSize = 512;
inline constexpr int maxPayload = 476;
// No gun's flash needs more; a larger file is refused before it is read whole.
inline constexpr qint64 maxFileBytes = 64 * 1024 * 1024;

// Family ids of the chips the guns are built on.
inline constexpr quint32 familyRp2040 = 0xe48bff56;
inline constexpr quint32 familyAbsolute = 0xe48bff57; // RP2350 only: written where it says
inline constexpr quint32 familyRp2350ArmSecure = 0xe48bff59;
inline constexpr quint32 familyRp2350RiscV = 0xe48bff5a;
inline constexpr quint32 familyRp2350ArmNonSecure = 0xe48bff5b;
inline constexpr quint32 familyEsp32S3 = 0xc47e5767;

// The RP2350's build tools put one block of the absolute family in front of the firmware, at
// this address, numbered as a sequence of its own that never completes (block 0 of 2): the
// bootloader then takes the firmware that follows as a new download. It is no firmware itself.
inline constexpr quint32 rp2350ErratumTarget = 0x10ffff00;

enum class Chip
{
    Unknown,
    Rp2040,
    Rp2350,
    Esp32S3,
};

// The blocks of one family in a file.
struct Sequence
{
    quint32 family = 0;
    int total = 0;  // the count its blocks announce
    int blocks = 0; // the blocks of it in the file
    qint64 payloadBytes = 0;
    bool erratumBlock = false; // the RP2350's lone leading block (see rp2350ErratumTarget)
};

struct Report
{
    bool ok = false;
    QString reason;            // Spanish, for the user, when !ok
    QList<Sequence> sequences; // in the order their first blocks come in the file
    int blockCount = 0;
    qint64 fileBytes = 0;
    qint64 payloadBytes = 0; // what all the blocks write into a flash
};

// What one chip takes of a sound file.
struct Selection
{
    bool ok = false;
    QString reason;         // Spanish, when !ok
    bool otherChip = false; // refused because the chip takes none of the file
    quint32 family = 0;     // the firmware's family (the erratum block aside)
    int blockCount = 0;
    qint64 payloadBytes = 0;
    bool withErratumBlock = false;
    QList<quint32> skipped; // families in the file the chip does not take
};

// Checks the bytes of a whole file.
Report check(const QByteArray &data);
// Reads the file at `path` (refusing one larger than maxFileBytes) and checks it; the bytes
// read go to *data when given.
Report checkFile(const QString &path, QByteArray *data = nullptr);
// The part of a sound file that `chip` writes: refused when it takes nothing, when its part
// writes nothing, or when it would take two firmwares.
Selection select(const Report &report, Chip chip);

// "RP2040", "RP2350 (ARM)", "ESP32-S3", ... or the id in hexadecimal.
QString familyName(quint32 family);
QString chipName(Chip chip);
// The families of the file's firmware (the erratum block aside), as "RP2040 y RP2350 (ARM)".
QString firmwareNames(const Report &report);

// The chip of a board the gun reported, from its identifier and architecture.
Chip boardChip(const QByteArray &boardType, const QByteArray &architecture);
// The chips a gun of that board may be: its own, or, for an unknown board of the RP family,
// both of the family's chips (its bootloader drive then tells).
QList<Chip> possibleChips(const QByteArray &boardType, const QByteArray &architecture);
// Whether the chip (or, for an unknown chip, the architecture) runs firmware of `family`.
bool familyRunsOn(quint32 family, Chip chip, const QByteArray &architecture);
// The chip a bootloader drive names in its INFO_UF2.TXT (its Model and Board-ID lines);
// Unknown when it names none of the guns' chips.
Chip driveChip(const QByteArray &infoText);
// The board a drive's INFO_UF2.TXT names, for messages: its Model, else its Board-ID.
QString driveModel(const QByteArray &infoText);

} // namespace Uf2
