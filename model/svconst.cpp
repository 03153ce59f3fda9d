/*
 * Builds the one shared catalogue and answers lookups on it. The constructor turns arrays of wire
 * keys into hashes from key to index, then fills the board tables; after that the shared instance
 * is constant. Input indices link the two halves: a non-negative number in a board layout is the
 * value inputsIndex holds for a wire key, and its label sits one slot further on in
 * inputsLabelsList.
 */
#include "svconst.h"

#include "settingkeys.h"

namespace App_Common {
// The constructor reads arrays defined further down, which works because they hold plain literals
// and are initialised before any constructor runs. Static objects in other source files must not
// read this one while they are being built, as that order is not fixed.
const SV_Const SVPresets;
} // namespace App_Common

namespace {
struct InputKey
{
    const char *key;
    const char *label;
};

// Wire key strings fixed by the gun's firmware, in input-index order from -1 ("Unmapped").
// Note "Start" is 3, "Select" 4 and "Button C" 5.
const InputKey inputKeys[] = {
    {"Unmapped", "Sin asignar"},
    {"Trigger", "Gatillo"},
    {"Button A", "Botón A"},
    {"Button B", "Botón B"},
    {"Start", "Start"},
    {"Select", "Select"},
    {"Button C", "Botón C"},
    {"D-Pad Up", "Cruceta arriba"},
    {"D-Pad Down", "Cruceta abajo"},
    {"D-Pad Left", "Cruceta izquierda"},
    {"D-Pad Right", "Cruceta derecha"},
    {"Pedal", "Pedal"},
    {"Alt Pedal", "Pedal alternativo"},
    {"Pump Action", "Acción de bombeo (Pump)"},
    {"Home Button", "Botón Home"},
    {"Rumble Signal", "Señal de vibración"},
    {"Solenoid Signal", "Señal del solenoide"},
    {"Rumble Switch", "Interruptor de vibración"},
    {"Solenoid Switch", "Interruptor del solenoide"},
    {"Autofire Switch", "Interruptor de autodisparo"},
    {"External NeoPixel", "NeoPixel externo"},
    {"RGB LED Red", "LED RGB rojo"},
    {"RGB LED Green", "LED RGB verde"},
    {"RGB LED Blue", "LED RGB azul"},
    {"Wii Cam Clock", "Reloj CAM"},
    {"Camera SDA", "Cámara SDA"},
    {"Camera SCL", "Cámara SCL"},
    {"Peripherals SDA", "Periféricos SDA"},
    {"Peripherals SCL", "Periféricos SCL"},
    {"Analog Stick X", "Palanca analógica X"},
    {"Analog Stick Y", "Palanca analógica Y"},
    {"Temperature Sensor", "Sensor de temperatura"},
};

const char *const profilesTableKeys[] = {
    "TopOffset", "BtmOffset", "LftOffset", "RhtOffset", "TLLed",       "TRLed", "AdjX",
    "AdjY",      "IrSens",    "IrRunMode", "IrLayout",  "AspectRatio", "Color", "Name",
};

template <size_t N> QHash<QByteArray, int> indexMap(const char *const (&keys)[N])
{
    QHash<QByteArray, int> map;
    // A repeated key would keep the later index, because insert replaces.
    for (size_t i = 0; i < N; ++i)
        map.insert(keys[i], int(i));
    return map;
}
} // namespace

SV_Const::SV_Const()
{
    buildKeyMaps();
    buildBoards();
}

void SV_Const::buildKeyMaps()
{
    int index = -1;
    for (const InputKey &input : inputKeys) {
        inputsIndex.insert(input.key, index++);
        inputsLabels.insert(input.key, QString::fromUtf8(input.label));
    }
    boolSettingsIndex = indexMap(App_Common::boolSettingsKeys);
    settingsTableIndex = indexMap(App_Common::settingsTableKeys);
    profilesTableIndex = indexMap(profilesTableKeys);
    // Lies outside the field indices 0-13, so it cannot be taken for a field of a profile.
    profilesTableIndex.insert("CurrentProf", 253);

    // Labels by input index + 1, so entry 0 is "Unmapped"'s.
    QList<QString> labels(inputsIndex.size());
    // Hash order is arbitrary, so the index decides the slot: "Trigger" has 0 and lands in slot 1.
    for (auto it = inputsIndex.constBegin(); it != inputsIndex.constEnd(); ++it) {
        const int slot = it.value() + 1;
        if (slot >= 0 && slot < labels.size())
            labels[slot] = inputsLabels.value(it.key(), QString::fromLatin1(it.key()));
    }
    inputsLabelsList = labels;
}

QString SV_Const::architectureOf(const QString &boardId) const
{
    // The match may be anywhere in the id, as in "waveshare-esp32-s3-pico"; unknown and empty ids
    // count as RP2040.
    return boardId.contains(esp32Arch) ? esp32Arch : rp2040Arch;
}

QList<int> SV_Const::capsOf(const QString &boardId) const
{
    const auto own = boardCaps.constFind(boardId);
    if (own != boardCaps.constEnd())
        return own.value();
    return boardCaps.value(architectureOf(boardId));
}

QList<SV_Const::boardAltPresetsMap_t> SV_Const::presetsOf(const QString &boardId) const
{
    QList<boardAltPresetsMap_t> presets;
    // Equal keys are adjacent in the map, so the walk ends at the first other key.
    for (auto it = boardAltPresets.constFind(boardId);
         it != boardAltPresets.constEnd() && it.key() == boardId; ++it)
        presets.append(it.value());
    return presets;
}

// A plain insert would put the newest preset first, listing "VORNE 1.1" ahead of "VORNE 2.0".
void SV_Const::addPreset(const QString &boardId, const QString &name, const QList<int> &layout)
{
    // Inserting before the upper bound keeps a board's presets in insertion order.
    boardAltPresets.insert(boardAltPresets.upperBound(boardId), boardId, {name, layout});
}
