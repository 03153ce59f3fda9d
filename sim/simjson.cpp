// SimConfig <-> JSON. Tables are objects keyed by the firmware's record keys; members that
// are left out keep the values of SimConfig::defaults().

#include "simconfig.h"

#include "simkeys.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

namespace {

// Reads the parts of the JSON that need checking. Its methods return false at the first problem
// and leave the reason in `error`; by then the target may be half filled, which is why fromJson
// hands them a local copy.
struct Reader
{
    QString error;

    // Keeps the first message, the one nearest the cause, and returns false so that callers can
    // report and leave in one statement.
    bool fail(const QString &e)
    {
        if (error.isEmpty())
            error = e;
        return false;
    }

    // Numbers, or colours written as "#RRGGBB".
    bool integer(const QJsonValue &v, const QString &what, qint64 *out)
    {
        // true and false count as 1 and 0; a fraction is cut off, so 2.9 gives 2.
        if (v.isDouble() || v.isBool()) {
            *out = v.isBool() ? v.toBool() : qint64(v.toDouble());
            return true;
        }
        // A value that is no string turns into empty text here and fails like the strings that
        // lack the #. "#FF8000" gives 16744448.
        const QString s = v.toString();
        bool ok = false;
        if (s.startsWith(QLatin1Char('#')))
            *out = s.mid(1).toLongLong(&ok, 16);
        return ok || fail(QStringLiteral("%1: a number was expected").arg(what));
    }

    // Only keys found in the object overwrite their entry in `row`; the rest keep the values they
    // came with. A missing member reads as an empty object, so the loop does not run and the
    // result is true.
    template <typename Array>
    bool table(const QJsonObject &root, const char *member, const char *const *keys, int n,
               Array &row)
    {
        const QJsonObject obj = root.value(QLatin1String(member)).toObject();
        for (auto it = obj.begin(); it != obj.end(); ++it) {
            const int i = SimKeys::find(keys, n, it.key().toLatin1());
            qint64 v = 0;
            if (i < 0)
                return fail(QStringLiteral("%1: unknown key \"%2\"").arg(member, it.key()));
            if (!integer(it.value(), it.key(), &v))
                return false;
            row[size_t(i)] = typename Array::value_type(v);
        }
        return true;
    }

    bool buttons(const QJsonObject &root, SimConfig *c)
    {
        const QJsonObject obj = root.value(QLatin1String("buttons")).toObject();
        for (auto it = obj.begin(); it != obj.end(); ++it) {
            // Buttons share their names with the pins, but only the first ButtonCount of them are
            // searched, so a name further down is refused as unknown.
            const int i =
                SimKeys::find(SimKeys::inputs, SimConfig::ButtonCount, it.key().toLatin1());
            const QJsonArray a = it.value().toArray();
            if (i < 0)
                return fail(QStringLiteral("buttons: unknown key \"%1\"").arg(it.key()));
            // A value that is no array has size 0 and is refused here as well, so the loop below
            // can rely on all its entries being there.
            if (a.size() != SimConfig::ButtonBytes)
                return fail(QStringLiteral("buttons: \"%1\" needs 6 numbers").arg(it.key()));
            for (int b = 0; b < SimConfig::ButtonBytes; ++b)
                c->buttons[size_t(i)][size_t(b)] = quint8(a[b].toInt());
        }
        return true;
    }

    bool profile(const QJsonObject &obj, SimProfile *p)
    {
        // Indexed like SimKeys::profileFields. Places 4 and 5 are null because those fields are
        // floats, and the name at 13 has no place at all; the branches below must catch these
        // three before ints[f] is used.
        qint32 *ints[] = {&p->topOffset, &p->btmOffset, &p->lftOffset, &p->rhtOffset,
                          nullptr,       nullptr,       &p->adjX,      &p->adjY,
                          &p->irSens,    &p->irRunMode, &p->irLayout,  &p->aspectRatio,
                          &p->color};
        for (auto it = obj.begin(); it != obj.end(); ++it) {
            const int f = SimKeys::find(SimKeys::profileFields, SimKeys::ProfileName + 1,
                                        it.key().toLatin1());
            qint64 v = 0;
            if (f < 0)
                return fail(QStringLiteral("profiles: unknown key \"%1\"").arg(it.key()));
            if (f == SimKeys::ProfileName)
                p->name = it.value().toString().toLatin1().left(16);
            else if (f == 4 || f == 5)
                (f == 4 ? p->tlLed : p->trLed) = float(it.value().toDouble());
            else if (integer(it.value(), it.key(), &v))
                *ints[f] = qint32(v);
            else
                return false;
        }
        return true;
    }

    bool extras(const QJsonObject &root, SimConfig *c)
    {
        const QJsonArray list = root.value(QLatin1String("extraRecords")).toArray();
        for (const QJsonValue &v : list) {
            const QJsonObject o = v.toObject();
            bool ok = false;
            SimExtraRecord x;
            // The byte is written as hex text, such as "C8" for 0xC8. A plain JSON number reads as
            // empty text, so `ok` ends up false and the record is refused.
            x.batch = quint8(o.value(QLatin1String("batch")).toString().toUInt(&ok, 16));
            x.bytes = QByteArray::fromHex(o.value(QLatin1String("hex")).toString().toLatin1());
            if (!ok)
                return fail(QStringLiteral("extraRecords: \"batch\" is a hex command byte"));
            c->extraRecords.append(x);
        }
        return true;
    }
};

template <typename Array> QJsonObject tableJson(const char *const *keys, int n, const Array &row)
{
    QJsonObject o;
    for (int i = 0; i < n; ++i)
        o.insert(QLatin1String(keys[i]), qint64(row[size_t(i)]));
    return o;
}

// The mask drops the top byte and the padding keeps six digits, so 255 becomes "#0000FF", a form
// Reader::integer takes back.
QString colorText(qint32 c)
{
    return QStringLiteral("#%1").arg(quint32(c) & 0xFFFFFF, 6, 16, QLatin1Char('0')).toUpper();
}

QJsonObject profileJson(const SimProfile &p)
{
    // The zeros only hold places 4 and 5 so that the index matches profileFields; the inserts
    // after the loop replace them with the floats, so they must stay after it.
    const qint32 ints[] = {p.topOffset, p.btmOffset, p.lftOffset, p.rhtOffset,
                           0,           0,           p.adjX,      p.adjY,
                           p.irSens,    p.irRunMode, p.irLayout,  p.aspectRatio};
    QJsonObject o;
    for (int f = 0; f < 12; ++f)
        o.insert(QLatin1String(SimKeys::profileFields[f]), ints[f]);
    o.insert(QLatin1String(SimKeys::profileFields[4]), double(p.tlLed));
    o.insert(QLatin1String(SimKeys::profileFields[5]), double(p.trLed));
    o.insert(QLatin1String(SimKeys::profileFields[12]), colorText(p.color));
    o.insert(QLatin1String(SimKeys::profileFields[13]), QString::fromLatin1(p.name));
    return o;
}

} // namespace

// Starts from defaults, lets the members that are present overwrite them, and copies the result to
// `out` only after the last check, so a failure leaves the caller's configuration as it was.
// `error` may be null.
bool SimConfig::fromJson(const QByteArray &json, SimConfig *out, QString *error)
{
    QJsonParseError perr;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &perr);
    Reader r;
    if (!doc.isObject()) {
        r.fail(perr.error != QJsonParseError::NoError ? perr.errorString()
                                                      : QStringLiteral("not a JSON object"));
        if (error)
            *error = r.error;
        return false;
    }
    const QJsonObject root = doc.object();
    SimConfig c = root.contains(QLatin1String("profileCount"))
                      ? withProfiles(root.value(QLatin1String("profileCount")).toInt())
                      : defaults();
    const auto str = [&](const char *k, const QByteArray &def) {
        return root.contains(QLatin1String(k)) ? root.value(QLatin1String(k)).toString().toLatin1()
                                               : def;
    };
    c.board = str("board", c.board);
    c.version = str("version", c.version);
    c.productName = str("productName", c.productName).left(16);
    c.productId = quint16(root.value(QLatin1String("productId")).toInt(c.productId));
    c.cameraFailed = root.value(QLatin1String("cameraFailed")).toBool(c.cameraFailed);
    c.currentProfile = root.value(QLatin1String("currentProfile")).toInt(c.currentProfile);
    bool ok = r.table(root, "toggles", SimKeys::toggles, ToggleCount, c.toggles) &&
              r.table(root, "settings", SimKeys::settings, SettingCount, c.settings) &&
              r.table(root, "pins", SimKeys::inputs, PinCount, c.pins) && r.buttons(root, &c) &&
              r.extras(root, &c);
    // The list replaces the default profiles as a whole, whatever profileCount said; each entry
    // starts from a fresh SimProfile, not from the default profile at its place.
    if (ok && root.contains(QLatin1String("profiles"))) {
        c.profiles.clear();
        for (const QJsonValue &v : root.value(QLatin1String("profiles")).toArray()) {
            SimProfile p;
            ok = ok && r.profile(v.toObject(), &p);
            c.profiles.append(p);
        }
    }
    // Without an explicit choice the default index is pulled into the list: 3 with two profiles
    // becomes 1. An explicit one is left alone and refused below if it does not fit. With no
    // profiles at all, 0 is still accepted.
    if (!root.contains(QLatin1String("currentProfile")))
        c.currentProfile = qBound(0, c.currentProfile, qMax(0, int(c.profiles.size()) - 1));
    if (ok && (c.currentProfile < 0 || c.currentProfile >= qMax(1, int(c.profiles.size()))))
        ok = r.fail(QStringLiteral("currentProfile: no such profile"));
    if (!ok) {
        if (error)
            *error = r.error;
        return false;
    }
    *out = c;
    return true;
}

// profileCount is not written, as the list of profiles itself fixes the count when the text is
// read back.
QByteArray SimConfig::toJson() const
{
    QJsonObject root;
    root.insert(QLatin1String("board"), QString::fromLatin1(board));
    root.insert(QLatin1String("version"), QString::fromLatin1(version));
    root.insert(QLatin1String("productId"), productId);
    root.insert(QLatin1String("productName"), QString::fromLatin1(productName));
    root.insert(QLatin1String("cameraFailed"), cameraFailed);
    root.insert(QLatin1String("toggles"), tableJson(SimKeys::toggles, ToggleCount, toggles));
    root.insert(QLatin1String("settings"), tableJson(SimKeys::settings, SettingCount, settings));
    root.insert(QLatin1String("pins"), tableJson(SimKeys::inputs, PinCount, pins));
    QJsonObject btns;
    for (int i = 0; i < ButtonCount; ++i) {
        QJsonArray a;
        for (quint8 b : buttons[size_t(i)])
            a.append(int(b));
        btns.insert(QLatin1String(SimKeys::inputs[i]), a);
    }
    root.insert(QLatin1String("buttons"), btns);
    QJsonArray profs;
    for (const SimProfile &p : profiles)
        profs.append(profileJson(p));
    root.insert(QLatin1String("profiles"), profs);
    root.insert(QLatin1String("currentProfile"), currentProfile);
    QJsonArray extras;
    for (const SimExtraRecord &x : extraRecords) {
        QJsonObject o;
        o.insert(QLatin1String("batch"), QString::number(x.batch, 16).toUpper());
        o.insert(QLatin1String("hex"), QString::fromLatin1(x.bytes.toHex()));
        extras.append(o);
    }
    if (!extras.isEmpty())
        root.insert(QLatin1String("extraRecords"), extras);
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

bool SimConfig::load(const QString &path, SimConfig *out, QString *error)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = f.errorString();
        return false;
    }
    return fromJson(f.readAll(), out, error);
}

bool SimConfig::save(const QString &path, QString *error) const
{
    // QSaveFile writes to a temporary file and puts it in place at commit, so a failed save leaves
    // an existing file untouched.
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(toJson()) < 0 || !f.commit()) {
        if (error)
            *error = f.errorString();
        return false;
    }
    return true;
}
