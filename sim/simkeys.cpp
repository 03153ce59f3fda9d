/*
 * Holds the firmware's record keys as string tables and finds a key's position in one of them.
 * That position is what ties a key to its value: the JSON code uses it directly as an array index,
 * so a row moved or inserted here makes values land under the wrong key without a compile error.
 */
#include "simkeys.h"

namespace SimKeys {

const char *const toggles[12] = {
    "CustomPins",     "Rumble",         "Solenoid",   "Autofire", "SimplePause",
    "HoldToPause",    "LEDAnode",       "LowButtons", "RumbFFB",  "InvertStaticPixels",
    "I2COLEDEnabled", "I2COLEDAltAddr",
};

const char *const settings[14] = {
    "RumbPwr",           "RumbTime",       "SolOn",        "SolOff",       "SolHold",
    "HoldToPauseLength", "CtmPixelsCount", "StaticPixels", "StaticColor1", "StaticColor2",
    "StaticColor3",      "TempWarning",    "TempDanger",   "AnalogMode",
};

const char *const inputs[31] = {
    "Trigger",
    "Button A",
    "Button B",
    "Start",
    "Select",
    "Button C",
    "D-Pad Up",
    "D-Pad Down",
    "D-Pad Left",
    "D-Pad Right",
    "Pedal",
    "Alt Pedal",
    "Pump Action",
    "Home Button",
    "Rumble Signal",
    "Solenoid Signal",
    "Rumble Switch",
    "Solenoid Switch",
    "Autofire Switch",
    "External NeoPixel",
    "RGB LED Red",
    "RGB LED Green",
    "RGB LED Blue",
    "Wii Cam Clock",
    "Camera SDA",
    "Camera SCL",
    "Peripherals SDA",
    "Peripherals SCL",
    "Analog Stick X",
    "Analog Stick Y",
    "Temperature Sensor",
};

const char *const profileFields[14] = {
    "TopOffset", "BtmOffset", "LftOffset", "RhtOffset", "TLLed",       "TRLed", "AdjX",
    "AdjY",      "IrSens",    "IrRunMode", "IrLayout",  "AspectRatio", "Color", "Name",
};

const char *const currentProfile = "CurrentProf";
const char *const unmapped = "Unmapped";

// The match is exact and case-sensitive. `n` may be smaller than the table, to search only its
// first entries, but must not be larger, as the loop reads every entry up to it.
int find(const char *const *table, int n, const QByteArray &key)
{
    for (int i = 0; i < n; ++i) {
        if (key == table[i])
            return i;
    }
    return -1;
}

} // namespace SimKeys
