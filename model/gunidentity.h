#pragma once
// Who a gun is, for the folders the app keeps for each gun: its board, USB product id and
// product name. The backups and the aim check histories name their folders after it; the two
// names differ in form (both are on users' disks already), but come from this one identity.
//
// Qt Core only.

#include <QByteArray>
#include <QString>

#include <cstdint>

class ConfigSnapshot;

struct GunIdentity
{
    QByteArray board;       // e.g. "rpipico"
    uint16_t productId = 0; // USB product id
    QString productName;    // e.g. "ZELTA P1"

    // The gun a snapshot came from.
    static GunIdentity of(const ConfigSnapshot &snapshot);
    // The connected gun: its board and the working USB identity of the settings model.
    static GunIdentity working();

    // The backups' folder: "rpipico_0001_ZELTA-P1", ASCII letters, digits and dashes only.
    QString backupFolderName() const;
    // The aim check history's folder: "zelta-p1-rpipico-0001".
    QString historyFolderName() const;

    // Any text as a history folder name: lower-case ASCII letters and digits joined by single
    // dashes, at most 64 characters, "" when nothing is left ("../../etc" becomes "etc").
    static QString historyFolderText(const QString &text);
};
