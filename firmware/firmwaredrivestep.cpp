// FirmwareUpdate: finding the gun's bootloader drive. Only a drive whose INFO_UF2.TXT names the
// gun's chip is used; one that was there before the gun restarted belongs to another device;
// with more than one candidate the user says which. A drive the desktop leaves unmounted is
// mounted through the DriveMounter, and with none at all the user may pick its folder.
#include "firmwareupdate.h"

#include <QDir>
#include <QFileInfo>

QStringList FirmwareUpdate::expectedDriveNames() const
{
    QStringList names;
    for (Uf2::Chip c : chips) {
        // The ESP32-S3's bootloaders name their drives after the board: only their
        // INFO_UF2.TXT tells them.
        if (c == Uf2::Chip::Rp2040)
            names << QStringLiteral("RPI-RP2");
        else if (c == Uf2::Chip::Rp2350)
            names << QStringLiteral("RP2350");
    }
    return names;
}

QList<FirmwareDrive> FirmwareUpdate::drivesNow() const
{
    return FirmwareDrives::among(volumes ? volumes() : QList<VolumeInfo>());
}

void FirmwareUpdate::lookForDrive()
{
    if (current != State::Running || stepNow != DriveStep)
        return;
    QList<FirmwareDrive> mine;
    QList<FirmwareDrive> others;
    bool fresh = false;
    for (const FirmwareDrive &d : drivesNow()) {
        if (!isMine(d)) {
            others.append(d);
            continue;
        }
        mine.append(d);
        fresh = fresh || !drivesBefore.contains(d.rootPath);
    }
    if (mine.size() == 1 && fresh) {
        poll.stop();
        takeDrive(mine.first());
        return;
    }
    // Never a guess: the gun's drive beside another device's, or two new ones.
    if (mine.size() > 1 && fresh) {
        poll.stop();
        askWhichDrive(mine);
        return;
    }
    if (waited.elapsed() >= mountAfterMs)
        tryMounting();
    if (waited.elapsed() < driveMs)
        return;
    poll.stop();
    waitForFolder(mine + others);
}

void FirmwareUpdate::tryMounting()
{
    // Tried again while it finds nothing to mount (the drive may come late); once it failed,
    // asking again would only repeat the failure, or a wait for a service that does not answer.
    if (!mounter || !mountFailure.isEmpty() ||
        (mountTriedAt >= 0 && waited.elapsed() - mountTriedAt < mountAfterMs))
        return;
    mountTriedAt = waited.elapsed();
    QString reason;
    const QStringList mounted = mounter(expectedDriveNames(), &reason);
    if (!reason.isEmpty())
        mountFailure = reason;
    // What it mounted shows up among the volumes: the next look finds it.
    if (!mounted.isEmpty())
        QTimer::singleShot(0, this, &FirmwareUpdate::lookForDrive);
}

void FirmwareUpdate::askWhichDrive(const QList<FirmwareDrive> &drives)
{
    choices = drives;
    current = State::ChooseDrive;
    text = QStringLiteral("Hay %1 unidades de bootloader de %2 conectadas y no sabemos cuál es "
                          "tu pistola, así que todavía no se copió nada. Elegí la de tu pistola "
                          "(la que apareció cuando se reinició) y tocá «Copiar a esta unidad», o "
                          "desenchufá el otro dispositivo y cancelá.")
               .arg(drives.size())
               .arg(Uf2::chipName(drives.first().chip));
    emit stateChanged(current);
}

void FirmwareUpdate::waitForFolder(const QList<FirmwareDrive> &others)
{
    const QStringList names = expectedDriveNames();
    const QString where =
        names.isEmpty() ? QStringLiteral("la unidad del bootloader")
                        : QStringLiteral("la unidad «%1»").arg(names.join(QStringLiteral("» o «")));
    current = State::NeedsFolder;
    text = QStringLiteral("No apareció %1 en %2 segundos.").arg(where).arg(driveMs / 1000);
    for (const FirmwareDrive &d : others) {
        text += isMine(d) ? QStringLiteral(" La unidad %1 ya estaba antes de que la pistola se "
                                           "reiniciara: es de otro dispositivo y no se usa.")
                                .arg(FirmwareDrives::describe(d))
                          : QStringLiteral(" La unidad %1 es de otra placa (%2) y no se usa.")
                                .arg(FirmwareDrives::describe(d), d.model);
    }
    if (!mountFailure.isEmpty())
        text += QStringLiteral(" No se pudo montar la unidad: %1.").arg(mountFailure);
    text += QStringLiteral(" Si tu sistema no la monta solo, abrí el explorador de archivos y "
                           "tocá %1 para montarla; después elegí su carpeta con «Elegir la "
                           "carpeta…». Si no aparece ninguna unidad, desenchufá la pistola y "
                           "volvé a enchufarla: arranca con el firmware que tenía.")
                .arg(where);
    emit stateChanged(current);
}

void FirmwareUpdate::useFolder(const QString &path)
{
    if (current != State::NeedsFolder)
        return;
    FirmwareDrive d;
    if (!FirmwareDrives::read(VolumeSources::folderVolume(path), &d)) {
        text = QStringLiteral("La carpeta «%1» no es una unidad de bootloader: no tiene %2. "
                              "Elegí la unidad que apareció al reiniciar la pistola.")
                   .arg(QDir::toNativeSeparators(path),
                        QString::fromLatin1(VolumeSources::infoFileName));
        emit stateChanged(current);
        return;
    }
    if (!isMine(d)) {
        text = QStringLiteral("La carpeta «%1» es la unidad del bootloader de otra placa (%2), "
                              "no la de tu pistola: no se copió nada. Elegí la unidad que "
                              "apareció al reiniciar la pistola.")
                   .arg(QDir::toNativeSeparators(path), d.model);
        emit stateChanged(current);
        return;
    }
    current = State::Running;
    emit stateChanged(current);
    takeDrive(d);
}

void FirmwareUpdate::useDrive(int index)
{
    if (current != State::ChooseDrive || index < 0 || index >= choices.size())
        return;
    const FirmwareDrive d = choices.at(index);
    choices.clear();
    current = State::Running;
    emit stateChanged(current);
    takeDrive(d);
}

void FirmwareUpdate::takeDrive(const FirmwareDrive &d)
{
    const Uf2::Selection taken = Uf2::select(report, d.chip);
    if (!taken.ok) {
        end(State::Failed,
            QStringLiteral("La unidad del bootloader es de un %1 y el archivo es un firmware "
                           "para %2: no se copió nada. %3%4")
                .arg(Uf2::chipName(d.chip), Uf2::firmwareNames(report), replugText(), keptNote()));
        return;
    }
    selection = taken;
    if (d.bytesAvailable >= 0 && d.bytesAvailable < data.size()) {
        end(State::Failed,
            QStringLiteral("No hay lugar en la unidad del bootloader para el archivo: no se "
                           "copió nada. %1%2")
                .arg(replugText(), keptNote()));
        return;
    }
    drive = d.rootPath;
    runStep(CopyStep);
}
