#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMap>
#include <QMultiMap>
#include <QString>
#include <QStringList>

// The catalogue of supported boards and the key maps of the wire protocol. One constant instance,
// App_Common::SVPresets, built during static initialisation.
class SV_Const
{
public:
    struct boardAltPresetsMap_t
    {
        QString presetName;
        QList<int> layout; // same meaning and length as the board's default layout
    };

    // Pin capability flags (one int per GPIO in `boardCaps`).
    enum PinCap : int
    {
        capAnalog = 0x001,
        capI2C = 0x002,         // fixed I2C pin
        capI2CSCL = 0x004,      // with capI2C: clock line, otherwise data
        capI2C1 = 0x008,        // with capI2C: channel 1, otherwise channel 0
        capSPI1 = 0x010,        // SPI channel 1, otherwise 0
        capSPITypeMask = 0x0E0, // SPI line type t << 5: 1 RX, 2 TX, 3 SCK, 4 CSn
        capSPITypeShift = 5,
        capI2CAny = 0x100, // can take either I2C channel
        capSPIAny = 0x200, // can take any SPI role
    };
    // Pin position codes (one per GPIO in `boardPositions`); 0 = not drawn.
    enum PinPos : unsigned
    {
        posLeft = 0x100,
        posRight = 0x200,
        posCenter = 0x400,
        posSideMask = 0x700,
        posIndexMask = 0x0FF, // row (sides) or column (centre row)
    };
    // Layout values besides input indices.
    static constexpr int pinNone = -1;     // the pin carries nothing
    static constexpr int pinUnusable = -2; // the pin cannot be used on this board

    SV_Const();

    QHash<QByteArray, int> inputsIndex;      // "Unmapped" -> -1, "Trigger" -> 0 ... 30
    QHash<QByteArray, QString> inputsLabels; // the same keys -> Spanish labels
    QStringList inputsLabelsList;            // 32 labels by input index + 1
    QHash<QByteArray, int> boolSettingsIndex;
    QHash<QByteArray, int> settingsTableIndex;
    QHash<QByteArray, int> profilesTableIndex; // fields 0-13, "CurrentProf" -> 253
    QHash<QString, QList<int>> boardLayouts;   // board id -> input index per GPIO (-1, -2)
    QMap<QString, QString> boardNames;         // board id -> display name, ordered by id
    QString rp2040Arch = QStringLiteral("rp2040_235X");
    QString esp32Arch = QStringLiteral("esp32-s3");
    QHash<QString, QList<int>> boardCaps;           // board id or architecture -> flags per GPIO
    QHash<QString, QList<unsigned>> boardPositions; // board id -> position code per GPIO
    // Iterating one board's presets (values(), equal_range()) yields them in insertion order.
    QMultiMap<QString, boardAltPresetsMap_t> boardAltPresets;

    // Architecture of a board id: "esp32-s3" when it contains "esp32-s3", else "rp2040_235X".
    QString architectureOf(const QString &boardId) const;
    // Capability flags of a board: its own entry, else its architecture's (empty if neither).
    QList<int> capsOf(const QString &boardId) const;
    // One board's presets in insertion order.
    QList<boardAltPresetsMap_t> presetsOf(const QString &boardId) const;

private:
    void buildKeyMaps();
    void buildBoards();
    void addPreset(const QString &boardId, const QString &name, const QList<int> &layout);
};

namespace App_Common {
extern const SV_Const SVPresets;
inline const QStringList i2cTypeLabels = {QStringLiteral("SDA"), QStringLiteral("SCL")};
inline const QStringList spiTypeLabels = {QStringLiteral("RX"), QStringLiteral("TX"),
                                          QStringLiteral("SCK"), QStringLiteral("CSn")};
} // namespace App_Common
