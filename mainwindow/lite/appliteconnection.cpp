// The simplified interface's links to the connection: the 250 ms connection check, the port
// selector's blink, accessory commands on the serial port, button presses on the test
// pictures, and the IR sensor guide.
#include "guiwindow.h"
#include "lookpalette.h"

#include "fullscreen.h"
#include "liteaccessories.h"
#include "litehome.h"
#include "liteirguide.h"
#include "litepagedialog.h"
#include "profilepic.h"
#include "guiwindowform.h"

void guiWindow::LiteTestPress(int id, bool pressed)
{
    // Only the trigger and the four side buttons are on the pictures.
    if (id < 0 || id > 4 || !liteTestPicLeft || !liteTestPicRight)
        return;
    liteTestPicLeft->setPressed(id, pressed);
    liteTestPicRight->setPressed(id, pressed);
}

void guiWindow::LiteConnectionTick()
{
    // The main window enables the tabs once a gun's settings are loaded.
    const bool connected = ui->tabWidget->isEnabled();
    liteHome->setConnected(connected);
    if (!connected && liteAccessories && liteAccessories->isVisible())
        liteAccessories->hide();
    litePages->mirrorSave();
}

void guiWindow::LitePortBlinkTick()
{
    QComboBox *selector = ui->comPortSelector;
    if (selector->currentIndex() <= 0) {
        const bool wasLit = litePortBlink;
        litePortBlink = !litePortBlink;
        selector->setStyleSheet(wasLit ? QStringLiteral("QComboBox { border: 3px solid #6A6254; }")
                                       : QStringLiteral("QComboBox { border: 3px solid " LOOK_ACCENT
                                                        "; background-color: "
                                                        "#4A3D12; }"));
    } else if (!selector->styleSheet().isEmpty()) {
        selector->setStyleSheet(QString());
    }
}

void guiWindow::LiteAccessoryWrite(int cmd)
{
    // A running download or upload owns the port: the request is dropped, and the
    // accessories window turns stale on its own.
    if (!serialPort.port.isOpen() || serialActive)
        return;
    const char byte = char(cmd);
    serialPort.port.write(&byte, 1);
}

void guiWindow::LiteIrGuideOpen()
{
    auto *guide = new LiteIrGuide(nullptr);
    FullScreen::show(guide, FullScreen::screenFor(this));
    guide->activateWindow();
    guide->setFocus();
}
