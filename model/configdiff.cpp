// The field-by-field differences between two snapshots, in the app's own Spanish labels.
#include "configfields.h"
#include "configsnapshot.h"
#include "inputcodes.h"
#include "settingkeys.h"

#include <cstring>

using namespace App_Common;

namespace {

const QString arrow = QStringLiteral(" → ");

QString line(const QString &label, const QString &from, const QString &to)
{
    return label + QStringLiteral(": ") + from + arrow + to;
}

QString onOff(bool on)
{
    return on ? QStringLiteral("sí") : QStringLiteral("no");
}

QString colorText(qint64 rgb)
{
    // The mask drops the high byte, which also turns a negative 32-bit colour into six digits; 255
    // gives "#0000FF".
    return QStringLiteral("#%1").arg(rgb & 0xFFFFFF, 6, 16, QLatin1Char('0')).toUpper();
}

QString quoted(const QString &text)
{
    return QStringLiteral("«%1»").arg(text);
}

QString pinText(int pin)
{
    // Any negative pin counts as unassigned, while 0 is a real GPIO.
    return pin < 0 ? QStringLiteral("sin asignar") : QStringLiteral("GPIO %1").arg(pin);
}

QString settingText(int index, qint32 value)
{
    if (ConfigFields::settingIsColor(index))
        return colorText(value);
    if (index == rowOf(SettingKey::AnalogMode)) {
        static const char *const modes[] = {"Palanca analógica de gamepad (izq./der.)",
                                            "Cruceta de gamepad", "Flechas del teclado"};
        // A mode outside 0-2 falls through to the plain number, so an unknown value still shows up
        // in the list instead of reading past the table.
        if (value >= 0 && value < 3)
            return QString::fromUtf8(modes[value]);
    }
    return QString::number(value);
}

QString functionText(uint8_t type, uint8_t code)
{
    // The type indexes inputFuncTypesStrings below, so an unknown one must leave here, shown by
    // its raw numbers.
    if (type >= inputFuncTypeCount)
        return QStringLiteral("tipo %1 · código %2").arg(type).arg(code);
    // A code with no name in this type's table is printed as a number, which keeps two unknown
    // codes distinguishable.
    const QByteArray name = inputFuncName(type, code);
    return QString::fromUtf8(inputFuncTypesStrings[type]) + QStringLiteral(" · ") +
           (name.isEmpty() ? QStringLiteral("código %1").arg(code) : QString::fromUtf8(name));
}

// Views the start of the profile as profileFieldCount 32-bit words, so the struct's member order
// must match the field indices of ConfigFields. The cases that are not plain integers have to
// return before the last lines.
QString profileFieldText(const profilesTable_t &p, int field)
{
    int32_t fields[profileFieldCount];
    std::memcpy(fields, &p, sizeof fields);
    // These two words hold float bits; reading them as integers would print meaningless numbers,
    // so the bytes are copied back into a float. Six significant digits are shown.
    if (field == ConfigFields::profileTLLed || field == ConfigFields::profileTRLed) {
        float led = 0;
        std::memcpy(&led, &fields[field], sizeof led);
        return QString::number(double(led), 'g', 6);
    }
    if (field == ConfigFields::profileColor)
        return colorText(fields[field]);
    // The name is field 13, one past the last of the 13 words in `fields`, so it must return
    // before anything indexes the array with it.
    if (field == ConfigFields::profileName)
        return quoted(ConfigSnapshot::profileNameText(p));
    static const QStringList sensitivity = {QStringLiteral("Por defecto"), QStringLiteral("Alta"),
                                            QStringLiteral("Máxima")};
    static const QStringList runMode = {QStringLiteral("Normal"),
                                        QStringLiteral("Promedio de 1 cuadro"),
                                        QStringLiteral("Promedio de 2 cuadros")};
    static const QStringList layout = {QStringLiteral("Cuadrado"), QStringLiteral("Rombo")};
    static const QStringList aspect = {QStringLiteral("16:9"), QStringLiteral("16:10"),
                                       QStringLiteral("3:2"), QStringLiteral("5:4"),
                                       QStringLiteral("4:3")};
    // Only fields 8 to 11 have named values. Value 1 in field 10 gives "Rombo"; value 7 there
    // fails the bounds check below and prints "7".
    const QStringList *names = field == 8    ? &sensitivity
                               : field == 9  ? &runMode
                               : field == 10 ? &layout
                               : field == 11 ? &aspect
                                             : nullptr;
    if (names && fields[field] >= 0 && fields[field] < names->size())
        return names->at(fields[field]);
    return QString::number(fields[field]);
}

QString profileTitle(int i, const profilesTable_t &p)
{
    // Numbers start at 1 for the user. The name goes in with the last arg(), so a "%1" typed in a
    // profile name is left as it is.
    return QStringLiteral("Perfil %1 %2")
        .arg(i + 1)
        .arg(quoted(ConfigSnapshot::profileNameText(p)));
}

// Profiles are paired by position, not by name: swapping two profiles lists every field in which
// they differ. The wording of the last two loops needs `to` to be the saved copy and `from` the
// state it is compared with.
void profileDifferences(const ConfigSnapshot &from, const ConfigSnapshot &to, QStringList *out)
{
    const int common = int(qMin(from.profiles.size(), to.profiles.size()));
    for (int i = 0; i < common; ++i) {
        const profilesTable_t &a = from.profiles.at(i);
        const profilesTable_t &b = to.profiles.at(i);
        // The bound is inclusive because index profileFieldCount is the name.
        for (int f = 0; f <= profileFieldCount; ++f) {
            const QString left = profileFieldText(a, f);
            const QString right = profileFieldText(b, f);
            // Compares the displayed texts, not the raw words, so a difference the user could not
            // see is left out: LED values 0.12345671 and 0.12345674 both read 0.123457 and add no
            // line. The title uses the `from` name, so a renamed profile is listed under its old
            // one.
            if (left != right)
                out->append(profileTitle(i, a) + QStringLiteral(": ") +
                            ConfigFields::profileLabel(f) + QLatin1Char(' ') + left + arrow +
                            right);
        }
    }
    // At most one of these two loops runs. With 4 profiles in `from` and 5 in `to`, `common` is 4
    // and this one adds a single line, for "Perfil 5".
    for (int i = common; i < to.profiles.size(); ++i)
        out->append(profileTitle(i, to.profiles.at(i)) + QStringLiteral(": solo en la copia"));
    for (int i = common; i < from.profiles.size(); ++i)
        out->append(profileTitle(i, from.profiles.at(i)) + QStringLiteral(": no está en la copia"));
}

QString currentProfileText(const ConfigSnapshot &s)
{
    const int i = s.currentProfile;
    // An index with no profile behind it, possible in either snapshot, gives just its number; at()
    // would be out of bounds.
    if (i < 0 || i >= s.profiles.size())
        return QString::number(i + 1);
    return QStringLiteral("%1 %2").arg(i + 1).arg(
        quoted(ConfigSnapshot::profileNameText(s.profiles.at(i))));
}

} // namespace

// Builds one line per difference, always written as `from` → `to`, in a fixed order: identity,
// toggles, settings, pins, buttons, profiles, current profile. An empty list means no difference
// worth showing, not byte equality, since pins may be skipped and profiles are compared as text.
QStringList configDifferences(const ConfigSnapshot &from, const ConfigSnapshot &to)
{
    QStringList out;
    if (from.board != to.board)
        out.append(line(QStringLiteral("Placa"), QString::fromLatin1(from.board),
                        QString::fromLatin1(to.board)));
    if (from.firmware != to.firmware)
        out.append(line(QStringLiteral("Firmware"), QString::fromLatin1(from.firmware),
                        QString::fromLatin1(to.firmware)));
    // Four hex digits with leading zeros: 9 reads "0x0009".
    if (from.usb.productId != to.usb.productId)
        out.append(line(QStringLiteral("ID de producto"),
                        QStringLiteral("0x%1").arg(from.usb.productId, 4, 16, QLatin1Char('0')),
                        QStringLiteral("0x%1").arg(to.usb.productId, 4, 16, QLatin1Char('0'))));
    if (from.productNameText() != to.productNameText())
        out.append(line(QStringLiteral("Nombre de producto"), quoted(from.productNameText()),
                        quoted(to.productNameText())));

    for (int i = 0; i < boolSettingsCount; ++i)
        if (from.toggles[size_t(i)] != to.toggles[size_t(i)])
            out.append(line(ConfigFields::toggleLabel(i), onOff(from.toggles[size_t(i)]),
                            onOff(to.toggles[size_t(i)])));
    for (int i = 0; i < settingsTableCount; ++i)
        if (from.settings[size_t(i)] != to.settings[size_t(i)])
            out.append(line(ConfigFields::settingLabel(i), settingText(i, from.settings[size_t(i)]),
                            settingText(i, to.settings[size_t(i)])));
    // Another board's GPIO numbers mean other pins: comparing them says nothing. Without custom
    // pins the gun uses its board's default layout, whatever the map says.
    const int customPins = rowOf(ToggleKey::CustomPins);
    // Only the toggle in `to` counts. If `from` had custom pins and `to` does not, the pins are
    // skipped and the toggle's own line tells the change.
    if (from.board == to.board && to.toggles[size_t(customPins)])
        for (int i = 0; i < inputsCount; ++i)
            if (from.pins[size_t(i)] != to.pins[size_t(i)])
                out.append(line(ConfigFields::inputLabel(i), pinText(from.pins[size_t(i)]),
                                pinText(to.pins[size_t(i)])));
    for (int b = 0; b < inputFuncButtons; ++b)
        for (int slot = 0; slot < inputFuncSlots; ++slot) {
            // Each slot is two bytes, type at `at` and code at `at + 1`. Both must match to skip
            // the slot, as the same code under another type is another function.
            const size_t at = size_t(inputFuncOffset(b, slot));
            if (from.buttons[at] == to.buttons[at] && from.buttons[at + 1] == to.buttons[at + 1])
                continue;
            out.append(line(ConfigFields::inputLabel(b) + QStringLiteral(" (") +
                                ConfigFields::slotLabel(slot) + QLatin1Char(')'),
                            functionText(from.buttons[at], from.buttons[at + 1]),
                            functionText(to.buttons[at], to.buttons[at + 1])));
        }
    profileDifferences(from, to, &out);
    // Compares positions only; a rename of the current profile is already listed with the
    // profiles.
    if (from.currentProfile != to.currentProfile)
        out.append(line(QStringLiteral("Perfil actual"), currentProfileText(from),
                        currentProfileText(to)));
    return out;
}
