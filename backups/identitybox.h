#pragma once

#include <QCheckBox>

// The choice, in the backups window and the file dialog alike, whether a restore also writes the
// saved USB identity; left unticked the gun keeps its own.
inline QCheckBox *makeIdentityBox(QWidget *parent)
{
    auto *box = new QCheckBox(QStringLiteral("incluir identificador USB"), parent);
    box->setToolTip(QStringLiteral("Sin tildar, el ID y el nombre de producto USB quedan "
                                   "como los tiene la pistola."));
    return box;
}
