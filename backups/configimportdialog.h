#pragma once
// Asked after a configuration file was read: what it would change in the working copy, and
// whether to take the file's USB identity too. Accepting restores it (the caller applies it).

#include "configsnapshot.h"

#include <QDialog>

class QCheckBox;
class QListWidget;
class QPushButton;

class ConfigImportDialog : public QDialog
{
    Q_OBJECT

public:
    ConfigImportDialog(const QString &fileName, const ConfigSnapshot &working,
                       const ConfigSnapshot &fromFile, QWidget *parent = nullptr);

    bool includeUsbIdentity() const;

    QListWidget *differenceList = nullptr;
    QCheckBox *identityBox = nullptr;
    QPushButton *restoreButton = nullptr;
};

// The suggested name of an exported configuration: the gun's product name and the file suffix.
// (The document itself is written by ConfigSnapshot::save.)
QString configFileSuggestedName(const ConfigSnapshot &snapshot);
