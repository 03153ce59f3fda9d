// A player's journey with the main window through the kernel's own USB stack in the test
// VM: download, edit, save and read back, a calibration step, live buttons, and the cable
// pulled (the gadget unbound from its controller) while idle and in mid-transfer.

#include "app_common.h"
#include "connectwindow.h"
#include "guiwindow.h"
#include "pluggedgun.h"
#include "testmain.h"
#include "windowdriver.h"
#include "windowharness.h"

#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QGraphicsTextItem>
#include <QKeyEvent>
#include <QSpinBox>
#include <QStatusBar>
#include <QTest>

#include "appcaliwindow.h"
#include "profilepic.h"

namespace {
const QString kGunGone = QStringLiteral("Se desconectó la placa actual.");
constexpr int kTrigger = 0;
} // namespace

class UsbVmJourneyTests : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (QDir(QStringLiteral("/sys/class/udc")).isEmpty())
            QFAIL("not in the USB test VM: run it through tests/usbvm/run-vm (ctest -L usbvm)");
    }
    void init()
    {
        plugged = std::make_unique<PluggedGun>(QStringLiteral("journey"), 1, "ZV-JOURNEY");
        QVERIFY2(plugged->isReady(), qPrintable(plugged->problem()));
        window = std::make_unique<guiWindow>(nullptr);
    }
    void cleanup()
    {
        window.reset();
        plugged.reset();
    }

    void downloadEditSaveReadBack();
    void calibrationStepAndLiveButtons();
    void unplugIdleThenReplug();
    void unplugMidTransfer_data();
    void unplugMidTransfer();

private:
    SimGun &gun() { return *plugged->gun; }
    WindowDriver driver() const { return WindowDriver(window); }
    bool connectGun() { return connectWindowTo(*window, plugged->gadget.hostName()); }
    bool listed() const
    {
        auto *selector = driver().find<QComboBox>("comPortSelector");
        return deviceEntryIndex(selector, plugged->gadget.hostName()) > 0;
    }
    QString status() const { return window->statusBar()->currentMessage(); }
    QSpinBox *rumble() const { return driver().find<QSpinBox>("rumbleIntensityBox"); }
    // Back in (the controller binds the gadget again) and listed by the window's own watch.
    void replugAndReconnect();

    std::unique_ptr<PluggedGun> plugged;
    std::unique_ptr<guiWindow> window;
};

void UsbVmJourneyTests::downloadEditSaveReadBack()
{
    QVERIFY(connectGun());
    const SimConfig before = gun().committed();
    QCOMPARE(App_Common::settingsTable[0][0], before.settings[0]);
    QCOMPARE(rumble()->value(), int(before.settings[0]));

    const int wanted = before.settings[0] == 100 ? 90 : 100;
    rumble()->setValue(wanted);
    const QStringList boxes = WindowHarness::answeringBoxes(
        QMessageBox::Yes, [this] { driver().find<QPushButton>("confirmButton")->click(); });
    QVERIFY2(!boxes.isEmpty(), "the save asked nothing");
    QTRY_COMPARE(gun().commitCount(), 1);
    SimConfig expected = before;
    expected.settings[0] = wanted;
    QCOMPARE(gun().committed(), expected);

    // Read back: disconnected and connected again, the window shows what the gun stored.
    driver().find<QComboBox>("comPortSelector")->setCurrentIndex(0);
    QTRY_VERIFY(!driver().serialPort().port.isOpen());
    rumble()->setValue(wanted == 100 ? 90 : 100);
    QVERIFY(connectGun());
    QCOMPARE(rumble()->value(), wanted);
    QCOMPARE(gun().committed(), expected);
}

void UsbVmJourneyTests::calibrationStepAndLiveButtons()
{
    QVERIFY(connectGun());
    const WindowDriver d = driver();
    gun().clearReceived();
    d.caliBtns()[0]->click();
    QVERIFY(gun().waitForReceived(QByteArray("\x06\x00\x07", 3), 5000));
    QTRY_VERIFY(gun().calibrating());
    QTRY_VERIFY(d.caliWindow() &&
                d.caliWindow()->titleText->toPlainText() == QStringLiteral("Calibración"));
    gun().clickButton(kTrigger);
    QTRY_COMPARE(d.caliWindow()->titleText->toPlainText(), QStringLiteral("Paso 1 de 5"));
    // Escape asks the gun to stop; the window closes on the gun's last stage.
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(&d.caliWindow()->scene, &esc);
    QVERIFY(gun().waitForReceived(QByteArray("\xFE", 1), 5000));
    QTRY_VERIFY(!d.caliWindow());
    QTRY_VERIFY(!gun().calibrating());
    QCOMPARE(status(), QStringLiteral("Se canceló la calibración del perfil 1"));

    gun().pressButton(3);
    QTRY_VERIFY(d.liteTestPicLeft()->pressedIds().contains(3));
    gun().releaseButton(3);
    QTRY_VERIFY(!d.liteTestPicLeft()->pressedIds().contains(3));
}

void UsbVmJourneyTests::replugAndReconnect()
{
    // The gun's side lets go of its tty first, or its close would unbind the new link.
    QTRY_VERIFY(!gun().isPlugged());
    QVERIFY(plugged->gadget.bind());
    QElapsedTimer sinceBound;
    sinceBound.start();
    QVERIFY(gun().replug());
    // Within the 5-second scan: the window's device watch saw the tty come.
    QTRY_VERIFY_WITH_TIMEOUT(listed(), 4500);
    qInfo("listed %lld ms after the controller bound the gadget", sinceBound.elapsed());
    QVERIFY(connectGun());
    QCOMPARE(App_Common::settingsTable[0][0], gun().committed().settings[0]);
}

void UsbVmJourneyTests::unplugIdleThenReplug()
{
    QVERIFY(connectGun());
    QVERIFY(plugged->gadget.unbind());
    QTRY_COMPARE_WITH_TIMEOUT(status(), kGunGone, 10000);
    QTRY_VERIFY(!listed());
    QVERIFY(!driver().serialPort().port.isOpen());
    replugAndReconnect();
}

void UsbVmJourneyTests::unplugMidTransfer_data()
{
    QTest::addColumn<bool>("save");
    QTest::addColumn<int>("command");
    QTest::addColumn<int>("count");
    QTest::newRow("download, in the settings") << false << 0xCA << 2;
    QTest::newRow("save, in the settings") << true << 0xAD << 3;
    QTest::newRow("save, at the commit") << true << 0xFC << 0;
}

// The substitute gun's vanish fault unbinds the gadget from the gun's own thread, at the
// byte where the fault strikes: the real link goes in the middle of the transfer.
void UsbVmJourneyTests::unplugMidTransfer()
{
    QFETCH(bool, save);
    QFETCH(int, command);
    QFETCH(int, count);
    const SimConfig before = gun().committed();
    QStringList boxes;
    if (!save) {
        gun().setFault(SimFault::Vanish, quint8(command), count);
        QVERIFY(!connectGun());
    } else {
        QVERIFY(connectGun());
        rumble()->setValue(before.settings[0] == 100 ? 90 : 100);
        gun().setFault(SimFault::Vanish, quint8(command), count);
        boxes = WindowHarness::answeringBoxes(
            QMessageBox::Yes, [this] { driver().find<QPushButton>("confirmButton")->click(); });
    }
    QTRY_VERIFY_WITH_TIMEOUT(!gun().isPlugged(), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(status(), kGunGone, 15000);
    // Nothing reported saved; the gun kept its old configuration whole.
    for (const QString &box : std::as_const(boxes))
        QVERIFY2(!box.contains(QStringLiteral("guardad"), Qt::CaseInsensitive), qPrintable(box));
    QCOMPARE(gun().commitCount(), 0);
    QCOMPARE(gun().committed(), before);
    gun().clearFaults();
    replugAndReconnect();
    QCOMPARE(gun().committed(), before);
}

ZELTA_TEST_MAIN(UsbVmJourneyTests)
#include "tst_usbvm_journey.moc"
