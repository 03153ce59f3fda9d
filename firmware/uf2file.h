#pragma once
// Reads a UF2 firmware file and says whether it can go to the connected gun. Every 512-byte
// block is checked: the three magic numbers, the payload size, block numbers 0..N-1 each once
// with the same total, and the chip family each block is for. Qt Core only.

#include <QByteArray>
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

enum class Chip
{
    Unknown,
    Rp2040,
    Rp2350,
    Esp32S3,
};

struct Report
{
    bool ok = false;
    QString reason; // Spanish, for the user, when !ok
    quint32 family = 0;
    int blockCount = 0;
    qint64 fileBytes = 0;
    qint64 payloadBytes = 0; // what the blocks write into the flash
};

// Checks the bytes of a whole file.
Report check(const QByteArray &data);
// Reads the file at `path` (refusing one larger than maxFileBytes) and checks it; the bytes
// read go to *data when given.
Report checkFile(const QString &path, QByteArray *data = nullptr);

// "RP2040", "RP2350 (ARM)", "ESP32-S3", ... or the id in hexadecimal.
QString familyName(quint32 family);
QString chipName(Chip chip);

// The chip of a board the gun reported, from its identifier and architecture.
Chip boardChip(const QByteArray &boardType, const QByteArray &architecture);
// Whether the chip (or, for an unknown chip, the architecture) runs firmware of `family`.
bool familyRunsOn(quint32 family, Chip chip, const QByteArray &architecture);
// The chip a bootloader drive names in its INFO_UF2.TXT; Unknown when it names none.
Chip driveChip(const QByteArray &infoText);
// Whether a file of `family` fits a drive that names `chip`.
bool familyFitsDrive(quint32 family, Chip chip);

} // namespace Uf2
