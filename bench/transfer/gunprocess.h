#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

// One zelta-gun-sim process; its device path is the first line it prints.
class GunProcess
{
public:
    GunProcess() = default;
    ~GunProcess();
    bool start(const QString &program, const QStringList &arguments, QString *error);
    QString devicePath() const { return path; }
    // Reads away what the gun printed, so that its output pipe never fills up.
    void drain();

private:
    QProcess process;
    QString path;
};

// The zelta-gun-sim program: $ZELTA_GUN_SIM, else the one built beside this benchmark.
QString gunSimProgram();
