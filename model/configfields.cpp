/*
 * Answers, for a field's index, what key it has in a document, what label the user reads and which
 * values it may hold. Toggle and setting keys come straight from the model's arrays, while input
 * and profile keys are obtained by turning the catalogue's key-to-index maps around once. Labels
 * and ranges are parallel tables here, so their order must follow the model's. Lookups are by
 * position, and most answer an unknown index with an empty text.
 */
#include "configfields.h"

#include "settingkeys.h"
#include "settingstables.h"
#include "svconst.h"

#include <QHash>
#include <QVector>

#include <iterator>
#include <limits>

namespace ConfigFields {
namespace {

// Index -> key, from one of the catalogue's key maps (the keys are written there once).
QVector<QByteArray> keysByIndex(const QHash<QByteArray, int> &index, int count)
{
    // Indices that no key maps to stay empty, and map values outside the range are ignored. The
    // map needs a different index for each key: with two on one index, the one the hash happens to
    // yield last would win.
    QVector<QByteArray> keys(count);
    for (auto it = index.cbegin(); it != index.cend(); ++it)
        if (it.value() >= 0 && it.value() < count)
            keys[it.value()] = it.key();
    return keys;
}

const QVector<QByteArray> &inputKeys()
{
    // Built on the first call and kept, so later changes to the map would not be seen.
    static const QVector<QByteArray> keys =
        keysByIndex(App_Common::SVPresets.inputsIndex, App_Common::inputsCount);
    return keys;
}

const QVector<QByteArray> &profileKeys()
{
    // One more than profileFieldCount, to make room for the name at index 13.
    static const QVector<QByteArray> keys =
        keysByIndex(App_Common::SVPresets.profilesTableIndex, App_Common::profileFieldCount + 1);
    return keys;
}

// The limits are 64-bit, so a document's number can be compared before it is narrowed to 32 bits.
constexpr qint64 int32Min = std::numeric_limits<qint32>::min();
constexpr qint64 int32Max = std::numeric_limits<qint32>::max();
constexpr qint64 colorMax = 0xFFFFFF;

} // namespace

QByteArray toggleKey(int index)
{
    return index >= 0 && index < App_Common::boolSettingsCount
               ? QByteArray(App_Common::boolSettingsKeys[index])
               : QByteArray();
}

QString toggleLabel(int index)
{
    static const char *const labels[] = {
        "Usar pines personalizados",
        "Activar vibración",
        "Activar solenoide",
        "Activar autodisparo",
        "Activar menú de pausa simple",
        "Activar modo pausa por retención",
        "LED RGB de 4 pines con ánodo común",
        "Activar modo pocos botones",
        "Usar la vibración como retroalimentación principal",
        "Invertir colores estáticos",
        "Habilitar pantalla OLED (SSD1306 128x64)",
        "Usar dirección alternativa del dispositivo",
    };
    // Checks the count, not the order: two swapped labels still compile and would name the wrong
    // toggle. A new toggle needs its label at the same position as its key.
    static_assert(std::size(labels) == App_Common::boolSettingsCount);
    return index >= 0 && index < App_Common::boolSettingsCount ? QString::fromUtf8(labels[index])
                                                               : QString();
}

QByteArray settingKey(int index)
{
    return index >= 0 && index < App_Common::settingsTableCount
               ? QByteArray(App_Common::settingsTableKeys[index])
               : QByteArray();
}

QString settingLabel(int index)
{
    static const char *const labels[] = {
        "Intensidad de vibración",
        "Duración de la vibración",
        "Duración del solenoide (ON)",
        "Espera del autodisparo del solenoide",
        "Retención para autodisparo del solenoide",
        "Duración de la retención para pausar",
        "Cantidad de NeoPixels en la tira",
        "NeoPixels estáticos",
        "Color estático 1",
        "Color estático 2",
        "Color estático 3",
        "Umbral de advertencia de temperatura",
        "Umbral de corte por temperatura",
        "Enviar la palanca analógica como",
    };
    static_assert(std::size(labels) == App_Common::settingsTableCount);
    return index >= 0 && index < App_Common::settingsTableCount ? QString::fromUtf8(labels[index])
                                                                : QString();
}

// Rows run parallel to the settings: index 6, the number of NeoPixels, gets {1, 100}. An unknown
// index gets {0, 0}, which admits only zero.
Range settingRange(int index)
{
    // The editors' ranges: a document can hold nothing the settings tab could not.
    static const Range ranges[] = {
        {0, 255}, {0, 9999},     {0, 99},       {0, 99},       {0, 9999}, {0, 9999}, {1, 100},
        {0, 3},   {0, colorMax}, {0, colorMax}, {0, colorMax}, {20, 99},  {25, 60},  {0, 2},
    };
    static_assert(std::size(ranges) == App_Common::settingsTableCount);
    return index >= 0 && index < App_Common::settingsTableCount ? ranges[index] : Range{0, 0};
}

bool settingIsColor(int index)
{
    using App_Common::SettingKey;
    // Relies on the three colour rows being adjacent; a setting inserted between them would be
    // taken for a colour.
    return index >= rowOf(SettingKey::StaticColor1) && index <= rowOf(SettingKey::StaticColor3);
}

QByteArray inputKey(int index)
{
    // value() returns an empty key for an index out of bounds, where at() would assert.
    return inputKeys().value(index);
}

QString inputLabel(int index)
{
    // The label list runs one entry ahead of the inputs: input 0 takes entry 1. The index must not
    // be negative, as -1 would pick entry 0.
    return App_Common::SVPresets.inputsLabelsList.value(index + 1);
}

QByteArray profileKey(int field)
{
    return profileKeys().value(field);
}

QString profileLabel(int field)
{
    static const char *const labels[] = {
        "Superior",      "Inferior",
        "Izquierdo",     "Derecho",
        "LED sup. izq.", "LED sup. der.",
        "Ajuste X",      "Ajuste Y",
        "Sensibilidad",  "Modo de ejecución",
        "Distribución",  "Relación de aspecto",
        "Color",         "Nombre",
    };
    static_assert(std::size(labels) == App_Common::profileFieldCount + 1);
    // The inclusive bound lets the name, at index profileFieldCount, have a label.
    return field >= 0 && field <= App_Common::profileFieldCount ? QString::fromUtf8(labels[field])
                                                                : QString();
}

Range profileRange(int field)
{
    switch (field) {
    case 8: // IrSens: "Por defecto", "Alta", "Máxima"
    case 9: // IrRunMode: three averaging modes
        return {0, 2};
    case 10: // IrLayout: square or diamond
        return {0, 1};
    case 11: // AspectRatio: 16:9, 16:10, 3:2, 5:4, 4:3
        return {0, 4};
    case profileColor:
        return {0, colorMax};
    // Offsets and adjustments land here, as do the two LED fields and the name, which are not
    // integers and for which this range says nothing.
    default:
        return {int32Min, int32Max};
    }
}

QString slotLabel(int slot)
{
    switch (slot) {
    case 0:
        return QStringLiteral("en pantalla");
    case 1:
        return QStringLiteral("fuera de pantalla");
    // Slot 2, and also any other value, so this lookup never returns an empty text.
    default:
        return QStringLiteral("modo gamepad");
    }
}

} // namespace ConfigFields
