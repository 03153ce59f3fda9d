#pragma once
// A pseudo-terminal pair in raw mode. The app opens the slave path like a serial port; the
// gun reads and writes the master. We keep a slave descriptor of our own open, so that the
// master does not report a hang-up each time the app closes its port. Each open() after a
// close() gets a path other than the one just closed, as a replugged gun is a new device.

#include <QString>

// How the port looks to a program that tries to open it: free, held exclusively by another
// program (busy), or closed to this user (no permission).
enum class SimPortMode
{
    Normal,
    Busy,
    NoPermission
};

class SimPty
{
public:
    SimPty() = default;
    ~SimPty();
    SimPty(const SimPty &) = delete;
    SimPty &operator=(const SimPty &) = delete;

    bool open(QString *error = nullptr);
    void close();
    bool isOpen() const { return master >= 0; }
    int masterFd() const { return master; }
    int slaveFd() const { return slaveHold; }
    QString slavePath() const { return path; }
    // Applies to the open pty; a new one starts free.
    bool setMode(SimPortMode mode);

private:
    int master = -1;
    int slaveHold = -1;
    QString path;
    unsigned openMode = 0; // the slave's permission bits as the system made it
    QString lastPath;      // of the pty closed last: the next one gets another
};
