#pragma once
// The gun's accessory state: the wireless pedal's link (with its pairing window) and the
// attachment on the accessory port, as reported in the 8-byte status payload.

#include <QByteArray>

class SimAccessories
{
public:
    enum PedalState
    {
        NoPedal = 0,
        Waiting = 1, // paired, pedal not seen
        Connected = 2,
        Pairing = 3,
        NoPedalMode = 4 // the gun ignores every pedal
    };

    void pair(qint64 now);
    void forget();
    void pedalPowerOn(qint64 now);
    void pedalPowerOff();
    void pressPedals(bool left, bool right);
    void setRawPedalState(int state); // any byte, for the odd ones
    void plug(int type);              // 0 none, 1 Nunchuk, other: grip
    void moveStick(int x, int y);     // 0-255, 128 = centre
    void setButtons(int bits);
    void setPairingSeconds(int s) { pairingSeconds = s; }

    QByteArray status(qint64 now); // the 8 bytes of MsgAccessories

private:
    void evaluate(qint64 now);

    int state = NoPedal;
    bool paired = false;
    bool pedalOn = false;
    int presses = 0;
    qint64 pairingStart = 0;
    int pairingSeconds = 15;
    int attachment = 0;
    int stickX = 128;
    int stickY = 128;
    int buttons = 0;
};
