#include "guiwindow.h"
#include "guiwindowform.h"

#include <QCheckBox>
#include <utility>

// The check boxes are connected here rather than by name. Qt 6.7 added checkStateChanged and
// deprecated stateChanged (6.9); a by-name connection to a signal that is gone only prints
// "No matching signal" and the box would stop recording its changes.
void guiWindow::CheckBoxesConnect()
{
    using Handler = void (guiWindow::*)(int);
    const std::pair<QCheckBox *, Handler> boxes[] = {
        {ui->customPinsEnabled, &guiWindow::on_customPinsEnabled_stateChanged},
        {ui->autofireToggle, &guiWindow::on_autofireToggle_stateChanged},
        {ui->simplePauseToggle, &guiWindow::on_simplePauseToggle_stateChanged},
        {ui->commonAnodeToggle, &guiWindow::on_commonAnodeToggle_stateChanged},
        {ui->lowButtonsToggle, &guiWindow::on_lowButtonsToggle_stateChanged},
        {ui->oledAltAddrsToggle, &guiWindow::on_oledAltAddrsToggle_stateChanged},
        {ui->holdToPauseToggle, &guiWindow::on_holdToPauseToggle_stateChanged},
        {ui->i2cOLEDtoggle, &guiWindow::on_i2cOLEDtoggle_stateChanged},
        {ui->rumbleToggle, &guiWindow::on_rumbleToggle_stateChanged},
        {ui->solenoidToggle, &guiWindow::on_solenoidToggle_stateChanged},
        {ui->rumbleFFToggle, &guiWindow::on_rumbleFFToggle_stateChanged},
        {ui->invertStaticPixelsBox, &guiWindow::on_invertStaticPixelsBox_stateChanged},
        {ui->tinyUSBLayoutToggle, &guiWindow::on_tinyUSBLayoutToggle_stateChanged},
    };
    for (const auto &[box, handler] : boxes) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 7, 0)
        connect(box, &QCheckBox::checkStateChanged, this,
                [this, h = handler](Qt::CheckState state) { (this->*h)(int(state)); });
#else
        connect(box, &QCheckBox::stateChanged, this, handler);
#endif
    }
}
