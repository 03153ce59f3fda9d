/*
 * Sends commands to the gun and closes the link to it. The single-byte and byte-array overloads
 * both end in the pointer-and-length one, which does the writing, the time-outs and the optional
 * wait for a reply. Rebooting and disconnecting send without waiting and then close the port
 * whatever the send returned, so a silent gun cannot keep it open.
 */
#include "app_common.h"
#include "appserial.h"
#include "serialcommands.h"
#include "zeltalog.h"

namespace {
constexpr int writeTimeoutMs = 1000;
constexpr int replyTimeoutMs = 1000;
} // namespace

bool AppSerial::OneShotSend(char byte, bool waitForReply)
{
    return OneShotSend(&byte, 1, waitForReply);
}

bool AppSerial::OneShotSend(const QByteArray &bytes, bool waitForReply)
{
    return OneShotSend(bytes.constData(), unsigned(bytes.size()), waitForReply);
}

// False covers a closed port, a short write, a write time-out and a missing reply alike. Without
// waitForReply, true says only that the bytes left the port's write buffer, not that the gun read
// them.
bool AppSerial::OneShotSend(const char *data, unsigned length, bool waitForReply)
{
    if (!port.isOpen())
        return false;
    ZeltaLog::bytes(QStringLiteral("TX"), QByteArray(data, int(length)));
    if (port.write(data, qint64(length)) != qint64(length))
        return false;
    // One deadline covers the whole write: each pass waits only for what is left of the 1000 ms,
    // so a port that drains slowly cannot renew it.
    const QDeadlineTimer writeDeadline(writeTimeoutMs);
    while (port.bytesToWrite() > 0) {
        if (writeDeadline.hasExpired() ||
            !port.waitForBytesWritten(int(writeDeadline.remainingTime())))
            return false;
    }
    if (!waitForReply)
        return true;
    // Any byte counts as the reply; the caller reads and checks it.
    return WaitForBytes(1, replyTimeoutMs);
}

void AppSerial::RequestToReboot()
{
    const QMessageBox::StandardButton answer = QMessageBox::critical(
        nullptr, QStringLiteral("Tu ZELTA no respondió"),
        QStringLiteral(
            "<p>La pistola que elegiste no respondió como esperaba la app.</p><p>Antes de nada, "
            "probá desenchufarla, volver a enchufarla y elegirla de nuevo: casi siempre "
            "alcanza.</p><p>Si sigue igual, puede que le haga falta una actualización de "
            "firmware. Escribinos a <b>Corvanta</b> y te ayudamos a ponerla al día.</p><p>"
            "¿Querés reiniciar esta ZELTA en modo carga para actualizarla?</p>"),
        QMessageBox::Yes | QMessageBox::No);
    if (answer == QMessageBox::Yes)
        RebootToBootldr();
}

void AppSerial::RebootToBootldr()
{
    if (App_Common::board.architecture == App_Common::SVPresets.rp2040Arch.toLatin1()) {
        // Opening at 1200 baud and dropping DTR restarts RP2040/RP2350 boards into their
        // USB bootloader. A pseudo-terminal refuses DTR; the close below still happens.
        port.setBaudRate(QSerialPort::Baud1200, QSerialPort::AllDirections);
        port.setDataTerminalReady(false);
        // A refused DTR leaves its error set on the port object; it is dropped here because the
        // refusal is expected.
        port.clearError();
    } else {
        OneShotSend(SerialCommands::CmdBootloader(), false);
    }
    port.close();
}

void AppSerial::Disconnect()
{
    OneShotSend(SerialCommands::CmdDisconnect(), false);
    port.close();
    // No stale port stays selected: the next download must name one.
    port.setPortName(QString());
}
