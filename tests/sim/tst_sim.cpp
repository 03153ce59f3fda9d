// The substitute gun on its own: its bytes over a real pty, read by a bare QSerialPort.

#include "simclient.h"
#include "simengine.h"
#include "simgun.h"
#include "simrecords.h"
#include "simusb.h"
#include "testmain.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <pty.h>
#include <unistd.h>

namespace {

// The 18 identity bytes of the dock line: product id 0x0D10 with its low byte first, then the name
// padded with NULs to 16 bytes.
const QByteArray Defaults18 = QByteArray::fromHex("100d") + "ZELTA P1" + QByteArray(8, '\0');

// Encodes a value low byte first, as the records carry it: 200 becomes C8 00 00 00. Shifting an
// unsigned copy keeps negative values well defined, so -2 becomes FE FF FF FF.
QByteArray le32(qint32 v)
{
    QByteArray b(4, '\0');
    for (int i = 0; i < 4; ++i)
        b[i] = char((quint32(v) >> (8 * i)) & 0xFF);
    return b;
}

// Joins the bytes of the waiting chunks in order and drops their delays. Tests that check the
// timing or the splitting call takeOutput themselves.
QByteArray outputOf(SimEngine &e)
{
    QByteArray all;
    for (const SimChunk &c : e.takeOutput())
        all += c.bytes;
    return all;
}

} // namespace

// Lets SimConfig be a column type in the data tables; addColumn and QFETCH need the metatype. The
// macro has to stand outside any namespace.
Q_DECLARE_METATYPE(SimConfig)

class TestSim : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs a slot ending in _data first, then calls the slot of the same name once for
    // each row it added, so the two names must stay paired.
    void dockLine_data();
    void dockLine();
    void batchEchoes_data();
    void batchEchoes();
    void extraRecordIsEchoedToo();
    void uploadCommit_data();
    void uploadCommit();
    void wrongEchoThenRight();
    void splitWrites();
    void batchFaults_data();
    void batchFaults();
    void noReplyAndCrossReply();
    void vanishOnSaveKeepsCommitted();
    void hostileIsReproducible();
    void hostileLeavesTheGunUsable();
    void calibrationFlow();
    void calibrationCancelledByUndock();
    void profileSelection();
    void pedalPairing();
    void wipe();
    void tappingButton();
    void liveFirstEndlessAndTrickle();
    void usbDescriptorFollowsTheStoredIdentity();
    void servesAnExistingTty();
    void jsonRoundTrip();
    void jsonErrors_data();
    void jsonErrors();
};

void TestSim::dockLine_data()
{
    QTest::addColumn<SimConfig>("cfg");
    QTest::addColumn<int>("fault");
    QTest::addColumn<QByteArray>("line");
    // Version and board each end in 0xFE; the 18 identity bytes and a newline follow.
    const QByteArray head = QByteArray("6.0.1-abc1234\xFErpipico\xFE");
    SimConfig cfg = SimConfig::defaults();
    QTest::newRow("defaults") << cfg << int(SimFault::None) << head + Defaults18 + "\n";
    cfg.cameraFailed = true;
    QTest::newRow("camera failed")
        << cfg << int(SimFault::None) << head + Defaults18 + "\xFE\xFA\n";
    cfg = SimConfig::defaults();
    // With the low byte first, 0xFE0A goes out as 0A FE, so a newline and a separator both appear
    // before the real end of the line.
    cfg.productId = 0xFE0A; // both framing bytes inside the identity, sent raw
    cfg.productName = "A\nB\xFE";
    QTest::newRow("framing bytes in identity")
        << cfg << int(SimFault::None)
        << head + QByteArray::fromHex("0afe") + "A\nB\xFE" + QByteArray(12, '\0') + "\n";
    // This row lacks the separator after the board and the whole identity, yet still ends in a
    // newline.
    QTest::newRow("malformed") << SimConfig::defaults() << int(SimFault::MalformedDock)
                               << QByteArray("6.0.1-abc1234\xFErpipico\n");
}

void TestSim::dockLine()
{
    QFETCH(SimConfig, cfg);
    QFETCH(int, fault);
    QFETCH(QByteArray, line);
    SimGun gun(cfg);
    gun.setFault(SimFault(fault));
    SimClient app;
    QVERIFY(app.open(gun.devicePath()));
    QVERIFY(app.port.isOpen()); // setting DTR failed, the port stays usable
    app.write(QByteArray::fromHex("0102"));
    // Reads by length, not with readLine: in the row with framing bytes the identity starts with
    // 0A, so readLine would stop at byte 23, right after the 22 bytes of version, board and
    // separators.
    QCOMPARE(app.read(int(line.size())), line);
    QVERIFY(gun.waitForReceived(QByteArray::fromHex("0102"), 1000));
    QCOMPARE(gun.sent(), line);
}

void TestSim::batchEchoes_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<int>("count");
    QTest::addColumn<QByteArray>("first");
    QTest::addColumn<QByteArray>("sample");
    // A profile record is name, NUL, length, profile index, data. Here the length 0x10 counts the
    // 16 name bytes but not the index 1 before them. The explicit size 7 is needed because the
    // literal contains a NUL.
    const QByteArray name = QByteArray("Name\0\x10\x01", 7) + "Monitor PC" + QByteArray(6, '\0');
    QTest::newRow("toggles") << 0xC9 << 12 << QByteArray("CustomPins\0\x01\x01", 13)
                             << QByteArray("I2COLEDEnabled\0\x01\x01", 17);
    // An unassigned pin is -1, which travels as the single byte FF.
    QTest::newRow("pins") << 0xC8 << 31 << QByteArray("Trigger\0\x01\x10", 10)
                          << QByteArray("Alt Pedal\0\x01\xFF", 12);
    QTest::newRow("settings") << 0xCA << 14 << QByteArray("RumbPwr\0\x04", 9) + le32(200)
                              << QByteArray("TempDanger\0\x04", 12) + le32(52);
    QTest::newRow("buttons") << 0xCC << 14
                             << QByteArray("Trigger\0\x06\x00\x01\x00\x02\x02\x09", 15)
                             << QByteArray("Home Button\0\x06\x01\xB0\x01\xB0\x02\x0E", 19);
    // Four profiles of 14 fields make 56 records, and the closing CurrentProf, which has no
    // profile index, makes 57.
    QTest::newRow("profiles") << 0xCB << 4 * 14 + 1
                              << QByteArray("TopOffset\0\x04\x00", 12) + le32(11) << name;
}

void TestSim::batchEchoes()
{
    QFETCH(int, command);
    QFETCH(int, count);
    QFETCH(QByteArray, first);
    QFETCH(QByteArray, sample);
    SimGun gun;
    SimClient app;
    QVERIFY(app.open(gun.devicePath()));
    bool ended = false;
    // Since batch echoes each record before it reads on, a gun that refused an echo would leave
    // ended false or the list short.
    const QList<QByteArray> records = app.batch(quint8(command), &ended);
    QVERIFY(ended);
    QCOMPARE(records.size(), count);
    QCOMPARE(records.first(), first);
    QVERIFY(records.contains(sample));
    // The gun waits for each echo: everything the app wrote is the command and the echoes.
    QVERIFY(gun.waitForReceived(records.last(), 1000));
    QCOMPARE(gun.received(), char(command) + records.join());
    if (command == 0xCB)
        QCOMPARE(records.last(), QByteArray("CurrentProf\0\x01\x01", 14));
}

void TestSim::extraRecordIsEchoedToo()
{
    SimConfig cfg = SimConfig::defaults();
    const QByteArray odd("Mystery\0\x02\x07\x08", 11);
    cfg.extraRecords.append({0xCA, odd});
    SimGun gun(cfg);
    SimClient app;
    QVERIFY(app.open(gun.devicePath()));
    bool ended = false;
    const QList<QByteArray> records = app.batch(0xCA, &ended);
    QVERIFY(ended);
    // The 14 usual settings records come first and the extra one last, just before the terminator.
    QCOMPARE(records.size(), 15);
    QCOMPARE(records.last(), odd);
}

void TestSim::uploadCommit_data()
{
    QTest::addColumn<bool>("save");
    QTest::newRow("saved") << true;
    QTest::newRow("not saved") << false;
}

void TestSim::uploadCommit()
{
    QFETCH(bool, save);
    SimGun gun;
    const SimConfig before = gun.committed();
    SimClient app;
    QVERIFY(app.open(gun.devicePath()));
    app.write(QByteArray::fromHex("aa01"));
    QCOMPARE(app.read(1), QByteArray("\xAA"));
    // Each record goes with the command at the same index below. IrSens carries profile index 2
    // before its value 3, while CurrentProf shares the command 0xAE but has no index, so its last
    // byte is the value itself.
    const QByteArray records[] = {
        QByteArray("IrSens\0\x04\x02", 9) + le32(3),
        QByteArray("TempDanger\0\x04", 12) + le32(55),
        QByteArray("CurrentProf\0\x01\x03", 14),
        QByteArray("Trigger\0\x01\xFF", 10),
    };
    const quint8 commands[] = {0xAE, 0xAD, 0xAE, 0xAC};
    for (int i = 0; i < 4; ++i) {
        app.write(char(commands[i]) + records[i]);
        // The echo is read before the next record is sent, so a mismatch is pinned to the record
        // that caused it.
        QCOMPARE(app.read(int(records[i].size())), records[i]);
    }
    // The identity has no field name or length: two id bytes, low byte first, so 34 12 is 0x1234,
    // then 16 name bytes.
    const QByteArray usb = QByteArray::fromHex("3412") + "NUEVO" + QByteArray(11, '\0');
    app.write("\xB0" + usb);
    QCOMPARE(app.read(18), usb);

    SimConfig expected = before;
    expected.profiles[2].irSens = 3;
    expected.settings[SimIndex::TempDanger] = 55;
    expected.currentProfile = 3;
    expected.pins[SimIndex::Trigger] = -1;
    expected.productId = 0x1234;
    expected.productName = "NUEVO";
    QCOMPARE(gun.pending(), expected);
    // An upload changes only the pending configuration. The committed one must stay as it was
    // until 0xFC arrives, which the gun answers with FC 01.
    QCOMPARE(gun.committed(), before);
    if (save) {
        app.write("\xFC");
        QCOMPARE(app.read(2), QByteArray("\xFC\x01"));
        QCOMPARE(gun.committed(), expected);
    }
    QCOMPARE(gun.commitCount(), save ? 1 : 0);
    // The next session starts from what was stored.
    app.write(QByteArray::fromHex("0102"));
    QVERIFY(app.readLine().endsWith('\n'));
    // Docking again reloads pending from committed, so without a save the uploaded values are
    // gone.
    QCOMPARE(gun.pending(), save ? expected : before);
}

void TestSim::wrongEchoThenRight()
{
    SimGun gun;
    // The count is the number of echoes to spoil: sends 0 and 1 come back altered, and send 2
    // comes back right.
    gun.setFault(SimFault::WrongEcho, 0xAB, 2);
    SimClient app;
    QVERIFY(app.open(gun.devicePath()));
    const QByteArray rec("Autofire\0\x01\x01", 11);
    for (int send = 0; send < 3; ++send) {
        app.write("\xAB" + rec);
        const QByteArray echo = app.read(int(rec.size()));
        // A spoiled echo keeps its length, so the client stays in step with the stream and can
        // simply send the record again.
        QCOMPARE(echo.size(), rec.size());
        QCOMPARE(echo == rec, send == 2);
    }
    QCOMPARE(gun.pending().toggles[3], quint8(1));
}

void TestSim::splitWrites()
{
    SimEngine engine;
    SimFaultSpec split;
    split.kind = SimFault::SplitWrites;
    engine.setFault(split);
    engine.feed(QByteArray::fromHex("0102"));
    const QList<SimChunk> chunks = engine.takeOutput();
    // One chunk per byte: 13 for the version, 7 for the board, 18 for the identity, two separators
    // and the newline, 41 in all.
    QCOMPARE(chunks.size(), 13 + 1 + 7 + 1 + 18 + 1);
    for (const SimChunk &c : chunks) {
        QCOMPARE(c.bytes.size(), 1);
        QVERIFY(c.delayMs >= 1);
    }

    SimGun gun;
    gun.setFault(SimFault::SplitWrites);
    SimClient app;
    QVERIFY(app.open(gun.devicePath()));
    app.write(QByteArray::fromHex("0102"));
    // readLine is good enough here because the default identity contains no 0A byte.
    QCOMPARE(app.readLine(), QByteArray("6.0.1-abc1234\xFErpipico\xFE") + Defaults18 + "\n");
    bool ended = false;
    QCOMPARE(app.batch(0xC9, &ended).size(), 12);
    QVERIFY(ended);
}

void TestSim::batchFaults_data()
{
    QTest::addColumn<int>("fault");
    QTest::addColumn<int>("command");
    QTest::addColumn<int>("count");
    QTest::addColumn<QByteArray>("tail"); // what follows the last whole record
    QTest::addColumn<bool>("plugged");
    // The count column serves twice: it is passed to the fault as its trigger point, and it is the
    // number of whole records the test expects before the tail.
    QTest::newRow("0xFA mid batch")
        << int(SimFault::AbortMidBatch) << 0xCA << 3 << QByteArray("\xFA") << true;
    QTest::newRow("silent between records")
        << int(SimFault::StallBetweenRecords) << 0xC9 << 5 << QByteArray() << true;
    // After two whole records the third breaks off behind the NUL of its name, so neither length
    // nor data arrives.
    QTest::newRow("stall mid record")
        << int(SimFault::StallMidRecord) << 0xCC << 2 << QByteArray("Button B\0", 9) << true;
    QTest::newRow("vanish") << int(SimFault::Vanish) << 0xCB << 4 << QByteArray() << false;
    // The fault is armed for 0xCA but the test asks for 0xC9, so all 12 toggles and the terminator
    // FE must come through.
    QTest::newRow("other batch unharmed")
        << int(SimFault::AbortMidBatch) << 0xCA << 0 << QByteArray("\xFE") << true;
}

void TestSim::batchFaults()
{
    QFETCH(int, fault);
    QFETCH(int, command);
    QFETCH(int, count);
    QFETCH(QByteArray, tail);
    QFETCH(bool, plugged);
    SimGun gun;
    gun.setFault(SimFault(fault), quint8(command), count);
    SimClient app;
    QVERIFY(app.open(gun.devicePath()));
    const bool otherBatch = QByteArray(QTest::currentDataTag()) == "other batch unharmed";
    const quint8 asked = otherBatch ? 0xC9 : quint8(command);
    const QList<QByteArray> all = SimRecords::batch(asked, SimConfig::defaults());
    const int whole = otherBatch ? int(all.size()) : count;
    app.write(QByteArray(1, char(asked)));
    // The exchange is spelled out instead of using SimClient::batch, which would drop a half
    // record and could not show the tail.
    for (int i = 0; i < whole; ++i) {
        QCOMPARE(app.read(int(all[i].size())), all[i]);
        // The gun sends the next record only after this echo, so the last echo is also what brings
        // out the fault.
        app.write(all[i]);
    }
    QCOMPARE(app.read(int(tail.size())), tail);
    QVERIFY(app.silent(300));
    // The unplugging may come a little after the last echo, so the state is polled until it
    // matches.
    QTRY_COMPARE(gun.isPlugged(), plugged);
}

void TestSim::noReplyAndCrossReply()
{
    SimGun gun;
    gun.setFault(SimFault::NoReply, 0x01);
    SimClient app;
    QVERIFY(app.open(gun.devicePath()));
    app.write(QByteArray::fromHex("0102"));
    QVERIFY(app.silent(300));
    app.write("\x17"); // other commands still answered
    // The answer is 98, three pedal bytes, a byte for the plugged accessory, two stick bytes and
    // two for buttons. The stick reads 80 80 until something moves it.
    QCOMPARE(app.read(9), QByteArray::fromHex("980000000080800000"));

    gun.clearFaults();
    gun.setFault(SimFault::CrossReply, 0xFC);
    app.write("\xFC");
    // The gun answers a save with AA, the reply that belongs to the start of an upload, and must
    // not have stored anything.
    QCOMPARE(app.read(1), QByteArray("\xAA"));
    QCOMPARE(gun.commitCount(), 0);
}

void TestSim::vanishOnSaveKeepsCommitted()
{
    SimGun gun;
    gun.setFault(SimFault::Vanish, 0xFC);
    const QString firstPath = gun.devicePath();
    SimClient app;
    QVERIFY(app.open(firstPath));
    const QByteArray rec("Rumble\0\x01\x00", 9);
    app.write("\xAB" + rec);
    QCOMPARE(app.read(int(rec.size())), rec);
    QCOMPARE(gun.pending().toggles[1], quint8(0));
    app.write("\xFC");
    QTRY_VERIFY(!gun.isPlugged());
    // Neither FC nor its result byte may arrive: the gun goes away instead of answering, so the
    // client cannot take the save as done.
    QVERIFY(app.read(2).isEmpty());
    QCOMPARE(gun.committed(), SimConfig::defaults());

    // Plugged in again, the gun has powered up from what it had stored.
    QVERIFY(gun.replug());
    QCOMPARE(gun.pending(), SimConfig::defaults());
    // A fresh client is used because the first one still holds the port of the unplugged gun, and
    // the path has to be asked for again after a replug.
    SimClient again;
    QVERIFY(again.open(gun.devicePath()));
    again.write(QByteArray::fromHex("0102"));
    QVERIFY(again.readLine().startsWith("6.0.1-abc1234"));
}

void TestSim::hostileIsReproducible()
{
    // Each run builds its own engine, so the seed is the only thing that differs between the runs
    // compared below.
    const auto run = [](quint32 seed) {
        SimEngine e;
        SimFaultSpec h;
        h.kind = SimFault::Hostile;
        h.seed = seed;
        e.setFault(h);
        QByteArray all;
        for (int round = 0; round < 30; ++round) {
            e.feed(QByteArray::fromHex("0102"));
            e.feed(QByteArray::fromHex("cb"));
            for (int i = 0; i < 60; ++i) {
                const QByteArray got = outputOf(e);
                all += got;
                // Echoing the output keeps a batch moving. When the gun is silent, a filler byte
                // is fed so that the engine still gets input at every step.
                e.feed(got.isEmpty() ? QByteArray("x") : got);
            }
            e.feed(QByteArray::fromHex("fefefe"));
            all += outputOf(e);
        }
        return all;
    };
    const QByteArray a = run(1234);
    QCOMPARE(run(1234), a);
    QVERIFY(run(4321) != a);
}

void TestSim::hostileLeavesTheGunUsable()
{
    SimGun gun;
    gun.setHostile(20240611);
    SimClient app;
    QVERIFY(app.open(gun.devicePath()));
    for (int round = 0; round < 6; ++round) {
        // The leading FE ends whatever the previous round left open, so that 01 02 has a chance of
        // being read as a new dock request.
        app.write(QByteArray::fromHex("fe0102"));
        app.read(4096, 150);
        app.write("\xCB");
        // Echo what comes, as a confused app might, a bounded number of times (echoes can
        // hold command bytes: the two could talk forever); but not the reboot and wipe
        // commands, which a real gun would obey.
        QByteArray got = app.read(64, 150);
        for (int n = 0; n < 40 && !got.isEmpty(); ++n, got = app.read(64, 150))
            app.write(got.replace('\xF0', 'x').replace('\xFD', 'x'));
    }
    gun.clearFaults();
    app.read(1 << 20, 600); // the rest of any flood; a half command goes stale meanwhile
    app.port.clear();
    app.write(QByteArray::fromHex("fe0102"));
    // The FE may first end a calibration that garbage started (stages 0 and 7 go out).
    const QByteArray line = app.readLine();
    // Those stage reports would be 94 00 94 07, which contain no 0A, so readLine runs on to the
    // real end of the line. That is why only the ending is compared.
    QVERIFY2(line.endsWith(QByteArray("6.0.1-abc1234\xFErpipico\xFE") + Defaults18 + "\n"),
             line.toHex(' ').constData());
}

void TestSim::calibrationFlow()
{
    SimGun gun;
    // The values are chosen to be recognisable: 40000 does not fit in 16 signed bits, two offsets
    // are negative, and both floats are exact in binary, so they can be compared with ==.
    gun.setCaliResult(40000, -2, 3, -4, 0.25f, 1500.5f);
    SimClient app;
    QVERIFY(app.open(gun.devicePath()));
    // Starts a calibration of the profile with index 2. The layout 1 and sensitivity 2 expected at
    // the end are the two hex digits of the last byte, 12.
    app.write(QByteArray::fromHex("06020712"));
    QCOMPARE(app.read(2), QByteArray::fromHex("9400"));
    QTRY_COMPARE(gun.calibrationProfile(), 2);
    for (int stage = 1; stage <= 5; ++stage) {
        gun.clickButton(0);
        QCOMPARE(app.read(2), QByteArray::fromHex("94") + char(stage));
    }
    gun.clickButton(0);
    // The sixth click sends six reports of 6 bytes each: 95, a number from 1 to 6, and a four-byte
    // value with its low byte first. 40000 is 0x9C40, so the first is 95 01 40 9C 00 00.
    const QByteArray values = app.read(36);
    QCOMPARE(values.left(6), QByteArray::fromHex("95") + char(1) + le32(40000));
    // Offset 24 is the start of the fifth report, after four of 6 bytes.
    QCOMPARE(values.mid(24, 6), QByteArray::fromHex("95050000803e")); // 0.25f
    QCOMPARE(values.mid(30, 2), QByteArray::fromHex("9506"));
    // The measured values have been reported but not taken over yet; only the next click, which
    // ends in stage 7, puts them into the pending profile.
    QCOMPARE(gun.pending().profiles[2].topOffset, SimConfig::defaults().profiles[2].topOffset);
    gun.clickButton(0);
    QCOMPARE(app.read(2), QByteArray::fromHex("9407"));
    const SimProfile p = gun.pending().profiles[2];
    QCOMPARE(p.topOffset, 40000);
    QCOMPARE(p.trLed, 1500.5f);
    QCOMPARE(p.irLayout, 1);
    QCOMPARE(p.irSens, 2);
    // Finishing a calibration does not save it: the committed profile still waits for 0xFC.
    QCOMPARE(gun.committed().profiles[2], SimConfig::defaults().profiles[2]);
    QVERIFY(!gun.calibrating());
    gun.clickButton(3); // buttons are reported again
    // One click gives a press, 90 03, and a release, 91 03.
    QCOMPARE(app.read(4), QByteArray::fromHex("90039103"));
}

void TestSim::calibrationCancelledByUndock()
{
    SimGun gun;
    SimClient app;
    QVERIFY(app.open(gun.devicePath()));
    app.write(QByteArray::fromHex("06000700"));
    QCOMPARE(app.read(2), QByteArray::fromHex("9400"));
    gun.clickButton(0);
    QCOMPARE(app.read(2), QByteArray::fromHex("9401"));
    app.write("\xFE");
    // Undocking during a calibration reports stage 0 and then stage 7, and the profile keeps its
    // old values.
    QCOMPARE(app.read(4), QByteArray::fromHex("94009407"));
    QVERIFY(!gun.calibrating());
    QCOMPARE(gun.pending(), SimConfig::defaults());
}

void TestSim::profileSelection()
{
    SimGun gun;
    SimClient app;
    QVERIFY(app.open(gun.devicePath()));
    // With nothing but an index after it, 06 selects a profile; the calibration tests send two
    // more bytes, beginning with 07.
    app.write(QByteArray::fromHex("0603"));
    QCOMPARE(app.read(2), QByteArray::fromHex("9703"));
    QCOMPARE(gun.pending().currentProfile, 3);
    app.write(QByteArray::fromHex("0609")); // no such profile: no answer
    QVERIFY(app.silent(200));
}

void TestSim::pedalPairing()
{
    qint64 now = 0;
    SimEngine e;
    // The engine reads the time through this reference, so the test moves the clock by assigning
    // to now and never has to wait. Declaring now before the engine makes it outlive the engine.
    e.setClock([&] { return now; });
    const auto poll = [&] {
        e.feed("\x17");
        // Skips the leading 98 and keeps the three pedal bytes: state, pressed pedals, and seconds
        // left for pairing.
        return outputOf(e).mid(1, 3).toHex();
    };
    QCOMPARE(poll(), QByteArray("000000"));
    e.feed("\x16");
    QCOMPARE(poll(), QByteArray("03000f"));
    now = 3500;
    // After 3.5 of 15 seconds 11.5 are left, and the gun rounds up to 12, which is 0c.
    QCOMPARE(poll(), QByteArray("03000c"));
    e.accessories().pedalPowerOn(now);
    e.accessories().pressPedals(true, true);
    // State 02 is a connected pedal, 03 has one bit for each pressed pedal, and the countdown is
    // back at 0.
    QCOMPARE(poll(), QByteArray("020300"));
    e.accessories().pedalPowerOff();
    // Losing power gives state 01, not 00: the pairing is remembered until 0x14 clears it.
    QCOMPARE(poll(), QByteArray("010000"));
    e.feed("\x14");
    QCOMPARE(poll(), QByteArray("000000"));
    e.feed("\x16");
    // Pairing began at 3500, so the clock now stands at 18500, exactly at the end of the 15
    // seconds.
    now += 15000; // the window closes with no pedal
    QCOMPARE(poll(), QByteArray("000000"));
    e.accessories().plug(1);
    e.accessories().moveStick(255, 0);
    e.accessories().setButtons(2);
    e.feed("\x17");
    QCOMPARE(outputOf(e).toHex(), QByteArray("9800000001ff000200"));
}

void TestSim::wipe()
{
    SimGun gun;
    SimClient app;
    QVERIFY(app.open(gun.devicePath()));
    app.write(QByteArray::fromHex("fdfd"));
    QCOMPARE(app.read(1), QByteArray("\xFD"));
    const SimConfig c = gun.committed();
    // CustomPins is 1 in the default configuration, so a 0 in the committed one shows that the
    // wipe reached storage without a save command.
    QCOMPARE(c.toggles[SimIndex::CustomPins], quint8(0));
    QCOMPARE(c.productName, QByteArray("ZELTA P1"));
    QCOMPARE(gun.pending(), c);
}

void TestSim::tappingButton()
{
    qint64 now = 0;
    SimEngine e;
    e.setClock([&] { return now; });
    e.setPressInterval(20, 3);
    QCOMPARE(e.nextDeadline(), 20);
    QByteArray live;
    // Four ticks at 20, 40, 60 and 80 ms alternate press and release, which makes two full clicks.
    for (now = 20; now <= 80; now += 20) {
        e.tick();
        live += outputOf(e);
    }
    QCOMPARE(live.toHex(), QByteArray("9003910390039103"));
    e.setPressInterval(0, 3);
    // A deadline of -1 means that no timed work is left once the interval is 0.
    QCOMPARE(e.nextDeadline(), -1);
}

void TestSim::liveFirstEndlessAndTrickle()
{
    SimEngine e;
    SimFaultSpec live;
    live.kind = SimFault::LiveFirst;
    live.command = 0xFC;
    e.setFault(live);
    e.feed("\xFC");
    // Seven bytes of live reports come first; only the last two, fc 01, answer the save.
    QCOMPARE(outputOf(e).toHex(), QByteArray("90039223015604fc01"));

    // The toggles start over after their last record, for ever.
    SimFaultSpec endless;
    endless.kind = SimFault::EndlessBatch;
    endless.command = 0xC9;
    e.setFault(endless);
    e.feed("\xC9");
    const QByteArray first = outputOf(e);
    QByteArray rec = first;
    // Three full rounds of echoes bring the batch back to its first record, which the comparison
    // after the loop relies on.
    for (int i = 0; i < 3 * SimConfig::ToggleCount; ++i) {
        e.feed(rec);
        rec = outputOf(e);
        QVERIFY(!rec.isEmpty() && rec != "\xFE");
    }
    QCOMPARE(rec, first);

    SimFaultSpec trickle;
    trickle.kind = SimFault::Trickle;
    trickle.command = 0xCA;
    // For this fault the count is the delay before each byte in milliseconds, not a number of
    // records.
    trickle.count = 450;
    e.clearFaults();
    e.setFault(trickle);
    e.feed("\xCA");
    const QList<SimChunk> chunks = e.takeOutput();
    QVERIFY(chunks.size() > 1);
    for (const SimChunk &c : chunks) {
        QCOMPARE(c.bytes.size(), 1);
        QCOMPARE(c.delayMs, 450);
    }
}

namespace {
// Returns an empty array when the file cannot be opened, so a descriptor that is not there fails
// the comparison instead of stopping the test.
QByteArray descriptorField(const QString &devicePath, const char *name)
{
    QFile f(SimUsb::folderFor(devicePath) + QLatin1Char('/') + QLatin1String(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

void TestSim::usbDescriptorFollowsTheStoredIdentity()
{
    SimGun gun;
    const QString first = gun.devicePath();
    QCOMPARE(descriptorField(first, "idVendor"), QByteArray("f143\n"));
    // The descriptor holds the id as hex text with the high digits first, whereas the dock line
    // sends the same id as the bytes 10 0d.
    QCOMPARE(descriptorField(first, "idProduct"), QByteArray("0d10\n"));
    QCOMPARE(descriptorField(first, "product"), QByteArray("ZELTA P1\n"));
    QCOMPARE(descriptorField(first, "tty"), first.toLocal8Bit() + '\n');

    // A new stored identity shows only once the gun is plugged in again, under its new path.
    SimConfig cfg = SimConfig::defaults();
    cfg.productId = 2;
    // The name is stored with its NUL padding, but the descriptor must show it without.
    cfg.productName = QByteArray("Sarvbox P2").leftJustified(16, '\0');
    gun.setConfig(cfg);
    QCOMPARE(descriptorField(first, "idProduct"), QByteArray("0d10\n"));
    QVERIFY(gun.replug());
    QVERIFY(!QDir(SimUsb::folderFor(first)).exists());
    QCOMPARE(descriptorField(gun.devicePath(), "idProduct"), QByteArray("0002\n"));
    QCOMPARE(descriptorField(gun.devicePath(), "product"), QByteArray("Sarvbox P2\n"));

    const QString second = gun.devicePath();
    gun.unplug();
    QVERIFY(!QDir(SimUsb::folderFor(second)).exists());
}

// The gun played on a tty it did not make (in the USB VM, a gadget's /dev/ttyGS0; here a pty
// whose other side is the test's): it talks there, publishes no descriptor of its own (the
// system reads a real device's), and goes when the link ends.
void TestSim::servesAnExistingTty()
{
    int master = -1;
    int slave = -1;
    char name[128] = {};
    QVERIFY(::openpty(&master, &slave, name, nullptr, nullptr) == 0);
    ::fcntl(master, F_SETFL, ::fcntl(master, F_GETFL) | O_NONBLOCK);
    const QString tty = QString::fromLocal8Bit(name);
    QDir(SimUsb::folderFor(tty)).removeRecursively(); // of an earlier pty with this number
    SimGun gun(SimConfig::defaults(), SimDevice{tty, QString()});
    ::close(slave); // the gun has its own descriptor
    QCOMPARE(gun.devicePath(), tty);
    QVERIFY(!QFileInfo::exists(SimUsb::folderFor(tty)));

    QCOMPARE(::write(master, "\x01\x02", 2), ssize_t(2));
    QVERIFY(gun.waitForReceived(QByteArray::fromHex("0102"), 2000));
    QByteArray got;
    QTRY_VERIFY(([&] {
        char buf[256];
        // With nothing waiting, this returns -1 at once because the master end is non-blocking, so
        // QTRY_VERIFY can try again and time out. The pieces gather in got across the tries.
        const ssize_t n = ::read(master, buf, sizeof buf);
        if (n > 0)
            got.append(buf, int(n));
        return !got.isEmpty() && got == gun.sent();
    }()));
    QVERIFY(got.endsWith('\n'));

    ::close(master); // the link ends: the gun's tty hangs up
    QTRY_VERIFY(!gun.isPlugged());
}

void TestSim::jsonRoundTrip()
{
    SimConfig cfg = SimConfig::withProfiles(6);
    cfg.extraRecords.append({0xC9, QByteArray("Odd\0\x01\x01", 6)});
    // Changing the last of the six profiles shows that the file holds the whole list.
    cfg.profiles[5].tlLed = -1.0f;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("gun.json"));
    QVERIFY(cfg.save(path));
    SimConfig back;
    QString error;
    QVERIFY2(SimConfig::load(path, &back, &error), qPrintable(error));
    QCOMPARE(back, cfg);
    QVERIFY(SimConfig::fromJson(R"({"profileCount": 2, "board": "esp32-s3-devkitc-1",
        "toggles": {"CustomPins": false}, "pins": {"Trigger": 7},
        "profiles": [{"Name": "Uno", "Color": "#00FF80"}]})",
                                &back, &error));
    QCOMPARE(back.board, QByteArray("esp32-s3-devkitc-1"));
    QCOMPARE(back.toggles[SimIndex::CustomPins], quint8(0));
    QCOMPARE(back.pins[SimIndex::Trigger], qint8(7));
    // The object still holds the six profiles loaded above. A size of 1 shows that the list in the
    // text replaces them, and that its length wins over a profileCount of 2.
    QCOMPARE(back.profiles.size(), 1);
    QCOMPARE(back.profiles[0].color, 0x00FF80);
    QCOMPARE(back.currentProfile, 0);
}

void TestSim::jsonErrors_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("error");
    QTest::newRow("not json") << QByteArray("{") << QString();
    QTest::newRow("unknown key") << QByteArray(R"({"settings": {"RumblePower": 3}})")
                                 << QStringLiteral("settings: unknown key \"RumblePower\"");
    QTest::newRow("bad number") << QByteArray(R"({"toggles": {"Rumble": "yes"}})")
                                << QStringLiteral("Rumble: a number was expected");
    QTest::newRow("short button") << QByteArray(R"({"buttons": {"Trigger": [0, 1]}})")
                                  << QStringLiteral("buttons: \"Trigger\" needs 6 numbers");
    QTest::newRow("current profile") << QByteArray(R"({"currentProfile": 9})")
                                     << QStringLiteral("currentProfile: no such profile");
}

void TestSim::jsonErrors()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, error);
    // Starts from a known configuration, so that a parser which wrote some fields before failing
    // would be caught by the last comparison.
    SimConfig out = SimConfig::factory();
    QString seen;
    QVERIFY(!SimConfig::fromJson(json, &out, &seen));
    QVERIFY(!seen.isEmpty());
    if (!error.isEmpty())
        QCOMPARE(seen, error);
    QCOMPARE(out, SimConfig::factory()); // untouched
}

ZELTA_TEST_GUILESS_MAIN(TestSim)
#include "tst_sim.moc"
