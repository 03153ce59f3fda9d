#pragma once
// What a GPIO pin may carry, in one place for the pin editor, the layout import and restoring a
// configuration: analog inputs need a pin with an ADC, an I2C line a pin of its kind (data or
// clock), the two lines of one I2C device share a channel and the camera and the peripherals
// use different channels. A pin carries one input, and an input has one pin.
//
// Qt Core only: the board catalogue (svconst.h) is the only source.

#include "settingstables.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

namespace PinRules {

using PinMap = std::array<int8_t, App_Common::inputsCount>; // GPIO per input, -1 unmapped

// One board's pins as the catalogue describes them.
struct Board
{
    QList<int> caps;           // capability flags per GPIO (SV_Const::PinCap)
    QList<unsigned> positions; // where the pin is drawn; 0 = not on the picture

    // The board `boardId` of the catalogue ("generic" when unknown); caps fall back to the
    // architecture's, as the gun's firmware does.
    static Board of(const QByteArray &boardId, const QByteArray &architecture);
    int capsOf(int pin) const { return pin >= 0 && pin < caps.size() ? caps.at(pin) : 0; }
    // Drawn beside the picture, so it has a selector the user can see and undo.
    bool placed(int pin) const;
};

// Whether a pin with capability flags `caps` can carry `input`.
bool carries(int caps, int input);

// For each I2C line: the line that must share its channel, and the other device's line of the
// same kind that must not.
struct I2CRule
{
    int function;
    int partner;
    int otherBus;
};
extern const std::array<I2CRule, 4> i2cRules;
bool sameI2CChannel(int capsA, int capsB);

// One input of a wanted map that could not move to its pin.
struct Refused
{
    int input;
    int pin;        // where it was wanted
    QString reason; // Spanish, for the user
};

// Moves the inputs of `current` to where `wanted` puts them, as far as the rules allow: an input
// whose pin cannot carry it, whose pin another input also wants or holds, or whose move breaks
// an I2C channel rule stays where `current` has it and is listed in *refused.
PinMap merge(const Board &board, const PinMap &current, const PinMap &wanted,
             QList<Refused> *refused);

} // namespace PinRules
