#pragma once
// Serves a SimEngine on a SimPty from the thread the link lives in: reads what the app
// writes, feeds the engine, and writes the engine's chunks at their times.
//
// act(), sync(), received(), sent() and devicePath() may be called from any thread; open(),
// unplug() and replug() only from the link's own thread.

#include "simengine.h"
#include "simpty.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QMutex>
#include <QObject>
#include <functional>

class QSocketNotifier;
class QTimer;
class SimBootDrive;

// What the gun does around its UF2 bootloader. Off (no media folder) the gun ignores the
// 1200-baud touch and only falls silent on F0 F0, as before.
struct SimBootOptions
{
    QString mediaFolder;      // the bootloader drive appears in here, named after its label
    bool wipeOnFlash = false; // a new firmware comes up with its memory wiped
    bool bootFails = false;   // a new firmware never brings the serial port back
};

class SimLink : public QObject
{
    Q_OBJECT
public:
    explicit SimLink(const SimConfig &cfg, QObject *parent = nullptr);
    ~SimLink() override;

    // Serve an existing tty (a USB gadget's side) instead of a pty; before open().
    void useDevice(const SimDevice &device);

    bool open(QString *error = nullptr);
    void unplug();
    bool replug(QString *error = nullptr); // a new pty; the gun powers up again

    // Busy or without permission from now on and after each replug; only from the link's
    // thread.
    void setPortMode(SimPortMode mode);

    QString devicePath() const;
    bool isOpen() const;

    // The bootloader side (link's thread). setStablePath keeps a symbolic link at `link`
    // pointing at the current pty, as a real gun comes back on the same port after a reboot.
    void setBootOptions(const SimBootOptions &options);
    void setStablePath(const QString &link);
    QString stablePath() const;
    QString drivePath() const; // empty while the drive is not shown
    void enterBootloader();    // as if the 1200-baud touch or F0 F0 came in

    // Runs f on the engine under the link's lock, then sends what the engine has to say.
    void act(const std::function<void(SimEngine &)> &f);

    // Takes in whatever the app has written to the pty so far, so that what follows sees
    // it: bytes the app wrote before a check must not trickle in after it.
    void sync();

    QByteArray received();
    void clearReceived();
    QByteArray sent() const;
    void clearSent();

signals:
    void bytesReceived();
    void vanished();
    void flashed();

private:
    void readMaster();
    void pump();
    void schedule();
    void closePty();
    void linkStablePath();
    void bootFlashed(const QByteArray &version, const QByteArray &board);

    mutable QMutex mutex;
    SimEngine engine;
    SimPty pty;
    SimPortMode portMode = SimPortMode::Normal;
    QString path;
    QSocketNotifier *notifier = nullptr;
    QTimer *writeTimer = nullptr;
    QTimer *tickTimer = nullptr;
    struct Queued
    {
        SimChunk chunk;
        qint64 queuedAt; // a chunk's delay runs from here or from the last write, the later
    };
    QList<Queued> queue;
    QElapsedTimer clock;
    qint64 lastWrite = 0;
    QByteArray rx;
    QByteArray tx;

    SimBootOptions boot;
    SimBootDrive *drive = nullptr;
    QString stable;
    QString driveFolder; // guarded by mutex, for drivePath()
    int touchWatch = 0;
};
