// The pins tab against the substitute gun: selectors per board, the one-pin-per-function rule,
// the I2C channel checks, the groups that follow the pin map, custom pins, presets, and the
// event filter (pin highlight, help panels, wheel).
#include "pinfixture.h"
#include "testmain.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QStandardItemModel>
#include <QSvgRenderer>
#include <QWheelEvent>

namespace {

// The four message texts are compared whole with the status line in i2cChecksFreeTheOlderPin, so a
// change of wording, accent or punctuation in the app has to be repeated here.
const QString kCameraChannel = QStringLiteral(
    "¡Los pines de la cámara no están en el mismo canal I2C! Revisá el mapeo de los pines de la "
    "cámara.");
const QString kPeriphChannel =
    QStringLiteral("¡Los pines de periféricos no están en el mismo canal I2C! Revisá el mapeo de "
                   "los pines de periféricos.");
// Only the start of the message. Each clash row appends the function that lost its pin, as in "SDA
// de la cámara.", so the trailing space belongs to the text.
const QString kClash =
    QStringLiteral("¡Los pines de datos de la cámara y de periféricos chocan! Volvé a mapear el ");

// Gives item indexes, not function numbers, in ascending order, so the result compares directly
// with a list written in that order. The box must use a QStandardItemModel, the default of
// QComboBox, because the enabled state is read from the model's items.
QList<int> disabledItems(QComboBox *box)
{
    QList<int> off;
    auto *model = qobject_cast<QStandardItemModel *>(box->model());
    for (int i = 0; i < box->count(); ++i)
        if (!model->item(i)->isEnabled())
            off.append(i);
    return off;
}

// Draws what the renderer holds at this moment, at a fixed size, so that two pictures can be
// compared pixel by pixel with ==. The fill is needed because a new QImage has undefined contents:
// without it two drawings of the same picture could differ.
QImage renderPicture(QSvgWidget &picture)
{
    QImage img(200, 400, QImage::Format_ARGB32);
    img.fill(Qt::black);
    QPainter p(&img);
    picture.renderer()->render(&p);
    return img;
}

// One notch towards the user: Qt counts in eighths of a degree, so -120 is 15 degrees. sendEvent
// delivers at once and passes through the widget's event filters, so callers can check the index
// on the next line.
bool sendWheel(QWidget *w)
{
    const QPointF at(w->width() / 2.0, w->height() / 2.0);
    QWheelEvent wheel(at, w->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    return QApplication::sendEvent(w, &wheel);
}

} // namespace

// Each test describes a gun in a SimConfig, connects to it through the fixture and then works the
// window's own widgets. Most results are checked on both sides: the selector's index and the pin
// map read by pinOf or mappedPins. A selector's index is the function number plus one, because
// item 0 is "Sin asignar".
class tst_PinEditor : public QObject
{
    Q_OBJECT

    PinFixture f;

private slots:
    // Qt Test calls this after each test and each data row, also when a check has failed, so every
    // connect starts with the previous session closed.
    void cleanup() { f.close(); }

    // The last column lists item indexes, one above the function numbers. GPIO 0 of the Pico
    // carries only SDA and is not analog, so both SCL items (26, 28) and the three analog ones (29
    // to 31) are off. The caption's colour tells the channel: blue for I2C0, orange for I2C1,
    // purple for either, none without I2C.
    void selectorsFollowPinCapabilities_data()
    {
        QTest::addColumn<QByteArray>("board");
        QTest::addColumn<int>("pin");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QList<int>>("disabled");
        // Items: 25 Cámara SDA, 26 Cámara SCL, 27 Periféricos SDA, 28 Periféricos SCL,
        // 29-31 stick X, stick Y, temperature sensor.
        QTest::newRow("I2C0 data")
            << QByteArray("rpipico") << 0 << "<font color=#0099FF>«GPIO0»</font>"
            << QList<int>{26, 28, 29, 30, 31};
        QTest::newRow("I2C1 clock")
            << QByteArray("rpipico") << 3 << "<font color=#FF8800>«GPIO3»</font>"
            << QList<int>{25, 27, 29, 30, 31};
        // The 26 in the list is the item "Cámara SCL", not the pin. GPIO 26 has data and analog,
        // so just the two clock items are off.
        QTest::newRow("I2C1 data, analog")
            << QByteArray("rpipico") << 26 << "<font color=#FF8800>«GPIO26»</font>"
            << QList<int>{26, 28};
        QTest::newRow("analog, no I2C")
            << QByteArray("rpipico") << 28 << "«GPIO28»" << QList<int>{25, 26, 27, 28};
        // An empty list means that this pin can take any function: either I2C line on either
        // channel, and the analog ones.
        QTest::newRow("any channel, analog")
            << QByteArray("waveshare-esp32-s3-pico") << 1 << "<font color=#BE00B0>«GPIO1»</font>"
            << QList<int>{};
        QTest::newRow("any channel, digital")
            << QByteArray("waveshare-esp32-s3-pico") << 11 << "<font color=#BE00B0>«GPIO11»</font>"
            << QList<int>{29, 30, 31};
    }

    void selectorsFollowPinCapabilities()
    {
        QFETCH(QByteArray, board);
        QFETCH(int, pin);
        QFETCH(QString, caption);
        QFETCH(QList<int>, disabled);
        // The second argument turns custom pins on. Without a pin list no function is assigned, so
        // what is disabled depends on the pin alone.
        QVERIFY(f.connect(PinFixture::config(board, true)));
        // The board's table sets the number of selectors and labels, one for each entry, including
        // pins with no place on the board.
        const int pins =
            App_Common::SVPresets.boardPositions.value(QString::fromLatin1(board)).size();
        QCOMPARE(f.driver().pinBoxes().size(), pins);
        QCOMPARE(f.driver().pinLabels().size(), pins);
        QComboBox *box = f.box(pin);
        // "Sin asignar" plus functions 0 to 30, with the temperature sensor last at index 31.
        QCOMPARE(box->count(), 32);
        QCOMPARE(box->itemText(0), QStringLiteral("Sin asignar"));
        QCOMPARE(box->itemText(31), QStringLiteral("Sensor de temperatura"));
        QCOMPARE(box->property("slot").toInt(), pin);
        // 0 marks a pin selector. Controls with a help panel carry other values, as in
        // hoveringAControlShowsItsHelp.
        QCOMPARE(box->property("trackable").toInt(), 0);
        QCOMPARE(disabledItems(box), disabled);
        QLabel *label = f.driver().pinLabels().at(pin);
        QCOMPARE(label->text(), caption);
        // No function is on the pin here, and its label is greyed to match.
        QVERIFY(!label->isEnabled());
        QVERIFY(label->toolTip().startsWith(QStringLiteral("Pin GPIO n.º %1.\n\n").arg(pin)));
    }

    // The side columns mirror each other: selector then label on the left, label then selector on
    // the right. The centre row puts the label above its selector, so there the pin's order is the
    // column and not the row.
    void selectorsArePlacedByPosition()
    {
        QVERIFY(f.connect(PinFixture::config("adafruitItsyRP2040", true)));
        const WindowDriver d(f.window);
        // GPIO 12 is L14, GPIO 0 R13, GPIO 5 the first pin of the centre row.
        QCOMPARE(d.find<QGridLayout>("PinsLeft")->itemAtPosition(14, 0)->widget(), f.box(12));
        QCOMPARE(d.find<QGridLayout>("PinsLeft")->itemAtPosition(14, 1)->widget(),
                 f.driver().pinLabels().at(12));
        QCOMPARE(d.find<QGridLayout>("PinsRight")->itemAtPosition(13, 0)->widget(),
                 f.driver().pinLabels().at(0));
        QCOMPARE(d.find<QGridLayout>("PinsRight")->itemAtPosition(13, 1)->widget(), f.box(0));
        QCOMPARE(d.find<QGridLayout>("PinsCenterSub")->itemAtPosition(0, 1)->widget(),
                 f.driver().pinLabels().at(5));
        QCOMPARE(d.find<QGridLayout>("PinsCenterSub")->itemAtPosition(1, 1)->widget(), f.box(5));
        // Rows without a pin keep a selector's height; GPIO 13 has no place and no grid cell.
        QCOMPARE(d.find<QGridLayout>("PinsLeft")->rowMinimumHeight(1), 25);
        // Row 14 holds GPIO 12, whose selector already gives it its height, so no minimum is set.
        QCOMPARE(d.find<QGridLayout>("PinsLeft")->rowMinimumHeight(14), 0);
        // indexOf gives -1 for a widget that the layout does not hold.
        QVERIFY(d.find<QGridLayout>("PinsLeft")->indexOf(f.box(13)) < 0 &&
                d.find<QGridLayout>("PinsRight")->indexOf(f.box(13)) < 0);
        // isHidden reads the widget's own flag, so the result does not depend on whether the
        // window is on screen.
        QVERIFY(f.box(13)->isHidden());
    }

    void populationShowsTheGunsPins()
    {
        // The pairs are function first, pin second, the same order as in mappedPins.
        QVERIFY(f.connect(PinFixture::config("rpipico", true, {{inTrigger, 2}, {inCamSDA, 0}})));
        QCOMPARE(f.box(2)->currentIndex(), inTrigger + 1);
        QCOMPARE(f.box(0)->currentIndex(), inCamSDA + 1);
        // GPIO 15 is the trigger's pin in this board's default layout. It stays empty here because
        // a custom map replaces the default and is not merged with it.
        QCOMPARE(f.box(15)->currentIndex(), 0);
        QVERIFY(f.box(2)->isEnabled());
        QCOMPARE(PinFixture::mappedPins(), (QMap<int, int>{{inTrigger, 2}, {inCamSDA, 0}}));
        // Filling the selectors from the gun must not count as a change by the user.
        QCOMPARE(f.driver().find<QPushButton>("confirmButton")->text(),
                 QStringLiteral("[Nada para guardar]"));
    }

    void functionMovesToItsNewPin()
    {
        QVERIFY(f.connect(PinFixture::config("rpipico", true, {{inTrigger, 2}})));
        f.assign(5, inTrigger);
        QCOMPARE(f.box(2)->currentIndex(), 0);
        // The property counts like the index, 0 for no function, and has to be reset with it, or
        // the two would disagree about a pin that is free.
        QCOMPARE(f.box(2)->property("prevMapping").toInt(), 0);
        QCOMPARE(f.box(5)->currentIndex(), inTrigger + 1);
        QCOMPARE(PinFixture::pinOf(inTrigger), 5);
        // Replacing a pin's function frees the old one.
        f.assign(5, 1);
        // pinOf gives -1 for a function without a pin. Function 1 took GPIO 5, and the trigger
        // does not fall back to GPIO 2.
        QCOMPARE(PinFixture::pinOf(inTrigger), -1);
        QCOMPARE(PinFixture::pinOf(1), 5);
        // Function -1 is item 0, "Sin asignar".
        f.assign(5, -1);
        QCOMPARE(PinFixture::pinOf(1), -1);
        QVERIFY(PinFixture::mappedPins().isEmpty());
    }

    // Two rules are tried: the SDA and SCL of one bus must share a channel, and the same line of
    // the two buses must not. The old function comes with the gun's map and the new one is chosen
    // in the window. On a conflict the new choice stays and the old one loses its pin.
    void i2cChecksFreeTheOlderPin_data()
    {
        QTest::addColumn<QByteArray>("board");
        QTest::addColumn<int>("oldInput");
        QTest::addColumn<int>("oldPin");
        QTest::addColumn<int>("newInput");
        QTest::addColumn<int>("newPin");
        QTest::addColumn<bool>("freed");
        QTest::addColumn<QString>("message");
        // Pico: GPIO 0/4 I2C0 SDA, 1/5 I2C0 SCL, 2 I2C1 SDA, 3 I2C1 SCL.
        QTest::newRow("camera pair split")
            << QByteArray("rpipico") << inCamSDA << 0 << inCamSCL << 3 << true << kCameraChannel;
        QTest::newRow("camera pair together")
            << QByteArray("rpipico") << inCamSDA << 0 << inCamSCL << 1 << false << QString();
        // The clock sits on GPIO 3 (I2C1) and the data goes to GPIO 0 (I2C0). The pair is split
        // whichever of the two lines was placed first.
        QTest::newRow("peripheral pair split")
            << QByteArray("rpipico") << inPerSCL << 3 << inPerSDA << 0 << true << kPeriphChannel;
        QTest::newRow("peripheral SDA on camera's channel")
            << QByteArray("rpipico") << inCamSDA << 0 << inPerSDA << 4 << true
            << kClash + "SDA de la cámara.";
        // GPIO 2 and 10 are both I2C1 data. The message names the peripherals' line, the older
        // one, since that is what the user has to map again.
        QTest::newRow("camera SDA on peripherals' channel")
            << QByteArray("rpipico") << inPerSDA << 2 << inCamSDA << 10 << true
            << kClash + "SDA de periféricos.";
        QTest::newRow("camera SCL on peripherals' channel")
            << QByteArray("rpipico") << inPerSCL << 3 << inCamSCL << 7 << true
            << kClash + "SCL de periféricos.";
        QTest::newRow("peripheral SCL on camera's channel")
            << QByteArray("rpipico") << inCamSCL << 1 << inPerSCL << 5 << true
            << kClash + "SCL de la cámara.";
        // GPIO 0 is on I2C0 and GPIO 2 on I2C1, so each bus has a channel of its own and both
        // functions stay.
        QTest::newRow("buses on different channels")
            << QByteArray("rpipico") << inCamSDA << 0 << inPerSDA << 2 << false << QString();
        // Every pin of this board takes either channel: no check at all.
        QTest::newRow("any-channel pin") << QByteArray("waveshare-esp32-s3-pico") << inCamSDA << 4
                                         << inPerSDA << 1 << false << QString();
    }

    void i2cChecksFreeTheOlderPin()
    {
        QFETCH(QByteArray, board);
        QFETCH(int, oldInput);
        QFETCH(int, oldPin);
        QFETCH(int, newInput);
        QFETCH(int, newPin);
        QFETCH(bool, freed);
        QFETCH(QString, message);
        QVERIFY(f.connect(PinFixture::config(board, true, {{oldInput, oldPin}})));
        // Connecting may leave a text in the status line. Cleared first, an empty expected message
        // proves that the assignment itself wrote nothing.
        f.clearStatus();
        f.assign(newPin, newInput);
        QCOMPARE(PinFixture::pinOf(newInput), newPin);
        QCOMPARE(f.box(newPin)->currentIndex(), newInput + 1);
        // In the first row camera SDA goes from GPIO 0 to -1 and that selector to index 0, while
        // camera SCL stays on GPIO 3.
        QCOMPARE(PinFixture::pinOf(oldInput), freed ? -1 : oldPin);
        QCOMPARE(f.box(oldPin)->currentIndex(), freed ? 0 : oldInput + 1);
        QCOMPARE(f.status(), message);
    }

    void rumbleGroupFollowsItsPin()
    {
        SimConfig cfg = PinFixture::config("rpipico", true, {{inRumble, 17}, {inTrigger, 15}});
        cfg.toggles[PinFixture::kRumble] = 1;
        cfg.toggles[PinFixture::kRumbFFB] = 1;
        QVERIFY(f.connect(cfg));
        const WindowDriver d(f.window);
        QVERIFY(d.find<QCheckBox>("rumbleToggle")->isChecked() &&
                d.find<QCheckBox>("rumbleFFToggle")->isChecked());
        QVERIFY(d.find<QGroupBox>("rumbleFFBox")->isEnabled() &&
                d.find<QGroupBox>("forceFeedbackBox")->isEnabled());
        // Taking the pin away switches both options off as well as disabling their groups, so no
        // option stays on for a motor without a pin.
        f.assign(17, -1);
        QVERIFY(!d.find<QCheckBox>("rumbleToggle")->isChecked());
        QVERIFY(!d.find<QCheckBox>("rumbleFFToggle")->isChecked());
        QVERIFY(!d.find<QGroupBox>("rumbleFFBox")->isEnabled());
        QVERIFY(!d.find<QGroupBox>("forceFeedbackBox")->isEnabled());
        f.assign(17, inRumble);
        QVERIFY(d.find<QGroupBox>("rumbleFFBox")->isEnabled() &&
                d.find<QGroupBox>("forceFeedbackBox")->isEnabled());
        // The pin's return makes the groups available again but does not restore the old choices:
        // the user has to tick them.
        QVERIFY(!d.find<QCheckBox>("rumbleToggle")->isChecked() &&
                !d.find<QCheckBox>("rumbleFFToggle")->isChecked());
    }

    // The group column holds object names, looked up with findChild in the test.
    void groupsFollowThePinMap_data()
    {
        QTest::addColumn<QList<int>>("inputs");
        QTest::addColumn<QString>("group");
        QTest::newRow("neopixel") << QList<int>{inNeoPixel} << "neopixelGroupBox";
        QTest::newRow("RGB LED") << QList<int>{inRed, inGreen, inBlue} << "commonAnodeToggle";
        QTest::newRow("peripherals bus") << QList<int>{inPerSDA, inPerSCL} << "i2cGroup";
        QTest::newRow("analog stick") << QList<int>{inStickX, inStickY} << "aStickFuncBox";
        QTest::newRow("temperature") << QList<int>{inTemp} << "solenoidTempBox";
        QTest::newRow("solenoid") << QList<int>{inSolenoid} << "solenoidFFBox";
    }

    // Each group is enabled exactly while all its functions have a pin.
    void groupsFollowThePinMap()
    {
        QFETCH(QList<int>, inputs);
        QFETCH(QString, group);
        QVERIFY(f.connect(PinFixture::config("rpipico", true)));
        // Looked up as a plain QWidget because the rows name different kinds of widget and only
        // the enabled state matters.
        auto *w = f.window->findChild<QWidget *>(group);
        QVERIFY(w);
        // Its own state: some sit inside groups that other pins switch.
        const auto enabled = [w] {
            // isEnabled would also be false when an outer group is disabled, and would hide the
            // state of this one.
            return w->isEnabledTo(w->parentWidget());
        };
        QVERIFY(!enabled());
        // Pins that can carry every one of these functions (26, 27 analog I2C1, 18 I2C1 SDA).
        const QList<int> pins = {26, 27, 18, 28};
        // The check at the top of each round proves that part of a set is not enough: with red on
        // 26 and green on 27 the RGB group is still off until blue takes 18.
        for (int i = 0; i < inputs.size(); ++i) {
            QVERIFY(!enabled());
            // The peripherals get data on 26 and clock on 27, both I2C1, so the channel check does
            // not free the first while the second is assigned.
            const int pin = inputs.at(i) == inPerSCL ? 27 : pins.at(i);
            f.assign(pin, inputs.at(i));
            QCOMPARE(PinFixture::pinOf(inputs.at(i)), pin);
        }
        QVERIFY(enabled());
        // One function less is enough to disable the group, even with the others still in place.
        f.assign(PinFixture::pinOf(inputs.last()), -1);
        QVERIFY(!enabled());
    }

    // Rows are indexed by function number: giving function 12 a pin enables row 12, and freeing
    // the trigger's pin disables row 0.
    void buttonRowsFollowTheirInputs()
    {
        QVERIFY(f.connect(PinFixture::config("rpipico", true, {{inTrigger, 15}})));
        QVERIFY(f.driver().btnFuncRows().at(0)->isEnabled());
        QVERIFY(!f.driver().btnFuncRows().at(12)->isEnabled());
        f.assign(6, 12);
        QVERIFY(f.driver().btnFuncRows().at(12)->isEnabled());
        f.assign(15, -1);
        QVERIFY(!f.driver().btnFuncRows().at(0)->isEnabled());
    }

    void customPinsOffShowsTheDefaultLayout()
    {
        QVERIFY(f.connect(PinFixture::config("rpipico", true, {{inTrigger, 2}})));
        const WindowDriver d(f.window);
        QVERIFY(d.find<QAction>("actionExport_Custom_Layout")->isEnabled());
        d.find<QCheckBox>("customPinsEnabled")->setChecked(false);
        // One entry for each GPIO: the function number on that pin, or a negative number for none.
        const QList<int> layout = App_Common::SVPresets.boardLayouts.value("rpipico");
        QMap<int, int> expected;
        for (int p = 0; p < f.driver().pinBoxes().size(); ++p) {
            QVERIFY(!f.box(p)->isEnabled());
            // A function moves up by one to its item, and any negative entry ends at 0, "Sin
            // asignar", also one below -1.
            QCOMPARE(f.box(p)->currentIndex(), qMax(layout.at(p) + 1, 0));
            if (layout.at(p) >= 0)
                expected.insert(layout.at(p), p);
        }
        // The map has to follow the layout on display, and not just the selectors.
        QCOMPARE(PinFixture::mappedPins(), expected);
        // Export is offered only while the layout is a custom one.
        QVERIFY(!d.find<QAction>("actionExport_Custom_Layout")->isEnabled());
        // Back on: the gun's own custom layout returns.
        d.find<QCheckBox>("customPinsEnabled")->setChecked(true);
        QVERIFY(f.box(2)->isEnabled());
        QCOMPARE(PinFixture::mappedPins(), (QMap<int, int>{{inTrigger, 2}}));
        // Off and on again ends with the same map the gun has, so there is nothing to save.
        QCOMPARE(d.find<QPushButton>("confirmButton")->text(),
                 QStringLiteral("[Nada para guardar]"));
    }

    void customPinsOnStartsFromTheDefaultLayout()
    {
        QVERIFY(f.connect(PinFixture::config("rpipico", false)));
        // With custom pins off the default layout is shown but locked, with the trigger on GPIO
        // 15.
        QVERIFY(!f.box(15)->isEnabled());
        QCOMPARE(f.box(15)->currentIndex(), inTrigger + 1);
        f.driver().find<QCheckBox>("customPinsEnabled")->setChecked(true);
        QVERIFY(f.box(15)->isEnabled());
        QCOMPARE(f.box(15)->currentIndex(), inTrigger + 1);
        // Turning custom pins on copies the default layout into the map, so the user edits from a
        // working layout and not from an empty one.
        QCOMPARE(PinFixture::pinOf(inTrigger), 15);
        QCOMPARE(PinFixture::pinOf(inCamSDA), 20);
        QVERIFY(f.driver().find<QAction>("actionExport_Custom_Layout")->isEnabled());
        // The default layout is now a custom one: moving a pin keeps the rule.
        f.assign(3, inTrigger);
        // Moving the trigger to GPIO 3 frees 15, which shows that the copied functions count as
        // assigned.
        QCOMPARE(f.box(15)->currentIndex(), 0);
    }

    void presetIsAOneShotChooser()
    {
        QVERIFY(f.connect(PinFixture::config("adafruitItsyRP2040", false)));
        const WindowDriver d(f.window);
        QVERIFY(d.find<QComboBox>("presetsBox")->isEnabled());
        QCOMPARE(d.find<QComboBox>("presetsBox")->count(), 2);
        QCOMPARE(d.find<QComboBox>("presetsBox")->itemText(1), QStringLiteral("VORNE 1.1"));
        d.find<QComboBox>("presetsBox")->setCurrentIndex(1);
        // The gun was connected with custom pins off; choosing a preset turns them on.
        QVERIFY(d.find<QCheckBox>("customPinsEnabled")->isChecked());
        // The box returns to no selection once the preset is applied.
        QCOMPARE(d.find<QComboBox>("presetsBox")->currentIndex(), -1);
        // The position in the preset list is the same as the index in the box.
        const QList<int> vorne = App_Common::SVPresets.presetsOf("adafruitItsyRP2040").at(1).layout;
        for (int p = 0; p < f.driver().pinBoxes().size(); ++p)
            QCOMPARE(f.box(p)->currentIndex(), qMax(vorne.at(p) + 1, 0));
        QCOMPARE(PinFixture::pinOf(inTrigger), 10);
        QCOMPARE(PinFixture::pinOf(5), -1); // Button C has no pin in this preset
        // Choosing it again works the same way: nothing is left selected to block it.
        f.assign(10, -1);
        // A combo box signals a change only when the index differs. It stands at -1 here, so 1
        // counts as a new choice and the trigger's pin, just freed, comes back.
        d.find<QComboBox>("presetsBox")->setCurrentIndex(1);
        QCOMPARE(PinFixture::pinOf(inTrigger), 10);
        QCOMPARE(d.find<QComboBox>("presetsBox")->currentIndex(), -1);
    }

    void presetsHiddenForBoardsWithout()
    {
        QVERIFY(f.connect(PinFixture::config("rpipico", true)));
        // For a board without presets the box is disabled and empty.
        QVERIFY(!f.driver().find<QComboBox>("presetsBox")->isEnabled());
        QCOMPARE(f.driver().find<QComboBox>("presetsBox")->count(), 0);
    }

    void wheelOverSelectorsDoesNothing()
    {
        QVERIFY(f.connect(PinFixture::config("rpipico", true, {{inTrigger, 2}})));
        f.window->show();
        // Without the filter the wheel would change the choice.
        QComboBox plain;
        plain.addItems({"a", "b", "c"});
        // The middle of three items leaves room to move in either direction.
        plain.setCurrentIndex(1);
        plain.show();
        sendWheel(&plain);
        // The control case: it proves that the simulated wheel does change an unfiltered box,
        // without which the checks below would pass for nothing.
        QVERIFY(plain.currentIndex() != 1);

        // One selector of each kind: pin, button function, function type and stick mode.
        QList<QComboBox *> boxes = {f.box(2), &f.driver().btnFuncBox()[0][0],
                                    &f.driver().btnFuncTypeBox()[1][3],
                                    f.driver().find<QComboBox>("aStickModeBox")};
        for (QComboBox *box : boxes) {
            const int before = box->currentIndex();
            sendWheel(box);
            QCOMPARE(box->currentIndex(), before);
        }
        // The pin map is untouched too, so no change was made and undone on the way.
        QCOMPARE(PinFixture::pinOf(inTrigger), 2);
    }

    void hoveringAPinLightsItUp()
    {
        QVERIFY(f.connect(PinFixture::config("rpipico", true)));
        guiWindow &w = *f.window;
        const WindowDriver d(w);
        // The reference picture, taken before any pin is lit.
        const QImage plain = renderPicture(d.boardPicture());
        QEvent enter(QEvent::Enter);
        // Sent straight to the selector, the event reaches the filter without a real pointer.
        QApplication::sendEvent(f.box(5), &enter);
        QVERIFY(d.boardPictureText().contains("id=\"SV_pin5\" style=\"opacity:1"));
        // Exactly one element is lit, so the highlight does not spread to other pins.
        QCOMPARE(d.boardPictureText().count("opacity:1"), 1);
        // The text alone could change without being loaded. Comparing the drawings proves that the
        // highlight reaches the screen.
        QVERIFY(renderPicture(d.boardPicture()) != plain);
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(f.box(5), &leave);
        // Leaving has to restore the picture pixel by pixel.
        QCOMPARE(renderPicture(d.boardPicture()), plain);
        // The picture as loaded is never edited.
        QVERIFY(!d.boardPictureSvg().contains("opacity:1"));
    }

    // The control's "trackable" number selects the panel that shows its help: 1 for the settings,
    // 3 for the button functions.
    void hoveringAControlShowsItsHelp_data()
    {
        QTest::addColumn<int>("trackable");
        QTest::addColumn<QString>("panel");
        QTest::addColumn<QString>("text");
        QTest::newRow("settings") << 1 << "settingsDescBox"
                                  << "settingsDescText";
        QTest::newRow("button functions") << 3 << "btnFuncDescBox"
                                          << "btnFuncDescText";
    }

    void hoveringAControlShowsItsHelp()
    {
        QFETCH(int, trackable);
        QFETCH(QString, panel);
        QFETCH(QString, text);
        QVERIFY(f.connect(PinFixture::config("rpipico", true)));
        QWidget *control = nullptr;
        // Takes the first combo or check box with the wanted number. Name and help text must not
        // be empty, or the comparisons below could pass with a panel that was never filled.
        for (QWidget *w : f.window->findChildren<QWidget *>()) {
            const bool filtered = qobject_cast<QComboBox *>(w) || qobject_cast<QCheckBox *>(w);
            if (filtered && w->property("trackable").isValid() &&
                w->property("trackable").toInt() == trackable && !w->accessibleName().isEmpty() &&
                !w->whatsThis().isEmpty()) {
                control = w;
                break;
            }
        }
        // Fails here if no control qualifies, before the pointer is used.
        QVERIFY(control);
        auto *box = f.window->findChild<QGroupBox *>(panel);
        auto *label = f.window->findChild<QLabel *>(text);
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(control, &enter);
        QCOMPARE(box->title(), control->accessibleName());
        QCOMPARE(label->text(), control->whatsThis());
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(control, &leave);
        // The help stays after the pointer leaves, so that it can still be read.
        QCOMPARE(box->title(), control->accessibleName());
    }
};

// Widgets need a QApplication, so this test does not use the guiless main.
ZELTA_TEST_MAIN(tst_PinEditor)
#include "tst_pineditor.moc"
