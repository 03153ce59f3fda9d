// Restoring a snapshot into the settings model's working copy (never the baselines).
#include "configfields.h"
#include "configsnapshot.h"
#include "inputcodes.h"
#include "pinrules.h"
#include "settingkeys.h"
#include "tablerules.h"

#include <cstring>

using namespace App_Common;

namespace {

QString profileTitle(int i, const profilesTable_t &p)
{
    return QStringLiteral("Perfil %1 «%2»").arg(i + 1).arg(ConfigSnapshot::profileNameText(p));
}

// Only the uploaded fields are restored; the calibrated ones before them stay the gun's.
constexpr size_t uploadedFrom = size_t(profileFieldOffset(profileFirstUploaded));

// A [type, code] pair the mapping editor can leave in a slot: one of its types, and a code of one
// of its tables (a new type keeps the stored code until the user picks a function of it).
bool editorCanStore(int type, int code)
{
    if (type < 0 || type >= inputFuncTypeCount)
        return false;
    for (int t = 0; t < inputFuncTypeCount; ++t)
        if (!inputFuncName(t, code).isEmpty())
            return true;
    return false;
}

} // namespace

ConfigRestoreResult configRestore(const ConfigSnapshot &s, const ConfigRestoreOptions &options)
{
    ConfigRestoreResult result;
    const bool sameBoard = s.board == board.boardType;
    const int customPins = rowOf(ToggleKey::CustomPins);

    for (int i = 0; i < boolSettingsCount; ++i)
        if (sameBoard || i != customPins)
            boolSettings[0][i] = s.toggles[size_t(i)];
    std::copy(s.settings.begin(), s.settings.end(), settingsTable[0]);
    // Buttons 0-12 only: the Home button's functions are the gun's own and never sent. A slot
    // takes only what the mapping editor could have stored; anything else stays as it is.
    for (int b = 0; b < inputFuncEditableButtons; ++b)
        for (int slot = 0; slot < inputFuncSlots; ++slot) {
            const int at = inputFuncOffset(b, slot);
            const int type = s.buttons[size_t(at)], code = s.buttons[size_t(at) + 1];
            if (type == inputFuncTable[0][at] && code == inputFuncTable[0][at + 1])
                continue;
            if (!editorCanStore(type, code)) {
                result.buttonsSkipped.append(QStringLiteral("%1 (%2)").arg(
                    ConfigFields::inputLabel(b), ConfigFields::slotLabel(slot)));
                continue;
            }
            inputFuncTable[0][at] = uint8_t(type);
            inputFuncTable[0][at + 1] = uint8_t(code);
        }

    if (sameBoard) {
        // The same rules as the pin editor: what a pin cannot carry, or two inputs on one pin,
        // stays as it is instead of leaving inputs without a pin.
        PinRules::PinMap current{};
        for (int i = 0; i < inputsCount; ++i)
            current[size_t(i)] = inputPin(inputsMap, i);
        QList<PinRules::Refused> refused;
        const PinRules::PinMap merged = PinRules::merge(
            PinRules::Board::of(board.boardType, board.architecture), current, s.pins, &refused);
        for (int i = 0; i < inputsCount; ++i)
            inputsMap[uint8_t(i)] = merged[size_t(i)];
        for (const PinRules::Refused &r : std::as_const(refused))
            result.pinsSkipped.append(QStringLiteral("%1 en GPIO %2 (%3)")
                                          .arg(ConfigFields::inputLabel(r.input))
                                          .arg(r.pin)
                                          .arg(r.reason));
    } else {
        result.pinsKept = true;
        result.otherBoard = s.board;
    }

    if (options.includeUsbIdentity)
        tinyUSBtable = s.usb;
    else
        result.identityKept = std::memcmp(&tinyUSBtable, &s.usb, sizeof s.usb) != 0;

    result.profilesFit = int(profilesTable.size());
    for (int i = 0; i < s.profiles.size(); ++i) {
        const profilesTable_t &from = s.profiles.at(i);
        if (i >= profilesTable.size()) {
            result.profilesLeftOut.append(profileTitle(i, from));
            continue;
        }
        profilesTable_t &to = profilesTable[i];
        if (std::memcmp(&to, &from, uploadedFrom) != 0)
            result.recalibrate.append(i + 1);
        std::memcpy(reinterpret_cast<char *>(&to) + uploadedFrom,
                    reinterpret_cast<const char *>(&from) + uploadedFrom,
                    sizeof(profilesTable_t) - uploadedFrom);
    }
    if (s.currentProfile >= 0 && s.currentProfile < profilesTable.size())
        board.currentProfile = s.currentProfile;
    return result;
}

QStringList ConfigRestoreResult::notes() const
{
    QStringList out;
    if (pinsKept)
        out.append(QStringLiteral("La copia es de otra placa («%1»): se restauró todo menos la "
                                  "distribución de pines.")
                       .arg(QString::fromLatin1(otherBoard)));
    if (identityKept)
        out.append(QStringLiteral("El ID y el nombre de producto USB quedaron como los tiene la "
                                  "pistola."));
    if (!pinsSkipped.isEmpty())
        out.append(QStringLiteral("Estos pines no se cambiaron porque no cumplen las reglas del "
                                  "editor de pines, y quedaron como estaban: %1.")
                       .arg(pinsSkipped.join(QStringLiteral("; "))));
    if (!buttonsSkipped.isEmpty())
        out.append(QStringLiteral("Estas funciones de botones tienen un código que el editor de "
                                  "botones no ofrece, y quedaron como estaban: %1.")
                       .arg(buttonsSkipped.join(QStringLiteral(", "))));
    if (!profilesLeftOut.isEmpty())
        out.append(QStringLiteral("La pistola tiene lugar para %1 perfiles; quedaron afuera: %2.")
                       .arg(profilesFit)
                       .arg(profilesLeftOut.join(QStringLiteral(", "))));
    if (!recalibrate.isEmpty()) {
        QStringList numbers;
        for (int n : recalibrate)
            numbers.append(QString::number(n));
        out.append(QStringLiteral("Los resultados de calibración no se envían a la pistola: "
                                  "volvé a calibrar %1 %2.")
                       .arg(recalibrate.size() == 1 ? QStringLiteral("el perfil")
                                                    : QStringLiteral("los perfiles"))
                       .arg(numbers.join(QStringLiteral(", "))));
    }
    return out;
}
