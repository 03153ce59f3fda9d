// Logout, shutdown and `kill` leave the gun as closing the window does: a whole run of the
// app (the same start-up as main()) connected to the substitute gun gets SIGTERM, SIGINT or
// SIGHUP, tells the gun that it leaves and ends within a few seconds. The run is this program
// started again with --play-app; the gun stays here, where the test reads what it received.
#include "appdesktopsession.h"
#include "appstartup.h"
#include "connectwindow.h"
#include "quitsignals.h"
#include "simgun.h"
#include "testmain.h"

#include <QApplication>
#include <QComboBox>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QTranslator>

#include <csignal>
#include <cstdio>

namespace {

const QByteArray kDisconnect("\xFE\xFE\xFE", 3);

int playApp(int argc, char **argv)
{
    QApplication app(argc, argv);
    AppQuitSignals quitSignals;
    QTranslator translator;
    AppStartup::configure(app, translator);
    guiWindow window(nullptr);
    AppDesktopSession session(window, quitSignals);
    window.show();
    QTimer::singleShot(0, &window, [&] {
        const bool connected = connectWindowTo(window, qEnvironmentVariable("ZELTA_SIM_PORTS"));
        std::printf(connected ? "connected\n" : "not connected\n");
        std::fflush(stdout);
        if (!connected)
            QCoreApplication::exit(3);
    });
    const int code = QApplication::exec();
    session.rememberWindow();
    return code;
}

} // namespace

class tst_QuitSignals : public QObject
{
    Q_OBJECT

private slots:
    void signalLeavesTheGun_data()
    {
        QTest::addColumn<int>("signalNumber");
        QTest::newRow("SIGTERM (logout, shutdown, kill)") << int(SIGTERM);
        QTest::newRow("SIGINT (Ctrl+C in a terminal)") << int(SIGINT);
        QTest::newRow("SIGHUP (the terminal closed)") << int(SIGHUP);
    }

    void signalLeavesTheGun()
    {
        QFETCH(int, signalNumber);
        SimGun gun;
        QTemporaryDir scratch;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("ZELTA_SIM_PORTS"), gun.devicePath());
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), scratch.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), scratch.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("XDG_DATA_HOME"), scratch.filePath(QStringLiteral("data")));
        QProcess app;
        app.setProcessEnvironment(env);
        app.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        app.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--play-app")});
        QVERIFY(app.waitForStarted());
        QByteArray out;
        QVERIFY(QTest::qWaitFor(
            [&] {
                out += app.readAllStandardOutput();
                return out.contains("connected\n") || app.state() == QProcess::NotRunning;
            },
            60000));
        QVERIFY2(out.contains("\nconnected\n") || out.startsWith("connected\n"), out.constData());
        QVERIFY(gun.received().contains(QByteArray("\x01\x02", 2))); // docked

        gun.clearReceived();
        ::kill(pid_t(app.processId()), signalNumber);
        QVERIFY2(gun.waitForReceived(kDisconnect, 5000), "the gun was not told the app leaves");
        QVERIFY(app.waitForFinished(5000));
        QCOMPARE(app.exitStatus(), QProcess::NormalExit);
        QCOMPARE(app.exitCode(), 0);
    }

    void sessionEndLetsTheGunGo()
    {
        // What the session manager's commit request does: the gun is left, the app stays.
        SimGun gun;
        qputenv("ZELTA_SIM_PORTS", gun.devicePath().toLocal8Bit());
        guiWindow w;
        QVERIFY(connectWindowTo(w, gun.devicePath()));
        gun.clearReceived();
        w.LeaveGun();
        QVERIFY(gun.waitForReceived(kDisconnect, 5000));
        QCOMPARE(w.findChild<QComboBox *>(QStringLiteral("comPortSelector"))->currentIndex(), 0);
        const WindowDriver d(w);
        QVERIFY(!d.serialPort().port.isOpen());
        qunsetenv("ZELTA_SIM_PORTS");
    }
};

int main(int argc, char *argv[])
{
    if (argc > 1 && qstrcmp(argv[1], "--play-app") == 0)
        return playApp(argc, argv);
    QApplication app(argc, argv);
    tst_QuitSignals t;
    return ZeltaTest::exec(&t, argc, argv);
}

#include "tst_quitsignals.moc"
