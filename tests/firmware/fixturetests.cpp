// The UF2 files of tests/firmware/fixtures (written by a UF2 library this project did not
// write; see SOURCES.md) against each chip's board: which take a file, what of it they
// write, and with what message the others refuse it, as the update's first box says.
#include "app_common.h"
#include "firmwaretests.h"
#include "firmwareupdate.h"
#include "testmain.h"

#include <QtTest>

namespace {
QString fixture(const char *name)
{
    return QStringLiteral(ZELTA_UF2_FIXTURES "/") + QLatin1String(name);
}
} // namespace

// One data-driven test with no gun connected: each row puts a board into the global
// App_Common::board, hands a fixture to FirmwareUpdate::prepare and checks either the refusal or
// the selection and its summary. The update is never started, so these rows cover the choice of
// blocks and the messages, not the copy.
class Uf2FixtureTests : public QObject
{
    Q_OBJECT

private slots:
    // The board is global, so it goes back to a blank one after each row, failed ones included;
    // otherwise the next row or test class would start with it.
    void cleanup() { App_Common::board = App_Common::board_t(); }
    void fileOnBoard_data();
    void fileOnBoard();
};

void Uf2FixtureTests::fileOnBoard_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("board");
    // Empty when the board takes the file; else a part of the refusal.
    QTest::addColumn<QString>("refusal");
    // The family and number of the blocks the board would write, not of the whole file:
    // rp2040-rp2350.uf2 gives 4 on an RP2040 and 7 on an RP2350.
    QTest::addColumn<quint32>("family");
    QTest::addColumn<int>("blocks");
    QTest::addColumn<QString>("summary"); // a part of the confirmation, when taken
    const QByteArray pico = "rpipico";
    const QByteArray pico2 = "rpipico2";
    const QByteArray esp = "esp32-s3-devkitc-1";
    // The two helpers fill the columns their kind of row does not use, in the order and types of
    // addColumn, which Qt Test checks as the values are streamed in.
    const auto taken = [](const char *row, const char *file, const QByteArray &board,
                          quint32 family, int blocks, const QString &summary) {
        QTest::newRow(row) << fixture(file) << board << QString() << family << blocks << summary;
    };
    // The zeros are only filler: fileOnBoard returns before it compares them when a refusal is
    // expected. 0u matches the quint32 column.
    const auto refused = [](const char *row, const char *file, const QByteArray &board,
                            const QString &refusal) {
        QTest::newRow(row) << fixture(file) << board << refusal << 0u << 0 << QString();
    };
    const QString otherChip = QStringLiteral("El archivo es para otro chip: es un firmware para ");

    // The size follows from the block count: these blocks carry 256 bytes each, so 4 make 1024
    // bytes, shown as 1,00 KiB, and the 5 and 7 further down make 1,25 and 1,75.
    taken("RP2040 file, RP2040", "rp2040.uf2", pico, Uf2::familyRp2040, 4,
          QStringLiteral("Firmware para RP2040, 1,00 KiB (4 bloques)."));
    refused("RP2040 file, RP2350", "rp2040.uf2", pico2,
            otherChip + QStringLiteral("RP2040 y tu pistola es una Raspberry Pi Pico 2 (RP2350) "
                                       "(RP2350)."));
    refused("RP2040 file, ESP32-S3", "rp2040.uf2", esp, otherChip + QStringLiteral("RP2040 y"));
    // Block order changes nothing: same family and count as the ordered file.
    taken("reversed RP2040 file, RP2040", "rp2040-reversed.uf2", pico, Uf2::familyRp2040, 4,
          QStringLiteral("Firmware para RP2040"));
    refused("reversed RP2040 file, RP2350", "rp2040-reversed.uf2", pico2, otherChip);

    taken("RP2350 file with its leading block, RP2350", "rp2350-absolute-block.uf2", pico2,
          Uf2::familyRp2350ArmSecure, 5,
          QStringLiteral("Firmware para RP2350 (ARM), 1,25 KiB (5 bloques).<br>Con el bloque "
                         "inicial"));
    refused("RP2350 file with its leading block, RP2040", "rp2350-absolute-block.uf2", pico,
            otherChip + QStringLiteral("RP2350 (ARM) y tu pistola"));
    refused("RP2350 file with its leading block, ESP32-S3", "rp2350-absolute-block.uf2", esp,
            otherChip + QStringLiteral("RP2350 (ARM) y"));

    taken("RP2040+RP2350 file, RP2040", "rp2040-rp2350.uf2", pico, Uf2::familyRp2040, 4,
          QStringLiteral("Firmware para RP2040, 1,00 KiB (4 bloques).<br>El archivo trae también "
                         "firmware para RP2350 (ARM): tu pistola no lo usa"));
    taken("RP2040+RP2350 file, RP2350", "rp2040-rp2350.uf2", pico2, Uf2::familyRp2350ArmSecure, 7,
          QStringLiteral("Firmware para RP2350 (ARM), 1,75 KiB (7 bloques).<br>Con el bloque "
                         "inicial que agregan las herramientas del RP2350.<br>El archivo trae "
                         "también firmware para RP2040"));
    // A board of the family that the app does not know: its drive will say which chip it is.
    taken("RP2040+RP2350 file, unknown RP board", "rp2040-rp2350.uf2", "zelta-prototype",
          Uf2::familyRp2040, 4,
          QStringLiteral("Firmware para RP2040 y RP2350 (ARM): se graba el del chip de tu "
                         "pistola, que dice su unidad del bootloader."));
    // One family in the file, so there is no choice to leave to the drive and the summary names it
    // alone.
    taken("RP2350 file, unknown RP board", "rp2350-absolute-block.uf2", "zelta-prototype",
          Uf2::familyRp2350ArmSecure, 5, QStringLiteral("Firmware para RP2350 (ARM), 1,25 KiB"));
    refused("RP2040+RP2350 file, ESP32-S3", "rp2040-rp2350.uf2", esp,
            otherChip + QStringLiteral("RP2040 y RP2350 (ARM) y tu pistola"));

    // Both firmwares fit an RP2350, so neither can be preferred; on an RP2040 neither fits, and
    // the next row expects the ordinary wrong-chip message.
    refused("ARM and RISC-V in one file, RP2350", "rp2350-arm-riscv.uf2", pico2,
            QStringLiteral("El archivo trae dos firmwares que tu pistola grabaría, uno encima "
                           "del otro (RP2350 (ARM) y RP2350 (RISC-V))"));
    refused("ARM and RISC-V in one file, RP2040", "rp2350-arm-riscv.uf2", pico,
            otherChip + QStringLiteral("RP2350 (ARM) y RP2350 (RISC-V)"));

    taken("ESP32-S3 file, ESP32-S3", "esp32s3.uf2", esp, Uf2::familyEsp32S3, 4,
          QStringLiteral("Firmware para ESP32-S3"));
    refused("ESP32-S3 file, RP2040", "esp32s3.uf2", pico, otherChip + QStringLiteral("ESP32-S3"));
    refused("ESP32-S3 file, RP2350", "esp32s3.uf2", pico2, otherChip + QStringLiteral("ESP32-S3"));

    // Files that none of the three boards may take: four of them on each board make 12 rows.
    for (const QByteArray &board : {pico, pico2, esp}) {
        // The temporary name, such as "no family, rpipico", lives until the end of the whole call
        // to refused, long enough for newRow to copy it; a pointer from constData kept any longer
        // would dangle.
        const auto name = [&](const char *file) {
            return QByteArray(file) + ", " + board;
        };
        refused(name("nRF52840 file").constData(), "nrf52840.uf2", board,
                otherChip + QStringLiteral("familia 0xada52840"));
        refused(name("no family").constData(), "no-family.uf2", board,
                QStringLiteral("El archivo no dice para qué chip es: al bloque 1 le falta la "
                               "familia."));
        refused(name("not main flash").constData(), "not-main-flash.uf2", board,
                QStringLiteral("El bloque 1 del archivo no es para la memoria del firmware"));
        refused(name("empty payloads").constData(), "empty-payloads.uf2", board,
                QStringLiteral("El archivo no trae nada para grabar"));
    }
}

void Uf2FixtureTests::fileOnBoard()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, board);
    QFETCH(QString, refusal);
    QFETCH(quint32, family);
    QFETCH(int, blocks);
    QFETCH(QString, summary);
    // These globals stand for the connected gun, and are set before the flow is made so that it
    // finds them.
    App_Common::board.boardType = board;
    App_Common::board.architecture =
        App_Common::SVPresets.architectureOf(QString::fromLatin1(board)).toLatin1();
    App_Common::board.versionNumber = "6.0.1-abc1234";
    FirmwareUpdate flow({}, {});
    QString reason;
    const bool ok = flow.prepare(file, &reason);
    // The refusal column decides which half runs; if a file is wrongly taken, its summary is
    // printed to show what was chosen.
    if (!refusal.isEmpty()) {
        QVERIFY2(!ok, qPrintable(flow.summaryText()));
        QVERIFY2(reason.contains(refusal), qPrintable(reason));
        return;
    }
    QVERIFY2(ok, qPrintable(reason));
    QCOMPARE(flow.fileSelection().family, family);
    QCOMPARE(flow.fileSelection().blockCount, blocks);
    QVERIFY2(flow.summaryText().contains(summary), qPrintable(flow.summaryText()));
}

int runUf2FixtureTests(int argc, char **argv)
{
    Uf2FixtureTests t;
    return ZeltaTest::exec(&t, argc, argv);
}

#include "fixturetests.moc"
