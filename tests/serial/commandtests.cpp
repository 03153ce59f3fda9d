/*
 * Sends commands through an AppSerial to a simulated gun and compares the exact bytes that reach
 * it, then checks how the link closes, reboots and reports errors. A test that needs a gun makes
 * its own SimGun and AppSerial, joins them with openOn, acts, and reads the traffic back, mostly
 * through wireAfter. The App_Common tables and board data are shared by all tests, so init resets
 * the tables before each one. Two tests need no gun: sending on a closed port and the error box.
 */
#include "app_common.h"
#include "serialcommands.h"
#include "serialfixture.h"
#include "serialtests.h"
#include "testmain.h"

#include <QTest>

using namespace SerialCommands;

namespace {
// Opens the port directly instead of through a download, so no docking bytes get mixed into what a
// test compares.
bool openOn(AppSerial &serial, SimGun &gun)
{
    serial.port.setPortName(gun.devicePath());
    serial.port.setBaudRate(QSerialPort::Baud9600);
    return serial.port.open(QIODevice::ReadWrite);
}

// Proves that nothing else reached the gun: a marker sent afterwards arrives first.
QByteArray wireAfter(AppSerial &serial, SimGun &gun)
{
    // A reboot closes the port, so it has to be opened again before the marker can go out. The
    // texts returned on failure stand in for the wire, so the caller's comparison fails and prints
    // them.
    if (!serial.port.isOpen() && !openOn(serial, gun))
        return "cannot reopen";
    const QByteArray marker(1, char(CmdPollAccessories));
    serial.OneShotSend(marker, false);
    // Bytes on one port arrive in order, so once the marker is in, everything sent earlier is in
    // received() too.
    if (!gun.waitForReceived(marker, 5000))
        return "marker lost";
    QByteArray wire = gun.received();
    wire.chop(1);
    return wire;
}
} // namespace

// Qt Test runs init before every test function and every data row, and takes the rows from the
// slot of the same name ending in _data. The class sits in a .cpp file, so the .moc include at the
// end has to stay.
class CommandTests : public QObject
{
    Q_OBJECT

private slots:
    void init() { SerialFixture::resetTables(); }

    void commandBytes_data()
    {
        QTest::addColumn<QByteArray>("command");
        QTest::addColumn<QByteArray>("wire");
        // The second argument packs layout and sensitivity into one byte: 1 * 16 + 2 = 18 = 0x12,
        // the last byte on the wire. The profile, 2, is the second byte.
        QTest::newRow("calibrate profile 2, layout 1, sensitivity 2")
            << CmdCalibrate(2, 1 * 16 + 2) << QByteArray::fromHex("06020712");
        QTest::newRow("select profile 3") << CmdSelectProfile(3) << QByteArray::fromHex("0603");
        QTest::newRow("IR test on") << CmdTestMode(true) << QByteArray::fromHex("0501");
        QTest::newRow("IR test off") << CmdTestMode(false) << QByteArray::fromHex("0500");
        QTest::newRow("rumble") << CmdTestRumble() << QByteArray::fromHex("1001");
        QTest::newRow("solenoid") << CmdTestSolenoid() << QByteArray::fromHex("0f01");
        QTest::newRow("red") << CmdLedRed() << QByteArray::fromHex("1101");
        QTest::newRow("green") << CmdLedGreen() << QByteArray::fromHex("1201");
        QTest::newRow("blue") << CmdLedBlue() << QByteArray::fromHex("1301");
        QTest::newRow("pair pedal")
            << QByteArray(1, char(CmdPairPedal)) << QByteArray::fromHex("16");
        QTest::newRow("forget pedal")
            << QByteArray(1, char(CmdForgetPedal)) << QByteArray::fromHex("14");
    }

    void commandBytes()
    {
        QFETCH(QByteArray, command);
        QFETCH(QByteArray, wire);
        SimGun gun;
        AppSerial serial;
        QVERIFY(openOn(serial, gun));
        QVERIFY(serial.OneShotSend(command, false));
        QCOMPARE(wireAfter(serial, gun), wire);
    }

    void oneByteFormSendsOneByte()
    {
        SimGun gun;
        AppSerial serial;
        QVERIFY(openOn(serial, gun));
        QVERIFY(serial.OneShotSend(char(CmdForgetPedal), false));
        QCOMPARE(wireAfter(serial, gun), QByteArray(1, char(CmdForgetPedal)));
    }

    // Covers both overloads, with and without waiting for a reply: each must return false when the
    // port was never opened.
    void sendOnClosedPortFails()
    {
        AppSerial serial;
        QVERIFY(!serial.OneShotSend(CmdTestRumble(), false));
        QVERIFY(!serial.OneShotSend(char(CmdSave), true));
    }

    void waitForReply()
    {
        SimGun gun;
        // Only CmdReadSettings is silenced. The first send must therefore fail for want of a
        // reply, and the second, on the same open port, shows that a missed reply does not spoil
        // the link.
        gun.setFault(SimFault::NoReply, CmdReadSettings);
        AppSerial serial;
        QVERIFY(openOn(serial, gun));
        QVERIFY(!serial.OneShotSend(char(CmdReadSettings), true));
        QVERIFY(serial.OneShotSend(char(CmdReadToggles), true));
    }

    void reboot_data()
    {
        QTest::addColumn<QByteArray>("architecture");
        QTest::addColumn<QByteArray>("wire");
        QTest::newRow("esp32-s3 gets F0 F0") << QByteArray("esp32-s3") << QByteArray("\xF0\xF0");
        QTest::newRow("no architecture gets F0 F0") << QByteArray() << QByteArray("\xF0\xF0");
        // 1200 baud and DTR low only; on a pty DTR fails and that must not matter.
        QTest::newRow("rp2040 family gets no bytes") << QByteArray("rp2040_235X") << QByteArray();
    }

    void reboot()
    {
        QFETCH(QByteArray, architecture);
        QFETCH(QByteArray, wire);
        SimGun gun;
        AppSerial serial;
        QVERIFY(openOn(serial, gun));
        // RebootToBootldr takes no argument and goes by this shared value, so it must be set
        // before the call.
        App_Common::board.architecture = architecture;
        serial.RebootToBootldr();
        QVERIFY(!serial.port.isOpen());
        QCOMPARE(wireAfter(serial, gun), wire);
    }

    void disconnectClosesAndForgetsThePort()
    {
        SimGun gun;
        AppSerial serial;
        QVERIFY(openOn(serial, gun));
        serial.Disconnect();
        QVERIFY(!serial.port.isOpen());
        QVERIFY(serial.port.portName().isEmpty());
        // Wait for the command before comparing, since the gun may not have read it yet when
        // Disconnect returns. The comparison then shows that nothing else was sent.
        QVERIFY(gun.waitForReceived(CmdDisconnect(), 5000));
        QCOMPARE(gun.received(), CmdDisconnect());
        // With no port named, a download of an unknown entry fails without a message.
        QVERIFY(!serial.GetSettings(QStringLiteral("nothing (here)")));
    }

    void rebootQuestion_data()
    {
        QTest::addColumn<QMessageBox::StandardButton>("answer");
        QTest::addColumn<QByteArray>("wire");
        QTest::newRow("yes reboots") << QMessageBox::Yes << QByteArray("\xF0\xF0");
        QTest::newRow("no leaves it") << QMessageBox::No << QByteArray();
    }

    void rebootQuestion()
    {
        QFETCH(QMessageBox::StandardButton, answer);
        QFETCH(QByteArray, wire);
        SimGun gun;
        AppSerial serial;
        QVERIFY(openOn(serial, gun));
        App_Common::board.architecture = "esp32-s3";
        QStringList titles;
        // The answer is arranged beforehand because the question is asked inside RequestToReboot.
        // The titles collected show that exactly one box came up.
        SerialFixture::answerBoxes({answer}, &titles);
        serial.RequestToReboot();
        QCOMPARE(titles, QStringList{QStringLiteral("Tu ZELTA no respondió")});
        // After No the port stays open and wireAfter uses the same connection; after Yes it is
        // closed and wireAfter opens it again.
        QCOMPARE(serial.port.isOpen(), answer == QMessageBox::No);
        QCOMPARE(wireAfter(serial, gun), wire);
    }

    void errorBoxKeepsEveryError()
    {
        AppSerial serial;
        serial.ShowError("Primero", "<p>uno</p>", QMessageBox::Critical);
        serial.ShowError("Segundo", "<p>dos</p>", QMessageBox::Warning);
        QVERIFY(serial.errorBox.isVisible());
        QVERIFY(!serial.errorBox.isModal());
        // A second error while the box is open joins it, newest first, under its title.
        QCOMPARE(serial.errorBox.windowTitle(), QStringLiteral("Segundo"));
        QCOMPARE(serial.errorBox.text(), QStringLiteral("<p>dos</p><hr><p>uno</p>"));
        // The icon follows the newest error even when that one is milder: Critical came first,
        // Warning replaces it.
        QCOMPARE(serial.errorBox.icon(), QMessageBox::Warning);
        // The same error again adds nothing.
        serial.ShowError("Segundo", "<p>dos</p>", QMessageBox::Warning);
        QCOMPARE(serial.errorBox.text(), QStringLiteral("<p>dos</p><hr><p>uno</p>"));
        // Closing ends the joining, so the next error must bring its own title and icon.
        serial.errorBox.close();
        serial.ShowError("Tercero", "tres", QMessageBox::Warning);
        QCOMPARE(serial.errorBox.windowTitle(), QStringLiteral("Tercero"));
        QCOMPARE(serial.errorBox.icon(), QMessageBox::Warning);
        serial.errorBox.close();
    }
};

int runCommandTests(int argc, char **argv)
{
    CommandTests tests;
    return ZeltaTest::exec(&tests, argc, argv);
}

#include "commandtests.moc"
