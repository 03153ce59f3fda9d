#pragma once
// The app itself (build/zelta-app) as a process of its own, as a desktop starts it: in a
// scratch folder that is its runtime, temporary and configuration folder, with the log on so
// that a test can read what it did.

#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <memory>

class AppProcesses
{
public:
    AppProcesses() { QDir(scratch.path()).mkpath(QStringLiteral("config")); }
    ~AppProcesses()
    {
        for (auto &p : started)
            if (p->state() != QProcess::NotRunning) {
                p->kill();
                p->waitForFinished(5000);
            }
    }

    QString folder() const { return scratch.path(); }
    QString socketPath() const { return scratch.filePath(QStringLiteral("zelta-app.socket")); }
    // The log of the first copy (zelta_serial.log), or of the n-th (zelta_serial-n.log).
    QString log(int copy = 1) const
    {
        QFile file(scratch.filePath(copy == 1 ? QStringLiteral("zelta_serial.log")
                                              : QStringLiteral("zelta_serial-%1.log").arg(copy)));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    static QProcessEnvironment environment(const QString &folder)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), folder);
        env.insert(QStringLiteral("TMPDIR"), folder);
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), folder + QStringLiteral("/config"));
        env.insert(QStringLiteral("XDG_DATA_HOME"), folder + QStringLiteral("/data"));
        env.insert(QStringLiteral("ZELTA_LOG"), QStringLiteral("1"));
        env.remove(QStringLiteral("ZELTA_SIM_PORTS"));
        return env;
    }

    QProcess *start(const QStringList &arguments,
                    const QProcessEnvironment &env = QProcessEnvironment())
    {
        auto p = std::make_unique<QProcess>();
        p->setProcessEnvironment(env.isEmpty() ? environment(folder()) : env);
        p->setWorkingDirectory(folder());
        p->start(QStringLiteral(ZELTA_APP_PATH), arguments);
        p->waitForStarted(10000);
        started.push_back(std::move(p));
        return started.back().get();
    }

    // Started and answering: its log has the first line and its channel takes a call (one
    // that says nothing, which the app drops).
    bool waitUntilServing()
    {
        return QTest::qWaitFor(
            [&] {
                if (!log().contains(QStringLiteral("--- inicio de la app ---")))
                    return false;
                QLocalSocket probe;
                probe.connectToServer(socketPath());
                return probe.waitForConnected(200);
            },
            20000);
    }

    static bool endsWithin(QProcess *p, int ms)
    {
        return QTest::qWaitFor([p] { return p->state() == QProcess::NotRunning; }, ms);
    }

    static void signal(QProcess *p, int number) { ::kill(pid_t(p->processId()), number); }

private:
    QTemporaryDir scratch;
    std::vector<std::unique_ptr<QProcess>> started;
};
