/*
 * Sends the app's settings to the gun and asks it to store them. CommitSettings runs the sequence:
 * begin, wait for ready, toggles, pins, settings, buttons, profiles, USB identity, save. BatchSend
 * turns a table's keyed fields into records, and SendAndCheckEcho passes each one only once the
 * gun has repeated it. The first record that fails ends the upload, so the save command goes out
 * only after every record sent was echoed.
 */
#include "app_common.h"
#include "appserial.h"
#include "serialcommands.h"

#include <cstring>

namespace {
constexpr int replyTimeoutMs = 1000;
constexpr int maxSends = 3;
constexpr qsizetype pinArraySize = App_Common::inputsCount;

// The command that puts one record of a table; 0 for a table that is not sent as records.
quint8 putCommand(App_Common::TableKind kind)
{
    using App_Common::TableKind;
    using namespace SerialCommands;
    switch (kind) {
    case TableKind::toggles:
        return CmdPutToggle;
    case TableKind::pins:
        return CmdPutPin;
    case TableKind::settings:
        return CmdPutSetting;
    case TableKind::buttons:
        return CmdPutButton;
    case TableKind::profiles:
        return CmdPutProfileField;
    case TableKind::usbIdentity:
        return 0;
    }
    return 0;
}
} // namespace

// Sends one record until the gun echoes it back unchanged (the record minus its command
// byte), at most three times.
bool AppSerial::SendAndCheckEcho(const QByteArray &record, const QByteArray &echo)
{
    // Only a missing or wrong echo is retried, with up to one second for each; a failed send gives
    // up at once. An echo longer than nameBuffer can never match, as ReadEcho reads no more than
    // that.
    for (int send = 0; send < maxSends; ++send) {
        if (send > 0)
            port.readAll(); // the rest of a wrong echo must not spoil the next comparison
        if (!OneShotSend(record, true))
            return false;
        if (ReadEcho(echo, replyTimeoutMs))
            return true;
    }
    return false;
}

bool AppSerial::BatchSendSettings(const void *source, const KeyMap &keyMap, uint64_t stride,
                                  uint64_t profileIndex)
{
    const App_Common::TableDesc *described = App_Common::findTable(keyMap, stride);
    if (!described) {
        qWarning("BatchSendSettings: no table has this key map with stride %llu",
                 static_cast<unsigned long long>(stride));
        return false;
    }
    return BatchSend(*described, source, profileIndex);
}

bool AppSerial::BatchSend(const App_Common::TableDesc &table, const void *source,
                          uint64_t profileIndex)
{
    using namespace App_Common;
    using namespace SerialCommands;
    const quint8 command = putCommand(table.kind);
    // The USB identity has no record command, so its table is refused here; CommitSettings sends
    // it whole instead.
    if (command == 0 || source == nullptr || table.keys == nullptr)
        return false;
    const bool profile = table.kind == TableKind::profiles;
    const qsizetype stride = table.width;
    const auto *bytes = static_cast<const char *>(source);

    for (auto it = table.keys->cbegin(); it != table.keys->cend(); ++it) {
        const int index = it.value();
        if (index < 0)
            continue;
        if (table.kind == TableKind::buttons && index >= inputFuncEditableButtons)
            continue;
        if (profile && !profileFieldUploaded(index))
            continue;
        // Keys are unique, so "CurrentProf" goes out once per profile.
        const bool currentProf = profile && index == currentProfIndex;

        QByteArray value;
        if (currentProf) {
            // The chosen profile is held by the board, not by a profile's row, and only its low
            // byte is sent.
            value.append(char(board.currentProfile & 0xFF));
        } else {
            const qsizetype width = profile ? profileFieldWidth(index) : stride;
            const qsizetype offset = qsizetype(index) * stride;
            // A field that would reach past the end of its row is left out and the batch goes on,
            // so source is never read beyond rowBytes.
            if (offset + width > table.rowBytes)
                continue;
            value = QByteArray(bytes + offset, width);
        }

        const QByteArray &key = it.key();
        // Command byte, key, NUL, length, profile byte where there is one, value. The 11 letters
        // of "CurrentProf" give 1 + 11 + 2 + 0 + 1 = 15 bytes. The length byte counts the value
        // alone, not the profile byte before it.
        const qsizetype recordSize =
            1 + key.size() + 2 + (profile && !currentProf ? 1 : 0) + value.size();
        if (recordSize > qsizetype(sizeof sendBuffer))
            return false;
        char *out = sendBuffer;
        *out++ = char(command);
        memcpy(out, key.constData(), size_t(key.size()));
        out += key.size();
        *out++ = '\0';
        *out++ = char(value.size());
        if (profile && !currentProf)
            *out++ = char(profileIndex);
        memcpy(out, value.constData(), size_t(value.size()));

        const QByteArray record(sendBuffer, int(recordSize));
        if (!SendAndCheckEcho(record, record.mid(1)))
            return false;
    }
    return true;
}

bool AppSerial::CommitSettings()
{
    using namespace App_Common;
    using namespace SerialCommands;
    if (!port.isOpen())
        return false;
    emit Serial_SetProgressRange(8);
    if (!OneShotSend(CmdBeginUpload(), true))
        return false;

    emit Serial_ProgressUpdate(0, "Esperando a la placa...");
    // The gun says it is ready with AA; one that never does only delays the upload.
    char c = 0;
    // Each byte other than AA is dropped and starts a fresh one-second wait, within the whole
    // transfer's deadline; silence ends the loop and the upload goes on.
    while (WaitForReply(QDeadlineTimer(replyTimeoutMs)) && port.getChar(&c) &&
           quint8(c) != UploadReady) {
    }
    // Bytes left unread here would be taken for the first record's echo; whole live messages at
    // their head are kept.
    ClearKeepingLive();

    emit Serial_ProgressUpdate(1, "Enviando opciones...");
    if (!BatchSend(tableDesc(TableKind::toggles), boolSettings[0], 0))
        return false;

    emit Serial_ProgressUpdate(2, "Enviando mapa de pines...");
    char pins[pinArraySize];
    // BatchSend reads its values from a flat row by index, so the pin of input n is laid at byte
    // n.
    for (int input = 0; input < inputsCount; ++input)
        pins[input] = char(inputPin(input));
    if (!BatchSend(tableDesc(TableKind::pins), pins, 0))
        return false;

    emit Serial_ProgressUpdate(3, "Enviando ajustes...");
    if (!BatchSend(tableDesc(TableKind::settings), settingsTable[0], 0))
        return false;

    emit Serial_ProgressUpdate(4, "Enviando botones...");
    if (!BatchSend(tableDesc(TableKind::buttons), inputFuncTable[0], 0))
        return false;

    emit Serial_ProgressUpdate(5, "Enviando perfiles...");
    for (qsizetype j = 0; j < profilesTable.size(); ++j) {
        if (!BatchSend(tableDesc(TableKind::profiles), &profilesTable.at(j), uint64_t(j)))
            return false;
    }

    emit Serial_ProgressUpdate(6, "Enviando ID TinyUSB...");
    const QByteArray identity(reinterpret_cast<const char *>(&tinyUSBtable),
                              int(sizeof tinyUSBtable));
    // No key or length goes with the identity: the struct's bytes follow the command directly, and
    // the echo is those same bytes.
    if (!SendAndCheckEcho(QByteArray(1, char(CmdPutUsbId)) + identity, identity))
        return false;

    emit Serial_ProgressUpdate(7, "Guardando...");
    if (!OneShotSend(char(CmdSave), true))
        return false;
    QByteArray confirmation;
    // Only FC 01 counts as stored; unlike a record, the save command is not sent again when the
    // reply is wrong or late.
    if (!ReadReply(2, replyTimeoutMs, confirmation) || confirmation != SaveConfirmed())
        return false;

    emit Serial_ProgressUpdate(8, nullptr);
    ClearKeepingLive();
    return true;
}
