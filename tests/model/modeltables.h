/*
 * Holds the expected board catalogue as compact strings, together with the parser that unfolds
 * them into integers to compare with the model. In layouts and positions the place of an entry is
 * its GPIO number. Layout entries are input indices, with -1 for an unassigned pin and -2 for an
 * unusable one; position entries join a side and a pin number, with 0 for a pin that has no place.
 * Capability strings must be parsed with base 16, the others with the default base.
 */
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Reference data for the model tests, transcribed independently of model/ in the catalogue's own
// notation: "Ln"/"Rn"/"Cn" positions, "-" for none, "v*n" repeats v n times, hexadecimal flags.
namespace ModelTables {

// Unfolds one string into integers: "L19" gives 0x100 + 19 = 275, "-2*13" gives thirteen times -2,
// and "-*10" gives ten zeros. The base applies to plain values alone; repeat counts and pin
// numbers are read as decimal.
inline QList<int> parseList(const QString &text, int base = 10)
{
    QList<int> values;
    // Skipping empty parts lets a string continue over several literals or carry extra blanks
    // without adding entries.
    for (const QString &token : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QStringList parts = token.split(QLatin1Char('*'));
        const QString item = parts.first();
        const int count = parts.size() > 1 ? parts.at(1).toInt() : 1;
        int value = 0;
        // The bare "-" is matched as a whole token, so "-1" and "-2" still reach the number
        // branch. The prefixes are tested before the base is used, so a hexadecimal flag must not
        // begin with C.
        if (item == QLatin1String("-"))
            value = 0;
        else if (item.startsWith(QLatin1Char('L')))
            value = 0x100 + item.mid(1).toInt();
        else if (item.startsWith(QLatin1Char('R')))
            value = 0x200 + item.mid(1).toInt();
        else if (item.startsWith(QLatin1Char('C')))
            value = 0x400 + item.mid(1).toInt();
        else
            value = item.toInt(nullptr, base);
        for (int i = 0; i < count; ++i)
            values.append(value);
    }
    return values;
}

inline const char *picoLayout =
    "1 2 5 3 4 13 6 7 8 9 20 21 22 12 10 0 15 14 26 27 24 25 -1 -2 -2 -2 -1 -1 30 -2";
inline const char *itsyLayout =
    "-1 -1 24 25 10 -1 0 7 8 6 9 5 -1 -2 -2 -2 -2 -2 -1 -1 -1 -2 -2 -2 14 15 2 1 3 4";
inline const char *kbLayout =
    "-1 -1 24 25 2 14 5 15 4 3 9 -2 -2 -2 -2 -2 -2 -2 6 8 7 -2 -2 -2 -2 -2 30 13 0 1";
inline const char *nanoLayout =
    "0 10 -2 -2 1 5 -1 2 -2 -2 -2 -2 24 25 -2 -1 -1 -1 -1 -1 -1 -1 -2 -2 -2 -1 -1 -1 30 -1";
inline const char *zeroLayout =
    "0 1 2 5 3 4 -1 -1 -1 -1 -1 -1 -1 -1 24 25 -2 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 30";
// The repeated -2 covers GPIO 22 to 34, and the 14 entries after it bring the list to the 49 of
// this board.
inline const char *devkitLayout = "-2 0 9 -1 28 29 -1 -1 24 25 -1 -1 -1 -1 19 27 14 15 26 -1 -1 5 "
                                  "-2*13 13 1 2 4 3 6 7 8 -2 -2 12 11 10 -2";
inline const char *wsEspLayout = "-2 -1 -1 -2 24 25 11 29 28 30 -1 1 2 5 3 4 13 6 7 -2*14 "
                                 "8 9 26 27 19 12 10 0 14 15 -2 -2 -2 -2 -2 -2";
// Not a board of its own but the layout of an alternative preset for the ItsyBitsy, so it has 30
// entries like itsyLayout.
inline const char *vorne11Layout =
    "-1 -1 24 25 -1 -1 1 2 14 13 0 -1 -1 -2 -2 -2 -2 -2 -1 -1 -1 -2 -2 -2 -1 -1 -1 10 -1 -1";

// Lists 48 GPIOs because it describes the architecture; boards that use it place 30.
inline const char *rp2040Caps = "22 86 6A 4E 22 86 6A 4E 32 96 7A 5E 32 96 7A 5E "
                                "22 86 6A 4E 22 86 6A 4E 32 96 7B 5F 33 97 7A 5E "
                                "22 86 6A 4E 22 86 6A 4E 33 97 7B 5F 33 97 7B 5F";
// In "300*15" the value is hexadecimal and the count decimal: fifteen entries of 0x300.
inline const char *esp32Caps =
    "0 301 301 0 301 301 301 301 301 301 301 300*15 0*7 300*12 0 0 300 300";
// The Picos' own flags, limited to 30 GPIOs and zero at 22 to 25 and 29, where the architecture's
// list has flags.
inline const char *picoCaps = "22 86 6A 4E 22 86 6A 4E 32 96 7A 5E 32 96 7A 5E "
                              "22 86 6A 4E 22 86 0 0 0 0 7B 5F 31 0";

inline const char *picoPositions = "L1 L2 L4 L5 L6 L7 L9 L10 L11 L12 L14 L15 L16 L17 L19 L20 "
                                   "R20 R19 R17 R16 R15 R14 R12 - - - R10 R9 R7 -";
inline const char *itsyPositions = "R13 R14 R12 R11 C2 C1 R9 R8 R7 R6 R5 R4 L14 - - - - - "
                                   "L11 L12 L13 - - - L9 L10 L5 L6 L7 L8";
inline const char *kbPositions = "L3 L4 L7 L8 L9 L10 L11 L12 L13 L14 R14 - - - - - - - "
                                 "R11 R13 R12 - - - - - R10 R9 R8 R7";
inline const char *nanoPositions = "R18 R17 - - R4 R6 L4 R5 - - - - L11 L12 - R13 R12 R11 R10 R9 "
                                   "R8 R7 - - - R14 L7 L8 L9 L10";
inline const char *zeroPositions =
    "R2 R3 R4 R5 R6 R7 R8 R9 R10 R11 C3 C2 L11 L10 L9 L8 -*10 L7 L6 L5 L4";
inline const char *devkitPositions = "- L19 L18 R10 R19 R18 R17 R16 R11 R8 R7 R6 R5 R4 R3 R15 "
                                     "R14 R13 R12 L3 L4 L5 -*13 "
                                     "L10 L11 L12 L13 L14 L15 L16 L17 - - L8 R9 L6 -";
inline const char *wsEspPositions = "- R17 R16 - R15 R14 R12 R10 R9 R7 R6 L1 L2 L4 L5 L6 L7 L9 L10 "
                                    "-*14 L11 L12 L14 L15 L16 L17 L19 L20 R19 R20 - - - - - -";
// Used for the unknown RP2040 board, which has positions but no default layout.
inline const char *genericPositions = "L1 L2 L3 L4 L5 L6 L7 L8 L9 L10 L11 L12 L13 L14 L15 L16 "
                                      "R16 R15 R14 R13 R12 R11 R10 R9 R8 R7 R6 R5 R4 R3";

} // namespace ModelTables
