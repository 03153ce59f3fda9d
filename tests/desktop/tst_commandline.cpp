// The app's command line and its one copy per user, on the app's own binary: --help and
// --version answer without any display, a second start brings the running window forward
// (with the file it was given) and ends, --second-copy runs a second copy on purpose, and a
// channel left behind by a copy that was killed is taken over.
#include "appprocess.h"
#include "testmain.h"
#include "zeltaidentity.h"

#include <QCoreApplication>
#include <QSettings>

#include <csignal>

// Drives the built app as child processes and judges it from outside, by exit codes, output, log
// lines, the channel's socket file and saved settings. Each test makes its own AppProcesses, so
// the copies it starts meet in one scratch folder and see nothing of other tests. A failed check
// returns from the test at once, and the AppProcesses destructor then kills what still runs. Where
// copies must meet, the first has to be serving before the next one starts.
class tst_CommandLine : public QObject
{
    Q_OBJECT

private slots:
    void answersWithoutADisplay_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("err");
        // Compared whole with standard output, closing newline included.
        const QString version = QStringLiteral("App de Calibración ZELTA Lightgun (Vevo) ") +
                                QString::fromLatin1(ZeltaIdentity::version) + QLatin1Char('\n');
        QTest::newRow("--version") << QStringList{"--version"} << 0 << version << QString();
        QTest::newRow("-v") << QStringList{"-v"} << 0 << version << QString();
        // The values xcb and fusion must not count as files: two files end with code 2, as the
        // last row shows.
        QTest::newRow("Qt's options pass")
            << QStringList{"-platform", "xcb", "-style", "fusion", "--version"} << 0 << version
            << QString();
        // Only a fragment of the help text, looked for with contains(), unlike the version rows.
        QTest::newRow("--help") << QStringList{"--help"} << 0 << QStringLiteral("--second-copy")
                                << QString();
        QTest::newRow("unknown option")
            << QStringList{"--bogus"} << 2 << QString() << QStringLiteral("bogus");
        QTest::newRow("two files") << QStringList{"a.zelta.json", "b.zelta.json"} << 2 << QString()
                                   << QStringLiteral("un solo archivo");
    }

    void answersWithoutADisplay()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, out);
        QFETCH(QString, err);
        AppProcesses apps;
        // The X11 platform with no X server: building a window would abort the program.
        QProcessEnvironment env = AppProcesses::environment(apps.folder());
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        // A filled environment replaces the default one in start(), so the offscreen platform is
        // not used here.
        QProcess *app = apps.start(arguments, env);
        QVERIFY(app->waitForFinished(20000));
        // Checked before the exit code, which means nothing after a crash; an abort for lack of a
        // display shows up here.
        QCOMPARE(app->exitStatus(), QProcess::NormalExit);
        const QString stdOut = QString::fromLocal8Bit(app->readAllStandardOutput());
        const QString stdErr = QString::fromLocal8Bit(app->readAllStandardError());
        QCOMPARE(app->exitCode(), exitCode);
        if (arguments.contains(QStringLiteral("--help")))
            QVERIFY2(stdOut.contains(out), qPrintable(stdOut));
        else
            QCOMPARE(stdOut, out);
        QVERIFY2(stdErr.contains(err), qPrintable(stdErr));
        // Nothing was started: no log, no channel.
        QVERIFY(!QFile::exists(apps.socketPath()));
    }

    void secondStartShowsTheRunningWindow()
    {
        AppProcesses apps;
        QProcess *first = apps.start({});
        // start() returns once the process exists, which can be before it listens. Without this
        // wait the second start could find no channel and become the running copy itself.
        QVERIFY(apps.waitUntilServing());

        // A relative name, resolved against the scratch folder that start() sets as working
        // directory. The file is never created, as only its hand-over is checked.
        QProcess *second = apps.start({QStringLiteral("mine.zelta.json")});
        QVERIFY(second->waitForFinished(20000));
        QCOMPARE(second->exitCode(), 0);
        QVERIFY(QString::fromLocal8Bit(second->readAllStandardOutput())
                    .contains(QStringLiteral("La app ya está abierta: se mostró su ventana.")));
        // The running copy was handed the file, by its whole path.
        const QString file = QDir(apps.folder()).filePath(QStringLiteral("mine.zelta.json"));
        // Another process writes this log, so the line may come after the second start has ended;
        // hence the polling.
        QTRY_VERIFY_WITH_TIMEOUT(
            apps.log().contains(QStringLiteral("UI: abrir configuración ") + file), 10000);
        // Read without waiting: this line has to be in the log by the time the one above is.
        QVERIFY(apps.log().contains(QStringLiteral("UI: la app se abrió otra vez")));
        QCOMPARE(first->state(), QProcess::Running);

        // A start with nothing to open only shows the window.
        QProcess *third = apps.start({});
        QVERIFY(third->waitForFinished(20000));
        QCOMPARE(third->exitCode(), 0);
        // One line from the start with a file and one from this start make 2.
        QTRY_COMPARE_WITH_TIMEOUT(apps.log().count(QStringLiteral("UI: la app se abrió otra vez")),
                                  2, 10000);

        AppProcesses::signal(first, SIGTERM);
        QVERIFY(AppProcesses::endsWithin(first, 5000));
        QCOMPARE(first->exitCode(), 0);
    }

    void secondCopyOnPurpose()
    {
        AppProcesses apps;
        QProcess *first = apps.start({});
        QVERIFY(apps.waitUntilServing());
        QProcess *second = apps.start({QStringLiteral("--second-copy")});
        // It runs as a copy of its own: it logs to a second file.
        QTRY_VERIFY_WITH_TIMEOUT(apps.log(2).contains(QStringLiteral("--- inicio de la app ---")),
                                 20000);
        // A start that handed over to the first copy would have ended by now.
        QCOMPARE(second->state(), QProcess::Running);
        QVERIFY(!apps.log().contains(QStringLiteral("UI: la app se abrió otra vez")));
        for (QProcess *p : {second, first}) {
            AppProcesses::signal(p, SIGTERM);
            QVERIFY(AppProcesses::endsWithin(p, 5000));
            QCOMPARE(p->exitCode(), 0);
        }
    }

    void channelOfAKilledCopyIsTakenOver()
    {
        AppProcesses apps;
        QProcess *killed = apps.start({});
        QVERIFY(apps.waitUntilServing());
        // kill() sends SIGKILL, which a process cannot handle, so the app gets no chance to remove
        // its socket file.
        killed->kill();
        QVERIFY(killed->waitForFinished(5000));
        QVERIFY(QFile::exists(apps.socketPath())); // left behind

        // The killed copy's log already holds the start line that waitUntilServing() looks for;
        // with it gone, the line can only come from the new copy.
        QFile::remove(QDir(apps.folder()).filePath(QStringLiteral("zelta_serial.log")));
        QProcess *next = apps.start({});
        QVERIFY(apps.waitUntilServing());
        // A further start that ends with 0 and is logged by the new copy shows that the channel
        // works again, not just that its file exists.
        QProcess *again = apps.start({});
        QVERIFY(again->waitForFinished(20000));
        QCOMPARE(again->exitCode(), 0);
        QTRY_VERIFY_WITH_TIMEOUT(
            apps.log().contains(QStringLiteral("UI: la app se abrió otra vez")), 10000);
        AppProcesses::signal(next, SIGTERM);
        QVERIFY(AppProcesses::endsWithin(next, 5000));
    }

    void sizeKeptInTheUsersConfigFolder()
    {
        AppProcesses apps;
        QProcess *app = apps.start({});
        QVERIFY(apps.waitUntilServing());
        AppProcesses::signal(app, SIGTERM);
        // The settings are read only after the process has ended, so anything written on closing
        // is there.
        QVERIFY(AppProcesses::endsWithin(app, 5000));
        const QString conf = QDir(apps.folder())
                                 .filePath(QStringLiteral("config/Corvanta/App de Calibración "
                                                          "ZELTA Lightgun (Vevo).conf"));
        QVERIFY2(QFile::exists(conf), qPrintable(conf));
        const QSettings kept(conf, QSettings::IniFormat);
        // A missing key gives a default QSize of -1 by -1, which is not valid, so this also fails
        // when no size was saved.
        QVERIFY(kept.value(QStringLiteral("window/size")).toSize().isValid());
    }
};

int main(int argc, char *argv[])
{
    // No GUI application is needed, since the windows belong to the child processes.
    QCoreApplication app(argc, argv);
    tst_CommandLine t;
    return ZeltaTest::exec(&t, argc, argv);
}

#include "tst_commandline.moc"
