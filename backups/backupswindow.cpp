/*
 * Shows one gun's backups beside the list of what restoring the selected one would change.
 * Choosing a gun leads to refreshBackups, which reads a small folder on the spot and leaves a
 * larger one to the store's backup thread; both ways end in take, which hands the files to the
 * rows. A change of row, of its file or of the working copy then leads to refreshDifferences.
 * Looks at a folder are numbered, so that a late answer from the thread can't replace newer rows.
 * Restoring only emits a signal with the chosen snapshot.
 */
#include "backupswindow.h"
#include "lookpalette.h"

#include "backupnames.h"
#include "backuprows.h"
#include "backupstore.h"
#include "identitybox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>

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
    // One line a row: the list lays out thousands without measuring each.
    backupList->setUniformRowHeights(true);
    rows = new BackupRows(backupList);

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

    // Connected once the widgets these slots use exist.
    connect(gunBox, &QComboBox::currentIndexChanged, this, &AppBackupsWindow::refreshBackups);
    connect(backupList, &QTreeWidget::currentItemChanged, this,
            &AppBackupsWindow::refreshDifferences);
    // The rows block the list's own signals while they change it, so a current row that moved or
    // was filled again is only heard of through this signal.
    connect(rows, &BackupRows::currentChanged, this, &AppBackupsWindow::refreshDifferences);
    connect(restoreButton, &QPushButton::clicked, this, &AppBackupsWindow::restoreClicked);
    connect(close, &QPushButton::clicked, this, &QDialog::close);

    // Fits small screens: never larger than the screen's free area.
    QSize size(1000, 600);
    // With a free area of 1024 x 600, for example, the window opens at 942 x 552 instead of 1000 x
    // 600.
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
        // Clearing and filling the box moves its current index, and each move would run
        // refreshBackups on a half-filled box. The signals stay blocked and one refresh follows at
        // the end.
        const QSignalBlocker quiet(gunBox);
        gunBox->clear();
        // Set before the labels are made: labelText compares with it.
        connectedFolder = gunFolder;
        QStringList folders = store->gunFolders();
        // A gun without backups has no entry in gunFolders, yet it must be there to be selected.
        if (!gunFolder.isEmpty() && !folders.contains(gunFolder))
            folders.prepend(gunFolder);
        for (const QString &f : folders)
            gunBox->addItem(labelText(f, labelOf(f)), f);
        // A folder that isn't found gives -1, and the first gun is taken instead. In an empty box
        // the index stays at -1, and refreshBackups then sees an empty folder name.
        gunBox->setCurrentIndex(qMax(0, gunBox->findData(gunFolder)));
    }
    setRestoreAllowed(canRestore);
    showNotes({});
    refreshBackups();
}

// Returns a label at once in either case. For a large folder it is the last one known, or the
// folder's name, until the backup thread's answer replaces the item's text.
QString AppBackupsWindow::labelOf(const QString &folder)
{
    QStringList names;
    if (BackupNames::listAtMost(store->root() + QLatin1Char('/') + folder, readAtOnce, &names))
        return labels[folder] = store->gunLabel(folder);
    // The answer may come after the window is gone, hence the guarded pointer.
    const QPointer<AppBackupsWindow> self(this);
    store->labelLater(folder, [self, folder](const QString &label) {
        if (!self)
            return;
        self->labels[folder] = label;
        // Looked up again by folder, since the box may have been refilled in the meantime.
        const int index = self->gunBox->findData(folder);
        if (index >= 0)
            self->gunBox->setItemText(index, self->labelText(folder, label));
    });
    return labels.value(folder, folder);
}

// The suffix is added here and kept out of `labels`, because another gun may be the connected one
// later.
QString AppBackupsWindow::labelText(const QString &folder, const QString &label) const
{
    return folder == connectedFolder ? label + QStringLiteral(" (conectada)") : label;
}

void AppBackupsWindow::refreshBackups()
{
    const QString folder = gunBox->currentData().toString();
    // Rows and known files belong to one folder, so both go when the gun changes.
    if (folder != rowsFolder) {
        rowsFolder = folder;
        known.clear();
        rows->clear();
    }
    ++looks;
    BackupFiles files;
    // No folder at all counts as an empty one: `files` stays empty and the rows are removed.
    if (folder.isEmpty() || store->scanAtMost(folder, readAtOnce, known, &files)) {
        readHere = looks;
        take(files, true);
        refreshDifferences();
        return;
    }
    // One scan runs at a time. Requests that come during it, however many, become a single new
    // look when it ends.
    if (looking)
        lookAgain = true;
    else
        lookLater();
    // The working copy may have changed (a download): compare it with the row shown meanwhile.
    refreshDifferences();
}

void AppBackupsWindow::lookLater()
{
    looking = true;
    lookAgain = false;
    const QPointer<AppBackupsWindow> self(this);
    // Number and folder as they are at the request; looked compares them with those current when
    // the answer arrives.
    const int look = looks;
    const QString folder = rowsFolder;
    store->scan(folder, known, [self, look, folder](const BackupFiles &files) {
        if (self)
            self->looked(look, folder, files);
    });
}

void AppBackupsWindow::looked(int look, const QString &folder, const BackupFiles &files)
{
    looking = false;
    // Another gun's, or older than a look done here since: what it found is not shown.
    if (folder == rowsFolder && look > readHere) {
        take(files, false);
        // An empty result on an empty list emits no currentChanged, and the title would go on
        // saying that it is searching.
        if (!backupList->currentItem())
            refreshDifferences();
    }
    // Done even when the result was dropped: after a change of gun, this is the look that reads
    // the new folder.
    if (lookAgain)
        refreshBackups();
}

// Rebuilds `known` from this look alone, so deleted files drop out and the next look reads only
// what is new or changed.
void AppBackupsWindow::take(const BackupFiles &files, bool now)
{
    known.clear();
    known.reserve(files.size());
    for (const BackupFile &f : files)
        known.insert(f.entry.path, f);
    rows->show(files, now);
}

// The pointer leads into the rows' own table: use it before the rows change again.
const BackupFile *AppBackupsWindow::currentFile() const
{
    return rows->fileOf(backupList->currentItem());
}

void AppBackupsWindow::refreshDifferences()
{
    differenceList->clear();
    const BackupFile *file = currentFile();
    const bool usable = file && file->entry.reason.isEmpty();
    // Set ahead of the early returns, so each of them leaves the button in its right state.
    restoreButton->setEnabled(usable && restoreAllowed);
    if (!file) {
        // While selectGun runs, the box may already name the new gun when `looking` still refers
        // to the old one, hence the comparison of folders.
        differenceTitle->setText(looking && rowsFolder == gunBox->currentData().toString()
                                     ? QStringLiteral("Buscando las copias de seguridad de esta "
                                                      "pistola…")
                                     : QStringLiteral("Todavía no hay copias de seguridad de esta "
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
    // The working copy is fetched anew for each comparison, and only when restoring is allowed.
    const QStringList lines = configDifferences(workingCopy(), file->entry.snapshot);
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

// Replaces the earlier notes, one per line; an empty list hides the label, as selectGun does on
// each selection.
void AppBackupsWindow::showNotes(const QStringList &notes)
{
    noteLabel->setText(notes.join(QLatin1Char('\n')));
    noteLabel->setVisible(!notes.isEmpty());
}

void AppBackupsWindow::restoreClicked()
{
    const BackupFile *file = currentFile();
    if (!file || !file->entry.reason.isEmpty() || !restoreAllowed)
        return;
    // A copy: restoring refreshes the window, rows included.
    const ConfigSnapshot snapshot = file->entry.snapshot;
    emit restoreRequested(snapshot, identityBox->isChecked());
}
