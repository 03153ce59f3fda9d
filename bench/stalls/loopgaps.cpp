/*
 * Keeps the longest interval between ticks of a zero-interval timer, measured on one clock that
 * start() must set going before stop() reads it.
 */
#include "loopgaps.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

LoopGaps::LoopGaps()
{
    timer.setInterval(0);
    connect(&timer, &QTimer::timeout, this, &LoopGaps::tick);
}

void LoopGaps::start()
{
    clock.start();
    last = 0;
    longest = 0;
    timer.start();
}

double LoopGaps::stop()
{
    // Closes the gap still open since the last timer shot.
    tick();
    timer.stop();
    return double(longest) / 1e6;
}

void LoopGaps::tick()
{
    const qint64 now = clock.nsecsElapsed();
    longest = qMax(longest, now - last);
    last = now;
}

void settle(int ms)
{
    const QDeadlineTimer until(ms);
    while (!until.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, int(until.remainingTime()));
}
