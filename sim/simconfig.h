#pragma once
// The gun's own picture of its stored configuration. Field order follows the firmware's
// record indices; the wire key strings live in simkeys.h, written from the gun's side.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVector>
#include <array>

// One calibration profile as the firmware keeps it.
struct SimProfile
{
    qint32 topOffset = 0;
    qint32 btmOffset = 0;
    qint32 lftOffset = 0;
    qint32 rhtOffset = 0;
    float tlLed = 0.0f;
    float trLed = 0.0f;
    qint32 adjX = 0;
    qint32 adjY = 0;
    qint32 irSens = 0;
    qint32 irRunMode = 0;
    qint32 irLayout = 0;
    qint32 aspectRatio = 0;
    qint32 color = 0; // 0xRRGGBB
    QByteArray name;  // ASCII, at most 16 bytes on the wire (NUL-padded there)

    bool operator==(const SimProfile &o) const;
    bool operator!=(const SimProfile &o) const { return !(*this == o); }
};

// A record the gun adds to one of its batches as it is (key, NUL, length, [profile], data),
// for example a key this app does not know, or a malformed record.
struct SimExtraRecord
{
    quint8 batch = 0; // the read command of the batch: 0xC9, 0xC8, 0xCA, 0xCC or 0xCB
    QByteArray bytes;

    bool operator==(const SimExtraRecord &o) const { return batch == o.batch && bytes == o.bytes; }
};

struct SimConfig
{
    static constexpr int ToggleCount = 12;
    static constexpr int SettingCount = 14;
    static constexpr int PinCount = 31;    // inputs 0-30
    static constexpr int ButtonCount = 14; // inputs 0-13 carry button functions
    static constexpr int ButtonBytes = 6;  // 3 slots x (device type, code)

    QByteArray board = "rpipico";
    QByteArray version = "6.0.1-abc1234";
    quint16 productId = 0;
    QByteArray productName;    // at most 16 bytes, NUL-padded on the wire
    bool cameraFailed = false; // the dock line then carries the status byte 0xFA

    std::array<quint8, ToggleCount> toggles{}; // 0 or 1
    std::array<qint32, SettingCount> settings{};
    std::array<qint8, PinCount> pins{}; // GPIO per input, -1 unmapped
    std::array<std::array<quint8, ButtonBytes>, ButtonCount> buttons{};
    QVector<SimProfile> profiles;
    int currentProfile = 0;

    QList<SimExtraRecord> extraRecords;

    // The USB identity as the gun sends it: product id little-endian, then 16 name bytes.
    QByteArray usbIdentity() const;
    void setUsbIdentity(const QByteArray &eighteenBytes);

    bool operator==(const SimConfig &o) const;
    bool operator!=(const SimConfig &o) const { return !(*this == o); }

    // A "rpipico" with custom pins on (a layout unlike the board's default), four named
    // and coloured profiles and realistic settings.
    static SimConfig defaults();
    // What a wiped gun holds: custom pins off, four plain profiles, documented defaults.
    static SimConfig factory();
    // A copy of defaults() with n profiles (n >= 1); the extra ones are generated.
    static SimConfig withProfiles(int n);

    // JSON (simjson.cpp). Missing members keep the values of defaults().
    static bool fromJson(const QByteArray &json, SimConfig *out, QString *error = nullptr);
    static bool load(const QString &path, SimConfig *out, QString *error = nullptr);
    QByteArray toJson() const;
    bool save(const QString &path, QString *error = nullptr) const;
};

// Indices of the firmware's toggles and settings that the gun itself looks at.
namespace SimIndex {
constexpr int CustomPins = 0;
constexpr int TempWarning = 11;
constexpr int TempDanger = 12;
constexpr int Trigger = 0;
constexpr int ButtonA = 1;
constexpr int ButtonB = 2;
constexpr int ButtonC = 5;
} // namespace SimIndex
