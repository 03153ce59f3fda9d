/*
 * Builds the gun's unsolicited messages as byte strings, with multi-byte numbers little-endian
 * whatever the host's byte order. The two-byte messages share one helper, and the integer and
 * float calibration texts share another that adds four value bytes to it. messageLength is the
 * table for the reading side: its numbers must change together with the builders.
 */
#include "simlive.h"

#include <QtEndian>
#include <cstring>

namespace SimLive {

namespace {
// Keeps only the low eight bits of the value: 300 goes out as 0x2C, -1 as 0xFF.
QByteArray kindAnd(quint8 kind, int byte)
{
    QByteArray m(2, '\0');
    m[0] = char(kind);
    m[1] = char(quint8(byte));
    return m;
}

QByteArray caliBits(int type, quint32 bits)
{
    QByteArray m = kindAnd(CaliText, type);
    // The resize leaves the four new bytes undefined; the write from offset 2 fills them all.
    m.resize(6);
    qToLittleEndian<quint32>(bits, m.data() + 2);
    return m;
}
} // namespace

QByteArray buttonDown(int id)
{
    return kindAnd(ButtonDown, id);
}
QByteArray buttonUp(int id)
{
    return kindAnd(ButtonUp, id);
}
QByteArray temperature(int c)
{
    return kindAnd(Temperature, c);
}
QByteArray caliMode(int stage)
{
    return kindAnd(CaliMode, stage);
}
QByteArray profileChanged(int p)
{
    return kindAnd(ProfileChanged, p);
}
QByteArray deviceError(int code)
{
    return kindAnd(DeviceError, code);
}
QByteArray eepromCleared()
{
    return QByteArray(1, char(EepromCleared));
}

QByteArray stick(int x, int y)
{
    QByteArray m(5, '\0');
    m[0] = char(Stick);
    qToLittleEndian<quint16>(quint16(x), m.data() + 1);
    qToLittleEndian<quint16>(quint16(y), m.data() + 3);
    return m;
}

QByteArray caliText(int type, qint32 value)
{
    return caliBits(type, quint32(value));
}

QByteArray caliTextFloat(int type, float value)
{
    // Copies the bit pattern instead of converting the number: 1.0 goes out as 00 00 80 3F.
    quint32 bits;
    std::memcpy(&bits, &value, sizeof bits);
    return caliBits(type, bits);
}

QByteArray irPoints(const std::array<qint32, 12> &points)
{
    QByteArray m(1 + 48, '\0');
    m[0] = char(IrPoints);
    for (size_t i = 0; i < points.size(); ++i)
        qToLittleEndian<qint32>(points[i], m.data() + 1 + 4 * int(i));
    return m;
}

QByteArray accessories(const QByteArray &eightBytes)
{
    // Cutting to eight first keeps the padding length from going negative.
    QByteArray payload = eightBytes.left(8);
    payload.append(QByteArray(8 - payload.size(), '\0'));
    return char(Accessories) + payload;
}

int messageLength(quint8 kind)
{
    switch (kind) {
    case ButtonDown:
    case ButtonUp:
    case Temperature:
    case CaliMode:
    case ProfileChanged:
    case DeviceError:
        return 2;
    case Stick:
        return 5;
    case CaliText:
        return 6;
    case IrPoints:
        return 49;
    case Accessories:
        return 9;
    case EepromCleared:
        return 1;
    default:
        return 0;
    }
}

} // namespace SimLive
