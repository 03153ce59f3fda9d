// What the desktop around the window asks of it: the session ends, the app is started again,
// a configuration file is opened with the app.
#include "guiwindow.h"

#include "windowshared.h"

#include "guiwindowform.h"
#include "zeltalog.h"

#include <QFileInfo>
#include <QStatusBar>
#include <QTimer>

#include <utility>

void guiWindow::LeaveGun()
{
    if (ui->comPortSelector->currentIndex() > 0)
        ui->comPortSelector->setCurrentIndex(0);
}

void guiWindow::ShowForAnotherStart(const QString &file)
{
    ZeltaLog::write(QStringLiteral("UI: la app se abrió otra vez; se muestra esta ventana"));
    if (isMinimized())
        showNormal();
    show();
    raise();
    activateWindow();
    statusBar()->showMessage(QStringLiteral("La app ya estaba abierta: es esta ventana."),
                             WindowShared::StatusMs::done);
    if (!file.isEmpty())
        ConfigFileOpenWhenReady(file);
}

void guiWindow::ConfigFileOpenWhenReady(const QString &path)
{
    ZeltaLog::write(QStringLiteral("UI: abrir configuración %1").arg(path));
    configFilePending = path;
    if (GunReady()) {
        ConfigFilePendingOpen();
        return;
    }
    statusBar()->showMessage(
        QStringLiteral("Conectá la pistola y elegila en «Puerto COM»: después se abre «%1» "
                       "para cargarla.")
            .arg(QFileInfo(path).fileName()),
        WindowShared::StatusMs::error);
}

void guiWindow::ConfigFilePendingOpen()
{
    if (configFilePending.isEmpty())
        return;
    // After the download has finished and the selector's handler has returned: the dialog is
    // modal and must not run inside it.
    QTimer::singleShot(0, this, [this] {
        if (configFilePending.isEmpty() || !GunReady())
            return;
        const QString path = std::exchange(configFilePending, QString());
        ConfigFileImport(path);
    });
}
