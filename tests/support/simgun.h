#pragma once
// The substitute gun for tests: a pseudo-terminal and the protocol engine of sim/, served
// from a thread of their own. Open devicePath() with a QSerialPort (9600 baud; setting DTR
// fails on a pty with "Inappropriate ioctl", which leaves the port usable).
//
// Every method may be called from the test's thread. Gun-side actions (buttons, stick, ...)
// queue their bytes behind whatever the gun is already writing, in call order.

#include "simconfig.h"
#include "simfaults.h"
#include "simlink.h"
#include "simpty.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <memory>

class SimLink;
class QThread;

class SimGun
{
public:
    SimGun();
    explicit SimGun(const SimConfig &cfg);
    // On an existing tty, the gun's side of a USB gadget: devicePath() is that tty, and the
    // app finds its own side the way the system lists it (/dev/ttyACM0).
    SimGun(const SimConfig &cfg, const SimDevice &device);
    ~SimGun();
    SimGun(const SimGun &) = delete;
    SimGun &operator=(const SimGun &) = delete;

    // e.g. /dev/pts/5; empty when the pty could not be made (or after unplug()).
    QString devicePath() const;
    bool isPlugged() const;

    // Thread-safe snapshots. committed(): what the gun has stored (changed only by CmdSave,
    // a wipe and setConfig). pending(): its working state: uploaded values, calibration
    // results and profile selections land here, and downloads report it. Each dock
    // (CmdDock) and each replug() starts it again from the committed copy.
    SimConfig committed() const;
    SimConfig pending() const;
    int commitCount() const;              // CmdSave commands honoured
    void setConfig(const SimConfig &cfg); // both copies

    // Named faults (see sim/simfaults.h for what `command` and `count` mean per fault).
    // Several may be active; setting a kind again replaces it.
    void setFault(SimFault f, quint8 command = 0, int count = 0);
    void setHostile(quint32 seed); // printed to stderr so a failure can be replayed
    void clearFaults();

    // Raw gun -> app bytes, written as one piece (or split, under SplitWrites).
    void sendRaw(const QByteArray &bytes);

    // Live messages. While calibrating, the trigger and buttons A, B, C steer the
    // calibration (stages and values) instead of being reported as button messages.
    void pressButton(int id);
    void releaseButton(int id);
    void clickButton(int id);     // press, then release
    void moveStick(int x, int y); // raw 12-bit readings, 0x0800 is centre
    void setTemperature(int c);   // 125 = sensor failure
    void changeProfile(int p);    // as the gun's own profile buttons do
    void deviceError(int code);   // 0x80 camera, 0x81 I2C peripheral
    void failCamera() { deviceError(0x80); }
    void wipeMemory(); // the gun wipes itself and reports it
    // Presses and releases button `id` in turn every `ms` (0 stops), through any transfer.
    void setPressInterval(int ms, int id = 1);

    // Calibration. The gun answers CmdCalibrate with stage 0; the trigger steps through 1-5,
    // then the values of setCaliResult() go out (type 6 last), then the trigger again sends
    // stage 7 and stores them in the profile. A or B restart (stage 0), C or FE cancel.
    bool calibrating() const;
    int calibrationProfile() const; // -1 when not calibrating
    void setCaliResult(qint32 top, qint32 bottom, qint32 left, qint32 right, float tlLed,
                       float trLed);
    void caliStage(int stage);                  // a bare MsgCaliMode
    void caliValue(int type, qint32 value);     // a bare MsgCaliText, types 1-4
    void caliValueFloat(int type, float value); // types 5-6

    // IR points: 6 x (x, y) in the 1920 x 1080 virtual screen. While the test mode is on
    // (CmdTestMode 05 01) the gun streams the current points every irIntervalMs (0: never).
    void sendIrPoints(const std::array<qint32, 12> &points);
    void setIrPoints(const std::array<qint32, 12> &points);
    void setIrInterval(int ms);
    bool testModeOn() const;

    // Accessories: the answer to CmdPollAccessories reflects this state.
    void pedalPowerOn(); // a pedal turns up (joins while pairing)
    void pedalPowerOff();
    void pressPedals(bool left, bool right);
    void setPedalState(int state); // raw byte 0 (e.g. 4: no-pedal mode)
    void plugAttachment(int type); // 0 none, 1 Nunchuk, 2 grip
    void moveAttachmentStick(int x, int y);
    void setAttachmentButtons(int bits);
    void setPairingSeconds(int s);      // length of the pairing window (default 15)
    QByteArray accessoryStatus() const; // the 8 bytes the next poll gets

    // Wire capture: every byte the app wrote to the gun / the gun wrote to the app.
    // received(), clearReceived() and the config snapshots first take in every byte the app
    // has already written to the pty, so a check never misses (or keeps) a late one.
    QByteArray received() const;
    void clearReceived();
    bool waitForReceived(const QByteArray &needle, int ms); // spins the caller's event loop
    QByteArray sent() const;
    void clearSent();
    bool waitForSent(int bytes, int ms); // until at least `bytes` went out since clearSent()

    // The UF2 bootloader side: with a media folder, the 1200-baud touch and F0 F0 close the
    // pty and show a drive there; a whole image written to it reboots the gun with the
    // image's version. stablePath() is a link that follows the current pty (empty: none).
    void setBootOptions(const SimBootOptions &options);
    void setStablePath(const QString &link);
    QString stablePath() const;
    QString drivePath() const; // the bootloader drive's folder while it is shown
    // The port as another program would find it: held open exclusively (busy) or closed to
    // this user (no permission). Kept across replug().
    void setPortMode(SimPortMode mode);

    // The gun vanishes: the pty is closed (the app's port sees a hang-up).
    void unplug();
    // A new pty (new devicePath()), as when plugging the gun in again: the working
    // state is reloaded from the committed copy, as after a power cycle.
    bool replug();

private:
    void start(const SimConfig &cfg, const SimDevice &device = {});
    template <typename F> void post(F &&f);

    std::unique_ptr<QThread> thread;
    SimLink *link = nullptr; // lives in `thread`
};
