#include "uf2file.h"

#include "app_common.h"

#include <QFile>
#include <QVector>
#include <QtEndian>

namespace Uf2 {

namespace {
constexpr quint32 magicStart0 = 0x0A324655;
constexpr quint32 magicStart1 = 0x9E5D5157;
constexpr quint32 magicEnd = 0x0AB16F30;
constexpr quint32 flagFamilyId = 0x00002000;

quint32 word(const char *block, int offset)
{
    return qFromLittleEndian<quint32>(block + offset);
}

Report refuse(const QString &reason)
{
    Report r;
    r.reason = reason;
    return r;
}
} // namespace

Report check(const QByteArray &data)
{
    if (data.isEmpty())
        return refuse(QStringLiteral("El archivo está vacío."));
    const qint64 size = data.size();
    if (size < blockSize || word(data.constData(), 0) != magicStart0 ||
        word(data.constData(), 4) != magicStart1)
        return refuse(QStringLiteral("No es un archivo UF2: no empieza como empieza todo "
                                     "firmware UF2."));

    const int blocks = int((size + blockSize - 1) / blockSize);
    Report r;
    r.fileBytes = size;
    QVector<bool> seen;
    quint32 total = 0;
    for (int k = 0; k < blocks; ++k) {
        const int position = k + 1; // as a person counts the blocks of the file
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
        const quint32 payload = word(b, 16);
        const quint32 number = word(b, 20);
        const quint32 count = word(b, 24);
        const quint32 family = word(b, 28);
        if (payload > quint32(maxPayload))
            return refuse(QStringLiteral("El bloque %1 del archivo dice llevar %2 bytes de "
                                         "datos, más de los %3 que entran en un bloque UF2.")
                              .arg(position)
                              .arg(payload)
                              .arg(maxPayload));
        if (k == 0) {
            // Each block costs 512 bytes of the file: a total the file cannot hold is a lie.
            if (count == 0 || count > quint32(maxFileBytes / blockSize))
                return refuse(QStringLiteral("El primer bloque del archivo dice que tiene %1 "
                                             "bloques, y eso no puede ser.")
                                  .arg(count));
            total = count;
            seen.fill(false, int(total));
        } else if (count != total) {
            return refuse(QStringLiteral("El bloque %1 del archivo dice que el archivo tiene "
                                         "%2 bloques, pero el primero decía %3.")
                              .arg(position)
                              .arg(count)
                              .arg(total));
        }
        if (number >= total)
            return refuse(QStringLiteral("El bloque %1 del archivo tiene el número %2, fuera de "
                                         "los %3 bloques que anuncia.")
                              .arg(position)
                              .arg(number)
                              .arg(total));
        if (seen[int(number)])
            return refuse(
                QStringLiteral("El bloque número %1 aparece dos veces en el archivo.").arg(number));
        seen[int(number)] = true;
        if (!(flags & flagFamilyId))
            return refuse(QStringLiteral("El archivo no dice para qué chip es: al bloque %1 le "
                                         "falta la familia.")
                              .arg(position));
        if (k == 0)
            r.family = family;
        else if (family != r.family)
            return refuse(QStringLiteral("El bloque %1 del archivo es para otro chip (%2) que "
                                         "el resto (%3).")
                              .arg(position)
                              .arg(familyName(family), familyName(r.family)));
        r.payloadBytes += payload;
    }
    for (int n = 0; n < seen.size(); ++n) {
        if (!seen[n])
            return refuse(QStringLiteral("Al archivo le falta el bloque número %1 de los %2 que "
                                         "anuncia.")
                              .arg(n)
                              .arg(total));
    }
    r.blockCount = blocks;
    r.ok = true;
    return r;
}

Report checkFile(const QString &path, QByteArray *data)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return refuse(QStringLiteral("No se pudo abrir el archivo: %1.").arg(file.errorString()));
    if (file.size() > maxFileBytes)
        return refuse(QStringLiteral("El archivo es demasiado grande para ser un firmware de la "
                                     "pistola."));
    const QByteArray bytes = file.read(maxFileBytes + 1);
    if (bytes.size() > maxFileBytes)
        return refuse(QStringLiteral("El archivo es demasiado grande para ser un firmware de la "
                                     "pistola."));
    if (data)
        *data = bytes;
    return check(bytes);
}

QString familyName(quint32 family)
{
    switch (family) {
    case familyRp2040:
        return QStringLiteral("RP2040");
    case familyAbsolute:
        return QStringLiteral("RP2350 (dirección absoluta)");
    case familyRp2350ArmSecure:
        return QStringLiteral("RP2350 (ARM)");
    case familyRp2350RiscV:
        return QStringLiteral("RP2350 (RISC-V)");
    case familyRp2350ArmNonSecure:
        return QStringLiteral("RP2350 (ARM no seguro)");
    case familyEsp32S3:
        return QStringLiteral("ESP32-S3");
    default:
        return QStringLiteral("familia 0x%1").arg(family, 8, 16, QLatin1Char('0'));
    }
}

QString chipName(Chip chip)
{
    switch (chip) {
    case Chip::Rp2040:
        return QStringLiteral("RP2040");
    case Chip::Rp2350:
        return QStringLiteral("RP2350");
    case Chip::Esp32S3:
        return QStringLiteral("ESP32-S3");
    case Chip::Unknown:
        break;
    }
    return QStringLiteral("un chip desconocido");
}

Chip boardChip(const QByteArray &boardType, const QByteArray &architecture)
{
    if (architecture == App_Common::SVPresets.esp32Arch.toLatin1())
        return Chip::Esp32S3;
    if (architecture != App_Common::SVPresets.rp2040Arch.toLatin1())
        return Chip::Unknown;
    // The catalogue's RP2350 boards say so in their identifiers ("rpipico2", "generic-rp2350").
    if (boardType.startsWith("rpipico2") || boardType.contains("rp2350"))
        return Chip::Rp2350;
    // The other known boards of the family are RP2040 boards; an unknown one could be either.
    if (App_Common::SVPresets.boardNames.contains(QString::fromLatin1(boardType)))
        return Chip::Rp2040;
    return Chip::Unknown;
}

bool familyRunsOn(quint32 family, Chip chip, const QByteArray &architecture)
{
    const bool rp2350Family = family == familyRp2350ArmSecure || family == familyRp2350RiscV ||
                              family == familyRp2350ArmNonSecure;
    switch (chip) {
    case Chip::Rp2040:
        return family == familyRp2040;
    case Chip::Rp2350:
        return rp2350Family || family == familyAbsolute;
    case Chip::Esp32S3:
        return family == familyEsp32S3;
    case Chip::Unknown:
        break;
    }
    if (architecture == App_Common::SVPresets.rp2040Arch.toLatin1())
        return family == familyRp2040 || rp2350Family;
    return false;
}

Chip driveChip(const QByteArray &infoText)
{
    if (infoText.contains("RP2350"))
        return Chip::Rp2350;
    if (infoText.contains("RPI-RP2") || infoText.contains("RP2040"))
        return Chip::Rp2040;
    if (infoText.contains("ESP32-S3") || infoText.contains("ESP32S3"))
        return Chip::Esp32S3;
    return Chip::Unknown;
}

bool familyFitsDrive(quint32 family, Chip chip)
{
    if (chip == Chip::Unknown)
        return true;
    return familyRunsOn(family, chip, QByteArray());
}

} // namespace Uf2
