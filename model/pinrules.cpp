/*
 * Decides which input may sit on which pin, from the capability flags and positions that
 * Board::of() takes from the catalogue. merge() first tries each wanted move on its own with
 * placed() and carries(), then looks at the map as a whole for shared pins and I2C channel
 * conflicts. Moves that fail are put back one by one until nothing changes, so the result depends
 * on which moves survive together.
 */
#include "pinrules.h"

#include "svconst.h"

#include <QMap>

namespace PinRules {

using namespace App_Common::Inputs;

const std::array<I2CRule, 4> i2cRules = {{
    {inCameraSDA, inCameraSCL, inPeriphSDA},
    {inCameraSCL, inCameraSDA, inPeriphSCL},
    {inPeriphSDA, inPeriphSCL, inCameraSDA},
    {inPeriphSCL, inPeriphSDA, inCameraSCL},
}};

Board Board::of(const QByteArray &boardId, const QByteArray &architecture)
{
    const SV_Const &catalogue = App_Common::SVPresets;
    const QString own = QString::fromLatin1(boardId);
    Board b;
    b.positions = catalogue.boardPositions.value(
        catalogue.boardLayouts.contains(own) ? own : QStringLiteral("generic"));
    // With neither the board nor its architecture in the catalogue the list is empty; capsOf()
    // then gives 0, and carries() turns down the analog and I2C inputs.
    b.caps = catalogue.boardCaps.contains(own)
                 ? catalogue.boardCaps.value(own)
                 : catalogue.boardCaps.value(QString::fromLatin1(architecture));
    return b;
}

bool Board::placed(int pin) const
{
    if (pin < 0 || pin >= positions.size())
        return false;
    const unsigned side = positions.at(pin) & SV_Const::posSideMask;
    return side == SV_Const::posLeft || side == SV_Const::posRight || side == SV_Const::posCenter;
}

bool carries(int caps, int input)
{
    switch (input) {
    case inStickX:
    case inStickY:
    case inTempSensor:
        return caps & SV_Const::capAnalog;
    case inCameraSDA:
    case inPeriphSDA:
        // capI2CSCL tells a clock pin from a data pin, so a data line needs capI2C without it.
        return (caps & SV_Const::capI2CAny) ||
               ((caps & SV_Const::capI2C) && !(caps & SV_Const::capI2CSCL));
    case inCameraSCL:
    case inPeriphSCL:
        return (caps & SV_Const::capI2CAny) ||
               ((caps & SV_Const::capI2C) && (caps & SV_Const::capI2CSCL));
    default:
        return true;
    }
}

bool sameI2CChannel(int capsA, int capsB)
{
    return (capsA & SV_Const::capI2C1) == (capsB & SV_Const::capI2C1);
}

namespace {

// The I2C rule `result` breaks for `input`, if any: the other input involved, else -1.
int i2cConflict(const Board &board, const PinMap &result, int input)
{
    for (const I2CRule &rule : i2cRules) {
        // An unmapped line breaks no rule, and unmapped partners are skipped below for the same
        // reason.
        if (rule.function != input || result[size_t(input)] < 0)
            continue;
        const int pin = result[size_t(input)];
        // A pin that takes either channel fits any partner.
        if (board.capsOf(pin) & SV_Const::capI2CAny)
            continue;
        const int q = result[size_t(rule.partner)];
        if (q >= 0 && q != pin && !sameI2CChannel(board.capsOf(q), board.capsOf(pin)))
            return rule.partner;
        const int r = result[size_t(rule.otherBus)];
        if (r >= 0 && r != pin && sameI2CChannel(board.capsOf(r), board.capsOf(pin)))
            return rule.otherBus;
    }
    return -1;
}

} // namespace

PinMap merge(const Board &board, const PinMap &current, const PinMap &wanted,
             QList<Refused> *refused)
{
    PinMap result = current;
    std::array<bool, App_Common::inputsCount> moved{};
    // Puts an input back on its current pin and clears its moved flag. Later steps refuse only
    // inputs still flagged, so each input is listed at most once.
    const auto refuse = [&](int input, const QString &why) {
        if (refused)
            refused->append({input, wanted[size_t(input)], why});
        result[size_t(input)] = current[size_t(input)];
        moved[size_t(input)] = false;
    };
    for (int i = 0; i < App_Common::inputsCount; ++i) {
        const int pin = wanted[size_t(i)];
        if (pin == current[size_t(i)])
            continue;
        // A negative pin skips both checks: unmapping an input is never refused.
        if (pin >= 0 && !board.placed(pin)) {
            refuse(i, QStringLiteral("la placa no tiene ese pin"));
            continue;
        }
        if (pin >= 0 && !carries(board.capsOf(pin), i)) {
            refuse(i, QStringLiteral("ese pin no admite esa función"));
            continue;
        }
        result[size_t(i)] = int8_t(pin);
        moved[size_t(i)] = true;
    }
    // Each refusal puts an input back where it was, which may take a pin another move wanted:
    // repeat until every pin holds one input (at most one pass per input).
    for (bool changed = true; changed;) {
        changed = false;
        QMap<int, QList<int>> onPin;
        for (int i = 0; i < App_Common::inputsCount; ++i)
            if (result[size_t(i)] >= 0)
                onPin[result[size_t(i)]].append(i);
        for (const QList<int> &inputs : std::as_const(onPin)) {
            if (inputs.size() < 2)
                continue;
            // Only inputs that moved go back; one that was already on the pin keeps it. When two
            // moved to the same free pin, both go back. A swap passes, since each pin still ends
            // with one input.
            for (int i : inputs)
                if (moved[size_t(i)]) {
                    refuse(i, QStringLiteral("otra función usa el mismo pin"));
                    changed = true;
                }
        }
        // The channel rules wait until no move is contesting a pin, so they are not judged on a
        // map about to change.
        if (changed)
            continue;
        for (int i = 0; i < App_Common::inputsCount; ++i) {
            const int other = i2cConflict(board, result, i);
            // A conflict between two inputs that did not move was already in the current map and
            // stays. Counting it as a change would repeat the loop for ever, as no moved flag
            // would be cleared.
            if (other < 0 || !(moved[size_t(i)] || moved[size_t(other)]))
                continue;
            const QString why = QStringLiteral("los pines I2C quedarían en canales que no van");
            if (moved[size_t(i)])
                refuse(i, why);
            if (moved[size_t(other)])
                refuse(other, why);
            changed = true;
        }
    }
    return result;
}

} // namespace PinRules
