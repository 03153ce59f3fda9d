// The rules shared by every user of the settings tables: the descriptions the serial link
// reads and sends by, reset, baselines, change detection and the pin of an input.
#include "app_common.h"
#include "appserial.h"
#include "testmain.h"

#include <QRegularExpression>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

using namespace App_Common;

namespace {
// The values follow from `seed`, so different seeds give different profiles: 2 gives topOffset 2,
// TLled 3.0, irLayout 0 and color 0x102032. The struct starts zeroed, so the name's bytes after
// the six copied are NUL.
profilesTable_t someProfile(int seed)
{
    profilesTable_t p{};
    p.topOffset = seed;
    p.TLled = 1.5f * float(seed);
    p.irLayout = seed % 2;
    p.color = 0x102030 + seed;
    std::memcpy(p.name, "Perfil", 6);
    return p;
}

// Working copies and baselines equal and not empty, custom pins on.
void fillEqualTables()
{
    // Nothing an earlier test left may get into either side.
    resetTables();
    // Row 0 is the working copy and row 1 the baseline; both get the same values.
    for (int row = 0; row < 2; ++row) {
        boolSettings[row][rowOf(ToggleKey::CustomPins)] = true;
        boolSettings[row][rowOf(ToggleKey::Rumble)] = true;
        settingsTable[row][rowOf(SettingKey::RumbPwr)] = 200;
        inputFuncTable[row][inputFuncOffset(3, 1)] = 1;
    }
    // Inputs 0 to 9 sit on the pin of the same number, the others are present with -1. Tests below
    // rely on it: input 3 is on pin 3, inputs 12 and 30 are unmapped.
    for (int i = 0; i < inputsCount; ++i)
        inputsMap.insert(uint8_t(i), int8_t(i < 10 ? i : -1));
    inputsMap_orig = inputsMap;
    tinyUSBtable.productId = 2;
    std::memcpy(tinyUSBtable.productName, "ZELTA P2", 8);
    tinyUSBtable_orig = tinyUSBtable;
    profilesTable = {someProfile(1), someProfile(2)};
    profilesTable_orig = profilesTable;
    board.currentProfile = board.currentProfile_orig = 1;
    board.boardType = "rpipico";
}

// Stops at the first table kind whose working copy differs from its baseline.
bool anyDiffers()
{
    for (TableKind kind : allTables)
        if (differs(kind))
            return true;
    return false;
}
} // namespace

// The tables are globals, so cleanup() resets them after every test function and data row. A test
// that needs contents calls fillEqualTables() first and then changes the working side, which
// leaves its own edit as the one difference.
class TestTableRules : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { resetTables(); }

    void keyNamesAreWireKeys();
    void descriptions_data();
    void descriptions();
    void unknownTablesAreRefused();
    void resetClearsEverything();
    void equalTablesDoNotDiffer();
    void eachChangeIsSeen_data();
    void eachChangeIsSeen();
    void pinsCountOnlyWithCustomPins();
    void floatsComparedByValue_data();
    void floatsComparedByValue();
    void commitMakesEverythingEqual();
    void commitWithoutCustomPinsUnmapsBaseline();
    void commitAppendsNewProfiles();
    void inputMissingFromMapIsUnmapped();
};

void TestTableRules::keyNamesAreWireKeys()
{
    // The names the code uses are the gun's keys and index the rows the key maps give.
    QCOMPARE(QByteArray(wireKey(ToggleKey::CustomPins)), QByteArray("CustomPins"));
    QCOMPARE(QByteArray(wireKey(ToggleKey::I2COLEDAltAddr)), QByteArray("I2COLEDAltAddr"));
    QCOMPARE(QByteArray(wireKey(SettingKey::RumbPwr)), QByteArray("RumbPwr"));
    QCOMPARE(QByteArray(wireKey(SettingKey::AnalogMode)), QByteArray("AnalogMode"));
    // Each key must lead back to the row it stands in; -1 marks a key the map lacks and equals no
    // row.
    for (int row = 0; row < boolSettingsCount; ++row)
        QCOMPARE(SVPresets.boolSettingsIndex.value(boolSettingsKeys[row], -1), row);
    for (int row = 0; row < settingsTableCount; ++row)
        QCOMPARE(SVPresets.settingsTableIndex.value(settingsTableKeys[row], -1), row);
}

void TestTableRules::descriptions_data()
{
    QTest::addColumn<int>("kind");
    // Key maps are passed as addresses, because the test asks for the very same map and not for
    // one with equal contents.
    QTest::addColumn<const void *>("keys");
    QTest::addColumn<int>("stride");
    QTest::addColumn<int>("rowBytes");
    const auto row = [](const char *name, TableKind kind, const void *keys, int stride, int bytes) {
        QTest::newRow(name) << int(kind) << keys << stride << bytes;
    };
    row("toggles", TableKind::toggles, &SVPresets.boolSettingsIndex, 1, 12);
    // Pins and buttons share inputsIndex, so only the stride, 1 against 6, tells the two tables
    // apart.
    row("pins", TableKind::pins, &SVPresets.inputsIndex, 1, 31);
    row("settings", TableKind::settings, &SVPresets.settingsTableIndex, 4, 56);
    row("buttons", TableKind::buttons, &SVPresets.inputsIndex, 6, 84);
    row("profiles", TableKind::profiles, &SVPresets.profilesTableIndex, 4, 68);
}

void TestTableRules::descriptions()
{
    QFETCH(int, kind);
    QFETCH(const void *, keys);
    QFETCH(int, stride);
    QFETCH(int, rowBytes);
    const TableDesc &table = tableDesc(TableKind(kind));
    QCOMPARE(int(table.kind), kind);
    QCOMPARE(static_cast<const void *>(table.keys), keys);
    QCOMPARE(int(table.width), stride);
    QCOMPARE(int(table.rowBytes), rowBytes);
    // The key map and stride the download and upload functions take name this table alone.
    QCOMPARE(findTable(*table.keys, uint64_t(stride)), &table);
}

void TestTableRules::unknownTablesAreRefused()
{
    // A known map with a stride that is not its own finds nothing: the settings use 4, the inputs
    // 1 or 6.
    QVERIFY(!findTable(SVPresets.settingsTableIndex, 1));
    QVERIFY(!findTable(SVPresets.inputsIndex, 4));
    // The copy has the same keys at another address, and stride 1 would fit the original. The
    // lookup must therefore go by which map it is given, not by what the map contains.
    const QHash<QByteArray, int> stranger = SVPresets.boolSettingsIndex;
    QVERIFY(!findTable(stranger, 1));

    // The forwarders say so instead of storing or sending nothing quietly.
    AppSerial serial;
    // The expected warning has to be announced before each call; otherwise ZeltaTest::exec() makes
    // it fail the test. An announced warning that never comes fails the test as well.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("no table has this key map"));
    QVERIFY(!serial.BatchStoreSettings(settingsTable[0], SVPresets.settingsTableIndex, 1));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("no table has this key map"));
    QVERIFY(!serial.BatchSendSettings(settingsTable[0], stranger, 4, 0));
}

void TestTableRules::resetClearsEverything()
{
    fillEqualTables();
    // fillEqualTables() leaves these two empty, so they are set here to give the reset something
    // to clear.
    board.architecture = "rp2040_235X";
    board.versionNumber = "6.0";
    resetTables();
    const bool *toggles = &boolSettings[0][0];
    // The two rows lie one behind the other, so twice the row length from the first entry covers
    // working copy and baseline.
    QVERIFY(std::all_of(toggles, toggles + 2 * boolSettingsCount, [](bool b) { return !b; }));
    const int32_t *settings = &settingsTable[0][0];
    QVERIFY(std::all_of(settings, settings + 2 * settingsTableCount, [](int32_t v) { return !v; }));
    const uint8_t *buttons = &inputFuncTable[0][0];
    QVERIFY(std::all_of(buttons, buttons + 2 * inputFuncRowSize, [](uint8_t v) { return !v; }));
    QVERIFY(inputsMap.isEmpty() && inputsMap_orig.isEmpty());
    QVERIFY(profilesTable.isEmpty() && profilesTable_orig.isEmpty());
    QCOMPARE(tinyUSBtable.productId, uint16_t(0));
    QCOMPARE(tinyUSBtable_orig.productName[0], '\0');
    QCOMPARE(board.currentProfile, 0);
    QCOMPARE(board.currentProfile_orig, 0);
    QVERIFY(board.boardType.isEmpty() && board.architecture.isEmpty() &&
            board.versionNumber.isEmpty());
}

// Checks the starting point of the other tests: if the filled tables already differed, a
// difference seen after an edit would prove nothing.
void TestTableRules::equalTablesDoNotDiffer()
{
    fillEqualTables();
    QVERIFY(!anyDiffers());
}

// `kind` is the table that must report the difference, `change` selects the edit in the switch of
// eachChangeIsSeen().
void TestTableRules::eachChangeIsSeen_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("change");
    QTest::newRow("toggle") << int(TableKind::toggles) << 0;
    QTest::newRow("pin") << int(TableKind::pins) << 1;
    QTest::newRow("pin removed") << int(TableKind::pins) << 2;
    QTest::newRow("setting") << int(TableKind::settings) << 3;
    QTest::newRow("button") << int(TableKind::buttons) << 4;
    QTest::newRow("profile field") << int(TableKind::profiles) << 5;
    QTest::newRow("profile name byte after the NUL") << int(TableKind::profiles) << 6;
    // The number of the current profile has no kind of its own; it counts as a change of the
    // profiles.
    QTest::newRow("current profile") << int(TableKind::profiles) << 7;
    QTest::newRow("product id") << int(TableKind::usbIdentity) << 8;
    QTest::newRow("product name") << int(TableKind::usbIdentity) << 9;
}

void TestTableRules::eachChangeIsSeen()
{
    QFETCH(int, kind);
    QFETCH(int, change);
    fillEqualTables();
    switch (change) {
    case 0:
        boolSettings[0][rowOf(ToggleKey::LowButtons)] = true;
        break;
    case 1:
        inputsMap[12] = 20;
        break;
    case 2:
        // The baseline holds -1 for input 30. A missing entry must still count as a difference
        // from a stored -1, although inputPin() reports a missing input as -1 too.
        inputsMap.remove(30);
        break;
    case 3:
        settingsTable[0][rowOf(SettingKey::TempDanger)] = 45;
        break;
    case 4:
        inputFuncTable[0][inputFuncOffset(12, 2) + 1] = 7;
        // One byte past the start of the entry, so a comparison of first bytes alone would miss
        // it.
        break;
    case 5:
        profilesTable[1].adjY = 3;
        break;
    case 6:
        // The text ends after six characters, so byte 15 lies behind the NUL: a string comparison
        // would call the names equal.
        profilesTable[0].name[15] = 'x';
        break;
    case 7:
        board.currentProfile = 0;
        break;
    case 8:
        tinyUSBtable.productId = 3;
        break;
    case 9:
        // Byte 14 also lies behind the end of the text, which is eight characters long.
        tinyUSBtable.productName[14] = 'Q';
        break;
    }
    // The edit must show in its own table and, by the loop, in none of the others; a failure there
    // prints the number of the other kind.
    QVERIFY(differs(TableKind(kind)));
    for (TableKind other : allTables)
        if (other != TableKind(kind))
            QVERIFY2(!differs(other), qPrintable(QString::number(int(other))));
}

// The edited pin stays in place throughout; the working CustomPins toggle alone decides whether it
// counts.
void TestTableRules::pinsCountOnlyWithCustomPins()
{
    fillEqualTables();
    inputsMap[12] = 20;
    boolSettings[0][rowOf(ToggleKey::CustomPins)] = false;
    QVERIFY(!differs(TableKind::pins));
    boolSettings[0][rowOf(ToggleKey::CustomPins)] = true;
    QVERIFY(differs(TableKind::pins));
}

void TestTableRules::floatsComparedByValue_data()
{
    QTest::addColumn<float>("working");
    QTest::addColumn<float>("baseline");
    QTest::addColumn<bool>("same");
    const float nan = std::numeric_limits<float>::quiet_NaN();
    QTest::newRow("equal") << 0.25f << 0.25f << true;
    // Zeros of opposite sign differ in their bytes but are equal under ==, while NaNs are unequal
    // under ==. Neither a byte comparison nor a plain == would pass all five rows.
    QTest::newRow("signed zeros") << -0.0f << 0.0f << true;
    QTest::newRow("two NaNs") << nan << -nan << true;
    QTest::newRow("NaN and a number") << nan << 1.0f << false;
    QTest::newRow("different") << 0.25f << 0.5f << false;
}

void TestTableRules::floatsComparedByValue()
{
    QFETCH(float, working);
    QFETCH(float, baseline);
    QFETCH(bool, same);
    // The values go through sameProfile() alone first, then through the global tables, where
    // differs() must come to the same answer.
    profilesTable_t a = someProfile(4);
    profilesTable_t b = a;
    a.TRled = working;
    b.TRled = baseline;
    QCOMPARE(sameProfile(a, b), same);
    fillEqualTables();
    profilesTable[0].TRled = working;
    profilesTable_orig[0].TRled = baseline;
    QCOMPARE(differs(TableKind::profiles), !same);
}

void TestTableRules::commitMakesEverythingEqual()
{
    // Each kind listed in eachChangeIsSeen_data() gets one change, so a table the commit left out
    // would keep anyDiffers() true.
    fillEqualTables();
    boolSettings[0][rowOf(ToggleKey::Autofire)] = true;
    inputsMap[5] = 25;
    settingsTable[0][rowOf(SettingKey::SolOn)] = 60;
    inputFuncTable[0][inputFuncOffset(0, 0)] = 2;
    profilesTable[0].irSensitivity = 2;
    board.currentProfile = 0;
    tinyUSBtable.productId = 9;
    QVERIFY(anyDiffers());
    commitBaselines();
    QVERIFY(!anyDiffers());
    // Equal tables alone would also result from copying the baseline over the working copy; these
    // values show that the edits were the ones kept.
    QCOMPARE(inputsMap_orig.value(5), int8_t(25));
    QCOMPARE(board.currentProfile_orig, 0);
    QCOMPARE(tinyUSBtable_orig.productId, uint16_t(9));
}

void TestTableRules::commitWithoutCustomPinsUnmapsBaseline()
{
    // Without custom pins the working map holds the board's default layout; the gun reports
    // every input unmapped, so that is the baseline.
    fillEqualTables();
    boolSettings[0][rowOf(ToggleKey::CustomPins)] = false;
    commitBaseline(TableKind::toggles);
    commitBaseline(TableKind::pins);
    QCOMPARE(inputsMap_orig.size(), inputsCount);
    // value() gives 0 for a missing key, so this also fails if an input is absent from the
    // baseline.
    for (int i = 0; i < inputsCount; ++i)
        QCOMPARE(inputsMap_orig.value(uint8_t(i)), int8_t(-1));
    // The commit must leave the working map alone: input 3 is still on pin 3.
    QCOMPARE(inputsMap.value(3), int8_t(3));
}

void TestTableRules::commitAppendsNewProfiles()
{
    fillEqualTables();
    // Three working profiles now stand against two in the baseline, and the commit has to lengthen
    // the baseline list, not just overwrite the entries it has.
    profilesTable.append(someProfile(3));
    QVERIFY(differs(TableKind::profiles));
    commitBaseline(TableKind::profiles);
    QCOMPARE(profilesTable_orig.size(), 3);
    QVERIFY(sameProfile(profilesTable_orig.at(2), someProfile(3)));
    QVERIFY(!differs(TableKind::profiles));
}

void TestTableRules::inputMissingFromMapIsUnmapped()
{
    fillEqualTables();
    // QMap's own default for a missing key would be 0, which is a real pin number here (input 0
    // uses it), so inputPin() has to answer -1 itself.
    inputsMap.remove(4);
    QCOMPARE(inputPin(4), int8_t(-1));
    QCOMPARE(inputPin(3), int8_t(3));
    // The nearest indexes outside the range on either side, -1 and inputsCount, count as unmapped
    // too.
    QCOMPARE(inputPin(-1), int8_t(-1));
    QCOMPARE(inputPin(inputsCount), int8_t(-1));
    resetTables();
    // This form reads the map it is given; the reset has emptied the baseline, so even input 0 is
    // unmapped.
    QCOMPARE(inputPin(inputsMap_orig, 0), int8_t(-1));
}

ZELTA_TEST_MAIN(TestTableRules)
#include "tst_tablerules.moc"
