#include "model/app_common.h"
#include "serial/appserial.h"
#include "serial/serialcommands.h"

#include <cstring>

namespace {
constexpr int replyTimeoutMs = 1000;
constexpr int maxSends = 3;
constexpr qsizetype pinArraySize = App_Common::inputsCount;

// Bytes of the source each command reads from; a value never comes from past its end.
qsizetype sourceCapacity(quint8 command)
{
    using namespace App_Common;
    using namespace SerialCommands;
    switch (command) {
    case CmdPutToggle:
        return qsizetype(sizeof boolSettings[0]);
    case CmdPutPin:
        return pinArraySize;
    case CmdPutSetting:
        return qsizetype(sizeof settingsTable[0]);
    case CmdPutButton:
        return qsizetype(sizeof inputFuncTable[0]);
    case CmdPutProfileField:
        return qsizetype(sizeof(profilesTable_t));
    default:
        return 0;
    }
}

quint8 commandFor(const void *source, const AppSerial::KeyMap &keyMap)
{
    using namespace App_Common;
    using namespace SerialCommands;
    if (source == boolSettings[0])
        return CmdPutToggle;
    if (source == inputFuncTable[0])
        return CmdPutButton;
    if (&keyMap == &SVPresets.inputsIndex)
        return CmdPutPin;
    if (source == settingsTable[0])
        return CmdPutSetting;
    if (&keyMap == &SVPresets.profilesTableIndex)
        return CmdPutProfileField;
    return 0;
}
} // namespace

// Sends one record until the gun echoes it back unchanged (the record minus its command
// byte), at most three times.
bool AppSerial::SendAndCheckEcho(const QByteArray &record, const QByteArray &echo)
{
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
    using namespace App_Common;
    using namespace SerialCommands;
    const quint8 command = commandFor(source, keyMap);
    if (command == 0 || source == nullptr)
        return false;
    const bool profile = command == CmdPutProfileField;
    const qsizetype capacity = sourceCapacity(command);
    const auto *bytes = static_cast<const char *>(source);

    for (auto it = keyMap.cbegin(); it != keyMap.cend(); ++it) {
        const int index = it.value();
        if (index < 0)
            continue;
        if (command == CmdPutButton && index >= inputFuncEditableButtons)
            continue;
        if (profile && index < 8)
            continue;
        // Keys are unique, so "CurrentProf" goes out once per profile.
        const bool currentProf = profile && index == currentProfIndex;

        QByteArray value;
        if (currentProf) {
            value.append(char(board.currentProfile & 0xFF));
        } else {
            const qsizetype width =
                profile && index == profileFieldCount ? profileNameSize : qsizetype(stride);
            const qsizetype offset = qsizetype(index) * (profile ? 4 : qsizetype(stride));
            if (offset + width > capacity)
                continue;
            value = QByteArray(bytes + offset, width);
        }

        const QByteArray &key = it.key();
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
    while (WaitForBytes(1, replyTimeoutMs) && port.getChar(&c) && quint8(c) != UploadReady) {
    }
    port.clear(QSerialPort::AllDirections);

    emit Serial_ProgressUpdate(1, "Enviando opciones...");
    if (!BatchSendSettings(boolSettings[0], SVPresets.boolSettingsIndex, 1, 0))
        return false;

    emit Serial_ProgressUpdate(2, "Enviando mapa de pines...");
    // An input missing from the map goes out unmapped (FF), never as GPIO 0.
    char pins[pinArraySize];
    for (int input = 0; input < inputsCount; ++input)
        pins[input] = char(inputsMap.value(uint8_t(input), int8_t(-1)));
    if (!BatchSendSettings(pins, SVPresets.inputsIndex, 1, 0))
        return false;

    emit Serial_ProgressUpdate(3, "Enviando ajustes...");
    if (!BatchSendSettings(settingsTable[0], SVPresets.settingsTableIndex, 4, 0))
        return false;

    emit Serial_ProgressUpdate(4, "Enviando botones...");
    if (!BatchSendSettings(inputFuncTable[0], SVPresets.inputsIndex, 6, 0))
        return false;

    emit Serial_ProgressUpdate(5, "Enviando perfiles...");
    for (qsizetype j = 0; j < profilesTable.size(); ++j) {
        if (!BatchSendSettings(&profilesTable.at(j), SVPresets.profilesTableIndex, 4, uint64_t(j)))
            return false;
    }

    emit Serial_ProgressUpdate(6, "Enviando ID TinyUSB...");
    const QByteArray identity(reinterpret_cast<const char *>(&tinyUSBtable),
                              int(sizeof tinyUSBtable));
    if (!SendAndCheckEcho(QByteArray(1, char(CmdPutUsbId)) + identity, identity))
        return false;

    emit Serial_ProgressUpdate(7, "Guardando...");
    if (!OneShotSend(char(CmdSave), true))
        return false;
    QByteArray confirmation;
    if (!ReadExactly(2, replyTimeoutMs, confirmation) || confirmation != SaveConfirmed())
        return false;

    emit Serial_ProgressUpdate(8, nullptr);
    port.clear(QSerialPort::AllDirections);
    return true;
}
