/*
 * Moves configurations between the simulated gun's SimConfig and the App_Common tables, connects
 * an AppSerial to a SimGun, and offers checks for raw bytes and message boxes. The tables are
 * globals shared with the code under test: row 0 of the two-row arrays is the working copy and row
 * 1 the baseline, while the other tables have a twin ending in _orig. A test usually calls
 * download first, edits the working copy, uploads, and compares the gun's configuration with
 * tablesAsConfig. Going the other way, compareTables holds the tables against a configuration
 * after a download.
 */
#include "serialfixture.h"

#include "app_common.h"
#include "modaldialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>

#include <cstring>

namespace SerialFixture {

using namespace App_Common;

// Only portName is replaced by a given name; systemLocation and the rest stay as simulatedPort set
// them.
PortInfo gunPort(const QString &path, const QString &name)
{
    PortInfo info = PortSources::simulatedPort(path);
    if (!name.isEmpty())
        info.portName = name;
    return info;
}

bool download(AppSerial &serial, SimGun &gun)
{
    const PortInfo port = gunPort(gun.devicePath());
    // The port is captured by value because the source stays installed in serial after this
    // function returns.
    serial.setPortSource([port] { return QList<PortInfo>{port}; });
    // The result is ignored on purpose of repeat use: a second download from the same gun finds an
    // unchanged list and gets false, which is no failure.
    serial.SearchPorts();
    return serial.GetSettings(AppSerial::PortEntryText(port));
}

namespace {
// Stops at the first NUL or at the field's end, so a name that fills the whole field needs no
// terminator.
QByteArray nameBytes(const char *name, int size)
{
    return QByteArray(name, int(strnlen(name, size_t(size))));
}

// The field is zeroed first so no bytes of an older name remain behind a shorter one, which the
// memcmp checks would notice. Longer names are cut to size and then have no closing NUL.
void putName(char *out, const QByteArray &name, int size)
{
    memset(out, 0, size_t(size));
    memcpy(out, name.constData(), size_t(qMin(int(name.size()), size)));
}

// Mirror image of asAppProfile. A field added to one must be added to the other, and to
// compareTables, or it drops out of the comparisons.
SimProfile asSimProfile(const profilesTable_t &p)
{
    SimProfile s;
    s.topOffset = p.topOffset;
    s.btmOffset = p.bottomOffset;
    s.lftOffset = p.leftOffset;
    s.rhtOffset = p.rightOffset;
    s.tlLed = p.TLled;
    s.trLed = p.TRled;
    s.adjX = p.adjX;
    s.adjY = p.adjY;
    s.irSens = p.irSensitivity;
    s.irRunMode = p.runMode;
    s.irLayout = p.irLayout;
    s.aspectRatio = p.aspectRatio;
    s.color = p.color;
    s.name = nameBytes(p.name, profileNameSize);
    return s;
}

profilesTable_t asAppProfile(const SimProfile &s)
{
    profilesTable_t p{};
    p.topOffset = s.topOffset;
    p.bottomOffset = s.btmOffset;
    p.leftOffset = s.lftOffset;
    p.rightOffset = s.rhtOffset;
    p.TLled = s.tlLed;
    p.TRled = s.trLed;
    p.adjX = s.adjX;
    p.adjY = s.adjY;
    p.irSensitivity = s.irSens;
    p.runMode = s.irRunMode;
    p.irLayout = s.irLayout;
    p.aspectRatio = s.aspectRatio;
    p.color = s.color;
    putName(p.name, s.name, profileNameSize);
    return p;
}
} // namespace

// Starts from base because an upload does not carry everything: the board, the version, the last
// button and the calibration results keep the values the gun already had.
SimConfig tablesAsConfig(const SimConfig &base)
{
    SimConfig cfg = base;
    for (int i = 0; i < boolSettingsCount; ++i)
        cfg.toggles[size_t(i)] = boolSettings[0][i] ? 1 : 0;
    for (int i = 0; i < settingsTableCount; ++i)
        cfg.settings[size_t(i)] = settingsTable[0][i];
    // An input missing from the map counts as -1, the same value the upload sends for it.
    for (int i = 0; i < inputsCount; ++i)
        cfg.pins[size_t(i)] = inputsMap.value(uint8_t(i), int8_t(-1));
    // Button 13 is never uploaded: the gun keeps its own.
    for (int b = 0; b < inputFuncEditableButtons; ++b)
        for (int i = 0; i < SimConfig::ButtonBytes; ++i)
            cfg.buttons[size_t(b)][size_t(i)] = inputFuncTable[0][b * SimConfig::ButtonBytes + i];
    cfg.productId = tinyUSBtable.productId;
    cfg.productName = nameBytes(tinyUSBtable.productName, productNameSize);
    for (int p = 0; p < profilesTable.size() && p < cfg.profiles.size(); ++p) {
        // Calibration results (fields 0-7) are never uploaded.
        SimProfile uploaded = asSimProfile(profilesTable.at(p));
        // Refers to the entry still holding base's values, so the calibration fields must be
        // copied back before that entry is overwritten at the end of the loop.
        const SimProfile &kept = cfg.profiles.at(p);
        uploaded.topOffset = kept.topOffset;
        uploaded.btmOffset = kept.btmOffset;
        uploaded.lftOffset = kept.lftOffset;
        uploaded.rhtOffset = kept.rhtOffset;
        uploaded.tlLed = kept.tlLed;
        uploaded.trLed = kept.trLed;
        uploaded.adjX = kept.adjX;
        uploaded.adjY = kept.adjY;
        cfg.profiles[p] = uploaded;
    }
    cfg.currentProfile = board.currentProfile;
    return cfg;
}

void configToTables(const SimConfig &cfg)
{
    // Needed before filling, since the profiles below are appended and would otherwise pile up
    // behind the old ones.
    resetTables();
    // Both rows get the same values, so the working copy starts out without differences from the
    // baseline.
    for (int row = 0; row < 2; ++row) {
        for (int i = 0; i < boolSettingsCount; ++i)
            boolSettings[row][i] = cfg.toggles[size_t(i)] != 0;
        for (int i = 0; i < settingsTableCount; ++i)
            settingsTable[row][i] = cfg.settings[size_t(i)];
        for (int b = 0; b < inputFuncButtons; ++b)
            for (int i = 0; i < SimConfig::ButtonBytes; ++i)
                inputFuncTable[row][b * SimConfig::ButtonBytes + i] =
                    cfg.buttons[size_t(b)][size_t(i)];
    }
    for (int i = 0; i < inputsCount; ++i)
        inputsMap.insert(uint8_t(i), cfg.pins[size_t(i)]);
    inputsMap_orig = inputsMap;
    tinyUSBtable.productId = cfg.productId;
    putName(tinyUSBtable.productName, cfg.productName, productNameSize);
    tinyUSBtable_orig = tinyUSBtable;
    for (const SimProfile &p : cfg.profiles)
        profilesTable.append(asAppProfile(p));
    // Copied only after the loop, when the list is complete.
    profilesTable_orig = profilesTable;
    board.currentProfile = board.currentProfile_orig = cfg.currentProfile;
    board.boardType = cfg.board;
    board.versionNumber = cfg.version;
    // SimConfig has no architecture field, so it is looked up from the board name.
    board.architecture = SVPresets.architectureOf(QString::fromLatin1(cfg.board)).toLatin1();
}

void compareTables(const SimConfig &cfg)
{
    QCOMPARE(board.versionNumber, cfg.version);
    QCOMPARE(board.boardType, cfg.board);
    // A board name containing esp32-s3 expects that architecture; every other name expects
    // rp2040_235X.
    QCOMPARE(QString::fromLatin1(board.architecture),
             QString::fromLatin1(cfg.board).contains(QLatin1String("esp32-s3"))
                 ? QStringLiteral("esp32-s3")
                 : QStringLiteral("rp2040_235X"));
    QCOMPARE(tinyUSBtable.productId, cfg.productId);
    QCOMPARE(nameBytes(tinyUSBtable.productName, productNameSize), cfg.productName);
    // Compares the raw struct, including the bytes behind the name's end, which nameBytes ignores.
    QCOMPARE(memcmp(&tinyUSBtable, &tinyUSBtable_orig, sizeof tinyUSBtable), 0);

    for (int i = 0; i < boolSettingsCount; ++i) {
        QCOMPARE(int(boolSettings[0][i]), int(cfg.toggles[size_t(i)]));
        QCOMPARE(boolSettings[1][i], boolSettings[0][i]);
    }
    for (int i = 0; i < settingsTableCount; ++i) {
        QCOMPARE(settingsTable[0][i], cfg.settings[size_t(i)]);
        QCOMPARE(settingsTable[1][i], settingsTable[0][i]);
    }
    QCOMPARE(inputsMap.size(), inputsCount);
    for (int i = 0; i < inputsCount; ++i) {
        // toggles[0] switches custom pins on. When it is off, each input must read -1 whatever
        // pins the gun has stored.
        const int expected = cfg.toggles[0] ? cfg.pins[size_t(i)] : -1;
        // Checked before value(), which returns 0 for a missing key and could pass for pin 0.
        QVERIFY2(inputsMap.contains(uint8_t(i)), qPrintable(QString::number(i)));
        QCOMPARE(int(inputsMap.value(uint8_t(i))), expected);
    }
    QCOMPARE(inputsMap_orig, inputsMap);
    for (int b = 0; b < inputFuncButtons; ++b)
        for (int i = 0; i < SimConfig::ButtonBytes; ++i)
            QCOMPARE(inputFuncTable[0][b * SimConfig::ButtonBytes + i],
                     cfg.buttons[size_t(b)][size_t(i)]);
    QCOMPARE(memcmp(inputFuncTable[0], inputFuncTable[1], sizeof inputFuncTable[0]), 0);

    // The sizes must agree first, as the loop indexes both lists by the same number.
    QCOMPARE(profilesTable.size(), cfg.profiles.size());
    for (int p = 0; p < cfg.profiles.size(); ++p) {
        const SimProfile got = asSimProfile(profilesTable.at(p));
        const SimProfile &want = cfg.profiles.at(p);
        QCOMPARE(got.topOffset, want.topOffset);
        QCOMPARE(got.btmOffset, want.btmOffset);
        QCOMPARE(got.lftOffset, want.lftOffset);
        QCOMPARE(got.rhtOffset, want.rhtOffset);
        QCOMPARE(got.tlLed, want.tlLed);
        QCOMPARE(got.trLed, want.trLed);
        QCOMPARE(got.adjX, want.adjX);
        QCOMPARE(got.adjY, want.adjY);
        QCOMPARE(got.irSens, want.irSens);
        QCOMPARE(got.irRunMode, want.irRunMode);
        QCOMPARE(got.irLayout, want.irLayout);
        QCOMPARE(got.aspectRatio, want.aspectRatio);
        QCOMPARE(got.color, want.color);
        QCOMPARE(got.name, want.name);
        QCOMPARE(memcmp(&profilesTable.at(p), &profilesTable_orig.at(p), sizeof(profilesTable_t)),
                 0);
    }
    QCOMPARE(profilesTable_orig.size(), profilesTable.size());
    QCOMPARE(board.currentProfile, cfg.currentProfile);
    QCOMPARE(board.currentProfile_orig, board.currentProfile);
}

// Copies the bytes in host order, which is little-endian on a little-endian machine: 3 becomes 03
// 00 00 00.
QByteArray le32(qint32 value)
{
    QByteArray out(4, '\0');
    memcpy(out.data(), &value, 4);
    return out;
}

// The length byte counts the data only, not the profile byte. Command 0xAE, key IrSens, le32(3)
// and profile 2 give AE, the key, 00, 04, 02, 03 00 00 00. Profile 0 is a real index, so a
// negative number means no profile byte.
QByteArray record(quint8 command, const QByteArray &key, const QByteArray &data, int profile)
{
    QByteArray out;
    out.append(char(command));
    out.append(key);
    out.append('\0');
    out.append(char(data.size()));
    if (profile >= 0)
        out.append(char(profile));
    out.append(data);
    return out;
}

// Seven bytes in two messages; the stick values are low byte first, so 23 01 is 0x123 and 56 04 is
// 0x456.
QByteArray liveBurst()
{
    return QByteArray::fromHex("9003"
                               "922301"
                               "5604");
}

bool onlyBursts(const QByteArray &aside)
{
    const QByteArray burst = liveBurst();
    // The division rounds down, so a cut burst cannot match: 10 bytes are compared with one burst
    // of 7 and fail.
    return !aside.isEmpty() && aside == burst.repeated(aside.size() / burst.size());
}

// Messages are two bytes, kind then button, so an odd length means a torn one. Empty input gives
// true; a caller that needs presses must count them itself.
bool onlyTapsOf(const QByteArray &aside, int id)
{
    if (aside.size() % 2 != 0)
        return false;
    for (qsizetype at = 0; at < aside.size(); at += 2) {
        const quint8 kind = quint8(aside.at(at));
        if ((kind != 0x90 && kind != 0x91) || quint8(aside.at(at + 1)) != id)
            return false;
    }
    return true;
}

// The search resumes behind each match, so "aa" occurs twice in "aaaa". The needle must not be
// empty, or the search would never advance.
int countOf(const QByteArray &haystack, const QByteArray &needle)
{
    int count = 0;
    for (qsizetype at = haystack.indexOf(needle); at >= 0;
         at = haystack.indexOf(needle, at + needle.size()))
        ++count;
    return count;
}

// Arms a handler for one box, which arms the next with the rest of the list until it is empty. It
// returns before any box appears, so *titles must outlive the last answer.
void answerBoxes(const QList<QMessageBox::StandardButton> &buttons, QStringList *titles)
{
    if (buttons.isEmpty())
        return;
    ModalDialogs::answerNextModal([buttons, titles](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        // A modal that is not a message box leaves an empty title, so it still shows up in the
        // comparison.
        if (titles)
            titles->append(box ? box->windowTitle() : QString());
        QAbstractButton *button = box ? box->button(buttons.first()) : nullptr;
        if (button)
            button->click();
        else
            modal->close();
        // The clicked box is hidden at once, so the next poll finds the following one.
        answerBoxes(buttons.mid(1), titles);
    });
}

// The timer also fires inside the nested event loop of a modal box, which is how a box blocking
// the test gets answered. The connection ends with the timer, a member, so the captured this stays
// valid.
BoxCatcher::BoxCatcher()
{
    timer.setInterval(5);
    QObject::connect(&timer, &QTimer::timeout, [this] {
        QWidget *modal = QApplication::activeModalWidget();
        auto *box = qobject_cast<QMessageBox *>(modal);
        // Other modal dialogs are left alone, as are boxes not yet shown or already hidden.
        if (!box || !box->isVisible())
            return;
        titles.append(box->windowTitle());
        // No comes before OK, so a question is declined; a box with neither button is rejected.
        QAbstractButton *button = box->button(QMessageBox::No);
        if (!button)
            button = box->button(QMessageBox::Ok);
        if (button)
            button->click();
        else
            box->reject();
    });
    timer.start();
}

} // namespace SerialFixture
