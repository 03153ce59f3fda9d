/*
 * A thread polls what the gun has received and unplugs it on a match; the destructor raises stop
 * first, so joining need not last the whole time-out.
 */
#include "plugpuller.h"

#include "simgun.h"

#include <QTest>
#include <QThread>

PlugPuller::PlugPuller(SimGun &gun, const QByteArray &needle, int timeoutMs)
{
    thread.reset(QThread::create([this, &gun, needle, timeoutMs] {
        const bool seen = QTest::qWaitFor(
            [&] { return stop.load() || gun.received().contains(needle); }, timeoutMs);
        // A raised stop also makes seen true, so it is tested again.
        if (!seen || stop.load())
            return;
        gun.unplug();
        qputenv("ZELTA_SIM_PORTS", QByteArray());
        done = true;
    }));
    thread->start();
}

bool PlugPuller::pulled()
{
    thread->wait();
    return done.load();
}

PlugPuller::~PlugPuller()
{
    stop = true;
    thread->wait();
}
