// The configuration document on its own: round trip, partial documents, the differences in the
// app's labels, and restoring into the working copy (other board, more profiles, USB identity).
#include "app_common.h"
#include "configjson.h"
#include "configsnapshot.h"
#include "testmain.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <cstring>

using namespace App_Common;

namespace {

profilesTable_t profile(const char *name, int seed)
{
    profilesTable_t p{};
    p.topOffset = 10 + seed;
    p.bottomOffset = -6 - seed;
    p.TLled = 480.5f + float(seed);
    p.irSensitivity = seed % 3;
    p.irLayout = seed % 2;
    p.aspectRatio = seed % 5;
    p.color = 0x102030 * seed;
    std::strncpy(p.name, name, sizeof p.name - 1);
    return p;
}

// A downloaded gun: working copy equal to the baseline.
void fillModel()
{
    board.boardType = "rpipico";
    board.versionNumber = "6.0.1-abc1234";
    tinyUSBtable = {0x0D10, "ZELTA P1"};
    for (int i = 0; i < boolSettingsCount; ++i)
        boolSettings[0][i] = i % 2 == 0;
    const int32_t settings[] = {200, 120,      40,       75,       450, 2000, 8,
                                1,   0xE8B008, 0x4CC38A, 0x2E86DE, 42,  52,   0};
    std::memcpy(settingsTable[0], settings, sizeof settings);
    for (int i = 0; i < inputFuncRowSize; i += 2) {
        inputFuncTable[0][i] = uint8_t((i / 2) % 3);
        inputFuncTable[0][i + 1] = uint8_t(1 + (i / 2) % 4);
    }
    inputsMap.clear();
    for (int i = 0; i < inputsCount; ++i)
        inputsMap[uint8_t(i)] = int8_t(i < 20 ? i + 2 : -1);
    inputsMap[0] = 6;
    profilesTable = {profile("Living TV", 1), profile("Monitor PC", 2), profile("Proyector", 3),
                     profile("Arcade", 4)};
    board.currentProfile = 1;
    std::memcpy(boolSettings[1], boolSettings[0], sizeof boolSettings[0]);
    std::memcpy(settingsTable[1], settingsTable[0], sizeof settingsTable[0]);
    std::memcpy(inputFuncTable[1], inputFuncTable[0], sizeof inputFuncTable[0]);
    inputsMap_orig = inputsMap;
    tinyUSBtable_orig = tinyUSBtable;
    profilesTable_orig = profilesTable;
    board.currentProfile_orig = board.currentProfile;
}

bool baselinesUntouched(const ConfigSnapshot &before)
{
    return ConfigSnapshot::captureBaseline().sameConfiguration(before);
}

} // namespace

class tst_configsnapshot : public QObject
{
    Q_OBJECT

private slots:
    void init() { fillModel(); }
    void roundTrip();
    void partialDocumentKeepsTheRest();
    void refusalLeavesTheTargetAlone_data();
    void refusalLeavesTheTargetAlone();
    void differencesInTheAppsLabels();
    void restoreSameBoard();
    void restoreOtherBoardKeepsPins();
    void restoreMoreProfilesThanFit();
    void restoreUsbIdentityOnlyWhenAsked();
};

void tst_configsnapshot::roundTrip()
{
    const ConfigSnapshot s = ConfigSnapshot::captureWorking(ConfigSnapshot::Origin::Save);
    ConfigSnapshot back;
    QString reason;
    QVERIFY2(ConfigSnapshot::fromJson(s.toJson(), ConfigSnapshot(), &back, &reason),
             qPrintable(reason));
    QVERIFY(back.sameConfiguration(s));
    QCOMPARE(back.origin, ConfigSnapshot::Origin::Save);
    QCOMPARE(back.taken, s.taken);
    QCOMPARE(back.profiles.size(), 4);
    QCOMPARE(back.profiles.at(1).TLled, 482.5f);
    QCOMPARE(ConfigSnapshot::profileNameText(back.profiles.at(1)), QStringLiteral("Monitor PC"));
    // A person can read it: a button's three functions on one line.
    QVERIFY(s.toJson().contains(R"("Trigger": [[0, 1], [1, 2], [2, 3]])"));
}

void tst_configsnapshot::partialDocumentKeepsTheRest()
{
    const ConfigSnapshot base = ConfigSnapshot::captureWorking();
    const QByteArray json = R"({"format": "zelta-config", "version": 1, "future": [1, 2],
        "settings": {"RumbPwr": 10, "Unheard": "x"}, "profiles": [{"IrSens": 2}]})";
    ConfigSnapshot read;
    QString reason;
    QVERIFY2(ConfigSnapshot::fromJson(json, base, &read, &reason), qPrintable(reason));
    ConfigSnapshot expected = base;
    expected.settings[0] = 10;
    expected.profiles.resize(1);
    expected.profiles[0].irSensitivity = 2;
    expected.currentProfile = 0; // profile 2 is not in the document any more
    QVERIFY(read.sameConfiguration(expected));
}

void tst_configsnapshot::refusalLeavesTheTargetAlone_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("reason");
    const QByteArray good = ConfigSnapshot::captureWorking().toJson();
    QTest::newRow("not an object") << QByteArray("[1, 2]") << "no es una configuración";
    QTest::newRow("other format") << QByteArray(R"({"format": "x", "version": 1})")
                                  << "no es una configuración";
    QTest::newRow("pin past the board") << withValue(good, "pins", "Trigger", 40)
                                        << "«Gatillo» vale 40, fuera del rango de -1 a 29.";
    QTest::newRow("toggle as number") << withValue(good, "toggles", "Rumble", 1)
                                      << "«Activar vibración» debería ser verdadero o falso.";
    QTest::newRow("fraction") << withValue(good, "settings", "SolOn", 4.5)
                              << "«Duración del solenoide (ON)» debería ser un número entero.";
    QTest::newRow("button type") << withValue(
                                        good, "buttons", "Trigger",
                                        QJsonDocument::fromJson("[[3,1],[0,1],[0,1]]").array())
                                 << "«Gatillo (en pantalla)» vale 3, fuera del rango de 0 a 2.";
    QTest::newRow("product id") << withValue(good, "usb", "productId", 70000)
                                << "«ID de producto» vale 70000, fuera del rango de 0 a 65535.";
}

void tst_configsnapshot::refusalLeavesTheTargetAlone()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, reason);
    ConfigSnapshot target = ConfigSnapshot::captureWorking();
    const ConfigSnapshot before = target;
    QString why;
    QVERIFY(!ConfigSnapshot::fromJson(json, ConfigSnapshot(), &target, &why));
    QVERIFY2(why.contains(reason), qPrintable(why));
    QVERIFY(target.sameConfiguration(before));
    QCOMPARE(target.taken, before.taken);
}

void tst_configsnapshot::differencesInTheAppsLabels()
{
    const ConfigSnapshot now = ConfigSnapshot::captureWorking();
    ConfigSnapshot other = now;
    other.settings[0] = 123;
    other.pins[0] = 2;
    other.profiles[1].topOffset = 14;
    other.profiles[1].color = 0x00FF00;
    other.buttons[0] = 1; // trigger, on screen: keyboard
    const QByteArray key = keyboardInputsMap.firstKey();
    other.buttons[1] = uint8_t(keyboardInputsMap.first().value(0));
    other.toggles[1] = true;
    const QStringList lines = configDifferences(now, other);
    QCOMPARE(lines, (QStringList{
                        QStringLiteral("Activar vibración: no → sí"),
                        QStringLiteral("Intensidad de vibración: 200 → 123"),
                        QStringLiteral("Gatillo: GPIO 6 → GPIO 2"),
                        QStringLiteral("Gatillo (en pantalla): Mouse · %1 → Teclado · %2")
                            .arg(QString::fromUtf8(inputFuncName(0, 1)), QString::fromUtf8(key)),
                        QStringLiteral("Perfil 2 «Monitor PC»: Superior 12 → 14"),
                        QStringLiteral("Perfil 2 «Monitor PC»: Color #204060 → #00FF00"),
                    }));
    QVERIFY(configDifferences(now, now).isEmpty());

    // Without custom pins the gun takes its board's default layout: the map says nothing.
    ConfigSnapshot defaultPins = now;
    defaultPins.toggles[0] = false;
    defaultPins.pins.fill(-1);
    QCOMPARE(configDifferences(now, defaultPins),
             QStringList{QStringLiteral("Usar pines personalizados: sí → no")});

    // Another board: its GPIO numbers say nothing about this one's pins.
    other.board = "esp32-s3-devkitc-1";
    const QStringList boards = configDifferences(now, other);
    QCOMPARE(boards.first(), QStringLiteral("Placa: rpipico → esp32-s3-devkitc-1"));
    QVERIFY(!boards.contains(QStringLiteral("Gatillo: GPIO 6 → GPIO 2")));
}

void tst_configsnapshot::restoreSameBoard()
{
    ConfigSnapshot s = ConfigSnapshot::captureWorking();
    const ConfigSnapshot baseline = ConfigSnapshot::captureBaseline();
    s.settings[0] = 77;
    s.pins[0] = 22; // a pin no other input holds
    s.toggles[0] = !s.toggles[0];
    s.profiles[2].irSensitivity = 1;
    s.profiles[2].topOffset = 99; // a calibration result: only calibrating makes one
    s.currentProfile = 3;
    const ConfigRestoreResult r = configRestore(s);
    QCOMPARE(settingsTable[0][0], 77);
    QCOMPARE(inputsMap.value(0), int8_t(22));
    QCOMPARE(boolSettings[0][0], s.toggles[0]);
    QCOMPARE(profilesTable.at(2).irSensitivity, 1);
    QCOMPARE(profilesTable.at(2).topOffset, 13);
    QCOMPARE(board.currentProfile, 3);
    QCOMPARE(r.recalibrate, QList<int>{3});
    QCOMPARE(r.notes(), QStringList{QStringLiteral("Los resultados de calibración no se envían a "
                                                   "la pistola: volvé a calibrar el perfil 3.")});
    QVERIFY(baselinesUntouched(baseline));
}

void tst_configsnapshot::restoreOtherBoardKeepsPins()
{
    ConfigSnapshot s = ConfigSnapshot::captureWorking();
    const QMap<uint8_t, int8_t> pins = inputsMap;
    const bool customPins = boolSettings[0][0];
    s.board = "esp32-s3-devkitc-1";
    s.pins.fill(-1);
    s.toggles[0] = !customPins;
    s.settings[1] = 333;
    const ConfigRestoreResult r = configRestore(s);
    QCOMPARE(inputsMap, pins);
    QCOMPARE(boolSettings[0][0], customPins);
    QCOMPARE(settingsTable[0][1], 333);
    QVERIFY(r.pinsKept);
    QCOMPARE(r.notes().value(0),
             QStringLiteral("La copia es de otra placa («esp32-s3-devkitc-1»): "
                            "se restauró todo menos la distribución de pines."));
}

void tst_configsnapshot::restoreMoreProfilesThanFit()
{
    ConfigSnapshot s = ConfigSnapshot::captureWorking();
    s.profiles.append(profile("Sala", 5));
    s.profiles.append(profile("Garage", 6));
    s.profiles[0].color = 0x123456;
    s.currentProfile = 5;
    const ConfigRestoreResult r = configRestore(s);
    QCOMPARE(profilesTable.size(), 4);
    QCOMPARE(profilesTable.at(0).color, 0x123456);
    QCOMPARE(board.currentProfile, 1); // profile 6 is not on this gun
    QCOMPARE(r.profilesLeftOut,
             (QStringList{QStringLiteral("Perfil 5 «Sala»"), QStringLiteral("Perfil 6 «Garage»")}));
    QCOMPARE(r.notes().value(0), QStringLiteral("La pistola tiene lugar para 4 perfiles; quedaron "
                                                "afuera: Perfil 5 «Sala», Perfil 6 «Garage»."));
}

void tst_configsnapshot::restoreUsbIdentityOnlyWhenAsked()
{
    ConfigSnapshot s = ConfigSnapshot::captureWorking();
    s.usb = {0x0D11, "ZELTA P2"};
    const tinyUSBtable_t own = tinyUSBtable;
    QVERIFY(configRestore(s).identityKept);
    QVERIFY(std::memcmp(&tinyUSBtable, &own, sizeof own) == 0);
    ConfigRestoreOptions withIdentity;
    withIdentity.includeUsbIdentity = true;
    QVERIFY(!configRestore(s, withIdentity).identityKept);
    QCOMPARE(tinyUSBtable.productId, uint16_t(0x0D11));
    QCOMPARE(QString::fromLatin1(tinyUSBtable.productName), QStringLiteral("ZELTA P2"));
}

ZELTA_TEST_GUILESS_MAIN(tst_configsnapshot)
#include "tst_configsnapshot.moc"
