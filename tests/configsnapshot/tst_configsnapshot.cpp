// The configuration document on its own: round trip, partial documents, the differences in the
// app's labels, and restoring into the working copy (other board, more profiles, USB identity,
// the pin editor's rules, button codes the mapping editor lacks).
#include "app_common.h"
#include "configjson.h"
#include "configsnapshot.h"
#include "fifoguard.h"
#include "testmain.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <cstring>

using namespace App_Common;

namespace {

// Every field non-zero (zero is what the reader leaves in a field it skipped) and different
// from every other field and profile, so a writer that drops or swaps one cannot round-trip.
profilesTable_t profile(const char *name, int seed)
{
    // The braces zero the whole struct first, so the bytes of name after the copied text are known
    // zeros and whole-profile comparisons do not depend on stack leftovers.
    profilesTable_t p{};
    p.topOffset = 10 + seed;
    p.bottomOffset = -6 - seed;
    p.leftOffset = 30 + seed;
    p.rightOffset = -40 - seed;
    p.TLled = 480.5f + float(seed);
    p.TRled = 1500.25f + float(seed);
    p.adjX = 50 + seed;
    p.adjY = -60 - seed;
    // These two lines together keep the four seeds of fillModel apart although each field takes
    // only the values 1 and 2: seeds 1 to 4 give the pairs (1, 1), (2, 2), (2, 1) and (1, 2).
    p.irSensitivity = 1 + (seed / 2) % 2;
    p.runMode = 2 - seed % 2;
    p.irLayout = 1;
    p.aspectRatio = 1 + seed % 4;
    // Seed 2 gives 0x204060, the old color that differencesInTheAppsLabels expects for profile 2.
    p.color = 0x102030 * seed;
    // Copies at most one byte less than the array holds, so the last byte stays zero and a long
    // name is cut but still terminated.
    std::strncpy(p.name, name, sizeof p.name - 1);
    return p;
}

// A downloaded gun: working copy equal to the baseline.
void fillModel()
{
    // The board name matters to several tests: pin ranges and the pin rules follow it, and a
    // snapshot naming another board does not get its pins restored.
    board.boardType = "rpipico";
    board.versionNumber = "6.0.1-abc1234";
    tinyUSBtable = {0x0D10, "ZELTA P1"};
    // Even toggles are on and odd ones off. Toggle 0 is the custom pins switch, so the model
    // starts with custom pins on, and toggle 1, vibration, starts off.
    for (int i = 0; i < boolSettingsCount; ++i)
        boolSettings[0][i] = i % 2 == 0;
    const int32_t settings[] = {200, 120,      40,       75,       450, 2000, 8,
                                1,   0xE8B008, 0x4CC38A, 0x2E86DE, 42,  52,   0};
    // The length copied is that of the list above, so the list must not grow past one row of
    // settingsTable. Position 0 is the vibration strength, 200, which several tests change.
    std::memcpy(settingsTable[0], settings, sizeof settings);
    // The row holds pairs, a type byte (0 to 2) followed by a code byte, so the loop steps by two
    // and needs an even row size. Pair k gets type k % 3 and code 1 + k % 4: the first three are
    // (0, 1), (1, 2), (2, 3), which is the trigger line the JSON tests look for.
    for (int i = 0; i < inputFuncRowSize; i += 2) {
        inputFuncTable[0][i] = uint8_t((i / 2) % 3);
        inputFuncTable[0][i + 1] = uint8_t(1 + (i / 2) % 4);
    }
    inputsMap.clear();
    // Inputs below 20 take GPIO 2 to 21 in order and the rest get -1, no pin. GPIO 22 therefore
    // stays free for restoreSameBoard.
    for (int i = 0; i < inputsCount; ++i)
        inputsMap[uint8_t(i)] = int8_t(i < 20 ? i + 2 : -1);
    // Moves the trigger off GPIO 2, so the expected texts can tell its pin (6) from the one
    // differencesInTheAppsLabels gives it (2).
    inputsMap[0] = 6;
    profilesTable = {profile("Living TV", 1), profile("Monitor PC", 2), profile("Proyector", 3),
                     profile("Arcade", 4)};
    board.currentProfile = 1;
    // Row 1 of each table and the _orig variables are the baseline. They are copied last, once the
    // working values are final; a change to the working copy after this point would show up as an
    // unsaved edit.
    std::memcpy(boolSettings[1], boolSettings[0], sizeof boolSettings[0]);
    std::memcpy(settingsTable[1], settingsTable[0], sizeof settingsTable[0]);
    std::memcpy(inputFuncTable[1], inputFuncTable[0], sizeof inputFuncTable[0]);
    inputsMap_orig = inputsMap;
    tinyUSBtable_orig = tinyUSBtable;
    profilesTable_orig = profilesTable;
    board.currentProfile_orig = board.currentProfile;
}

using Moves = QMap<int, int>; // input -> GPIO

// Inputs the pin rules tests name.
enum : int
{
    // These three are written as plain indexes because the tests also use them as positions in the
    // pins array and in inputFuncOffset.
    kTrigger = 0,
    kButtonA = 1,
    kButtonB = 2,
    kCamSDA = Inputs::inCameraSDA,
    kCamSCL = Inputs::inCameraSCL,
    kPerSDA = Inputs::inPeriphSDA,
    kPerSCL = Inputs::inPeriphSCL,
    kStickX = Inputs::inStickX,
    kStickY = Inputs::inStickY,
    kTemp = Inputs::inTempSensor,
};

// A Pico whose pins follow every rule: both I2C devices on their own channel, the stick and the
// temperature sensor on the analog pins.
const Moves kRuledPins = {{kTrigger, 6}, {kButtonA, 7}, {kButtonB, 8}, {kCamSDA, 4},  {kCamSCL, 5},
                          {kPerSDA, 2},  {kPerSCL, 3},  {kStickX, 26}, {kStickY, 27}, {kTemp, 28}};

// Replaces the whole pin layout: an input that the argument does not mention gets -1, not its
// former pin. Working map and baseline are both set, so the new layout counts as what the gun
// already has.
void setPins(const Moves &pins)
{
    inputsMap.clear();
    for (int i = 0; i < inputsCount; ++i)
        inputsMap[uint8_t(i)] = int8_t(pins.value(i, -1));
    inputsMap_orig = inputsMap;
}

// Captures the baseline again and compares it with one taken earlier. The caller must take that
// earlier snapshot before the restore it wants to check, or the comparison proves nothing.
bool baselinesUntouched(const ConfigSnapshot &before)
{
    return ConfigSnapshot::captureBaseline().sameConfiguration(before);
}

} // namespace

// Qt Test runs the private slots as tests; a slot ending in _data fills the table of rows for the
// slot of the same name. The tests work on the App_Common globals directly, so they share state
// and rely on init() to reset it.
class tst_configsnapshot : public QObject
{
    Q_OBJECT

private slots:
    // Called before each test function and again before each data row, so a test may change the
    // globals without putting them back.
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
    void writingLeavesTextAlone_data();
    void writingLeavesTextAlone();
    void mostProfilesAGunCanHave();
    void restoreFollowsThePinRules_data();
    void restoreFollowsThePinRules();
    void restoreSkipsCodesTheEditorLacks();
    void fifoIsNeverOpened();
    void fileUpToTheLimitLoads_data();
    void fileUpToTheLimitLoads();
};

void tst_configsnapshot::roundTrip()
{
    // A non-default origin is asked for, so that the check on it below means something.
    const ConfigSnapshot s = ConfigSnapshot::captureWorking(ConfigSnapshot::Origin::Save);
    ConfigSnapshot back;
    QString reason;
    // The second argument supplies whatever the document lacks. An empty snapshot is passed so
    // that a field the writer left out cannot be filled in from the source and go unnoticed.
    QVERIFY2(ConfigSnapshot::fromJson(s.toJson(), ConfigSnapshot(), &back, &reason),
             qPrintable(reason));
    QVERIFY(back.sameConfiguration(s));
    // Origin and time taken are compared on their own, beside the comparison of the configuration
    // itself.
    QCOMPARE(back.origin, ConfigSnapshot::Origin::Save);
    QCOMPARE(back.taken, s.taken);
    QCOMPARE(back.profiles.size(), 4);
    // 480.5 plus seed 2: the fraction survives the text form, and the second profile is still
    // second.
    QCOMPARE(back.profiles.at(1).TLled, 482.5f);
    QCOMPARE(ConfigSnapshot::profileNameText(back.profiles.at(1)), QStringLiteral("Monitor PC"));
    // A person can read it: a button's three functions on one line.
    QVERIFY(s.toJson().contains(R"("Trigger": [[0, 1], [1, 2], [2, 3]])"));
}

void tst_configsnapshot::partialDocumentKeepsTheRest()
{
    // Unlike in the round trip, the base here is a full configuration, because the point is which
    // of its values survive. The unknown keys "future" and "Unheard" must be passed over whatever
    // the type of their values.
    const ConfigSnapshot base = ConfigSnapshot::captureWorking();
    const QByteArray json = R"({"format": "zelta-config", "version": 1, "future": [1, 2],
        "settings": {"RumbPwr": 10, "Unheard": "x"}, "profiles": [{"IrSens": 2}]})";
    ConfigSnapshot read;
    QString reason;
    QVERIFY2(ConfigSnapshot::fromJson(json, base, &read, &reason), qPrintable(reason));
    ConfigSnapshot expected = base;
    expected.settings[0] = 10;
    // The length of the profile list comes from the document, which has one, while the fields that
    // entry lacks come from the base profile in the same position. So three profiles go, and the
    // first keeps everything but its sensitivity.
    expected.profiles.resize(1);
    expected.profiles[0].irSensitivity = 2;
    expected.currentProfile = 0; // profile 2 is not in the document any more
    QVERIFY(read.sameConfiguration(expected));
}

void tst_configsnapshot::refusalLeavesTheTargetAlone_data()
{
    QTest::addColumn<QByteArray>("json");
    // Rows may hold only a part of the message, since the test looks for the text inside the full
    // reason.
    QTest::addColumn<QString>("reason");
    // A valid document that the later rows spoil in one place each, so a refusal can only come
    // from that change.
    const QByteArray good = ConfigSnapshot::captureWorking().toJson();
    QTest::newRow("not an object") << QByteArray("[1, 2]") << "no es una configuración";
    QTest::newRow("other format") << QByteArray(R"({"format": "x", "version": 1})")
                                  << "no es una configuración";
    // The upper limit is that of the board named in the document, here rpipico with GPIO 0 to 29;
    // -1 is accepted because it means no pin.
    QTest::newRow("pin past the board") << withValue(good, "pins", "Trigger", 40)
                                        << "«Gatillo» vale 40, fuera del rango de -1 a 29.";
    QTest::newRow("toggle as number") << withValue(good, "toggles", "Rumble", 1)
                                      << "«Activar vibración» debería ser verdadero o falso.";
    // A fraction is refused, not rounded to 4 or 5.
    QTest::newRow("fraction") << withValue(good, "settings", "SolOn", 4.5)
                              << "«Duración del solenoide (ON)» debería ser un número entero.";
    // Only the first type is wrong: the valid types are 0, 1 and 2. The message has to name the
    // function at fault, the on-screen one, and not just the button.
    QTest::newRow("button type") << withValue(
                                        good, "buttons", "Trigger",
                                        QJsonDocument::fromJson("[[3,1],[0,1],[0,1]]").array())
                                 << "«Gatillo (en pantalla)» vale 3, fuera del rango de 0 a 2.";
    QTest::newRow("product id") << withValue(good, "usb", "productId", 70000)
                                << "«ID de producto» vale 70000, fuera del rango de 0 a 65535.";
    // Each says what is wrong, never "a number" for a number nor "1" for what is not 1.
    QJsonObject root = QJsonDocument::fromJson(good).object();
    // Close enough to 1 that a tolerant comparison, or a message printed with few decimals, would
    // take it for 1.
    root.insert(QLatin1String("version"), 1.0000000001);
    QTest::newRow("version almost 1")
        << QJsonDocument(root).toJson()
        << "La versión del formato del archivo (1.0000000001) no es un número entero; esta app "
           "lee la versión 1.";
    // Inserting an existing key replaces its value, so this row carries version 2 only.
    root.insert(QLatin1String("version"), 2);
    QTest::newRow("version 2") << QJsonDocument(root).toJson()
                               << "El archivo es de la versión 2 del formato; esta app lee la "
                                  "versión 1.";
    // Starts again from the valid document; otherwise the version error would hide the ones tested
    // below.
    root = QJsonDocument::fromJson(good).object();
    QJsonArray profiles = root.value(QLatin1String("profiles")).toArray();
    // Qt's JSON types hand out copies, so the changed profile has to be put back into the array
    // and the array back into the root. Without either step the document would stay valid.
    QJsonObject first = profiles.at(0).toObject();
    // 1e39 is an ordinary double but lies past the largest float, about 3.4e38, so it passes as a
    // JSON number and has to be caught before it is narrowed.
    first.insert(QLatin1String("TLLed"), 1e39);
    profiles.replace(0, first);
    root.insert(QLatin1String("profiles"), profiles);
    QTest::newRow("float too large")
        << QJsonDocument(root).toJson()
        << "vale 1e+39, más de lo que la pistola puede guardar (hasta 3e38).";
    // Appends while the size is at most 256, so it stops at 257, one too many. The first profile
    // still holds 1e39 from the row above, yet the expected reason is the count: the reader must
    // check the number of profiles before their fields.
    while (profiles.size() <= ConfigSnapshot::maxProfiles)
        profiles.append(profiles.at(1));
    root.insert(QLatin1String("profiles"), profiles);
    QTest::newRow("257 profiles") << QJsonDocument(root).toJson()
                                  << "El archivo tiene 257 perfiles; se aceptan de 1 a 256.";
}

void tst_configsnapshot::refusalLeavesTheTargetAlone()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, reason);
    // The target starts as a filled configuration and the base is an empty one, so even a partial
    // write before the refusal would change the target and be seen.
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
    // The trigger is on GPIO 6 in fillModel, and this gives the line "GPIO 6 → GPIO 2".
    other.pins[0] = 2;
    // Profile 2 was made with seed 2, so its old value is 10 + 2 = 12.
    other.profiles[1].topOffset = 14;
    other.profiles[1].color = 0x00FF00;
    other.buttons[0] = 1; // trigger, on screen: keyboard
    // The label and the code are both taken from the first entry of the keyboard table, so the
    // test follows that table instead of fixing one key.
    const QByteArray key = keyboardInputsMap.firstKey();
    other.buttons[1] = uint8_t(keyboardInputsMap.first().value(0));
    other.toggles[1] = true;
    // The order of the lines is fixed by kind and not by the order of the edits above: toggles,
    // settings, pins, buttons, then profiles. Vibration is changed last here and still comes
    // first.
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
    // The pins are all cleared as well, yet one line is expected: with the toggle off on one side,
    // differences between the pin maps are not listed.
    defaultPins.toggles[0] = false;
    defaultPins.pins.fill(-1);
    QCOMPARE(configDifferences(now, defaultPins),
             QStringList{QStringLiteral("Usar pines personalizados: sí → no")});

    // Another board: its GPIO numbers say nothing about this one's pins.
    other.board = "esp32-s3-devkitc-1";
    // The trigger pin still differs in this snapshot, so its line is missing because of the board
    // and not because the pins agree.
    const QStringList boards = configDifferences(now, other);
    QCOMPARE(boards.first(), QStringLiteral("Placa: rpipico → esp32-s3-devkitc-1"));
    QVERIFY(!boards.contains(QStringLiteral("Gatillo: GPIO 6 → GPIO 2")));
}

void tst_configsnapshot::restoreSameBoard()
{
    ConfigSnapshot s = ConfigSnapshot::captureWorking();
    // Taken before the restore, for the check at the end that only the working copy was written.
    const ConfigSnapshot baseline = ConfigSnapshot::captureBaseline();
    s.settings[0] = 77;
    s.pins[0] = 22; // a pin no other input holds
    // Flips custom pins to off. The pin set above must reach the working map all the same.
    s.toggles[0] = !s.toggles[0];
    // Seed 3 gives sensitivity 2, so 1 is a real change.
    s.profiles[2].irSensitivity = 1;
    s.profiles[2].topOffset = 99; // a calibration result: only calibrating makes one
    s.currentProfile = 3;
    const ConfigRestoreResult r = configRestore(s);
    QCOMPARE(settingsTable[0][0], 77);
    QCOMPARE(inputsMap.value(0), int8_t(22));
    QCOMPARE(boolSettings[0][0], s.toggles[0]);
    QCOMPARE(profilesTable.at(2).irSensitivity, 1);
    // Still 10 + 3, the gun's own value: the restore takes the sensitivity from the snapshot but
    // leaves the offset and reports it.
    QCOMPARE(profilesTable.at(2).topOffset, 13);
    QCOMPARE(board.currentProfile, 3);
    // Profiles are numbered from 1 here, as the user sees them: index 2 is profile 3.
    QCOMPARE(r.recalibrate, QList<int>{3});
    QCOMPARE(r.notes(), QStringList{QStringLiteral("Los resultados de calibración no se envían a "
                                                   "la pistola: volvé a calibrar el perfil 3.")});
    QVERIFY(baselinesUntouched(baseline));
}

void tst_configsnapshot::restoreOtherBoardKeepsPins()
{
    ConfigSnapshot s = ConfigSnapshot::captureWorking();
    // Both are copies made before the restore, so they can be compared with the globals after it.
    const QMap<uint8_t, int8_t> pins = inputsMap;
    const bool customPins = boolSettings[0][0];
    s.board = "esp32-s3-devkitc-1";
    // Cleared pins and a flipped toggle make a wrong restore visible. The custom pins toggle
    // belongs to the pin layout and must be held back with it, while the setting below still goes
    // in.
    s.pins.fill(-1);
    s.toggles[0] = !customPins;
    s.settings[1] = 333;
    const ConfigRestoreResult r = configRestore(s);
    QCOMPARE(inputsMap, pins);
    QCOMPARE(boolSettings[0][0], customPins);
    QCOMPARE(settingsTable[0][1], 333);
    QVERIFY(r.pinsKept);
    // value(0) gives an empty string when the list is empty, so a missing note fails the
    // comparison instead of stopping the program.
    QCOMPARE(r.notes().value(0),
             QStringLiteral("La copia es de otra placa («esp32-s3-devkitc-1»): "
                            "se restauró todo menos la distribución de pines."));
}

void tst_configsnapshot::restoreMoreProfilesThanFit()
{
    ConfigSnapshot s = ConfigSnapshot::captureWorking();
    // Six profiles for a gun with four. The first one also changes, to show that those that fit
    // are restored even though others are left out.
    s.profiles.append(profile("Sala", 5));
    s.profiles.append(profile("Garage", 6));
    s.profiles[0].color = 0x123456;
    // Index 5 is beyond the four that fit, so the selection stays at 1, the value from fillModel.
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
    // Both the id and the name differ from the gun's, so taking over either one would be noticed.
    s.usb = {0x0D11, "ZELTA P2"};
    const tinyUSBtable_t own = tinyUSBtable;
    // With the default options the identity is left alone and the result says so. The same
    // snapshot is then restored with the option on, so the option is the only difference between
    // the two calls.
    QVERIFY(configRestore(s).identityKept);
    // Compares the whole struct, including the bytes after the end of the name.
    QVERIFY(std::memcmp(&tinyUSBtable, &own, sizeof own) == 0);
    ConfigRestoreOptions withIdentity;
    withIdentity.includeUsbIdentity = true;
    QVERIFY(!configRestore(s, withIdentity).identityKept);
    QCOMPARE(tinyUSBtable.productId, uint16_t(0x0D11));
    QCOMPARE(QString::fromLatin1(tinyUSBtable.productName), QStringLiteral("ZELTA P2"));
}

void tst_configsnapshot::writingLeavesTextAlone_data()
{
    QTest::addColumn<QByteArray>("name");
    // Text that looks like the lists the document writes on one line.
    QTest::newRow("a pair") << QByteArray("[ 4, 3 ]");
    QTest::newRow("pairs") << QByteArray("[[0, 1],  [2]]");
    QTest::newRow("wide gaps") << QByteArray("[   -1,   2   ]");
    // JSON writes the quotes and the backslash escaped, so whatever joins the lists onto one line
    // must not take an escaped quote for the end of the text.
    QTest::newRow("quotes and slashes") << QByteArray(R"("a\b" [1])");
}

void tst_configsnapshot::writingLeavesTextAlone()
{
    QFETCH(QByteArray, name);
    ConfigSnapshot s = ConfigSnapshot::captureWorking();
    // Cleared first because "Monitor PC" is longer than some of the names, and its tail would
    // remain behind them. The copy below adds no terminator either: the zeros left here end the
    // text, so a row's name must be shorter than both arrays. The longest now has 15 characters.
    std::memset(s.profiles[1].name, 0, sizeof s.profiles[1].name);
    std::memcpy(s.profiles[1].name, name.constData(), size_t(name.size()));
    std::memset(s.usb.productName, 0, sizeof s.usb.productName);
    std::memcpy(s.usb.productName, name.constData(), size_t(name.size()));
    const QByteArray json = s.toJson();
    ConfigSnapshot back;
    QString reason;
    QVERIFY2(ConfigSnapshot::fromJson(json, ConfigSnapshot(), &back, &reason), qPrintable(reason));
    QCOMPARE(ConfigSnapshot::profileNameText(back.profiles.at(1)), QString::fromLatin1(name));
    QCOMPARE(back.productNameText(), QString::fromLatin1(name));
    QVERIFY(back.sameConfiguration(s));
    // Still laid out for a person: one line per button.
    QVERIFY(json.contains(R"("Trigger": [[0, 1], [1, 2], [2, 3]])"));
}

void tst_configsnapshot::mostProfilesAGunCanHave()
{
    // The serial link takes as many profiles as the profile byte numbers: so does the document.
    ConfigSnapshot s = ConfigSnapshot::captureWorking();
    // The remainder keeps the seed from 0 to 7, so the color stays within 24 bits: 7 × 0x102030 is
    // 0x70E150, while a seed of 16 would already give 0x1020300.
    while (s.profiles.size() < App_Common::maxProfiles)
        s.profiles.append(profile("Perfil", int(s.profiles.size()) % 8));
    // The last index there is, to show that the selection survives at the top of its range too.
    s.currentProfile = App_Common::maxProfiles - 1;
    const QByteArray json = s.toJson();
    // Ties the two limits together: a full gun must produce a document below the size that load()
    // accepts.
    QVERIFY(json.size() < ConfigSnapshot::maxDocumentBytes);
    ConfigSnapshot back;
    QString reason;
    QVERIFY2(ConfigSnapshot::fromJson(json, ConfigSnapshot(), &back, &reason), qPrintable(reason));
    QCOMPARE(back.profiles.size(), App_Common::maxProfiles);
    QVERIFY(back.sameConfiguration(s));
}

void tst_configsnapshot::restoreFollowsThePinRules_data()
{
    QTest::addColumn<Moves>("moves");
    // The inputs expected to take their new pin. Any other input must end where kRuledPins has it,
    // even if the row tried to move it.
    QTest::addColumn<QList<int>>("applied");
    QTest::addColumn<QString>("note");
    const QString rules = QStringLiteral("Estos pines no se cambiaron porque no cumplen las reglas "
                                         "del editor de pines, y quedaron como estaban: ");
    const QString cannot = QStringLiteral("ese pin no admite esa función");
    const QString shared = QStringLiteral("otra función usa el mismo pin");
    QTest::newRow("temperature sensor on a pin without ADC")
        << Moves{{kTemp, 0}} << QList<int>{}
        << rules + "Sensor de temperatura en GPIO 0 (" + cannot + ").";
    QTest::newRow("stick on pins without ADC")
        << Moves{{kStickX, 12}, {kStickY, 13}} << QList<int>{}
        << rules + "Palanca analógica X en GPIO 12 (" + cannot +
               "); Palanca analógica Y en GPIO 13 (" + cannot + ").";
    QTest::newRow("camera data on a pin without I2C")
        << Moves{{kCamSDA, 22}} << QList<int>{}
        << rules + "Cámara SDA en GPIO 22 (" + cannot + ").";
    // No input wins a shared pin: all three are refused and stay on GPIO 6, 7 and 8.
    QTest::newRow("three inputs on one pin")
        << Moves{{kTrigger, 16}, {kButtonA, 16}, {kButtonB, 16}} << QList<int>{}
        << rules + "Gatillo en GPIO 16 (" + shared + "); Botón A en GPIO 16 (" + shared +
               "); Botón B en GPIO 16 (" + shared + ").";
    // GPIO 10 can carry I2C data, but on the second channel, while the camera clock stays on GPIO
    // 5, which is on the first. The pin is valid alone and the pair is not, hence the different
    // reason.
    QTest::newRow("camera data on the other channel")
        << Moves{{kCamSDA, 10}} << QList<int>{}
        << rules + "Cámara SDA en GPIO 10 (los pines I2C quedarían en canales que no van).";
    // Each of the two pins is taken at the start, so moves checked one by one would both fail. The
    // layout that results is what gets judged.
    QTest::newRow("a swap") << Moves{{kTrigger, 7}, {kButtonA, 6}} << QList<int>{kTrigger, kButtonA}
                            << QString();
    // Button A takes GPIO 6, which is free only because the trigger leaves it for GPIO 9 in the
    // same restore.
    QTest::newRow("onto a pin the file frees")
        << Moves{{kTrigger, 9}, {kButtonA, 6}} << QList<int>{kTrigger, kButtonA} << QString();
    // The sensor stays on GPIO 28: the stick cannot take it.
    QTest::newRow("onto a pin a refused input keeps")
        << Moves{{kTemp, 0}, {kStickX, 28}} << QList<int>{}
        << rules + "Sensor de temperatura en GPIO 0 (" + cannot +
               "); Palanca analógica X en GPIO 28 (" + shared + ").";
}

void tst_configsnapshot::restoreFollowsThePinRules()
{
    QFETCH(Moves, moves);
    QFETCH(QList<int>, applied);
    QFETCH(QString, note);
    boolSettings[0][0] = boolSettings[1][0] = true; // custom pins
    // Must come before the capture below, so the snapshot starts equal to the ruled layout and
    // differs from it only by the row's moves.
    setPins(kRuledPins);
    ConfigSnapshot s = ConfigSnapshot::captureWorking();
    for (auto it = moves.cbegin(); it != moves.cend(); ++it)
        s.pins[size_t(it.key())] = int8_t(it.value());
    const ConfigRestoreResult r = configRestore(s);
    // Goes through all inputs and not only those in the row, so a refused move that disturbs some
    // other pin is caught too.
    for (int i = 0; i < inputsCount; ++i) {
        const int expected = applied.contains(i) ? moves.value(i) : kRuledPins.value(i, -1);
        QCOMPARE(int(inputPin(i)), expected);
    }
    // Picks the pin note out of any others by its wording. With no such note value(0) is an empty
    // string, which is what the rows without a refusal expect.
    QCOMPARE(r.notes().filter(QStringLiteral("reglas del editor de pines")).value(0), note);
}

void tst_configsnapshot::restoreSkipsCodesTheEditorLacks()
{
    ConfigSnapshot s = ConfigSnapshot::captureWorking();
    // Offsets of two type bytes, each with its code in the next byte: the trigger on screen, and
    // another button's second function.
    const int trigger = inputFuncOffset(0, 0), start = inputFuncOffset(3, 1);
    s.buttons[size_t(trigger)] = 1;
    s.buttons[size_t(trigger) + 1] = 250; // no table has it
    // Gamepad with a code only the other tables have: the mapping editor stores it when the
    // type changes and the function is not picked again.
    s.buttons[size_t(start)] = 2;
    s.buttons[size_t(start) + 1] = 2;
    // The pair as it was before the restore. Type and code are refused together: applying type 1
    // and keeping the old code would make a function nobody chose.
    const uint8_t before[] = {inputFuncTable[0][trigger], inputFuncTable[0][trigger + 1]};
    const ConfigRestoreResult r = configRestore(s);
    QCOMPARE(inputFuncTable[0][trigger], before[0]);
    QCOMPARE(inputFuncTable[0][trigger + 1], before[1]);
    QCOMPARE(inputFuncTable[0][start], uint8_t(2));
    QCOMPARE(inputFuncTable[0][start + 1], uint8_t(2));
    // Only the trigger is named, so the accepted gamepad pair is not reported.
    QCOMPARE(r.notes().value(0),
             QStringLiteral("Estas funciones de botones tienen un código que el editor de botones "
                            "no ofrece, y quedaron como estaban: Gatillo (en pantalla)."));
}

void tst_configsnapshot::fifoIsNeverOpened()
{
    QTemporaryDir dir;
    // Opening a pipe for reading normally waits until something opens it for writing, so a load
    // that tried would hang the app. load() has to tell from the kind of file and refuse first.
    FifoGuard fifo(dir.filePath(QStringLiteral("copia.zelta.json")));
    QVERIFY(fifo.isValid());
    ConfigSnapshot out;
    QString reason;
    QVERIFY(!ConfigSnapshot::load(fifo.path(), ConfigSnapshot(), &out, &reason));
    QCOMPARE(reason, QStringLiteral("No se pudo abrir el archivo: no es un archivo común (puede "
                                    "ser una tubería o un dispositivo)."));
    // A refusal with the right text is not enough: the guard must also report that it did not have
    // to step in.
    QVERIFY(!fifo.hadToOpen());
}

void tst_configsnapshot::fileUpToTheLimitLoads_data()
{
    QTest::addColumn<qint64>("size");
    QTest::addColumn<bool>("loads");
    // Size 0 means the document goes to disk as written, without padding.
    QTest::newRow("as written") << qint64(0) << true;
    QTest::newRow("exactly 1 MiB") << ConfigSnapshot::maxDocumentBytes << true;
    QTest::newRow("one byte past") << ConfigSnapshot::maxDocumentBytes + 1 << false;
}

// The file is read into a buffer of its own size: one at the limit is read whole (not cut one
// byte short, which would break its JSON), one a byte past it is refused.
void tst_configsnapshot::fileUpToTheLimitLoads()
{
    QFETCH(qint64, size);
    QFETCH(bool, loads);
    const ConfigSnapshot s = ConfigSnapshot::captureWorking(ConfigSnapshot::Origin::Save);
    QByteArray json = s.toJson();
    // Blanks before the closing brace keep it one valid document of the size asked for.
    const int brace = int(json.lastIndexOf('}'));
    // Adds as many blanks as are missing, so the document itself must be smaller than the limit.
    // JSON ignores blanks there, which leaves size as the only reason the longest row can be
    // refused.
    if (size > 0)
        json.insert(brace, QByteArray(int(size - json.size()), ' '));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("copia.zelta.json"));
    QFile file(path);
    // Opened without text mode, so line ends are not translated and the size on disk is that of
    // the array.
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(json), qint64(json.size()));
    // Closing flushes the buffered bytes; load() opens the file by its path and would otherwise
    // find it short.
    file.close();
    if (size > 0)
        QCOMPARE(QFileInfo(path).size(), size);
    ConfigSnapshot back;
    QString reason;
    QCOMPARE(ConfigSnapshot::load(path, ConfigSnapshot(), &back, &reason), loads);
    if (loads)
        QVERIFY2(back.sameConfiguration(s), qPrintable(reason));
    else
        QCOMPARE(reason, QStringLiteral("El archivo pesa más de 1 MiB: no es una configuración."));
}

// The Q_OBJECT class is defined in this .cpp, so the code moc generates for it has to be included
// below, after the class definition.
ZELTA_TEST_GUILESS_MAIN(tst_configsnapshot)
#include "tst_configsnapshot.moc"
