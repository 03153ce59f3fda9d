/*
 * Translates between a SimConfig and the byte records exchanged with the app. For a download,
 * batch picks the table a read command names, encodes each row and frames it with record. For an
 * upload, parsePut cuts one record out of the received bytes without changing the configuration,
 * and apply then looks up its key and stores the value. Both directions find a value by its
 * position in the SimKeys tables, so the order of those tables, of the SimConfig arrays and of the
 * profile field numbers must agree.
 */
#include "simrecords.h"

#include "simkeys.h"

#include <QtEndian>
#include <cstring>

namespace SimRecords {

namespace {

QByteArray le32(qint32 v)
{
    QByteArray b(4, '\0');
    qToLittleEndian<qint32>(v, b.data());
    return b;
}

QByteArray floatBytes(float f)
{
    quint32 bits;
    std::memcpy(&bits, &f, sizeof bits);
    return le32(qint32(bits));
}

// Accepts any length: missing high bytes count as zero and bytes past the fourth are ignored. 2C
// 01 gives 300, and a lone FF gives 255, not -1.
qint32 readLe32(const QByteArray &data)
{
    QByteArray b = data.left(4);
    b.append(QByteArray(4 - b.size(), '\0'));
    return qFromLittleEndian<qint32>(b.constData());
}

float readFloat(const QByteArray &data)
{
    const quint32 bits = quint32(readLe32(data));
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

// The field number is the position of the key in SimKeys::profileFields. setProfileField uses the
// same numbers, so a new field has to go into both.
QByteArray profileField(const SimProfile &p, int field)
{
    switch (field) {
    case 0:
        return le32(p.topOffset);
    case 1:
        return le32(p.btmOffset);
    case 2:
        return le32(p.lftOffset);
    case 3:
        return le32(p.rhtOffset);
    case 4:
        return floatBytes(p.tlLed);
    case 5:
        return floatBytes(p.trLed);
    case 6:
        return le32(p.adjX);
    case 7:
        return le32(p.adjY);
    case 8:
        return le32(p.irSens);
    case 9:
        return le32(p.irRunMode);
    case 10:
        return le32(p.irLayout);
    case 11:
        return le32(p.aspectRatio);
    case 12:
        return le32(p.color);
    default: {
        // The name goes out at a fixed width, cut or filled up with NULs, so its record has the
        // same length for every profile.
        QByteArray name = p.name.left(SimWire::NameBytes);
        return name.append(QByteArray(SimWire::NameBytes - name.size(), '\0'));
    }
    }
}

void setProfileField(SimProfile &p, int field, const QByteArray &data)
{
    // Indexed by field number. The two null entries stand for the float fields 4 and 5, which are
    // handled before the table is used; they keep the later entries in place.
    qint32 *ints[] = {&p.topOffset, &p.btmOffset,   &p.lftOffset, &p.rhtOffset, nullptr,
                      nullptr,      &p.adjX,        &p.adjY,      &p.irSens,    &p.irRunMode,
                      &p.irLayout,  &p.aspectRatio, &p.color};
    if (field == 4) {
        p.tlLed = readFloat(data);
    } else if (field == 5) {
        p.trLed = readFloat(data);
    } else if (field < 13) {
        *ints[field] = readLe32(data);
    } else {
        QByteArray name = data.left(SimWire::NameBytes);
        // Drops the padding that profileField adds, so a name sent out and uploaded again is
        // stored as it was. A name filling the whole width has no NUL and is kept entire.
        const int nul = name.indexOf('\0');
        p.name = nul >= 0 ? name.left(nul) : name;
    }
}

// Reads the first n entries of both keys and row, so n must not exceed either.
template <typename Row, typename Encode>
QList<QByteArray> tableBatch(const char *const *keys, int n, const Row &row, Encode encode)
{
    QList<QByteArray> out;
    for (int i = 0; i < n; ++i)
        out.append(record(keys[i], encode(row[size_t(i)])));
    return out;
}

QList<QByteArray> profileBatch(const SimConfig &cfg)
{
    QList<QByteArray> out;
    for (int j = 0; j < cfg.profiles.size(); ++j) {
        for (int f = 0; f <= SimKeys::ProfileName; ++f)
            out.append(record(SimKeys::profileFields[f], profileField(cfg.profiles[j], f), j));
    }
    // Sent once after all the profiles and without a profile index, the form parsePut expects for
    // this key.
    out.append(record(SimKeys::currentProfile, QByteArray(1, char(cfg.currentProfile))));
    return out;
}

} // namespace

// The length byte counts the data alone, not the profile index. Key "K" with two data bytes for
// profile 1 gives 4B 00 02 01 and then the data. Data must stay within 255 bytes to fit the count.
QByteArray record(const QByteArray &key, const QByteArray &data, int profile)
{
    QByteArray r = key;
    r.append('\0');
    r.append(char(quint8(data.size())));
    if (profile >= 0)
        r.append(char(quint8(profile)));
    return r + data;
}

bool isReadCommand(quint8 b)
{
    return b >= SimCmd::ReadPins && b <= SimCmd::ReadButtons;
}

bool isPutCommand(quint8 b)
{
    return b >= SimCmd::PutToggle && b <= SimCmd::PutButton;
}

QList<QByteArray> batch(quint8 cmd, const SimConfig &cfg)
{
    const auto byte = [](auto v) {
        return QByteArray(1, char(v));
    };
    QList<QByteArray> out;
    switch (cmd) {
    case SimCmd::ReadToggles:
        out = tableBatch(SimKeys::toggles, SimConfig::ToggleCount, cfg.toggles, byte);
        break;
    case SimCmd::ReadPins:
        out = tableBatch(SimKeys::inputs, SimConfig::PinCount, cfg.pins, byte);
        break;
    case SimCmd::ReadSettings:
        out = tableBatch(SimKeys::settings, SimConfig::SettingCount, cfg.settings, le32);
        break;
    case SimCmd::ReadButtons:
        // A button's row is already bytes, so it is copied as it stands. Buttons use the same key
        // table as the pins, with a count of their own.
        out = tableBatch(SimKeys::inputs, SimConfig::ButtonCount, cfg.buttons, [](auto &b) {
            return QByteArray(reinterpret_cast<const char *>(b.data()), int(b.size()));
        });
        break;
    case SimCmd::ReadProfiles:
        out = profileBatch(cfg);
        break;
    default:
        // Leaves before the extra records are added, so an unknown command gives an empty list
        // even if one of them names it.
        return out;
    }
    for (const SimExtraRecord &x : cfg.extraRecords) {
        if (x.batch == cmd)
            out.append(x.bytes);
    }
    return out;
}

Parse parsePut(const QByteArray &buf, Put *out)
{
    // The search starts at 1 because buf[0] is the command byte, which is not part of the key.
    const int nul = buf.indexOf('\0', 1);
    if (nul < 0)
        return buf.size() > MaxKeyBytes ? Parse::Bad : Parse::Incomplete;
    if (nul - 1 > MaxKeyBytes)
        return Parse::Bad;
    const quint8 cmd = quint8(buf[0]);
    Put p;
    p.key = buf.mid(1, nul - 1);
    int pos = nul + 1;
    if (buf.size() <= pos)
        return Parse::Incomplete;
    const int len = quint8(buf[pos++]);
    // Only profile fields carry an index byte between length and data; the current profile's
    // number belongs to no single profile.
    if (cmd == SimCmd::PutProfileField && p.key != SimKeys::currentProfile) {
        if (buf.size() <= pos)
            return Parse::Incomplete;
        p.profile = quint8(buf[pos++]);
    }
    // Incomplete leaves *out untouched, and parsing starts over from buf[0] once more bytes are
    // there.
    if (buf.size() < pos + len)
        return Parse::Incomplete;
    p.data = buf.mid(pos, len);
    // With a two-letter key and one data byte, pos ends at 5 and size is 5: two key bytes, NUL,
    // length and data. The caller removes size + 1 bytes to take the command too.
    p.size = pos + len - 1;
    *out = p;
    return Parse::Ok;
}

bool apply(quint8 cmd, const Put &put, SimConfig *cfg)
{
    // Guards the read of the first byte below; an empty value is refused for every command.
    if (put.data.isEmpty())
        return false;
    const quint8 first = quint8(put.data[0]);
    int i;
    switch (cmd) {
    case SimCmd::PutToggle:
        i = SimKeys::find(SimKeys::toggles, SimConfig::ToggleCount, put.key);
        if (i < 0)
            return false;
        cfg->toggles[size_t(i)] = first ? 1 : 0;
        return true;
    case SimCmd::PutPin:
        i = SimKeys::find(SimKeys::inputs, SimConfig::PinCount, put.key);
        if (i < 0)
            return false;
        // The byte is taken as signed, so FF is stored as -1.
        cfg->pins[size_t(i)] = qint8(first);
        return true;
    case SimCmd::PutSetting:
        i = SimKeys::find(SimKeys::settings, SimConfig::SettingCount, put.key);
        if (i < 0)
            return false;
        cfg->settings[size_t(i)] = readLe32(put.data);
        return true;
    case SimCmd::PutButton:
        i = SimKeys::find(SimKeys::inputs, SimConfig::ButtonCount, put.key);
        if (i < 0)
            return false;
        // A short value clears the remaining bytes instead of leaving old ones, and surplus bytes
        // are ignored.
        for (int b = 0; b < SimConfig::ButtonBytes; ++b)
            cfg->buttons[size_t(i)][size_t(b)] = b < put.data.size() ? quint8(put.data[b]) : 0;
        return true;
    case SimCmd::PutProfileField:
        if (put.key == SimKeys::currentProfile) {
            // Keeps currentProfile a valid index into profiles: with four profiles, 4 is refused.
            if (first >= cfg->profiles.size())
                return false;
            cfg->currentProfile = first;
            return true;
        }
        i = SimKeys::find(SimKeys::profileFields, SimKeys::ProfileName + 1, put.key);
        if (i < 0 || put.profile < 0 || put.profile >= cfg->profiles.size())
            return false;
        setProfileField(cfg->profiles[put.profile], i, put.data);
        return true;
    default:
        return false;
    }
}

} // namespace SimRecords
