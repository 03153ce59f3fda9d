#include "app/zeltalog.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

// The log switch is read once per process, so each case runs this program again as a child
// with the environment it needs (argument "child <mode>").
class tst_Log : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir tmp;

    QString runChild(const QString &mode, bool logOn)
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("TMPDIR"), tmp.path());
        env.remove(QStringLiteral("ZELTA_LOG"));
        if (logOn)
            env.insert(QStringLiteral("ZELTA_LOG"), QString());
        p.setProcessEnvironment(env);
        p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("child"), mode});
        if (!p.waitForFinished(30000) || p.exitCode() != 0)
            return QStringLiteral("<child failed>");
        QFile f(tmp.path() + QStringLiteral("/zelta_serial.log"));
        if (!f.open(QIODevice::ReadOnly))
            return QString();
        return QString::fromUtf8(f.readAll());
    }

private slots:
    void formatOfBytes_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QString>("expected");
        QTest::newRow("two bytes") << QByteArray::fromHex("0102") << "TX [2] 01 02";
        QTest::newRow("empty") << QByteArray() << "TX [0] ";
        QByteArray sixtyFour(64, '\xab');
        QString pairs64 = QStringLiteral("ab ").repeated(64).trimmed();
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
        QCOMPARE(lines[0].mid(14), QStringLiteral("--- inicio de la app ---"));
        QVERIFY(lines[1].mid(14).startsWith(QStringLiteral("RX [100] ab ab")));
        QVERIFY(lines[1].endsWith(QStringLiteral(" ...")));

        const QString second = runChild(QStringLiteral("one"), true);
        QCOMPARE(second.split(QLatin1Char('\n'), Qt::SkipEmptyParts).size(), 1);
    }

    void hostileLinkIsNeitherTruncatedNorWritten()
    {
        const QString log = tmp.path() + QStringLiteral("/zelta_serial.log");
        const QString victim = tmp.path() + QStringLiteral("/victim.txt");
        QFile::remove(log);
        {
            QFile v(victim);
            QVERIFY(v.open(QIODevice::WriteOnly));
            v.write("precious");
        }
        QVERIFY(QFile::link(victim, log));

        const QString written = runChild(QStringLiteral("one"), true);
        QVERIFY(written.endsWith(QStringLiteral("--- inicio de la app ---\n")));

        QFile v(victim);
        QVERIFY(v.open(QIODevice::ReadOnly));
        QCOMPARE(v.readAll(), QByteArray("precious"));
        const QFileInfo info(log);
        QVERIFY(!info.isSymLink());
        QCOMPARE(info.permissions() &
                     (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
                 QFile::Permissions());
    }
};

int main(int argc, char *argv[])
{
    if (argc == 3 && qstrcmp(argv[1], "child") == 0) {
        ZeltaLog::write(QStringLiteral("--- inicio de la app ---"));
        if (qstrcmp(argv[2], "two") == 0)
            ZeltaLog::bytes(QStringLiteral("RX"), QByteArray(100, '\xab'));
        return 0;
    }
    QCoreApplication app(argc, argv);
    tst_Log t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_log.moc"
