/*
 * Opens the conversation with a gun whose port is already open: sends the dock command, reads the
 * one-line answer and fills the board data and USB identity from it. The line is only peeked at
 * until the parser calls it complete, and then exactly its bytes are taken, so whatever follows
 * stays for the next reader. If no reply comes, or the line has fewer than three fields, the user
 * is offered a reboot and docking fails before any board field is written here.
 */
#include "app_common.h"
#include "appserial.h"
#include "consolelog.h"
#include "dockline.h"
#include "serialcommands.h"

#include <cstring>

namespace {
constexpr int dockLineTimeoutMs = 1000;
constexpr int usbIdentitySize = int(sizeof(App_Common::tinyUSBtable_t));
static_assert(usbIdentitySize == DockLine::identitySize);
} // namespace

// Waits for the line until it is complete or the time-out passes, then takes exactly its bytes.
QList<QByteArray> AppSerial::ReadDockLine()
{
    // Shared by the wait for the first byte and every later one, so the whole line has 1000 ms,
    // not each byte.
    const QDeadlineTimer deadline(dockLineTimeoutMs);
    WaitForReply(deadline);
    for (;;) {
        const QByteArray waiting = port.peek(DockLine::maxLength);
        // The parser keeps no state and starts over on each pass. With 2 * 257 + 18 + 1 + 64 + 1 =
        // 598 bytes waiting the line cannot grow further, so it is parsed as final.
        DockLine::Result line = DockLine::parse(waiting, waiting.size() >= DockLine::maxLength);
        // The peeked bytes are still in the port, so the wait is for one more than those; asking
        // for just one would be met at once.
        if (!line.complete && WaitForBytes(waiting.size() + 1, deadline))
            continue;
        // Peeks again for bytes that came since the last look. If nothing came at all, the final
        // parse gives one empty field, which Dock turns down.
        if (!line.complete)
            line = DockLine::parse(port.peek(DockLine::maxLength), true);
        port.read(line.consumed);
        return line.fields;
    }
}

bool AppSerial::Dock()
{
    using namespace App_Common;
    // A pseudo-terminal refuses DTR; the gun does not need it to answer.
    port.setDataTerminalReady(true);
    port.clearError();
    ClearKeepingLive();
    if (!OneShotSend(SerialCommands::CmdDock(), true)) {
        QMessageBox::warning(
            nullptr, QStringLiteral("¡No llegaron los datos! (¿estado estancado?)"),
            QStringLiteral("Se detectó el dispositivo, pero la solicitud inicial de ajustes no "
                           "llegó a tiempo.\nEsto puede pasar si la app se cerró de forma "
                           "inesperada y la pistola quedó en un estado estancado.\n\nProbá "
                           "seleccionar el dispositivo de nuevo."),
            QMessageBox::Ok);
        RequestToReboot();
        return false;
    }
    const QList<QByteArray> fields = ReadDockLine();
    if (fields.size() < 3) {
        QByteArray joined;
        for (const QByteArray &field : fields)
            joined += (joined.isEmpty() ? QByteArray() : QByteArray(" ")) + field;
        qCInfo(zeltaConsole, "Port did not respond with expected response! Got: %s",
               joined.constData());
        RequestToReboot();
        return false;
    }

    // Dock reports step 1 of the 6; GetSettings reports the other five.
    emit Serial_SetProgressRange(6);
    emit Serial_ProgressUpdate(1, "Leyendo datos de la placa");

    board.versionNumber = fields.at(0);
    qCInfo(zeltaConsole, "Version number: %s", board.versionNumber.constData());
    board.boardType = fields.at(1);
    qCInfo(zeltaConsole, "Board type: %s", board.boardType.constData());
    board.architecture = SVPresets.architectureOf(QString::fromLatin1(board.boardType)).toLatin1();

    // The parser may return 19 bytes when none of them ends the field, or fewer than 18 for a
    // short identity. Cutting and then padding makes it exactly 18 (12 bytes get 6 NULs), so the
    // copy below never reads past the end.
    QByteArray identity = fields.at(2).left(usbIdentitySize);
    identity.append(usbIdentitySize - identity.size(), '\0');
    memcpy(&tinyUSBtable, identity.constData(), usbIdentitySize);
    commitBaseline(TableKind::usbIdentity);

    if (fields.size() > 3 && !fields.at(3).isEmpty() &&
        quint8(fields.at(3).at(0)) == SerialCommands::CameraFailed) {
        // A failed camera does not fail the dock: the box does not block, and the download goes on
        // to read the settings.
        ShowError("Error del dispositivo: ¡cámara no disponible!",
                  "<p>Los datos recibidos de la placa indican que la cámara está en mal "
                  "estado.<br>Esto puede pasar, por ejemplo, si los cables de la cámara están "
                  "cruzados<br>(cable de datos al pin de reloj y cable de reloj al pin de "
                  "datos),<br>o si los pines de la cámara están cableados a otro componente,<br>"
                  "como un botón o una salida de retroalimentación.</p><p>Podés cambiar los "
                  "pines de la cámara en la pestaña <i>Distribución de pines</i><br>(menú <i>Ayuda "
                  "→ Configuración avanzada</i>) si deberían "
                  "estar en otros GPIO;<br>de lo contrario, hay que volver a soldar los cables de "
                  "la cámara para resolver el error.</p>",
                  QMessageBox::Warning);
    }
    return true;
}
