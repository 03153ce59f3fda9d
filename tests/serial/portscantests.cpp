/*
 * Feeds AppSerial::SearchPorts scripted port lists and compares its result, the kept ports and
 * their names with the expected ones. A test hands its list over through setPortSource before
 * scanning, except the last one, which keeps the default source and adds ports through an
 * environment variable. The result tells whether the set of guns differs from the previous scan,
 * so the order of scans on one AppSerial matters.
 */
#include "serialfixture.h"
#include "serialtests.h"
#include "testmain.h"
#include <QFile>
#include <QTemporaryDir>

#include <QTest>
#include <QtConcurrent>

namespace {
// hasVendor is separate from the number, so noVendor can be a port with no vendor id rather than
// one whose id is 0.
PortInfo port(const QString &name, quint16 vendor, const QString &description,
              bool hasVendor = true)
{
    PortInfo info;
    info.portName = name;
    info.systemLocation = QStringLiteral("/dev/") + name;
    info.description = description;
    info.vendorId = vendor;
    info.hasVendor = hasVendor;
    return info;
}

// This gun has a generic description while fakeGun is described as ZELTA, so the expected lists
// only come out if the vendor id 0xF143 decides, not the text.
const PortInfo gunA = port(QStringLiteral("ttyACM0"), 0xF143, QStringLiteral("USB Serial Device"));
const PortInfo gunB = port(QStringLiteral("ttyACM1"), 0xF143, QStringLiteral("ZELTA Mk1"));
const PortInfo arduino = port(QStringLiteral("ttyACM2"), 0x2341, QStringLiteral("Arduino Uno"));
const PortInfo fakeGun = port(QStringLiteral("ttyUSB0"), 0x1A86, QStringLiteral("ZELTA"));
const PortInfo noVendor = port(QStringLiteral("ttyS0"), 0, QStringLiteral("ttyS0"), false);

using Scans = QList<QList<PortInfo>>;
using Results = QList<bool>;
} // namespace

class PortScanTests : public QObject
{
    Q_OBJECT

private slots:
    void scans_data()
    {
        QTest::addColumn<Scans>("scans");
        QTest::addColumn<Results>("results");
        QTest::addColumn<QStringList>("entries");

        QTest::newRow("two guns and another port")
            << Scans{{gunA, arduino, gunB}} << Results{true}
            << QStringList{"ttyACM0 (USB Serial Device)", "ttyACM1 (ZELTA Mk1)"};
        // The first scan goes from nothing to two guns and gives true. The second holds the same
        // two reversed, gives false, and the entries still read ttyACM0, ttyACM1.
        QTest::newRow("same guns in another order: no change")
            << Scans{{gunA, gunB}, {gunB, gunA}} << Results{true, false}
            << QStringList{"ttyACM0 (USB Serial Device)", "ttyACM1 (ZELTA Mk1)"};
        QTest::newRow("other vendor named like a gun never appears")
            << Scans{{fakeGun, noVendor}} << Results{false} << QStringList{};
        QTest::newRow("no serial ports at all") << Scans{{}} << Results{false} << QStringList{};
        QTest::newRow("selected gun unplugged")
            << Scans{{gunA, gunB}, {gunB}} << Results{true, true}
            << QStringList{"ttyACM1 (ZELTA Mk1)"};
        // An empty scan after a filled one is a change too: the old entry must go and the result
        // must be true.
        QTest::newRow("last port of the computer unplugged")
            << Scans{{gunA}, {}} << Results{true, true} << QStringList{};
        QTest::newRow("second gun plugged in")
            << Scans{{gunA, arduino}, {gunA, arduino, gunB}} << Results{true, true}
            << QStringList{"ttyACM0 (USB Serial Device)", "ttyACM1 (ZELTA Mk1)"};
        // The number of guns stays 1 here, so comparing counts alone would miss the change.
        QTest::newRow("one gun swapped for another")
            << Scans{{gunA}, {gunB}} << Results{true, true} << QStringList{"ttyACM1 (ZELTA Mk1)"};
        QTest::newRow("same set twice") << Scans{{gunA}, {gunA}} << Results{true, false}
                                        << QStringList{"ttyACM0 (USB Serial Device)"};
    }

    void scans()
    {
        QFETCH(Scans, scans);
        QFETCH(Results, results);
        QFETCH(QStringList, entries);

        AppSerial serial;
        qsizetype next = 0;
        // Each call hands out the next list, so SearchPorts must ask the source exactly once per
        // scan; a second call would shift the later results or run past the end.
        serial.setPortSource([&scans, &next] { return scans.at(next++); });
        for (qsizetype i = 0; i < scans.size(); ++i)
            QCOMPARE(serial.SearchPorts(), results.at(i));

        QStringList shown;
        for (const PortInfo &info : std::as_const(serial.portsList))
            shown << AppSerial::PortEntryText(info);
        QCOMPARE(shown, entries);
        // portNames is stored beside portsList and has to match it after the last scan.
        QCOMPARE(serial.portNames, AppSerial::GeneratePortsList(serial.portsList));
    }

    void scanRunsOnTheWorkerPool()
    {
        AppSerial serial;
        serial.setPortSource([] { return QList<PortInfo>{gunA, arduino}; });
        // serial lives on this stack frame, and result() blocks until the worker is done with it.
        QFuture<bool> scan = QtConcurrent::run(&AppSerial::SearchPorts, &serial);
        QVERIFY(scan.result());
        // This would hang if the scan had returned with portsMutex still held.
        QMutexLocker lock(&serial.portsMutex);
        QCOMPARE(serial.portNames, QStringList{gunA.portName});
    }

    void simulatedPortsAreGuns()
    {
        QTemporaryDir dir;
        const QString a = dir.filePath(QStringLiteral("ptsA")),
                      b = dir.filePath(QStringLiteral("ptsB"));
        for (const QString &path : {a, b}) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        const QString gone = dir.filePath(QStringLiteral("gone"));
        // The variable holds paths separated by colons; the missing one sits in the middle, so b
        // must move up to index 1.
        qputenv(PortSources::simPortsVariable, (a + ':' + gone + ':' + b).toLocal8Bit());
        const QList<PortInfo> sims = PortSources::simulatedPorts();
        QCOMPARE(sims.size(), 2); // the path that does not exist is a gun unplugged
        for (const PortInfo &info : sims) {
            QVERIFY(info.hasVendor);
            QCOMPARE(info.vendorId, quint16(0xF143));
            QCOMPARE(info.description, QStringLiteral("ZELTA simulada"));
        }
        QCOMPARE(sims.at(1).systemLocation, b);

        // The default source lists them after the system's ports, and the scan keeps them.
        AppSerial serial;
        QVERIFY(serial.SearchPorts());
        // The machine's own ports may come first, so only the last two names are compared. A
        // simulated port's name is its full path.
        QCOMPARE(serial.portNames.mid(serial.portNames.size() - 2), (QStringList{a, b}));
        // The environment belongs to the whole process, so later scans with the default source
        // would list these paths too.
        qunsetenv(PortSources::simPortsVariable);
    }
};

int runPortScanTests(int argc, char **argv)
{
    PortScanTests tests;
    return ZeltaTest::exec(&tests, argc, argv);
}

#include "portscantests.moc"
