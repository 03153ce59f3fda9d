// LiteAccessories on its own: what each status payload shows, staleness, polling only while
// visible, and the commands of the pedal buttons. (The same payloads reach it through the
// serial port in tests/liteshell.)
#include "hoverevents.h"
#include "litetests.h"
#include "testmain.h"

#include "liteaccessories.h"
#include "stickview.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

namespace {
// fromHex() skips characters that are not hex digits, so a row may put a space between bytes:
// "020300 01FF000200" still gives 8 bytes.
QByteArray hex(const char *text)
{
    return QByteArray::fromHex(text);
}

// updateStatus() gets a bare pointer with no length, so payload has to hold the full 8 bytes.
// Callers mostly pass a temporary, which lives until the call returns and no longer.
void apply(LiteAccessories &w, const QByteArray &payload)
{
    w.updateStatus(reinterpret_cast<const unsigned char *>(payload.constData()));
}
} // namespace

// Qt Test runs the private slots, and payloads() once for each row of payloads_data(). Each test
// builds its own LiteAccessories, so nothing carries over from one test to the next and the order
// of the slots does not matter.
class AccessoriesTests : public QObject
{
    Q_OBJECT

private slots:
    // The widget is never shown here, which is why its poll timer must still be idle. The
    // attachment hint is empty without data, while the pedal hint already carries a question about
    // the firmware.
    void startsWithoutData()
    {
        LiteAccessories w;
        QCOMPARE(w.windowTitle(), QStringLiteral("Accesorios - Corvanta - Zelta Lightgun APP"));
        QVERIFY(!w.hasData);
        QVERIFY(w.pedalStatus->text().endsWith(QStringLiteral("Sin datos de la pistola")));
        QVERIFY(w.attachStatus->text().endsWith(QStringLiteral("Sin datos de la pistola")));
        QVERIFY(w.pedalHint->text().contains(QStringLiteral("¿firmware anterior a la v1.0.6?")));
        QVERIFY(w.attachHint->text().isEmpty());
        QVERIFY(!w.pollTimer->isActive());
        QCOMPARE(w.attachButtons.size(), 5);
        for (QLabel *b : w.attachButtons)
            QVERIFY(!indicatorLit(b));
    }

    // As the rows use them, byte 0 is the pedal state, byte 1 the pedals (bit 0 left, bit 1
    // right), byte 2 the seconds left, byte 3 the attachment, bytes 4 and 5 the stick, and byte 6
    // the buttons from bit 0 up. For instance 0x11 in byte 6 has bits 0 and 4 set, so buttons 1
    // and 5 are lit.
    void payloads_data()
    {
        QTest::addColumn<QByteArray>("payload");
        QTest::addColumn<QString>("pedal");
        QTest::addColumn<QString>("pedalColour");
        QTest::addColumn<bool>("leftDown");
        QTest::addColumn<bool>("rightDown");
        QTest::addColumn<QString>("attachment");
        QTest::addColumn<QStringList>("buttons");
        QTest::addColumn<QList<bool>>("litButtons");
        QTest::addColumn<QPoint>("stick");
        QTest::addColumn<bool>("stickActive");

        const QStringList digits = {"1", "2", "3", "4", "5"};
        // The five indicators stay in place with a Nunchuk. The first two are relabelled and the
        // other three go blank.
        const QStringList nunchuk = {"C", "Z", "", "", ""};
        // Parentheses select the size-and-value constructor, which gives five false entries.
        const QList<bool> none(5, false);
        QTest::newRow("pairing 15 s")
            << hex("03000F0080800000") << QStringLiteral("Vinculando… (15 s)") << "#E8B008" << false
            << false << QStringLiteral("No detectado") << digits << none << QPoint(128, 128)
            << false;
        QTest::newRow("connected, both pedals, Z")
            << hex("020300 01FF000200") << QStringLiteral("Conectado") << "#4CC38A" << true << true
            << QStringLiteral("Nunchuk conectado") << nunchuk
            << QList<bool>{false, true, false, false, false} << QPoint(255, 0) << true;
        // The stick bytes are 0 here, yet the expected position is 128, 128: with no attachment
        // the stick rests in the centre whatever the payload holds.
        QTest::newRow("no-pedal mode")
            << hex("0700000000000000") << QStringLiteral("Modo sin pedal") << "#8F8774" << false
            << false << QStringLiteral("No detectado") << digits << none << QPoint(128, 128)
            << false;
        QTest::newRow("grip, buttons 1 and 5")
            << hex("0001000240C01100") << QStringLiteral("Sin pedal vinculado") << "#8F8774" << true
            << false << QStringLiteral("Grip conectado") << digits
            << QList<bool>{true, false, false, false, true} << QPoint(0x40, 0xC0) << true;
        // Byte 1 is 0xFE, so bit 0 is clear and bit 1 set: only the right pedal is down.
        // Attachment 0xFF is shown as a grip just like 2, and 0xE0 in the button byte sets only
        // bits 5 to 7, which light none of the five indicators.
        QTest::newRow("paired, waiting; right pedal; odd bits")
            << hex("01FE00FF8080E000") << QStringLiteral("Vinculado · esperando al pedal")
            << "#E8B008" << false << true << QStringLiteral("Grip conectado") << digits << none
            << QPoint(128, 128) << true;
        // The seconds byte is read as unsigned: 0xFF has to show as 255, not as -1.
        QTest::newRow("pairing, 255 s left")
            << hex("0300FF0000000000") << QStringLiteral("Vinculando… (255 s)") << "#E8B008"
            << false << false << QStringLiteral("No detectado") << digits << none
            << QPoint(128, 128) << false;
    }
    void payloads()
    {
        QFETCH(QByteArray, payload);
        QFETCH(QString, pedal);
        QFETCH(QString, pedalColour);
        QFETCH(bool, leftDown);
        QFETCH(bool, rightDown);
        QFETCH(QString, attachment);
        QFETCH(QStringList, buttons);
        QFETCH(QList<bool>, litButtons);
        QFETCH(QPoint, stick);
        QFETCH(bool, stickActive);
        // Catches a mistyped row before updateStatus() reads past the end of its bytes.
        QCOMPARE(payload.size(), 8);

        LiteAccessories w;
        apply(w, payload);
        QVERIFY(w.hasData);
        // The whole text is compared here, coloured dot included, so a right state in the wrong
        // colour fails. The attachment status below is matched by its ending only, which leaves
        // its dot unchecked.
        QCOMPARE(w.pedalStatus->text(), LiteAccessories::dot(pedalColour) + pedal);
        QVERIFY(w.leftPedal->text().contains(leftDown ? QStringLiteral("Pisado")
                                                      : QStringLiteral("Suelto")));
        QVERIFY(w.rightPedal->text().contains(rightDown ? QStringLiteral("Pisado")
                                                        : QStringLiteral("Suelto")));
        QVERIFY(w.leftPedal->text().contains(QStringLiteral("Pedal izquierdo")));
        QVERIFY(w.rightPedal->text().contains(QStringLiteral("Pedal derecho")));
        QVERIFY(w.attachStatus->text().endsWith(attachment));
        for (int i = 0; i < 5; ++i) {
            QCOMPARE(w.attachButtons.at(i)->text(), buttons.at(i));
            QCOMPARE(indicatorLit(w.attachButtons.at(i)), litButtons.at(i));
        }
        QCOMPARE(QPoint(w.stick->stickX(), w.stick->stickY()), stick);
        QCOMPARE(w.stick->isActive(), stickActive);
        QVERIFY(!w.pedalHint->text().isEmpty());
        QVERIFY(!w.attachHint->text().isEmpty());
    }

    // The payload holds stick x 255 and y 0. Pixel y grows downwards, so a dot beyond 90 on both
    // axes means that a raw y of 0 is drawn low, not high.
    void nunchukStickDotRightAndDown()
    {
        LiteAccessories w;
        apply(w, hex("02030001FF000200"));
        const QPointF c = w.stick->dotCentre();
        QVERIFY(c.x() > 60 + 30);
        QVERIFY(c.y() > 60 + 30);
    }

    // A null pointer means that no payload came. The button indicators go dark, but the status
    // text and hasData keep their last values; only refreshStale() takes those back, as
    // turnsStaleAfterSilence() shows.
    void noPayloadOnlyDims()
    {
        LiteAccessories w;
        // Attachment 1 with button byte 0x03 lights the first two indicators, so there is
        // something to dim.
        apply(w, hex("0000000100000300"));
        QVERIFY(indicatorLit(w.attachButtons.at(0)));
        const QString status = w.attachStatus->text();
        w.updateStatus(nullptr);
        for (QLabel *b : w.attachButtons)
            QVERIFY(!indicatorLit(b));
        QCOMPARE(w.attachStatus->text(), status);
        QVERIFY(w.hasData);
    }

    void turnsStaleAfterSilence()
    {
        LiteAccessories w;
        apply(w, hex("0203000180800100"));
        w.refreshStale(); // fresh: nothing changes
        QVERIFY(w.hasData);
        QVERIFY(w.pedalStatus->text().endsWith(QStringLiteral("Conectado")));
        QVERIFY(w.leftPedal->text().contains(QStringLiteral("Pisado")));

        // The comma expression runs refreshStale() on each retry before it reads hasData. The
        // outer parentheses keep the macro from taking the comma as an argument separator. 5000 ms
        // is only the upper limit of the wait.
        QTRY_VERIFY_WITH_TIMEOUT((w.refreshStale(), !w.hasData), 5000);
        // Guards against going stale too early: the time since the last payload must have reached
        // the limit by the time hasData drops.
        QVERIFY(w.lastStatus.elapsed() >= LiteAccessories::kStaleMs);
        QVERIFY(w.pedalStatus->text().endsWith(QStringLiteral("Sin datos de la pistola")));
        QVERIFY(w.attachStatus->text().endsWith(QStringLiteral("Sin datos de la pistola")));
        QVERIFY(w.attachHint->text().isEmpty());
        QVERIFY(w.leftPedal->text().contains(QStringLiteral("Suelto")));
        QVERIFY(w.rightPedal->text().contains(QStringLiteral("Suelto")));
        // The attachment keeps its last look.
        QVERIFY(indicatorLit(w.attachButtons.at(0)));
        QVERIFY(w.stick->isActive());

        // A payload of zeros is still data, so it ends the stale state and shows the text for
        // state 0.
        apply(w, hex("0000000000000000"));
        QVERIFY(w.hasData);
        QVERIFY(w.pedalStatus->text().endsWith(QStringLiteral("Sin pedal vinculado")));
    }

    void pollsOnlyWhileVisible()
    {
        LiteAccessories w;
        QSignalSpy polls(&w, &LiteAccessories::pollRequested);
        w.show();
        // The count is read before any event is processed, so the first request has to come from
        // show() itself and not from the first timer tick.
        QCOMPARE(polls.count(), 1); // at once
        QVERIFY(w.pollTimer->isActive());
        QCOMPARE(w.pollTimer->interval(), 40);
        QTRY_VERIFY(polls.count() >= 4);
        w.hide();
        QVERIFY(!w.pollTimer->isActive());
        const int afterHide = polls.count();
        // Gives a timeout that is already due its chance to arrive. The count must not move even
        // then.
        QCoreApplication::processEvents();
        QCOMPARE(polls.count(), afterHide);
        // Payloads still apply while hidden.
        apply(w, hex("0200000000000000"));
        QVERIFY(w.pedalStatus->text().endsWith(QStringLiteral("Conectado")));
        w.show();
        QCOMPARE(polls.count(), afterHide + 1);
    }

    // The spy keeps one argument list per emission, so at(1).at(0) is the first argument of the
    // second one. The order of the buttons in pedalButtons is part of the check: pairing sends
    // 0x16 and forgetting 0x14.
    void pedalButtonsRequestCommands()
    {
        LiteAccessories w;
        QSignalSpy commands(&w, &LiteAccessories::commandRequested);
        QCOMPARE(w.pedalButtons.size(), 2);
        QCOMPARE(w.pedalButtons.at(0)->text(), QStringLiteral("Vincular pedal"));
        QCOMPARE(w.pedalButtons.at(1)->text(), QStringLiteral("Olvidar pedal"));
        w.pedalButtons.at(0)->click();
        w.pedalButtons.at(1)->click();
        QCOMPARE(commands.count(), 2);
        QCOMPARE(commands.at(0).at(0).toInt(), 0x16);
        QCOMPARE(commands.at(1).at(0).toInt(), 0x14);
    }

    // The close button is found by its label. If no button carried that label nothing would be
    // clicked, the window would stay visible and the check below would fail.
    void closeHides()
    {
        LiteAccessories w;
        w.show();
        for (QPushButton *b : w.findChildren<QPushButton *>())
            if (b->text() == QStringLiteral("Cerrar"))
                b->click();
        QVERIFY(!w.isVisible());
        QVERIFY(!w.pollTimer->isActive());
    }
};

// The test class is declared in this source file alone, so callers reach it through this function.
// The result of the run is handed back unchanged.
int runAccessoriesTests(int argc, char **argv)
{
    AccessoriesTests t;
    return ZeltaTest::exec(&t, argc, argv);
}

#include "accessoriestests.moc"
