// The pins tab: one selector per GPIO pin around the board picture, kept in step with the
// working pin map, with the I2C channel rules of the board and the feature groups of the other
// tabs that depend on which functions have a pin.
#include "guiwindow.h"

#include "windowshared.h"

#include "app_common.h"
#include "pinrules.h"
#include "guiwindowform.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QSvgRenderer>

namespace {

using namespace App_Common::Inputs;

// Box items are input index + 1 (item 0 is "Sin asignar").
constexpr int itemOf(int input)
{
    return input + 1;
}

constexpr int kPinRowMinHeight = 25;

const char *const kCameraChannelMsg = "¡Los pines de la cámara no están en el mismo canal I2C! "
                                      "Revisá el mapeo de los pines de la cámara.";
const char *const kPeriphChannelMsg = "¡Los pines de periféricos no están en el mismo canal I2C! "
                                      "Revisá el mapeo de los pines de periféricos.";

// What the editor says when it frees a pin for one of the I2C rules (pinrules.h).
const char *channelMessage(int function)
{
    // Anything other than the two camera lines gets the peripheral text, so call this only for a
    // function that has an I2C rule.
    return function == inCameraSDA || function == inCameraSCL ? kCameraChannelMsg
                                                              : kPeriphChannelMsg;
}

const char *clashMessage(int function)
{
    // The function passed in is the one just assigned, and the text asks for the opposite line to
    // be mapped again: inCameraSDA names the peripheral SDA. The default branch serves
    // inPeriphSCL.
    switch (function) {
    case inCameraSDA:
        return "¡Los pines de datos de la cámara y de periféricos chocan! Volvé a mapear el SDA de "
               "periféricos.";
    case inCameraSCL:
        return "¡Los pines de datos de la cámara y de periféricos chocan! Volvé a mapear el SCL de "
               "periféricos.";
    case inPeriphSDA:
        return "¡Los pines de datos de la cámara y de periféricos chocan! Volvé a mapear el SDA de "
               "la cámara.";
    default:
        return "¡Los pines de datos de la cámara y de periféricos chocan! Volvé a mapear el SCL de "
               "la cámara.";
    }
}

bool mapped(int input)
{
    // A negative pin means that the function has none.
    return guiWindow::InputPin(input) >= 0;
}

// Greys out the functions a pin cannot carry.
void disableRefused(QComboBox *box, int caps)
{
    // A combo box's own model is a QStandardItemModel, which allows disabling single items.
    // Disabling stops the user from picking an item, but setCurrentIndex() can still select it
    // from code. Item 0 is left alone, so a pin can still be unassigned.
    auto *model = qobject_cast<QStandardItemModel *>(box->model());
    for (int input = 0; input < App_Common::inputsCount; ++input)
        if (!PinRules::carries(caps, input))
            model->item(itemOf(input))->setEnabled(false);
}

// Item of a layout value: input index + 1; nothing and unusable pins show "Sin asignar".
int layoutItem(int function)
{
    // Function 4 gives item 5, while -1 or any other negative value gives item 0.
    return function >= 0 ? itemOf(function) : 0;
}

} // namespace

int guiWindow::PinCaps(int pin) const
{
    // A pin outside the table has no capability bits, so callers can test the result without
    // checking the range first.
    return pin >= 0 && pin < boardPinCaps.size() ? boardPinCaps.at(pin) : 0;
}

bool guiWindow::PinPlaced(int pin) const
{
    return pin < pinBoxes.size() && PinRules::Board{boardPinCaps, boardPinPositions}.placed(pin);
}

void guiWindow::PinBoxesBuild()
{
    // Selectors and labels are appended in pin order, so the index into pinBoxes and pinLabels is
    // the GPIO number. The pin map code relies on that.
    const QStringList &labels = App_Common::SVPresets.inputsLabelsList;
    for (int p = 0; p < boardPinPositions.size(); ++p) {
        auto *box = new QComboBox(ui->pinsScrollContents);
        box->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        box->setProperty("slot", p);
        // The item whose effect is already in the working map. The change slot needs it because
        // the signal carries just the new index, not the one it replaces.
        box->setProperty("prevMapping", 0);
        box->setProperty("trackable", 0);
        box->installEventFilter(this);
        box->addItems(labels);

        const int caps = PinCaps(p);
        disableRefused(box, caps);
        QString caption = QStringLiteral("«GPIO%1»").arg(p);
        // The any-channel bit is tested first, so a pin that has it is violet whatever its other
        // I2C bits say.
        if (caps & SV_Const::capI2CAny) {
            caption = QStringLiteral("<font color=#BE00B0>«GPIO%1»</font>").arg(p);
        } else if (caps & SV_Const::capI2C) {
            caption = QStringLiteral("<font color=#%1>«GPIO%2»</font>")
                          .arg(caps & SV_Const::capI2C1 ? QStringLiteral("FF8800")
                                                        : QStringLiteral("0099FF"))
                          .arg(p);
        }
        pinBoxes.append(box);

        auto *label = new QLabel(caption, ui->pinsScrollContents);
        label->setEnabled(false);
        label->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        label->setToolTip(
            QStringLiteral("Pin GPIO n.º %1.\n\nLos números azules pertenecen a I2C0.\nLos "
                           "naranjas pertenecen a I2C1.\nLos violetas pueden elegir cualquier "
                           "canal I2C por software.\nLos grises no pueden usar dispositivos I2C.")
                .arg(p));
        pinLabels.append(label);

        // Connected after the items are in: filling an empty combo box moves its index from -1 to
        // 0, which would otherwise run the slot during the build.
        connect(box, &QComboBox::currentIndexChanged, this,
                &guiWindow::pinBoxes_currentIndexChanged);
    }
}

void guiWindow::PinBoxesPlace()
{
    for (int p = 0; p < pinBoxes.size(); ++p) {
        const uint pos = boardPinPositions.value(p);
        // A position packs the side into the mask bits and the place along that side into the
        // rest. An index of 3 means row 3 in the left and right grids, but column 3 in the centre
        // one.
        const int index = int(pos & ~uint(SV_Const::posSideMask));
        QComboBox *box = pinBoxes.at(p);
        QLabel *label = pinLabels.at(p);
        switch (pos & SV_Const::posSideMask) {
        case SV_Const::posLeft:
            ui->PinsLeft->addWidget(box, index, 0);
            ui->PinsLeft->addWidget(label, index, 1);
            break;
        case SV_Const::posRight:
            ui->PinsRight->addWidget(label, index, 0);
            ui->PinsRight->addWidget(box, index, 1);
            break;
        case SV_Const::posCenter:
            ui->PinsCenterSub->addWidget(label, 0, index);
            ui->PinsCenterSub->addWidget(box, 1, index);
            break;
        default:
            // Not on the board's picture: kept for the pin map, never shown.
            box->hide();
            label->hide();
            break;
        }
    }
    BoardPictureShow(boardPictureSvg);
    // Empty rows keep the height of a selector, so both columns line up with the drawing.
    for (QGridLayout *grid : {ui->PinsLeft, ui->PinsRight}) {
        for (int row = 1; row < grid->rowCount(); ++row)
            grid->setRowMinimumHeight(row, grid->itemAtPosition(row, 0) ? 0 : kPinRowMinHeight);
    }
}

void guiWindow::BoardPictureShow(const QByteArray &svg)
{
    boardPicture.load(svg);
    // The mode belongs to the loaded drawing, so it is set again after each load.
    boardPicture.renderer()->setAspectRatioMode(Qt::KeepAspectRatio);
}

void guiWindow::BoxesUpdate()
{
    const int pins = pinBoxes.size();
    if (!Toggle(ToggleKey::CustomPins)) {
        for (QComboBox *box : std::as_const(pinBoxes)) {
            box->setEnabled(false);
            // Emptied before the defaults go in. Otherwise a default could meet a leftover of the
            // old map, and the I2C check would report a clash that the new layout does not have.
            box->setCurrentIndex(0);
        }
        // Each change runs the pin slot, so the working map ends as the default layout.
        for (int p = 0; p < pins && p < boardLayoutEntry.size(); ++p)
            pinBoxes.at(p)->setCurrentIndex(layoutItem(boardLayoutEntry.at(p)));
    } else {
        for (QComboBox *box : std::as_const(pinBoxes))
            box->setEnabled(true);
        CustomPinsShow();
    }
    // A layout with no pin at all changes no selector, so the groups are brought in line here.
    PinDependentGroupsUpdate();
}

void guiWindow::CustomPinsShow()
{
    const int pins = pinBoxes.size();
    if (!Toggle(ToggleKey::CustomPins, 1)) {
        // Switching custom pins on: start from the default layout the selectors show.
        App_Common::inputsMap = App_Common::inputsMap_orig;
        // The layout runs from pin to function and the map from function to pin, so this inverts
        // it: value 4 at pin 7 becomes inputsMap[4] = 7. The map is written directly because the
        // selectors already show these values and would emit no change.
        for (int p = 0; p < boardLayoutEntry.size(); ++p) {
            if (boardLayoutEntry.at(p) >= 0)
                App_Common::inputsMap[uint8_t(boardLayoutEntry.at(p))] = int8_t(p);
        }
        return;
    }
    for (QComboBox *box : std::as_const(pinBoxes))
        box->setCurrentIndex(0);
    const int inputs = App_Common::inputsMap_orig.size();
    for (int u = 0; u < inputs && u < App_Common::inputsCount; ++u) {
        // Function 4 on pin 7 puts selector 7 on item 5, and the slot then writes the working map.
        // If two functions name the same pin, the later one replaces the earlier. Pins without a
        // selector are skipped.
        const int q = App_Common::inputPin(App_Common::inputsMap_orig, u);
        if (q >= 0 && q < pins)
            pinBoxes.at(q)->setCurrentIndex(itemOf(u));
    }
}

void guiWindow::pinBoxes_currentIndexChanged(int index)
{
    // The selector is known only through sender(), so a direct call does nothing.
    auto *box = qobject_cast<QComboBox *>(sender());
    if (!box)
        return;
    const int pin = box->property("slot").toInt();
    const int prev = box->property("prevMapping").toInt();
    if (ui->presetsBox->currentIndex() >= 0)
        ui->presetsBox->setCurrentIndex(-1);

    // Covers item 0 and also -1, which a combo box reports when it has no selection.
    if (index < 1) {
        if (prev > 0) {
            App_Common::inputsMap[uint8_t(prev - 1)] = -1;
            box->setProperty("prevMapping", 0);
        }
    } else if (index != prev) {
        // Moving pin 7 from item 5 to item 9 clears inputsMap[4], then sets inputsMap[8] = 7 and
        // prevMapping to 9.
        const int function = index - 1;
        if (prev > 0)
            App_Common::inputsMap[uint8_t(prev - 1)] = -1;
        // A function has at most one pin: free the one it had.
        const int old = InputPin(function);
        if (old >= 0 && old != pin)
            PinFree(old);
        if (!(PinCaps(pin) & SV_Const::capI2CAny))
            PinI2CCheck(pin, function);
        // Written after the frees above. Freeing the function's old pin runs this slot again for
        // that selector, which sets the same map entry to -1 and would wipe out the new pin if it
        // were already there.
        App_Common::inputsMap[uint8_t(function)] = int8_t(pin);
        box->setProperty("prevMapping", index);
    }
    // During a batch the map still follows the selectors, but both refreshes are left to whoever
    // set the flag.
    if (pinBatchActive)
        return;
    PinDependentGroupsUpdate();
    DiffUpdate();
}

void guiWindow::PinFree(int pin)
{
    // Goes through the selector instead of the map, so the change slot clears the map entry and
    // prevMapping together. A pin of -1 is ignored.
    if (pin >= 0 && pin < pinBoxes.size())
        pinBoxes.at(pin)->setCurrentIndex(0);
}

void guiWindow::PinI2CCheck(int pin, int function)
{
    // Runs before the new assignment reaches the map. A bus's two lines must share a channel, and
    // the two buses must not: putting the camera SDA on I2C1 frees a camera SCL on I2C0, and also
    // a peripheral SDA on I2C1 if the rule names it as the other bus.
    for (const PinRules::I2CRule &rule : PinRules::i2cRules) {
        if (rule.function != function)
            continue;
        // The newest assignment stands; the older, conflicting pin is the one freed.
        const int q = InputPin(rule.partner);
        if (q >= 0 && q != pin && !PinRules::sameI2CChannel(PinCaps(q), PinCaps(pin))) {
            PinFree(q);
            statusBar()->showMessage(QString::fromUtf8(channelMessage(function)),
                                     WindowShared::StatusMs::error);
        }
        const int r = InputPin(rule.otherBus);
        if (r >= 0 && r != pin && PinRules::sameI2CChannel(PinCaps(r), PinCaps(pin))) {
            PinFree(r);
            statusBar()->showMessage(QString::fromUtf8(clashMessage(function)),
                                     WindowShared::StatusMs::error);
        }
    }
}

void guiWindow::PinFeedbackGroupsUpdate()
{
    // Losing the pin also switches the feature off. Mapping it again enables the box but does not
    // tick the toggle.
    if (!mapped(inSolenoidSignal))
        ui->solenoidToggle->setChecked(false);
    ui->solenoidFFBox->setEnabled(mapped(inSolenoidSignal));
    if (!mapped(inRumbleSignal)) {
        ui->rumbleToggle->setChecked(false);
        ui->rumbleFFToggle->setChecked(false);
    }
    ui->rumbleFFBox->setEnabled(mapped(inRumbleSignal));
}

void guiWindow::PinDependentGroupsUpdate()
{
    PinFeedbackGroupsUpdate();
    ui->solenoidTempBox->setEnabled(mapped(inTempSensor));
    ui->forceFeedbackBox->setEnabled(mapped(inRumbleSignal) || mapped(inSolenoidSignal));
    ui->neopixelGroupBox->setEnabled(mapped(inNeoPixel));
    ui->commonAnodeToggle->setEnabled(mapped(inLedRed) && mapped(inLedGreen) && mapped(inLedBlue));
    ui->i2cGroup->setEnabled(mapped(inPeriphSDA) && mapped(inPeriphSCL));
    ui->aStickFuncBox->setEnabled(mapped(inStickX) && mapped(inStickY));
    // Row i belongs to input i, so the rows must keep the order of the first input indices.
    for (int i = 0; i < btnFuncRows.size() && i < kFuncButtons; ++i)
        btnFuncRows.at(i)->setEnabled(mapped(i));
}

void guiWindow::on_customPinsEnabled_stateChanged(int arg1)
{
    // Set before BoxesUpdate(), which reads it to choose between the default layout and the custom
    // map.
    Toggle(ToggleKey::CustomPins) = arg1 != 0;
    BoxesUpdate();
    ui->actionExport_Custom_Layout->setEnabled(arg1 != 0);
    PinFeedbackGroupsUpdate();
    DiffUpdate();
}

void guiWindow::on_presetsBox_currentIndexChanged(int index)
{
    // The reset to -1 comes back through here. Applying a preset also causes it early, because the
    // first selector to change clears the chooser; the outer call carries on with its own index.
    if (index < 0)
        return;
    // Ticking the box runs its handler at once and may load the custom map into the selectors, so
    // it has to come before they are emptied.
    if (!ui->customPinsEnabled->isChecked())
        ui->customPinsEnabled->setChecked(true);
    for (QComboBox *box : std::as_const(pinBoxes))
        box->setCurrentIndex(0);
    const QList<SV_Const::boardAltPresetsMap_t> presets =
        App_Common::SVPresets.presetsOf(QString::fromLatin1(App_Common::board.boardType));
    if (index < presets.size()) {
        const QList<int> &layout = presets.at(index).layout;
        // Pins beyond the end of a shorter layout stay unassigned.
        for (int p = 0; p < pinBoxes.size() && p < layout.size(); ++p)
            pinBoxes.at(p)->setCurrentIndex(layoutItem(layout.at(p)));
    }
    // A one-shot chooser: the pins no longer follow the preset once the user edits them.
    ui->presetsBox->setCurrentIndex(-1);
    DiffUpdate();
}
