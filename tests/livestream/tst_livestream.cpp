// The live-stream decoder, fed by the substitute gun through a real pty.
#include "connectedgun.h"
#include "testmain.h"
#include "windowdriver.h"

#include "app_common.h"
#include "appcaliwindow.h"
#include "liteaccessories.h"
#include "modaldialogs.h"
#include "profilepic.h"

#include <QGraphicsEllipseItem>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

namespace {

// Feeds raw messages to a connected main window and checks what its live decoder shows, stores or
// leaves in the port. init() gives every test, and every data row, a fresh gun and window, and
// cleanup() takes them down again, so no state carries over. The table test writes expectations as
// "name=value" strings that probesHold() compares with what probe() reads off the window; the
// other tests drive the calibration window, the accessories, the error boxes and the transfer flag
// directly. Many messages end with an extra button press (0x90 plus an index), whose indicator
// lights only if the decoder is still in step after the bytes before it.
const QString red = QStringLiteral("background-color: #FF0000; font: bold");

// The spaces only separate bytes for the reader: "90 03" becomes the two bytes 0x90 0x03.
QByteArray hex(const char *text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

// Builds a complete 49-byte message: the kind byte 0x96, then six x,y pairs as 32-bit values,
// lowest byte first. 960 (0x3C0) is sent as C0 03 00 00, and a negative value as its two's
// complement.
QByteArray irMessage(const std::array<qint32, 12> &points)
{
    QByteArray message(1, char(0x96));
    for (qint32 v : points)
        for (int b = 0; b < 4; ++b)
            message.append(char((quint32(v) >> (8 * b)) & 0xFF));
    return message;
}

// Four profiles make 0 to 3 the valid indexes, which the profile rows depend on. The limits 40 and
// 50 are what the temperature rows are built around, so change them together.
SimConfig gunConfig()
{
    SimConfig cfg = SimConfig::withProfiles(4);
    cfg.currentProfile = 0;
    cfg.settings[SimIndex::TempWarning] = 40;
    cfg.settings[SimIndex::TempDanger] = 50;
    return cfg;
}

} // namespace

class TestLiveStream : public QObject
{
    Q_OBJECT

    std::unique_ptr<ConnectedGun> gun;

    // What a probe reads off the window, as text.
    QString probe(const QString &name) const;
    bool probesHold(const QStringList &checks) const;

private slots:
    void init();
    void cleanup();
    void decode_data();
    void decode();
    void pressThenRelease();
    void activeProfileOnlyReevaluates();
    void accessoriesGathered();
    void accessoriesShortDropped();
    void cameraErrorClosesWindow_data();
    void cameraErrorClosesWindow();
    void peripheralError();
    void memoryWiped();
    void leftForRunningTransfer();
    void incompleteMessageWaits();
    void irPointsInPieces();
};

// Connecting downloads the settings, and the warning limit of 40 shows that gunConfig() really
// reached the tables.
void TestLiveStream::init()
{
    gun = std::make_unique<ConnectedGun>(gunConfig());
    QVERIFY(gun->connect());
    QCOMPARE(App_Common::settingsTable[1][App_Common::rowOf(App_Common::SettingKey::TempWarning)],
             40);
    // Drops the traffic of the connection itself, so a later check that nothing was received
    // covers only what the test caused.
    gun->gun.clearReceived();
}

// A message box still open is closed while its window exists. Resetting then destroys the window
// before the substitute gun, the reverse of their order in ConnectedGun.
void TestLiveStream::cleanup()
{
    if (QMessageBox *box = ModalDialogs::visibleMessageBox())
        box->close();
    gun.reset();
}

// Names are matched in order, and "indicator" takes its index from the text after its nine
// letters, so "indicator10" reads label 10. An unlit indicator has an empty style sheet. A
// mistyped name returns a text that matches no expected value, so the row fails instead of passing
// unnoticed.
QString TestLiveStream::probe(const QString &name) const
{
    guiWindow &w = *gun->window;
    const WindowDriver d(w);
    if (name.startsWith("indicator"))
        return d.testLabels().at(name.mid(9).toInt())->styleSheet();
    if (name == "stick")
        return QStringLiteral("%1,%2").arg(d.stickDot()->rect().x()).arg(d.stickDot()->rect().y());
    if (name == "aPos")
        return d.find<QLabel>("aPosLabel")->text();
    if (name == "tempText")
        return d.find<QLabel>("tmp36Label")->text();
    if (name == "tempStyle")
        return d.find<QLabel>("tmp36Label")->styleSheet();
    if (name == "currentProfile")
        return QString::number(App_Common::board.currentProfile);
    if (name == "selected") {
        for (int i = 0; i < d.selectedProfile().size(); ++i)
            if (d.selectedProfile().at(i)->isChecked())
                return QString::number(i);
        return QStringLiteral("none");
    }
    return QStringLiteral("unknown probe ") + name;
}

// Splits each check at its first '=' only. Nothing after the sign, as in "indicator3=", expects an
// empty text, that is, an indicator that is not lit.
bool TestLiveStream::probesHold(const QStringList &checks) const
{
    for (const QString &check : checks)
        if (probe(check.section('=', 0, 0)) != check.section('=', 1))
            return false;
    return true;
}

void TestLiveStream::decode_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("checks");
    QTest::addColumn<bool>("split");

    // The rows pin down how many bytes each kind takes. In "value without window" 95 is dropped
    // alone, 90 06 lights indicator 6, the three zeros are dropped as unknown kinds and 90 07
    // lights indicator 7. The IR row sends 0x0390, which travels as 90 03 00 00: indicator 3 would
    // light if the payload were read as messages, so it must stay dark. The temperature rows show
    // that a limit belongs to the lower colour: 40 is green and 41 yellow, 50 is yellow and 51
    // red.
    const struct
    {
        const char *name;
        QByteArray bytes;
        QStringList checks;
    } rows[] = {
        {"button down", hex("90 03"), {"indicator3=" + red}},
        {"down up down", hex("90 03 91 03 90 04"), {"indicator3=", "indicator4=" + red}},
        {"indicator out of range", hex("90 20 90 FF 90 04"), {"indicator4=" + red}},
        {"stick centre", hex("92 00 08 00 08"), {"stick=119,119", "aPos=2048 , 2048"}},
        {"stick extremes", hex("92 FF 0F 00 00"), {"stick=-8,247", "aPos=4095 , 0"}},
        {"temperature failure",
         hex("93 7D"),
         {"tempText=Temperatura: FALLA",
          "tempStyle=color: white; background-color: #FF0000; font: bold"}},
        {"temperature 40 green",
         hex("93 28"),
         {"tempText=Temperatura: 40°C",
          "tempStyle=color: black;      background-color: #11D00A; font: bold"}},
        {"temperature 41 yellow",
         hex("93 29"),
         {"tempText=Temperatura: 41°C",
          "tempStyle=color: light-gray; background-color: #EABD2B; font: bold"}},
        {"temperature 50 yellow",
         hex("93 32"),
         {"tempStyle=color: light-gray; background-color: #EABD2B; font: bold"}},
        {"temperature 51 red",
         hex("93 33"),
         {"tempText=Temperatura: 51°C",
          "tempStyle=color: white;      background-color: #FF0000; font: bold"}},
        {"unknown kinds dropped", hex("00 77 A0 FB 90 05"), {"indicator5=" + red}},
        // With no calibration window the stage byte is read as the next kind.
        {"stage without window", hex("94 90 05"), {"indicator5=" + red}},
        {"value without window",
         hex("95 90 06 00 00 00 90 07"),
         {"indicator6=" + red, "indicator7=" + red}},
        {"IR points without window dropped",
         irMessage({0x0390, 0x0390, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}) + hex("90 08"),
         {"indicator8=" + red, "indicator3="}},
        {"profile changed", hex("97 02"), {"currentProfile=2", "selected=2"}},
        {"profile out of range",
         hex("97 09 90 09"),
         {"currentProfile=0", "selected=0", "indicator9=" + red}},
        {"unknown device error", hex("FA 22 90 0A"), {"indicator10=" + red}},
    };
    // Every row runs twice, once in a single write and once byte by byte, because a message may
    // reach the port in pieces and must decode to the same result.
    for (bool split : {false, true})
        for (const auto &row : rows)
            QTest::newRow(QByteArray(row.name).append(split ? " (1-byte writes)" : "").constData())
                << row.bytes << row.checks << split;
}

// The checks run again once the port is empty, since they may hold before the last bytes are read
// and a later byte could still undo them.
void TestLiveStream::decode()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, checks);
    QFETCH(bool, split);
    if (split)
        gun->gun.setFault(SimFault::SplitWrites);
    gun->gun.sendRaw(bytes);
    QTRY_VERIFY2(probesHold(checks), qPrintable(checks.join(" | ")));
    QTRY_COMPARE(gun->driver().serialPort().port.bytesAvailable(), qint64(0));
    QVERIFY(probesHold(checks));
    // Decoding never answers the gun.
    QVERIFY(gun->gun.received().isEmpty());
}

// The pictures are checked without a retry, so they must already have followed by the time the
// indicator changes.
void TestLiveStream::pressThenRelease()
{
    guiWindow &w = *gun->window;
    const WindowDriver d(w);
    QVERIFY(d.liteTestPicLeft() && d.liteTestPicRight());
    gun->gun.pressButton(3);
    QTRY_COMPARE(probe("indicator3"), red);
    // The simplified interface's pictures light the same button.
    QVERIFY(d.liteTestPicLeft()->pressedIds().contains(3));
    QVERIFY(d.liteTestPicRight()->pressedIds().contains(3));
    gun->gun.releaseButton(3);
    QTRY_COMPARE(probe("indicator3"), QString());
    QVERIFY(!d.liteTestPicLeft()->pressedIds().contains(3));
}

// Reporting the profile that is already active must still make the window compare its tables
// again. The edit goes straight into the table, so the button text stays as it was until 97 00 is
// decoded.
void TestLiveStream::activeProfileOnlyReevaluates()
{
    guiWindow &w = *gun->window;
    const WindowDriver d(w);
    QCOMPARE(App_Common::board.currentProfile, 0);
    // An edit the change tracker has not seen yet.
    App_Common::profilesTable[1].color ^= 0x10;
    QVERIFY(d.find<QPushButton>("confirmButton")->text() !=
            QStringLiteral("Guardar y enviar ajustes"));
    gun->gun.sendRaw(hex("97 00"));
    QTRY_COMPARE(d.find<QPushButton>("confirmButton")->text(),
                 QStringLiteral("Guardar y enviar ajustes"));
    QCOMPARE(App_Common::board.currentProfile, 0);
    QVERIFY(d.selectedProfile().at(0)->isChecked());
    // A change the gun reports is not sent back to it.
    gun->gun.sendRaw(hex("97 03"));
    QTRY_VERIFY(d.selectedProfile().at(3)->isChecked());
    QCOMPARE(App_Common::board.currentProfile, 3);
    QVERIFY(gun->gun.received().isEmpty());
}

// The message is 0x98 with eight payload bytes. Sent one byte per write, it has to be gathered
// across several arrivals before hasData may turn true.
void TestLiveStream::accessoriesGathered()
{
    LiteAccessories *accessories = gun->driver().liteAccessories();
    QVERIFY(accessories);
    QVERIFY(!accessories->hasData);
    gun->gun.setFault(SimFault::SplitWrites);
    gun->gun.sendRaw(hex("98 01 00 00 00 00 00 00 00"));
    QTRY_VERIFY(accessories->hasData);
}

// Only five of the eight payload bytes are sent. Unlike a partial IR message, which waits in the
// port, this one is thrown away, and the 90 03 that follows must count as a press and not as the
// missing payload.
void TestLiveStream::accessoriesShortDropped()
{
    LiteAccessories *accessories = gun->driver().liteAccessories();
    QVERIFY(accessories);
    QSerialPort &port = gun->driver().serialPort().port;
    QSignalSpy reads(&port, &QSerialPort::readyRead);
    gun->gun.sendRaw(hex("98 01 02 03 04 05"));
    // The spy runs after the decoder, which has given up on the missing bytes by then.
    QTRY_VERIFY(reads.count() > 0 && port.bytesAvailable() == 0);
    QVERIFY(!accessories->hasData);
    gun->gun.sendRaw(hex("90 03"));
    QTRY_COMPARE(probe("indicator3"), red);
    QVERIFY(!accessories->hasData);
}

void TestLiveStream::cameraErrorClosesWindow_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("no window") << -1;
    QTest::newRow("calibration") << 0;
    QTest::newRow("IR test") << 2;
}

// Mode -1 opens no window, so there is nothing to spy on and `exits` stays null. Otherwise the
// window must announce its exit exactly once, with its own mode first and -1 in the arguments
// checked after it.
void TestLiveStream::cameraErrorClosesWindow()
{
    QFETCH(int, mode);
    guiWindow &w = *gun->window;
    const WindowDriver d(w);
    QPointer<AppCaliWindow> window;
    QSignalSpy *exits = nullptr;
    if (mode >= 0) {
        d.NewCaliWindow(mode);
        window = d.caliWindow();
        exits = new QSignalSpy(window.data(), &AppCaliWindow::WindowExiting);
    }
    gun->gun.deviceError(0x80);
    QTRY_VERIFY(d.serialPort().errorBox.isVisible());
    QCOMPARE(d.serialPort().errorBox.windowTitle(),
             QStringLiteral("Error del dispositivo: ¡cámara no disponible!"));
    QCOMPARE(d.serialPort().errorBox.icon(), QMessageBox::Critical);
    QVERIFY(!d.caliWindow());
    if (exits) {
        QCOMPARE(exits->count(), 1);
        QCOMPARE(exits->at(0).at(0).toInt(), mode);
        QCOMPARE(exits->at(0).at(1).toInt(), -1);
        QCOMPARE(exits->at(0).at(6).toFloat(), -1.0f);
        // The main window has already let go of its pointer, but the object itself may be deleted
        // only when events run, hence the retry.
        QTRY_VERIFY(!window);
        delete exits;
    }
}

void TestLiveStream::peripheralError()
{
    guiWindow &w = *gun->window;
    const WindowDriver d(w);
    d.NewCaliWindow(1);
    gun->gun.deviceError(0x81);
    QTRY_VERIFY(d.serialPort().errorBox.isVisible());
    QCOMPARE(d.serialPort().errorBox.windowTitle(),
             QStringLiteral("¡Error de dispositivo periférico!"));
    // Only the camera error closes the window.
    QVERIFY(d.caliWindow());
    // The window survived the error, so the test ends it by hand before cleanup().
    emit d.caliWindow()->WindowExiting(1);
}

void TestLiveStream::memoryWiped()
{
    guiWindow &w = *gun->window;
    const WindowDriver d(w);
    QString text;
    // Has to be set up before the wipe is reported, so that the box is answered when it appears
    // and its text lands in `text`.
    ModalDialogs::clickNextMessageBox(QMessageBox::Ok, &text);
    gun->gun.wipeMemory();
    QTRY_COMPARE(text, QStringLiteral("Desconectá la placa y volvé a conectarla a la PC."));
    // Entry 0 is the one that stands for no gun; the port entries start at 1.
    QCOMPARE(d.find<QComboBox>("comPortSelector")->currentIndex(), 0);
    QVERIFY(!d.serialPort().port.isOpen());
}

// While serialActive is set, incoming bytes belong to the transfer and the decoder must leave both
// of them in the port.
void TestLiveStream::leftForRunningTransfer()
{
    guiWindow &w = *gun->window;
    const WindowDriver d(w);
    d.serialActive() = true;
    gun->gun.sendRaw(hex("90 03"));
    QTRY_COMPARE(d.serialPort().port.bytesAvailable(), qint64(2));
    QCOMPARE(probe("indicator3"), QString());
    d.serialActive() = false;
    // Clearing the flag does not make the port signal again for bytes it already holds, so the
    // slot is called directly. It decodes before returning, which is why no retry follows.
    d.serialPort_readyRead();
    QCOMPARE(probe("indicator3"), red);
    QCOMPARE(d.serialPort().port.bytesAvailable(), qint64(0));
}

// The first 20 of 49 bytes end inside the fifth value, after the kind byte, four whole values and
// three bytes.
void TestLiveStream::incompleteMessageWaits()
{
    guiWindow &w = *gun->window;
    const WindowDriver d(w);
    d.NewCaliWindow(2);
    const QByteArray message =
        irMessage({960, 540, 100, 100, 1800, 100, 100, 1000, 1800, 1000, 960, 900});
    gun->gun.sendRaw(message.left(20));
    // The first part waits in the port; nothing is drawn from it.
    QTRY_COMPARE(d.serialPort().port.bytesAvailable(), qint64(20));
    QVERIFY(d.caliWindow()->irPointMarks[0]->rect().isNull());
    gun->gun.sendRaw(message.mid(20) + hex("90 02"));
    QTRY_COMPARE(probe("indicator2"), red);
    // A mark is a 50 by 50 square centred on its point: 960,540 gives a corner at 935,515.
    QCOMPARE(d.caliWindow()->irPointMarks[0]->rect(), QRectF(935, 515, 50, 50));
    QCOMPARE(d.caliWindow()->irPointMarks[5]->rect(), QRectF(935, 875, 50, 50));
    emit d.caliWindow()->WindowExiting(2);
}

// Three messages in a row, byte by byte, would drift out of step if a single byte were lost. The
// values -5 and 70000 need signed 32-bit decoding and must not be clamped to the screen.
void TestLiveStream::irPointsInPieces()
{
    guiWindow &w = *gun->window;
    const WindowDriver d(w);
    d.NewCaliWindow(2);
    gun->gun.setFault(SimFault::SplitWrites);
    const std::array<qint32, 12> points = {100,  100,  1800, 100,   100, 1000,
                                           1800, 1000, -5,   70000, 0,   0};
    for (int round = 0; round < 3; ++round)
        gun->gun.sendIrPoints(points);
    gun->gun.sendRaw(hex("90 01"));
    QTRY_COMPARE(probe("indicator1"), red);
    AppCaliWindow *window = d.caliWindow();
    QCOMPARE(window->irPointMarks[3]->rect(), QRectF(1775, 975, 50, 50));
    QCOMPARE(window->irPointMarks[4]->rect(), QRectF(-30, 69975, 50, 50));
    // The outline visits points 0, 1, 3, 2 and 0 again, because the points come row by row and
    // joining them in message order would cross the lines.
    QCOMPARE(window->irQuad->polygon(),
             QPolygonF({QPointF(100, 100), QPointF(1800, 100), QPointF(1800, 1000),
                        QPointF(100, 1000), QPointF(100, 100)}));
    emit window->WindowExiting(2);
}

ZELTA_TEST_MAIN(TestLiveStream)
#include "tst_livestream.moc"
