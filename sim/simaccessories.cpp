/*
 * Tracks the pedal's link as a state machine on times the caller passes in. No timer runs:
 * status() first calls evaluate(), which settles a pairing that has found its pedal or run out,
 * and then packs the bytes. Switching a pedal on during pairing connects it at once.
 */
#include "simaccessories.h"

#include <QtGlobal>

namespace {
// A pedal that is already on when pairing starts is found after this long.
constexpr qint64 DiscoveryMs = 2000;
} // namespace

void SimAccessories::pair(qint64 now)
{
    state = Pairing;
    pairingStart = now;
}

void SimAccessories::forget()
{
    paired = false;
    state = NoPedal;
    presses = 0;
}

void SimAccessories::pedalPowerOn(qint64 now)
{
    pedalOn = true;
    if (state == Pairing && now - pairingStart < qint64(pairingSeconds) * 1000) {
        paired = true;
        state = Connected;
    } else if (state == Waiting) {
        state = Connected;
    }
}

void SimAccessories::pedalPowerOff()
{
    pedalOn = false;
    presses = 0;
    if (state == Connected)
        state = Waiting;
}

void SimAccessories::pressPedals(bool left, bool right)
{
    // Bit 0 is left and bit 1 is right, so both together give 3.
    presses = (left ? 1 : 0) | (right ? 2 : 0);
}

void SimAccessories::setRawPedalState(int s)
{
    state = s & 0xFF;
    paired = state == Waiting || state == Connected;
}

void SimAccessories::plug(int type)
{
    attachment = type & 0xFF;
    if (attachment == 0) {
        stickX = stickY = 128;
        buttons = 0;
    }
}

void SimAccessories::moveStick(int x, int y)
{
    stickX = qBound(0, x, 255);
    stickY = qBound(0, y, 255);
}

void SimAccessories::setButtons(int bits)
{
    buttons = bits & 0x1F;
}

void SimAccessories::evaluate(qint64 now)
{
    if (state != Pairing)
        return;
    const qint64 elapsed = now - pairingStart;
    if (pedalOn && elapsed >= DiscoveryMs) {
        paired = true;
        state = Connected;
    } else if (elapsed >= qint64(pairingSeconds) * 1000) {
        // A gun that was paired before goes back to waiting for its old pedal.
        state = paired ? Waiting : NoPedal;
    }
}

QByteArray SimAccessories::status(qint64 now)
{
    evaluate(now);
    QByteArray s(8, '\0');
    s[0] = char(state);
    s[1] = char(state == Connected ? presses : 0);
    if (state == Pairing) {
        const qint64 leftMs = qint64(pairingSeconds) * 1000 - (now - pairingStart);
        // Rounded up, so 14001 ms left reads 15 and the last millisecond still reads 1.
        s[2] = char(qBound<qint64>(0, (leftMs + 999) / 1000, qint64(255)));
    }
    s[3] = char(attachment);
    // With nothing attached the centre is reported, even if moveStick() was called meanwhile.
    s[4] = char(attachment ? stickX : 128);
    s[5] = char(attachment ? stickY : 128);
    s[6] = char(attachment ? buttons : 0);
    return s;
}
