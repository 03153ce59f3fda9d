#pragma once

// The keys of the toggle and numeric-setting tables. Each list below is the one table of its
// keys: it gives both the name the code uses for a row (ToggleKey::Rumble) and the wire key the
// gun's firmware knows ("Rumble"), in row order. A misspelt name does not compile, and a name
// can never drift from its wire key.
namespace App_Common {

#define ZELTA_TOGGLE_KEYS(X)                                                                       \
    X(CustomPins)                                                                                  \
    X(Rumble)                                                                                      \
    X(Solenoid)                                                                                    \
    X(Autofire)                                                                                    \
    X(SimplePause)                                                                                 \
    X(HoldToPause)                                                                                 \
    X(LEDAnode)                                                                                    \
    X(LowButtons)                                                                                  \
    X(RumbFFB)                                                                                     \
    X(InvertStaticPixels)                                                                          \
    X(I2COLEDEnabled)                                                                              \
    X(I2COLEDAltAddr)

#define ZELTA_SETTING_KEYS(X)                                                                      \
    X(RumbPwr)                                                                                     \
    X(RumbTime)                                                                                    \
    X(SolOn)                                                                                       \
    X(SolOff)                                                                                      \
    X(SolHold)                                                                                     \
    X(HoldToPauseLength)                                                                           \
    X(CtmPixelsCount)                                                                              \
    X(StaticPixels)                                                                                \
    X(StaticColor1)                                                                                \
    X(StaticColor2)                                                                                \
    X(StaticColor3)                                                                                \
    X(TempWarning)                                                                                 \
    X(TempDanger)                                                                                  \
    X(AnalogMode)

#define ZELTA_KEY_NAME(key) key,
#define ZELTA_KEY_STRING(key) #key,

// Row of `boolSettings`.
enum class ToggleKey : int
{
    ZELTA_TOGGLE_KEYS(ZELTA_KEY_NAME)
};
// Row of `settingsTable`.
enum class SettingKey : int
{
    ZELTA_SETTING_KEYS(ZELTA_KEY_NAME)
};

// Wire keys by row.
inline constexpr const char *boolSettingsKeys[] = {ZELTA_TOGGLE_KEYS(ZELTA_KEY_STRING)};
inline constexpr const char *settingsTableKeys[] = {ZELTA_SETTING_KEYS(ZELTA_KEY_STRING)};

#undef ZELTA_KEY_NAME
#undef ZELTA_KEY_STRING

constexpr int rowOf(ToggleKey key)
{
    return static_cast<int>(key);
}
constexpr int rowOf(SettingKey key)
{
    return static_cast<int>(key);
}
constexpr const char *wireKey(ToggleKey key)
{
    return boolSettingsKeys[rowOf(key)];
}
constexpr const char *wireKey(SettingKey key)
{
    return settingsTableKeys[rowOf(key)];
}

} // namespace App_Common
