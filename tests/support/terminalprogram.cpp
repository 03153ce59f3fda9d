/*
 * Runs picocom on the slave side of a fresh pty and kills it on destruction; whether it holds the
 * device is read from PortHolders, not from the process itself.
 */
#include "terminalprogram.h"

#include "portholders.h"

#include <QStandardPaths>
#include <pty.h>
#include <sys/stat.h>
#include <unistd.h>

TerminalProgram::TerminalProgram(const QString &device, const QStringList &asUser)
{
    char name[128] = {};
    // Without a pty nothing is started, and pid() stays 0.
    if (::openpty(&master, &slave, name, nullptr, nullptr) != 0)
        return;
    ::fchmod(slave, 0666); // another user's picocom opens it too
    process.setStandardInputFile(QString::fromLocal8Bit(name));
    process.setStandardOutputFile(QString::fromLocal8Bit(name));
    const QStringList args{QStringLiteral("-q"), QStringLiteral("-b"), QStringLiteral("9600"),
                           device};
    if (asUser.isEmpty())
        process.start(QStringLiteral("picocom"), args);
    else
        process.start(QStringLiteral("setpriv"),
                      asUser + QStringList{QStringLiteral("picocom")} + args);
}

TerminalProgram::~TerminalProgram()
{
    // The wait makes sure picocom has ended and let go of the device before its pty is closed.
    process.kill();
    process.waitForFinished();
    if (master >= 0)
        ::close(master);
    if (slave >= 0)
        ::close(slave);
}

bool TerminalProgram::available()
{
    return !QStandardPaths::findExecutable(QStringLiteral("picocom")).isEmpty();
}

bool TerminalProgram::holds(const QString &device) const
{
    // Until setpriv has turned into picocom the pid already matches but the program name does not,
    // so both are compared.
    for (const PortHolders::Holder &h : PortHolders::find(device).holders)
        if (h.pid == pid() && h.program == QLatin1String("picocom"))
            return true;
    return false;
}
