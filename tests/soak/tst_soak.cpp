// A short hostile-gun soak under the suite: a few hundred downloads, uploads and bursts, each
// with its own seed. bench_soak runs thousands the same way.
#include "soakrun.h"
#include "testmain.h"

#include "appcaliwindow.h"
#include "connectedgun.h"
#include "modaldialogs.h"

#include <QDeadlineTimer>
#include <QTest>

#include <thread>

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

    // Ending the IR test sends a command, and while that is written the decoder reads what
    // has come: a wipe report there leaves the gun and closes the window before the send
    // returns (the soak found this one).
    void wipeReportWhileTheIrTestEnds()
    {
        ConnectedGun fixture;
        QVERIFY(fixture.connect());
        guiWindow &window = *fixture.window;
        const WindowDriver d(window);
        d.NewCaliWindow(2);
        QVERIFY(d.caliWindow());

        fixture.gun.clearSent();
        fixture.gun.sendRaw(QByteArray(1, char(0xFD)));
        // The report must wait in the pty, unread: no event may be processed until it is there.
        const QDeadlineTimer deadline(5000);
        while (fixture.gun.sent().isEmpty() && !deadline.hasExpired())
            std::this_thread::yield();
        QVERIFY(!fixture.gun.sent().isEmpty());

        ModalDialogs::clickNextMessageBox(QMessageBox::Ok);
        emit d.caliWindow()->WindowExiting(d.caliWindow()->mode);
        QVERIFY(!d.caliWindow());
        QTRY_VERIFY(!d.serialPort().port.isOpen());
    }
};

ZELTA_TEST_MAIN(TestSoak)
#include "tst_soak.moc"
