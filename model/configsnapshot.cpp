// Capturing the settings model and the JSON document of a snapshot (writing and strict reading).
#include "configsnapshot.h"

#include "configfields.h"
#include "latin1field.h"
#include "regularfile.h"
#include "safewriter.h"
#include "svconst.h"
#include "tablerules.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QLocale>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>

using namespace App_Common;

namespace {

// Compares raw memory, so every byte counts, padding and whatever follows a text's terminating NUL
// included. It fits only plain tables without pointers or floats: pointers to equal data would
// differ here, and so would 0.0 and -0.0.
template <typename T> bool sameBytes(const T &a, const T &b)
{
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// As the change tracker compares them: floats by value.
bool sameProfiles(const QList<profilesTable_t> &a, const QList<profilesTable_t> &b)
{
    // The sizes have to match first, because the loop runs over the indices of `a` and reads `b`
    // at the same ones. Position matters as well: the same profiles in another order count as
    // different.
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i)
        if (!sameProfile(a.at(i), b.at(i)))
            return false;
    return true;
}

// Copies one row of the settings model into a value of its own, so later edits in the model do not
// reach the snapshot. Firmware and board identifier come from the one `board` object whichever row
// is asked for; only the tables depend on `row`.
ConfigSnapshot capture(TableRow row, ConfigSnapshot::Origin origin)
{
    ConfigSnapshot s;
    s.taken = QDateTime::currentDateTimeUtc();
    s.origin = origin;
    s.firmware = board.versionNumber;
    s.board = board.boardType;
    const TableRows t = tableRows(row);
    s.usb = t.usb;
    s.toggles = t.toggles;
    s.settings = t.settings;
    s.buttons = t.buttons;
    // Reading through inputPin by input number makes pins[i] the GPIO of input i, the same index
    // that inputKey and inputLabel take when the pins are written and read.
    for (int i = 0; i < inputsCount; ++i)
        s.pins[i] = inputPin(t.pins, i);
    s.profiles = t.profiles;
    s.currentProfile = t.currentProfile;
    return s;
}

// Indexed by the value of ConfigSnapshot::Origin, in both directions: originKey looks up the text
// by number, and Reader::read turns the matching position back into the enumerator. A new origin
// needs its key at the same position. After renaming a key, documents that carry the old one are
// still accepted, but keep the base's origin.
const char *const originKeys[] = {"connection", "save", "file", "other"};

// The document is indented like QJsonDocument's Indented layout, one value per line, except
// that a list of numbers (or of lists of numbers) stays on one line: a button's three
// [type, code] pairs read "Trigger": [[0, 1], [1, 40], [2, 0]]. The layout is made while
// writing the values, so the text inside strings is never touched.
QByteArray scalarJson(const QJsonValue &v)
{
    // Qt's own escaping and number format: the one element of a compact list.
    const QByteArray list = QJsonDocument(QJsonArray{v}).toJson(QJsonDocument::Compact);
    // Drops the brackets of the one-element list: true is written as "[true]", six characters, and
    // mid(1, 4) leaves "true". A string keeps its quotes and escapes, which is why object keys can
    // go through here too.
    return list.mid(1, list.size() - 2);
}

// Looks two levels deep and no further: [[0, 1], [1, 40]] passes, while a list with a string, an
// object or a third level in it is spread over several lines. An empty list passes too, since
// all_of over nothing is true.
bool numbersOnly(const QJsonArray &list)
{
    return std::all_of(list.begin(), list.end(), [](const QJsonValue &v) {
        if (!v.isArray())
            return v.isDouble();
        const QJsonArray inner = v.toArray();
        return std::all_of(inner.begin(), inner.end(),
                           [](const QJsonValue &n) { return n.isDouble(); });
    });
}

// Appends `v` to `out` and calls itself for nested values. `depth` is the level of `v` itself: its
// members are indented by 4 * (depth + 1) spaces and its closing bracket by 4 * depth, so the root
// at depth 0 has its keys after four spaces and its last brace at the margin. Whatever precedes
// `v` on its line, such as a key, has been written by the caller.
void writeJson(QByteArray &out, const QJsonValue &v, int depth)
{
    const QByteArray indent(4 * (depth + 1), ' ');
    if (v.isObject()) {
        const QJsonObject o = v.toObject();
        out += '{';
        // QJsonObject iterates in key order, so the entries come out sorted and the order of the
        // inserts in toJson has no effect on the document.
        for (auto it = o.begin(); it != o.end(); ++it) {
            out += (it == o.begin() ? "\n" : ",\n") + indent + scalarJson(it.key()) + ": ";
            writeJson(out, it.value(), depth + 1);
        }
        out += o.isEmpty() ? QByteArray("}") : '\n' + QByteArray(4 * depth, ' ') + '}';
    } else if (v.isArray()) {
        const QJsonArray list = v.toArray();
        const bool oneLine = numbersOnly(list);
        out += '[';
        for (qsizetype i = 0; i < list.size(); ++i) {
            if (oneLine)
                out += i == 0 ? "" : ", ";
            else
                out += (i == 0 ? "\n" : ",\n") + indent;
            // The depth is irrelevant on one line: numbersOnly has established that an inner list
            // holds just numbers, so it is written on one line as well and does not use its
            // indentation.
            writeJson(out, list.at(i), oneLine ? 0 : depth + 1);
        }
        out +=
            oneLine || list.isEmpty() ? QByteArray("]") : '\n' + QByteArray(4 * depth, ' ') + ']';
    } else {
        out += scalarJson(v);
    }
}

// --- reading: every check says which value it refused and why ---

// A number as the file has it, in as many digits as it takes (never rounded to look valid).
QString numberText(double d)
{
    // The default of six digits would show 1.0000001 as "1", and a refusal would then quote a
    // value that looks acceptable. The shortest form that reads back as the same double keeps the
    // digits that matter.
    return QString::number(d, 'g', QLocale::FloatingPointShortest);
}

// Fills a snapshot from a parsed document, in place. The first refused value ends the reading: its
// reason is kept and false is passed up through the callers. What was stored before that point
// stays stored, so the target must be a scratch copy. fromJson provides one that starts as the
// base, which is why an absent entry only has to be skipped.
class Reader
{
public:
    explicit Reader(ConfigSnapshot *into) : s(into) {}

    bool read(const QJsonObject &root);
    QString reason;

private:
    // The constant false lets a check record its reason and leave in a single return statement.
    bool fail(const QString &why)
    {
        reason = why;
        return false;
    }
    bool integer(const QJsonValue &v, const QString &what, ConfigFields::Range range, qint64 *out);
    bool text(const QJsonValue &v, const QString &what, int maxChars, QString *out);
    bool object(const QJsonValue &v, const QString &what, QJsonObject *out);
    bool readUsb(const QJsonValue &v);
    bool readToggles(const QJsonValue &v);
    bool readSettings(const QJsonValue &v);
    bool readPins(const QJsonValue &v);
    bool readButtons(const QJsonValue &v);
    bool readProfiles(const QJsonValue &v);
    bool readProfile(const QJsonValue &v, int i, profilesTable_t *p);

    ConfigSnapshot *s;
};

// Accepts a JSON number only when it is whole and inside `range`, both ends included. The tests
// work on the double, because converting something like 1e300 to qint64 first would be undefined.
// With a range of 0 to 2, 2.0 passes, 1.5 fails the floor test and 3 fails the upper bound.
// Callers narrow the result without checking again, so the range they pass must fit the field's
// type.
bool Reader::integer(const QJsonValue &v, const QString &what, ConfigFields::Range range,
                     qint64 *out)
{
    if (!v.isDouble())
        return fail(QStringLiteral("«%1» debería ser un número.").arg(what));
    const double d = v.toDouble();
    if (!std::isfinite(d) || d != std::floor(d))
        return fail(QStringLiteral("«%1» debería ser un número entero.").arg(what));
    if (d < double(range.min) || d > double(range.max))
        return fail(QStringLiteral("«%1» vale %2, fuera del rango de %3 a %4.")
                        .arg(what, numberText(d))
                        .arg(range.min)
                        .arg(range.max));
    *out = qint64(d);
    return true;
}

// An unsuitable text is refused, not shortened or altered. Accepted characters lie between 0x20
// and 0xFF and take one Latin-1 byte each, so the character limit is also a limit in bytes. The
// lower bound keeps out NUL, which would end the stored text early.
bool Reader::text(const QJsonValue &v, const QString &what, int maxChars, QString *out)
{
    if (!v.isString())
        return fail(QStringLiteral("«%1» debería ser un texto.").arg(what));
    const QString t = v.toString();
    if (t.size() > maxChars)
        return fail(QStringLiteral("«%1» tiene %2 caracteres; la pistola guarda como mucho %3.")
                        .arg(what)
                        .arg(t.size())
                        .arg(maxChars));
    for (QChar c : t)
        if (c.unicode() > 0xFF || c.unicode() < 0x20)
            return fail(
                QStringLiteral("«%1» tiene caracteres que la pistola no puede guardar.").arg(what));
    *out = t;
    return true;
}

bool Reader::object(const QJsonValue &v, const QString &what, QJsonObject *out)
{
    if (!v.isObject())
        return fail(QStringLiteral("«%1» debería ser un grupo de valores.").arg(what));
    *out = v.toObject();
    return true;
}

// The two entries are independent: a file with only productName keeps the base's id. Presence is
// tested apart from the value, so a key that is there but holds null is refused and not taken as
// absent.
bool Reader::readUsb(const QJsonValue &v)
{
    QJsonObject o;
    if (!object(v, QStringLiteral("usb"), &o))
        return false;
    qint64 id = 0;
    if (o.contains(QLatin1String("productId"))) {
        if (!integer(o.value(QLatin1String("productId")), QStringLiteral("ID de producto"),
                     {0, 0xFFFF}, &id))
            return false;
        s->usb.productId = uint16_t(id);
    }
    if (o.contains(QLatin1String("productName"))) {
        QString name;
        // One less than the field's size, which leaves room for a terminating NUL.
        if (!text(o.value(QLatin1String("productName")), QStringLiteral("Nombre de producto"),
                  productNameSize - 1, &name))
            return false;
        Latin1Field::store(s->usb.productName, name);
    }
    return true;
}

bool Reader::readToggles(const QJsonValue &v)
{
    QJsonObject o;
    if (!object(v, QStringLiteral("toggles"), &o))
        return false;
    // The loop goes through the keys known here and not through those in the file. That is how
    // unknown keys are ignored without a check of their own.
    for (int i = 0; i < boolSettingsCount; ++i) {
        const QString key = QString::fromLatin1(ConfigFields::toggleKey(i));
        if (!o.contains(key))
            continue;
        const QJsonValue value = o.value(key);
        // Only JSON's own true and false count. Without this test toBool() would quietly turn 1 or
        // "true" into false.
        if (!value.isBool())
            return fail(QStringLiteral("«%1» debería ser verdadero o falso.")
                            .arg(ConfigFields::toggleLabel(i)));
        s->toggles[i] = value.toBool();
    }
    return true;
}

bool Reader::readSettings(const QJsonValue &v)
{
    QJsonObject o;
    if (!object(v, QStringLiteral("settings"), &o))
        return false;
    for (int i = 0; i < settingsTableCount; ++i) {
        const QString key = QString::fromLatin1(ConfigFields::settingKey(i));
        if (!o.contains(key))
            continue;
        qint64 value = 0;
        // The range also protects the cast below, so whatever settingRange returns has to stay
        // within 32 bits.
        if (!integer(o.value(key), ConfigFields::settingLabel(i), ConfigFields::settingRange(i),
                     &value))
            return false;
        s->settings[i] = int32_t(value);
    }
    return true;
}

// Needs s->board to be settled already, which is why read() takes in the board before it calls
// this. A file that names no board has its pins checked against the base's board.
bool Reader::readPins(const QJsonValue &v)
{
    QJsonObject o;
    if (!object(v, QStringLiteral("pins"), &o))
        return false;
    // A board of the catalogue bounds its GPIO numbers; any other stays within a pin byte.
    const QList<int> layout = SVPresets.boardLayouts.value(QString::fromLatin1(s->board));
    // A layout of 30 entries allows GPIO 0 to 29, besides -1 for an unmapped input. 127 is the
    // largest int8_t; a layout may have at most 128 entries for the cast below to hold.
    const qint64 highest = layout.isEmpty() ? 127 : layout.size() - 1;
    for (int i = 0; i < inputsCount; ++i) {
        const QString key = QString::fromLatin1(ConfigFields::inputKey(i));
        if (!o.contains(key))
            continue;
        qint64 pin = 0;
        if (!integer(o.value(key), ConfigFields::inputLabel(i), {-1, highest}, &pin))
            return false;
        s->pins[i] = int8_t(pin);
    }
    return true;
}

// A button that the file names must bring all its slots, each as a pair, because slots are told
// apart only by their position in the list. A button it does not name keeps the base's bytes.
bool Reader::readButtons(const QJsonValue &v)
{
    QJsonObject o;
    if (!object(v, QStringLiteral("buttons"), &o))
        return false;
    for (int b = 0; b < inputFuncButtons; ++b) {
        const QString key = QString::fromLatin1(ConfigFields::inputKey(b));
        if (!o.contains(key))
            continue;
        const QString label = ConfigFields::inputLabel(b);
        const QJsonValue value = o.value(key);
        if (!value.isArray() || value.toArray().size() != inputFuncSlots)
            return fail(
                QStringLiteral("«%1» debería tener %2 funciones.").arg(label).arg(inputFuncSlots));
        const QJsonArray slotPairs = value.toArray();
        for (int slot = 0; slot < inputFuncSlots; ++slot) {
            const QJsonValue pair = slotPairs.at(slot);
            if (!pair.isArray() || pair.toArray().size() != 2)
                return fail(QStringLiteral("«%1» debería tener pares [tipo, código].").arg(label));
            qint64 type = 0, code = 0;
            const QString what =
                label + QStringLiteral(" (") + ConfigFields::slotLabel(slot) + QLatin1Char(')');
            if (!integer(pair.toArray().at(0), what, {0, 2}, &type) ||
                !integer(pair.toArray().at(1), what, {0, 255}, &code))
                return false;
            // The buttons are one flat row of bytes, a slot's type at its offset and the code
            // right behind it. For [[0, 1], [1, 40], [2, 0]], slot 1 puts 1 at its offset and 40
            // into the next byte. toJson reads them back by the same rule.
            s->buttons[size_t(inputFuncOffset(b, slot))] = uint8_t(type);
            s->buttons[size_t(inputFuncOffset(b, slot) + 1)] = uint8_t(code);
        }
    }
    return true;
}

// Applies one list element to *p, which arrives holding the base's profile or zeros. Numbers and
// name are collected first and copied into *p at the end, so a refused profile leaves *p as it
// was. `i` counts from 0 and serves only the messages, which number profiles from 1.
bool Reader::readProfile(const QJsonValue &v, int i, profilesTable_t *p)
{
    QJsonObject o;
    const QString where = QStringLiteral("Perfil %1").arg(i + 1);
    if (!object(v, where, &o))
        return false;
    int32_t fields[profileFieldCount];
    // Treats the start of the struct as 32-bit words, with the indices that profileKey,
    // profileLabel and profileRange use. Reordering those members without the keys would put
    // values under the wrong names, here and in toJson. memcpy is used because C++ does not allow
    // a float member to be accessed through an int32_t pointer.
    std::memcpy(fields, p, sizeof fields);
    for (int f = 0; f < profileFieldCount; ++f) {
        const QString key = QString::fromLatin1(ConfigFields::profileKey(f));
        if (!o.contains(key))
            continue;
        const QString what = where + QStringLiteral(": ") + ConfigFields::profileLabel(f);
        const QJsonValue value = o.value(key);
        if (f == ConfigFields::profileTLLed || f == ConfigFields::profileTRLed) {
            if (!value.isDouble())
                return fail(QStringLiteral("«%1» debería ser un número.").arg(what));
            // The gun keeps these as 32-bit floats.
            if (std::fabs(value.toDouble()) > 3.0e38)
                return fail(QStringLiteral("«%1» vale %2, más de lo que la pistola puede guardar "
                                           "(hasta 3e38).")
                                .arg(what, numberText(value.toDouble())));
            // The limit of 3e38 lies below the largest float, about 3.4e38, so this conversion
            // cannot overflow; it may still round to float precision.
            const float led = float(value.toDouble());
            // Copies the bits and not the number: 1.0 goes in as 0x3F800000, while a plain
            // assignment would store the integer 1, which is a different float once copied back
            // into the struct.
            std::memcpy(&fields[f], &led, sizeof led);
            continue;
        }
        qint64 number = 0;
        if (!integer(value, what, ConfigFields::profileRange(f), &number))
            return false;
        fields[f] = int32_t(number);
    }
    const QString nameKey =
        QString::fromLatin1(ConfigFields::profileKey(ConfigFields::profileName));
    QString name;
    // Without this flag a file that gives no name would have the still empty `name` stored over
    // the base's.
    const bool hasName = o.contains(nameKey);
    if (hasName &&
        !text(o.value(nameKey), where + QStringLiteral(": Nombre"), profileNameSize - 1, &name))
        return false;
    std::memcpy(p, fields, sizeof fields);
    if (hasName)
        Latin1Field::store(p->name, name);
    return true;
}

// The file's list decides how many profiles there are afterwards. Over a base of two, a list of
// one leaves one, and a list of three adds a third that starts from zeros.
bool Reader::readProfiles(const QJsonValue &v)
{
    if (!v.isArray())
        return fail(QStringLiteral("«profiles» debería ser una lista de perfiles."));
    const QJsonArray list = v.toArray();
    if (list.isEmpty() || list.size() > ConfigSnapshot::maxProfiles)
        return fail(QStringLiteral("El archivo tiene %1 perfiles; se aceptan de 1 a %2.")
                        .arg(list.size())
                        .arg(ConfigSnapshot::maxProfiles));
    // The document's profiles replace the base's one by one; fields it lacks keep the base's.
    QList<profilesTable_t> profiles;
    // The result grows in a list of its own, since s->profiles is still needed as the source of
    // the base values until the last element has been read.
    for (int i = 0; i < list.size(); ++i) {
        profilesTable_t p{};
        if (i < s->profiles.size())
            p = s->profiles.at(i);
        if (!readProfile(list.at(i), i, &p))
            return false;
        profiles.append(p);
    }
    s->profiles = profiles;
    return true;
}

// The order of the steps matters. Format and version come before anything is stored, since the
// keys have a known meaning only for that version. The board precedes the tables because of the
// pins, and the current profile comes last because its range depends on the profiles.
bool Reader::read(const QJsonObject &root)
{
    if (root.value(QLatin1String("format")).toString() != QLatin1String(ConfigSnapshot::formatName))
        return fail(QStringLiteral("El archivo no es una configuración de la pistola ZELTA."));
    const QJsonValue version = root.value(QLatin1String("version"));
    if (!version.isDouble())
        return fail(QStringLiteral("El archivo no dice qué versión del formato tiene; esta app "
                                   "lee la versión %1.")
                        .arg(ConfigSnapshot::formatVersion));
    const double v = version.toDouble();
    if (v != std::floor(v))
        return fail(QStringLiteral("La versión del formato del archivo (%1) no es un número "
                                   "entero; esta app lee la versión %2.")
                        .arg(numberText(v))
                        .arg(ConfigSnapshot::formatVersion));
    // There is a single readable version, so lower numbers are refused just like higher ones.
    // Comparing as double avoids a conversion that might change a huge number.
    if (v != ConfigSnapshot::formatVersion)
        return fail(QStringLiteral("El archivo es de la versión %1 del formato; esta app lee la "
                                   "versión %2.")
                        .arg(numberText(v))
                        .arg(ConfigSnapshot::formatVersion));

    const QJsonValue taken = root.value(QLatin1String("taken"));
    // `taken` and `origin` are handled more leniently than the configuration: a time that does not
    // parse or an unknown origin key leaves the base's value, and the document is still accepted.
    if (taken.isString()) {
        // Only a time the document can write again (years 1 to 9999 in UTC).
        const QDateTime t = QDateTime::fromString(taken.toString(), Qt::ISODateWithMs).toUTC();
        if (t.isValid() && t.date().year() >= 1 && t.date().year() <= 9999)
            s->taken = t;
    }
    const QString origin = root.value(QLatin1String("origin")).toString();
    for (int o = 0; o < int(std::size(originKeys)); ++o)
        if (origin == QLatin1String(originKeys[o]))
            s->origin = ConfigSnapshot::Origin(o);

    // Board first: it bounds the pin numbers.
    for (const char *key : {"firmware", "board"}) {
        const QJsonValue value = root.value(QLatin1String(key));
        // An absent key gives an undefined value, which is not the same as null: null goes on to
        // text() and is refused. The tables and currentProfile below follow the same rule.
        if (value.isUndefined())
            continue;
        // text() refuses characters above 0xFF, so the toLatin1 below loses nothing.
        QString t;
        if (!text(value, QLatin1String(key), 63, &t))
            return false;
        (qstrcmp(key, "board") == 0 ? s->board : s->firmware) = t.toLatin1();
    }

    // Pairs a top-level key with the member function that reads it; the loop below runs them in
    // the order listed. A new table needs a row here and its insert in toJson, under the same key.
    struct Table
    {
        const char *key;
        bool (Reader::*read)(const QJsonValue &);
    };
    const Table tables[] = {
        {"usb", &Reader::readUsb},           {"toggles", &Reader::readToggles},
        {"settings", &Reader::readSettings}, {"pins", &Reader::readPins},
        {"buttons", &Reader::readButtons},   {"profiles", &Reader::readProfiles},
    };
    for (const Table &t : tables) {
        const QJsonValue value = root.value(QLatin1String(t.key));
        if (!value.isUndefined() && !(this->*t.read)(value))
            return false;
    }

    const QJsonValue current = root.value(QLatin1String("currentProfile"));
    // The bound comes from the list as it is now, whether from the file or the base: with two
    // profiles, 0 and 1 pass. With no profiles the range is 0 to -1 and every number is refused,
    // which is why toJson leaves the key out in that case.
    if (!current.isUndefined()) {
        qint64 c = 0;
        if (!integer(current, QStringLiteral("Perfil actual"), {0, s->profiles.size() - 1}, &c))
            return false;
        s->currentProfile = int32_t(c);
    } else if (s->currentProfile >= s->profiles.size()) {
        // The file shortened the list without naming a current profile. A base at index 3 combined
        // with a file of two profiles would point past the end, so the first one is chosen.
        s->currentProfile = 0;
    }
    return true;
}

} // namespace

// The members are listed by hand. One added to the configuration must be added here too, or two
// snapshots that differ only in it will pass as equal.
bool ConfigSnapshot::sameConfiguration(const ConfigSnapshot &o) const
{
    return firmware == o.firmware && board == o.board && sameBytes(usb, o.usb) &&
           toggles == o.toggles && settings == o.settings && pins == o.pins &&
           buttons == o.buttons && sameProfiles(profiles, o.profiles) &&
           currentProfile == o.currentProfile;
}

ConfigSnapshot ConfigSnapshot::captureWorking(Origin origin)
{
    return capture(TableRow::working, origin);
}

ConfigSnapshot ConfigSnapshot::captureBaseline(Origin origin)
{
    return capture(TableRow::baseline, origin);
}

// The counterpart of Reader: it uses the same ConfigFields keys and index ranges, so a change on
// one side has to be made on the other. Unlike a hand-written partial file, the result names every
// entry of the usb, toggle, setting, pin and button tables.
QByteArray ConfigSnapshot::toJson() const
{
    QJsonObject root;
    root.insert(QLatin1String("format"), QLatin1String(formatName));
    root.insert(QLatin1String("version"), formatVersion);
    root.insert(QLatin1String("taken"), taken.toUTC().toString(Qt::ISODateWithMs));
    root.insert(QLatin1String("origin"), originKey(origin));
    root.insert(QLatin1String("firmware"), QString::fromLatin1(firmware));
    root.insert(QLatin1String("board"), QString::fromLatin1(board));

    QJsonObject usbObject;
    usbObject.insert(QLatin1String("productId"), int(usb.productId));
    usbObject.insert(QLatin1String("productName"), productNameText());
    root.insert(QLatin1String("usb"), usbObject);

    QJsonObject toggleObject;
    for (int i = 0; i < boolSettingsCount; ++i)
        toggleObject.insert(QString::fromLatin1(ConfigFields::toggleKey(i)), toggles[size_t(i)]);
    root.insert(QLatin1String("toggles"), toggleObject);

    QJsonObject settingObject;
    for (int i = 0; i < settingsTableCount; ++i)
        settingObject.insert(QString::fromLatin1(ConfigFields::settingKey(i)), settings[size_t(i)]);
    root.insert(QLatin1String("settings"), settingObject);

    QJsonObject pinObject;
    for (int i = 0; i < inputsCount; ++i)
        pinObject.insert(QString::fromLatin1(ConfigFields::inputKey(i)), pins[size_t(i)]);
    root.insert(QLatin1String("pins"), pinObject);

    QJsonObject buttonObject;
    for (int b = 0; b < inputFuncButtons; ++b) {
        QJsonArray slotPairs;
        for (int slot = 0; slot < inputFuncSlots; ++slot) {
            const size_t at = size_t(inputFuncOffset(b, slot));
            slotPairs.append(QJsonArray{buttons[at], buttons[at + 1]});
        }
        buttonObject.insert(QString::fromLatin1(ConfigFields::inputKey(b)), slotPairs);
    }
    root.insert(QLatin1String("buttons"), buttonObject);

    QJsonArray profileList;
    for (const profilesTable_t &p : profiles) {
        // The same view of the struct as 32-bit words that readProfile uses.
        int32_t fields[profileFieldCount];
        std::memcpy(fields, &p, sizeof fields);
        QJsonObject profileObject;
        for (int f = 0; f < profileFieldCount; ++f) {
            const QString key = QString::fromLatin1(ConfigFields::profileKey(f));
            if (f == ConfigFields::profileTLLed || f == ConfigFields::profileTRLed) {
                // Turns the bits back into a float: 0x3F800000 is written as 1 and not as
                // 1065353216. Widening to double is exact, so reading the document yields the same
                // float again.
                float led = 0;
                std::memcpy(&led, &fields[f], sizeof led);
                profileObject.insert(key, double(led));
            } else {
                profileObject.insert(key, fields[f]);
            }
        }
        profileObject.insert(
            QString::fromLatin1(ConfigFields::profileKey(ConfigFields::profileName)),
            profileNameText(p));
        profileList.append(profileObject);
    }
    // A document names from 1 to maxProfiles profiles and a current one among them; a snapshot
    // without profiles leaves both out, so that what it writes reads back the same.
    if (!profiles.isEmpty()) {
        root.insert(QLatin1String("profiles"), profileList);
        root.insert(QLatin1String("currentProfile"), currentProfile);
    }
    QByteArray out;
    writeJson(out, root, 0);
    return out + '\n';
}

// The size is tested before parsing, so an oversized document costs no parsing work. All changes
// go into a copy of `base`, and *out is assigned only after the last check; `base` and *out may
// therefore be the same object. `reason` may be null.
bool ConfigSnapshot::fromJson(const QByteArray &json, const ConfigSnapshot &base,
                              ConfigSnapshot *out, QString *reason)
{
    auto refuse = [reason](const QString &why) {
        if (reason)
            *reason = why;
        return false;
    };
    if (json.size() > maxDocumentBytes)
        return refuse(QStringLiteral("El archivo pesa más de 1 MiB: no es una configuración."));
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError)
        return refuse(QStringLiteral("El archivo no es un documento JSON válido (%1, en el byte "
                                     "%2).")
                          .arg(error.errorString())
                          .arg(error.offset));
    if (!doc.isObject())
        return refuse(QStringLiteral("El archivo no es una configuración de la pistola ZELTA."));

    ConfigSnapshot s = base;
    Reader reader(&s);
    if (!reader.read(doc.object()))
        return refuse(reader.reason);
    *out = s;
    return true;
}

bool ConfigSnapshot::load(const QString &path, const ConfigSnapshot &base, ConfigSnapshot *out,
                          QString *reason)
{
    // A FIFO would block the window until some other program wrote to it.
    if (!RegularFile::readable(path)) {
        if (reason)
            *reason =
                QStringLiteral("No se pudo abrir el archivo: %1.").arg(RegularFile::refusal(path));
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (reason)
            *reason = QStringLiteral("No se pudo abrir el archivo: %1.").arg(file.errorString());
        return false;
    }
    // Never read more than the limit allows: a huge file is refused by its size alone. The
    // buffer is the file's size (plus the byte that tells a file grown past the limit), not the
    // limit's: a read allocates all it is asked for, a megabyte for a file of a few kilobytes.
    const QByteArray json = file.read(qMin(file.size(), maxDocumentBytes) + 1);
    // A file of 5000 bytes is asked for 5001 and arrives whole. One of 10 MiB is asked for
    // 1048577, one byte over the limit, and that extra byte is what makes fromJson refuse it.
    return fromJson(json, base, out, reason);
}

bool ConfigSnapshot::save(const QString &path, QString *reason) const
{
    return SafeWriter::write(path, toJson(), reason);
}

QString ConfigSnapshot::productNameText() const
{
    return Latin1Field::text(usb.productName);
}

QString ConfigSnapshot::profileNameText(const profilesTable_t &profile)
{
    return Latin1Field::text(profile.name);
}

QString ConfigSnapshot::originKey(Origin origin)
{
    // Indexes without a bounds check, so `origin` must be one of the declared enumerators.
    return QLatin1String(originKeys[int(origin)]);
}

QString ConfigSnapshot::originLabel(Origin origin)
{
    // The default covers Origin::Other; an enumerator added without a case of its own would get
    // that text as well.
    switch (origin) {
    case Origin::Connection:
        return QStringLiteral("al conectar");
    case Origin::Save:
        return QStringLiteral("al guardar");
    case Origin::File:
        return QStringLiteral("al exportar");
    default:
        return QStringLiteral("en otro momento");
    }
}
