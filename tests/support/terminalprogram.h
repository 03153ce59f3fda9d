#pragma once
// picocom on a gun's port, as a person keeps it open in a terminal: a program that holds the
// tty without any lock the app can see. Its own terminal is a pty of ours that nobody types
// into (with no terminal at all it ends at once).

#include <QProcess>
#include <QString>
#include <QStringList>

class TerminalProgram
{
public:
    // `asUser`: setpriv's arguments to run it as another user; empty runs it as we are.
    explicit TerminalProgram(const QString &device, const QStringList &asUser = {});
    ~TerminalProgram();
    TerminalProgram(const TerminalProgram &) = delete;
    TerminalProgram &operator=(const TerminalProgram &) = delete;

    static bool available(); // picocom is installed
    // picocom's own pid (setpriv runs it in its own process).
    qint64 pid() const { return process.processId(); }
    // The system lists it among the device's holders.
    bool holds(const QString &device) const;

private:
    QProcess process;
    int master = -1;
    int slave = -1;
};
