#pragma once

#include "portholders.h"
#include "portsource.h"
#include "tablerules.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QHash>
#include <QList>
#include <QMessageBox>
#include <QMutex>
#include <QObject>
#include <QSerialPort>
#include <QString>
#include <QStringList>

#include <atomic>
#include <cstdint>

// The serial link to the gun: port discovery, one-shot commands, the settings download and
// the settings upload. Transfers block the GUI thread; every wait ends when the bytes needed
// have arrived or its time-out has passed.
class AppSerial : public QObject
{
    Q_OBJECT

public:
    using KeyMap = QHash<QByteArray, int>;

    explicit AppSerial(QObject *parent = nullptr);
    ~AppSerial() override;

    // Port discovery (portscan.cpp). SearchPorts runs on a worker thread.
    bool SearchPorts();
    static QStringList GeneratePortsList(const QList<PortInfo> &ports);
    // Text of a device selector entry: "name (description)".
    static QString PortEntryText(const PortInfo &port);
    void setPortSource(PortSource source);

    // One-shot commands (commands.cpp).
    bool OneShotSend(char byte, bool waitForReply);
    bool OneShotSend(const char *data, unsigned length, bool waitForReply);
    bool OneShotSend(const QByteArray &bytes, bool waitForReply);
    void RequestToReboot();
    void RebootToBootldr();
    void Disconnect();

    // The single non-modal error box (errorbox.cpp).
    void ShowError(const char *title, const char *text, QMessageBox::Icon icon);

    // Settings download (download.cpp, docking.cpp).
    bool GetSettings(const QString &entryText);
    // Finds the table from its key map and stride and reads its batch (BatchStore).
    bool BatchStoreSettings(void *table, const KeyMap &keyMap, uint64_t stride);
    // Reads one record batch of `table` into `row` (see RecordStore::store).
    bool BatchStore(const App_Common::TableDesc &table, void *row);
    QByteArray RecvDataName();

    // Settings upload (upload.cpp).
    bool CommitSettings();
    // Finds the table from its key map and stride and sends it (BatchSend).
    bool BatchSendSettings(const void *source, const KeyMap &keyMap, uint64_t stride,
                           uint64_t profileIndex);
    // Sends the records of `table` from `source` (its working row, the 31-byte pin array or
    // one profile), each echoed and checked.
    bool BatchSend(const App_Common::TableDesc &table, const void *source, uint64_t profileIndex);

    // Live messages that came ahead of a transfer's replies, whole and in arrival order, for
    // the live decoder once the transfer is over; taking them empties the store.
    QByteArray TakeLiveAside();

    QSerialPort port;
    // Guarded by portsMutex: the scan replaces them on a worker thread.
    QList<PortInfo> portsList;
    QStringList portNames;
    // Every port the last scan listed, guns or not, and whether a scan has ended yet: what
    // shows every port (the connection doctor) reads them instead of listing the ports again.
    QList<PortInfo> scannedPorts;
    bool portsScanned = false;
    // Who holds each gun's port, as the last scan found when holdersWanted was set (the
    // connection doctor is open and tells it on every scan): the scan looks on its own thread.
    QHash<QString, PortHolders::Finding> scannedHolders;
    std::atomic<bool> holdersWanted{false};
    QMessageBox errorBox;
    char nameBuffer[64] = {};
    char sendBuffer[64] = {};
    // Held by the scan from its comparison to its replacement, and by readers of the lists.
    mutable QMutex portsMutex;

signals:
    void Serial_SetProgressRange(const int &steps);
    void Serial_ProgressUpdate(const int &step, const char *text);

private:
    // Waits (serialwait.cpp).
    bool WaitForBytes(qint64 count, const QDeadlineTimer &deadline);
    bool WaitForBytes(qint64 count, int timeoutMs);
    bool ReadExactly(qint64 count, int timeoutMs, QByteArray &out);
    bool ReadEcho(const QByteArray &expected, int timeoutMs);
    // The first reply to a request: reads `count` bytes after any live messages ahead of it.
    bool ReadReply(qint64 count, int timeoutMs, QByteArray &out);
    bool WaitForReply(const QDeadlineTimer &deadline, int replyStart = -1);
    void SetAside(const QByteArray &message);
    void ClearKeepingLive();

    // Opens the port for this app alone, or tells the user why not (portopen.cpp).
    bool OpenAlone(const QString &location, const QString &shownName);

    // Docking (docking.cpp).
    bool Dock();
    QList<QByteArray> ReadDockLine();

    // Download helpers (download.cpp, batchstore.cpp).
    bool RequestTable(quint8 command, const char *failureLine);
    bool StoreRecord(const App_Common::TableDesc &table, void *row, const QByteArray &key,
                     QByteArray &ack);

    // Upload helpers (upload.cpp).
    bool SendAndCheckEcho(const QByteArray &record, const QByteArray &echo);

    PortSource portSource;
    QByteArray liveAside;
    // Every wait ends by this one too; set for the length of a download.
    QDeadlineTimer transferDeadline{QDeadlineTimer::Forever};
};
