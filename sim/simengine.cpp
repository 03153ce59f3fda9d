/*
 * Turns the app's bytes into commands and queues the answers as timed chunks. feed() appends to
 * the input buffer and parseOne() takes commands off its front until one is incomplete; dispatch()
 * acts on them, and the output waits in the outbox for takeOutput(). Work that depends on time
 * runs in tick(), which the driver calls when nextDeadline() has passed. Two configurations are
 * held, the committed one and the working one, and a power cycle copies the first over the second.
 * Injected faults are consulted along the way and can drop, swap, split or cut off replies.
 */
#include "simengine.h"

#include "simhostile.h"
#include "simkeys.h"
#include "simlive.h"
#include "simrecords.h"

#include <QElapsedTimer>
#include <QString>
#include <algorithm>
#include <memory>

namespace {
// Spacing of 1-byte writes, so that the app really sees the reply in pieces.
constexpr int SplitDelayMs = 1;
// How long a bare "06 p" waits for a following "07 x" before it counts as a selection.
constexpr int LoneProfileMs = 30;
// A command that has not come in whole after this long is dropped.
constexpr qint64 StaleInputMs = 500;
} // namespace

SimEngine::SimEngine(const SimConfig &cfg) : stored(cfg), working(cfg)
{
    // std::function needs a copyable target, so the lambda shares ownership of the timer, which
    // lives as long as the clock does.
    auto timer = std::make_shared<QElapsedTimer>();
    timer->start();
    clock = [timer] {
        return timer->elapsed();
    };
    irBase = {560, 300, 1360, 300, 560, 780, 1360, 780, 960, 540, 990, 560};
}

SimEngine::~SimEngine() = default;

void SimEngine::setClock(std::function<qint64()> nowMs)
{
    clock = std::move(nowMs);
}

void SimEngine::setNoteSink(std::function<void(const QString &)> sink)
{
    notes = std::move(sink);
}

void SimEngine::note(const QString &text)
{
    if (notes)
        notes(text);
}

void SimEngine::setConfig(const SimConfig &cfg)
{
    stored = cfg;
    working = cfg;
}

// Changes not yet committed are lost here, along with half-read input and unsent output. Faults,
// the IR interval and the press interval survive; the press timer starts afresh with a full
// interval, while IR sending stops because its deadline is cleared.
void SimEngine::powerCycle()
{
    working = stored;
    in.clear();
    outbox.clear();
    batchState = Batch();
    calibration = SimCalibration();
    swallowedPresses.clear();
    isDocked = false;
    bootloader = false;
    hungUp = false;
    testMode = false;
    irNext = -1;
    loneProfileDeadline = -1;
    pressDown = false;
    pressNext = pressInterval > 0 ? clock() + pressInterval : -1;
}

QList<SimChunk> SimEngine::takeOutput()
{
    QList<SimChunk> taken;
    // Swapping leaves the outbox empty, so a chunk is handed out once.
    taken.swap(outbox);
    return taken;
}

void SimEngine::out(const QByteArray &bytes, int delayMs)
{
    if (bytes.isEmpty() || hungUp)
        return;
    if (!hasFault(SimFault::SplitWrites)) {
        outbox.append({bytes, delayMs, false});
        return;
    }
    // The caller's delay stays on the first byte only: three bytes with a delay of 30 go out after
    // 30, 1 and 1 ms.
    for (int i = 0; i < bytes.size(); ++i)
        outbox.append(
            {bytes.mid(i, 1), i == 0 ? qMax(delayMs, SplitDelayMs) : SplitDelayMs, false});
}

void SimEngine::reply(const QByteArray &bytes)
{
    // Anything liveFirst() queues precedes the answer, and so does the hostile flood below. Code
    // that calls out() directly skips both.
    liveFirst(answering);
    if (hostile) {
        out(hostile->flood());
        out(hostile->reply(bytes));
    } else {
        out(bytes);
    }
}

void SimEngine::hangUp()
{
    if (hungUp)
        return;
    note(QStringLiteral("vanishing (pty closed)"));
    // Appended directly because out() discards empty chunks. Output queued earlier still precedes
    // the hang-up, and once hungUp is set out() and feed() do nothing until a power cycle.
    outbox.append({QByteArray(), 0, true});
    hungUp = true;
}

void SimEngine::setFault(const SimFaultSpec &f)
{
    // At most one fault of a kind is held, so setting it again replaces the command filter and the
    // counters. SimFault::None leaves the other faults in place.
    faults.erase(std::remove_if(faults.begin(), faults.end(),
                                [&](const SimFaultSpec &x) { return x.kind == f.kind; }),
                 faults.end());
    if (f.kind == SimFault::None)
        return;
    faults.append(f);
    if (f.kind == SimFault::Hostile)
        hostile = std::make_unique<SimHostile>(f.seed);
}

void SimEngine::clearFaults()
{
    faults.clear();
    // reply() and parseOne() test this pointer and not the fault list, so both have to be cleared
    // together.
    hostile.reset();
}

bool SimEngine::hasFault(SimFault kind) const
{
    for (const SimFaultSpec &f : faults) {
        if (f.kind == kind)
            return true;
    }
    return false;
}

quint32 SimEngine::hostileSeed() const
{
    return hostile ? hostile->seed() : 0;
}

SimFaultSpec *SimEngine::fault(SimFault kind, quint8 cmd)
{
    for (SimFaultSpec &f : faults) {
        // A fault whose command is 0 applies to every command.
        if (f.kind == kind && (f.command == 0 || f.command == cmd))
            return &f;
    }
    return nullptr;
}

// For faults that strike once, at the count-th matching command (counted from 0).
bool SimEngine::strikesNow(SimFault kind, quint8 cmd)
{
    SimFaultSpec *f = fault(kind, cmd);
    // With count 2 the first two matching commands pass, the third strikes and later ones pass
    // again. Commands that don't match are not counted.
    return f && f->seen++ == f->count;
}

// Under Vanish, the gun is gone when the count-th matching command has come in whole.
bool SimEngine::vanishes(quint8 cmd)
{
    if (!strikesNow(SimFault::Vanish, cmd))
        return false;
    hangUp();
    return true;
}

void SimEngine::feed(const QByteArray &bytes)
{
    if (bootloader || hungUp)
        return;
    const qint64 t = clock();
    if (!in.isEmpty() && t - lastInput > StaleInputMs) {
        // Like the firmware's read time-out: a command left half-sent is given up, so that
        // a confused peer cannot wedge the gun.
        note(QStringLiteral("dropping %1 stale bytes").arg(in.size()));
        in.clear();
        batchState.active = false;
    }
    lastInput = t;
    in.append(bytes);
    // New bytes settle or restart the wait: parsing arms the deadline again if the buffer still
    // holds just a bare profile command.
    loneProfileDeadline = -1;
    while (!in.isEmpty() && parseOne()) {
    }
}

void SimEngine::tick()
{
    const qint64 t = clock();
    if (loneProfileDeadline >= 0 && t >= loneProfileDeadline) {
        loneProfileDeadline = -1;
        if (in.size() >= 2 && quint8(in[0]) == SimCmd::Profile) {
            const int p = quint8(in[1]);
            // Handled here and not through dispatch(), which would see the same two bytes and
            // start waiting again.
            in.remove(0, 2);
            selectProfile(p);
            while (!in.isEmpty() && parseOne()) {
            }
        }
    }
    if (irNext >= 0 && t >= irNext)
        irTick();
    if (pressNext >= 0 && t >= pressNext)
        pressTick();
}

qint64 SimEngine::nextDeadline() const
{
    qint64 next = -1;
    for (qint64 t : {loneProfileDeadline, irNext, pressNext}) {
        // Negative deadlines are switched off, so -1, 1200 and 900 give 900.
        if (t >= 0 && (next < 0 || t < next))
            next = t;
    }
    return next;
}

// Consumes one command (or one echo) from `in`; false when it has to wait for more bytes.
bool SimEngine::parseOne()
{
    if (batchState.active) {
        // One matching byte is enough to hand the buffer to takeEcho(). With a hostile engine any
        // printable ASCII byte counts too.
        const bool echoFirstByte =
            !batchState.expected.isEmpty() && in[0] == batchState.expected[0];
        const bool printable = quint8(in[0]) >= 0x20 && quint8(in[0]) < 0x7F;
        if (echoFirstByte || (hostile && printable))
            return takeEcho();
        // Not an echo: the app gave up on the batch and says something else.
        batchState.active = false;
    }
    const quint8 cmd = quint8(in[0]);
    // Only the command byte is dropped below, so commands that store data are exempt; their
    // payload would otherwise be parsed as commands.
    if (fault(SimFault::NoReply, cmd) && !SimRecords::isPutCommand(cmd) &&
        cmd != SimCmd::PutUsbId) {
        note(QStringLiteral("ignoring command %1").arg(cmd, 2, 16, QLatin1Char('0')));
        in.remove(0, 1);
        return true;
    }
    return dispatch(cmd);
}

// Returning false means the command is incomplete and its bytes stay in the buffer, so the next
// feed() starts again from the same command byte. Returning true means something was consumed and
// parsing may go on.
bool SimEngine::dispatch(quint8 cmd)
{
    answering = cmd;
    const auto needs = [this](int n) {
        return in.size() >= n;
    };
    // The 0 is a placeholder for an argument that has not arrived; cases that use it check
    // needs(2) first.
    const quint8 arg = in.size() > 1 ? quint8(in[1]) : 0;
    switch (cmd) {
    case SimCmd::Dock:
        if (!needs(2))
            return false;
        in.remove(0, 2);
        if (arg == SimCmd::DockArg && !crossReply(cmd))
            dock();
        return true;
    case SimCmd::Undock:
        in.remove(0, 1);
        // During a calibration this command only cancels it and the gun stays docked; a second one
        // is needed to undock.
        if (calibration.active()) {
            note(QStringLiteral("calibration cancelled by the app"));
            out(calibration.cancel());
        } else if (isDocked) {
            note(QStringLiteral("undocked"));
            isDocked = false;
        }
        return true;
    case SimCmd::BeginUpload:
        if (!needs(2))
            return false;
        in.remove(0, 2);
        if (!crossReply(cmd))
            beginUpload();
        return true;
    case SimCmd::PutUsbId:
        return putUsbId();
    case SimCmd::Save:
        in.remove(0, 1);
        if (!crossReply(cmd))
            save();
        return true;
    case SimCmd::Profile:
        if (!needs(2))
            return false;
        // The third byte decides the meaning. 06 02 alone waits 30 ms and then selects profile 2,
        // 06 02 07 01 calibrates profile 2 with parameter 1, and 06 02 followed by another byte
        // selects at once and leaves that byte for the next round.
        if (in.size() == 2) {
            loneProfileDeadline = clock() + LoneProfileMs;
            return false;
        }
        if (quint8(in[2]) != SimCmd::Calibrate) {
            in.remove(0, 2);
            selectProfile(arg);
            return true;
        }
        // No deadline is armed here, so an unfinished calibration request stays until its last
        // byte comes or feed() drops it as stale.
        if (!needs(4))
            return false;
        calibrate(arg, quint8(in[3]));
        in.remove(0, 4);
        return true;
    case SimCmd::PollAccessories:
        in.remove(0, 1);
        // The order matters: once the gun has vanished, neither the swapped reply nor the real one
        // is attempted.
        if (!vanishes(cmd) && !crossReply(cmd))
            reply(SimLive::accessories(accessoryStatus()));
        return true;
    case SimCmd::PairPedal:
    case SimCmd::ForgetPedal:
        in.remove(0, 1);
        oneShot(cmd, 0);
        return true;
    case SimCmd::TestMode:
    case SimCmd::Solenoid:
    case SimCmd::Rumble:
    case SimCmd::LedRed:
    case SimCmd::LedGreen:
    case SimCmd::LedBlue:
    case SimCmd::ClearEeprom:
    case SimCmd::Bootloader:
        if (!needs(2))
            return false;
        in.remove(0, 2);
        oneShot(cmd, arg);
        return true;
    default:
        break;
    }
    if (SimRecords::isReadCommand(cmd)) {
        in.remove(0, 1);
        if (!crossReply(cmd))
            startBatch(cmd);
        return true;
    }
    // The command byte is still in the buffer, so put() does the consuming.
    if (SimRecords::isPutCommand(cmd))
        return put(cmd);
    // Dropping a single byte lets the parser find the next known command in the stream.
    in.remove(0, 1); // not a command of this firmware
    return true;
}

// Under CrossReply the gun answers `cmd` with what another command gets, and does nothing
// else with it.
bool SimEngine::crossReply(quint8 cmd)
{
    // False tells the caller to carry out the command as usual; true means it has been answered
    // and must not run. The caller has already removed the command's bytes.
    if (!fault(SimFault::CrossReply, cmd))
        return false;
    note(QStringLiteral("answering %1 with another command's reply")
             .arg(cmd, 2, 16, QLatin1Char('0')));
    switch (cmd) {
    case SimCmd::Dock:
        startBatch(SimCmd::ReadToggles);
        break;
    case SimCmd::ReadToggles:
        startBatch(SimCmd::ReadSettings);
        break;
    case SimCmd::ReadSettings:
        startBatch(SimCmd::ReadButtons);
        break;
    case SimCmd::ReadButtons:
        startBatch(SimCmd::ReadProfiles);
        break;
    case SimCmd::ReadProfiles:
        startBatch(SimCmd::ReadPins);
        break;
    case SimCmd::ReadPins:
        startBatch(SimCmd::ReadToggles);
        break;
    case SimCmd::Save:
        out(QByteArray(1, char(SimCmd::BeginUpload)));
        break;
    case SimCmd::BeginUpload:
    case SimCmd::PutUsbId:
        out(QByteArray::fromHex("fc01"));
        break;
    case SimCmd::PollAccessories:
        out(SimLive::profileChanged(working.currentProfile));
        break;
    default:
        out(working.usbIdentity());
        break;
    }
    return true;
}
