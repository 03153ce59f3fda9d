// Restoring a backup or opening a configuration file, through the visible widgets against the
// substitute gun, as far as the gun's committed configuration: the USB identity (the backup's
// when «incluir identificador USB» is ticked, the gun's when not, whatever preset either has),
// the pin editor's rules for a file's pins, a gun with as many profiles as the link takes, and
// a backup equal to what the app holds.
#include "testmain.h"

#include "backupsfixture.h"
#include "pinfixture.h"
#include "uploadeddifferences.h"

#include <QLabel>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace BackupsFixture;

namespace {

using Pins = QMap<int, int>; // input -> GPIO

// A Pico whose pins follow every rule: both I2C devices on their own channel, the stick and the
// temperature sensor on the analog pins.
const Pins kRuledPins = {{inTrigger, 6}, {inButtonA, 7}, {inButtonB, 8}, {inCamSDA, 4},
                         {inCamSCL, 5},  {inPerSDA, 2},  {inPerSCL, 3},  {inStickX, 26},
                         {inStickY, 27}, {inTemp, 28},   {inRumble, 16}, {inSolenoid, 17}};

SimConfig ruledGun()
{
    SimConfig c = SimConfig::defaults();
    c.pins.fill(-1);
    for (auto it = kRuledPins.cbegin(); it != kRuledPins.cend(); ++it)
        c.pins[size_t(it.key())] = qint8(it.value());
    return c;
}

} // namespace

class tst_restorerules : public BackupsTestCase
{
    Q_OBJECT

private slots:
    void identityIsTheBackupsOnlyWhenTicked_data();
    void identityIsTheBackupsOnlyWhenTicked();
    void filePinsFollowTheRules_data();
    void filePinsFollowTheRules();
    void mostProfilesRoundTrip();
    void equalBackupHasNothingToRestore();
};

void tst_restorerules::identityIsTheBackupsOnlyWhenTicked_data()
{
    QTest::addColumn<int>("gunId");
    QTest::addColumn<QByteArray>("gunName");
    QTest::addColumn<int>("copyId");
    QTest::addColumn<QByteArray>("copyName");
    QTest::addColumn<bool>("ticked");
    QTest::addColumn<bool>("byFile");
    struct Row
    {
        const char *name;
        int gunId;
        const char *gunName;
        int copyId;
        const char *copyName;
    };
    // Ids 1-4 are the presets the identity editor shows as radio buttons.
    const Row rows[] = {
        {"P2 copy, P1 gun", 1, "ZELTA P1", 2, "ZELTA P2"},
        {"P1 copy, P2 gun", 2, "ZELTA P2", 1, "ZELTA P1"},
        {"P3 copy, P1 gun", 1, "ZELTA P1", 3, "ZELTA P3"},
        {"P4 copy, custom gun", 0x0D10, "ZELTA P1", 4, "ZELTA P4"},
        {"custom copy, P1 gun", 1, "ZELTA P1", 0x0D11, "Mi pistola"},
    };
    for (const Row &r : rows)
        for (bool byFile : {false, true})
            for (bool ticked : {false, true})
                QTest::addRow("%s, %s, %s", r.name, byFile ? "file" : "backup",
                              ticked ? "ticked" : "unticked")
                    << r.gunId << QByteArray(r.gunName) << r.copyId << QByteArray(r.copyName)
                    << ticked << byFile;
}

void tst_restorerules::identityIsTheBackupsOnlyWhenTicked()
{
    QFETCH(int, gunId);
    QFETCH(QByteArray, gunName);
    QFETCH(int, copyId);
    QFETCH(QByteArray, copyName);
    QFETCH(bool, ticked);
    QFETCH(bool, byFile);
    SimConfig gun = SimConfig::defaults();
    gun.productId = quint16(gunId);
    gun.productName = gunName;
    QVERIFY(h.connect(gun));
    QVERIFY(settle(h));
    ConfigSnapshot copy = ConfigSnapshot::captureBaseline(ConfigSnapshot::Origin::Connection);
    copy.usb = {uint16_t(copyId), {}};
    std::memcpy(copy.usb.productName, copyName.constData(), size_t(copyName.size()));
    copy.settings[0] = 99; // something else to restore, so that there is a save to make

    if (byFile) {
        const QString path = data.filePath(QStringLiteral("copia.zelta.json"));
        QString reason;
        QVERIFY2(copy.save(path, &reason), qPrintable(reason));
        openFile(h, path, [&](ConfigImportDialog *ask) {
            ask->identityBox->setChecked(ticked);
            ask->restoreButton->click();
        });
    } else {
        const QString path = addBackup(h, copy);
        QVERIFY(!path.isEmpty());
        QVERIFY(restoreBackup(h, path, ticked));
    }
    QCOMPARE(h.driver().find<QSpinBox>("rumbleIntensityBox")->value(), 99);
    h.save();
    const SimConfig committed = h.gun->committed();
    QCOMPARE(committed.settings[0], 99);
    QCOMPARE(int(committed.productId), ticked ? copyId : gunId);
    QCOMPARE(committed.productName, ticked ? copyName : gunName);
}

void tst_restorerules::filePinsFollowTheRules_data()
{
    QTest::addColumn<Pins>("moves");
    QTest::addColumn<QList<int>>("applied");
    QTest::addColumn<QStringList>("skipped");
    QTest::newRow("temperature sensor on GPIO 0")
        << Pins{{inTemp, 0}} << QList<int>{}
        << QStringList{QStringLiteral("Sensor de temperatura en GPIO 0")};
    QTest::newRow("stick on GPIO 12 and 13")
        << Pins{{inStickX, 12}, {inStickY, 13}} << QList<int>{}
        << QStringList{QStringLiteral("Palanca analógica X en GPIO 12"),
                       QStringLiteral("Palanca analógica Y en GPIO 13")};
    QTest::newRow("camera SDA on GPIO 22") << Pins{{inCamSDA, 22}} << QList<int>{}
                                           << QStringList{QStringLiteral("Cámara SDA en GPIO 22")};
    QTest::newRow("trigger, A and B on GPIO 16")
        << Pins{{inTrigger, 16}, {inButtonA, 16}, {inButtonB, 16}} << QList<int>{}
        << QStringList{QStringLiteral("Gatillo en GPIO 16"), QStringLiteral("Botón A en GPIO 16"),
                       QStringLiteral("Botón B en GPIO 16")};
    // What the rules allow goes through beside what they refuse.
    QTest::newRow("a swap beside a refused pin")
        << Pins{{inTrigger, 7}, {inButtonA, 6}, {inTemp, 0}} << QList<int>{inTrigger, inButtonA}
        << QStringList{QStringLiteral("Sensor de temperatura en GPIO 0")};
}

void tst_restorerules::filePinsFollowTheRules()
{
    QFETCH(Pins, moves);
    QFETCH(QList<int>, applied);
    QFETCH(QStringList, skipped);
    const SimConfig gun = ruledGun();
    QVERIFY(h.connect(gun));
    ConfigSnapshot file = ConfigSnapshot::captureWorking(ConfigSnapshot::Origin::File);
    for (auto it = moves.cbegin(); it != moves.cend(); ++it)
        file.pins[size_t(it.key())] = int8_t(it.value());
    file.settings[0] = 99;
    const QString path = data.filePath(QStringLiteral("pines.zelta.json"));
    QString reason;
    QVERIFY2(file.save(path, &reason), qPrintable(reason));

    const QStringList boxes =
        openFile(h, path, [](ConfigImportDialog *ask) { ask->restoreButton->click(); });
    QCOMPARE(boxes.size(), 1);
    for (const QString &pin : std::as_const(skipped))
        QVERIFY2(boxes.at(0).contains(pin), qPrintable(boxes.at(0)));
    QCOMPARE(boxes.at(0).count(QStringLiteral(" en GPIO ")), skipped.size());
    h.save();

    // Every input the file could not move is where the gun had it; none lost its pin.
    SimConfig expected = gun;
    for (int input : std::as_const(applied))
        expected.pins[size_t(input)] = qint8(moves.value(input));
    const SimConfig committed = h.gun->committed();
    for (int i = 0; i < int(expected.pins.size()); ++i)
        QCOMPARE(int(committed.pins[size_t(i)]), int(expected.pins[size_t(i)]));
    QCOMPARE(committed.settings[0], 99);
}

void tst_restorerules::mostProfilesRoundTrip()
{
    // As many profiles as the link takes: the backup is written, listed as readable, restored
    // and saved.
    const SimConfig many = SimConfig::withProfiles(App_Common::maxProfiles);
    QVERIFY(h.connect(many));
    QVERIFY(settle(h));
    const QList<BackupEntry> first = h.driver().backupStore()->entries(gunFolder());
    QCOMPARE(first.size(), 1);
    QVERIFY2(first.at(0).reason.isEmpty(), qPrintable(first.at(0).reason));
    QCOMPARE(first.at(0).snapshot.profiles.size(), App_Common::maxProfiles);
    const SimConfig original = h.gun->committed();

    h.driver().find<QSpinBox>("rumbleIntensityBox")->setValue(99);
    h.save();
    QCOMPARE(h.gun->committed().settings[0], 99);
    QVERIFY(settle(h));
    // The state before the save is the copy kept for good now.
    const QList<BackupEntry> now = h.driver().backupStore()->entries(gunFolder());
    QCOMPARE(now.size(), 2);
    QVERIFY(now.at(1).keep && now.at(1).reason.isEmpty());
    AppBackupsWindow *w = restoreBackup(h, now.at(1).path, false);
    QVERIFY(w);
    for (int i = 0; i < w->backupList->topLevelItemCount(); ++i)
        QVERIFY(w->backupList->topLevelItem(i)->text(0) != QStringLiteral("(archivo dañado)"));
    QCOMPARE(h.driver().find<QSpinBox>("rumbleIntensityBox")->value(), 200);
    h.save();
    QCOMPARE(uploadedDifferences(h.gun->committed(), original), QStringList());
}

void tst_restorerules::equalBackupHasNothingToRestore()
{
    QVERIFY(h.connect());
    QVERIFY(h.driver().backupStore()->root().startsWith(data.path()));
    QVERIFY(settle(h));
    h.window->findChild<QAction *>(QStringLiteral("actionBackups"))->trigger();
    AppBackupsWindow *w = h.driver().backupsWindow();
    QVERIFY(w);
    QTRY_COMPARE(w->backupList->topLevelItemCount(), 1);
    QVERIFY(!w->restoreButton->isEnabled());
    QCOMPARE(w->differenceTitle->text(), QStringLiteral("Esta copia es igual a la configuración "
                                                        "actual: restaurarla no cambiaría nada."));

    // A copy that differs in the identity alone, restored without it: nothing to save.
    ConfigSnapshot other = ConfigSnapshot::captureBaseline(ConfigSnapshot::Origin::Connection);
    other.usb = {0x0D11, "ZELTA P2"};
    const QString path = addBackup(h, other);
    QVERIFY(restoreBackup(h, path, false));
    QCOMPARE(h.status(), QStringLiteral("La configuración cargada es igual a la de la pistola: no "
                                        "hay nada para guardar."));
    QVERIFY(h.nothingToSave());

    // A file equal to the working copy: the dialog offers no restore.
    const QString file = data.filePath(QStringLiteral("igual.zelta.json"));
    QString reason;
    QVERIFY(ConfigSnapshot::captureWorking().save(file, &reason));
    bool offered = true;
    openFile(h, file, [&](ConfigImportDialog *ask) {
        offered = ask->restoreButton->isEnabled();
        ask->reject();
    });
    QVERIFY(!offered);
}

ZELTA_TEST_MAIN(tst_restorerules)
#include "tst_restorerules.moc"
