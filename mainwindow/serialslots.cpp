// Port scan hand-over, device selector updates and transfer progress.
#include "guiwindow.h"

#include "windowshared.h"

#include "guiwindowform.h"

#include <QMutexLocker>
#include <QProgressBar>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QtConcurrent/QtConcurrentRun>

using namespace WindowShared;

void guiWindow::aliveTimer_timeout()
{
    // The watcher reports the scan started one tick earlier (at once if it already ended).
    portScanWatcher.setFuture(portScanFuture);
    portScanFuture = QtConcurrent::run(&AppSerial::SearchPorts, &serialPort);
}

void guiWindow::serialPort_SearchFinished()
{
    const QFuture<bool> scan = portScanWatcher.future();
    if (scan.isCanceled() || scan.resultCount() < 1 || !scan.result())
        return;
    PortSelectorUpdate();
}

void guiWindow::PortSelectorUpdate()
{
    // Copy the list and let the lock go: changing the selector may start a download, which
    // reads the list under the same lock.
    QStringList entries;
    {
        QMutexLocker lock(&serialPort.portsMutex);
        for (const PortInfo &port : serialPort.portsList)
            entries.append(AppSerial::PortEntryText(port));
    }
    QComboBox *selector = ui->comPortSelector;

    if (selector->count() == 0) {
        if (entries.isEmpty())
            return;
        selector->addItem(QString::fromUtf8(kPlaceholder));
        selector->setCurrentIndex(0);
        selector->addItems(entries);
        return;
    }
    // The note that the gun is gone comes after the selector let it go: letting it go
    // cancels an open calibration, and the cancellation note must not cover it.
    if (entries.isEmpty()) {
        const bool gone = selector->currentIndex() > 0;
        selector->clear();
        if (gone)
            statusBar()->showMessage(QString::fromUtf8(kBoardGone));
        return;
    }
    if (selector->currentIndex() <= 0) {
        while (selector->count() > 1)
            selector->removeItem(selector->count() - 1);
        selector->addItems(entries);
        return;
    }

    // A gun is selected: keep its entry where it is, rebuild the rest around it. Entries
    // removed above it move it up without changing it; the selection handler must not take
    // that for a new choice (it would download the gun again over unsaved edits).
    {
        const QSignalBlocker sameChoice(selector);
        for (int i = 1; selector->count() > 2;) {
            if (i == selector->currentIndex())
                ++i;
            else
                selector->removeItem(i);
        }
    }
    if (!entries.contains(selector->currentText())) {
        selector->removeItem(1);
        statusBar()->showMessage(QString::fromUtf8(kBoardGone));
    }
    const QString current = selector->currentText();
    for (const QString &entry : std::as_const(entries))
        if (entry != current)
            selector->addItem(entry);
}

void guiWindow::serialPort_progressSet(const int &steps)
{
    if (steps > 0) {
        if (progressBar->isHidden())
            progressBar->show();
        progressBar->setRange(0, steps);
    } else {
        progressBar->hide();
        progressBar->setValue(0);
    }
}

void guiWindow::serialPort_progressUpdate(const int &step, const char *text)
{
    if (!progressBar->isHidden())
        progressBar->setValue(step);
    if (text)
        statusBar()->showMessage(QString::fromUtf8(text), StatusMs::done);
    // The transfer blocks the event loop: paint the bar and the status line now, without
    // processing events (no user input gets in mid-transfer).
    progressBar->repaint();
    statusBar()->repaint();
}
