/*
 * Compares the working copy with a configuration read from a file, shows the differences and lets
 * the user accept or cancel. The comparison runs once, in the constructor, and its result sets the
 * title, the list and whether accepting is possible. Nothing is applied here: the caller acts on
 * the dialog's result and reads includeUsbIdentity().
 */
#include "configimportdialog.h"

#include "identitybox.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

ConfigImportDialog::ConfigImportDialog(const QString &fileName, const ConfigSnapshot &working,
                                       const ConfigSnapshot &fromFile, QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Abrir configuración desde archivo"));
    auto *page = new QVBoxLayout(this);
    // The working copy goes first, matching the "actual → archivo" order the title announces.
    const QStringList lines = configDifferences(working, fromFile);
    auto *title = new QLabel(
        lines.isEmpty()
            ? QStringLiteral("«%1» es igual a la configuración actual: cargarlo no cambiaría "
                             "nada.")
                  .arg(fileName)
            : QStringLiteral("Qué cambiaría al cargar «%1» (actual → archivo):").arg(fileName),
        this);
    title->setWordWrap(true);
    page->addWidget(title);
    differenceList = new QListWidget(this);
    differenceList->setObjectName(QStringLiteral("differenceList"));
    differenceList->setWordWrap(true);
    differenceList->addItems(lines);
    page->addWidget(differenceList, 1);

    auto *buttons = new QHBoxLayout;
    identityBox = makeIdentityBox(this);
    buttons->addWidget(identityBox);
    buttons->addStretch(1);
    restoreButton = new QPushButton(QStringLiteral("Restaurar"), this);
    restoreButton->setDefault(true);
    // With no differences only cancelling is left.
    restoreButton->setEnabled(!lines.isEmpty());
    auto *cancel = new QPushButton(QStringLiteral("Cancelar"), this);
    buttons->addWidget(restoreButton);
    buttons->addWidget(cancel);
    page->addLayout(buttons);
    connect(restoreButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    resize(640, 460);
}

bool ConfigImportDialog::includeUsbIdentity() const
{
    // Still readable after the dialog closes, since the box lives as long as the dialog.
    return identityBox->isChecked();
}

QString configFileSuggestedName(const ConfigSnapshot &snapshot)
{
    // Trimmed first, so a name of spaces alone counts as empty below; " A/B: 1 " becomes "A-B- 1"
    // plus the suffix.
    QString name = snapshot.productNameText().trimmed();
    // Characters no file system takes become dashes.
    for (QChar &c : name)
        if (QStringLiteral("\\/:*?\"<>|").contains(c) || c.unicode() < 0x20)
            c = QLatin1Char('-');
    if (name.isEmpty())
        name = QStringLiteral("ZELTA");
    return name + QLatin1String(ConfigSnapshot::fileSuffix);
}
