// Backups and configuration files: the menu, the automatic backups after every download and
// save, restoring a backup or a file into the working copy, and exporting the configuration.
#include "guiwindow.h"

#include "app_common.h"
#include "appmemory.h"
#include "backupstore.h"
#include "backupswindow.h"
#include "configimportdialog.h"
#include "configsnapshot.h"
#include "gunidentity.h"
#include "guiwindowform.h"
#include "windowshared.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QStatusBar>

#include <algorithm>
#include <iterator>

namespace {

constexpr int kStatusMs = WindowShared::StatusMs::done;
constexpr int kWarningMs = WindowShared::StatusMs::error;
constexpr int kNoteMs = WindowShared::StatusMs::note;

// Both file dialogs build their filter here, with the suffix taken from ConfigSnapshot, so saving
// and opening look for the same kind of file.
QString fileFilter()
{
    return QStringLiteral("Configuración de ZELTA (*%1)")
        .arg(QLatin1String(ConfigSnapshot::fileSuffix));
}

QString text(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

} // namespace

// Creates the store first, because its signals are connected here and the backups window is later
// built on it. Failures reach the user through the status bar.
void guiWindow::BackupsSetup()
{
    backupStore = new BackupStore(this);
    connect(backupStore, &BackupStore::failed, this,
            [this](const QString &message) { statusBar()->showMessage(message, kWarningMs); });
    connect(backupStore, &BackupStore::written, this, [this] {
        if (backupsWindow && backupsWindow->isVisible())
            backupsWindow->refreshBackups();
    });

    auto *menu = new QMenu(text("&Copias de seguridad"), this);
    menu->setObjectName(QStringLiteral("menuBackups"));
    menu->addAction(text("Copias de seguridad…"), this, &guiWindow::BackupsWindowOpen)
        ->setObjectName(QStringLiteral("actionBackups"));
    menu->addSeparator();
    menu->addAction(text("Guardar configuración en archivo…"), this, &guiWindow::ConfigFileSave)
        ->setObjectName(QStringLiteral("actionConfigFileSave"));
    menu->addAction(text("Abrir configuración desde archivo…"), this, &guiWindow::ConfigFileOpen)
        ->setObjectName(QStringLiteral("actionConfigFileOpen"));
    // insertMenu places the new menu before the action it is given, so this one sits just ahead of
    // Help.
    ui->menubar->insertMenu(ui->menuHelp->menuAction(), menu);

    if (liteHome)
        LiteBackupsLinkSetup();
}

// Expects the baselines to hold what the gun has just sent, since they are what gets recorded.
// ConfigFilePendingOpen comes last, so the download is handed to the store before that call.
void guiWindow::BackupsAfterDownload()
{
    backupStore->recordDownload(
        ConfigSnapshot::captureBaseline(ConfigSnapshot::Origin::Connection));
    // A hidden window is left alone: BackupsWindowOpen gives it the current gun when it is next
    // opened.
    if (backupsWindow && backupsWindow->isVisible())
        backupsWindow->selectGun(
            GunIdentity::of(ConfigSnapshot::captureBaseline()).backupFolderName(), true);
    ConfigFilePendingOpen();
}

// Must run before a save replaces the baselines: it keeps the configuration from before the save,
// which BackupsAfterSave pairs with the new one.
void guiWindow::BackupsBeforeSave()
{
    backupBeforeSave = std::make_shared<ConfigSnapshot>(
        ConfigSnapshot::captureBaseline(ConfigSnapshot::Origin::Connection));
}

void guiWindow::BackupsAfterSave()
{
    // Without a held snapshot there is no "before" to record. The reset below makes a second call
    // for the same save end here too.
    if (!backupBeforeSave)
        return;
    backupStore->recordSave(*backupBeforeSave,
                            ConfigSnapshot::captureBaseline(ConfigSnapshot::Origin::Save));
    backupBeforeSave.reset();
    if (backupsWindow)
        backupsWindow->refreshDifferences();
}

void guiWindow::BackupsWindowOpen()
{
    // Built on first use and reused afterwards. The window gets a function instead of a snapshot,
    // so each call captures the working copy as it is at that moment.
    if (!backupsWindow) {
        backupsWindow = new AppBackupsWindow(
            backupStore, [] { return ConfigSnapshot::captureWorking(); }, this);
        connect(backupsWindow, &AppBackupsWindow::restoreRequested, this,
                [this](const ConfigSnapshot &snapshot, bool includeUsbIdentity) {
                    // The gun may have gone since the window opened.
                    if (!GunReady()) {
                        // BackupsRestore would refuse as well, but it reports in the main window's
                        // status bar; here the reason appears in the window the user is looking
                        // at.
                        backupsWindow->setRestoreAllowed(false);
                        backupsWindow->showNotes({text("Conectá la pistola para restaurar una "
                                                       "configuración.")});
                        return;
                    }
                    const QStringList notes = BackupsRestore(snapshot, includeUsbIdentity);
                    // The restore has changed the working copy, so differences computed before it
                    // are out of date.
                    backupsWindow->refreshDifferences();
                    backupsWindow->showNotes(notes);
                });
    }
    // Checked on every opening, not just the first: with no gun ready the window gets an empty
    // folder name and false.
    const bool ready = GunReady();
    backupsWindow->showForGun(
        ready ? GunIdentity::of(ConfigSnapshot::captureBaseline()).backupFolderName() : QString(),
        ready);
}

// Shared by the backups window and the file import. It loads the snapshot into the app, and
// sending it to the gun is left to the usual save. An empty list means either no notes or no gun
// ready, so callers can't tell the two apart.
QStringList guiWindow::BackupsRestore(const ConfigSnapshot &snapshot, bool includeUsbIdentity)
{
    if (!GunReady()) {
        statusBar()->showMessage(text("Conectá la pistola para restaurar una configuración."),
                                 kWarningMs);
        return {};
    }
    ConfigRestoreOptions options;
    options.includeUsbIdentity = includeUsbIdentity;
    const ConfigRestoreResult result = configRestore(snapshot, options);
    // Has to come before the comparison below, and has to leave the baselines as they were: if
    // they still matched the working copy, every restore would be reported as having nothing to
    // save.
    BackupsEditorsRefresh();
    // Only promise a save when there is something to send.
    const bool pending =
        !ConfigSnapshot::captureWorking().sameConfiguration(ConfigSnapshot::captureBaseline());
    statusBar()->showMessage(pending ? text("Configuración cargada en la app: tocá «Guardar y "
                                            "enviar ajustes» para enviarla a la pistola.")
                                     : text("La configuración cargada es igual a la de la "
                                            "pistola: no hay nada para guardar."),
                             kStatusMs);
    return result.notes();
}

void guiWindow::BackupsEditorsRefresh()
{
    // The editors fill themselves from the baselines, as after a download: let them see the
    // working copy for a moment, then put the baselines back so the changes stay pending.
    const App_Common::TableRows baseline = App_Common::tableRows(App_Common::TableRow::baseline);
    // From here to setTableRows the baselines don't describe the gun. If a stored value is 5 and
    // the restored one is 8, the editors fill with 8, then the baseline returns to 5 and the
    // change counts as pending.
    BaselinesRefresh();
    RebuildProfileRows();
    ButtonFunctionBoxesFill();
    BoxesUpdate();
    FixedEditorsFill();
    UsbIdentityShow();
    App_Common::setTableRows(App_Common::TableRow::baseline, baseline);
    // These three run after the baselines are back; any earlier, they would compare the working
    // copy with itself and find no changes.
    LabelsUpdate();
    PixelsDiff();
    DiffUpdate();
}

void guiWindow::ConfigFileSave()
{
    if (!GunReady()) {
        statusBar()->showMessage(text("Conectá la pistola para guardar su configuración."),
                                 kWarningMs);
        return;
    }
    // Captures the working copy, so edits not yet sent to the gun go into the file. It is taken
    // before the dialog opens, and the suggested name comes from the same snapshot.
    const ConfigSnapshot snapshot = ConfigSnapshot::captureWorking(ConfigSnapshot::Origin::File);
    const QString path = QFileDialog::getSaveFileName(
        this, text("Guardar configuración en archivo"),
        AppMemory::fileIn(AppMemory::Folder::Configuration, QDir::homePath(),
                          configFileSuggestedName(snapshot)),
        fileFilter());
    if (path.isEmpty()) {
        statusBar()->showMessage(text("Se canceló el guardado de la configuración."), kNoteMs);
        return;
    }
    // Remembered before writing, so the next dialog starts in this folder even if the save fails.
    AppMemory::rememberFileFolder(AppMemory::Folder::Configuration, path);
    QString reason;
    if (!snapshot.save(path, &reason)) {
        // Passing both values to a single arg call replaces them in one pass, so a "%2" inside the
        // path is not mistaken for a placeholder.
        QMessageBox::warning(this, text("No se pudo guardar la configuración"),
                             text("No se pudo escribir «%1»: %2").arg(path, reason));
        return;
    }
    statusBar()->showMessage(
        text("Configuración guardada en %1").arg(QDir::toNativeSeparators(path)), kStatusMs);
}

// Only picks the file; ConfigFileImport does the loading and asks for confirmation.
void guiWindow::ConfigFileOpen()
{
    if (!GunReady()) {
        statusBar()->showMessage(text("Conectá la pistola para cargarle una configuración."),
                                 kWarningMs);
        return;
    }
    const QString path = QFileDialog::getOpenFileName(
        this, text("Abrir configuración desde archivo"),
        AppMemory::folder(AppMemory::Folder::Configuration, QDir::homePath()),
        fileFilter() + text(";;Todos los archivos (*)"));
    if (path.isEmpty()) {
        statusBar()->showMessage(text("Se canceló la carga de la configuración."), kNoteMs);
        return;
    }
    AppMemory::rememberFileFolder(AppMemory::Folder::Configuration, path);
    ConfigFileImport(path);
}

// Loads, asks, then restores; the working copy is not restored over until the dialog is accepted.
// The gun is not checked here: if it goes while the dialog is open, BackupsRestore refuses and
// returns no notes.
void guiWindow::ConfigFileImport(const QString &path)
{
    // One capture serves both the load and the dialog, so the two work from the same state.
    const ConfigSnapshot working = ConfigSnapshot::captureWorking();
    ConfigSnapshot fromFile;
    QString reason;
    if (!ConfigSnapshot::load(path, working, &fromFile, &reason)) {
        QMessageBox::warning(this, text("No se pudo abrir la configuración"),
                             text("«%1» no se cargó: %2").arg(QFileInfo(path).fileName(), reason));
        return;
    }
    ConfigImportDialog ask(QFileInfo(path).fileName(), working, fromFile, this);
    if (ask.exec() != QDialog::Accepted) {
        statusBar()->showMessage(text("Se canceló la carga de la configuración."), kNoteMs);
        return;
    }
    const QStringList notes = BackupsRestore(fromFile, ask.includeUsbIdentity());
    // No notes means no message box; the status bar text set by BackupsRestore is then the only
    // report.
    if (!notes.isEmpty())
        QMessageBox::information(this, text("Configuración cargada"), notes.join(text("\n\n")));
}
