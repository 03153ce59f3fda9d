/*
 * Holds the name, code and list position of each mouse, keyboard and gamepad output, and
 * translates between them. The maps are keyed by name, so a name is looked up directly, while a
 * code is found by scanning its table. fillOrderedStrings() turns the positions into arrays of
 * name pointers, which stay null until it runs; the lookups by name or code work without it. A
 * type outside 0-2 gives an empty name, null, 0 or -1 instead of reaching past an array.
 */
#include "inputcodes.h"

namespace App_Common {

const char *const inputFuncTypesStrings[inputFuncTypeCount] = {"Mouse", "Teclado", "Gamepad"};

// Mouse codes are mouse-button bits.
const inputFuncMap_t mouseMap = {
    {"Clic izquierdo", {1, 0}},
    {"Clic derecho", {2, 1}},
    {"Clic central", {4, 2}},
    {"Botón lateral atrás", {8, 3}},
    {"Botón lateral adelante", {16, 4}},
};

namespace {
// Arduino keyboard numbering: printable keys as lower-case ASCII, special keys from 128 up;
// 255 and 254 are the gun's own player-start and coin codes.
inputFuncMap_t buildKeyboardMap()
{
    inputFuncMap_t map = {
        {"Start del jugador", {255, 0}},
        {"Moneda del jugador", {254, 1}},
        {"Flecha arriba", {218, 2}},
        {"Flecha abajo", {217, 3}},
        {"Flecha izquierda", {216, 4}},
        {"Flecha derecha", {215, 5}},
        {"Enter", {176, 6}},
        {"Retroceso", {178, 7}},
        {"Escape", {177, 8}},
        {"Ctrl izquierdo", {128, 9}},
        {"Ctrl derecho", {132, 10}},
        {"Alt izquierdo", {130, 11}},
        {"Alt derecho", {134, 12}},
        {"Shift izquierdo", {129, 13}},
        {"Shift derecho", {133, 14}},
        {"Tab", {179, 15}},
    };
    // Letters are listed in upper case but sent in lower case: i = 2 gives "C" with code 99 at
    // position 18. They take positions 16-41, right after the sixteen entries above.
    for (int i = 0; i < 26; ++i)
        map.insert(QByteArray(1, char('A' + i)), {'a' + i, 16 + i});
    // F1-F12 take codes 194-205 and positions 42-53, which fills keyboardCodeCount (54). A further
    // entry needs a position of its own and that count raised.
    for (int i = 0; i < 12; ++i)
        map.insert("F" + QByteArray::number(i + 1), {194 + i, 42 + i});
    return map;
}
} // namespace

const inputFuncMap_t keyboardInputsMap = buildKeyboardMap();

// Codes 2, 5 and 12 are not used by the gun's gamepad.
const inputFuncMap_t gamepadMap = {
    {"Botón A", {0, 0}},
    {"Botón B", {1, 1}},
    {"Botón X", {3, 2}},
    {"Botón Y", {4, 3}},
    {"Bumper izquierdo (LB)", {6, 4}},
    {"Bumper derecho (RB)", {7, 5}},
    {"Gatillo izquierdo (LT)", {8, 6}},
    {"Gatillo derecho (RT)", {9, 7}},
    {"Botón Select", {10, 8}},
    {"Botón Start", {11, 9}},
    {"Clic de palanca izquierda", {13, 10}},
    {"Clic de palanca derecha", {14, 11}},
    {"Cruceta arriba", {15, 12}},
    {"Cruceta abajo", {16, 13}},
    {"Cruceta izquierda", {17, 14}},
    {"Cruceta derecha", {18, 15}},
};

const inputFuncMap_t *const inputFuncMaps[inputFuncTypeCount] = {&mouseMap, &keyboardInputsMap,
                                                                 &gamepadMap};

const char *mouseOrderedStrings[mouseCodeCount];
const char *kbOrderedStrings[keyboardCodeCount];
const char *gpadOrderedStrings[gamepadCodeCount];

namespace {
const char **orderedArray(int type)
{
    static const char **const arrays[inputFuncTypeCount] = {mouseOrderedStrings, kbOrderedStrings,
                                                            gpadOrderedStrings};
    return type >= 0 && type < inputFuncTypeCount ? arrays[type] : nullptr;
}
} // namespace

int inputFuncCount(int type)
{
    static const int counts[inputFuncTypeCount] = {mouseCodeCount, keyboardCodeCount,
                                                   gamepadCodeCount};
    return type >= 0 && type < inputFuncTypeCount ? counts[type] : 0;
}

const char *const *inputFuncOrderedStrings(int type)
{
    return orderedArray(type);
}

void fillOrderedStrings()
{
    for (int type = 0; type < inputFuncTypeCount; ++type) {
        const char **ordered = orderedArray(type);
        const int count = inputFuncCount(type);
        for (auto it = inputFuncMaps[type]->constBegin(); it != inputFuncMaps[type]->constEnd();
             ++it) {
            // A position outside the array is skipped, as storing it would write past the end. If
            // two entries shared a position, the name that sorts later would win.
            const int position = it.value().value(1, -1);
            if (position >= 0 && position < count)
                ordered[position] = it.key().constData();
        }
    }
}

QByteArray inputFuncName(int type, int code)
{
    if (type < 0 || type >= inputFuncTypeCount)
        return {};
    // Compares codes, not positions: gamepad code 3 gives "Botón X", which stands at position 2.
    for (auto it = inputFuncMaps[type]->constBegin(); it != inputFuncMaps[type]->constEnd(); ++it)
        if (it.value().value(0, -1) == code)
            return it.key();
    return {};
}

int inputFuncCode(int type, const QByteArray &name)
{
    if (type < 0 || type >= inputFuncTypeCount)
        return -1;
    const auto it = inputFuncMaps[type]->constFind(name);
    // 0 is a real code ("Botón A"), so an unknown name has to give -1.
    return it == inputFuncMaps[type]->constEnd() ? -1 : it.value().value(0, -1);
}

} // namespace App_Common
