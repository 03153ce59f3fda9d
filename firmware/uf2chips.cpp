// What the guns' chips take of a UF2 file, and the names of chips, families and drives.
#include "uf2file.h"

#include "app_common.h"

namespace Uf2 {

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

QList<Chip> possibleChips(const QByteArray &boardType, const QByteArray &architecture)
{
    const Chip chip = boardChip(boardType, architecture);
    if (chip != Chip::Unknown)
        return {chip};
    if (architecture == App_Common::SVPresets.rp2040Arch.toLatin1())
        return {Chip::Rp2040, Chip::Rp2350};
    return {};
}

Selection select(const Report &report, Chip chip)
{
    Selection s;
    QList<const Sequence *> firmwares;
    for (const Sequence &seq : report.sequences) {
        const bool taken = familyRunsOn(seq.family, chip, QByteArray());
        if (seq.erratumBlock)
            s.withErratumBlock = s.withErratumBlock || taken;
        else if (taken)
            firmwares.append(&seq);
        else
            s.skipped.append(seq.family);
        if (taken) {
            s.blockCount += seq.blocks;
            s.payloadBytes += seq.payloadBytes;
        }
    }
    if (firmwares.isEmpty()) {
        s.otherChip = true;
        s.reason = QStringLiteral("El archivo es para otro chip: es un firmware para %1.")
                       .arg(firmwareNames(report));
        return s;
    }
    // Both would go to the same flash, one over the other: which one the gun ends up with
    // depends on the bootloader, so the file is not used.
    if (firmwares.size() > 1) {
        s.reason = QStringLiteral("El archivo trae dos firmwares que tu pistola grabaría, uno "
                                  "encima del otro (%1 y %2): usá un archivo con uno solo.")
                       .arg(familyName(firmwares[0]->family), familyName(firmwares[1]->family));
        return s;
    }
    s.family = firmwares.first()->family;
    if (firmwares.first()->payloadBytes == 0) {
        s.reason = QStringLiteral("El firmware para %1 del archivo no trae nada para grabar: "
                                  "sus bloques están vacíos.")
                       .arg(familyName(s.family));
        return s;
    }
    s.ok = true;
    return s;
}

QString firmwareNames(const Report &report)
{
    QStringList names;
    for (const Sequence &seq : report.sequences) {
        if (!seq.erratumBlock)
            names.append(familyName(seq.family));
    }
    if (names.size() < 2)
        return names.join(QString());
    const QString last = names.takeLast();
    return names.join(QStringLiteral(", ")) + QStringLiteral(" y ") + last;
}

namespace {
// The value of a "Key: value" line of INFO_UF2.TXT, or empty.
QByteArray infoLine(const QByteArray &infoText, const QByteArray &key)
{
    for (const QByteArray &line : infoText.split('\n')) {
        const QByteArray l = line.trimmed();
        if (l.size() > key.size() && l.startsWith(key) && l.at(key.size()) == ':')
            return l.mid(key.size() + 1).trimmed();
    }
    return QByteArray();
}
} // namespace

Chip driveChip(const QByteArray &infoText)
{
    // Only what the drive says it is counts: the Model and Board-ID lines (the first line is
    // the bootloader's own name and version, whatever the board).
    const QByteArray model = infoLine(infoText, "Model").toUpper();
    const QByteArray id = infoLine(infoText, "Board-ID").toUpper();
    const QByteArray both = model + ' ' + id;
    if (both.contains("RP2350"))
        return Chip::Rp2350;
    // The RP2040's boot ROM: "Model: Raspberry Pi RP2", "Board-ID: RPI-RP2".
    if (id == "RPI-RP2" || model == "RASPBERRY PI RP2" || both.contains("RP2040"))
        return Chip::Rp2040;
    // TinyUF2 on ESP32-S3 boards names the chip in both lines ("ESP32-S3-DevKitC-1",
    // "ESP32S3-Feather-...").
    if (both.contains("ESP32-S3") || both.contains("ESP32S3"))
        return Chip::Esp32S3;
    return Chip::Unknown;
}

QString driveModel(const QByteArray &infoText)
{
    QByteArray name = infoLine(infoText, "Model");
    if (name.isEmpty())
        name = infoLine(infoText, "Board-ID");
    return name.isEmpty() ? QStringLiteral("una placa sin nombre") : QString::fromUtf8(name);
}

} // namespace Uf2
