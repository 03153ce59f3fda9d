/*
 * Runs a calibration as a stage number, -1 when idle, and returns the messages of each step for
 * the caller to send. start() opens stage 0 and trigger() moves it on to 5, then reports the
 * values, then stores them in the pending configuration and goes idle.
 */
#include "simcalibration.h"

#include "simlive.h"

namespace {
constexpr int LastTarget = 5;
constexpr int Verify = 6;
constexpr int Finished = 7;
} // namespace

QByteArray SimCalibration::start(int profile, quint8 layoutAndSens)
{
    stage = 0;
    prof = profile;
    param = layoutAndSens;
    return SimLive::caliMode(0);
}

QByteArray SimCalibration::trigger(SimConfig *pending)
{
    if (!active())
        return {};
    if (stage < LastTarget) {
        ++stage;
        return SimLive::caliMode(stage);
    }
    if (stage == LastTarget) {
        // The value of type 6 is what moves the app into verification.
        stage = Verify;
        // Type 6 goes last, so the app has the other five values when it moves on.
        return SimLive::caliText(1, result.top) + SimLive::caliText(2, result.bottom) +
               SimLive::caliText(3, result.left) + SimLive::caliText(4, result.right) +
               SimLive::caliTextFloat(5, result.tlLed) + SimLive::caliTextFloat(6, result.trLed);
    }
    // If the profile does not exist, the run still finishes but stores nothing.
    if (prof < pending->profiles.size()) {
        SimProfile &p = pending->profiles[prof];
        p.topOffset = result.top;
        p.btmOffset = result.bottom;
        p.lftOffset = result.left;
        p.rhtOffset = result.right;
        p.tlLed = result.tlLed;
        p.trLed = result.trLed;
        // Layout and sensitivity share a byte: 0x23 is layout 2, sensitivity 3.
        p.irLayout = param >> 4;
        p.irSens = param & 0x0F;
    }
    stage = -1;
    return SimLive::caliMode(Finished);
}

QByteArray SimCalibration::restart()
{
    if (!active())
        return {};
    stage = 0;
    return SimLive::caliMode(0);
}

QByteArray SimCalibration::cancel()
{
    if (!active())
        return {};
    stage = -1;
    // Stage 0 first clears any values already shown, so that stage 7 reports no result.
    return SimLive::caliMode(0) + SimLive::caliMode(Finished);
}
