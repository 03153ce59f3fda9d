#pragma once
// A copy of a gun's whole configuration as one value: what the backups, the configuration files
// and the firmware update keep, compare and restore. Written and read as a small, versioned
// JSON document with the wire key strings as its keys, so a person can read it too.
//
// Reading is strict: a wrong type, an out-of-range value, an unknown version or a document
// larger than 1 MiB is refused with a reason, and nothing the caller holds changes. Unknown
// keys are ignored; a table (or an entry) the document lacks keeps the value of the snapshot
// given as the base, so a partial file changes only what it names.
//
// Qt Core only: no ports, no widgets. The functions that touch the settings model say so.

#include "settingstables.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

class ConfigSnapshot
{
public:
    // The document's format name and the one version this build reads and writes.
    static constexpr const char *formatName = "zelta-config";
    static constexpr int formatVersion = 1;
    static constexpr qint64 maxDocumentBytes = 1024 * 1024;
    // Every configuration file ends so: exported ones, backups, the file dialogs' filter.
    static constexpr const char *fileSuffix = ".zelta.json";
    // The most profiles a document may carry: as many as a gun can have.
    static constexpr int maxProfiles = App_Common::maxProfiles;

    // Why the snapshot was taken; stored in the document and shown in the backups window.
    enum class Origin
    {
        Connection, // as downloaded from the gun
        Save,       // as committed by a save
        File,       // exported by the user
        Other,      // anything else (for example before a firmware update)
    };

    // --- metadata (not part of the configuration; equality ignores it) ---
    QDateTime taken; // UTC
    Origin origin = Origin::Other;

    // --- identity of the gun the configuration came from ---
    QByteArray firmware; // version string as the gun reports it
    QByteArray board;    // board identifier, e.g. "rpipico"

    // --- the configuration, in the tables' own layouts ---
    App_Common::tinyUSBtable_t usb{}; // product id and name (NUL padded)
    std::array<bool, App_Common::boolSettingsCount> toggles{};
    std::array<int32_t, App_Common::settingsTableCount> settings{};
    // GPIO per input 0-30, -1 unmapped (the gun reports all -1 without custom pins).
    std::array<int8_t, App_Common::inputsCount> pins{};
    std::array<uint8_t, App_Common::inputFuncRowSize> buttons{};
    QList<App_Common::profilesTable_t> profiles;
    int32_t currentProfile = 0;

    // Configuration equality (toggles, settings, pins, buttons, profiles, current profile,
    // USB identity, board and firmware); `taken` and `origin` do not count.
    bool sameConfiguration(const ConfigSnapshot &other) const;

    // The working copy (row 0 / working objects) or the baseline (row 1 / "_orig") of the
    // settings model, with the board's firmware and identifier. `taken` is now.
    static ConfigSnapshot captureWorking(Origin origin = Origin::Other);
    static ConfigSnapshot captureBaseline(Origin origin = Origin::Other);

    // The JSON document (indented, UTF-8).
    QByteArray toJson() const;
    // The document written to `path` through the safe writer: on failure returns false, puts
    // the reason into *reason and leaves an old file byte-identical.
    bool save(const QString &path, QString *reason) const;
    // Reads `json` on top of `base` (tables and entries the document lacks keep base's values)
    // into *out. On refusal returns false, leaves *out untouched and puts a Spanish reason,
    // ready for a message box, into *reason.
    static bool fromJson(const QByteArray &json, const ConfigSnapshot &base, ConfigSnapshot *out,
                         QString *reason);
    // The same for a file: refuses files larger than maxDocumentBytes before reading them.
    static bool load(const QString &path, const ConfigSnapshot &base, ConfigSnapshot *out,
                     QString *reason);

    // Product name as text (Latin-1, up to the first NUL) and a profile's name likewise.
    QString productNameText() const;
    static QString profileNameText(const App_Common::profilesTable_t &profile);

    static QString originKey(Origin origin); // "connection", "save", "file", "other"
    // When it was taken: "al conectar", "al guardar", "al exportar", "en otro momento".
    static QString originLabel(Origin origin);
};

// What differs between two snapshots, one line per field, in the app's Spanish labels:
// "Intensidad de vibración: 200 → 123", "Gatillo: GPIO 6 → GPIO 2",
// "Perfil 2 «Monitor PC»: Superior 12 → 14", "Gatillo (en pantalla): Mouse · Clic izquierdo →
// Teclado · A". `from` is on the left of each arrow. Pins are compared only when the two have
// the same board and `to` uses custom pins; the firmware and board lines come first when they
// differ. Empty when the configurations are the same.
QStringList configDifferences(const ConfigSnapshot &from, const ConfigSnapshot &to);

// Restoring a snapshot into the settings model's working copy. Baselines are never touched,
// so the editors' change tracking shows what is pending and nothing reaches the gun until the
// user saves.
struct ConfigRestoreOptions
{
    // Leave the gun's product id and name as they are unless asked: a file from the P1 gun
    // must not turn the P2 gun into a second P1.
    bool includeUsbIdentity = false;
};

struct ConfigRestoreResult
{
    bool pinsKept = false;       // the snapshot is of another board: pin map left alone
    QByteArray otherBoard;       // that board's identifier
    bool identityKept = false;   // USB identity differs and was left as the gun has it
    int profilesFit = 0;         // profiles the gun holds
    QStringList profilesLeftOut; // "Perfil 5 «Sala»" for profiles the gun has no room for
    QStringList pinsSkipped;     // "Gatillo en GPIO 16 (otra función usa el mismo pin)"
    QStringList buttonsSkipped;  // "Gatillo (en pantalla)": a code the mapping editor lacks
    QList<int> recalibrate;      // profile numbers (1-based) whose calibration results differ
    // Spanish sentences for the user about what was not restored (empty when everything was).
    QStringList notes() const;
};

// Applies `snapshot` to the working copy: toggles, settings, button functions, the profiles
// that fit (IR settings, colour, name; the calibration results only come from calibrating,
// the gun takes none from the app), the current profile when it fits, the pin map and
// the custom-pins toggle when the board matches (each pin as the pin editor's rules allow, see
// pinrules.h), the USB identity when asked.
ConfigRestoreResult configRestore(const ConfigSnapshot &snapshot,
                                  const ConfigRestoreOptions &options = {});
