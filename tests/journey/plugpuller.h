#pragma once
// Pulls the substitute gun's plug in the middle of a transfer. A transfer blocks the app's
// GUI thread, and with it the test's, so the plug is pulled from a thread of its own: as
// soon as the app has written `needle` to the gun, the gun is unplugged and the system stops
// listing it (ZELTA_SIM_PORTS emptied), as a USB port vanishes when its cable comes out.

#include <QByteArray>

#include <atomic>
#include <memory>

class QThread;
class SimGun;

class PlugPuller
{
public:
    PlugPuller(SimGun &gun, const QByteArray &needle, int timeoutMs = 30000);
    ~PlugPuller(); // waits for the thread
    PlugPuller(const PlugPuller &) = delete;
    PlugPuller &operator=(const PlugPuller &) = delete;

    // Waits for the puller to finish first: the app notices the pulled plug (and may go on
    // to the next check) before the puller's thread has run again to record it.
    bool pulled();

private:
    std::unique_ptr<QThread> thread;
    std::atomic<bool> done{false};
    std::atomic<bool> stop{false};
};
