#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>

// Output codes of the three devices the gun presents (mouse, keyboard, gamepad). A button slot
// stores [type, code]; the type selects the table of `inputFuncMaps`.
namespace App_Common {

// Spanish name (UTF-8) -> {code sent to the gun, position in the list shown to the user}.
using inputFuncMap_t = QMap<QByteArray, QList<int>>;

inline constexpr int inputFuncTypeCount = 3; // 0 mouse, 1 keyboard, 2 gamepad
inline constexpr int mouseCodeCount = 5;
inline constexpr int keyboardCodeCount = 54;
inline constexpr int gamepadCodeCount = 16;

extern const char *const inputFuncTypesStrings[inputFuncTypeCount]; // "Mouse", "Teclado", "Gamepad"

extern const inputFuncMap_t mouseMap;
extern const inputFuncMap_t keyboardInputsMap;
extern const inputFuncMap_t gamepadMap;
// The three tables by type byte (mouse, keyboard, gamepad).
extern const inputFuncMap_t *const inputFuncMaps[inputFuncTypeCount];

// Names in display order, by position: null until fillOrderedStrings() has run. The pointers
// point into the keys of the constant maps above.
extern const char *mouseOrderedStrings[mouseCodeCount];
extern const char *kbOrderedStrings[keyboardCodeCount];
extern const char *gpadOrderedStrings[gamepadCodeCount];

// Fills the three ordered arrays from the maps' positions (the main window's constructor calls
// it; calling it again is harmless).
void fillOrderedStrings();

// Name of a slot: the entry of type `type` whose code is `code`; empty when there is none (codes
// 2, 5 and 12 on the gamepad, or an unknown type from a downloaded table).
QByteArray inputFuncName(int type, int code);
// Code of a name in type `type`'s table; -1 when the type or the name is unknown.
int inputFuncCode(int type, const QByteArray &name);
// The ordered array of a type (its size is the table's entry count); null for an unknown type.
const char *const *inputFuncOrderedStrings(int type);
int inputFuncCount(int type);

} // namespace App_Common
