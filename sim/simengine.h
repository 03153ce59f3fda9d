#pragma once
// The protocol engine of the substitute gun: bytes from the app go in, the gun's bytes come
// out as timed chunks. It knows no port and no thread; SimLink drives it.

#include "simaccessories.h"
#include "simcalibration.h"
#include "simconfig.h"
#include "simfaults.h"

#include <QByteArray>
#include <QList>
#include <QSet>
#include <array>
#include <functional>
#include <memory>

class SimHostile;

struct SimChunk
{
    QByteArray bytes;
    int delayMs = 0;     // wait this long after the previous chunk went out
    bool hangUp = false; // then close the line: the gun vanishes
};

class SimEngine
{
public:
    explicit SimEngine(const SimConfig &cfg = SimConfig::defaults());
    ~SimEngine();

    void setClock(std::function<qint64()> nowMs);
    void setNoteSink(std::function<void(const QString &)> sink); // what the gun does, in words
    void noteText(const QString &text) { note(text); }

    void feed(const QByteArray &bytes); // app -> gun
    void tick();                        // timed work; call when nextDeadline() has passed
    qint64 nextDeadline() const;        // on the clock of setClock(); -1 when none
    QList<SimChunk> takeOutput();

    const SimConfig &committed() const { return stored; }
    const SimConfig &pending() const { return working; }
    int commitCount() const { return commits; }
    void setConfig(const SimConfig &cfg);
    void powerCycle(); // the working state reloads from the committed copy
    // A new firmware went in through the bootloader (simflash.cpp): it reports `version` (and
    // `board`, when given) from now on, its memory wiped when `wiped`; then it boots.
    void flashFirmware(const QByteArray &version, const QByteArray &board, bool wiped);
    bool docked() const { return isDocked; }
    bool inBootloader() const { return bootloader; }

    void setFault(const SimFaultSpec &f);
    void clearFaults();
    bool hasFault(SimFault kind) const;
    quint32 hostileSeed() const;

    // Gun-side actions.
    void sendRaw(const QByteArray &bytes);
    void pressButton(int id);
    void releaseButton(int id);
    void moveStick(int x, int y);
    void setTemperature(int c);
    void changeProfile(int p);
    void deviceError(int code);
    void wipeMemory();
    void caliStage(int stage);
    void caliValue(int type, qint32 value);
    void caliValueFloat(int type, float value);
    void setCaliResult(const SimCalibration::Result &r) { calibration.setResult(r); }
    bool calibrating() const { return calibration.active(); }
    int calibrationProfile() const { return calibration.profile(); }
    void sendIrPoints(const std::array<qint32, 12> &points);
    void setIrPoints(const std::array<qint32, 12> &points) { irBase = points; }
    void setIrInterval(int ms);
    void setIrMotion(bool on) { irMotion = on; }
    bool testModeOn() const { return testMode; }
    // Presses and releases button `id` in turn every `ms` (0: stops), whatever else the gun
    // is doing, as a player hammering a button through a save would.
    void setPressInterval(int ms, int id);
    SimAccessories &accessories() { return accessory; }
    QByteArray accessoryStatus();
    qint64 now() const { return clock(); }

private:
    // simengine.cpp: parsing, output, faults.
    bool parseOne();
    bool dispatch(quint8 cmd);
    void out(const QByteArray &bytes, int delayMs = 0);
    void reply(const QByteArray &bytes);
    void hangUp();
    void note(const QString &text);
    SimFaultSpec *fault(SimFault kind, quint8 cmd);
    bool strikesNow(SimFault kind, quint8 cmd);
    bool vanishes(quint8 cmd);
    bool crossReply(quint8 cmd);
    // simtransfer.cpp: the dock line, batches, upload.
    void dock();
    void startBatch(quint8 cmd);
    void sendNextRecord();
    bool takeEcho();
    bool put(quint8 cmd);
    bool putUsbId();
    void beginUpload();
    void save();
    // simgunside.cpp: what the gun does by itself.
    void selectProfile(int p);
    void calibrate(int p, quint8 param);
    void irTick();
    void pressTick();
    void liveFirst(quint8 cmd);
    void wipe();
    void oneShot(quint8 cmd, quint8 arg);

    std::function<qint64()> clock;
    std::function<void(const QString &)> notes;
    SimConfig stored;
    SimConfig working;
    int commits = 0;
    QByteArray in;
    qint64 lastInput = 0;
    QList<SimChunk> outbox;
    QList<SimFaultSpec> faults;
    std::unique_ptr<SimHostile> hostile;
    bool isDocked = false;
    bool bootloader = false;
    bool hungUp = false;
    qint64 loneProfileDeadline = -1; // a bare "06 p" waits briefly for a following "07 x"

    struct Batch
    {
        bool active = false;
        quint8 cmd = 0;
        QList<QByteArray> records;
        int next = 0;
        QByteArray expected;
    } batchState;

    SimCalibration calibration;
    QSet<int> swallowedPresses; // buttons pressed for the calibration
    SimAccessories accessory;
    bool testMode = false;
    int irInterval = 0;
    bool irMotion = false;
    qint64 irNext = -1;
    std::array<qint32, 12> irBase{};
    int pressInterval = 0;
    int pressId = 0;
    bool pressDown = false;
    qint64 pressNext = -1;
    quint8 answering = 0; // the command being answered
};
