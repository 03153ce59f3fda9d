#pragma once
// What must hold after every soak run, and the watchdog that turns a hang into a report.

#include <QString>
#include <QTimer>
#include <QtGlobal>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

class AppSerial;

namespace SoakChecks {

// Empty when every App_Common table is within its size and the link's name buffer is sound;
// otherwise what is wrong.
QString tablesFault(const AppSerial &serial);

// Answers every modal dialog that turns up (No, else OK, else closes it) while it lives.
class BoxAnswerer
{
public:
    BoxAnswerer();
    int answered = 0;

private:
    QTimer timer;
};

// Aborts the process, naming the run, when one operation takes longer than its limit plus a
// margin: a run that never returns gives no other report.
class Watchdog
{
public:
    explicit Watchdog(int limitMs);
    ~Watchdog();
    void begin(const char *kind, quint32 seed);
    void end();

private:
    void watch();

    const int limitMs;
    std::mutex mutex;
    std::condition_variable wake;
    bool running = false;
    bool quit = false;
    const char *kind = "";
    quint32 seed = 0;
    std::chrono::steady_clock::time_point started;
    std::thread thread;
};

} // namespace SoakChecks
