/*
 * Checks the serial log from outside, by running this same program again as a child process and
 * reading the file and console output it leaves. main() decides which role a process has: with
 * "child" and a mode it writes a few log lines and exits, otherwise it runs the tests. Parent and
 * children meet in one temporary folder, which holds the logs, their lock files and a file named
 * "go" that releases a waiting child. That folder outlives the single test, so a test that depends
 * on a file being absent removes it first.
 */
#include "testmain.h"
#include "zeltalog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <memory>
#include <vector>

// The log switch is read once per process, so each case runs this program again as a child
// with the environment it needs (argument "child <mode>").
class tst_Log : public QObject
{
    Q_OBJECT

private:
    // Children get this folder as TMPDIR, which keeps their logs away from those of a real
    // session. It is deleted together with the test object.
    QTemporaryDir tmp;

    void startChild(QProcess &p, const QString &mode, bool logOn)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("TMPDIR"), tmp.path());
        // Removed first, so that a value inherited from the shell that runs the tests cannot
        // switch the log on in a child meant to run without it.
        env.remove(QStringLiteral("ZELTA_LOG"));
        if (logOn)
            env.insert(QStringLiteral("ZELTA_LOG"), QString());
        p.setProcessEnvironment(env);
        // Only starts the child. The caller has to wait for it, or for something it writes, before
        // looking at the log.
        p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("child"), mode});
    }

    QString logText(const QString &name = QStringLiteral("zelta_serial.log"))
    {
        QFile f(tmp.path() + QLatin1Char('/') + name);
        // A missing log reads the same as an empty one. A test that needs to know the difference
        // has to look for the file itself.
        if (!f.open(QIODevice::ReadOnly))
            return QString();
        return QString::fromUtf8(f.readAll());
    }

    // Runs a child to its end; returns what it logged (and in *console its first console line).
    QString runChild(const QString &mode, bool logOn, QString *console = nullptr)
    {
        QProcess p;
        startChild(p, mode, logOn);
        // A child that hangs or fails yields a text that no log contains, so the caller's
        // comparison fails and shows the cause.
        if (!p.waitForFinished(30000) || p.exitCode() != 0)
            return QStringLiteral("<child failed>");
        if (console)
            *console =
                QString::fromUtf8(p.readAllStandardOutput()).section(QLatin1Char('\n'), 0, 0);
        return logText();
    }

    QString logPath(const QString &name) { return tmp.path() + QLatin1Char('/') + name; }

private slots:
    void formatOfBytes_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QString>("expected");
        // The number in brackets is the full length of the data, even where the bytes after it are
        // cut. Empty data still keeps the space behind the bracket.
        QTest::newRow("two bytes") << QByteArray::fromHex("0102") << "TX [2] 01 02";
        QTest::newRow("empty") << QByteArray() << "TX [0] ";
        QByteArray sixtyFour(64, '\xab');
        QString pairs64 = QStringLiteral("ab ").repeated(64).trimmed();
        // Sixty-four bytes is the most that is written out in full. The 100-byte row gives the
        // same 64 pairs followed by the dots, so the two rows fix the limit from both sides.
        QTest::newRow("exactly 64") << sixtyFour << "TX [64] " + pairs64;
        QByteArray hundred(100, '\xab');
        QTest::newRow("100 bytes") << hundred << "TX [100] " + pairs64 + " ...";
    }
    void formatOfBytes()
    {
        QFETCH(QByteArray, data);
        QFETCH(QString, expected);
        QCOMPARE(ZeltaLog::formatBytes(QStringLiteral("TX"), data), expected);
    }

    void switchedOffWritesNoFile()
    {
        QVERIFY(tmp.isValid());
        QFile::remove(tmp.path() + QStringLiteral("/zelta_serial.log"));
        QCOMPARE(runChild(QStringLiteral("one"), false), QString());
        QVERIFY(!QFile::exists(tmp.path() + QStringLiteral("/zelta_serial.log")));
    }

    void linesAreTimeStampedAndEachRunTruncates()
    {
        const QString first = runChild(QStringLiteral("two"), true);
        const QStringList lines = first.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 2);
        static const QRegularExpression stamp(
            QStringLiteral("^\\d\\d:\\d\\d:\\d\\d\\.\\d\\d\\d  "));
        QVERIFY(stamp.match(lines[0]).hasMatch());
        // The stamp takes 14 characters, 12 for a time such as 12:34:56.789 and two spaces, so the
        // message starts at index 14.
        QCOMPARE(lines[0].mid(14), QStringLiteral("--- inicio de la app ---"));
        QVERIFY(lines[1].mid(14).startsWith(QStringLiteral("RX [100] ab ab")));
        QVERIFY(lines[1].endsWith(QStringLiteral(" ...")));

        const QString second = runChild(QStringLiteral("one"), true);
        // The first run left two lines. Appending would make three here, so a single line proves
        // that the second run started the file over.
        QCOMPARE(second.split(QLatin1Char('\n'), Qt::SkipEmptyParts).size(), 1);
    }

    void hostileLinkIsNeitherTruncatedNorWritten()
    {
        const QString log = tmp.path() + QStringLiteral("/zelta_serial.log");
        const QString victim = tmp.path() + QStringLiteral("/victim.txt");
        QFile::remove(log);
        {
            // The inner block closes the file before the child starts, so its content is on disk
            // by then.
            QFile v(victim);
            QVERIFY(v.open(QIODevice::WriteOnly));
            v.write("precious");
        }
        // The log's name now leads to the other file, so a plain open for writing would empty that
        // one.
        QVERIFY(QFile::link(victim, log));

        const QString written = runChild(QStringLiteral("one"), true);
        QVERIFY(written.endsWith(QStringLiteral("--- inicio de la app ---\n")));

        QFile v(victim);
        QVERIFY(v.open(QIODevice::ReadOnly));
        QCOMPARE(v.readAll(), QByteArray("precious"));
        // Reading the log would follow a link without showing it. Only this check proves that the
        // link gave way to a file of its own, which group and others can neither read nor write.
        const QFileInfo info(log);
        QVERIFY(!info.isSymLink());
        QCOMPARE(info.permissions() &
                     (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
                 QFile::Permissions());
    }

    // A second copy of the app neither deletes nor writes the first one's log: it takes the
    // next numbered file, or none when every one is held, and says which on the console.
    void secondCopyKeepsOffTheFirstOnesLog_data()
    {
        QTest::addColumn<int>("othersHeld"); // numbered files other running copies hold
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("console");
        QTest::newRow("second copy") << 0 << "zelta_serial-2.log"
                                     << "Log file: %1 (another copy of the app is logging to %2)";
        QTest::newRow("fourth copy") << 2 << "zelta_serial-4.log"
                                     << "Log file: %1 (another copy of the app is logging to %2)";
        // The held files are numbered from 2 on. With two held, 2 and 3 are taken and the new copy
        // gets 4; with eight, 2 to 9 are taken and no file is left for it.
        QTest::newRow("every file held")
            << 8 << ""
            << "Log off: other copies of the app are logging to every log file";
    }

    void secondCopyKeepsOffTheFirstOnesLog()
    {
        QFETCH(int, othersHeld);
        QFETCH(QString, file);
        QFETCH(QString, console);
        const QString go = logPath(QStringLiteral("go"));
        // Left over from the previous row, this file would release the first copy at once. An old
        // log would likewise end the wait below before the new child had written anything.
        QFile::remove(go);
        QFile::remove(logPath(QStringLiteral("zelta_serial.log")));
        QProcess first;
        startChild(first, QStringLiteral("hold"), true);
        // The opening line shows that the first copy has its log open, so the second one is
        // certain to come later.
        QTRY_VERIFY_WITH_TIMEOUT(logText().contains(QStringLiteral("--- inicio de la app ---")),
                                 20000);
        QVERIFY(QFile::exists(logPath(QStringLiteral("zelta_serial.log.lock"))));
        // The locks are held through pointers because a QLockFile can be neither copied nor moved.
        // They stay locked until the vector goes at the end of the test, well after the second
        // copy has finished.
        std::vector<std::unique_ptr<QLockFile>> others;
        for (int copy = 2; copy < 2 + othersHeld; ++copy) {
            others.push_back(std::make_unique<QLockFile>(
                logPath(QStringLiteral("zelta_serial-%1.log.lock").arg(copy))));
            QVERIFY(others.back()->tryLock(0));
        }

        QString firstLine;
        QProcess second;
        startChild(second, QStringLiteral("second"), true);
        QVERIFY(second.waitForFinished(30000));
        firstLine =
            QString::fromUtf8(second.readAllStandardOutput()).section(QLatin1Char('\n'), 0, 0);
        const QString mainLog =
            QDir::toNativeSeparators(logPath(QStringLiteral("zelta_serial.log")));
        // The text for the last row has no placeholders, so it is compared as it stands.
        QCOMPARE(firstLine, file.isEmpty()
                                ? console
                                : console.arg(QDir::toNativeSeparators(logPath(file)), mainLog));
        if (!file.isEmpty())
            QVERIFY(logText(file).endsWith(QStringLiteral("  segunda copia\n")));

        // The first copy goes on writing into its own file, which is still there.
        QVERIFY(QFile(go).open(QIODevice::WriteOnly));
        // Creating the file just above ends the first copy's wait. It then writes its last line
        // and exits, which makes the log complete and fit to read.
        QVERIFY(first.waitForFinished(30000));
        QCOMPARE(first.exitCode(), 0);
        const QString kept = logText();
        QVERIFY2(kept.contains(QStringLiteral("--- inicio de la app ---")) &&
                     kept.endsWith(QStringLiteral("  primera copia, más tarde\n")),
                 qPrintable(kept));
        QVERIFY(!kept.contains(QStringLiteral("segunda copia")));
    }

    // A copy that died without unlocking does not keep the next run from the usual file.
    void lockOfADeadCopyIsTaken()
    {
        // With this file present the child would finish by itself and unlock properly, and nothing
        // would be left to test.
        QFile::remove(logPath(QStringLiteral("go")));
        QFile::remove(logPath(QStringLiteral("zelta_serial.log")));
        QProcess dead;
        startChild(dead, QStringLiteral("hold"), true);
        QTRY_VERIFY_WITH_TIMEOUT(logText().contains(QStringLiteral("--- inicio de la app ---")),
                                 20000);
        QVERIFY(QFile::exists(logPath(QStringLiteral("zelta_serial.log.lock"))));
        // A killed process gets no chance to clean up, so its lock file stays behind, as checked
        // below.
        dead.kill();
        QVERIFY(dead.waitForFinished(30000));
        QVERIFY(QFile::exists(logPath(QStringLiteral("zelta_serial.log.lock")))); // left behind
        QString console;
        // One line means that the new run started the usual file over instead of adding to the
        // dead copy's line. The console text must not mention another copy either.
        QCOMPARE(runChild(QStringLiteral("one"), true, &console).count(QLatin1Char('\n')), 1);
        QCOMPARE(console,
                 QStringLiteral("Log file: %1")
                     .arg(QDir::toNativeSeparators(logPath(QStringLiteral("zelta_serial.log")))));
    }

    // Past its cap the log stops growing, and its last line says so.
    void logStopsAtItsCap()
    {
        QProcess flood;
        startChild(flood, QStringLiteral("flood"), true);
        QVERIFY(flood.waitForFinished(60000));
        QCOMPARE(flood.exitCode(), 0);
        QFile f(logPath(QStringLiteral("zelta_serial.log")));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(f.size() <= qint64(32) << 20);
        // The lower bound shows that the log was filled up to the cap and not cut off early. A
        // flood line takes 219 bytes, so 1024 leaves ample room for the last one that did not fit
        // and for the closing line.
        QVERIFY(f.size() > (qint64(32) << 20) - 1024);
        // The closing line is shorter than 200 bytes, so this tail holds all of it and the end of
        // the line before.
        f.seek(f.size() - 200);
        const QByteArray tail = f.readAll();
        QVERIFY2(
            tail.endsWith("  --- fin del registro: el archivo llegó a su tope de 32 MiB ---\n"),
            tail.constData());
        QVERIFY(!tail.contains("después del tope"));
    }
};

int main(int argc, char *argv[])
{
    // Handled before the application object exists, so a child runs no tests. Every mode starts
    // with the opening line, and "one" matches none of the branches below, which leaves a log of
    // just that line.
    if (argc == 3 && qstrcmp(argv[1], "child") == 0) {
        ZeltaLog::write(QStringLiteral("--- inicio de la app ---"));
        if (qstrcmp(argv[2], "two") == 0)
            ZeltaLog::bytes(QStringLiteral("RX"), QByteArray(100, '\xab'));
        if (qstrcmp(argv[2], "second") == 0)
            ZeltaLog::write(QStringLiteral("segunda copia"));
        if (qstrcmp(argv[2], "hold") == 0) {
            // Goes on logging once the test has run a second copy.
            const QString go = QDir::tempPath() + QStringLiteral("/go");
            // Looks for the file every 10 ms. The temporary path is the folder the parent passed
            // in TMPDIR, so both sides mean the same file.
            while (!QFile::exists(go))
                QThread::msleep(10);
            ZeltaLog::write(QStringLiteral("primera copia, más tarde"));
        }
        if (qstrcmp(argv[2], "flood") == 0) {
            // About 35 MiB of received bytes, then more lines that must not land.
            for (int i = 0; i < 160000; ++i)
                ZeltaLog::bytes(QStringLiteral("RX"), QByteArray(100, '\xab'));
            // The flood makes 160,000 lines of 219 bytes, 35,040,000 in all against a cap of
            // 33,554,432, so the log is full some 6,800 lines before this one.
            ZeltaLog::write(QStringLiteral("después del tope"));
        }
        return 0;
    }
    // The tests need the application object, because startChild() asks it for the path of this
    // program.
    QCoreApplication app(argc, argv);
    tst_Log t;
    return ZeltaTest::exec(&t, argc, argv);
}

#include "tst_log.moc"
