/*
 * Checks the static side of the model: the board catalogue with its fallbacks, the maps from key
 * names to table indices, and the maps between the names and codes of button functions. Expected
 * values come from ModelTables or from rows written out here, so a slip in the model is not copied
 * into its own test. The tests share the global tables of App_Common, which makes the order
 * matter: the check that they start empty has to come before fillOrderedStrings() is called.
 */
#include "app_common.h"
#include "modeltables.h"
#include "testmain.h"

#include <QtTest>

#include <algorithm>
#include <cstring>

using namespace App_Common;
using ModelTables::parseList;

namespace {
// Board positions are stored unsigned while parseList() returns signed integers, and lists of
// different element types cannot be compared directly.
QList<int> toInts(const QList<unsigned> &list)
{
    QList<int> out;
    for (unsigned v : list)
        out.append(int(v));
    return out;
}

// Looks at raw bytes, so padding and members that no test names are covered too.
bool allZero(const void *data, size_t size)
{
    const auto *bytes = static_cast<const unsigned char *>(data);
    return std::all_of(bytes, bytes + size, [](unsigned char b) { return b == 0; });
}
} // namespace

// Qt Test runs the private slots in the order of their declaration. Moving the first slot below
// one that calls fillOrderedStrings() would make it fail.
class TestModel : public QObject
{
    Q_OBJECT

private slots:
    // Runs first: nothing has touched the tables yet.
    void tablesStartEmpty();

    void boardCatalogue_data();
    void boardCatalogue();
    void picosShareLayoutAndPositions();
    void boardsWithoutEntries();
    void alternativePresets();
    void architectures_data();
    void architectures();
    void generationName_data();
    void generationName();
    void typeLabels();

    void keyMapSizes();
    void keyMaps_data();
    void keyMaps();
    void keysAreCaseSensitive_data();
    void keysAreCaseSensitive();
    void labelsList();

    void orderedStrings_data();
    void orderedStrings();
    void everyCodeRoundTrips();
    void nameOfSlot_data();
    void nameOfSlot();
    void codeOfName_data();
    void codeOfName();
};

void TestModel::tablesStartEmpty()
{
    // sizeof covers the full table because these names are arrays here. Turned into pointers, they
    // would have just a few bytes checked.
    QVERIFY(allZero(boolSettings, sizeof boolSettings));
    QVERIFY(allZero(settingsTable, sizeof settingsTable));
    QVERIFY(allZero(inputFuncTable, sizeof inputFuncTable));
    QVERIFY(allZero(&tinyUSBtable, sizeof tinyUSBtable));
    QVERIFY(allZero(&tinyUSBtable_orig, sizeof tinyUSBtable_orig));
    QVERIFY(inputsMap.isEmpty());
    QVERIFY(inputsMap_orig.isEmpty());
    QVERIFY(profilesTable.isEmpty());
    QVERIFY(profilesTable_orig.isEmpty());
    QCOMPARE(board.currentProfile, 0);
    QCOMPARE(board.currentProfile_orig, 0);
    QVERIFY(board.boardType.isEmpty());
    QVERIFY(board.architecture.isEmpty());
    QVERIFY(board.versionNumber.isEmpty());
    // Pins the size of one entry, so adding or resizing a member of it is noticed here.
    QCOMPARE(sizeof inputFuncTable[0], size_t(84));
    // The display names stay null until fillOrderedStrings() is called, which is why the tests
    // that read them call it first.
    for (const char *name : mouseOrderedStrings)
        QVERIFY(name == nullptr);
}

// One row for each board with a default layout. The caps column names the list the board ends up
// with, and ownCaps tells whether that list is stored under the board's id or reached through its
// architecture.
void TestModel::boardCatalogue_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("gpioCount");
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QString>("positions");
    QTest::addColumn<QString>("caps"); // the flags the board uses, its own or its architecture's
    QTest::addColumn<bool>("ownCaps");

    using namespace ModelTables;
    struct Row
    {
        const char *id, *name;
        int gpio;
        const char *layout, *positions, *caps;
        bool own;
    };
    const Row rows[] = {
        {"rpipico", "Raspberry Pi Pico (RP2040)", 30, picoLayout, picoPositions, picoCaps, true},
        {"rpipicow", "Raspberry Pi Pico W (RP2040)", 30, picoLayout, picoPositions, picoCaps, true},
        {"rpipico2", "Raspberry Pi Pico 2 (RP2350)", 30, picoLayout, picoPositions, picoCaps, true},
        {"rpipico2w", "Raspberry Pi Pico 2W (RP2350)", 30, picoLayout, picoPositions, picoCaps,
         true},
        {"adafruitItsyRP2040", "Adafruit ItsyBitsy RP2040", 30, itsyLayout, itsyPositions,
         rp2040Caps, false},
        {"adafruitKB2040", "Adafruit Keeboar KB2040", 30, kbLayout, kbPositions, rp2040Caps, false},
        {"arduinoNanoRP2040", "Arduino Nano Connect RP2040", 30, nanoLayout, nanoPositions,
         rp2040Caps, false},
        {"waveshareZero", "Waveshare Zero RP2040", 30, zeroLayout, zeroPositions, rp2040Caps,
         false},
        {"esp32-s3-devkitc-1", "ESP32-S3 WROOM-1 DevkitC-1 (N16R8)", 49, devkitLayout,
         devkitPositions, esp32Caps, false},
        {"waveshare-esp32-s3-pico", "Waveshare ESP32-S3-Pico", 49, wsEspLayout, wsEspPositions,
         esp32Caps, false},
    };
    for (const Row &r : rows)
        QTest::newRow(r.id) << r.id << QString::fromUtf8(r.name) << r.gpio << r.layout
                            << r.positions << r.caps << r.own;
}

void TestModel::boardCatalogue()
{
    QFETCH(QString, id);
    QFETCH(QString, name);
    QFETCH(int, gpioCount);
    QFETCH(QString, layout);
    QFETCH(QString, positions);
    QFETCH(QString, caps);
    QFETCH(bool, ownCaps);

    QCOMPARE(SVPresets.boardNames.value(id), name);
    QVERIFY(SVPresets.boardLayouts.contains(id));
    const QList<int> boardLayout = SVPresets.boardLayouts.value(id);
    QCOMPARE(boardLayout.size(), gpioCount);
    QCOMPARE(boardLayout, parseList(layout));
    QCOMPARE(SVPresets.boardPositions.value(id).size(), gpioCount);
    QCOMPARE(toInts(SVPresets.boardPositions.value(id)), parseList(positions));
    QCOMPARE(SVPresets.boardCaps.contains(id), ownCaps);
    // Base 16 is needed because the flags are written in hexadecimal. capsOf() must give the same
    // kind of list for a board with its own entry and for one that falls back.
    QCOMPARE(SVPresets.capsOf(id), parseList(caps, 16));
    // The list may be longer than the board: an RP2040 board with 30 GPIOs gets the 48 entries of
    // its architecture. A shorter list would leave some of its pins without flags.
    QVERIFY(SVPresets.capsOf(id).size() >= gpioCount);

    // Every input index appears at most once in a default layout, and only usable pins are
    // placed.
    QList<int> seen;
    for (int gpio = 0; gpio < gpioCount; ++gpio) {
        const int input = boardLayout.at(gpio);
        // -2 is an unusable pin, -1 an unassigned one, and 0 to 30 are the inputs.
        QVERIFY(input >= -2 && input <= 30);
        // The negative markers may repeat freely. A real input may have one pin at most, and that
        // pin needs a nonzero position, since 0 stands for no place on the board.
        if (input >= 0) {
            QVERIFY2(!seen.contains(input), qPrintable(QString::number(input)));
            seen.append(input);
            QVERIFY(SVPresets.boardPositions.value(id).at(gpio) != 0);
        }
    }
}

// The four Picos are compared with the first of them, then checked for what sets them apart from
// the other RP2040 boards.
void TestModel::picosShareLayoutAndPositions()
{
    const QStringList picos = {"rpipico", "rpipicow", "rpipico2", "rpipico2w"};
    for (const QString &pico : picos) {
        QCOMPARE(SVPresets.boardLayouts.value(pico), SVPresets.boardLayouts.value("rpipico"));
        QCOMPARE(SVPresets.boardPositions.value(pico), SVPresets.boardPositions.value("rpipico"));
        QVERIFY(SVPresets.boardCaps.contains(pico));
        // An own entry equal to the architecture's would pass contains() and yet miss the pins
        // that the Picos do not offer.
        QVERIFY(SVPresets.boardCaps.value(pico) != SVPresets.boardCaps.value("rp2040_235X"));
        // These GPIOs are not brought out to the Pico's header, so they are marked unusable and
        // have no position.
        for (int gpio : {23, 24, 25, 29}) {
            QCOMPARE(SVPresets.boardLayouts.value(pico).at(gpio), SV_Const::pinUnusable);
            QCOMPARE(SVPresets.boardPositions.value(pico).at(gpio), 0u);
        }
        QCOMPARE(SVPresets.boardLayouts.value(pico).at(15), 0);  // trigger
        QCOMPARE(SVPresets.boardLayouts.value(pico).at(28), 30); // temperature sensor
    }
}

void TestModel::boardsWithoutEntries()
{
    // The counts fit together: ten boards with layouts plus the two unknown ones make 12 names,
    // and the unknown RP2040 board adds one position list to make 11. A new board needs these
    // numbers raised along with its row in the catalogue test.
    QCOMPARE(SVPresets.boardNames.size(), 12);
    QCOMPARE(SVPresets.boardNames.value("generic"), QString("Placa RP2040 desconocida"));
    QCOMPARE(SVPresets.boardNames.value("generic-rp2350"), QString("Placa RP2350 desconocida"));
    QVERIFY(!SVPresets.boardLayouts.contains("generic"));
    QVERIFY(!SVPresets.boardLayouts.contains("generic-rp2350"));
    QCOMPARE(toInts(SVPresets.boardPositions.value("generic")),
             parseList(ModelTables::genericPositions));
    QVERIFY(!SVPresets.boardPositions.contains("generic-rp2350"));
    QCOMPARE(SVPresets.boardLayouts.size(), 10);
    QCOMPARE(SVPresets.boardPositions.size(), 11);
    // Only the four Picos and the two architectures have capability entries.
    QCOMPARE(SVPresets.boardCaps.size(), 6);
    QVERIFY(!SVPresets.boardCaps.contains("adafruitKB2040"));
    // A board without an entry of its own gets its architecture's list from capsOf(), while a
    // direct look into boardCaps finds nothing for it.
    QCOMPARE(SVPresets.capsOf("adafruitKB2040"), SVPresets.boardCaps.value("rp2040_235X"));
    QCOMPARE(SVPresets.boardCaps.value("rp2040_235X").size(), 48);
    QCOMPARE(SVPresets.boardCaps.value("esp32-s3").size(), 49);
    // Board ids are iterated in ascending order.
    const QStringList ids = SVPresets.boardNames.keys();
    QStringList sorted = ids;
    // keys() returns the map's own order, so comparing it with a sorted copy fails if the
    // container is changed for an unordered one.
    std::sort(sorted.begin(), sorted.end());
    QCOMPARE(ids, sorted);
}

// Both presets in the multimap belong to the ItsyBitsy, so their number and order can be checked
// exactly, and another board must get an empty list.
void TestModel::alternativePresets()
{
    const QString itsy = "adafruitItsyRP2040";
    const QList<SV_Const::boardAltPresetsMap_t> presets = SVPresets.presetsOf(itsy);
    QCOMPARE(presets.size(), 2);
    QCOMPARE(SVPresets.boardAltPresets.size(), 2);
    QCOMPARE(presets.at(0).presetName, QString("VORNE 2.0 (Btn C as Home)"));
    QCOMPARE(presets.at(1).presetName, QString("VORNE 1.1"));
    QCOMPARE(presets.at(1).layout, parseList(ModelTables::vorne11Layout));

    const QList<int> itsyDefault = SVPresets.boardLayouts.value(itsy);
    const QList<int> vorne20 = presets.at(0).layout;
    QCOMPARE(vorne20.size(), itsyDefault.size());
    // The first preset differs from the default layout in GPIO 11 alone, where input 5, Button C,
    // becomes 13, the Home Button. Checking the other pins keeps an accidental second change from
    // passing.
    for (int gpio = 0; gpio < itsyDefault.size(); ++gpio) {
        if (gpio == 11) {
            QCOMPARE(itsyDefault.at(gpio), 5);
            QCOMPARE(vorne20.at(gpio), 13);
        } else {
            QCOMPARE(vorne20.at(gpio), itsyDefault.at(gpio));
        }
    }
    // The multimap itself iterates one board's presets in the same order.
    const auto range = SVPresets.boardAltPresets.equal_range(itsy);
    // Entries with equal keys have an order in the multimap that depends on how they were
    // inserted. presetsOf() must keep it, or an index into one would select a different preset in
    // the other.
    QCOMPARE(range.first->presetName, presets.at(0).presetName);
    QVERIFY(SVPresets.presetsOf("rpipico").isEmpty());
}

// Ids that are unknown or empty are expected to fall back to the RP2040 architecture rather than
// to an empty one.
void TestModel::architectures_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("arch");
    QTest::newRow("pico") << "rpipico"
                          << "rp2040_235X";
    QTest::newRow("devkit") << "esp32-s3-devkitc-1"
                            << "esp32-s3";
    QTest::newRow("waveshare esp") << "waveshare-esp32-s3-pico"
                                   << "esp32-s3";
    QTest::newRow("unknown") << "somethingelse"
                             << "rp2040_235X";
    QTest::newRow("empty") << ""
                           << "rp2040_235X";
}

void TestModel::architectures()
{
    QFETCH(QString, id);
    QFETCH(QString, arch);
    // The names are also keys of boardCaps, so changing one without the other would break the
    // fallback of capsOf().
    QCOMPARE(SVPresets.rp2040Arch, QString("rp2040_235X"));
    QCOMPARE(SVPresets.esp32Arch, QString("esp32-s3"));
    QCOMPARE(SVPresets.architectureOf(id), arch);
}

void TestModel::generationName_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("generation");
    // The four Picos share one generation name.
    for (const char *pico : {"rpipico", "rpipicow", "rpipico2", "rpipico2w"})
        QTest::newRow(pico) << pico << "ZELTA Mk0";
    QTest::newRow("devkit") << "esp32-s3-devkitc-1"
                            << "ZELTA Mk1";
    // The lookup takes full board ids: the name of an architecture gets the general name, although
    // a board of that architecture has its own.
    QTest::newRow("architecture is no board") << "esp32-s3"
                                              << "ZELTA Lightgun";
    QTest::newRow("itsy") << "adafruitItsyRP2040"
                          << "ZELTA Lightgun";
    QTest::newRow("case matters") << "RPIPICO"
                                  << "ZELTA Lightgun";
    QTest::newRow("empty") << ""
                           << "ZELTA Lightgun";
}

void TestModel::generationName()
{
    QFETCH(QString, id);
    QFETCH(QString, generation);
    QCOMPARE(ZeltaBoards::generationName(id), generation);
}

void TestModel::typeLabels()
{
    QCOMPARE(i2cTypeLabels, QStringList({"SDA", "SCL"}));
    QCOMPARE(spiTypeLabels, QStringList({"RX", "TX", "SCK", "CSn"}));
}

void TestModel::keyMapSizes()
{
    QCOMPARE(SVPresets.inputsIndex.size(), 32);
    QCOMPARE(SVPresets.inputsLabels.size(), 32);
    QCOMPARE(SVPresets.boolSettingsIndex.size(), 12);
    QCOMPARE(SVPresets.settingsTableIndex.size(), 14);
    QCOMPARE(SVPresets.profilesTableIndex.size(), 15);
    // Every index of a table is used exactly once.
    auto indicesOf = [](const QHash<QByteArray, int> &map) {
        QList<int> values = map.values();
        std::sort(values.begin(), values.end());
        return values;
    };
    QList<int> inputs;
    // From -1, the unmapped entry, to 30 makes the 32 values that match the size checked above.
    for (int i = -1; i <= 30; ++i)
        inputs.append(i);
    QCOMPARE(indicesOf(SVPresets.inputsIndex), inputs);
    QCOMPARE(indicesOf(SVPresets.boolSettingsIndex), parseList("0 1 2 3 4 5 6 7 8 9 10 11"));
    QCOMPARE(indicesOf(SVPresets.settingsTableIndex), parseList("0 1 2 3 4 5 6 7 8 9 10 11 12 13"));
    // 253 belongs to CurrentProf and lies apart from the profile fields 0 to 13, so code that uses
    // these indices as columns has to handle it separately.
    QCOMPARE(indicesOf(SVPresets.profilesTableIndex),
             parseList("0 1 2 3 4 5 6 7 8 9 10 11 12 13 253"));
}

// Samples both ends of the maps and some entries between them. Labels exist for inputs alone, so
// the other rows leave theirs empty and it is not compared.
void TestModel::keyMaps_data()
{
    QTest::addColumn<int>("map"); // 0 inputs, 1 toggles, 2 settings, 3 profiles
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("label");
    const struct
    {
        int map;
        const char *key;
        int index;
        const char *label;
    } rows[] = {
        {0, "Unmapped", -1, "Sin asignar"},
        {0, "Trigger", 0, "Gatillo"},
        {0, "Start", 3, "Start"},
        {0, "Select", 4, "Select"},
        {0, "Button C", 5, "Botón C"},
        {0, "D-Pad Right", 9, "Cruceta derecha"},
        {0, "Pump Action", 12, "Acción de bombeo (Pump)"},
        {0, "Home Button", 13, "Botón Home"},
        {0, "Wii Cam Clock", 23, "Reloj CAM"},
        {0, "Peripherals SCL", 27, "Periféricos SCL"},
        {0, "Temperature Sensor", 30, "Sensor de temperatura"},
        {1, "CustomPins", 0, ""},
        {1, "LEDAnode", 6, ""},
        {1, "I2COLEDAltAddr", 11, ""},
        {2, "RumbPwr", 0, ""},
        {2, "HoldToPauseLength", 5, ""},
        {2, "AnalogMode", 13, ""},
        {3, "TopOffset", 0, ""},
        {3, "TLLed", 4, ""},
        {3, "IrSens", 8, ""},
        {3, "Color", 12, ""},
        {3, "Name", 13, ""},
        {3, "CurrentProf", 253, ""},
    };
    // fromUtf8() keeps the accented labels right, since the source literals are plain char
    // strings.
    for (const auto &r : rows)
        QTest::newRow(r.key) << r.map << QByteArray(r.key) << r.index << QString::fromUtf8(r.label);
}

void TestModel::keyMaps()
{
    QFETCH(int, map);
    QFETCH(QByteArray, key);
    QFETCH(int, index);
    QFETCH(QString, label);
    // The order must match the numbers in the map column: inputs, toggles, settings, profiles.
    const QHash<QByteArray, int> *maps[] = {&SVPresets.inputsIndex, &SVPresets.boolSettingsIndex,
                                            &SVPresets.settingsTableIndex,
                                            &SVPresets.profilesTableIndex};
    QVERIFY(maps[map]->contains(key));
    QCOMPARE(maps[map]->value(key), index);
    if (map == 0)
        QCOMPARE(SVPresets.inputsLabels.value(key), label);
}

// Each key is a near miss of a real one, by case, by a missing blank or by a trailing blank.
void TestModel::keysAreCaseSensitive_data()
{
    QTest::addColumn<QByteArray>("key");
    QTest::newRow("lower") << QByteArray("trigger");
    QTest::newRow("upper") << QByteArray("START");
    QTest::newRow("no blank") << QByteArray("ButtonA");
    QTest::newRow("trailing blank") << QByteArray("Pedal ");
    QTest::newRow("toggle lower") << QByteArray("customPins");
    QTest::newRow("setting lower") << QByteArray("rumbpwr");
    QTest::newRow("profile lower") << QByteArray("currentprof");
}

void TestModel::keysAreCaseSensitive()
{
    QFETCH(QByteArray, key);
    // The key is looked up in all four maps, so a misspelt name cannot slip in through a map it
    // was not meant for.
    QVERIFY(!SVPresets.inputsIndex.contains(key));
    QVERIFY(!SVPresets.boolSettingsIndex.contains(key));
    QVERIFY(!SVPresets.settingsTableIndex.contains(key));
    QVERIFY(!SVPresets.profilesTableIndex.contains(key));
}

void TestModel::labelsList()
{
    const QStringList &labels = SVPresets.inputsLabelsList;
    QCOMPARE(labels.size(), 32);
    QCOMPARE(labels.at(0), QString("Sin asignar"));
    QCOMPARE(labels.at(1), QString("Gatillo"));
    QCOMPARE(labels.at(4), QString("Start"));
    QCOMPARE(labels.at(6), QString("Botón C"));
    QCOMPARE(labels.at(31), QString("Sensor de temperatura"));
    // The list is shifted by one against the indices because it begins with the unmapped entry: -1
    // is found at 0, the trigger's 0 at 1 and 30 at 31. Code that converts a list row to an input
    // must subtract 1.
    for (auto it = SVPresets.inputsIndex.constBegin(); it != SVPresets.inputsIndex.constEnd(); ++it)
        QCOMPARE(labels.at(it.value() + 1), SVPresets.inputsLabels.value(it.key()));
}

void TestModel::orderedStrings_data()
{
    // The type is 0 for mouse, 1 for keyboard and 2 for gamepad. The position is the place in the
    // display list, and the code is what the slot stores.
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("position");
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<int>("code");
    const struct
    {
        int type, position;
        const char *name;
        int code;
    } rows[] = {
        {0, 0, "Clic izquierdo", 1},
        {0, 2, "Clic central", 4},
        {0, 4, "Botón lateral adelante", 16},
        {1, 0, "Start del jugador", 255},
        {1, 1, "Moneda del jugador", 254},
        {1, 5, "Flecha derecha", 215},
        {1, 9, "Ctrl izquierdo", 128},
        {1, 15, "Tab", 179},
        {1, 16, "A", 97},
        {1, 32, "Q", 113},
        {1, 41, "Z", 122},
        {1, 42, "F1", 194},
        {1, 53, "F12", 205},
        {2, 0, "Botón A", 0},
        {2, 2, "Botón X", 3},
        {2, 9, "Botón Start", 11},
        {2, 10, "Clic de palanca izquierda", 13},
        {2, 15, "Cruceta derecha", 18},
    };
    // The row names combine type and position, for example "1/32" for the Q key.
    for (const auto &r : rows)
        QTest::addRow("%d/%d", r.type, r.position)
            << r.type << r.position << QByteArray(r.name) << r.code;
}

void TestModel::orderedStrings()
{
    QFETCH(int, type);
    QFETCH(int, position);
    QFETCH(QByteArray, name);
    QFETCH(int, code);
    // Called for each row so that a single row can also be run on its own.
    fillOrderedStrings();
    const char *const *ordered = inputFuncOrderedStrings(type);
    QVERIFY(ordered);
    QCOMPARE(QByteArray(ordered[position]), name);
    // A map entry holds the code first and the display position second: "Q" is {113, 32}. Code
    // reading the pair by index depends on this order.
    QCOMPARE(inputFuncMaps[type]->value(name), QList<int>({code, position}));
}

// Goes through each display position, turns the name into its code and the code back into a name.
// "A" at keyboard position 16 gives 97, and 97 must give "A" again.
void TestModel::everyCodeRoundTrips()
{
    fillOrderedStrings();
    QCOMPARE(QByteArray(inputFuncTypesStrings[0]), QByteArray("Mouse"));
    QCOMPARE(QByteArray(inputFuncTypesStrings[1]), QByteArray("Teclado"));
    QCOMPARE(QByteArray(inputFuncTypesStrings[2]), QByteArray("Gamepad"));
    // Compares addresses, so each type number must lead to the very map that is named here, not to
    // a copy with the same content.
    QCOMPARE(inputFuncMaps[0], &mouseMap);
    QCOMPARE(inputFuncMaps[1], &keyboardInputsMap);
    QCOMPARE(inputFuncMaps[2], &gamepadMap);
    const int counts[] = {5, 54, 16};
    for (int type = 0; type < 3; ++type) {
        QCOMPARE(inputFuncMaps[type]->size(), counts[type]);
        QCOMPARE(inputFuncCount(type), counts[type]);
        QList<int> codes;
        for (int position = 0; position < counts[type]; ++position) {
            const char *name = inputFuncOrderedStrings(type)[position];
            // A null here means that the map has no entry for this display position. Stopping with
            // the type and position shows which one, before the name is used.
            QVERIFY2(name, qPrintable(QString("type %1 position %2").arg(type).arg(position)));
            const int code = inputFuncCode(type, name);
            QVERIFY(code >= 0 && code <= 255);
            // Two names sharing a code would make the way back from code to name ambiguous, so
            // codes must be unique within a type. Different types may reuse a code.
            QVERIFY(!codes.contains(code));
            codes.append(code);
            QCOMPARE(inputFuncName(type, code), QByteArray(name));
        }
    }
    // The gamepad map is sorted by name, yet its display order is the table's.
    QList<QByteArray> gamepadDisplay;
    for (const char *name : gpadOrderedStrings)
        gamepadDisplay.append(name);
    // If both orders were equal, the display checks could not tell a list filled from the map's
    // own order from one filled by the stored positions.
    QVERIFY(gamepadMap.keys() != gamepadDisplay);
    QCOMPARE(QByteArray(gpadOrderedStrings[0]), QByteArray("Botón A"));
    QCOMPARE(QByteArray(kbOrderedStrings[16]), QByteArray("A"));
    QCOMPARE(QByteArray(mouseOrderedStrings[1]), QByteArray("Clic derecho"));
}

// Codes without a name must give an empty array. The gaps 2, 5 and 12 between valid gamepad codes
// show that the code is looked up, not used as an index.
void TestModel::nameOfSlot_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("code");
    QTest::addColumn<QByteArray>("name");
    QTest::newRow("keyboard 255") << 1 << 255 << QByteArray("Start del jugador");
    QTest::newRow("keyboard 254") << 1 << 254 << QByteArray("Moneda del jugador");
    QTest::newRow("keyboard q") << 1 << 113 << QByteArray("Q");
    QTest::newRow("mouse 8") << 0 << 8 << QByteArray("Botón lateral atrás");
    // Mouse codes are single bits, 1, 2, 4, 8 and 16, so 3 would mean two buttons at once and has
    // no name.
    QTest::newRow("mouse 3 is no bit") << 0 << 3 << QByteArray();
    QTest::newRow("gamepad 0") << 2 << 0 << QByteArray("Botón A");
    QTest::newRow("gamepad 2") << 2 << 2 << QByteArray();
    QTest::newRow("gamepad 5") << 2 << 5 << QByteArray();
    QTest::newRow("gamepad 12") << 2 << 12 << QByteArray();
    // Letter keys are stored under their lower-case codes: Q is 113, while 81, the upper-case
    // code, is unknown.
    QTest::newRow("keyboard upper-case Q code") << 1 << 81 << QByteArray();
    // Types outside 0 to 2, negative ones included, must give an empty name and not be used to
    // index the array of maps.
    QTest::newRow("unknown type 3") << 3 << 1 << QByteArray();
    QTest::newRow("unknown type 255") << 255 << 1 << QByteArray();
    QTest::newRow("negative type") << -1 << 1 << QByteArray();
}

void TestModel::nameOfSlot()
{
    QFETCH(int, type);
    QFETCH(int, code);
    QFETCH(QByteArray, name);
    QCOMPARE(inputFuncName(type, code), name);
}

// The opposite direction, where -1 reports a name that is not found. It cannot be mistaken for a
// result, as valid codes run from 0 to 255 and 0 is itself a valid gamepad code.
void TestModel::codeOfName_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<int>("code");
    QTest::newRow("Q") << 1 << QByteArray("Q") << 113;
    QTest::newRow("F5") << 1 << QByteArray("F5") << 198;
    QTest::newRow("Shift derecho") << 1 << QByteArray("Shift derecho") << 133;
    QTest::newRow("lower-case letter") << 1 << QByteArray("q") << -1;
    QTest::newRow("gamepad RT") << 2 << QByteArray("Gatillo derecho (RT)") << 9;
    // The search stays within the given type, so a mouse name is not found among the gamepad
    // functions.
    QTest::newRow("name of another type") << 2 << QByteArray("Clic izquierdo") << -1;
    QTest::newRow("mouse right") << 0 << QByteArray("Clic derecho") << 2;
    QTest::newRow("unknown type") << 7 << QByteArray("Q") << -1;
}

void TestModel::codeOfName()
{
    QFETCH(int, type);
    QFETCH(QByteArray, name);
    QFETCH(int, code);
    QCOMPARE(inputFuncCode(type, name), code);
}

ZELTA_TEST_GUILESS_MAIN(TestModel)
#include "tst_model.moc"
