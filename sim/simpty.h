#pragma once
// A pseudo-terminal pair in raw mode. The app opens the slave path like a serial port; the
// gun reads and writes the master. We keep a slave descriptor of our own open, so that the
// master does not report a hang-up each time the app closes its port. Each open() after a
// close() gets a path other than the one just closed, as a replugged gun is a new device.
//
// Or, with useDevice(), an existing tty that is the gun's side of a real link: a USB gadget's
// /dev/ttyGS0, whose other side the system shows the app as /dev/ttyACM0. The gun then reads
// and writes that device; the app's side, its name and its rights are the system's.

#include <QString>

// How the port looks to a program that tries to open it: free, held exclusively by another
// program (busy), or closed to this user (no permission).
enum class SimPortMode
{
    Normal,
    Busy,
    NoPermission
};

// The gun's side of a USB serial gadget. `gadget` is its configfs folder
// (/sys/kernel/config/usb_gadget/NAME): with it, closing unbinds the gadget from its USB
// controller, as pulling the cable does, and opening binds it again.
struct SimDevice
{
    QString tty;
    QString gadget;
};

class SimPty
{
public:
    SimPty() = default;
    ~SimPty();
    SimPty(const SimPty &) = delete;
    SimPty &operator=(const SimPty &) = delete;

    // Serve `device` from the next open() on.
    void useDevice(const SimDevice &device);
    bool isDevice() const { return !device.tty.isEmpty(); }

    bool open(QString *error = nullptr);
    void close();
    bool isOpen() const { return master >= 0; }
    int masterFd() const { return master; }
    int slaveFd() const { return slaveHold; } // -1 on a device: the app's side is not ours
    QString slavePath() const { return path; }
    // Applies to the open pty; a new one starts free. A device's other side is the system's:
    // there the mode cannot be set (false).
    bool setMode(SimPortMode mode);

private:
    int master = -1;
    int slaveHold = -1;
    QString path;
    unsigned openMode = 0; // the slave's permission bits as the system made it
    QString lastPath;      // of the pty closed last: the next one gets another
    SimDevice device;
    QString controller; // the USB controller the gadget was bound to
};

namespace SimDevices {
// Opens the device in raw mode, non-blocking; -1 with *error on failure.
int openRaw(const QString &tty, QString *error);
// The controller in the gadget's UDC file; empty while unbound.
QString boundController(const QString &gadget);
bool bind(const QString &gadget, const QString &controller, QString *error);
void unbind(const QString &gadget);
} // namespace SimDevices
