/*
 * Takes the connected gun from one firmware to another as a chain of steps run from the Qt event
 * loop. prepare() has to succeed first: it notes the board and its version, reads the file into
 * memory and works out which chip's firmware applies. start() then enters runStep(), through which
 * the steps hand over to one another. The backup answers through a callback and the copy through a
 * signal, while the waits for the drive and for the gun take turns on a single timer. Failures,
 * cancellations and the final comparison go through end(), which stores the outcome before
 * announcing it.
 */
#include "firmwareupdate.h"

#include "app_common.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QPointer>

namespace {
constexpr int pollMs = 250;

// An identifier the catalogue does not list is returned as it came, so messages still name the
// board somehow.
QString boardName(const QByteArray &id)
{
    const QString key = QString::fromLatin1(id);
    return App_Common::SVPresets.boardNames.value(key, key);
}

QString infoPath(const QString &root)
{
    return QDir(root).filePath(QString::fromLatin1(VolumeSources::infoFileName));
}
} // namespace

// UTF-8 bytes that replugText() turns into a QString. cancel() lowercases the whole sentence to
// put it after a semicolon, which works because only its first letter is a capital; a proper name
// added here would lose its own.
const char FirmwareUpdate::kReplug[] = "Desenchufá la pistola y volvé a enchufarla: arranca con "
                                       "el firmware que tenía.";

FirmwareUpdate::FirmwareUpdate(FirmwareUpdateHooks h, VolumeSource v, QObject *parent)
    : QObject(parent), hooks(std::move(h)), volumes(std::move(v))
{
    // The timer gets its interval here but no slot: runStep() connects it to whatever the current
    // step waits for.
    poll.setInterval(pollMs);
    connect(&copier, &FirmwareCopy::progress, this, &FirmwareUpdate::copyProgress);
    connect(&copier, &FirmwareCopy::finished, this, &FirmwareUpdate::copyFinished);
}

// returnMs is read again on each lookForGun() tick, so a new value also applies to a wait already
// under way.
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
    // Covers StepCount and also -1, the value step() has before the first run.
    default:
        return QString();
    }
}

// Has to return true before start(): the later steps rely on the bytes, the stamp, the possible
// chips and the old board and version stored here. Nothing is sent to the gun. On refusal *reason
// is written without a null check, so the caller must pass a valid pointer.
bool FirmwareUpdate::prepare(const QString &path, QString *reason)
{
    sourcePath = path;
    boardBefore = App_Common::board.boardType;
    versionBefore = App_Common::board.versionNumber;
    chips = Uf2::possibleChips(boardBefore, App_Common::board.architecture);
    // Stamped before the read on purpose: if the file is replaced while it is being read, the
    // stamp belongs to the old one and copy() can notice the change. Stamping afterwards would
    // vouch for bytes that were never checked.
    sourceStamp = FirmwareCopy::stampOf(path);
    report = Uf2::checkFile(path, &data);
    selection = Uf2::Selection();
    if (!report.ok) {
        *reason = report.reason;
        data.clear();
        return false;
    }
    // A gun whose chip is not known for sure takes the file when one of its possible chips
    // does; its drive says which chip it is before anything is copied.
    QString refusal;
    int taking = 0;
    // For a board that may be RP2040 or RP2350, a file with only RP2040 firmware gives taking = 1
    // and that selection. A file with one firmware for each gives taking = 2, so chipFromDrive is
    // set and selection merely holds the first match. With no possible chips the loop does not run
    // and the file is refused.
    for (Uf2::Chip c : std::as_const(chips)) {
        const Uf2::Selection s = Uf2::select(report, c);
        // The counter moves only when s.ok is true, because && stops early; comparing with 1 keeps
        // the first match from being overwritten by a later one.
        if (s.ok && ++taking == 1)
            selection = s;
        // A file that does hold firmware for a possible chip but cannot be used, such as one with
        // two RP2350 images, has a more useful reason than "another chip". The first such reason
        // is kept and wins over the general message below.
        if (!s.ok && !s.otherChip && refusal.isEmpty())
            refusal = s.reason;
    }
    chipFromDrive = taking > 1;
    if (taking > 0)
        return true;
    // With two candidates, or none, there is no single chip to name, so the message shows the
    // architecture the gun reported instead.
    const Uf2::Chip chip = chips.size() == 1 ? chips.first() : Uf2::Chip::Unknown;
    *reason = !refusal.isEmpty()
                  ? refusal
                  : QStringLiteral("El archivo es para otro chip: es un firmware para %1 y tu "
                                   "pistola es una %2 (%3).")
                        .arg(Uf2::firmwareNames(report), boardName(boardBefore),
                             chip == Uf2::Chip::Unknown
                                 ? QString::fromLatin1(App_Common::board.architecture)
                                 : Uf2::chipName(chip));
    data.clear();
    return false;
}

QString FirmwareUpdate::summaryText() const
{
    // A fixed locale writes the size the way the Spanish text around it expects, with a decimal
    // comma, whatever language the system uses.
    const QLocale es(QLocale::Spanish, QLocale::Argentina);
    QString parts;
    // This has to come before any use of selection, which in this case describes just one of the
    // chips that would take the file.
    if (chipFromDrive) {
        // A board the app does not know, and a file for more than one of its possible chips.
        return QStringLiteral("<p><b>Archivo:</b> %1<br>Firmware para %2: se graba el del chip de "
                              "tu pistola, que dice su unidad del bootloader.</p>")
                   .arg(QFileInfo(sourcePath).fileName().toHtmlEscaped(),
                        Uf2::firmwareNames(report)) +
               gunAndStepsText();
    }
    if (selection.withErratumBlock)
        parts += QStringLiteral("<br>Con el bloque inicial que agregan las herramientas del "
                                "RP2350.");
    // For an RP2040 gun and a file with RP2040 and RP2350 ARM firmware, select() puts the second
    // family in skipped, and the text says that "RP2350 (ARM)" will not be written.
    if (!selection.skipped.isEmpty()) {
        QStringList names;
        for (quint32 f : selection.skipped)
            names << Uf2::familyName(f);
        parts += QStringLiteral("<br>El archivo trae también firmware para %1: tu pistola no "
                                "lo usa y esos bloques no se graban.")
                     .arg(names.join(QStringLiteral(", ")));
    }
    return QStringLiteral("<p><b>Archivo:</b> %1<br>Firmware para %2, %3 (%4 bloques).%5</p>")
               .arg(QFileInfo(sourcePath).fileName().toHtmlEscaped(),
                    Uf2::familyName(selection.family), es.formattedDataSize(selection.payloadBytes),
                    QString::number(selection.blockCount), parts) +
           gunAndStepsText();
}

// Board and version are text reported by the gun and end up in rich text, hence the escaping;
// otherwise a "<" in them would be read as markup.
QString FirmwareUpdate::gunAndStepsText() const
{
    return QStringLiteral(
               "<p><b>Tu pistola:</b> %1<br>Firmware actual: v%2</p>"
               "<p>Antes de tocar la pistola se guarda una copia de tus ajustes. Después la "
               "pistola se reinicia en modo bootloader, se copia el firmware y, cuando vuelve, "
               "se comparan sus ajustes con la copia.</p>"
               "<p>No la desenchufes mientras se copia el firmware.</p>")
        .arg(boardName(boardBefore).toHtmlEscaped(),
             QString::fromUtf8(versionBefore).toHtmlEscaped());
}

void FirmwareUpdate::start()
{
    current = State::Running;
    emit stateChanged(current);
    runStep(BackupStep);
}

// Records the step before announcing it, so a slot on stepStarted() already sees the new step().
// The work itself is queued with a zero timer instead of called directly, which lets the window
// repaint and leaves room for a cancel; that is why backUp() and reboot() check state and step
// again when their turn comes.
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
        // Both waits use the same timer. Without dropping the earlier connection, the drive search
        // would go on firing while the gun is awaited, and a second run would call its slot twice
        // per tick.
        poll.disconnect();
        connect(&poll, &QTimer::timeout, this, &FirmwareUpdate::lookForDrive);
        poll.start();
        // Looks once straight away instead of losing the first 250 ms interval.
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
    if (current != State::Running || stepNow != BackupStep)
        return; // cancelled before the turn came
    // Captures a bare this, so it may run only while the object is known to exist: directly below,
    // or behind the QPointer check in the callback.
    const auto finished = [this](bool ok, const QString &location, const QString &reason) {
        if (!ok) {
            end(State::Failed, QStringLiteral("No se pudo guardar la copia de tus ajustes (%1), "
                                              "así que no se tocó la pistola.")
                                   .arg(reason));
            return;
        }
        backupPlace = location;
        runStep(RebootStep);
    };
    if (!hooks.backUp) {
        finished(false, QString(), QStringLiteral("no hay dónde guardarla"));
        return;
    }
    // The answer comes later, from the event loop: only if this update is still the one asking.
    const QPointer<FirmwareUpdate> self(this);
    // Each request gets its own number. If request 1 is cancelled and a new run asks as number 2,
    // a late answer to 1 finds the right step and state but the wrong number, and is dropped
    // instead of moving the new run forward.
    const int asked = ++backUpRequest;
    hooks.backUp([self, asked, finished](bool ok, const QString &location, const QString &reason) {
        // self is tested first because the update may have been destroyed while the backup was
        // being saved; the other conditions read its members.
        if (self && self->backUpRequest == asked && self->stepNow == BackupStep &&
            self->current == State::Running)
            finished(ok, location, reason);
    });
}

void FirmwareUpdate::reboot()
{
    if (current != State::Running || stepNow != RebootStep)
        return;
    // A drive of the gun's chip that is there already is another device's, not the gun's.
    drivesBefore.clear();
    // The list must be complete before the reboot hook runs. Taken afterwards, it could include
    // the gun's own drive, which would then count as someone else's.
    for (const FirmwareDrive &d : drivesNow()) {
        if (isMine(d))
            drivesBefore << d.rootPath;
    }
    if (hooks.reboot)
        hooks.reboot();
    runStep(DriveStep);
}

// Needs no state check like the one in reboot(): cancellable() is false during CopyStep, so no
// cancel can slip in before this queued call.
void FirmwareUpdate::copy()
{
    // The file was checked before the gun was touched: what goes to the drive is what was
    // checked, and only while the file is still the one the user confirmed.
    switch (FirmwareCopy::compareSource(sourcePath, sourceStamp)) {
    case FirmwareCopy::Source::Gone:
        end(State::Failed,
            QStringLiteral("El archivo ya no está donde estaba (%1), así que no "
                           "se copió nada. %2%3")
                .arg(QDir::toNativeSeparators(sourcePath), replugText(), keptNote()));
        return;
    case FirmwareCopy::Source::Changed:
        end(State::Failed, QStringLiteral("El archivo cambió desde que lo revisamos, así que no "
                                          "se copió nada. %1%2")
                               .arg(replugText(), keptNote()));
        return;
    case FirmwareCopy::Source::Same:
        break;
    }
    const QString target = QDir(drive).filePath(QFileInfo(sourcePath).fileName());
    // The lambda keeps its own copy of the root, so it goes on asking about this drive's info file
    // even if the member changes later.
    const QString root = drive;
    copier.start(data, target, [root] { return QFileInfo::exists(infoPath(root)); });
}

// Answers the copier's finished signal. Only Done moves the update on; the other results end it as
// Failed with advice for that case.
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
                               .arg(replugText(), keptNote()));
        return;
    case FirmwareCopy::Result::WriteError:
        end(State::Failed, QStringLiteral("No se pudo escribir el firmware en la unidad (%1). "
                                          "%2 Después probá de nuevo.%3")
                               .arg(copier.errorText(), replugText(), keptNote()));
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
    // The gun is asked for before the clock is checked, so one that comes back right at the limit
    // is still accepted. The limit is elapsed time and not a number of ticks, since the hook
    // itself may take a while.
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

// Relies on the reconnect hook having refreshed App_Common::board. The board is checked first,
// because neither the version nor the settings of a different board say anything about this
// update.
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
    // Stored before end() emits, so a slot on stateChanged() can already read differences().
    differing = hooks.differences ? hooks.differences() : QStringList();
    const bool changed = !differing.isEmpty();
    end(changed ? State::SettingsDiffer : State::Updated,
        outcomeText() + (changed ? QStringLiteral(" La actualización cambió los ajustes que la "
                                                  "pistola tenía guardados; estas son las "
                                                  "diferencias con tu copia. «Restaurar mis "
                                                  "ajustes» los vuelve a poner en la app.")
                                 : QStringLiteral(" Tus ajustes siguen en la pistola.")));
}

// Opens the message of compare() and again that of restoreSettings(), whose text replaces the
// earlier one.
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

// end() leaves the state at Restored, so a second call returns at once and the copy is not loaded
// twice.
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
    return (current == State::Running && stepNow != CopyStep && stepNow != CompareStep) ||
           current == State::NeedsFolder || current == State::ChooseDrive;
}

void FirmwareUpdate::cancel()
{
    if (!cancellable())
        return;
    poll.stop();
    // Depends on the order of the Step values: only BackupStep and RebootStep come before
    // DriveStep. In RebootStep the restart is still queued, and the state set by end() makes
    // reboot() return without doing it.
    if (stepNow < DriveStep) {
        end(State::Cancelled, QStringLiteral("Cancelaste la actualización antes de tocar la "
                                             "pistola: sigue como estaba.%1")
                                  .arg(keptNote()));
        return;
    }
    if (stepNow == ReturnStep) {
        end(State::Cancelled, QStringLiteral("Dejaste de esperar a la pistola. Cuando vuelva, "
                                             "elegila en «Puerto COM» y fijate su versión de "
                                             "firmware.%1")
                                  .arg(keptNote()));
        return;
    }
    // A running update that reaches this point is in DriveStep: the restart was already requested
    // but no file has been written, so replugging is the advice.
    end(State::Cancelled,
        QStringLiteral("Cancelaste la actualización: no se copió nada. La pistola quedó en modo "
                       "bootloader; %1%2")
            .arg(replugText().toLower(), keptNote()));
}

QString FirmwareUpdate::keptNote() const
{
    if (backupPlace.isEmpty())
        return QString();
    return QStringLiteral(" Tu copia de seguridad quedó guardada en %1.")
        .arg(QDir::toNativeSeparators(backupPlace));
}

// State and text are set before the signal, so slots read the final values. Clearing data frees
// the firmware bytes, which means another run has to go through prepare() again.
void FirmwareUpdate::end(State state, const QString &message)
{
    poll.stop();
    current = state;
    text = message;
    data.clear();
    emit stateChanged(current);
}
