#include "backupswindow.h"
#include "lookpalette.h"

#include "backupstore.h"
#include "identitybox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentMap>

namespace {

QString whenText(const ConfigSnapshot &s)
{
    return s.taken.toLocalTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
}

QString takenOnText(const BackupEntry &e)
{
    // A kept backup is the state a later save replaced; it may itself come from a save.
    const QString origin = ConfigSnapshot::originLabel(e.snapshot.origin);
    if (!e.keep)
        return origin;
    return origin + (e.snapshot.origin == ConfigSnapshot::Origin::Save
                         ? QStringLiteral(" · estado previo a otro guardado")
                         : QStringLiteral(" · estado previo a un guardado"));
}

} // namespace

AppBackupsWindow::AppBackupsWindow(BackupStore *backupStore, WorkingCopy working, QWidget *parent)
    : QDialog(parent), store(backupStore), workingCopy(std::move(working))
{
    setWindowTitle(QStringLiteral("Copias de seguridad"));
    auto *page = new QVBoxLayout(this);

    auto *intro = new QLabel(
        QStringLiteral("Cada vez que la app lee la configuración de la pistola o la guarda, "
                       "toma una copia. Elegí una para ver qué cambiaría y restaurala: se carga "
                       "en la app y llega a la pistola cuando tocás «Guardar y enviar ajustes»."),
        this);
    intro->setWordWrap(true);
    page->addWidget(intro);

    auto *gunRow = new QHBoxLayout;
    gunRow->addWidget(new QLabel(QStringLiteral("Pistola:"), this));
    gunBox = new QComboBox(this);
    gunBox->setObjectName(QStringLiteral("gunBox"));
    gunRow->addWidget(gunBox, 1);
    page->addLayout(gunRow);

    auto *split = new QSplitter(Qt::Horizontal, this);
    backupList = new QTreeWidget(split);
    backupList->setObjectName(QStringLiteral("backupList"));
    backupList->setRootIsDecorated(false);
    backupList->setHeaderLabels({QStringLiteral("Fecha"), QStringLiteral("Tomada"),
                                 QStringLiteral("Firmware"), QStringLiteral("Placa")});
    backupList->header()->setSectionResizeMode(QHeaderView::ResizeToContents);

    auto *right = new QWidget(split);
    auto *rightBox = new QVBoxLayout(right);
    rightBox->setContentsMargins(0, 0, 0, 0);
    differenceTitle = new QLabel(right);
    differenceTitle->setWordWrap(true);
    rightBox->addWidget(differenceTitle);
    differenceList = new QListWidget(right);
    differenceList->setObjectName(QStringLiteral("differenceList"));
    differenceList->setWordWrap(true);
    rightBox->addWidget(differenceList, 1);
    noteLabel = new QLabel(right);
    noteLabel->setObjectName(QStringLiteral("noteLabel"));
    noteLabel->setWordWrap(true);
    noteLabel->setStyleSheet(QStringLiteral("color: " LOOK_ACCENT ";"));
    noteLabel->hide();
    rightBox->addWidget(noteLabel);
    split->setStretchFactor(0, 2);
    split->setStretchFactor(1, 3);
    split->setSizes({430, 570});
    page->addWidget(split, 1);

    auto *buttons = new QHBoxLayout;
    identityBox = makeIdentityBox(this);
    buttons->addWidget(identityBox);
    buttons->addStretch(1);
    restoreButton = new QPushButton(QStringLiteral("Restaurar"), this);
    restoreButton->setObjectName(QStringLiteral("restoreButton"));
    buttons->addWidget(restoreButton);
    auto *close = new QPushButton(QStringLiteral("Cerrar"), this);
    buttons->addWidget(close);
    page->addLayout(buttons);

    connect(gunBox, &QComboBox::currentIndexChanged, this, &AppBackupsWindow::refreshBackups);
    connect(backupList, &QTreeWidget::currentItemChanged, this,
            &AppBackupsWindow::refreshDifferences);
    connect(restoreButton, &QPushButton::clicked, this, &AppBackupsWindow::restoreClicked);
    connect(close, &QPushButton::clicked, this, &QDialog::close);

    // Fits small screens: never larger than the screen's free area.
    QSize size(1000, 600);
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableGeometry().size() * 0.92);
    resize(size);
}

void AppBackupsWindow::showForGun(const QString &gunFolder, bool canRestore)
{
    selectGun(gunFolder, canRestore);
    show();
    raise();
    activateWindow();
}

void AppBackupsWindow::selectGun(const QString &gunFolder, bool canRestore)
{
    {
        const QSignalBlocker quiet(gunBox);
        gunBox->clear();
        QStringList folders = store->gunFolders();
        if (!gunFolder.isEmpty() && !folders.contains(gunFolder))
            folders.prepend(gunFolder);
        for (const QString &f : folders)
            gunBox->addItem(f == gunFolder ? store->gunLabel(f) + QStringLiteral(" (conectada)")
                                           : store->gunLabel(f),
                            f);
        gunBox->setCurrentIndex(qMax(0, gunBox->findData(gunFolder)));
    }
    setRestoreAllowed(canRestore);
    showNotes({});
    refreshBackups();
}

void AppBackupsWindow::refreshBackups()
{
    const QString folder = gunBox->currentData().toString();
    const QString selected = backupList->currentItem()
                                 ? backupList->currentItem()->data(0, Qt::UserRole).toString()
                                 : QString();
    const QSignalBlocker quiet(backupList);
    backupList->clear();
    shown.clear();
    readable.clear();
    const QStringList paths = folder.isEmpty() ? QStringList() : store->entryPaths(folder);
    QHash<QString, Known> listed;
    QStringList unread;
    for (const QString &path : paths) {
        const QDateTime modified = QFileInfo(path).lastModified();
        const auto it = known.constFind(path);
        if (it != known.constEnd() && it->modified == modified)
            listed.insert(path, *it);
        else
            unread.append(path);
        listed[path].modified = modified;
    }
    // The files are independent of each other: a folder of a thousand is read on every core.
    const QList<BackupEntry> read =
        QtConcurrent::blockingMapped<QList<BackupEntry>>(unread, &BackupStore::entry);
    for (const BackupEntry &e : read)
        listed[e.path].entry = e;
    known = listed;
    QTreeWidgetItem *current = nullptr;
    // Made apart and added at once: the list lays itself out once instead of once a row.
    QList<QTreeWidgetItem *> items;
    for (const QString &path : paths) {
        const BackupEntry &e = listed[path].entry;
        auto *item = new QTreeWidgetItem;
        items.append(item);
        item->setData(0, Qt::UserRole, e.path);
        if (e.reason.isEmpty()) {
            item->setText(0, whenText(e.snapshot));
            item->setText(1, takenOnText(e));
            item->setText(2, QString::fromLatin1(e.snapshot.firmware));
            item->setText(3, QString::fromLatin1(e.snapshot.board));
        } else {
            item->setText(0, QStringLiteral("(archivo dañado)"));
            item->setToolTip(0, e.reason);
        }
        shown.append(e.snapshot);
        readable.append(e.reason.isEmpty());
        if (e.path == selected)
            current = item;
    }
    backupList->addTopLevelItems(items);
    if (!current)
        current = backupList->topLevelItem(0);
    backupList->setCurrentItem(current);
    refreshDifferences();
}

void AppBackupsWindow::refreshDifferences()
{
    differenceList->clear();
    const int row =
        backupList->currentItem() ? backupList->indexOfTopLevelItem(backupList->currentItem()) : -1;
    const bool usable = row >= 0 && readable.value(row);
    restoreButton->setEnabled(usable && restoreAllowed);
    if (row < 0) {
        differenceTitle->setText(QStringLiteral("Todavía no hay copias de seguridad de esta "
                                                "pistola."));
        return;
    }
    if (!usable) {
        differenceTitle->setText(QStringLiteral("No se puede leer esta copia."));
        return;
    }
    if (!restoreAllowed) {
        differenceTitle->setText(QStringLiteral("Conectá la pistola para comparar y restaurar "
                                                "esta copia."));
        return;
    }
    const QStringList lines = configDifferences(workingCopy(), shown.at(row));
    // Restoring a copy equal to the working copy would change nothing.
    restoreButton->setEnabled(!lines.isEmpty());
    differenceTitle->setText(lines.isEmpty()
                                 ? QStringLiteral("Esta copia es igual a la configuración "
                                                  "actual: restaurarla no cambiaría nada.")
                                 : QStringLiteral("Qué cambiaría al restaurarla (actual → "
                                                  "copia):"));
    differenceList->addItems(lines);
}

void AppBackupsWindow::setRestoreAllowed(bool allowed)
{
    restoreAllowed = allowed;
    refreshDifferences();
}

void AppBackupsWindow::showNotes(const QStringList &notes)
{
    noteLabel->setText(notes.join(QLatin1Char('\n')));
    noteLabel->setVisible(!notes.isEmpty());
}

void AppBackupsWindow::restoreClicked()
{
    const int row =
        backupList->currentItem() ? backupList->indexOfTopLevelItem(backupList->currentItem()) : -1;
    if (row >= 0 && readable.value(row) && restoreAllowed)
        emit restoreRequested(shown.at(row), identityBox->isChecked());
}
