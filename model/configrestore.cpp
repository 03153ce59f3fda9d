// Restoring a snapshot into the settings model's working copy (never the baselines).
#include "configfields.h"
#include "configsnapshot.h"
#include "settingkeys.h"

#include <cstring>

using namespace App_Common;

namespace {

QString profileTitle(int i, const profilesTable_t &p)
{
    return QStringLiteral("Perfil %1 «%2»").arg(i + 1).arg(ConfigSnapshot::profileNameText(p));
}

// Fields 8-13 (IR settings, colour, name) travel to the gun; 0-7 only come from calibrating.
constexpr size_t uploadedFrom = size_t(ConfigFields::profileFirstUploaded) * 4;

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
    // Buttons 0-12 only: the Home button's functions are the gun's own and never sent.
    std::memcpy(inputFuncTable[0], s.buttons.data(),
                size_t(inputFuncOffset(inputFuncEditableButtons, 0)));

    if (sameBoard) {
        for (int i = 0; i < inputsCount; ++i)
            inputsMap[uint8_t(i)] = s.pins[size_t(i)];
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
