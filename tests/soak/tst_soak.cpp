// A short hostile-gun soak under the suite: a few hundred downloads, uploads and bursts, each
// with its own seed. bench_soak runs thousands the same way.
#include "soakrun.h"

#include <QTest>

class TestSoak : public QObject
{
    Q_OBJECT

private slots:
    void hostileGun_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("count");
        // A hostile upload mostly ends in echo retries of a second each: fewer of them.
        QTest::newRow("downloads") << QStringLiteral("download") << 150;
        QTest::newRow("uploads") << QStringLiteral("upload") << 40;
        QTest::newRow("bursts") << QStringLiteral("burst") << 150;
    }

    // Every run returns in time with the tables within their sizes; a failure names the seed
    // to replay with bench_soak.
    void hostileGun()
    {
        QFETCH(QString, kind);
        QFETCH(int, count);
        SoakOptions options;
        options.firstSeed = 1;
        options.count = count;
        options.only = kind;
        const SoakReport report = runSoak(options, SoakLog());
        printSoakReport(options, report);
        QCOMPARE(report.failures, QStringList());
        const SoakKind &runs = kind == QLatin1String("download") ? report.downloads
                               : kind == QLatin1String("upload") ? report.uploads
                                                                 : report.bursts;
        QCOMPARE(runs.runs, count);
    }
};

QTEST_MAIN(TestSoak)
#include "tst_soak.moc"
