#pragma once
// "Diagnóstico de conexión": every serial port the system reports with its ids and a verdict,
// what else the app sees (a gun in update mode, no gun at all, another copy of the app, guns
// that present one identity), and the support report.

#include "bootdrives.h"
#include "portverdicts.h"

#include <QDialog>
#include <QStringList>

#include <functional>

class QLabel;
class QTableWidget;
class QVBoxLayout;

// Where the window looks; each part replaceable so tests can point it anywhere.
struct DoctorSources
{
    PortSource ports = PortSources::systemPorts;
    PortProbe probe = PortVerdicts::probe;
    DriveRootsSource volumes = BootDrives::systemVolumes;
    std::function<int()> otherCopies;       // other copies of the app running
    std::function<QString()> connectedPort; // system location of the gun this app has open
    std::function<bool()> gunConnected;     // the settings model holds a downloaded gun
};

class AppDiagnosisWindow : public QDialog
{
    Q_OBJECT

public:
    explicit AppDiagnosisWindow(DoctorSources sources, QWidget *parent = nullptr);
    ~AppDiagnosisWindow() override;

    // Looks at every port and volume again.
    void refresh();

    QList<PortFinding> ports() const { return findings; }
    // The object names of the notices shown, in order (doctorClash, doctorBootloader,
    // doctorNoGun, doctorOtherCopy, doctorBusy, doctorNoPermission, doctorAllGood).
    QStringList notices() const;
    QString report() const;

    void copyReport();
    void saveReport();

    QTableWidget *portsTable = nullptr;

signals:
    // The clash notice's button: open the identity page of the selected gun.
    void identityPageRequested();

private:
    void showPorts();
    void clearNotices();
    QWidget *addNotice(const char *name, const QString &richText);

    DoctorSources sources;
    QList<PortFinding> findings;
    QVBoxLayout *noticesBox = nullptr;
    QList<QWidget *> shownNotices;
};
