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

class SimLink : public QObject
{
    Q_OBJECT
public:
    explicit SimLink(const SimConfig &cfg, QObject *parent = nullptr);
    ~SimLink() override;

    bool open(QString *error = nullptr);
    void unplug();
    bool replug(QString *error = nullptr); // a new pty; the gun powers up again

    QString devicePath() const;
    bool isOpen() const;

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

private:
    void readMaster();
    void pump();
    void schedule();
    void closePty();

    mutable QMutex mutex;
    SimEngine engine;
    SimPty pty;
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
};
