// The firmware update of the connected gun: its button in the board actions, its entry in
// the Help menu of the simplified interface, and what the update needs of this window (the
// reboot, the gun coming back, the drive's mounting), and what closing the window does while an
// update runs. firmwarebackups.cpp adds the copy of the settings.
#include "guiwindow.h"

#include "app_common.h"
#include "appfirmwarewindow.h"
#include "appmemory.h"
#include "firmwareupdate.h"
#include "regularfile.h"
#include "udisksmount.h"
#include "guiwindowform.h"

#include <QAction>
#include <QFileDialog>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>

#include <algorithm>

namespace {
constexpr int kCancelMs = 3000;
const char kTitle[] = "Actualizar firmware";

QString text(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// The device-change scans the reconnect after an update waits for.
struct ReconnectScans
{
    QMetaObject::Connection ended; // counts the scans that end
    int pending = 0;               // scans to end before the selector is looked at
    bool asked = false;            // a scan was asked for since the last look
    ~ReconnectScans() { QObject::disconnect(ended); }
};
} // namespace

void guiWindow::FirmwareSetup()
{
    firmwareVolumes = VolumeSources::systemVolumes;
    if (UDisksMount::available())
        firmwareMounter = [](const QStringList &labels, QString *reason) {
            return UDisksMount::mountBootDrives(labels, reason);
        };
    // The simplified interface hides the board actions: its Help menu offers the update.
    if (liteHome) {
        auto *action = new QAction(text("Actualizar firmware…"), this);
        action->setObjectName(QStringLiteral("actionFirmwareUpdate"));
        connect(action, &QAction::triggered, this, &guiWindow::FirmwareUpdateOpen);
        // Beside the other help for the gun itself, the IR sensor guide.
        const QList<QAction *> entries = ui->menuHelp->actions();
        const auto guide = std::find_if(entries.begin(), entries.end(), [](QAction *a) {
            return a->objectName() == QLatin1String("actionIrGuide");
        });
        if (guide != entries.end() && guide + 1 != entries.end())
            ui->menuHelp->insertAction(*(guide + 1), action);
        else
            ui->menuHelp->addAction(action);
    }
}

void guiWindow::FirmwareButtonAdd()
{
    auto *button = new QPushButton(QIcon::fromTheme(QStringLiteral("system-software-update")),
                                   text("Actualizar firmware…"), ui->dangerZoneBox);
    button->setObjectName(QStringLiteral("firmwareUpdateBtn"));
    ui->horizontalLayout_10->insertWidget(1, button, 1);
    connect(button, &QPushButton::clicked, this, &guiWindow::FirmwareUpdateOpen);
}

void guiWindow::FirmwareUpdateOpen()
{
    if (firmwareWindow) {
        firmwareWindow->raise();
        firmwareWindow->activateWindow();
        return;
    }
    if (!GunReady()) {
        QMessageBox::information(this, text(kTitle),
                                 text("Conectá la pistola y elegila en «Puerto COM» antes de "
                                      "actualizar su firmware."));
        return;
    }
    // After the update the settings are read from the gun again: what is not saved is lost.
    if (DiffCount() > 0 &&
        QMessageBox::warning(this, text("Hay cambios sin guardar"),
                             text("Tenés cambios sin guardar. La copia de seguridad guarda lo "
                                  "que tiene la pistola y, cuando vuelve, la app lee sus "
                                  "ajustes de nuevo: esos cambios se pierden.\n\n¿Actualizar "
                                  "igual?"),
                             QMessageBox::Yes | QMessageBox::No,
                             QMessageBox::No) != QMessageBox::Yes)
        return;
    const QString path =
        QFileDialog::getOpenFileName(this, text("Elegí el firmware para tu ZELTA"),
                                     AppMemory::folder(AppMemory::Folder::Firmware, QString()),
                                     text("Firmware UF2 (*.uf2 *.UF2);;Todos los archivos (*)"));
    if (path.isEmpty())
        return;
    // Reading a FIFO would block the window until another program wrote to it.
    if (!RegularFile::readable(path)) {
        QMessageBox::warning(this, text("No se puede usar este archivo"),
                             text("No se pudo abrir el archivo: %1.\n\nNo se envió nada a la "
                                  "pistola.")
                                 .arg(RegularFile::refusal(path)));
        return;
    }
    AppMemory::rememberFileFolder(AppMemory::Folder::Firmware, path);

    FirmwareUpdateHooks hooks;
    FirmwareGunHooks(&hooks);
    FirmwareBackupHooks(&hooks);
    auto *flow = new FirmwareUpdate(std::move(hooks), firmwareVolumes);
    flow->setMounter(firmwareMounter);
    QString reason;
    if (!flow->prepare(path, &reason)) {
        delete flow;
        QMessageBox::warning(this, text("No se puede usar este archivo"),
                             reason + text("\n\nNo se envió nada a la pistola."));
        return;
    }
    QMessageBox confirm(QMessageBox::Question, text(kTitle), flow->summaryText(),
                        QMessageBox::Ok | QMessageBox::Cancel, this);
    confirm.button(QMessageBox::Ok)->setText(text("Actualizar"));
    if (confirm.exec() != QMessageBox::Ok) {
        delete flow;
        statusBar()->showMessage(text("Se canceló la actualización."), kCancelMs);
        return;
    }
    firmwareWindow = new AppFirmwareWindow(flow, this);
    flow->setParent(firmwareWindow);
    firmwareWindow->setAttribute(Qt::WA_DeleteOnClose);
    firmwareWindow->show();
    flow->start();
}

void guiWindow::FirmwareGunHooks(FirmwareUpdateHooks *hooks)
{
    const QString entry = ui->comPortSelector->currentText();
    hooks->reboot = [this] {
        // As the board action does: the specified reboot, then the gun is let go.
        serialPort.RebootToBootldr();
        ui->comPortSelector->setCurrentIndex(0);
    };
    // The gun is back once a scan started after the copy lists it: a scan of the kind a
    // device change starts, whose end reaches the selector at once.
    auto scans = std::make_shared<ReconnectScans>();
    scans->ended = connect(portChangeScan, &QFutureWatcher<bool>::finished, this,
                           [s = scans.get()] { s->pending = qMax(0, s->pending - 1); });
    hooks->reconnect = [this, entry, scans] {
        if (serialActive || !portScanFuture.isFinished())
            return false;
        if (!scans->asked) {
            // One already running may have started before the copy: the one after it counts.
            scans->pending = portChangeScan->isRunning() ? 2 : 1;
            scans->asked = true;
            PortScanNow();
            return false;
        }
        if (scans->pending > 0)
            return false;
        scans->asked = false;
        QComboBox *selector = ui->comPortSelector;
        int index = selector->findText(entry);
        // A gun that comes back on another port is still this gun when it is the only one.
        if (index < 1 && selector->count() == 2)
            index = 1;
        if (index < 1)
            return false;
        selector->setCurrentIndex(index);
        return GunReady();
    };
}

bool guiWindow::FirmwareLetsClose()
{
    FirmwareUpdate *flow = firmwareWindow ? firmwareWindow->update() : nullptr;
    if (!flow)
        return true;
    using State = FirmwareUpdate::State;
    const State state = flow->state();
    if (state == State::Running && flow->step() == FirmwareUpdate::CopyStep) {
        QMessageBox::warning(firmwareWindow, text(kTitle),
                             text("Se está copiando el firmware a la pistola: si la app se "
                                  "cierra ahora, la pistola puede quedar con el firmware a "
                                  "medias. Esperá a que termine la copia (tarda unos segundos) "
                                  "y cerrá después."));
        return false;
    }
    if (flow->cancellable())
        flow->cancel();
    return true;
}
