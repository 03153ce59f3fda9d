// Device changes start a scan at once, and the selector's gun entries tell the USB identity
// each gun presents. The 5000 ms scan stays as it is, for platforms that tell nothing.
#include "guiwindow.h"

#include "appinstances.h"
#include "devicewatch.h"
#include "portverdicts.h"
#include "guiwindowform.h"

#include <QAbstractItemView>
#include <QHash>
#include <QMutexLocker>
#include <QPainter>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QtConcurrent/QtConcurrentRun>

namespace {
// Room between an entry's text and its identity, and around them.
constexpr int kIdentityGap = 56;

// Draws an entry's identity (its tool tip) dimmed at the right of the entry's own text, so the
// text the selection works with stays exactly the port's entry.
class PortEntryDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        QStyledItemDelegate::paint(painter, option, index);
        const QString identity = index.data(Qt::ToolTipRole).toString();
        if (identity.isEmpty())
            return;
        painter->save();
        painter->setPen(option.palette.color(QPalette::PlaceholderText));
        painter->drawText(option.rect.adjusted(0, 0, -kMargin, 0),
                          Qt::AlignRight | Qt::AlignVCenter, identity);
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        const QString identity = index.data(Qt::ToolTipRole).toString();
        if (!identity.isEmpty())
            size.rwidth() += option.fontMetrics.horizontalAdvance(identity) + 3 * kMargin;
        return size;
    }

private:
    static constexpr int kMargin = 8;
};
} // namespace

void guiWindow::PortWatchSetup()
{
    appInstances = new AppInstances(AppInstances::defaultFolder(), this);
    appInstances->claim();

    portChangeScan = new QFutureWatcher<bool>(this);
    connect(portChangeScan, &QFutureWatcher<bool>::finished, this,
            &guiWindow::PortChangeScanFinished);
    deviceWatch = new DeviceWatch(this);
    deviceWatch->watchFolders(PortSources::simWatchFolders());
    connect(deviceWatch, &DeviceWatch::devicesChanged, this, &guiWindow::PortScanNow);

    ui->comPortSelector->view()->setItemDelegate(new PortEntryDelegate(ui->comPortSelector));
    // Connected after the selector update, so it annotates the entries that update made.
    connect(&portScanWatcher, &QFutureWatcher<bool>::finished, this,
            &guiWindow::PortIdentitiesShow);
}

void guiWindow::PortScanNow()
{
    // The periodic scan and its hand-over stay as they are: a change gets a scan of its own,
    // shown when it ends. Changes during it are taken by one more scan after it.
    if (portChangeScan->isRunning()) {
        portChangeAgain = true;
        return;
    }
    portChangeScan->setFuture(QtConcurrent::run(&AppSerial::SearchPorts, &serialPort));
}

void guiWindow::PortChangeScanFinished()
{
    const QFuture<bool> scan = portChangeScan->future();
    const bool replaced = scan.resultCount() > 0 && scan.result();
    // A periodic scan that ran meanwhile may have replaced the list first; its result only
    // reaches the selector at the next tick.
    if (replaced || PortSelectorStale()) {
        PortSelectorUpdate();
        PortIdentitiesShow();
        LiteClashUpdate();
    }
    if (portChangeAgain) {
        portChangeAgain = false;
        PortScanNow();
    }
}

bool guiWindow::PortSelectorStale() const
{
    QStringList listed;
    for (int i = 1; i < ui->comPortSelector->count(); ++i)
        listed.append(ui->comPortSelector->itemText(i));
    QStringList scanned;
    {
        QMutexLocker lock(&serialPort.portsMutex);
        for (const PortInfo &port : serialPort.portsList)
            scanned.append(AppSerial::PortEntryText(port));
    }
    listed.sort();
    scanned.sort();
    return listed != scanned;
}

void guiWindow::PortIdentitiesShow()
{
    QList<PortInfo> ports;
    {
        QMutexLocker lock(&serialPort.portsMutex);
        ports = serialPort.portsList;
    }
    QComboBox *selector = ui->comPortSelector;
    // Any change to the current entry's data makes the selector report its text again, which
    // the selection handler would take for a new choice and download the gun again.
    const QSignalBlocker sameChoice(selector);
    // By entry text, the last port of a text winning: one pass over the ports, not one per entry.
    QHash<QString, QString> identities;
    for (const PortInfo &port : std::as_const(ports))
        identities.insert(AppSerial::PortEntryText(port), PortVerdicts::identityText(port));
    const QFontMetrics metrics = selector->view()->fontMetrics();
    int widest = 0;
    for (int i = 1; i < selector->count(); ++i) {
        const QString identity = identities.value(selector->itemText(i));
        if (selector->itemData(i, Qt::ToolTipRole).toString() != identity)
            selector->setItemData(i, identity, Qt::ToolTipRole);
        if (!identity.isEmpty())
            widest = qMax(widest, metrics.horizontalAdvance(selector->itemText(i)) +
                                      metrics.horizontalAdvance(identity) + kIdentityGap);
    }
    // The list opens wide enough for both; the selector itself keeps its width.
    selector->view()->setMinimumWidth(widest);
}

QString guiWindow::ConnectedPortLocation() const
{
    if (!serialPort.port.isOpen() || ui->comPortSelector->currentIndex() < 1)
        return {};
    const QString entry = ui->comPortSelector->currentText();
    QMutexLocker lock(&serialPort.portsMutex);
    for (const PortInfo &port : serialPort.portsList)
        if (AppSerial::PortEntryText(port) == entry)
            return port.systemLocation;
    return {};
}
