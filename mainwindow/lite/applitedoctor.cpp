// The connection doctor's places in the simplified interface: the Help menu's support entry
// and the home page's link open the diagnosis window; the home page warns of guns that present
// one identity.
#include "guiwindow.h"
#include "lookpalette.h"

#include "appdiagnosiswindow.h"
#include "appinstances.h"
#include "litehome.h"
#include "portverdicts.h"
#include "guiwindowform.h"
#include "volumesource.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QMutexLocker>
#include <QPushButton>
#include <QVBoxLayout>

void guiWindow::LiteSetupDoctor()
{
    auto *page = qobject_cast<QVBoxLayout *>(liteHome->layout());

    liteClashBanner = new QFrame(liteHome);
    liteClashBanner->setObjectName(QStringLiteral("liteClash"));
    liteClashBanner->setStyleSheet(QStringLiteral(
        "QFrame#liteClash { background-color: rgba(" LOOK_ACCENT_RGB ",28); border: 2px "
        "solid " LOOK_ACCENT "; border-radius: 10px; }"));
    auto *clashRow = new QHBoxLayout(liteClashBanner);
    clashRow->setContentsMargins(14, 8, 14, 8);
    liteClashText = new QLabel(liteClashBanner);
    liteClashText->setWordWrap(true);
    liteClashText->setStyleSheet(QStringLiteral("font-size: 10.5pt;"));
    clashRow->addWidget(liteClashText, 1);
    auto *change = new QPushButton(QStringLiteral("Cambiar identificador"), liteClashBanner);
    change->setCursor(Qt::PointingHandCursor);
    connect(change, &QPushButton::clicked, this, &guiWindow::DoctorIdentityPage);
    clashRow->addWidget(change);
    liteClashBanner->hide();
    // Under the connection steps and the connected line: it is about which gun to connect.
    page->insertWidget(page->indexOf(liteHome->banner) + 1, liteClashBanner);

    // Right under the footer's "¿No aparece tu pistola…?", in the footer's voice.
    QLabel *link = liteHome->addFooterLink(
        QStringLiteral("<span style='color:#8F8774;'>¿Sigue sin aparecer?</span> <a "
                       "href='#doctor' style='color:" LOOK_ACCENT
                       "; text-decoration:none;'>Abrir el "
                       "diagnóstico de conexión</a>"),
        QStringLiteral("liteDoctorLink"), LiteHome::FooterSide::Below);
    connect(link, &QLabel::linkActivated, this, &guiWindow::DoctorOpen);

    connect(&portScanWatcher, &QFutureWatcher<bool>::finished, this, &guiWindow::LiteClashUpdate);
}

void guiWindow::LiteClashUpdate()
{
    QList<PortInfo> guns;
    {
        QMutexLocker lock(&serialPort.portsMutex);
        guns = serialPort.portsList;
    }
    const QList<PortVerdicts::IdentityClash> found = PortVerdicts::clashes(guns);
    QStringList lines;
    for (const PortVerdicts::IdentityClash &clash : found)
        lines.append(QStringLiteral("<span style='color:" LOOK_ACCENT
                                    "; font-size:15pt;'>⚠</span>&nbsp; "
                                    "<b>%1</b>")
                         .arg(PortVerdicts::clashText(clash).toHtmlEscaped()));
    liteClashText->setText(lines.join(QStringLiteral("<br>")));
    liteClashBanner->setVisible(!found.isEmpty());
    // The next scans look for the port holders the open doctor tells of.
    serialPort.holdersWanted = doctorWindow && doctorWindow->isVisible();
    if (doctorWindow && doctorWindow->isVisible())
        doctorWindow->portsChanged();
}

void guiWindow::DoctorOpen()
{
    // The scans from now on look for the port holders too.
    serialPort.holdersWanted = true;
    if (!doctorWindow) {
        DoctorSources sources;
        // The ports the background scan listed last: listing them again here would hold the
        // window up. Before the first scan has ended, the system is asked.
        sources.ports = [this] {
            {
                QMutexLocker lock(&serialPort.portsMutex);
                if (serialPort.portsScanned)
                    return serialPort.scannedPorts;
            }
            return PortSources::systemPorts();
        };
        // The system's probe opens each port on its own: the ports are tried side by side.
        sources.probeAnyThread = true;
        sources.scannedHolders = [this] {
            QMutexLocker lock(&serialPort.portsMutex);
            return serialPort.scannedHolders;
        };
        sources.otherCopies = [this] {
            return appInstances->othersRunning();
        };
        sources.connectedPort = [this] {
            return ConnectedPortLocation();
        };
        // The volumes the firmware update looks at, whenever the doctor looks.
        sources.volumes = [this] {
            return firmwareVolumes ? firmwareVolumes() : QList<VolumeInfo>();
        };
        sources.gunConnected = [this] {
            return GunConnected();
        };
        doctorWindow = new AppDiagnosisWindow(std::move(sources), this);
        connect(doctorWindow, &AppDiagnosisWindow::identityPageRequested, this,
                &guiWindow::DoctorIdentityPage);
        // Looking again («Actualizar», opening it) lists the ports again too, in the
        // background: a port that came or went meanwhile shows when that scan ends.
        connect(doctorWindow, &AppDiagnosisWindow::refreshed, this, &guiWindow::PortScanNow);
        PortScanNow();
    } else {
        doctorWindow->refresh();
    }
    doctorWindow->show();
    doctorWindow->raise();
    doctorWindow->activateWindow();
}

void guiWindow::DoctorIdentityPage()
{
    if (!ui->tabWidget->isEnabled()) {
        QMessageBox::information(
            this, QStringLiteral("Identificador de la pistola"),
            QStringLiteral("Primero elegí una de las pistolas en «Puerto COM» (arriba a la "
                           "derecha); después cambiale el identificador."));
        return;
    }
    liteHome->requestPage(LiteHome::GunIdentity);
}
