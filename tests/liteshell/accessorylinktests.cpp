// The accessories window wired to the serial port: payloads from the gun, polling on the
// wire, dropped requests while a transfer owns the port, pairing against the substitute gun.
#include "liteshelltests.h"
#include "testmain.h"

#include "hoverevents.h"
#include "liteaccessories.h"
#include "litefixture.h"
#include "stickview.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {
// Drives the real window and a substitute gun together and checks both ends: the bytes that reach
// the gun and the texts, lamps and stick the accessories window shows. Each of these constants is
// a one-byte request, while the gun's status comes back as 0x98 followed by eight payload bytes.
// Every case builds its own LiteFixture and connects it before expecting traffic. Cases that click
// the tile first wait for the tiles to be enabled, and those that compare bytes clear the gun's
// record beforehand.
constexpr char kPoll = 0x17;
constexpr char kPair = 0x16;
constexpr char kForget = 0x14;
} // namespace

class AccessoryLinkTests : public QObject
{
    Q_OBJECT

private slots:
    // As the rows show, byte 0 selects the pedal state, byte 1 holds the pressed pedals, byte 2
    // the seconds left to pair (0x0F reads as 15 s), byte 3 the attachment, bytes 4 and 5 the
    // stick, and byte 6 one bit per attachment button.
    void payloadsFromTheGun_data()
    {
        QTest::addColumn<QByteArray>("payload");
        QTest::addColumn<QString>("pedal");
        QTest::addColumn<QString>("attachment");
        QTest::addColumn<bool>("bothDown");
        QTest::addColumn<QStringList>("buttons");
        QTest::addColumn<QList<bool>>("lit");
        const QList<bool> dark(5, false);
        QTest::newRow("pairing") << QByteArray::fromHex("03000F0080800000")
                                 << QStringLiteral("Vinculando… (15 s)")
                                 << QStringLiteral("No detectado") << false
                                 << QStringList{"1", "2", "3", "4", "5"} << dark;
        // Byte 6 is 0x02, so only the second lamp lights; with a Nunchuk the first two buttons are
        // named C and Z and the other three have no text.
        QTest::newRow("connected, Nunchuk Z")
            << QByteArray::fromHex("02030001FF000200") << QStringLiteral("Conectado")
            << QStringLiteral("Nunchuk conectado") << true << QStringList{"C", "Z", "", "", ""}
            << QList<bool>{false, true, false, false, false};
        // Byte 6 is 0xFF here, yet all lamps stay dark because byte 3 reports no attachment.
        QTest::newRow("no-pedal mode")
            << QByteArray::fromHex("070000003040FF00") << QStringLiteral("Modo sin pedal")
            << QStringLiteral("No detectado") << false << QStringList{"1", "2", "3", "4", "5"}
            << dark;
        // 0x1F sets the five lowest bits, one for each lamp.
        QTest::newRow("grip") << QByteArray::fromHex("0000000280801F00")
                              << QStringLiteral("Sin pedal vinculado")
                              << QStringLiteral("Grip conectado") << false
                              << QStringList{"1", "2", "3", "4", "5"} << QList<bool>(5, true);
    }
    void payloadsFromTheGun()
    {
        QFETCH(QByteArray, payload);
        QFETCH(QString, pedal);
        QFETCH(QString, attachment);
        QFETCH(bool, bothDown);
        QFETCH(QStringList, buttons);
        QFETCH(QList<bool>, lit);
        LiteFixture f;
        QVERIFY(f.connect());
        LiteAccessories *acc = f.driver().liteAccessories();
        // Hidden: no polls, so only this message can change the window.
        f.gun.sendRaw(QByteArray(1, char(0x98)) + payload);
        // Only this check waits. Once the pedal text has changed the message has been handled, so
        // the rest is compared at once.
        QTRY_VERIFY(acc->pedalStatus->text().endsWith(pedal));
        QVERIFY(acc->attachStatus->text().endsWith(attachment));
        const QString state = bothDown ? QStringLiteral("Pisado") : QStringLiteral("Suelto");
        QVERIFY(acc->leftPedal->text().contains(state));
        QVERIFY(acc->rightPedal->text().contains(state));
        for (int i = 0; i < 5; ++i) {
            QCOMPARE(acc->attachButtons.at(i)->text(), buttons.at(i));
            QCOMPARE(indicatorLit(acc->attachButtons.at(i)), lit.at(i));
        }
        // Without an attachment the stick rests in the middle, whatever bytes 4 and 5 say.
        const bool attached = payload.at(3) != 0;
        // The cast to quint8 matters: where char is signed, 0xFF would read as -1 instead of 255.
        QCOMPARE(acc->stick->stickX(), attached ? int(quint8(payload.at(4))) : 128);
        QCOMPARE(acc->stick->stickY(), attached ? int(quint8(payload.at(5))) : 128);
        QCOMPARE(acc->stick->isActive(), attached);
    }

    void pollsOnTheWireOnlyWhileShown()
    {
        LiteFixture f;
        QVERIFY(f.connect());
        // A click on a disabled button does nothing, so the tiles must be ready first.
        QTRY_VERIFY(f.allTilesEnabled());
        LiteAccessories *acc = f.driver().liteAccessories();
        f.gun.clearReceived();
        f.tile(5)->click();
        QVERIFY(acc->isVisible());
        QVERIFY(f.gun.waitForReceived(QByteArray(1, kPoll), 3000));
        // Several polls show that a repeating timer sends them, not just the opening of the
        // window.
        QTRY_VERIFY(f.gun.received().count(kPoll) >= 5);
        // Every byte received must be a poll; any other request sent while the window is open
        // fails here.
        QVERIFY(f.gun.received().count(QByteArray(1, kPoll)) == f.gun.received().size());
        // The gun answers every poll: the window shows its state, not the no-data look.
        QTRY_VERIFY(acc->pedalStatus->text().endsWith(QStringLiteral("Sin pedal vinculado")));

        acc->hide();
        QVERIFY(!acc->pollTimer->isActive());
        f.gun.clearReceived();
        f.driver().LiteAccessoryWrite(kForget); // a marker after anything still queued
        QVERIFY(f.gun.waitForReceived(QByteArray(1, kForget), 3000));
        // Bytes arrive in order, so the marker standing alone means no poll went out after the
        // window was hidden.
        QCOMPARE(f.gun.received(), QByteArray(1, kForget));
    }

    // Requests made while serialActive is set must be discarded, not held back for later.
    void requestsDroppedWhileATransferRuns()
    {
        LiteFixture f;
        guiWindow &w = *f.window;
        const WindowDriver d(w);
        d.LiteAccessoryWrite(kPoll); // no port open yet: nothing, no crash
        QVERIFY(f.connect());
        f.gun.clearReceived();
        d.serialActive() = true;
        d.LiteAccessoryWrite(kPoll);
        d.LiteAccessoryWrite(kPair);
        d.serialActive() = false;
        d.LiteAccessoryWrite(kForget);
        QVERIFY(f.gun.waitForReceived(QByteArray(1, kForget), 3000));
        // Had the two earlier requests been queued, the gun would have received 17 16 14 instead
        // of 14 alone.
        QCOMPARE(f.gun.received(), QByteArray(1, kForget));
    }

    void staleWhenTheGunStopsAnswering()
    {
        LiteFixture f;
        QVERIFY(f.connect());
        QTRY_VERIFY(f.allTilesEnabled());
        LiteAccessories *acc = f.driver().liteAccessories();
        f.tile(5)->click();
        // Data must arrive first, or the wait for its loss below would succeed at once.
        QTRY_VERIFY(acc->hasData);
        // Only polls go unanswered; the port stays open, so the silence has to be noticed by time.
        f.gun.setFault(SimFault::NoReply, quint8(kPoll));
        QTRY_VERIFY_WITH_TIMEOUT(!acc->hasData, 6000);
        // A lower bound: the data may not be dropped before kStaleMs has passed since the last
        // status.
        QVERIFY(acc->lastStatus.elapsed() >= LiteAccessories::kStaleMs);
        QVERIFY(acc->pedalStatus->text().endsWith(QStringLiteral("Sin datos de la pistola")));
        QVERIFY(acc->attachStatus->text().endsWith(QStringLiteral("Sin datos de la pistola")));
        QVERIFY(acc->pedalHint->text().contains(QStringLiteral("v1.0.6")));
        f.gun.clearFaults();
        // Answers alone must bring the data back, without reopening the window or connecting
        // again.
        QTRY_VERIFY_WITH_TIMEOUT(acc->hasData, 6000);
    }

    void pairingCountsDownAndConnects()
    {
        LiteFixture f;
        QVERIFY(f.connect());
        QTRY_VERIFY(f.allTilesEnabled());
        LiteAccessories *acc = f.driver().liteAccessories();
        // Plugged in before the window opens, so the first answers already report the Nunchuk.
        f.gun.plugAttachment(1);
        f.tile(5)->click();
        QTRY_VERIFY(acc->attachStatus->text().endsWith(QStringLiteral("Nunchuk conectado")));

        f.gun.clearReceived();
        acc->pedalButtons.at(0)->click(); // "Vincular pedal"
        QVERIFY(f.gun.waitForReceived(QByteArray(1, kPair), 3000));
        // The seconds keep falling while the test runs, so only the text around the number is
        // checked.
        QTRY_VERIFY(acc->pedalStatus->text().contains(QStringLiteral("Vinculando… (")));
        QVERIFY(acc->pedalStatus->text().endsWith(QStringLiteral(" s)")));
        // The pedal is switched on while the countdown is running, which is what turns pairing
        // into a connection.
        f.gun.pedalPowerOn();
        QTRY_VERIFY_WITH_TIMEOUT(acc->pedalStatus->text().endsWith(QStringLiteral("Conectado")),
                                 5000);
        f.gun.pressPedals(true, false);
        QTRY_VERIFY(acc->leftPedal->text().contains(QStringLiteral("Pisado")));
        // The right pedal must stay released, which shows that the two are reported separately.
        QVERIFY(acc->rightPedal->text().contains(QStringLiteral("Suelto")));
        f.gun.pressPedals(false, false);

        acc->pedalButtons.at(1)->click(); // "Olvidar pedal"
        QVERIFY(f.gun.waitForReceived(QByteArray(1, kForget), 3000));
        // The window returns to the unpaired text only after the gun has handled the request, so
        // this waits as well.
        QTRY_VERIFY(acc->pedalStatus->text().endsWith(QStringLiteral("Sin pedal vinculado")));
    }
};

// The cases create widgets, so a QApplication must exist before the first one runs.
int runAccessoryLinkTests(int argc, char **argv)
{
    AccessoryLinkTests t;
    return ZeltaTest::exec(&t, argc, argv);
}

#include "accessorylinktests.moc"
