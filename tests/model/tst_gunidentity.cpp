// The folders kept for each gun are named after its identity; the names must stay exactly what
// earlier versions wrote, or existing backups and aim check histories would no longer be found.
#include "app_common.h"
#include "configsnapshot.h"
#include "gunidentity.h"
#include "latin1field.h"
#include "testmain.h"

#include <QtTest>

class TestGunIdentity : public QObject
{
    Q_OBJECT

private slots:
    void folderNames_data();
    void folderNames();
    void connectedGunIsItsWorkingIdentity();
};

void TestGunIdentity::folderNames_data()
{
    QTest::addColumn<QByteArray>("board");
    QTest::addColumn<int>("productId");
    QTest::addColumn<QString>("productName");
    QTest::addColumn<QString>("backupFolder");
    QTest::addColumn<QString>("historyFolder");
    QTest::newRow("plain") << QByteArray("rpipico") << 0x0001 << QStringLiteral("ZELTA P1")
                           << QStringLiteral("rpipico_0001_ZELTA-P1")
                           << QStringLiteral("zelta-p1-rpipico-0001");
    QTest::newRow("nothing known")
        << QByteArray() << 0 << QString() << QStringLiteral("placa_0000_sin-nombre")
        << QStringLiteral("0000");
    QTest::newRow("accents and marks")
        << QByteArray("rp2040_235X") << 0x0d10 << QStringLiteral("Ñandú #2")
        << QStringLiteral("rp2040-235X_0d10_-and---2") << QStringLiteral("and-2-rp2040-235x-0d10");
    QTest::newRow("climbing out") << QByteArray("../..") << 0xffff << QStringLiteral("../x")
                                  << QStringLiteral("-----_ffff_---x") << QStringLiteral("x-ffff");
}

void TestGunIdentity::folderNames()
{
    QFETCH(QByteArray, board);
    QFETCH(int, productId);
    QFETCH(QString, productName);
    QFETCH(QString, backupFolder);
    QFETCH(QString, historyFolder);

    ConfigSnapshot s;
    s.board = board;
    s.usb.productId = uint16_t(productId);
    Latin1Field::store(s.usb.productName, productName);
    const GunIdentity gun = GunIdentity::of(s);
    QCOMPARE(gun.backupFolderName(), backupFolder);
    QCOMPARE(gun.historyFolderName(), historyFolder);
    // A history folder name is already safe: making it safe again keeps it.
    QCOMPARE(GunIdentity::historyFolderText(historyFolder), historyFolder);
}

void TestGunIdentity::connectedGunIsItsWorkingIdentity()
{
    App_Common::resetTables();
    App_Common::board.boardType = "rpipico";
    App_Common::tinyUSBtable.productId = 0x0002;
    Latin1Field::store(App_Common::tinyUSBtable.productName, QStringLiteral("ZELTA P2"));
    // Only the working identity counts: the baseline is what the gun held before an edit.
    App_Common::tinyUSBtable_orig.productId = 0x0009;

    QCOMPARE(GunIdentity::working().historyFolderName(), QStringLiteral("zelta-p2-rpipico-0002"));
    QCOMPARE(GunIdentity::of(ConfigSnapshot::captureWorking()).backupFolderName(),
             GunIdentity::working().backupFolderName());
    App_Common::resetTables();
}

ZELTA_TEST_GUILESS_MAIN(TestGunIdentity)
#include "tst_gunidentity.moc"
