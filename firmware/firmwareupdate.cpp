#include "firmwareupdate.h"

#include "app_common.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

namespace {
constexpr int pollMs = 250;

QString boardName(const QByteArray &id)
{
    const QString key = QString::fromLatin1(id);
    return App_Common::SVPresets.boardNames.value(key, key);
}

QString infoPath(const QString &root)
{
    return QDir(root).filePath(QString::fromLatin1(VolumeSources::infoFileName));
}

QByteArray readInfo(const QString &root)
{
    QFile info(infoPath(root));
    if (!info.open(QIODevice::ReadOnly))
        return QByteArray();
    return info.read(4096);
}

const char kReplug[] = "Desenchufá la pistola y volvé a enchufarla: arranca con el firmware que "
                       "tenía.";
} // namespace

FirmwareUpdate::FirmwareUpdate(FirmwareUpdateHooks h, VolumeSource v, QObject *parent)
    : QObject(parent), hooks(std::move(h)), volumes(std::move(v))
{
    poll.setInterval(pollMs);
    connect(&copier, &FirmwareCopy::progress, this, &FirmwareUpdate::copyProgress);
    connect(&copier, &FirmwareCopy::finished, this, &FirmwareUpdate::copyFinished);
}

void FirmwareUpdate::setTimeouts(int drive, int back)
{
    driveMs = drive;
    returnMs = back;
}

QString FirmwareUpdate::stepTitle(int step)
{
    switch (step) {
    case BackupStep:
        return QStringLiteral("Guardar una copia de tus ajustes");
    case RebootStep:
        return QStringLiteral("Reiniciar la pistola en modo bootloader");
    case DriveStep:
        return QStringLiteral("Esperar la unidad del bootloader");
    case CopyStep:
        return QStringLiteral("Copiar el firmware");
    case ReturnStep:
        return QStringLiteral("Esperar que la pistola vuelva");
    case CompareStep:
        return QStringLiteral("Leer y comparar tus ajustes");
    default:
        return QString();
    }
}

bool FirmwareUpdate::prepare(const QString &path, QString *reason)
{
    sourcePath = path;
    boardBefore = App_Common::board.boardType;
    versionBefore = App_Common::board.versionNumber;
    chip = Uf2::boardChip(boardBefore, App_Common::board.architecture);
    sourceStamp = FirmwareCopy::stampOf(path);
    report = Uf2::checkFile(path, &data);
    if (!report.ok) {
        *reason = report.reason;
        data.clear();
        return false;
    }
    if (!Uf2::familyRunsOn(report.family, chip, App_Common::board.architecture)) {
        *reason = QStringLiteral("El archivo es para otro chip: es un firmware para %1 y tu "
                                 "pistola es una %2 (%3).")
                      .arg(Uf2::familyName(report.family), boardName(boardBefore),
                           chip == Uf2::Chip::Unknown
                               ? QString::fromLatin1(App_Common::board.architecture)
                               : Uf2::chipName(chip));
        data.clear();
        return false;
    }
    return true;
}

QString FirmwareUpdate::summaryText() const
{
    const QLocale es(QLocale::Spanish, QLocale::Argentina);
    return QStringLiteral(
               "<p><b>Archivo:</b> %1<br>Firmware para %2, %3 (%4 bloques).</p>"
               "<p><b>Tu pistola:</b> %5<br>Firmware actual: v%6</p>"
               "<p>Antes de tocar la pistola se guarda una copia de tus ajustes. Después la "
               "pistola se reinicia en modo bootloader, se copia el firmware y, cuando vuelve, "
               "se comparan sus ajustes con la copia.</p>"
               "<p>No la desenchufes mientras se copia el firmware.</p>")
        .arg(QFileInfo(sourcePath).fileName().toHtmlEscaped(), Uf2::familyName(report.family),
             es.formattedDataSize(report.fileBytes), QString::number(report.blockCount),
             boardName(boardBefore).toHtmlEscaped(),
             QString::fromUtf8(versionBefore).toHtmlEscaped());
}

void FirmwareUpdate::start()
{
    current = State::Running;
    emit stateChanged(current);
    runStep(BackupStep);
}

void FirmwareUpdate::runStep(int step)
{
    stepNow = step;
    emit stepStarted(step);
    switch (step) {
    case BackupStep:
        QTimer::singleShot(0, this, &FirmwareUpdate::backUp);
        break;
    case RebootStep:
        QTimer::singleShot(0, this, &FirmwareUpdate::reboot);
        break;
    case DriveStep:
        waited.start();
        poll.disconnect();
        connect(&poll, &QTimer::timeout, this, &FirmwareUpdate::lookForDrive);
        poll.start();
        QTimer::singleShot(0, this, &FirmwareUpdate::lookForDrive);
        break;
    case CopyStep:
        QTimer::singleShot(0, this, &FirmwareUpdate::copy);
        break;
    case ReturnStep:
        waited.start();
        poll.disconnect();
        connect(&poll, &QTimer::timeout, this, &FirmwareUpdate::lookForGun);
        poll.start();
        break;
    case CompareStep:
        QTimer::singleShot(0, this, &FirmwareUpdate::compare);
        break;
    default:
        break;
    }
}

void FirmwareUpdate::backUp()
{
    QString reason;
    if (!hooks.backUp || !hooks.backUp(&backupPlace, &reason)) {
        end(State::Failed, QStringLiteral("No se pudo guardar la copia de tus ajustes (%1), así "
                                          "que no se tocó la pistola.")
                               .arg(reason));
        return;
    }
    runStep(RebootStep);
}

void FirmwareUpdate::reboot()
{
    if (hooks.reboot)
        hooks.reboot();
    runStep(DriveStep);
}

QStringList FirmwareUpdate::expectedDriveNames() const
{
    switch (chip) {
    case Uf2::Chip::Rp2040:
        return {QStringLiteral("RPI-RP2")};
    case Uf2::Chip::Rp2350:
        return {QStringLiteral("RP2350")};
    case Uf2::Chip::Unknown:
        if (App_Common::board.architecture == App_Common::SVPresets.rp2040Arch.toLatin1())
            return {QStringLiteral("RPI-RP2"), QStringLiteral("RP2350")};
        return {};
    case Uf2::Chip::Esp32S3:
        break;
    }
    // The ESP32-S3 bootloaders name their drives after the board: any UF2 drive will do.
    return {};
}

void FirmwareUpdate::lookForDrive()
{
    if (current != State::Running || stepNow != DriveStep)
        return;
    const QStringList names = expectedDriveNames();
    const QList<VolumeInfo> found = volumes ? volumes() : QList<VolumeInfo>();
    for (const VolumeInfo &v : found) {
        if (!names.isEmpty() && !names.contains(v.name, Qt::CaseInsensitive))
            continue;
        if (!QFileInfo::exists(infoPath(v.rootPath)))
            continue;
        poll.stop();
        QString reason;
        if (!driveFits(v.rootPath, &reason)) {
            end(State::Failed, reason);
            return;
        }
        if (v.bytesAvailable >= 0 && v.bytesAvailable < data.size()) {
            end(State::Failed,
                QStringLiteral("No hay lugar en la unidad del bootloader para el archivo: no se "
                               "copió nada. %1%2")
                    .arg(QString::fromUtf8(kReplug), keptNote()));
            return;
        }
        drive = v.rootPath;
        runStep(CopyStep);
        return;
    }
    if (waited.elapsed() < driveMs)
        return;
    poll.stop();
    const QString where =
        names.isEmpty() ? QStringLiteral("la unidad del bootloader")
                        : QStringLiteral("la unidad «%1»").arg(names.join(QStringLiteral("» o «")));
    current = State::NeedsFolder;
    text = QStringLiteral("No apareció %1 en %2 segundos. Si tu sistema no la monta solo, abrí "
                          "el explorador de archivos y tocá %1 para montarla; después elegí su "
                          "carpeta con «Elegir la carpeta…». Si no aparece ninguna unidad, "
                          "desenchufá la pistola y volvé a enchufarla: arranca con el firmware "
                          "que tenía.")
               .arg(where)
               .arg(driveMs / 1000);
    emit stateChanged(current);
}

bool FirmwareUpdate::driveFits(const QString &root, QString *reason) const
{
    const Uf2::Chip driveChip = Uf2::driveChip(readInfo(root));
    if (Uf2::familyFitsDrive(report.family, driveChip))
        return true;
    *reason = QStringLiteral("La unidad del bootloader es de un %1 y el archivo es un firmware "
                             "para %2: no se copió nada. %3%4")
                  .arg(Uf2::chipName(driveChip), Uf2::familyName(report.family),
                       QString::fromUtf8(kReplug), keptNote());
    return false;
}

void FirmwareUpdate::useFolder(const QString &path)
{
    if (current != State::NeedsFolder)
        return;
    if (!QFileInfo::exists(infoPath(path))) {
        text = QStringLiteral("La carpeta «%1» no es una unidad de bootloader: no tiene %2. "
                              "Elegí la unidad que apareció al reiniciar la pistola.")
                   .arg(QDir::toNativeSeparators(path),
                        QString::fromLatin1(VolumeSources::infoFileName));
        emit stateChanged(current);
        return;
    }
    current = State::Running;
    emit stateChanged(current);
    QString reason;
    if (!driveFits(path, &reason)) {
        end(State::Failed, reason);
        return;
    }
    drive = path;
    runStep(CopyStep);
}

void FirmwareUpdate::copy()
{
    // The file was checked before the gun was touched: what goes to the drive is what was
    // checked, and only while the file is still the one the user confirmed.
    switch (FirmwareCopy::compareSource(sourcePath, sourceStamp)) {
    case FirmwareCopy::Source::Gone:
        end(State::Failed,
            QStringLiteral("El archivo ya no está donde estaba (%1), así que no "
                           "se copió nada. %2%3")
                .arg(QDir::toNativeSeparators(sourcePath), QString::fromUtf8(kReplug), keptNote()));
        return;
    case FirmwareCopy::Source::Changed:
        end(State::Failed, QStringLiteral("El archivo cambió desde que lo revisamos, así que no "
                                          "se copió nada. %1%2")
                               .arg(QString::fromUtf8(kReplug), keptNote()));
        return;
    case FirmwareCopy::Source::Same:
        break;
    }
    const QString target = QDir(drive).filePath(QFileInfo(sourcePath).fileName());
    const QString root = drive;
    copier.start(data, target, [root] { return QFileInfo::exists(infoPath(root)); });
}

void FirmwareUpdate::copyFinished(FirmwareCopy::Result result)
{
    switch (result) {
    case FirmwareCopy::Result::Done:
        runStep(ReturnStep);
        return;
    case FirmwareCopy::Result::NoSpace:
        end(State::Failed, QStringLiteral("No quedó lugar en la unidad del bootloader y el "
                                          "firmware no se copió entero. %1 Después probá de "
                                          "nuevo.%2")
                               .arg(QString::fromUtf8(kReplug), keptNote()));
        return;
    case FirmwareCopy::Result::WriteError:
        end(State::Failed, QStringLiteral("No se pudo escribir el firmware en la unidad (%1). "
                                          "%2 Después probá de nuevo.%3")
                               .arg(copier.errorText(), QString::fromUtf8(kReplug), keptNote()));
        return;
    case FirmwareCopy::Result::DriveGone:
        end(State::Failed,
            QStringLiteral("La unidad del bootloader desapareció en medio de la copia y el "
                           "firmware quedó a medias. Volvé a poner la pistola en modo "
                           "bootloader (desenchufala, mantené apretado su botón BOOT y "
                           "enchufala) y copiá el archivo a la unidad que aparece.%1")
                .arg(keptNote()));
        return;
    }
}

void FirmwareUpdate::lookForGun()
{
    if (current != State::Running || stepNow != ReturnStep)
        return;
    if (hooks.reconnect && hooks.reconnect()) {
        poll.stop();
        runStep(CompareStep);
        return;
    }
    if (waited.elapsed() < returnMs)
        return;
    poll.stop();
    end(State::Failed,
        QStringLiteral("La pistola no volvió en %1 segundos, así que no sabemos si se "
                       "actualizó. Desenchufala, volvé a enchufarla y elegila en «Puerto COM»; "
                       "si no aparece, volvé a actualizarla.%2")
            .arg(returnMs / 1000)
            .arg(keptNote()));
}

void FirmwareUpdate::compare()
{
    const QByteArray boardNow = App_Common::board.boardType;
    version = QString::fromUtf8(App_Common::board.versionNumber);
    if (boardNow != boardBefore) {
        end(State::Failed, QStringLiteral("La pistola volvió como otra placa: «%1» en vez de "
                                          "«%2». El archivo era un firmware para otra placa; "
                                          "buscá el de la tuya y actualizá de nuevo.%3")
                               .arg(boardName(boardNow), boardName(boardBefore), keptNote()));
        return;
    }
    if (version.isEmpty()) {
        end(State::Failed, QStringLiteral("La pistola volvió sin decir su versión de firmware: "
                                          "no podemos dar la actualización por hecha.%1")
                               .arg(keptNote()));
        return;
    }
    differing = hooks.differences ? hooks.differences() : QStringList();
    const bool changed = !differing.isEmpty();
    end(changed ? State::SettingsDiffer : State::Updated,
        outcomeText() + (changed ? QStringLiteral(" La actualización cambió los ajustes que la "
                                                  "pistola tenía guardados; estas son las "
                                                  "diferencias con tu copia. «Restaurar mis "
                                                  "ajustes» los vuelve a poner en la app.")
                                 : QStringLiteral(" Tus ajustes siguen en la pistola.")));
}

QString FirmwareUpdate::outcomeText() const
{
    // The same version back may be the same file flashed again, or a file the board did not
    // take: it is not reported as an update.
    if (version.toUtf8() == versionBefore)
        return QStringLiteral("La pistola volvió con el mismo firmware que tenía (v%1): si el "
                              "archivo era esa versión, está todo bien; si no, la placa no lo "
                              "grabó.")
            .arg(version);
    return QStringLiteral("Firmware actualizado a v%1.").arg(version);
}

void FirmwareUpdate::restoreSettings()
{
    if (current != State::SettingsDiffer)
        return;
    const QStringList notes = hooks.restore ? hooks.restore() : QStringList();
    QString message = outcomeText() + QStringLiteral(" Tus ajustes volvieron a la app: tocá "
                                                     "«Guardar y enviar ajustes» para guardarlos "
                                                     "en la pistola.");
    for (const QString &n : notes)
        message += QLatin1Char(' ') + n;
    end(State::Restored, message);
}

bool FirmwareUpdate::cancellable() const
{
    return (current == State::Running && (stepNow == DriveStep || stepNow == ReturnStep)) ||
           current == State::NeedsFolder;
}

void FirmwareUpdate::cancel()
{
    if (!cancellable())
        return;
    poll.stop();
    if (stepNow == ReturnStep) {
        end(State::Cancelled, QStringLiteral("Dejaste de esperar a la pistola. Cuando vuelva, "
                                             "elegila en «Puerto COM» y fijate su versión de "
                                             "firmware.%1")
                                  .arg(keptNote()));
        return;
    }
    end(State::Cancelled,
        QStringLiteral("Cancelaste la actualización: no se copió nada. La pistola quedó en modo "
                       "bootloader; %1%2")
            .arg(QString::fromUtf8(kReplug).toLower(), keptNote()));
}

QString FirmwareUpdate::keptNote() const
{
    if (backupPlace.isEmpty())
        return QString();
    return QStringLiteral(" Tu copia de seguridad quedó guardada en %1.")
        .arg(QDir::toNativeSeparators(backupPlace));
}

void FirmwareUpdate::end(State state, const QString &message)
{
    poll.stop();
    current = state;
    text = message;
    data.clear();
    emit stateChanged(current);
}
