#pragma once
// The fields of a configuration snapshot by index: wire key (the document's key), the Spanish
// label the app shows, and the range a document may hold. Shared by the document's reader,
// its writer and the comparison, so the three name and bound every field alike.

#include <QByteArray>
#include <QString>

namespace ConfigFields {

struct Range
{
    qint64 min;
    qint64 max;
};

QByteArray toggleKey(int index);
QString toggleLabel(int index);

QByteArray settingKey(int index);
QString settingLabel(int index);
Range settingRange(int index);
bool settingIsColor(int index);

// Input keys and labels for indices 0-30 ("Trigger", "Gatillo").
QByteArray inputKey(int index);
QString inputLabel(int index);

// Profile fields 0-13 ("TopOffset" ... "Name") and their column labels ("Superior" ...).
QByteArray profileKey(int field);
QString profileLabel(int field);
// Ranges of the integer fields; offsets and adjustments take any 32-bit value.
Range profileRange(int field);

inline constexpr int profileTLLed = 4;
inline constexpr int profileTRLed = 5;
inline constexpr int profileColor = 12;
inline constexpr int profileName = 13;

// The three button slots: "en pantalla", "fuera de pantalla", "modo gamepad".
QString slotLabel(int slot);

} // namespace ConfigFields
