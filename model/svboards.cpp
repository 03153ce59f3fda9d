/*
 * Fills the catalogue's board tables once, while the constructor of SV_Const runs. Board lists are
 * indexed by GPIO number, so entry n of a board's layout, positions and capabilities speaks of the
 * same pin, and an entry left out would shift the pins after it. Layout values are input indices
 * in the order of the wire keys, or one of the two negative markers. Small helpers encode
 * positions and splice runs of equal entries, and buildBoards stores the finished lists under the
 * board id.
 */
#include "svconst.h"

// Board data of the catalogue: display names, default layouts, pin capabilities, pin positions
// and alternative presets, one entry per GPIO starting at GPIO 0.
namespace {
constexpr int X = SV_Const::pinUnusable;
constexpr int N = SV_Const::pinNone;
constexpr unsigned O = 0; // pin not drawn

// Packs side and row into one code, so L(4) is 0x104. The row has to fit in posIndexMask, since a
// larger one would spill into the side bits.
constexpr unsigned L(unsigned row)
{
    return SV_Const::posLeft | row;
}
constexpr unsigned R(unsigned row)
{
    return SV_Const::posRight | row;
}
constexpr unsigned C(unsigned column)
{
    return SV_Const::posCenter | column;
}

template <typename T> QList<T> repeated(T value, int count)
{
    // Parentheses pick the count-and-value constructor; with int, braces would make a two-element
    // list of the count and the value.
    return QList<T>(count, value);
}

// Callers name T, as in joined<int>, because it cannot be deduced from nested braces. Parts keep
// their order, so the lengths ahead of a part give its first GPIO.
template <typename T> QList<T> joined(std::initializer_list<QList<T>> parts)
{
    QList<T> all;
    for (const QList<T> &part : parts)
        all += part;
    return all;
}
} // namespace

void SV_Const::buildBoards()
{
    // Local, not namespace-scope: this runs during static initialisation of SVPresets.
    const QStringList picoBoards = {QStringLiteral("rpipico"), QStringLiteral("rpipicow"),
                                    QStringLiteral("rpipico2"), QStringLiteral("rpipico2w")};
    boardNames = {
        {QStringLiteral("rpipico"), QStringLiteral("Raspberry Pi Pico (RP2040)")},
        {QStringLiteral("rpipicow"), QStringLiteral("Raspberry Pi Pico W (RP2040)")},
        {QStringLiteral("rpipico2"), QStringLiteral("Raspberry Pi Pico 2 (RP2350)")},
        {QStringLiteral("rpipico2w"), QStringLiteral("Raspberry Pi Pico 2W (RP2350)")},
        {QStringLiteral("adafruitItsyRP2040"), QStringLiteral("Adafruit ItsyBitsy RP2040")},
        {QStringLiteral("adafruitKB2040"), QStringLiteral("Adafruit Keeboar KB2040")},
        {QStringLiteral("arduinoNanoRP2040"), QStringLiteral("Arduino Nano Connect RP2040")},
        {QStringLiteral("waveshareZero"), QStringLiteral("Waveshare Zero RP2040")},
        {QStringLiteral("esp32-s3-devkitc-1"),
         QStringLiteral("ESP32-S3 WROOM-1 DevkitC-1 (N16R8)")},
        {QStringLiteral("waveshare-esp32-s3-pico"), QStringLiteral("Waveshare ESP32-S3-Pico")},
        {QStringLiteral("generic-rp2350"), QStringLiteral("Placa RP2350 desconocida")},
        {QStringLiteral("generic"), QStringLiteral("Placa RP2040 desconocida")},
    };

    // GPIO 15 holds 0, the trigger. GPIO 20 and 21 hold 24 and 25, camera data and clock, which
    // agrees with their I2C0 data and clock flags in the capability list.
    const QList<int> picoLayout = {1, 2,  5,  3,  4,  13, 6,  7, 8, 9, 20, 21, 22, 12, 10,
                                   0, 15, 14, 26, 27, 24, 25, N, X, X, X,  N,  N,  30, X};
    // Rows without a GPIO are skipped, such as 3, 8, 13 and 18 on the left. The right side counts
    // down because GPIO 16 lies opposite GPIO 15, in row 20.
    const QList<unsigned> picoPositions = {L(1),  L(2),  L(4),  L(5),  L(6),  L(7),  L(9),  L(10),
                                           L(11), L(12), L(14), L(15), L(16), L(17), L(19), L(20),
                                           R(20), R(19), R(17), R(16), R(15), R(14), R(12), O,
                                           O,     O,     R(10), R(9),  R(7),  O};
    const QList<int> itsyLayout = {N, N, 24, 25, 10, N, 0, 7, 8, 6,  9,  5, N, X, X,
                                   X, X, X,  N,  N,  N, X, X, X, 14, 15, 2, 1, 3, 4};
    for (const QString &pico : picoBoards) {
        boardLayouts.insert(pico, picoLayout);
        boardPositions.insert(pico, picoPositions);
    }
    boardLayouts.insert(QStringLiteral("adafruitItsyRP2040"), itsyLayout);
    boardLayouts.insert(QStringLiteral("adafruitKB2040"),
                        {N, N, 24, 25, 2, 14, 5, 15, 4, 3, 9, X,  X,  X, X,
                         X, X, X,  6,  8, 7,  X, X,  X, X, X, 30, 13, 0, 1});
    boardLayouts.insert(QStringLiteral("arduinoNanoRP2040"),
                        {0, 10, X, X, 1, 5, N, 2, X, X, X, X, 24, 25, X,
                         N, N,  N, N, N, N, N, X, X, X, N, N, N,  30, N});
    boardLayouts.insert(QStringLiteral("waveshareZero"),
                        {0,  1, 2, 5, 3, 4, N, N, N, N, N, N, N, N, 24,
                         25, X, N, N, N, N, N, N, N, N, N, N, N, N, 30});
    // 22 entries for GPIO 0-21, 13 unusable ones for 22-34 and 14 for 35-48 make 49. The board's
    // positions and the ESP32 capabilities have the same length, so changing a run means keeping
    // that sum.
    boardLayouts.insert(
        QStringLiteral("esp32-s3-devkitc-1"),
        joined<int>({{X, 0, 9, N, 28, 29, N, N, 24, 25, N, N, N, N, 19, 27, 14, 15, 26, N, N, 5},
                     repeated(X, 13),
                     {13, 1, 2, 4, 3, 6, 7, 8, X, X, 12, 11, 10, X}}));
    // 19, 14 and 16 entries again make 49. The last part starts at GPIO 33, which puts the trigger
    // (0) on GPIO 40.
    boardLayouts.insert(
        QStringLiteral("waveshare-esp32-s3-pico"),
        joined<int>({{X, N, N, X, 24, 25, 11, 29, 28, 30, N, 1, 2, 5, 3, 4, 13, 6, 7},
                     repeated(X, 14),
                     {8, 9, 26, 27, 19, 12, 10, 0, 14, 15, X, X, X, X, X, X}}));

    // rp2040 flags come in 16-pin groups: I2C0/I2C1 data and clock alternate with the SPI roles.
    const QList<int> rpGroupSpi0 = {0x22, 0x86, 0x6A, 0x4E, 0x22, 0x86, 0x6A, 0x4E};
    // As an example, 0x6A is I2C data on channel 1 (0x02 and 0x08) plus SPI line type 3, SCK
    // (0x60). Adding 0x10 moves the SPI role to channel 1, and 0x01 marks analog, here GPIO 26-29
    // and 40-47. With 48 entries this list is longer than the 30-pin layouts that fall back to it,
    // so its length is no pin count for a board.
    const QList<int> rp2040Caps = joined<int>({
        rpGroupSpi0,
        {0x32, 0x96, 0x7A, 0x5E, 0x32, 0x96, 0x7A, 0x5E},
        rpGroupSpi0,
        {0x32, 0x96, 0x7B, 0x5F, 0x33, 0x97, 0x7A, 0x5E},
        rpGroupSpi0,
        {0x33, 0x97, 0x7B, 0x5F, 0x33, 0x97, 0x7B, 0x5F},
    });
    boardCaps.insert(rp2040Arch, rp2040Caps);
    // 0x300 lets a pin take either I2C channel and any SPI role; 0x301 adds analog, on GPIO 1, 2
    // and 4-10.
    boardCaps.insert(esp32Arch, joined<int>({{0, 0x301, 0x301, 0, 0x301, 0x301, 0x301, 0x301, 0x301,
                                              0x301, 0x301},
                                             repeated(0x300, 15),
                                             repeated(0, 7),
                                             repeated(0x300, 12),
                                             {0, 0, 0x300, 0x300}}));
    // The Picos share the first 22 entries, then differ: GPIO 22-25 and 29 have no flags, and GPIO
    // 28 has 0x31, analog and SPI1 RX without I2C. Stored under the board id, this list wins over
    // the architecture's in capsOf.
    const QList<int> picoCaps =
        joined<int>({rp2040Caps.mid(0, 22), {0, 0, 0, 0}, {0x7B, 0x5F, 0x31, 0}});
    for (const QString &pico : picoBoards)
        boardCaps.insert(pico, picoCaps);

    boardPositions.insert(QStringLiteral("adafruitItsyRP2040"),
                          {R(13), R(14), R(12), R(11), C(2), C(1),  R(9), R(8), R(7),  R(6),
                           R(5),  R(4),  L(14), O,     O,    O,     O,    O,    L(11), L(12),
                           L(13), O,     O,     O,     L(9), L(10), L(5), L(6), L(7),  L(8)});
    boardPositions.insert(QStringLiteral("adafruitKB2040"),
                          {L(3),  L(4), L(7), L(8), L(9), L(10), L(11), L(12), L(13), L(14),
                           R(14), O,    O,    O,    O,    O,     O,     O,     R(11), R(13),
                           R(12), O,    O,    O,    O,    O,     R(10), R(9),  R(8),  R(7)});
    boardPositions.insert(QStringLiteral("arduinoNanoRP2040"),
                          {R(18), R(17), O,     O,     R(4), R(6),  L(4),  R(5),  O,     O,
                           O,     O,     L(11), L(12), O,    R(13), R(12), R(11), R(10), R(9),
                           R(8),  R(7),  O,     O,     O,    R(14), L(7),  L(8),  L(9),  L(10)});
    // The ten blanks cover GPIO 16-25, so the last four codes belong to GPIO 26-29.
    boardPositions.insert(QStringLiteral("waveshareZero"),
                          joined<unsigned>({{R(2), R(3), R(4), R(5), R(6), R(7), R(8), R(9), R(10),
                                             R(11), C(3), C(2), L(11), L(10), L(9), L(8)},
                                            repeated(O, 10),
                                            {L(7), L(6), L(5), L(4)}}));
    boardPositions.insert(
        QStringLiteral("esp32-s3-devkitc-1"),
        joined<unsigned>(
            {{O,    L(19), L(18), R(10), R(19), R(18), R(17), R(16), R(11), R(8), R(7),
              R(6), R(5),  R(4),  R(3),  R(15), R(14), R(13), R(12), L(3),  L(4), L(5)},
             repeated(O, 13),
             {L(10), L(11), L(12), L(13), L(14), L(15), L(16), L(17), O, O, L(8), R(9), L(6), O}}));
    boardPositions.insert(
        QStringLiteral("waveshare-esp32-s3-pico"),
        joined<unsigned>({{O, R(17), R(16), O, R(15), R(14), R(12), R(10), R(9), R(7), R(6), L(1),
                           L(2), L(4), L(5), L(6), L(7), L(9), L(10)},
                          repeated(O, 14),
                          {L(11), L(12), L(14), L(15), L(16), L(17), L(19), L(20), R(19), R(20), O,
                           O, O, O, O, O}}));
    // A plain U shape: GPIO 0-15 go down the left in rows 1-16, and GPIO 16-29 come back up the
    // right from row 16 to row 3, 30 codes in all.
    QList<unsigned> genericPositions;
    for (unsigned row = 1; row <= 16; ++row)
        genericPositions.append(L(row));
    for (unsigned row = 16; row >= 3; --row)
        genericPositions.append(R(row));
    boardPositions.insert(QStringLiteral("generic"), genericPositions);

    // Editing a copy leaves the default layout already stored with 5 at GPIO 11.
    QList<int> vorne20 = itsyLayout;
    vorne20[11] = 13; // Button C's pin becomes the Home button
    addPreset(QStringLiteral("adafruitItsyRP2040"), QStringLiteral("VORNE 2.0 (Btn C as Home)"),
              vorne20);
    addPreset(QStringLiteral("adafruitItsyRP2040"), QStringLiteral("VORNE 1.1"),
              {N, N, 24, 25, N, N, 1, 2, 14, 13, 0, N, N,  X, X,
               X, X, X,  N,  N, N, X, X, X,  N,  N, N, 10, N, N});
}
