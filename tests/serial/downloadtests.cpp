/*
 * Runs whole downloads from a simulated gun and compares the App_Common tables with the SimConfig
 * the gun was given. Data rows vary the configuration, add stray records or set a fault, and the
 * matching test runs the download and checks its result, the tables and the boxes shown. A good
 * download must fill the tables without a box; a broken one must return false and keep the tables
 * within bounds. Those tables are shared, so init resets them before every row.
 */
#include "app_common.h"
#include "serialcommands.h"
#include "serialfixture.h"
#include "serialtests.h"
#include "testmain.h"

#include <QElapsedTimer>
#include <QSerialPort>
#include <QTest>
#include <QThread>

#include <memory>

using namespace SerialFixture;

// Test data columns are stored as QVariant, so these types must be declared to Qt's type system,
// at global scope and ahead of the addColumn and QFETCH calls that use them.
Q_DECLARE_METATYPE(SimConfig)
Q_DECLARE_METATYPE(SimFault)

namespace {
const QString sentOk = QStringLiteral("¡Datos sincronizados con éxito!");
const QString cameraTitle = QStringLiteral("Error del dispositivo: ¡cámara no disponible!");

// Progress the link reports during one transfer.
struct ProgressLog
{
    // The lambdas capture this, so a log must stay where it was built: a copy would receive
    // nothing, and the connections would still write to the original.
    explicit ProgressLog(AppSerial &serial)
    {
        QObject::connect(&serial, &AppSerial::Serial_SetProgressRange,
                         [this](const int &steps) { ranges << steps; });
        QObject::connect(&serial, &AppSerial::Serial_ProgressUpdate,
                         [this](const int &step, const char *text) {
                             steps << step;
                             // The text may be null. Such a step is counted without a text, so
                             // steps and texts can differ in length.
                             if (text)
                                 texts << QString::fromUtf8(text);
                         });
    }
    QList<int> ranges;
    QList<int> steps;
    QStringList texts;
};

SimExtraRecord extra(quint8 batch, const QByteArray &key, const QByteArray &data, int profile = -1)
{
    // The batch travels in its own field, so the leading byte that record() puts in front is cut
    // off again. The profile index stays -1 for tables other than the profiles.
    return SimExtraRecord{batch, record(0, key, data, profile).mid(1)};
}

QByteArray profileName(const SimProfile &p)
{
    // Gives exactly 16 bytes: a 7-byte name gets 9 zeros, a 16-byte name none. Cutting to 16 first
    // keeps the padding count from going negative.
    QByteArray name = p.name.left(16);
    return name.append(QByteArray(16 - name.size(), '\0'));
}
} // namespace

class DownloadTests : public QObject
{
    Q_OBJECT

private slots:
    void init() { resetTables(); }

    void fullDownload_data()
    {
        QTest::addColumn<SimConfig>("cfg");
        QTest::addColumn<SimFault>("fault");
        // Holds the command the fault applies to; it is 0 in rows whose fault is not tied to one
        // command.
        QTest::addColumn<int>("faultCommand");

        const SimConfig defaults = SimConfig::defaults();
        QTest::newRow("default gun") << defaults << SimFault::None << 0;
        QTest::newRow("replies in 1-byte pieces") << defaults << SimFault::SplitWrites << 0;
        QTest::newRow("sixteen profiles") << SimConfig::withProfiles(16) << SimFault::None << 0;
        // As many as the profile byte can number: the largest gun there can be.
        QTest::newRow("256 profiles") << SimConfig::withProfiles(256) << SimFault::None << 0;

        // Never asked for its pins: a pin request would go unanswered and fail the download.
        SimConfig noPins = defaults;
        noPins.toggles[0] = 0;
        QTest::newRow("custom pins off")
            << noPins << SimFault::NoReply << int(SerialCommands::CmdReadPins);

        // 0A ends the dock line and FE separates its parts, but both may also occur inside the
        // identity. A reader that split at them blindly would cut this product id or name short.
        SimConfig lineEnd = defaults;
        lineEnd.productId = 0x0A;
        lineEnd.productName = QByteArray("Line\nEnd\xFE");
        QTest::newRow("identity holding 0A and FE") << lineEnd << SimFault::None << 0;
        SimConfig separator = defaults;
        separator.productId = 0xFE;
        // The length is given so that the name is exactly 16 bytes. With the 2 bytes of the
        // product id it fills the 18-byte identity, leaving no zero at the end to stop at.
        separator.productName = QByteArray("Sixteen\xFE\nchars!!", 16);
        QTest::newRow("product id 254, 16-byte name") << separator << SimFault::SplitWrites << 0;

        SimConfig esp = defaults;
        esp.board = "esp32-s3-devkitc-1";
        esp.version = "6.0.1-abc1234";
        QTest::newRow("esp32-s3 board") << esp << SimFault::None << 0;
    }

    void fullDownload()
    {
        QFETCH(SimConfig, cfg);
        QFETCH(SimFault, fault);
        QFETCH(int, faultCommand);
        SimGun gun(cfg);
        if (fault != SimFault::None)
            gun.setFault(fault, quint8(faultCommand));
        AppSerial serial;
        ProgressLog progress(serial);
        BoxCatcher boxes;

        QElapsedTimer clock;
        clock.start();
        QVERIFY(download(serial, gun));
        qInfo("%s: downloaded in %lld ms", QTest::currentDataTag(), clock.elapsed());
        compareTables(cfg);
        // A failed check inside compareTables returns only from that helper, so the test has to
        // look for the failure and stop by itself.
        if (QTest::currentTestFailed())
            return;
        // The range must be announced once, and each of the six steps reported once and in order.
        // A repeated or skipped step fails here even if the tables are right.
        QCOMPARE(progress.ranges, QList<int>{6});
        QCOMPARE(progress.steps, (QList<int>{1, 2, 3, 4, 5, 6}));
        QCOMPARE(progress.texts.last(), sentOk);
        QCOMPARE(boxes.titles, QStringList());
        // The error box needs its own check: BoxCatcher does not list it, as the camera test
        // shows, where it is visible while boxes.titles is empty.
        QVERIFY(!serial.errorBox.isVisible());
        QVERIFY(serial.port.isOpen());
    }

    // Records the app cannot place are read, acknowledged and dropped; nothing lands past
    // a field or a table. The gun sends these after its regular records.
    void strayRecords_data()
    {
        QTest::addColumn<SimConfig>("cfg");
        QTest::addColumn<SimConfig>("expected");
        using namespace SerialCommands;
        const SimConfig base = SimConfig::defaults();
        // Adds one extra record to a copy of the base configuration and expects the plain base
        // back, so the record must leave no trace in any table compared.
        const auto row = [&base](const char *name, const SimExtraRecord &x) {
            SimConfig cfg = base;
            cfg.extraRecords = {x};
            QTest::newRow(name) << cfg << base;
        };
        row("unknown toggle key", extra(CmdReadToggles, "TurboMode", "\x01"));
        row("unknown pin key", extra(CmdReadPins, "Laser Pointer", "\x07"));
        row("unknown setting key", extra(CmdReadSettings, "Brightness", le32(77)));
        row("unknown button key", extra(CmdReadButtons, "Button Z", QByteArray(6, '\x02')));
        row("unknown profile key", extra(CmdReadProfiles, "Gamma", le32(3), 1));
        row("key of 70 characters", extra(CmdReadToggles, QByteArray(70, 'K'), "\x01"));

        // The first byte repeats the value the toggle already has, and the next two are the
        // opposite of toggles[2]. If toggles[2] is 1, the record ends in 0 0, so a write running
        // past toggles[1] changes the neighbour and shows up in the comparison.
        const char notNext2 = char(base.toggles[2] ? 0 : 1);
        row("toggle carrying three bytes",
            extra(CmdReadToggles, "Rumble",
                  QByteArray(1, char(base.toggles[1])) + notNext2 + notNext2));
        // Same idea with 32-bit values: the first four bytes are the current settings[11], the
        // other four the inverted settings[12], which can never equal the real one.
        row("setting carrying eight bytes",
            extra(CmdReadSettings, "TempWarning",
                  le32(base.settings[11]) + le32(~base.settings[12])));
        // Six bytes are the button's own data; the two 7F bytes behind them would land past its
        // entry if the length were not limited.
        row("button carrying eight bytes",
            extra(CmdReadButtons, "Button A",
                  QByteArray(reinterpret_cast<const char *>(base.buttons[1].data()), 6) +
                      "\x7F\x7F"));
        row("button record above input 13",
            extra(CmdReadButtons, "Temperature Sensor", QByteArray(6, '\x55')));
        row("pin record for Unmapped", extra(CmdReadPins, "Unmapped", "\x05"));
        row("pin carrying two bytes",
            extra(CmdReadPins, "Trigger", QByteArray(1, char(base.pins[0])) + "\x21"));
        // The 16 name bytes are the current ones, padded with zeros, so only the four extra bytes
        // could alter the table.
        row("profile name of twenty bytes",
            extra(CmdReadProfiles, "Name", profileName(base.profiles[0]) + "\x7F\x7F\x7F\x7F", 0));
        row("profile field carrying eight bytes",
            extra(CmdReadProfiles, "Color", le32(base.profiles[1].color) + "ZZZZ", 1));
        // With four profiles the valid indexes are 0 to 3. Index 4 would add a profile, while
        // index 5 would leave a gap and has to be dropped.
        row("profile index two past the end",
            extra(CmdReadProfiles, "IrSens", le32(9), int(base.profiles.size()) + 1));

        // The one index past the end that is accepted. The new profile must hold the value
        // received, irSens 9, and otherwise the defaults of a fresh SimProfile.
        SimConfig grown = base;
        grown.extraRecords = {extra(CmdReadProfiles, "IrSens", le32(9), int(base.profiles.size()))};
        SimConfig grownExpected = base;
        SimProfile added;
        added.irSens = 9;
        grownExpected.profiles.append(added);
        QTest::newRow("profile index one past the end adds a profile") << grown << grownExpected;
    }

    void strayRecords()
    {
        QFETCH(SimConfig, cfg);
        QFETCH(SimConfig, expected);
        SimGun gun(cfg);
        AppSerial serial;
        BoxCatcher boxes;
        QVERIFY(download(serial, gun));
        compareTables(expected);
        if (QTest::currentTestFailed())
            return;
        // The acknowledgement is the record unchanged.
        QVERIFY(gun.received().contains(cfg.extraRecords.first().bytes));
        QCOMPARE(boxes.titles, QStringList());
    }

    void failedBatches_data()
    {
        QTest::addColumn<SimFault>("fault");
        QTest::addColumn<int>("command");
        // The meaning of count depends on the fault. For an abort or a stall it is a position in
        // the batch, 0 being the first record: 4 * 14 = 56 lets the field records of four profiles
        // pass and stops before the next one. For Trickle it is the time between bytes in
        // milliseconds. It is 0 for NoReply and EndlessBatch.
        QTest::addColumn<int>("count");
        using namespace SerialCommands;
        QTest::newRow("FA mid toggles") << SimFault::AbortMidBatch << int(CmdReadToggles) << 3;
        QTest::newRow("FA first setting") << SimFault::AbortMidBatch << int(CmdReadSettings) << 0;
        QTest::newRow("FA mid profiles") << SimFault::AbortMidBatch << int(CmdReadProfiles) << 17;
        QTest::newRow("stall mid record") << SimFault::StallMidRecord << int(CmdReadButtons) << 2;
        QTest::newRow("stall mid profile record")
            << SimFault::StallMidRecord << int(CmdReadProfiles) << 30;
        QTest::newRow("silent between pins")
            << SimFault::StallBetweenRecords << int(CmdReadPins) << 5;
        QTest::newRow("silent between settings")
            << SimFault::StallBetweenRecords << int(CmdReadSettings) << 13;
        // Every profile field came, only "CurrentProf" and the FE are missing.
        QTest::newRow("silent before the last profile record")
            << SimFault::StallBetweenRecords << int(CmdReadProfiles) << 4 * 14;
        QTest::newRow("no answer to toggles") << SimFault::NoReply << int(CmdReadToggles) << 0;
        QTest::newRow("no answer to pins") << SimFault::NoReply << int(CmdReadPins) << 0;
        QTest::newRow("no answer to profiles") << SimFault::NoReply << int(CmdReadProfiles) << 0;
        QTest::newRow("gun vanishes mid batch") << SimFault::Vanish << int(CmdReadButtons) << 4;
        // A gun that never ends a table, or trickles it out just inside the wait for each
        // byte, fails like the others instead of holding the window for ever.
        QTest::newRow("endless toggles") << SimFault::EndlessBatch << int(CmdReadToggles) << 0;
        QTest::newRow("endless buttons") << SimFault::EndlessBatch << int(CmdReadButtons) << 0;
        QTest::newRow("endless profiles") << SimFault::EndlessBatch << int(CmdReadProfiles) << 0;
        // Left alone, the toggles alone would take over a minute, the pins two more.
        QTest::newRow("a toggle byte every 450 ms")
            << SimFault::Trickle << int(CmdReadToggles) << 450;
    }

    void failedBatches()
    {
        QFETCH(SimFault, fault);
        QFETCH(int, command);
        QFETCH(int, count);
        SimGun gun;
        gun.setFault(fault, quint8(command), count);
        AppSerial serial;
        BoxCatcher boxes;
        QElapsedTimer clock;
        clock.start();
        QVERIFY(!download(serial, gun));
        // The time is only logged, not checked, so a fault that takes longer to give up on is
        // visible in the output without failing the test.
        qInfo("%s: ended after %lld ms", QTest::currentDataTag(), clock.elapsed());
        // Once the dock has been answered, a failed batch is reported by the return value alone. A
        // failure at the dock itself does bring up boxes, see dockFailures.
        QCOMPARE(boxes.titles, QStringList());
        // One byte numbers the profiles, so 256 is the limit even when the gun never ends the
        // profile batch.
        QVERIFY(App_Common::profilesTable.size() <= 256);
    }

    void dockFailures_data()
    {
        // The titles are compared in the order shown. Silence gives two boxes, first that no data
        // came and then the question about the gun; a malformed line counts as data and gives only
        // the second.
        QTest::addColumn<SimFault>("fault");
        QTest::addColumn<QStringList>("titles");
        QTest::newRow("no answer to the dock")
            << SimFault::NoReply
            << QStringList{QStringLiteral("¡No llegaron los datos! (¿estado estancado?)"),
                           QStringLiteral("Tu ZELTA no respondió")};
        QTest::newRow("malformed dock line")
            << SimFault::MalformedDock << QStringList{QStringLiteral("Tu ZELTA no respondió")};
    }

    void dockFailures()
    {
        QFETCH(SimFault, fault);
        QFETCH(QStringList, titles);
        SimGun gun;
        // NoReply has to be tied to a command, here 0x01, the byte that starts docking.
        // MalformedDock is not, so it gets 0.
        gun.setFault(fault, fault == SimFault::NoReply ? 0x01 : 0);
        AppSerial serial;
        BoxCatcher boxes;
        QVERIFY(!download(serial, gun));
        QCOMPARE(boxes.titles, titles);
    }

    // Lines of other shapes than the gun's usual one: an identity shorter than 18 bytes ends
    // at the first 0A or FE; a status byte other than FA shows nothing.
    void otherDockLines_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<int>("productId");
        QTest::addColumn<QByteArray>("productName");
        QTest::addColumn<bool>("cameraBox");
        // A dock line is the version, FE, the board type, FE, then the identity: the product id
        // with its low byte first, so 34 12 reads as 0x1234, followed by the name.
        const QByteArray head = QByteArray("v2.1") + '\xFE' + "rpipico" + '\xFE';
        QByteArray full = QByteArray::fromHex("3412") + "Pistola";
        // 2 id bytes and 7 name bytes make 9, so 9 zeros are added to reach the full 18.
        full.append(18 - full.size(), '\0');
        QTest::newRow("short identity") << head + QByteArray::fromHex("3412") + "ABC\n"
                                        << 0x1234 << QByteArray("ABC") << false;
        // The identity is only 4 bytes long and ends at the FE. The FA behind it is the status
        // byte that reports the camera failure.
        QTest::newRow("short identity, camera failed")
            << head + QByteArray::fromHex("3412") + "AB" + '\xFE' + '\xFA' + '\n'
            << 0x1234 << QByteArray("AB") << true;
        QTest::newRow("status byte that is no failure") << head + full + '\xFE' + '\x00' + '\n'
                                                        << 0x1234 << QByteArray("Pistola") << false;
    }

    void otherDockLines()
    {
        QFETCH(QByteArray, line);
        QFETCH(int, productId);
        QFETCH(QByteArray, productName);
        QFETCH(bool, cameraBox);
        SimGun gun;
        gun.setFault(SimFault::NoReply, 0x01);
        // The gun keeps quiet on the dock; this thread answers in its place.
        std::unique_ptr<QThread> answer(QThread::create([&gun, line] {
            if (gun.waitForReceived(SerialCommands::CmdDock(), 5000))
                gun.sendRaw(line);
        }));
        // The thread must be running before the download starts, because download() keeps this
        // thread busy until the dock is answered or given up on.
        answer->start();
        AppSerial serial;
        BoxCatcher boxes;
        // The result is kept and checked only after the thread has ended. A failing QVERIFY
        // returns at once, which would destroy the QThread and the gun while the thread might
        // still be using them.
        const bool downloaded = download(serial, gun);
        answer->wait();
        QVERIFY(downloaded);
        QCOMPARE(int(App_Common::tinyUSBtable.productId), productId);
        QCOMPARE(QByteArray(App_Common::tinyUSBtable.productName), productName);
        QCOMPARE(App_Common::board.versionNumber, QByteArray("v2.1"));
        QCOMPARE(App_Common::board.boardType, QByteArray("rpipico"));
        // Only the status byte FA may open the box. The download succeeds either way.
        QCOMPARE(serial.errorBox.isVisible(), cameraBox);
        QCOMPARE(boxes.titles, QStringList());
        serial.errorBox.close();
    }

    void portThatWillNotOpen_data()
    {
        QTest::addColumn<bool>("held");
        QTest::addColumn<QString>("title");
        // Another program holding the port (here another serial port object) is the busy
        // case; a device that is not there any more was unplugged.
        QTest::newRow("held by another program")
            << true << QStringLiteral("¡El puerto serie ya está en uso!");
        QTest::newRow("gone") << false << QStringLiteral("La pistola se desconectó");
    }

    void portThatWillNotOpen()
    {
        QFETCH(bool, held);
        QFETCH(QString, title);
        SimGun gun;
        QSerialPort holder;
        holder.setPortName(gun.devicePath());
        // The holder is opened only for the busy row, and it has to stay open until GetSettings
        // has tried the port.
        if (held)
            QVERIFY(holder.open(QIODevice::ReadWrite));
        AppSerial serial;
        const PortInfo port =
            gunPort(held ? gun.devicePath() : QStringLiteral("/dev/zelta-missing-port"));
        // Replaces the search for real ports with a fixed list, so SearchPorts finds the port
        // under test. GetSettings is then given the entry text built from that same PortInfo.
        serial.setPortSource([port] { return QList<PortInfo>{port}; });
        serial.SearchPorts();
        BoxCatcher boxes;
        QVERIFY(!serial.GetSettings(AppSerial::PortEntryText(port)));
        QCOMPARE(boxes.titles, QStringList{title});
        // Neither case may get a byte through to the gun, the busy one included, where the device
        // does exist.
        QCOMPARE(gun.received(), QByteArray());
    }

    void cameraFailureIsShownAndTheDownloadGoesOn()
    {
        SimConfig cfg = SimConfig::defaults();
        cfg.cameraFailed = true;
        SimGun gun(cfg);
        AppSerial serial;
        BoxCatcher boxes;
        QVERIFY(download(serial, gun));
        // The failed camera is only a warning: the tables must still be complete while the box is
        // open.
        compareTables(cfg);
        QVERIFY(serial.errorBox.isVisible());
        QCOMPARE(serial.errorBox.windowTitle(), cameraTitle);
        QCOMPARE(serial.errorBox.icon(), QMessageBox::Warning);
        QVERIFY(serial.errorBox.text().startsWith(
            QStringLiteral("<p>Los datos recibidos de la placa indican")));
        // The warning goes through the error box, which does not block, so no other box may appear
        // beside it.
        QCOMPARE(boxes.titles, QStringList());
        serial.errorBox.close();
    }

    // Damaged, huge or missing replies give a clear false or a box, never a crash or a
    // table grown past its size; whatever the outcome, an upload afterwards stays sound too.
    void hostileGun_data()
    {
        QTest::addColumn<quint32>("seed");
        // The seed is part of the row name, so a failing run tells which one to try again.
        for (quint32 seed : {1u, 7u, 42u, 31337u})
            QTest::addRow("seed %u", seed) << seed;
    }

    void hostileGun()
    {
        QFETCH(quint32, seed);
        SimGun gun;
        gun.setHostile(seed);
        AppSerial serial;
        BoxCatcher boxes;
        // The second round starts from whatever the first one left behind: a port in an unknown
        // state and tables that may be half filled.
        for (int attempt = 0; attempt < 2; ++attempt) {
            // The result is ignored on purpose, since both outcomes are allowed. What counts is
            // that the tables keep their limits and that CommitSettings can run on them, even
            // after a failed download.
            download(serial, gun);
            QCOMPARE(App_Common::inputsMap.size() <= App_Common::inputsCount, true);
            QVERIFY(App_Common::profilesTable.size() <= 256);
            serial.CommitSettings();
        }
        serial.errorBox.close();
    }

    // Live messages that come ahead of an answer are set aside whole, in their order, and the
    // download goes on as if they had not come.
    void liveMessagesAheadOfAnswers_data()
    {
        // 0 stands for every answer instead of a single command.
        QTest::addColumn<int>("command");
        QTest::addColumn<bool>("split");
        using namespace SerialCommands;
        QTest::newRow("dock line") << 0x01 << false;
        QTest::newRow("toggle records") << int(CmdReadToggles) << false;
        QTest::newRow("pin records") << int(CmdReadPins) << false;
        QTest::newRow("setting records") << int(CmdReadSettings) << false;
        QTest::newRow("button records") << int(CmdReadButtons) << false;
        QTest::newRow("profile records") << int(CmdReadProfiles) << false;
        QTest::newRow("every answer") << 0 << false;
        QTest::newRow("every answer, in 1-byte pieces") << 0 << true;
    }

    void liveMessagesAheadOfAnswers()
    {
        QFETCH(int, command);
        QFETCH(bool, split);
        SimGun gun;
        gun.setFault(SimFault::LiveFirst, quint8(command));
        // This second fault is meant to act together with LiveFirst, so the live messages and the
        // answers both come in single bytes.
        if (split)
            gun.setFault(SimFault::SplitWrites);
        AppSerial serial;
        BoxCatcher boxes;
        QVERIFY(download(serial, gun));
        compareTables(SimConfig::defaults());
        // What was set aside must consist of whole bursts. Taking it also empties the store, so
        // the second call has to return nothing.
        QVERIFY(onlyBursts(serial.TakeLiveAside()));
        QVERIFY(serial.TakeLiveAside().isEmpty());
        QCOMPARE(boxes.titles, QStringList());
    }

    void downloadsThroughButtonPresses()
    {
        SimGun gun;
        // The 3 is the input pressed and must match the 3 given to onlyTapsOf below.
        gun.setPressInterval(2, 3);
        AppSerial serial;
        // The presses are not timed to the replies, so repeating the download lets them fall at
        // different points of the exchange.
        for (int i = 0; i < 20; ++i) {
            // Without the reset, values left from the previous round could hide a record that was
            // lost in this one.
            resetTables();
            QVERIFY2(download(serial, gun), qPrintable(QString::number(i)));
            compareTables(SimConfig::defaults());
            // Emptied in every round, so each check covers only the presses of its own download.
            QVERIFY(onlyTapsOf(serial.TakeLiveAside(), 3));
        }
    }

    void sameGunAgainUndocksFirst()
    {
        SimGun gun;
        AppSerial serial;
        QVERIFY(download(serial, gun));
        // Drops the traffic of the first download, so the bytes checked below belong to the second
        // one alone.
        gun.clearReceived();
        QVERIFY(download(serial, gun));
        const QByteArray wire = gun.received();
        // The port is still open and the gun still docked, so FE has to come first to undock it.
        // The docking command, which starts with 01, follows directly.
        QVERIFY2(wire.startsWith(QByteArray::fromHex("fe0102c9")),
                 wire.left(8).toHex().constData());
        compareTables(SimConfig::defaults());
    }
};

int runDownloadTests(int argc, char **argv)
{
    DownloadTests tests;
    return ZeltaTest::exec(&tests, argc, argv);
}

#include "downloadtests.moc"
