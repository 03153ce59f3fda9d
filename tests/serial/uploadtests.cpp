/*
 * Runs AppSerial::CommitSettings against a simulated gun and checks the bytes sent, the progress
 * signals and what the gun stored. A typical test downloads first, which opens the link and fills
 * the global tables, then edits the working copy, sets a fault if the case needs one, and commits.
 * Success must leave the gun equal to tablesAsConfig, and failure must leave it as it was.
 * clearReceived comes after the download, so the captured bytes belong to the upload alone.
 */
#include "app_common.h"
#include "serialcommands.h"
#include "serialfixture.h"
#include "serialtests.h"
#include "testmain.h"

#include <QTest>

using namespace SerialFixture;
using namespace App_Common;

// QtTest stores these types in data columns and fetches them back, which needs them known to the
// meta-type system.
Q_DECLARE_METATYPE(SimConfig)
Q_DECLARE_METATYPE(SimFault)

namespace {
// The eight calibration fields, the same ones tablesAsConfig keeps from its base.
const QByteArray profileFieldsNeverSent[] = {"TopOffset", "BtmOffset", "LftOffset", "RhtOffset",
                                             "TLLed",     "TRLed",     "AdjX",      "AdjY"};

// How often records of `command` with any key of `keys` went out.
int recordsSent(const QByteArray &wire, quint8 command, const AppSerial::KeyMap &keys)
{
    int n = 0;
    // The closing NUL is part of the search, so a key does not also match a longer key that begins
    // with it.
    for (auto it = keys.cbegin(); it != keys.cend(); ++it)
        n += countOf(wire, char(command) + it.key() + '\0');
    return n;
}

// This record has no key or length, just the command and the raw struct. It reads the global table
// when called, so the table must still hold what was uploaded.
QByteArray identityRecord()
{
    return char(SerialCommands::CmdPutUsbId) +
           QByteArray(reinterpret_cast<const char *>(&tinyUSBtable), sizeof tinyUSBtable);
}

// Changes in every table, as the editors would make them.
void editWorkingCopy()
{
    // Touches row 0 only and leaves toggle 0 alone, since that one decides whether pins are sent
    // as mapped. A download must have run before, because profile 1 has to exist.
    boolSettings[0][1] = !boolSettings[0][1];
    settingsTable[0][0] = 123;
    settingsTable[0][8] = 0x00FF8800;
    inputsMap[0] = 7;
    // Unmaps an input, so the upload has to carry a negative pin as well as the ordinary 7 above.
    inputsMap[14] = -1;
    inputFuncTable[0][inputFuncOffset(3, 1)] = 1;
    inputFuncTable[0][inputFuncOffset(3, 1) + 1] = 0x2C;
    profilesTable[1].color = 0x123456;
    profilesTable[1].irLayout = 1;
    // Clearing first removes the tail of a longer old name, which would otherwise follow the five
    // new letters.
    memset(profilesTable[1].name, 0, sizeof profilesTable[1].name);
    memcpy(profilesTable[1].name, "Nuevo", 5);
    board.currentProfile = 2;
    tinyUSBtable.productId = 0x1234;
    memset(tinyUSBtable.productName, 0, sizeof tinyUSBtable.productName);
    memcpy(tinyUSBtable.productName, "Pistola P2", 10);
}
} // namespace

class UploadTests : public QObject
{
    Q_OBJECT

private slots:
    // The tables are global, so each test and each data row would otherwise start with the values
    // left by the one before.
    void init() { resetTables(); }

    void closedPortSendsNothing()
    {
        AppSerial serial;
        // Without a download no port was opened, and the commit must report failure.
        QVERIFY(!serial.CommitSettings());
    }

    void recordsOnTheWire()
    {
        const SimConfig cfg = SimConfig::defaults();
        SimGun gun(cfg);
        AppSerial serial;
        QVERIFY(download(serial, gun));
        profilesTable[2].irSensitivity = 3;
        gun.clearReceived();
        QVERIFY(serial.CommitSettings());
        const QByteArray wire = gun.received();

        // The record for the edit above: AE, the key, its NUL, length 04, profile 02, then 3 as
        // four little-endian bytes.
        QVERIFY(wire.contains(QByteArray::fromHex("ae") + "IrSens" +
                              QByteArray::fromHex("00040203000000")));
        const QByteArray currentProf = QByteArray::fromHex("ae") + "CurrentProf" +
                                       QByteArray::fromHex("0001") + char(cfg.currentProfile);
        // This record has one data byte and no profile index, yet it is sent once for each
        // profile.
        QCOMPARE(countOf(wire, currentProf), int(cfg.profiles.size()));
        // The input still has a pin record under 0xAC; only its button record under 0xAF is left
        // out, hence 13 of those below.
        QCOMPARE(countOf(wire, QByteArray::fromHex("af") + "Home Button" + '\0'), 0);
        for (const QByteArray &key : profileFieldsNeverSent)
            QCOMPARE(countOf(wire, char(0xAE) + key + '\0'), 0);

        QCOMPARE(recordsSent(wire, 0xAB, SVPresets.boolSettingsIndex), 12);
        QCOMPARE(recordsSent(wire, 0xAC, SVPresets.inputsIndex), 31);
        QCOMPARE(recordsSent(wire, 0xAD, SVPresets.settingsTableIndex), 14);
        QCOMPARE(recordsSent(wire, 0xAF, SVPresets.inputsIndex), 13);
        // Seven records go out per profile; the eight calibration keys add nothing, as checked
        // above.
        QCOMPARE(recordsSent(wire, 0xAE, SVPresets.profilesTableIndex),
                 int(cfg.profiles.size()) * 7);
        QCOMPARE(countOf(wire, identityRecord()), 1);
        // Everything else travels between the upload start and the save command, which must be the
        // last byte.
        QVERIFY(wire.startsWith(SerialCommands::CmdBeginUpload()));
        QVERIFY(wire.endsWith(char(SerialCommands::CmdSave)));
    }

    void pinsWithoutCustomPinsGoOutUnmapped()
    {
        SimConfig cfg = SimConfig::defaults();
        // Toggle 0 off means no custom pins.
        cfg.toggles[0] = 0;
        SimGun gun(cfg);
        AppSerial serial;
        QVERIFY(download(serial, gun));
        gun.clearReceived();
        QVERIFY(serial.CommitSettings());
        const QByteArray wire = gun.received();
        for (auto it = SVPresets.inputsIndex.cbegin(); it != SVPresets.inputsIndex.cend(); ++it) {
            // Entries with a negative index are passed over. The others must carry 00 01 ff: the
            // key's NUL, length 1, and -1 as a byte.
            if (it.value() >= 0)
                QVERIFY2(wire.contains(char(0xAC) + it.key() + QByteArray::fromHex("0001ff")),
                         it.key().constData());
        }
    }

    void inputMissingFromTheMapGoesOutUnmapped()
    {
        SimGun gun;
        AppSerial serial;
        QVERIFY(download(serial, gun));
        // Button C is input 5. Its record must still be sent, with -1, instead of being skipped or
        // sent as pin 0.
        inputsMap.remove(5);
        gun.clearReceived();
        QVERIFY(serial.CommitSettings());
        QVERIFY(gun.received().contains(QByteArray::fromHex("ac") + "Button C" +
                                        QByteArray::fromHex("0001ff")));
        QCOMPARE(int(gun.committed().pins[5]), -1);
    }

    void progress()
    {
        SimGun gun;
        AppSerial serial;
        QVERIFY(download(serial, gun));
        QList<int> ranges, steps;
        QStringList texts;
        // Connected after the download, so only the upload's signals are recorded.
        connect(&serial, &AppSerial::Serial_SetProgressRange,
                [&ranges](const int &n) { ranges << n; });
        connect(&serial, &AppSerial::Serial_ProgressUpdate,
                [&steps, &texts](const int &step, const char *text) {
                    steps << step;
                    // The last update comes with a null text, which is turned into a visible
                    // marker for the comparison.
                    texts << (text ? QString::fromUtf8(text) : QStringLiteral("<none>"));
                });
        QVERIFY(serial.CommitSettings());
        QCOMPARE(ranges, QList<int>{8});
        // A range of 8 gives nine updates: 0 while waiting for the board, 1 to 7 for the stages, 8
        // at the end.
        QCOMPARE(steps, (QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
        QCOMPARE(texts, (QStringList{"Esperando a la placa...", "Enviando opciones...",
                                     "Enviando mapa de pines...", "Enviando ajustes...",
                                     "Enviando botones...", "Enviando perfiles...",
                                     "Enviando ID TinyUSB...", "Guardando...", "<none>"}));
    }

    void committedEqualsWorkingCopy_data()
    {
        QTest::addColumn<SimConfig>("cfg");
        QTest::addColumn<SimFault>("fault");
        QTest::newRow("default gun") << SimConfig::defaults() << SimFault::None;
        QTest::newRow("replies in 1-byte pieces") << SimConfig::defaults() << SimFault::SplitWrites;
        QTest::newRow("no AA only delays") << SimConfig::defaults() << SimFault::NoUploadAck;
        QTest::newRow("sixteen profiles") << SimConfig::withProfiles(16) << SimFault::None;
    }

    void committedEqualsWorkingCopy()
    {
        QFETCH(SimConfig, cfg);
        QFETCH(SimFault, fault);
        SimGun gun(cfg);
        if (fault != SimFault::None)
            gun.setFault(fault);
        AppSerial serial;
        QVERIFY(download(serial, gun));
        editWorkingCopy();
        QVERIFY(serial.CommitSettings());
        QCOMPARE(gun.commitCount(), 1);
        // Built from the edited tables over the gun's first configuration, so fields that are
        // never sent are expected unchanged.
        const SimConfig expected = tablesAsConfig(cfg);
        // Makes sure the edits changed something; otherwise an upload that stored nothing new
        // could pass the next comparison.
        QVERIFY(expected != cfg);
        QCOMPARE(gun.committed(), expected);

        // What was stored comes back unchanged.
        const SimConfig stored = gun.committed();
        // Empties the tables so the comparison can only succeed with values from the second
        // download.
        resetTables();
        QVERIFY(download(serial, gun));
        compareTables(stored);
    }

    void resentEchoes_data()
    {
        QTest::addColumn<int>("command");
        QTest::addColumn<int>("wrongEchoes");
        QTest::addColumn<bool>("result");
        QTest::newRow("setting, one wrong echo") << 0xAD << 1 << true;
        QTest::newRow("setting, two wrong echoes") << 0xAD << 2 << true;
        QTest::newRow("setting, three wrong echoes") << 0xAD << 3 << false;
        QTest::newRow("identity, two wrong echoes") << 0xB0 << 2 << true;
        QTest::newRow("identity, three wrong echoes") << 0xB0 << 3 << false;
    }

    void resentEchoes()
    {
        QFETCH(int, command);
        QFETCH(int, wrongEchoes);
        QFETCH(bool, result);
        const SimConfig cfg = SimConfig::defaults();
        SimGun gun(cfg);
        AppSerial serial;
        QVERIFY(download(serial, gun));
        // The gun answers this command wrongly the given number of times and correctly after that.
        gun.setFault(SimFault::WrongEcho, quint8(command), wrongEchoes);
        gun.clearReceived();
        QCOMPARE(serial.CommitSettings(), result);

        const QByteArray wire = gun.received();
        const int sends = command == 0xB0 ? countOf(wire, identityRecord())
                                          : recordsSent(wire, 0xAD, SVPresets.settingsTableIndex);
        // Sends without any fault: one identity record or 14 settings.
        const int regular = command == 0xB0 ? 1 : 14;
        // The first record is resent once per wrong echo, three sends at most.
        QCOMPARE(sends, result ? regular + wrongEchoes : 3);
        if (!result) {
            // Giving up must happen before the save, so the gun keeps its old configuration.
            QCOMPARE(gun.commitCount(), 0);
            QCOMPARE(gun.committed(), cfg);
        }
    }

    // Live messages that come ahead of an answer are set aside whole and the upload goes on:
    // the save is not reported failed when the gun did store it.
    void liveMessagesAheadOfAnswers_data()
    {
        QTest::addColumn<int>("command");
        QTest::addColumn<bool>("split");
        QTest::newRow("upload start") << 0xAA << false;
        QTest::newRow("toggle echoes") << 0xAB << false;
        QTest::newRow("pin echoes") << 0xAC << false;
        QTest::newRow("setting echoes") << 0xAD << false;
        QTest::newRow("profile echoes") << 0xAE << false;
        QTest::newRow("button echoes") << 0xAF << false;
        QTest::newRow("identity echo") << 0xB0 << false;
        QTest::newRow("save confirmation") << 0xFC << false;
        QTest::newRow("save confirmation, in 1-byte pieces") << 0xFC << true;
        // Command 0 stands for every answer here, not for a particular command.
        QTest::newRow("every answer, in 1-byte pieces") << 0 << true;
    }

    void liveMessagesAheadOfAnswers()
    {
        QFETCH(int, command);
        QFETCH(bool, split);
        const SimConfig cfg = SimConfig::defaults();
        SimGun gun(cfg);
        AppSerial serial;
        QVERIFY(download(serial, gun));
        // Discards what was set aside during the download, so the last check looks at the upload's
        // messages.
        serial.TakeLiveAside();
        editWorkingCopy();
        gun.setFault(SimFault::LiveFirst, quint8(command));
        // Set on top of LiveFirst, so bursts and answers both arrive byte by byte and message
        // borders never match the reads.
        if (split)
            gun.setFault(SimFault::SplitWrites);
        QVERIFY(serial.CommitSettings());
        QCOMPARE(gun.commitCount(), 1);
        QCOMPARE(gun.committed(), tablesAsConfig(cfg));
        // onlyBursts refuses empty input, so this also proves that live messages did arrive.
        QVERIFY(onlyBursts(serial.TakeLiveAside()));
    }

    // A player hammering a button through a hundred saves: none is reported failed.
    void savesThroughButtonPresses()
    {
        const SimConfig cfg = SimConfig::defaults();
        SimGun gun(cfg);
        AppSerial serial;
        QVERIFY(download(serial, gun));
        // The presses are for button 3, the id checked below.
        gun.setPressInterval(2, 3);
        int asideMessages = 0;
        for (int save = 0; save < 100; ++save) {
            // A different value each time, so a configuration left from the previous save cannot
            // pass for the new one.
            settingsTable[0][0] = save;
            QVERIFY2(serial.CommitSettings(), qPrintable(QStringLiteral("save %1").arg(save)));
            // The count runs on across saves: after save 0 it is 1, after save 99 it is 100.
            QCOMPARE(gun.commitCount(), save + 1);
            QCOMPARE(gun.committed().settings[0], save);
            const QByteArray aside = serial.TakeLiveAside();
            QVERIFY(onlyTapsOf(aside, 3));
            // Each message is two bytes long, kind and button.
            asideMessages += int(aside.size() / 2);
        }
        qInfo("%d button messages came during the saves and were set aside", asideMessages);
        // A single save may see no press, and onlyTapsOf accepts that, so the total must show that
        // some came.
        QVERIFY(asideMessages > 0);
    }

    void failedUploadLeavesTheGunUnchanged_data()
    {
        QTest::addColumn<SimFault>("fault");
        QTest::addColumn<int>("command");
        QTest::addColumn<int>("count");
        QTest::newRow("no answer to the upload start") << SimFault::NoReply << 0xAA << 0;
        QTest::newRow("no echo for a toggle") << SimFault::NoReply << 0xAB << 0;
        QTest::newRow("no echo for a button") << SimFault::NoReply << 0xAF << 0;
        QTest::newRow("no echo for the identity") << SimFault::NoReply << 0xB0 << 0;
        QTest::newRow("no answer to the save") << SimFault::NoReply << 0xFC << 0;
        // Here the gun does answer the save, but with a refusal, which must count as failure like
        // silence does.
        QTest::newRow("save answered FC 00") << SimFault::NoSaveConfirm << 0 << 0;
        // With seven records per profile, 9 lies beyond one profile's worth, so the link breaks
        // with part of the profiles already sent.
        QTest::newRow("gun vanishes mid profiles") << SimFault::Vanish << 0xAE << 9;
    }

    void failedUploadLeavesTheGunUnchanged()
    {
        QFETCH(SimFault, fault);
        QFETCH(int, command);
        QFETCH(int, count);
        const SimConfig cfg = SimConfig::defaults();
        SimGun gun(cfg);
        AppSerial serial;
        QVERIFY(download(serial, gun));
        // The edits make the uploaded values differ from cfg, so a partial store would show in the
        // last comparison.
        editWorkingCopy();
        gun.setFault(fault, quint8(command), count);
        QVERIFY(!serial.CommitSettings());
        // Records already echoed must stay pending in the gun; without a completed save none of
        // them may reach its stored configuration.
        QCOMPARE(gun.commitCount(), 0);
        QCOMPARE(gun.committed(), cfg);
    }
};

int runUploadTests(int argc, char **argv)
{
    UploadTests tests;
    return ZeltaTest::exec(&tests, argc, argv);
}

#include "uploadtests.moc"
