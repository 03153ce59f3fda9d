// SimEngine: what the gun does by itself or on one-shot commands: live messages,
// calibration, IR points, profile changes, accessories, wiping its memory.

#include "simengine.h"

#include "simkeys.h"
#include "simlive.h"

#include <QString>
#include <cmath>

namespace {
// The gun reports the wipe a moment after the command, once its flash is erased.
constexpr int WipeReportMs = 150;
constexpr qint32 IrMotionRadius = 40;
} // namespace

void SimEngine::sendRaw(const QByteArray &bytes)
{
    out(bytes);
}

// A press has two meanings: outside a calibration it is reported, during one it drives the
// calibration and its id is remembered so that releaseButton can drop the matching release.
// Buttons other than the trigger, A, B and C are then swallowed with no effect.
void SimEngine::pressButton(int id)
{
    if (!calibration.active()) {
        out(SimLive::buttonDown(id));
        return;
    }
    // While calibrating the buttons steer the calibration and are not reported, nor is
    // their release, even when it comes after the calibration ended.
    swallowedPresses.insert(id);
    if (id == SimIndex::Trigger)
        out(calibration.trigger(&working));
    else if (id == SimIndex::ButtonA || id == SimIndex::ButtonB)
        out(calibration.restart());
    else if (id == SimIndex::ButtonC)
        out(calibration.cancel());
}

void SimEngine::releaseButton(int id)
{
    // `remove` runs first, so that the entry is used up whether or not a calibration is still
    // running. The second test covers a button pressed before the calibration and let go during
    // it: it is not in the set, yet its release stays unreported.
    if (!swallowedPresses.remove(id) && !calibration.active())
        out(SimLive::buttonUp(id));
}

void SimEngine::moveStick(int x, int y)
{
    out(SimLive::stick(x, y));
}

void SimEngine::setTemperature(int c)
{
    out(SimLive::temperature(c));
}

void SimEngine::changeProfile(int p)
{
    if (p < 0 || p >= working.profiles.size())
        return;
    working.currentProfile = p;
    note(QStringLiteral("profile %1 active").arg(p));
    out(SimLive::profileChanged(p));
}

void SimEngine::selectProfile(int p)
{
    // Only an index that is too large gets a note; a negative one is dropped silently by
    // changeProfile.
    if (p >= working.profiles.size()) {
        note(QStringLiteral("no profile %1").arg(p));
        return;
    }
    changeProfile(p);
}

void SimEngine::deviceError(int code)
{
    if (code == SimLive::CameraError && calibration.active())
        calibration = SimCalibration(); // the camera is gone: the calibration just stops
    out(SimLive::deviceError(code));
}

void SimEngine::calibrate(int p, quint8 param)
{
    if (vanishes(SimCmd::Profile))
        return;
    if (p >= working.profiles.size()) {
        note(QStringLiteral("no profile %1 to calibrate").arg(p));
        return;
    }
    // The parameter packs two values: 0x23 means layout 2 and sensitivity 3.
    note(QStringLiteral("calibrating profile %1 (layout %2, sensitivity %3)")
             .arg(p)
             .arg(param >> 4)
             .arg(param & 0x0F));
    out(calibration.start(p, param));
}

void SimEngine::caliStage(int stage)
{
    out(SimLive::caliMode(stage));
}

void SimEngine::caliValue(int type, qint32 value)
{
    out(SimLive::caliText(type, value));
}

void SimEngine::caliValueFloat(int type, float value)
{
    out(SimLive::caliTextFloat(type, value));
}

void SimEngine::sendIrPoints(const std::array<qint32, 12> &points)
{
    out(SimLive::irPoints(points));
}

void SimEngine::setIrInterval(int ms)
{
    irInterval = qMax(0, ms);
    // -1 means that no tick is due. A tick needs both test mode and a positive interval, so this
    // line has to run again whenever either changes; oneShot sees to that after switching test
    // mode.
    irNext = testMode && irInterval > 0 ? clock() + irInterval : -1;
}

void SimEngine::irTick()
{
    // Works on a copy, so that the circle stays around irBase instead of drifting from tick to
    // tick.
    std::array<qint32, 12> points = irBase;
    if (irMotion) {
        // A slow circle, so that a person sees the points live.
        const double a = double(clock() % 4000) / 4000.0 * 2.0 * M_PI;
        // One turn takes 4000 ms: at clock 1000 the angle is a quarter turn, dx is 0 and dy is 40,
        // so the values at odd indexes drop by 40 and the even ones stay.
        const qint32 dx = qint32(std::lround(IrMotionRadius * std::cos(a)));
        const qint32 dy = qint32(std::lround(IrMotionRadius * std::sin(a)));
        for (size_t i = 0; i < points.size(); i += 2) {
            points[i] -= dx;
            points[i + 1] -= dy;
        }
    }
    out(SimLive::irPoints(points));
    irNext = clock() + irInterval;
}

// Changing the button while the old one is held lets that one go first, or it would stay down for
// the app. With the same button held, pressDown survives and the next tick releases it.
void SimEngine::setPressInterval(int ms, int id)
{
    if (pressDown && pressId != id)
        releaseButton(pressId);
    pressDown = pressDown && pressId == id;
    pressInterval = qMax(0, ms);
    pressId = id;
    pressNext = pressInterval > 0 ? clock() + pressInterval : -1;
}

void SimEngine::pressTick()
{
    if (pressDown)
        releaseButton(pressId);
    else
        pressButton(pressId);
    pressDown = !pressDown;
    // Presses and releases alternate, one per tick, so an interval of 500 ms gives one full press
    // each second.
    pressNext = clock() + pressInterval;
}

void SimEngine::liveFirst(quint8 cmd)
{
    if (fault(SimFault::LiveFirst, cmd))
        out(SimLive::buttonDown(3) + SimLive::stick(0x123, 0x456));
}

QByteArray SimEngine::accessoryStatus()
{
    return accessory.status(clock());
}

void SimEngine::wipeMemory()
{
    wipe();
}

void SimEngine::wipe()
{
    SimConfig fresh = SimConfig::factory();
    // Board, firmware and USB identity are not settings: a wipe leaves them.
    fresh.board = stored.board;
    fresh.version = stored.version;
    fresh.productId = stored.productId;
    fresh.productName = stored.productName;
    fresh.cameraFailed = stored.cameraFailed;
    // Both copies are replaced, so edits not yet saved are lost along with the stored settings.
    stored = working = fresh;
    note(QStringLiteral("memory wiped"));
    out(SimLive::eepromCleared(), WipeReportMs);
}

void SimEngine::oneShot(quint8 cmd, quint8 arg)
{
    if (vanishes(cmd))
        return;
    switch (cmd) {
    case SimCmd::TestMode:
        testMode = arg != 0;
        note(testMode ? QStringLiteral("IR test mode on") : QStringLiteral("IR test mode off"));
        // Same interval, new test mode: the call only re-arms or clears irNext, so testMode must
        // be set before it.
        setIrInterval(irInterval);
        break;
    case SimCmd::Solenoid:
        note(QStringLiteral("solenoid pulse"));
        break;
    case SimCmd::Rumble:
        note(QStringLiteral("rumble pulse"));
        break;
    case SimCmd::LedRed:
        note(QStringLiteral("LED red"));
        break;
    case SimCmd::LedGreen:
        note(QStringLiteral("LED green"));
        break;
    case SimCmd::LedBlue:
        note(QStringLiteral("LED blue"));
        break;
    case SimCmd::ClearEeprom:
        // The second byte must repeat the command, so FD 00 erases nothing.
        if (arg == SimCmd::ClearEeprom)
            wipe();
        break;
    case SimCmd::Bootloader:
        if (arg == SimCmd::Bootloader) {
            note(QStringLiteral("rebooting into the bootloader (silent from now on)"));
            bootloader = true;
        }
        break;
    case SimCmd::PairPedal:
        note(QStringLiteral("pedal pairing window open"));
        accessory.pair(clock());
        break;
    case SimCmd::ForgetPedal:
        note(QStringLiteral("pedal forgotten"));
        accessory.forget();
        break;
    default:
        break;
    }
}
