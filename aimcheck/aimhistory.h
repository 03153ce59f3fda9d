#pragma once
// Past aim checks, one JSON file per check, in a folder per gun and profile under the user's
// data folder. A file that cannot be read is skipped: history is a comfort, never a reason
// for a check to fail.

#include "aimanalysis.h"

#include <QDateTime>
#include <QString>
#include <optional>

struct AimHistoryEntry
{
    QDateTime when;
    double meanErrorPercent = 0;
    double worstErrorPercent = 0;
    double spreadPercent = 0;
    QSize screen;
};

class AimHistory
{
public:
    // `gun` names the gun (any text: GunIdentity::historyFolderText makes it safe for a folder
    // name; GunIdentity::historyFolderName is the connected gun's); profile -1 is a
    // check without a ZELTA profile (another pointing device, or none selected).
    AimHistory(const QString &gun, int profile);

    static QString root();
    QString folder() const;
    // The newest readable check, if any.
    std::optional<AimHistoryEntry> latest() const;
    // Keeps `result`; false when it could not be written.
    bool add(const AimResult &result, const QDateTime &when = QDateTime::currentDateTimeUtc());

private:
    QString dir;
};
