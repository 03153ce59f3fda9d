// The substitute gun's bootloader side, on its own: the 1200-baud touch and F0 F0 bring up
// the drive, a whole image of the gun's chip reboots it with the image's version.
#include "firmwaretests.h"
#include "simgun.h"
#include "testmain.h"
#include "uf2builder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSerialPort>
#include <QTemporaryDir>
#include <QtTest>

using namespace Uf2Builder;

namespace {
constexpr int waitMs = 10000;

// What the app does to reboot an RP2040/RP2350 gun: 1200 baud, DTR low, close.
void touch(const QString &path)
{
    QSerialPort port;
    port.setPortName(path);
    port.setBaudRate(QSerialPort::Baud9600);
    QVERIFY(port.open(QIODevice::ReadWrite));
    port.setBaudRate(QSerialPort::Baud1200, QSerialPort::AllDirections);
    port.setDataTerminalReady(false);
    port.close();
}

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

class SimBootTests : public QObject
{
    Q_OBJECT

private slots:
    void touchShowsDriveInPlaceOfPort();
    void bootloaderCommandShowsDriveOnEsp32();
    void touchIsIgnoredWithoutMedia();
    void wholeImageReboots_data();
    void wholeImageReboots();
    void foreignImageIsIgnored();
    void imageWrittenInPiecesWaitsForTheLastBlock();
    void imageNamingAnotherBoardComesBackAsIt();

private:
    struct Bench
    {
        QTemporaryDir dir;
        std::unique_ptr<SimGun> gun;
        QString link() const { return dir.filePath(QStringLiteral("zelta-gun")); }
        QString media() const { return dir.filePath(QStringLiteral("media")); }
    };
    std::unique_ptr<Bench> bench(const SimConfig &cfg = SimConfig::defaults(), bool wipe = false);
};

std::unique_ptr<SimBootTests::Bench> SimBootTests::bench(const SimConfig &cfg, bool wipe)
{
    auto b = std::make_unique<Bench>();
    b->gun = std::make_unique<SimGun>(cfg);
    SimBootOptions options;
    options.mediaFolder = b->media();
    options.wipeOnFlash = wipe;
    b->gun->setBootOptions(options);
    b->gun->setStablePath(b->link());
    return b;
}

void SimBootTests::touchShowsDriveInPlaceOfPort()
{
    auto b = bench();
    QVERIFY(QFileInfo(b->link()).symLinkTarget() == b->gun->devicePath());
    touch(b->link());
    QTRY_VERIFY_WITH_TIMEOUT(!b->gun->drivePath().isEmpty(), waitMs);
    QCOMPARE(b->gun->drivePath(), QDir(b->media()).filePath(QStringLiteral("RPI-RP2")));
    QVERIFY(readAll(b->gun->drivePath() + QStringLiteral("/INFO_UF2.TXT")).contains("RPI-RP2"));
    // The port is gone: no pty, and the stable path no longer leads anywhere.
    QVERIFY(!b->gun->isPlugged());
    QVERIFY(!QFileInfo::exists(b->link()));
}

void SimBootTests::bootloaderCommandShowsDriveOnEsp32()
{
    SimConfig cfg = SimConfig::defaults();
    cfg.board = "esp32-s3-devkitc-1";
    auto b = bench(cfg);
    QSerialPort port;
    port.setPortName(b->link());
    QVERIFY(port.open(QIODevice::ReadWrite));
    port.write("\xF0\xF0", 2);
    QVERIFY(port.waitForBytesWritten(1000));
    QTRY_VERIFY_WITH_TIMEOUT(!b->gun->drivePath().isEmpty(), waitMs);
    port.close();
    QVERIFY(readAll(b->gun->drivePath() + QStringLiteral("/INFO_UF2.TXT")).contains("ESP32-S3"));
}

void SimBootTests::touchIsIgnoredWithoutMedia()
{
    SimGun gun;
    const QString path = gun.devicePath();
    touch(path);
    // The gun still answers on the same pty: a dock gets its line.
    QSerialPort port;
    port.setPortName(path);
    QVERIFY(port.open(QIODevice::ReadWrite));
    port.write("\x01\x02", 2);
    QVERIFY(QTest::qWaitFor([&] { return port.waitForReadyRead(50) || port.bytesAvailable() > 0; },
                            waitMs));
    QCOMPARE(gun.devicePath(), path);
}

void SimBootTests::wholeImageReboots_data()
{
    QTest::addColumn<bool>("wipe");
    QTest::newRow("memory kept") << false;
    QTest::newRow("memory wiped") << true;
}

void SimBootTests::wholeImageReboots()
{
    QFETCH(bool, wipe);
    auto b = bench(SimConfig::defaults(), wipe);
    const QString before = b->gun->devicePath();
    touch(b->link());
    QTRY_VERIFY_WITH_TIMEOUT(!b->gun->drivePath().isEmpty(), waitMs);
    const QString drive = b->gun->drivePath();
    QVERIFY(write(drive + QStringLiteral("/fw.uf2"), file(rp2040, "6.2.0-feedbee")));
    // The drive goes, the port comes back at the same stable path on a new pty.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(b->link()), waitMs);
    QVERIFY(!QFileInfo::exists(drive));
    QVERIFY(b->gun->devicePath() != before);
    const SimConfig now = b->gun->committed();
    QCOMPARE(now.version, QByteArray("6.2.0-feedbee"));
    SimConfig expected = SimConfig::defaults();
    expected.version = now.version;
    if (wipe)
        QVERIFY(now != expected && now.toggles[SimIndex::CustomPins] == 0);
    else
        QVERIFY(now == expected);
}

void SimBootTests::foreignImageIsIgnored()
{
    auto b = bench();
    touch(b->link());
    QTRY_VERIFY_WITH_TIMEOUT(!b->gun->drivePath().isEmpty(), waitMs);
    const QString drive = b->gun->drivePath();
    // An RP2350 image on an RP2040: the bootloader takes none of its blocks. Written first,
    // it would be flashed first if it were taken.
    QVERIFY(write(drive + QStringLiteral("/a.uf2"), file(rp2350Arm, "9.9.9-wrong")));
    QVERIFY(write(drive + QStringLiteral("/b.uf2"), file(rp2040, "6.2.0-right")));
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(b->link()), waitMs);
    QCOMPARE(b->gun->committed().version, QByteArray("6.2.0-right"));
}

void SimBootTests::imageWrittenInPiecesWaitsForTheLastBlock()
{
    auto b = bench();
    touch(b->link());
    QTRY_VERIFY_WITH_TIMEOUT(!b->gun->drivePath().isEmpty(), waitMs);
    const QString path = b->gun->drivePath() + QStringLiteral("/fw.uf2");
    const QByteArray uf2 = file(rp2040, "6.3.0-halves", QByteArray(), 64 * 256);
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QVERIFY(f.write(uf2.left(uf2.size() - 512)) > 0);
    QVERIFY(f.flush());
    // With one block missing the image is not whole: the gun stays in its bootloader.
    QVERIFY(QFileInfo::exists(b->gun->drivePath()));
    QVERIFY(f.write(uf2.right(512)) == 512);
    f.close();
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(b->link()), waitMs);
    QCOMPARE(b->gun->committed().version, QByteArray("6.3.0-halves"));
}

void SimBootTests::imageNamingAnotherBoardComesBackAsIt()
{
    auto b = bench();
    touch(b->link());
    QTRY_VERIFY_WITH_TIMEOUT(!b->gun->drivePath().isEmpty(), waitMs);
    QVERIFY(write(b->gun->drivePath() + QStringLiteral("/fw.uf2"),
                  file(rp2040, "6.2.0-picow", "rpipicow")));
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(b->link()), waitMs);
    QCOMPARE(b->gun->committed().board, QByteArray("rpipicow"));
}

int runSimBootTests(int argc, char **argv)
{
    SimBootTests t;
    return ZeltaTest::exec(&t, argc, argv);
}

#include "simboottests.moc"
