#include "settingstables.h"

// Static storage: every table starts zero-filled, lists and maps empty.
namespace App_Common {
bool boolSettings[2][boolSettingsCount];
int32_t settingsTable[2][settingsTableCount];
uint8_t inputFuncTable[2][inputFuncRowSize];
QMap<uint8_t, int8_t> inputsMap;
QMap<uint8_t, int8_t> inputsMap_orig;
tinyUSBtable_t tinyUSBtable;
tinyUSBtable_t tinyUSBtable_orig;
QList<profilesTable_t> profilesTable;
QList<profilesTable_t> profilesTable_orig;
board_t board;
} // namespace App_Common
