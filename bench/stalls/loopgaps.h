#pragma once
// Measures how long the thread goes between two turns of its event loop: a zero-time timer
// fires on every turn, and the longest time between two of its shots is the longest stall.
// Nested loops (modal dialogs, processEvents) count as turns, blocking waits do not.

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

class LoopGaps : public QObject
{
public:
    LoopGaps();
    void start();
    // The longest gap since start(), in ms (the current one included).
    double stop();

private:
    void tick();

    QTimer timer;
    QElapsedTimer clock;
    qint64 last = 0;
    qint64 longest = 0;
};

// Turns the event loop for `ms`, so that whatever a flow posted for later runs and is timed.
void settle(int ms);
