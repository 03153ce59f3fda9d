// The app's UF2 reader: every block checked, the family matched to the board and the drive.
#include "firmwaretests.h"
#include "testmain.h"
#include "uf2builder.h"
#include "uf2file.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace Uf2Builder;

class Uf2Tests : public QObject
{
    Q_OBJECT

private slots:
    void soundFileIsAccepted();
    void badFilesAreRefused_data();
    void badFilesAreRefused();
    void hugeFileIsRefusedUnread();
    void familyOnBoard_data();
    void familyOnBoard();
    void driveNamesItsChip_data();
    void driveNamesItsChip();
};

void Uf2Tests::soundFileIsAccepted()
{
    const QByteArray img = image("6.2.0-feedbee", QByteArray(), 2000);
    const Uf2::Report r = Uf2::check(blocks(img, rp2040, 256));
    QVERIFY2(r.ok, qPrintable(r.reason));
    QCOMPARE(r.family, rp2040);
    QCOMPARE(r.blockCount, 8);
    QCOMPARE(r.payloadBytes, qint64(2000));
    QCOMPARE(r.fileBytes, qint64(8 * 512));
}

void Uf2Tests::badFilesAreRefused_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("reason");
    const QByteArray good = file(rp2040, "6.2.0", QByteArray(), 8 * 256); // 8 blocks
    const auto spoiled = [&](int k, int offset, quint32 value) {
        QByteArray f = good;
        poke(f, k, offset, value);
        return f;
    };
    QTest::newRow("empty") << QByteArray() << "vacío";
    QTest::newRow("not UF2") << QByteArray(2048, 'x') << "No es un archivo UF2";
    QTest::newRow("shorter than a block") << good.left(300) << "No es un archivo UF2";
    QTest::newRow("bad first magic in block 3")
        << spoiled(2, magicStart0At, 0x12345678) << "El bloque 3 del archivo está dañado";
    QTest::newRow("bad end magic in block 5")
        << spoiled(4, magicEndAt, 0) << "El bloque 5 del archivo está dañado";
    QTest::newRow("truncated at block 4") << good.left(3 * 512 + 100) << "se corta en el bloque 4";
    QByteArray missing = good;
    missing.remove(5 * 512, 512);
    QTest::newRow("missing block") << missing << "falta el bloque número 5 de los 8";
    QTest::newRow("duplicate block")
        << spoiled(4, blockNumberAt, 3) << "El bloque número 3 aparece dos veces";
    QTest::newRow("different total in block 6")
        << spoiled(5, blockCountAt, 9) << "El bloque 6 del archivo dice que el archivo tiene 9";
    QTest::newRow("block number past the total")
        << spoiled(2, blockNumberAt, 99) << "tiene el número 99";
    QTest::newRow("payload too large") << spoiled(1, payloadSizeAt, 477) << "477 bytes";
    QTest::newRow("no family flag") << spoiled(0, flagsAt, 0) << "le falta la familia";
    QTest::newRow("two families") << spoiled(3, familyAt, rp2350Arm) << "es para otro chip";
    QTest::newRow("total larger than the file could be")
        << spoiled(0, blockCountAt, 0x7fffffff) << "y eso no puede ser";
}

void Uf2Tests::badFilesAreRefused()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, reason);
    const Uf2::Report r = Uf2::check(file);
    QVERIFY(!r.ok);
    QVERIFY2(r.reason.contains(reason), qPrintable(r.reason));
}

void Uf2Tests::hugeFileIsRefusedUnread()
{
    QTemporaryDir dir;
    QFile f(dir.filePath(QStringLiteral("huge.uf2")));
    QVERIFY(f.open(QIODevice::WriteOnly));
    QVERIFY(f.resize(Uf2::maxFileBytes + 1)); // sparse: nothing is really written
    f.close();
    QByteArray data;
    const Uf2::Report r = Uf2::checkFile(f.fileName(), &data);
    QVERIFY(!r.ok);
    QVERIFY2(r.reason.contains(QStringLiteral("demasiado grande")), qPrintable(r.reason));
    QVERIFY(data.isEmpty());
}

void Uf2Tests::familyOnBoard_data()
{
    QTest::addColumn<QByteArray>("board");
    QTest::addColumn<QByteArray>("architecture");
    QTest::addColumn<quint32>("family");
    QTest::addColumn<bool>("runs");
    const QByteArray rp = "rp2040_235X";
    const QByteArray esp = "esp32-s3";
    QTest::newRow("Pico, RP2040") << QByteArray("rpipico") << rp << rp2040 << true;
    QTest::newRow("Pico, RP2350") << QByteArray("rpipico") << rp << rp2350Arm << false;
    QTest::newRow("Pico, absolute") << QByteArray("rpipico") << rp << absolute << false;
    QTest::newRow("Pico, ESP32-S3") << QByteArray("rpipico") << rp << esp32s3 << false;
    QTest::newRow("Pico 2, RP2350 ARM") << QByteArray("rpipico2") << rp << rp2350Arm << true;
    QTest::newRow("Pico 2, RISC-V") << QByteArray("rpipico2") << rp << 0xe48bff5au << true;
    QTest::newRow("Pico 2, non-secure") << QByteArray("rpipico2w") << rp << 0xe48bff5bu << true;
    QTest::newRow("Pico 2, absolute") << QByteArray("rpipico2") << rp << absolute << true;
    QTest::newRow("Pico 2, RP2040") << QByteArray("rpipico2") << rp << rp2040 << false;
    QTest::newRow("generic RP2350, absolute")
        << QByteArray("generic-rp2350") << rp << absolute << true;
    QTest::newRow("ItsyBitsy, RP2040") << QByteArray("adafruitItsyRP2040") << rp << rp2040 << true;
    QTest::newRow("unknown RP board, RP2040") << QByteArray("newboard") << rp << rp2040 << true;
    QTest::newRow("unknown RP board, RP2350") << QByteArray("newboard") << rp << rp2350Arm << true;
    QTest::newRow("unknown RP board, absolute")
        << QByteArray("newboard") << rp << absolute << false;
    QTest::newRow("ESP32-S3, ESP32-S3")
        << QByteArray("esp32-s3-devkitc-1") << esp << esp32s3 << true;
    QTest::newRow("ESP32-S3, RP2040") << QByteArray("esp32-s3-devkitc-1") << esp << rp2040 << false;
    QTest::newRow("no architecture") << QByteArray("rpipico") << QByteArray() << rp2040 << false;
}

void Uf2Tests::familyOnBoard()
{
    QFETCH(QByteArray, board);
    QFETCH(QByteArray, architecture);
    QFETCH(quint32, family);
    QFETCH(bool, runs);
    QCOMPARE(Uf2::familyRunsOn(family, Uf2::boardChip(board, architecture), architecture), runs);
}

void Uf2Tests::driveNamesItsChip_data()
{
    QTest::addColumn<QByteArray>("info");
    QTest::addColumn<quint32>("family");
    QTest::addColumn<bool>("fits");
    const QByteArray rp2040Info = "UF2 Bootloader v3.0\r\nModel: Raspberry Pi RP2\r\nBoard-ID: "
                                  "RPI-RP2\r\n";
    const QByteArray rp2350Info = "UF2 Bootloader v1.0\r\nModel: Raspberry Pi RP2350\r\n"
                                  "Board-ID: RP2350\r\n";
    QTest::newRow("RP2040 drive, RP2040 file") << rp2040Info << rp2040 << true;
    QTest::newRow("RP2040 drive, RP2350 file") << rp2040Info << rp2350Arm << false;
    QTest::newRow("RP2350 drive, RP2350 file") << rp2350Info << rp2350Arm << true;
    QTest::newRow("RP2350 drive, RP2040 file") << rp2350Info << rp2040 << false;
    QTest::newRow("drive naming no chip") << QByteArray("UF2 Bootloader\r\n") << rp2350Arm << true;
}

void Uf2Tests::driveNamesItsChip()
{
    QFETCH(QByteArray, info);
    QFETCH(quint32, family);
    QFETCH(bool, fits);
    QCOMPARE(Uf2::familyFitsDrive(family, Uf2::driveChip(info)), fits);
}

int runUf2Tests(int argc, char **argv)
{
    Uf2Tests t;
    return ZeltaTest::exec(&t, argc, argv);
}

#include "uf2tests.moc"
