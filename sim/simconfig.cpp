#include "simconfig.h"

#include "simkeys.h"

#include <QtEndian>
#include <cstring>

bool SimProfile::operator==(const SimProfile &o) const
{
    // Floats compared bitwise: a calibration result must come back exactly as sent.
    return topOffset == o.topOffset && btmOffset == o.btmOffset && lftOffset == o.lftOffset &&
           rhtOffset == o.rhtOffset && std::memcmp(&tlLed, &o.tlLed, sizeof tlLed) == 0 &&
           std::memcmp(&trLed, &o.trLed, sizeof trLed) == 0 && adjX == o.adjX && adjY == o.adjY &&
           irSens == o.irSens && irRunMode == o.irRunMode && irLayout == o.irLayout &&
           aspectRatio == o.aspectRatio && color == o.color && name == o.name;
}

bool SimConfig::operator==(const SimConfig &o) const
{
    return board == o.board && version == o.version && productId == o.productId &&
           productName == o.productName && cameraFailed == o.cameraFailed && toggles == o.toggles &&
           settings == o.settings && pins == o.pins && buttons == o.buttons &&
           profiles == o.profiles && currentProfile == o.currentProfile &&
           extraRecords == o.extraRecords;
}

QByteArray SimConfig::usbIdentity() const
{
    QByteArray id(SimWire::UsbIdBytes, '\0');
    qToLittleEndian<quint16>(productId, id.data());
    const int n = qMin(int(productName.size()), SimWire::NameBytes);
    std::memcpy(id.data() + 2, productName.constData(), size_t(n));
    return id;
}

void SimConfig::setUsbIdentity(const QByteArray &bytes)
{
    QByteArray id = bytes.left(SimWire::UsbIdBytes);
    id.append(QByteArray(SimWire::UsbIdBytes - id.size(), '\0'));
    productId = qFromLittleEndian<quint16>(id.constData());
    productName = id.mid(2);
    const int nul = productName.indexOf('\0');
    if (nul >= 0)
        productName.truncate(nul);
}

namespace {

// Firmware button defaults: (type, code) for the on-screen, off-screen and gamepad slots.
// Types: 0 mouse, 1 keyboard, 2 gamepad.
const quint8 defaultButtons[SimConfig::ButtonCount][SimConfig::ButtonBytes] = {
    {0, 1, 0, 2, 2, 9},      // Trigger: left click, right click off screen, RT
    {0, 2, 0, 2, 2, 0},      // Button A
    {0, 4, 0, 4, 2, 1},      // Button B
    {1, 255, 1, 255, 2, 11}, // Start: player start
    {1, 254, 1, 254, 2, 10}, // Select: coin
    {1, 177, 1, 177, 2, 3},  // Button C: Escape
    {1, 218, 1, 218, 2, 15}, // D-pad up
    {1, 217, 1, 217, 2, 16}, // D-pad down
    {1, 216, 1, 216, 2, 17}, // D-pad left
    {1, 215, 1, 215, 2, 18}, // D-pad right
    {0, 8, 0, 8, 2, 4},      // Pedal
    {0, 16, 0, 16, 2, 6},    // Alt pedal
    {0, 2, 0, 2, 2, 7},      // Pump action
    {1, 176, 1, 176, 2, 14}, // Home
};

// A layout of our own (input -> GPIO), deliberately unlike the Pico's default one, that
// still puts the camera and the peripherals on two I2C channels and the stick on ADC pins.
const qint8 customPins[SimConfig::PinCount] = {
    16, 17, 18, 19, 20, 21, 6, 7, 8, 9, // trigger .. D-pad right
    22, -1, -1, 15,                     // pedal, alt pedal, pump, home
    10, 11, -1, -1, -1, 12,             // rumble/solenoid signals, switches, NeoPixel
    -1, -1, -1, -1,                     // RGB LED, Wii cam clock
    4,  5,  2,  3,                      // camera I2C0, peripherals I2C1
    26, 27, 28,                         // stick X, Y, temperature
};

SimProfile makeProfile(const char *name, qint32 color, qint32 sens, qint32 layout, qint32 seed)
{
    SimProfile p;
    p.topOffset = 10 + seed;
    p.btmOffset = -6 - seed;
    p.lftOffset = 18 + 2 * seed;
    p.rhtOffset = -15 + seed;
    p.tlLed = 480.5f + 10.0f * float(seed);
    p.trLed = 1430.25f - 5.0f * float(seed);
    p.adjX = seed;
    p.adjY = -seed;
    p.irSens = sens;
    p.irRunMode = 0;
    p.irLayout = layout;
    p.aspectRatio = seed % 2;
    p.color = color;
    p.name = name;
    return p;
}

void setFirmwareDefaults(SimConfig &c)
{
    std::memcpy(c.buttons.data(), defaultButtons, sizeof defaultButtons);
    c.settings = {255, 150, 45, 80, 500, 2500, 1, 0, 0xFF0000, 0x00FF00, 0x0000FF, 40, 50, 0};
}

} // namespace

SimConfig SimConfig::defaults()
{
    SimConfig c;
    setFirmwareDefaults(c);
    c.productId = 0x0D10;
    c.productName = "ZELTA P1";
    c.toggles = {1, 1, 1, 0, 1, 0, 0, 0, 0, 0, 1, 0};
    c.settings = {200, 120, 40, 75, 450, 2000, 8, 1, 0xE8B008, 0x4CC38A, 0x2E86DE, 42, 52, 0};
    std::memcpy(c.pins.data(), customPins, sizeof customPins);
    c.profiles = {
        makeProfile("Living TV", 0xE8B008, 2, 0, 1),
        makeProfile("Monitor PC", 0x2E86DE, 1, 1, 2),
        makeProfile("Proyector", 0x4CC38A, 0, 0, 3),
        makeProfile("Arcade", 0xD03030, 2, 1, 4),
    };
    c.currentProfile = 1;
    return c;
}

SimConfig SimConfig::factory()
{
    SimConfig c;
    setFirmwareDefaults(c);
    c.productName = "ZELTA";
    c.toggles = {0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    c.pins.fill(-1);
    const char *names[] = {"Profile A", "Profile B", "Profile C", "Profile D"};
    const qint32 colors[] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFF00FF};
    for (int i = 0; i < 4; ++i) {
        SimProfile p;
        p.irSens = 0;
        p.name = names[i];
        p.color = colors[i];
        c.profiles.append(p);
    }
    return c;
}

SimConfig SimConfig::withProfiles(int n)
{
    SimConfig c = defaults();
    n = qMax(1, n);
    c.profiles.resize(qMin(n, int(c.profiles.size())));
    for (int i = int(c.profiles.size()); i < n; ++i) {
        const QByteArray name = "Perfil " + QByteArray::number(i + 1);
        const qint32 color = qint32((0x3A5FCD + 0x1F3D17 * i) & 0xFFFFFF);
        c.profiles.append(makeProfile(name.constData(), color, i % 3, i % 2, i));
    }
    c.currentProfile = qMin(c.currentProfile, n - 1);
    return c;
}
