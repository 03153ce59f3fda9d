// A gun pulled out while it is connected: the port fails at once, long before the next scan
// notices the gun is gone from the list. The gun is let go straight away, so a full-screen
// calibration or IR test does not stay up with nobody behind it.
#include "guiwindow.h"

#include "guiwindowform.h"

#include <QStatusBar>

namespace {
const char kBoardGone[] = "Se desconectó la placa actual.";
} // namespace

void guiWindow::serialPort_errorOccurred(QSerialPort::SerialPortError error)
{
    // A download or upload reports its own failures.
    if (error != QSerialPort::ResourceError && error != QSerialPort::ReadError)
        return;
    if (serialActive || !serialPort.port.isOpen())
        return;
    // Not from inside the port's own read handling: the port is closed below.
    QMetaObject::invokeMethod(this, &guiWindow::PortLost, Qt::QueuedConnection);
}

void guiWindow::PortLost()
{
    if (serialActive || !serialPort.port.isOpen())
        return;
    // Nothing can be said to a gun that is gone: the port closes without the leave command.
    serialPort.port.close();
    QComboBox *selector = ui->comPortSelector;
    const int gone = selector->currentIndex();
    if (gone > 0) {
        // The placeholder first, so no other gun gets picked while the entry goes; choosing
        // it closes an open calibration or IR-test window as cancelled.
        selector->setCurrentIndex(0);
        selector->removeItem(gone);
    }
    // Last, so that it stays in view over the cancellation note.
    statusBar()->showMessage(QString::fromUtf8(kBoardGone));
}
