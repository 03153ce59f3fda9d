// Button function tab: what population shows, switching output types, picking functions,
// and what a save then sends.
#include "testmain.h"
#include "windowharness.h"

namespace {

// Checks the button function tab against a substitute gun loaded with the known slots below: the
// names shown, the bytes that edits put in the working row, and what a save delivers. A function
// is a type byte (0 mouse, 1 keyboard, 2 gamepad) followed by a code byte, and the type box's
// index is the type itself. One connected window is shared by the tests, and init() replaces it
// only when it is gone, disabled or holds unsaved changes. The tests therefore either undo their
// edits or drop the window.
struct Slot
{
    int button;
    int slot;
    quint8 type;
    quint8 code;
};

// A few known slots on top of the substitute gun's defaults.
const QList<Slot> kSlots = {
    {0, 0, 0, 1},    // trigger on screen: mouse left click
    {1, 1, 1, 113},  // button A off screen: keyboard Q
    {3, 2, 2, 11},   // Start in gamepad mode: gamepad Start
    {10, 0, 1, 255}, // pedal on screen: player start
    {12, 1, 2, 2},   // pump off screen: a gamepad code that has no name
};

// Each slot takes two bytes in its button's row, so {3, 2, 2, 11} puts 2 at index 4 and 11 at
// index 5.
SimConfig configWithSlots()
{
    SimConfig cfg = SimConfig::defaults();
    for (const Slot &s : kSlots) {
        cfg.buttons[s.button][2 * s.slot] = s.type;
        cfg.buttons[s.button][2 * s.slot + 1] = s.code;
    }
    return cfg;
}

// Reads row 0, the one the edits change; `which` is 0 for the type and 1 for the code.
uint8_t workingByte(int button, int slot, int which)
{
    return App_Common::inputFuncTable[0][App_Common::inputFuncOffset(button, slot) + which];
}

} // namespace

class tst_mainwindow_buttons : public QObject
{
    Q_OBJECT

private:
    WindowHarness h;

private slots:
    void init();
    void populationShowsNames_data();
    void populationShowsNames();
    void switchingTypeAndBackRestoresKey();
    void switchingTypeAndSavingSendsOldCode();
    void pickingFunctionStoresCode_data();
    void pickingFunctionStoresCode();
    void stickModeStored();
};

// The window is tested first because the other two conditions need one to look at.
void tst_mainwindow_buttons::init()
{
    if (!h.window || !h.driver().find<QTabWidget>("tabWidget")->isEnabled() || !h.nothingToSave())
        QVERIFY(h.connect(configWithSlots()));
}

void tst_mainwindow_buttons::populationShowsNames_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("slot");
    QTest::addColumn<QString>("typeText");
    QTest::addColumn<QString>("functionText");
    QTest::newRow("trigger mouse") << 0 << 0 << "Mouse"
                                   << "Clic izquierdo";
    QTest::newRow("A keyboard") << 1 << 1 << "Teclado"
                                << "Q";
    QTest::newRow("Start gamepad") << 3 << 2 << "Gamepad"
                                   << "Botón Start";
    QTest::newRow("pedal player start") << 10 << 0 << "Teclado"
                                        << "Start del jugador";
    // A code without a name leaves the type's first name shown.
    QTest::newRow("pump unnamed code") << 12 << 1 << "Gamepad"
                                       << "Botón A";
}

// The widget arrays are indexed by slot and then button, the reverse of the gun's configuration.
void tst_mainwindow_buttons::populationShowsNames()
{
    QFETCH(int, button);
    QFETCH(int, slot);
    QFETCH(QString, typeText);
    QFETCH(QString, functionText);
    QCOMPARE(h.driver().btnFuncTypeBox()[slot][button].currentText(), typeText);
    QCOMPARE(h.driver().btnFuncBox()[slot][button].currentText(), functionText);
    QCOMPARE(h.driver().btnFuncTypeBox()[slot][button].property("curType").toInt(),
             h.driver().btnFuncTypeBox()[slot][button].currentIndex());
    // The length of the function list shows that it was filled for the right type and not just
    // given a matching first entry.
    const int count = typeText == QStringLiteral("Mouse")     ? 5
                      : typeText == QStringLiteral("Teclado") ? 54
                                                              : 16;
    QCOMPARE(h.driver().btnFuncBox()[slot][button].count(), count);
    // Filling the boxes must not count as an edit, not even for the pump, whose unnamed code 2 has
    // to stay in the table while another name is shown.
    QVERIFY(h.nothingToSave());
}

// Changing the type rewrites only the type byte. Code 113 survives the detour through mouse and
// gamepad, so returning to keyboard finds Q again and leaves nothing to save.
void tst_mainwindow_buttons::switchingTypeAndBackRestoresKey()
{
    QComboBox &type = h.driver().btnFuncTypeBox()[1][1];
    QComboBox &function = h.driver().btnFuncBox()[1][1];
    type.setCurrentIndex(0);
    QCOMPARE(function.currentText(), QStringLiteral("Clic izquierdo"));
    QCOMPARE(function.count(), 5);
    QCOMPARE(workingByte(1, 1, 0), 0);
    QCOMPARE(workingByte(1, 1, 1), 113); // the code waits for the user's choice
    QVERIFY(!h.nothingToSave());
    type.setCurrentIndex(2);
    QCOMPARE(function.currentText(), QStringLiteral("Botón A"));
    type.setCurrentIndex(1);
    QCOMPARE(function.currentText(), QStringLiteral("Q"));
    QVERIFY(h.nothingToSave());
}

// The trigger starts as type 0, code 1. Only its type is changed, so the gun ends up with 2 and 1:
// the name the function box falls back to is not written to the code byte.
void tst_mainwindow_buttons::switchingTypeAndSavingSendsOldCode()
{
    h.driver().btnFuncTypeBox()[0][0].setCurrentIndex(2);
    QCOMPARE(h.driver().btnFuncBox()[0][0].currentText(), QStringLiteral("Botón A"));
    const QStringList boxes = h.save();
    QCOMPARE(boxes.size(), 1); // no closing advice for button functions
    const SimConfig stored = h.gun->committed();
    QCOMPARE(int(stored.buttons[0][0]), 2);
    QCOMPARE(int(stored.buttons[0][1]), 1);
    QCOMPARE(h.gun->commitCount(), 1);
    QVERIFY(h.nothingToSave());
    h.window.reset(); // the next test starts from a fresh gun
}

void tst_mainwindow_buttons::pickingFunctionStoresCode_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("code");
    QTest::newRow("Q") << 1 << "Q" << 113;
    QTest::newRow("F12") << 1 << "F12" << 205;
    QTest::newRow("coin") << 1 << "Moneda del jugador" << 254;
    QTest::newRow("d-pad right") << 2 << "Cruceta derecha" << 18;
    QTest::newRow("forward button") << 0 << "Botón lateral adelante" << 16;
}

// Button 5 is not among the known slots, so it starts from the gun's defaults. A new row must pick
// a function that differs from that default, or the expected change in functions[0] would not
// appear.
void tst_mainwindow_buttons::pickingFunctionStoresCode()
{
    QFETCH(int, type);
    QFETCH(QString, name);
    QFETCH(int, code);
    const int button = 5, slot = 0;
    const ModelSnapshot before = ModelSnapshot::take();
    h.driver().btnFuncTypeBox()[slot][button].setCurrentIndex(type);
    QComboBox &function = h.driver().btnFuncBox()[slot][button];
    // findText() needs the exact name; a missing one gives -1, which empties the box instead of
    // choosing a function.
    function.setCurrentIndex(function.findText(name));
    QCOMPARE(int(workingByte(button, slot, 0)), type);
    QCOMPARE(int(workingByte(button, slot, 1)), code);
    // Only that slot's two bytes of the working row changed.
    QCOMPARE(ModelSnapshot::take().differences(before),
             QStringList{QStringLiteral("functions[0]")});
    // Halving the index groups type and code into pairs: with an offset of 10, bytes 10 and 11 are
    // skipped and all others must be unchanged.
    for (int i = 0; i < App_Common::inputFuncRowSize; ++i)
        if (i / 2 != App_Common::inputFuncOffset(button, slot) / 2)
            QCOMPARE(App_Common::inputFuncTable[0][i], before.functions[0][i]);
    h.window.reset();
}

// Going back to mode 0 clears the unsaved state because 0 is the mode the gun was loaded with, so
// the window can stay in use.
void tst_mainwindow_buttons::stickModeStored()
{
    h.driver().find<QComboBox>("aStickModeBox")->setCurrentIndex(2);
    QCOMPARE(guiWindow::Setting(guiWindow::SettingKey::AnalogMode), 2);
    QVERIFY(!h.nothingToSave());
    h.driver().find<QComboBox>("aStickModeBox")->setCurrentIndex(0);
    QVERIFY(h.nothingToSave());
}

ZELTA_TEST_MAIN(tst_mainwindow_buttons)
#include "tst_mainwindow_buttons.moc"
