#pragma once
// "Diagnóstico de conexión": every serial port the system reports with its ids and a verdict,
// what else the app sees (a gun in update mode, no gun at all, another copy of the app, guns
// that present one identity), and the support report.

#include "bootdrives.h"
#include "portverdicts.h"

#include <QByteArray>
#include <QDialog>
#include <QHash>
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
    // `probe` may run on several threads at once: the window then tries the ports side by side.
    bool probeAnyThread = false;
    VolumeSource volumes = VolumeSources::systemVolumes;
    std::function<int()> otherCopies;       // other copies of the app running
    std::function<QString()> connectedPort; // system location of the gun this app has open
    std::function<bool()> gunConnected;     // the settings model holds a downloaded gun
    // Who held the guns' ports when the scan that tells of a change looked (portsChanged): a
    // port it does not tell of is looked up then, as every port is when unset or asked.
    std::function<QHash<QString, PortHolders::Finding>()> scannedHolders;
};

class AppDiagnosisWindow : public QDialog
{
    Q_OBJECT

public:
    explicit AppDiagnosisWindow(DoctorSources sources, QWidget *parent = nullptr);
    ~AppDiagnosisWindow() override;

    // Looks at every port and volume again, and tries to open every gun's port (the user
    // asked: the window opening, «Actualizar»).
    void refresh();
    // The ports listed changed (the periodic scan, a device plugged in): a gun's port is
    // tried only when it is new to the window. Opening a port another program is about to
    // open makes that program find it busy, so known ports keep what they showed.
    void portsChanged();

    QList<PortFinding> ports() const { return findings; }
    // The object names of the notices shown, in order (doctorClash, doctorBootloader,
    // doctorNoGun, doctorOtherCopy, doctorBusy, doctorNoPermission, doctorAllGood).
    QStringList notices() const;
    QString report() const;

    void copyReport();
    void saveReport();

    QTableWidget *portsTable = nullptr;
    // What the last copy or save of the report did (where the file went, or that it is on
    // the clipboard).
    QLabel *reportFeedback = nullptr;

signals:
    // The clash notice's button: open the identity page of the selected gun.
    void identityPageRequested();
    // refresh() looked again: whoever lists the ports may want to list them again too.
    void refreshed();

private:
    // One notice as the window shows it: which (its object name), its text, and its button.
    struct Notice
    {
        enum class Button
        {
            None,
            IdentityPage, // «Cambiar identificador»
            CopyCommand,  // «Copiar comando»: copies `command`
        };
        Notice(const char *name, const QString &text, Button button = Button::None,
               const QString &command = QString())
            : name(name), text(text), button(button), command(command)
        {}

        QByteArray name;
        QString text;
        Button button;
        QString command;

        bool operator==(const Notice &o) const
        {
            return name == o.name && text == o.text && button == o.button && command == o.command;
        }
    };

    void look(bool probeAll);
    // The guns to try: every one when asked, else those new to the window; never the one
    // this app holds.
    QList<PortInfo> portsToTry(const QList<PortInfo> &listed, const QString &connected,
                               bool probeAll) const;
    // What `sources.probe` says of each port, by system location.
    QHash<QString, ProbeResult> tryPorts(const QList<PortInfo> &ports) const;
    // Who holds the ports: as the last scan found (on a scan), else looked up now.
    HolderLookup holderLookup(bool probeAll) const;
    void showPorts();
    QList<Notice> noticesFor(const QString &connected) const;
    void showNotices(const QList<Notice> &notices);
    void clearNotices();
    QWidget *addNotice(const char *name, const QString &richText);

    DoctorSources sources;
    QList<PortFinding> findings;
    QHash<QString, ProbeResult> probed; // by system location, the ports listed last
    bool columnsMeasured = false;       // to their texts (the headers' when there is no port)
    QVBoxLayout *noticesBox = nullptr;
    QList<QWidget *> shownNotices;
    QList<Notice> shownNoticeContents; // what shownNotices show
};
