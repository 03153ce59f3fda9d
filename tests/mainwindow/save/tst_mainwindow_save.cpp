// Saving: the confirmation, the upload against the substitute gun, the refreshed baselines,
// the closing advice, and a failing gun that leaves every change pending.
#include "testmain.h"
#include "windowharness.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QSpinBox>
#include <QTabWidget>

namespace {

// Common beginning of the advice box. closingAdvice() appends the ending from its data row, so the
// text has to keep its final space.
const char kAdvice[] = "Cuando termines de configurar, desconectá la pistola del USB y volvé a "
                       "conectarla.\nPodés seguir configurando. Al reconectarla se terminan de "
                       "aplicar los cambios en ";

// Bits, so a data row can ask for several edits at once: ProductName | Pin is 2 | 4 = 6, and
// edit() tests each bit on its own.
enum Edit
{
    ButtonFunction = 1,
    ProductName = 2,
    Pin = 4
};

} // namespace

// One harness serves the whole run, because Qt Test calls the slots on a single object. init()
// runs before each test and each data row and connects again, so no test inherits another's
// pending changes.
class tst_mainwindow_save : public QObject
{
    Q_OBJECT

private:
    WindowHarness h;

    void edit(int edits)
    {
        // Stepping to the next of three types, 0 to 1, 1 to 2 and 2 to 0, gives a real change
        // whatever the gun was downloaded with.
        if (edits & ButtonFunction)
            h.driver().btnFuncTypeBox()[0][1].setCurrentIndex(
                (h.driver().btnFuncTypeBox()[0][1].currentIndex() + 1) % 3);
        // setText() does not emit textEdited(), which Qt keeps for typing by the user, so the
        // signal is sent by hand with the same text.
        if (edits & ProductName) {
            h.driver().find<QLineEdit>("productNameInput")->setText(QStringLiteral("Pistola Ñ"));
            emit h.driver()
                .find<QLineEdit>("productNameInput")
                ->textEdited(QStringLiteral("Pistola Ñ"));
        }
        if (edits & Pin) // the trigger loses its pin
            h.driver().pinBoxes().at(guiWindow::InputPin(0))->setCurrentIndex(0);
    }

private slots:
    void init();
    void answeringNoChangesNothing();
    void savedGunEqualsScreen();
    void closingAdvice_data();
    void closingAdvice();
    void failingGunLeavesChangesPending_data();
    void failingGunLeavesChangesPending();
    void defaultPinsBaselineUnmapped();
    void liveMessagesDuringTheSaveAreShownAfterIt();
};

void tst_mainwindow_save::init()
{
    QVERIFY(h.connect());
    QVERIFY(h.nothingToSave());
}

void tst_mainwindow_save::answeringNoChangesNothing()
{
    h.driver().find<QSpinBox>("rumbleIntensityBox")->setValue(100);
    // Taken after the edit, so the later comparison shows that the edit is still pending, not
    // undone, once the user has answered no.
    const ModelSnapshot before = ModelSnapshot::take();
    // Drops what the connection itself sent to the gun, so that whatever is in received()
    // afterwards could only come from the cancelled save.
    h.gun->clearReceived();
    const QStringList boxes = h.save(QMessageBox::No);
    QCOMPARE(boxes,
             QStringList{QStringLiteral("¿Están bien estos ajustes?\nEstos ajustes se guardarán en "
                                        "tu pistola. ¿Está bien?")});
    QCOMPARE(h.status(), QStringLiteral("Se canceló el guardado."));
    QCOMPARE(ModelSnapshot::take().differences(before), QStringList());
    QCOMPARE(h.saveText(), QStringLiteral("Guardar y enviar ajustes"));
    QVERIFY(h.gun->received().isEmpty());
    QCOMPARE(h.gun->commitCount(), 0);
}

void tst_mainwindow_save::savedGunEqualsScreen()
{
    const WindowDriver d = h.driver();
    d.find<QSpinBox>("rumbleIntensityBox")->setValue(100);
    d.find<QCheckBox>("holdToPauseToggle")->setChecked(true);
    d.find<QSpinBox>("neopixelStrandLengthBox")->setValue(30);
    // The first index, 1, picks bytes 2 * 1 for the type and 2 * 1 + 1 for the function in the
    // record of button 4, as checked below. The type is set first because F5 is looked up in the
    // function list as it stands after that.
    QComboBox &function = h.driver().btnFuncBox()[1][4];
    h.driver().btnFuncTypeBox()[1][4].setCurrentIndex(1);
    function.setCurrentIndex(function.findText(QStringLiteral("F5")));
    edit(ProductName);

    QList<bool> locked;
    // Samples the window at each progress signal of the upload: an entry is true if the tabs and
    // the gun selector are both disabled and the serial link is marked as in use.
    QObject::connect(&h.driver().serialPort(), &AppSerial::Serial_ProgressUpdate, h.window.get(),
                     [&](const int &, const char *) {
                         locked << (!d.find<QTabWidget>("tabWidget")->isEnabled() &&
                                    !d.find<QComboBox>("comPortSelector")->isEnabled() &&
                                    h.driver().serialActive());
                     });
    const QStringList boxes = h.save();
    QCOMPARE(boxes.size(), 2);
    // Needed besides the next check: an empty list contains no false either, so that check would
    // pass without a single progress signal.
    QVERIFY(!locked.isEmpty());
    QVERIFY(!locked.contains(false));
    QCOMPARE(h.gun->commitCount(), 1);

    // What the gun stores is what the screen shows.
    const SimConfig stored = h.gun->committed();
    // The positions in the gun's tables are written out as numbers instead of being taken from the
    // program's keys, so a value sent to the wrong place is noticed.
    QCOMPARE(stored.settings[0], d.find<QSpinBox>("rumbleIntensityBox")->value());
    QCOMPARE(stored.settings[6], d.find<QSpinBox>("neopixelStrandLengthBox")->value());
    QCOMPARE(bool(stored.toggles[5]), d.find<QCheckBox>("holdToPauseToggle")->isChecked());
    QCOMPARE(int(stored.buttons[4][2]), 1);
    QCOMPARE(int(stored.buttons[4][3]), 198); // F5
    // The name travels as Latin-1: Ñ is the single byte 0xD1, so the nine characters are nine
    // bytes. UTF-8 would need ten.
    QCOMPARE(stored.productName, QByteArray("Pistola \xD1"));
    QCOMPARE(QString::fromLatin1(stored.productName),
             d.find<QLineEdit>("productNameInput")->text());
    for (int i = 0; i < App_Common::boolSettingsCount; ++i)
        QCOMPARE(bool(stored.toggles[i]), App_Common::boolSettings[0][i]);
    for (int i = 0; i < App_Common::settingsTableCount; ++i)
        QCOMPARE(stored.settings[i], App_Common::settingsTable[0][i]);
    // The program keeps the functions in one flat row, six values per button: button 4, value 3 is
    // at 6 * 4 + 3 = 27.
    for (int b = 0; b < App_Common::inputFuncEditableButtons; ++b)
        for (int k = 0; k < 6; ++k)
            QCOMPARE(stored.buttons[b][k], App_Common::inputFuncTable[0][6 * b + k]);
    for (int i = 0; i < App_Common::inputsCount; ++i)
        QCOMPARE(int(stored.pins[i]), guiWindow::InputPin(i));
    QCOMPARE(int(stored.productId), int(App_Common::tinyUSBtable.productId));

    // Baselines refreshed: nothing left to save, the notice gone, the window unlocked.
    const ModelSnapshot now = ModelSnapshot::take();
    QCOMPARE(std::memcmp(now.toggles[0], now.toggles[1], sizeof now.toggles[0]), 0);
    QCOMPARE(std::memcmp(now.settings[0], now.settings[1], sizeof now.settings[0]), 0);
    QCOMPARE(std::memcmp(now.functions[0], now.functions[1], sizeof now.functions[0]), 0);
    QCOMPARE(std::memcmp(&now.usb[0], &now.usb[1], sizeof now.usb[0]), 0);
    QCOMPARE(now.pins[0], now.pins[1]);
    QVERIFY(h.nothingToSave());
    QVERIFY(d.find<QLabel>("pixelChangeNotice")->isHidden());
    QCOMPARE(h.status(), QStringLiteral("¡Ajustes enviados con éxito!"));
    QVERIFY(d.find<QTabWidget>("tabWidget")->isEnabled());
    QVERIFY(d.find<QComboBox>("comPortSelector")->isEnabled());
    QVERIFY(!h.driver().serialActive());
    QVERIFY(h.driver().progressBar()->isHidden());
    QCOMPARE(d.find<QLabel>("boardLabel")->text(), QStringLiteral("Pistola Ñ | ZELTA Mk0"));
}

void tst_mainwindow_save::closingAdvice_data()
{
    QTest::addColumn<int>("edits");
    QTest::addColumn<QString>("advice"); // empty: no advice box
    QTest::newRow("identity only") << int(ProductName) << "el ID o nombre.";
    QTest::newRow("pins only") << int(Pin) << "los pines.";
    QTest::newRow("both") << int(ProductName | Pin) << "el ID o nombre y los pines.";
    QTest::newRow("button functions only") << int(ButtonFunction) << "";
    QTest::newRow("everything") << int(ProductName | Pin | ButtonFunction)
                                << "el ID o nombre y los pines.";
}

void tst_mainwindow_save::closingAdvice()
{
    QFETCH(int, edits);
    QFETCH(QString, advice);
    edit(edits);
    // Makes sure the edit registered; otherwise finding nothing to save at the end would prove
    // nothing.
    QVERIFY(!h.nothingToSave());
    const QStringList boxes = h.save();
    if (advice.isEmpty()) {
        QCOMPARE(boxes.size(), 1);
    } else {
        QCOMPARE(boxes.size(), 2);
        QCOMPARE(boxes.at(1), QString::fromUtf8(kAdvice) + advice);
    }
    QVERIFY(h.nothingToSave());
    QCOMPARE(h.gun->commitCount(), 1);
}

// The command tells which of the gun's commands the fault is for. The last row picks 0xFC, the
// save itself; the others pass 0.
void tst_mainwindow_save::failingGunLeavesChangesPending_data()
{
    QTest::addColumn<int>("fault");
    QTest::addColumn<int>("command");
    QTest::newRow("save not confirmed") << int(SimFault::NoSaveConfirm) << 0;
    QTest::newRow("every echo wrong") << int(SimFault::WrongEcho) << 0;
    QTest::newRow("no answer to the save") << int(SimFault::NoReply) << 0xFC;
}

void tst_mainwindow_save::failingGunLeavesChangesPending()
{
    QFETCH(int, fault);
    QFETCH(int, command);
    edit(ProductName | ButtonFunction);
    h.driver().find<QSpinBox>("rumbleIntensityBox")->setValue(100);
    // Taken with the three edits pending. An equal snapshot after the failure means that neither
    // the working copy nor the baseline moved, so the edits still count as changes.
    const ModelSnapshot before = ModelSnapshot::take();
    h.gun->setFault(SimFault(fault), quint8(command));

    const QStringList boxes = h.save();
    QCOMPARE(boxes.size(), 1); // the confirmation only: no closing advice
    QCOMPARE(ModelSnapshot::take().differences(before), QStringList());
    QCOMPARE(h.saveText(), QStringLiteral("Guardar y enviar ajustes"));
    QVERIFY(h.driver().find<QPushButton>("confirmButton")->isEnabled());
    QVERIFY2(h.status().startsWith(QStringLiteral("No se pudieron guardar los ajustes")),
             qPrintable(h.status()));
    QVERIFY(h.driver().find<QTabWidget>("tabWidget")->isEnabled());
    QVERIFY(h.driver().find<QComboBox>("comPortSelector")->isEnabled());
    QVERIFY(!h.driver().serialActive());
    QVERIFY(h.driver().progressBar()->isHidden());
    QCOMPARE(h.gun->commitCount(), 0);

    // The changes are still there to be saved once the gun behaves.
    h.gun->clearFaults();
    // No edit is repeated before this second save. Its two boxes are the confirmation and the
    // advice, due because the name changed.
    QCOMPARE(h.save().size(), 2);
    QCOMPARE(h.gun->commitCount(), 1);
    QCOMPARE(h.gun->committed().productName, QByteArray("Pistola \xD1"));
    QVERIFY(h.nothingToSave());
}

void tst_mainwindow_save::defaultPinsBaselineUnmapped()
{
    QVERIFY(h.connect(SimConfig::factory())); // custom pins off
    // Adds to the value shown, so there is a real change whatever length the factory settings
    // hold. A plain setting calls for no advice, hence the single box.
    h.driver()
        .find<QSpinBox>("rumbleLengthBox")
        ->setValue(h.driver().find<QSpinBox>("rumbleLengthBox")->value() + 10);
    QCOMPARE(h.save().size(), 1);
    // As the gun reports it without custom pins.
    for (auto it = App_Common::inputsMap_orig.cbegin(); it != App_Common::inputsMap_orig.cend();
         ++it)
        QCOMPARE(int(it.value()), -1);
    QVERIFY(h.nothingToSave());
}

// The gun reports a button and the stick just before it confirms the save: the save succeeds
// and, once it is over, both are shown as if they had come then.
void tst_mainwindow_save::liveMessagesDuringTheSaveAreShownAfterIt()
{
    h.driver().find<QSpinBox>("rumbleIntensityBox")->setValue(100);
    // The fault is tied to the save command, so the live messages arrive while the window still
    // waits for the answer to it.
    h.gun->setFault(SimFault::LiveFirst, 0xFC);
    QCOMPARE(h.save().size(), 1);
    QCOMPARE(h.status(), QStringLiteral("¡Ajustes enviados con éxito!"));
    QCOMPARE(h.gun->commitCount(), 1);
    QCOMPARE(h.driver().testLabels().at(3)->styleSheet(),
             QStringLiteral("background-color: #FF0000; font: bold"));
    // 291 is 0x0123 and 1110 is 0x0456, so bytes read in the wrong order would show other numbers.
    QCOMPARE(h.driver().find<QLabel>("aPosLabel")->text(), QStringLiteral("291 , 1110"));
    QVERIFY(h.driver().serialPort().TakeLiveAside().isEmpty());
}

ZELTA_TEST_MAIN(tst_mainwindow_save)
#include "tst_mainwindow_save.moc"
