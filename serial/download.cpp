#include "app_common.h"
#include "appserial.h"
#include "consolelog.h"
#include "openfailure.h"
#include "serialcommands.h"

#include <QMutexLocker>
#include <QScopeGuard>

#include <cstring>

namespace {
constexpr char sendFailedLine[] =
    "Couldn't send any data in time! Was it disconnected mid-transaction?";
constexpr char pinsFailedLine[] = "Didn't receive any data in time!";
// A whole download takes well under a second (a few seconds for 256 profiles); no gun that
// answers as it should comes near this.
constexpr int downloadMaxMs = 30000;

template <typename Row> void zeroRows(Row (&table)[2])
{
    memset(table, 0, sizeof table);
}
} // namespace

bool AppSerial::RequestTable(quint8 command, const char *failureLine)
{
    ClearKeepingLive();
    if (OneShotSend(char(command), true))
        return true;
    qCInfo(zeltaConsole, "%s", failureLine);
    return false;
}

bool AppSerial::GetSettings(const QString &entryText)
{
    using namespace App_Common;
    using namespace SerialCommands;

    if (port.isOpen()) {
        OneShotSend(char(CmdUndock), false);
        port.close();
    }
    // The device and name the failure box talks about; a port kept from an earlier gun is
    // only known by its name.
    QString location = port.portName();
    QString shownName = location;
    {
        QMutexLocker lock(&portsMutex);
        for (const PortInfo &info : std::as_const(portsList)) {
            if (PortEntryText(info) == entryText) {
                port.setPortName(info.systemLocation);
                location = info.systemLocation;
                shownName = info.portName;
                break;
            }
        }
    }
    if (port.portName().isEmpty())
        return false;

    port.setBaudRate(QSerialPort::Baud9600, QSerialPort::AllDirections);
    if (!OpenAlone(location, shownName))
        return false;
    // Messages set aside for another gun, or for a download that failed, are not this one's.
    liveAside.clear();
    // However a gun stalls, trickles or repeats itself, the window is not frozen for longer.
    transferDeadline = QDeadlineTimer(downloadMaxMs);
    const auto unbounded =
        qScopeGuard([this] { transferDeadline = QDeadlineTimer(QDeadlineTimer::Forever); });
    if (!Dock())
        return false;

    // The two-row tables: fill the working row, then make the baseline equal to it.
    const auto readRows = [this](quint8 command, TableKind kind, auto &table) {
        if (!RequestTable(command, sendFailedLine))
            return false;
        zeroRows(table);
        if (!BatchStore(tableDesc(kind), table[0]))
            return false;
        commitBaseline(kind);
        return true;
    };

    if (!readRows(CmdReadToggles, TableKind::toggles, boolSettings))
        return false;
    emit Serial_ProgressUpdate(2, "Leyendo ajustes (1)");

    // Pins: a gun on its board's default layout has no pin map to send.
    if (boolSettings[0][rowOf(ToggleKey::CustomPins)]) {
        if (!RequestTable(CmdReadPins, pinsFailedLine))
            return false;
        inputsMap_orig.clear();
        inputsMap.clear();
        if (!BatchStore(tableDesc(TableKind::pins), &inputsMap_orig))
            return false;
    } else {
        inputsMap_orig.clear();
        for (int input = 0; input < inputsCount; ++input)
            inputsMap_orig.insert(uint8_t(input), int8_t(-1));
    }
    inputsMap = inputsMap_orig;

    emit Serial_ProgressUpdate(3, "Leyendo ajustes (2)");
    if (!readRows(CmdReadSettings, TableKind::settings, settingsTable))
        return false;

    emit Serial_ProgressUpdate(4, "Leyendo mapeo de botones");
    if (!readRows(CmdReadButtons, TableKind::buttons, inputFuncTable))
        return false;

    emit Serial_ProgressUpdate(5, "Leyendo perfiles");
    profilesTable.clear();
    profilesTable_orig.clear();
    if (!RequestTable(CmdReadProfiles, sendFailedLine))
        return false;
    if (!BatchStore(tableDesc(TableKind::profiles), nullptr))
        return false;
    commitBaseline(TableKind::profiles);

    emit Serial_ProgressUpdate(6, "¡Datos sincronizados con éxito!");
    ClearKeepingLive();
    return true;
}
