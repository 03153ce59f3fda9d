// The app's UF2 reader: every block and every family's blocks checked, the families a chip
// takes, and the chip a drive names.
#include "firmwaretests.h"
#include "testmain.h"
#include "uf2builder.h"
#include "uf2file.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace Uf2Builder;

namespace {
// What this process has read so far through read(2), from the kernel's own count (Linux);
// -1 where the system keeps no such count.
qint64 bytesReadSoFar()
{
    // The count covers the whole process and also includes reads served from the page cache, so
    // only the difference between two calls says anything about the code between them.
    QFile io(QStringLiteral("/proc/self/io"));
    if (!io.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> lines = io.readAll().split('\n');
    // A line such as "rchar: 1234" loses its first 6 characters, then the blank, and gives 1234.
    for (const QByteArray &line : lines)
        if (line.startsWith("rchar:"))
            return line.mid(6).trimmed().toLongLong();
    return -1;
}
} // namespace

// check() judges a file by its blocks alone, select() then picks the firmware for one chip, and
// the last two tables cover how a board or a drive is matched to a chip. The refusals are compared
// as parts of the Spanish messages the user sees, so rewording a message means changing its row
// here.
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
    // 2000 bytes at 256 per block make 8 blocks: seven full ones hold 1792 bytes and the last
    // holds 208. The size is no multiple of 256 so that payloadBytes (2000) is seen to count the
    // real payload, not 8 * 256 = 2048, and fileBytes the full 8 * 512 = 4096.
    const QByteArray img = image("6.2.0-feedbee", QByteArray(), 2000);
    const Uf2::Report r = Uf2::check(blocks(img, rp2040, 256));
    QVERIFY2(r.ok, qPrintable(r.reason));
    QCOMPARE(r.sequences.size(), 1);
    QCOMPARE(r.sequences[0].family, rp2040);
    QCOMPARE(r.sequences[0].total, 8);
    QCOMPARE(r.blockCount, 8);
    const Uf2::Selection s = Uf2::select(r, Uf2::Chip::Rp2040);
    QVERIFY2(s.ok, qPrintable(s.reason));
    QCOMPARE(s.family, rp2040);
    QCOMPARE(s.blockCount, 8);
    QCOMPARE(s.payloadBytes, qint64(2000));
    QCOMPARE(r.payloadBytes, qint64(2000));
    QCOMPARE(r.fileBytes, qint64(8 * 512));
}

void Uf2Tests::badFilesAreRefused_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("reason");
    const QByteArray good = file(rp2040, "6.2.0", QByteArray(), 8 * 256); // 8 blocks
    // Overwrites one 32-bit field of block k in a copy, so the rows do not affect each other. Here
    // k counts from 0, while the messages count the file's blocks from 1: k = 2 is reported as
    // "bloque 3". A "bloque número" in a message is instead the number stored in the block, which
    // starts at 0.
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
    // 3 * 512 + 100 = 1636 bytes: three whole blocks and the first 100 bytes of the fourth.
    QTest::newRow("truncated at block 4") << good.left(3 * 512 + 100) << "se corta en el bloque 4";
    QByteArray missing = good;
    // Cuts out the sixth block, the one that carries number 5. The other seven still announce 8,
    // which is how the gap is noticed.
    missing.remove(5 * 512, 512);
    QTest::newRow("missing block") << missing << "falta el bloque número 5 de los 8";
    // The fifth block takes number 3, so 3 appears twice and 4 is missing as well. The row expects
    // the duplicate to be the one reported.
    QTest::newRow("duplicate block") << spoiled(4, blockNumberAt, 3)
                                     << "El bloque número 3 del firmware para RP2040 aparece dos "
                                        "veces";
    QTest::newRow("different total in block 6")
        << spoiled(5, blockCountAt, 9)
        << "El bloque 6 del archivo dice que el firmware para RP2040 tiene 9 bloques, pero su "
           "primer bloque decía 8.";
    QTest::newRow("block number past the total")
        << spoiled(2, blockNumberAt, 99) << "tiene el número 99";
    // A UF2 block has room for 476 bytes of data: 512 less the 32-byte header and the 4-byte end
    // magic. 477 is the first size that cannot fit.
    QTest::newRow("payload too large") << spoiled(1, payloadSizeAt, 477) << "477 bytes";
    QTest::newRow("no family flag") << spoiled(0, flagsAt, 0) << "le falta la familia";
    // A block of another family is another firmware: both are then incomplete.
    QTest::newRow("one block of another family")
        << spoiled(3, familyAt, rp2350Arm)
        << "le falta el bloque número 3 de los 8 que anuncia el firmware para RP2040";
    // A total this large has to be refused on its own, before it is used as a size or compared
    // with the later blocks.
    QTest::newRow("total larger than the file could be")
        << spoiled(0, blockCountAt, 0x7fffffff) << "y eso no puede ser";
    // 9 also exceeds the 8 blocks present, but it is a believable total, so the refusal comes from
    // the second block, which still says 8.
    QTest::newRow("first block's total larger than the file")
        << spoiled(0, blockCountAt, 9)
        << "El bloque 2 del archivo dice que el firmware para RP2040 tiene 8 bloques, pero su "
           "primer bloque decía 9.";
    // In the UF2 format 0x2000 says that a family is given and 0x0001 that the block is not meant
    // for main flash. Keeping the first flag makes sure that the missing family is not what gets
    // refused.
    QTest::newRow("not main flash")
        << spoiled(2, flagsAt, 0x00002001) << "El bloque 3 del archivo no es para la memoria";
    // Numbers, totals and magics all stay right; only the payload sizes become 0. Such a file
    // would pass every check on single blocks and yet flash nothing.
    QByteArray empty = good;
    for (int k = 0; k < 8; ++k)
        poke(empty, k, payloadSizeAt, 0);
    QTest::newRow("nothing to write") << empty << "no trae nada para grabar";
    // The absolute family's lone block is the RP2350's leading block only at its address
    // and in front of a firmware.
    const QByteArray lone = blocks(image("6.2.0"), absolute).left(512);
    // Block 0 of 2 at the leading block's address, which is offset 12 of the UF2 header. With no
    // firmware behind it, it is treated as an ordinary incomplete sequence, and number 1 is
    // reported missing.
    QByteArray leading = lone;
    poke(leading, 0, blockCountAt, 2);
    poke(leading, 0, 12, 0x10ffff00);
    QTest::newRow("leading block alone")
        << leading << "le falta el bloque número 1 de los 2 que anuncia el firmware para RP2350";
    // The reverse case: a complete RP2350 firmware follows, but the address is a different one, so
    // the block is again held to its announced total of 2.
    QByteArray elsewhere = leading;
    poke(elsewhere, 0, 12, 0x10000000);
    QTest::newRow("absolute block elsewhere, before a firmware")
        << elsewhere + blocks(image("6.2.0"), rp2350Arm) << "le falta el bloque número 1 de los 2";
}

void Uf2Tests::badFilesAreRefused()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, reason);
    const Uf2::Report r = Uf2::check(file);
    QVERIFY(!r.ok);
    // On a mismatch the message actually given is printed, which shows which check refused the
    // file instead.
    QVERIFY2(r.reason.contains(reason), qPrintable(r.reason));
}

void Uf2Tests::hugeFileIsRefusedUnread()
{
    QTemporaryDir dir;
    QFile f(dir.filePath(QStringLiteral("huge.uf2")));
    QVERIFY(f.open(QIODevice::WriteOnly));
    // One byte over the limit, the smallest size that has to be refused.
    QVERIFY(f.resize(Uf2::maxFileBytes + 1)); // sparse: nothing is really written
    f.close();
    QByteArray data;
    // The two readings enclose checkFile() alone; anything else that reads between them would
    // count against it.
    const qint64 readBefore = bytesReadSoFar();
    const Uf2::Report r = Uf2::checkFile(f.fileName(), &data);
    const qint64 readAfter = bytesReadSoFar();
    QVERIFY(!r.ok);
    QVERIFY2(r.reason.contains(QStringLiteral("demasiado grande")), qPrintable(r.reason));
    QVERIFY(data.isEmpty());
    // Refused by its size alone: a reader that reads the file first (and then finds it too big)
    // is caught by the bytes it read.
    if (readBefore < 0 || readAfter < 0)
        QSKIP("this system does not count the bytes a process reads");
    // The allowance is needed because the count is not exact: the first reading's own read of
    // /proc falls inside the difference.
    QVERIFY2(readAfter - readBefore < 64 * 1024,
             qPrintable(QStringLiteral("%1 bytes read").arg(readAfter - readBefore)));
}

void Uf2Tests::familyOnBoard_data()
{
    QTest::addColumn<QByteArray>("board");
    QTest::addColumn<QByteArray>("architecture");
    QTest::addColumn<quint32>("family");
    QTest::addColumn<bool>("runs");
    // This architecture covers both the RP2040 and the RP2350, so only the board's name can tell
    // which of the two chips is there.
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
    // For a name that is not known, either chip is possible, so both chips' own families are let
    // through. The absolute family is not, although a board known to be an RP2350 takes it.
    QTest::newRow("unknown RP board, RP2040") << QByteArray("newboard") << rp << rp2040 << true;
    QTest::newRow("unknown RP board, RP2350") << QByteArray("newboard") << rp << rp2350Arm << true;
    QTest::newRow("unknown RP board, absolute")
        << QByteArray("newboard") << rp << absolute << false;
    QTest::newRow("ESP32-S3, ESP32-S3")
        << QByteArray("esp32-s3-devkitc-1") << esp << esp32s3 << true;
    QTest::newRow("ESP32-S3, RP2040") << QByteArray("esp32-s3-devkitc-1") << esp << rp2040 << false;
    // Without an architecture even a known board name with its matching family is turned down.
    QTest::newRow("no architecture") << QByteArray("rpipico") << QByteArray() << rp2040 << false;
}

void Uf2Tests::familyOnBoard()
{
    QFETCH(QByteArray, board);
    QFETCH(QByteArray, architecture);
    QFETCH(quint32, family);
    QFETCH(bool, runs);
    // The architecture goes into both calls: it helps to find the chip, and it still limits the
    // families when the board's name does not settle one.
    QCOMPARE(Uf2::familyRunsOn(family, Uf2::boardChip(board, architecture), architecture), runs);
}

void Uf2Tests::driveNamesItsChip_data()
{
    QTest::addColumn<QByteArray>("info");
    // The chip travels as an int, so the enum needs no meta-type of its own; a failed comparison
    // then shows numbers.
    QTest::addColumn<int>("chip");
    const auto row = [](const char *name, const QByteArray &info, Uf2::Chip chip) {
        QTest::newRow(name) << info << int(chip);
    };
    // The boot ROMs' own files, and TinyUF2's and the Adafruit bootloader's on other chips.
    row("RP2040 boot ROM",
        "UF2 Bootloader v3.0\r\nModel: Raspberry Pi RP2\r\nBoard-ID: RPI-RP2\r\n",
        Uf2::Chip::Rp2040);
    // The RP2040's model line, "Raspberry Pi RP2", is the beginning of this one, so matching the
    // model by its start would take an RP2350 for an RP2040.
    row("RP2350 boot ROM",
        "UF2 Bootloader v1.0\r\nModel: Raspberry Pi RP2350\r\nBoard-ID: RP2350\r\n",
        Uf2::Chip::Rp2350);
    row("ESP32-S3 TinyUF2",
        "TinyUF2 Bootloader 0.18.2 - tinyusb (0.16.0)\r\nModel: Espressif ESP32-S3-DevKitC-1\r\n"
        "Board-ID: ESP32-S3-DevKitC-1-N8\r\nDate: Mar  4 2024\r\n",
        Uf2::Chip::Esp32S3);
    // The board line writes ESP32S3 and only the model line has the dash. The lines also end in a
    // bare \n here, so the reader cannot count on \r\n.
    row("ESP32-S3 TinyUF2, board named without dash",
        "TinyUF2 Bootloader 0.10.2\nModel: Adafruit Feather ESP32-S3 TFT\nBoard-ID: "
        "ESP32S3-FeatherTFT-revB\n",
        Uf2::Chip::Esp32S3);
    // This drive and the next speak UF2 as well, but their chips are none the app knows. They must
    // come out as Unknown rather than as the nearest match.
    row("nRF52840",
        "UF2 Bootloader 0.6.0 lib/nrfx (v2.0.0)\r\nModel: Adafruit Feather nRF52840 Express\r\n"
        "Board-ID: nRF52840-Feather-revD\r\nSoftDevice: S140 6.1.1\r\n",
        Uf2::Chip::Unknown);
    row("SAMD21",
        "UF2 Bootloader v3.14.0 SFHWRO\r\nModel: Adafruit Feather M0\r\nBoard-ID: "
        "SAMD21G18A-Feather-v0\r\n",
        Uf2::Chip::Unknown);
    row("no model, no board", "UF2 Bootloader\r\n", Uf2::Chip::Unknown);
    // Only the lines that say what the board is count, not the bootloader's name.
    row("chip in the first line only", "UF2 Bootloader for RP2040 fans\r\nModel: Foo\r\n",
        Uf2::Chip::Unknown);
    // An empty text is what a failed read of the drive's file would typically leave, and it must
    // not name a chip.
    row("empty", QByteArray(), Uf2::Chip::Unknown);
}

void Uf2Tests::driveNamesItsChip()
{
    QFETCH(QByteArray, info);
    QFETCH(int, chip);
    QCOMPARE(int(Uf2::driveChip(info)), chip);
}

int runUf2Tests(int argc, char **argv)
{
    Uf2Tests t;
    return ZeltaTest::exec(&t, argc, argv);
}

#include "uf2tests.moc"
