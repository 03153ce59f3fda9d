/*
 * Lists the serial ports with a verdict for each, explains problems in notices and produces a
 * report for support. Both a full refresh and a change of ports run look(), which tries the gun
 * ports that need it, has the verdicts judged, and then updates the table and notices. The
 * findings it stores feed the display and the report, so a report reflects the last scan. Probe
 * results are remembered between scans, so that a mere change of ports does not open known ones
 * again. What the window knows of the system comes largely through the callbacks in sources,
 * several of which may be unset.
 */
#include "appdiagnosiswindow.h"
#include "lookpalette.h"

#include "appmemory.h"
#include "openfailure.h"
#include "supportreport.h"

#include "safewriter.h"
#include <QApplication>
#include <QClipboard>
#include <QDir>

#include <QFile>
#include <QFileDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSet>
#include <QStandardPaths>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentMap>

namespace {
// The placeholder takes the frame's object name. QLabel is itself a QFrame, so a rule without the
// name would also draw the border around the text inside.
const char kNoticeStyle[] = "QFrame#%1 { background-color: #2A2723; border: 1px solid #4A443A; "
                            "border-radius: 10px; }";
const char kWarningStyle[] =
    "QFrame#%1 { background-color: rgba(" LOOK_ACCENT_RGB ",28); border: 2px "
    "solid " LOOK_ACCENT "; border-radius: 10px; }";

QString escaped(const QString &text)
{
    // Escaping comes first; done afterwards it would turn the inserted line breaks into visible
    // text.
    return text.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>"));
}

QTableWidgetItem *cell(const QString &text)
{
    auto *item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

// The state column's colour: amber for a gun the app cannot open, green for one it can; the
// table's own for the rest.
QVariant verdictColour(PortVerdict verdict)
{
    if (verdict == PortVerdict::GunBusy || verdict == PortVerdict::GunNoPermission)
        return QBrush(QColor(0xE8, 0xB0, 0x08));
    if (verdict == PortVerdict::Gun || verdict == PortVerdict::GunConnected)
        return QBrush(QColor(0x4C, 0xC3, 0x8A));
    // An invalid value clears the item's foreground role, so a row that was coloured before
    // returns to the table's colour.
    return {};
}
} // namespace

// Inside this constructor the name sources means the parameter, already moved from by the time the
// body runs. The methods called from the body read the filled member.
AppDiagnosisWindow::AppDiagnosisWindow(DoctorSources sources, QWidget *parent)
    : QDialog(parent), sources(std::move(sources))
{
    setWindowTitle(QStringLiteral("Diagnóstico de conexión - Corvanta - Zelta Lightgun APP"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    // Room for the ports and a few notices, within the screen's free area (title bar included).
    QSize size(900, 600);
    // On a free area of 800 x 600 the window becomes 760 x 540; from 940 x 660 up it keeps its 900
    // x 600.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableGeometry().size() - QSize(40, 60));
    resize(size);

    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(12, 10, 12, 10);
    auto *title = new QLabel(QStringLiteral("Diagnóstico de conexión"), this);
    title->setStyleSheet(
        QStringLiteral("font-size: 15pt; font-weight: bold; color: " LOOK_ACCENT ";"));
    page->addWidget(title);
    auto *intro = new QLabel(QStringLiteral("Estos son los puertos serie que informa el sistema y "
                                            "lo que la app ve en cada uno. Se actualiza solo."),
                             this);
    intro->setWordWrap(true);
    page->addWidget(intro);

    portsTable = new QTableWidget(0, 5, this);
    portsTable->setObjectName(QStringLiteral("doctorPorts"));
    portsTable->setHorizontalHeaderLabels(
        {QStringLiteral("Puerto"), QStringLiteral("VID:PID"), QStringLiteral("Producto"),
         QStringLiteral("Descripción"), QStringLiteral("Estado")});
    portsTable->verticalHeader()->hide();
    portsTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    portsTable->setSelectionMode(QAbstractItemView::NoSelection);
    portsTable->setFocusPolicy(Qt::NoFocus);
    portsTable->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    portsTable->horizontalHeader()->setStretchLastSection(true);
    page->addWidget(portsTable, 2);

    // The notices may outgrow a small screen: they scroll, the buttons stay in view.
    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *noticesPanel = new QWidget(scroll);
    noticesBox = new QVBoxLayout(noticesPanel);
    noticesBox->setContentsMargins(0, 0, 0, 0);
    // The trailing stretch pushes the notices to the top. It must stay the last item, because
    // addNotice inserts just before it.
    noticesBox->addStretch(1);
    scroll->setWidget(noticesPanel);
    page->addWidget(scroll, 3);

    auto *buttons = new QHBoxLayout;
    auto *refreshButton = new QPushButton(QStringLiteral("Actualizar"), this);
    auto *copyButton = new QPushButton(QStringLiteral("Copiar informe para soporte"), this);
    auto *saveButton = new QPushButton(QStringLiteral("Guardar informe…"), this);
    auto *closeButton = new QPushButton(QStringLiteral("Cerrar"), this);
    for (QPushButton *b : {refreshButton, copyButton, saveButton, closeButton})
        b->setMinimumHeight(34);
    buttons->addWidget(refreshButton);
    reportFeedback = new QLabel(this);
    reportFeedback->setObjectName(QStringLiteral("doctorReportFeedback"));
    reportFeedback->setWordWrap(true);
    reportFeedback->setTextInteractionFlags(Qt::TextSelectableByMouse);
    reportFeedback->setStyleSheet(QStringLiteral("color: #4CC38A;"));
    buttons->addWidget(reportFeedback, 1);
    buttons->addWidget(copyButton);
    buttons->addWidget(saveButton);
    buttons->addWidget(closeButton);
    page->addLayout(buttons);
    connect(refreshButton, &QPushButton::clicked, this, &AppDiagnosisWindow::refresh);
    connect(copyButton, &QPushButton::clicked, this, &AppDiagnosisWindow::copyReport);
    connect(saveButton, &QPushButton::clicked, this, &AppDiagnosisWindow::saveReport);
    // Closing with this button only hides the window; its findings and remembered probes stay for
    // as long as the object lives.
    connect(closeButton, &QPushButton::clicked, this, &QDialog::hide);

    // The first scan runs before the constructor returns, so its refreshed signal comes too early
    // for the creator to be connected.
    refresh();
}

AppDiagnosisWindow::~AppDiagnosisWindow() = default;

void AppDiagnosisWindow::refresh()
{
    // Every gun port except the connected one is tried again here, whatever is remembered. The
    // signal goes out once the new findings are on show.
    look(true);
    emit refreshed();
}

void AppDiagnosisWindow::portsChanged()
{
    // Only gun ports without a remembered result are tried, and refreshed is not emitted.
    look(false);
}

void AppDiagnosisWindow::look(bool probeAll)
{
    // An unset callback counts as no connection, and in the next line as an empty list; calling an
    // empty std::function would throw.
    const QString connected = sources.connectedPort ? sources.connectedPort() : QString();
    const QList<PortInfo> listed = sources.ports ? sources.ports() : QList<PortInfo>();
    // Ports are opened here, before judging, so that they can be tried in parallel. The function
    // handed to judge() below only looks results up: the fresh one first, then the remembered one,
    // then Free.
    const QHash<QString, ProbeResult> tried = tryPorts(portsToTry(listed, connected, probeAll));
    QHash<QString, ProbeResult> seen;
    const PortProbe probeOnce = [&](const PortInfo &port) {
        const ProbeResult result =
            tried.value(port.systemLocation, probed.value(port.systemLocation, ProbeResult::Free));
        // Only ports that judge() asks about are carried over. One it skips is forgotten and
        // counts as new in a later scan.
        seen.insert(port.systemLocation, result);
        return result;
    };
    findings = PortVerdicts::judge(listed, probeOnce, connected, holderLookup(probeAll));
    // A port gone from the list is new again when it comes back (plugged in again).
    probed = seen;
    // The table and the notices both read findings, so they are updated only after judge() has
    // replaced it.
    showPorts();
    showNotices(noticesFor(connected));
}

QList<PortInfo> AppDiagnosisWindow::portsToTry(const QList<PortInfo> &listed,
                                               const QString &connected, bool probeAll) const
{
    QList<PortInfo> toTry;
    QSet<QString> taken;
    for (const PortInfo &port : listed) {
        const bool ours = !connected.isEmpty() && port.systemLocation == connected;
        const bool known = !probeAll && probed.contains(port.systemLocation);
        // Our own connected port is left out, and a location listed twice is tried once, since two
        // attempts could otherwise meet in parallel. With guns A connected, B remembered and C
        // new, a change of ports tries C, a full refresh B and C.
        if (PortSources::isGun(port) && !ours && !known && !taken.contains(port.systemLocation)) {
            toTry.append(port);
            taken.insert(port.systemLocation);
        }
    }
    return toTry;
}

HolderLookup AppDiagnosisWindow::holderLookup(bool probeAll) const
{
    // A full refresh ignores the holders already scanned and looks all of them up anew; otherwise
    // that scan is used first.
    const std::function<QHash<QString, PortHolders::Finding>()> scanned =
        probeAll ? nullptr : sources.scannedHolders;
    // The callback is captured by value, so the returned lookup does not depend on this window or
    // on the local variable.
    return [scanned](const QStringList &locations) {
        QHash<QString, PortHolders::Finding> held;
        if (scanned)
            held = scanned();
        QStringList unknown;
        // Only locations the scan says nothing about go to the direct search, which is skipped
        // altogether when none are left.
        for (const QString &location : locations)
            if (!held.contains(location))
                unknown.append(location);
        if (!unknown.isEmpty())
            held.insert(PortHolders::findAll(unknown));
        return held;
    };
}

QHash<QString, ProbeResult> AppDiagnosisWindow::tryPorts(const QList<PortInfo> &ports) const
{
    QHash<QString, ProbeResult> tried;
    // With no probe set, the ports count as free, so the verdicts can still be judged.
    if (!sources.probe) {
        for (const PortInfo &port : ports)
            tried.insert(port.systemLocation, ProbeResult::Free);
        return tried;
    }
    QList<ProbeResult> results;
    // Worker threads are used only if the sources declare the probe fit for any thread, and only
    // for two ports or more. Otherwise the ports are tried one after another on the calling
    // thread.
    if (sources.probeAnyThread && ports.size() > 1) {
        // Side by side: an open waits on the system (a lock file synced to disk) more than it
        // works, so the ports take about as long as one. This thread takes its share.
        const PortProbe probe = sources.probe;
        results = QtConcurrent::blockingMapped<QList<ProbeResult>>(
            ports, [probe](const PortInfo &port) { return probe(port); });
    } else {
        for (const PortInfo &port : ports)
            results.append(sources.probe(port));
    }
    // blockingMapped returns results in the order of its input, as the plain loop does, so the
    // index pairs each result with its port.
    for (int i = 0; i < ports.size(); ++i)
        tried.insert(ports.at(i).systemLocation, results.at(i));
    return tried;
}

QList<AppDiagnosisWindow::Notice> AppDiagnosisWindow::noticesFor(const QString &connected) const
{
    QList<Notice> notices;
    QList<PortInfo> guns;
    // Gun ports are collected whatever their verdict, so a busy or forbidden gun still counts as
    // seen and suppresses the no-gun notice.
    for (const PortFinding &f : std::as_const(findings))
        if (PortSources::isGun(f.port))
            guns.append(f.port);

    for (const PortVerdicts::IdentityClash &clash : PortVerdicts::clashes(guns))
        notices.append({"doctorClash",
                        QStringLiteral("<b>%1</b>").arg(escaped(PortVerdicts::clashText(clash))),
                        Notice::Button::IdentityPage});

    // An update drive also rules out the no-gun notice below: a gun in update mode is present even
    // without a serial port, and advice about cables would mislead.
    const QStringList drives = BootDrives::find(sources.volumes);
    for (const QString &drive : drives)
        notices.append(
            {"doctorBootloader",
             QStringLiteral("Se ve una unidad de actualización (<tt>%1</tt>): <b>tu pistola "
                            "está en modo de actualización</b>. Terminá la actualización, o "
                            "desconectala y volvé a conectarla para que arranque normal.")
                 .arg(QDir::toNativeSeparators(drive).toHtmlEscaped())});

    if (guns.isEmpty() && drives.isEmpty())
        notices.append(
            {"doctorNoGun", QStringLiteral("<b>No se ve ninguna ZELTA.</b><ul><li>Revisá el cable: "
                                           "muchos cables USB solo cargan y no llevan datos; probá "
                                           "con otro.</li><li>Probá otro puerto USB de la PC.</li>"
                                           "<li>El firmware de la pistola tiene que presentar el "
                                           "puerto serie.</li></ul>")});

    // Without a callback the count is 0 and the notice is left out.
    const int others = sources.otherCopies ? sources.otherCopies() : 0;
    if (others > 0)
        notices.append({"doctorOtherCopy",
                        QStringLiteral("<b>Hay otra copia de esta app abierta</b>: puede tener "
                                       "tomada la pistola. Cerrala y elegí la pistola de nuevo.")});

    for (const PortFinding &f : std::as_const(findings)) {
        // Each affected gun gets its own notice, so the same notice name can occur more than once.
        // The other verdicts add nothing here.
        if (f.verdict == PortVerdict::GunBusy) {
            const PortOpenFailure::Message m =
                PortOpenFailure::message(PortOpenFailure::Cause::Busy, f.port.portName, f.held);
            notices.append({"doctorBusy", QStringLiteral("<b>La ZELTA de %1 está ocupada.</b> "
                                                         "%2<br>%3")
                                              .arg(f.port.portName.toHtmlEscaped(), escaped(m.text),
                                                   escaped(m.advice))});
        } else if (f.verdict == PortVerdict::GunNoPermission) {
            // The message also carries a command, which travels in the notice so that its button
            // can copy it.
            const PortOpenFailure::Message m =
                PortOpenFailure::message(PortOpenFailure::Cause::Permission, f.port.portName);
            notices.append(
                {"doctorNoPermission",
                 QStringLiteral("<b>%1</b><br>%2").arg(escaped(m.text), escaped(m.advice)),
                 Notice::Button::CopyCommand, m.command});
        }
    }

    // The good news appears only when nothing above added a notice, and its text depends on
    // whether a gun is connected.
    if (notices.isEmpty())
        notices.append(
            {"doctorAllGood",
             connected.isEmpty()
                 ? QStringLiteral("<b>Todo en orden.</b> Elegí tu pistola en «Puerto COM».")
                 : QStringLiteral("<b>Todo en orden.</b> Tu pistola está conectada a esta "
                                  "app (%1).")
                       .arg(connected.toHtmlEscaped())});
    return notices;
}

void AppDiagnosisWindow::showNotices(const QList<Notice> &notices)
{
    // A scan that finds what the last one did leaves the notices as they are (rebuilding them
    // lays their rich text out again, and drops a selection the user is making in one).
    if (notices == shownNoticeContents)
        return;
    // Clearing also empties the remembered contents, so the new list must be stored after it;
    // otherwise the next identical scan would rebuild everything.
    clearNotices();
    shownNoticeContents = notices;
    for (const Notice &n : notices) {
        QWidget *frame = addNotice(n.name.constData(), n.text);
        QPushButton *button = nullptr;
        switch (n.button) {
        case Notice::Button::None:
            break;
        case Notice::Button::IdentityPage:
            // The frame is the button's parent, so the button and its connection disappear when
            // the notice is cleared.
            button = new QPushButton(QStringLiteral("Cambiar identificador"), frame);
            button->setToolTip(QStringLiteral("Abre «Identificador de la pistola» de la pistola "
                                              "elegida en «Puerto COM»."));
            connect(button, &QPushButton::clicked, this,
                    &AppDiagnosisWindow::identityPageRequested);
            break;
        case Notice::Button::CopyCommand: {
            button = new QPushButton(QStringLiteral("Copiar comando"), frame);
            // The lambda keeps its own copy of the command, as the button outlives this loop and
            // the list passed in.
            const QString command = n.command;
            connect(button, &QPushButton::clicked, this,
                    [command] { QApplication::clipboard()->setText(command); });
            break;
        }
        }
        if (button)
            static_cast<QHBoxLayout *>(frame->layout())->addWidget(button);
    }
}

void AppDiagnosisWindow::showPorts()
{
    // Rows are updated in place: a scan that finds the ports as they were changes nothing, and
    // the columns are measured again only when a text changed (once, after every row is in:
    // sizing to the contents on each change measures the whole table again).
    bool changed = !columnsMeasured || portsTable->rowCount() != findings.size();
    // Surplus rows are dropped together with their items. Added rows start without items, which
    // the loop below creates.
    portsTable->setRowCount(int(findings.size()));
    for (int row = 0; row < findings.size(); ++row) {
        const PortFinding &f = findings.at(row);
        // The order must match the header labels set in the constructor; the state has to stay in
        // column 4, which is coloured below.
        const QString texts[] = {f.port.portName, PortVerdicts::idsText(f.port), f.port.productName,
                                 f.port.description, PortVerdicts::verdictText(f.verdict)};
        for (int column = 0; column < 5; ++column) {
            QTableWidgetItem *item = portsTable->item(row, column);
            if (!item) {
                portsTable->setItem(row, column, cell(texts[column]));
                changed = true;
            } else if (item->text() != texts[column]) {
                item->setText(texts[column]);
                changed = true;
            }
        }
        QTableWidgetItem *verdict = portsTable->item(row, 4);
        const QVariant colour = verdictColour(f.verdict);
        // A new colour does not count as a change, because it cannot alter a column's width.
        if (verdict->data(Qt::ForegroundRole) != colour)
            verdict->setData(Qt::ForegroundRole, colour);
    }
    if (changed)
        portsTable->resizeColumnsToContents();
    // Set even for an empty list, so the first scan fits the columns to their headers and later
    // ones measure only after a change.
    columnsMeasured = true;
}

void AppDiagnosisWindow::clearNotices()
{
    // Deleting a frame removes it from the layout and takes its label and button along. The list
    // must be emptied afterwards, or it would keep dead pointers.
    for (QWidget *w : std::as_const(shownNotices))
        delete w;
    shownNotices.clear();
    shownNoticeContents.clear();
}

QWidget *AppDiagnosisWindow::addNotice(const char *name, const QString &richText)
{
    // Only these two names get the plain style; a notice with a new name is framed as a warning by
    // default.
    const bool warning = qstrcmp(name, "doctorAllGood") != 0 && qstrcmp(name, "doctorNoGun") != 0;
    auto *frame = new QFrame(noticesBox->parentWidget());
    frame->setObjectName(QString::fromLatin1(name));
    frame->setStyleSheet(
        QString::fromLatin1(warning ? kWarningStyle : kNoticeStyle).arg(QString::fromLatin1(name)));
    auto *row = new QHBoxLayout(frame);
    row->setContentsMargins(14, 8, 14, 8);
    auto *label = new QLabel(richText, frame);
    label->setTextFormat(Qt::RichText);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    row->addWidget(label, 1);
    // The last item is the stretch: with two notices the count is 3, and the new frame goes in at
    // index 2, after them.
    noticesBox->insertWidget(noticesBox->count() - 1, frame);
    shownNotices.append(frame);
    return frame;
}

QStringList AppDiagnosisWindow::notices() const
{
    QStringList names;
    // Names come in display order and are the object names given in addNotice.
    for (const QWidget *w : shownNotices)
        names.append(w->objectName());
    return names;
}

QString AppDiagnosisWindow::report() const
{
    // Built from the stored findings without a new scan. An unset connection callback counts as
    // not connected.
    return SupportReport::build(findings, sources.gunConnected && sources.gunConnected());
}

void AppDiagnosisWindow::copyReport()
{
    QApplication::clipboard()->setText(report());
    reportFeedback->setText(QStringLiteral("Informe copiado al portapapeles: pegalo en tu mensaje "
                                           "a soporte."));
}

void AppDiagnosisWindow::saveReport()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The home folder stands in when the documents folder does not exist. It is only a starting
    // point handed to AppMemory, which supplies the path the dialog opens with.
    const QString start = QDir(folder).exists() ? folder : QDir::homePath();
    const QString path = QFileDialog::getSaveFileName(
        this, QStringLiteral("Guardar informe para soporte"),
        AppMemory::fileIn(AppMemory::Folder::Report, start, QStringLiteral("informe-zelta.txt")),
        QStringLiteral("Texto (*.txt)"));
    // An empty path means the dialog was cancelled: nothing is written, and the earlier feedback
    // stays.
    if (path.isEmpty())
        return;
    // Remembered before writing, so the folder is recorded even if the write fails.
    AppMemory::rememberFileFolder(AppMemory::Folder::Report, path);
    // Complete or not at all, and never into a FIFO (that would block the window).
    QString reason;
    if (!SafeWriter::write(path, report().toUtf8(), &reason)) {
        // An earlier success message must not remain beside a failure.
        reportFeedback->clear();
        QMessageBox::warning(
            this, QStringLiteral("No se pudo guardar el informe"),
            QStringLiteral("No se pudo escribir el archivo del informe: %1.").arg(reason));
        return;
    }
    reportFeedback->setText(
        QStringLiteral("Informe guardado en «%1».").arg(QDir::toNativeSeparators(path)));
}
