// The tests tab: output tests, the IR camera test and the board actions, and the reset of the
// description panels when a tab comes to the front.
#include "guiwindow.h"

#include "app_common.h"
#include "serialcommands.h"
#include "guiwindowform.h"
#include "windowshared.h"

#include <QMessageBox>

using WindowShared::StatusMs::done;
using WindowShared::StatusMs::error;
using WindowShared::StatusMs::note;
using WindowShared::StatusMs::outputTest;

void guiWindow::OutputTestSend(const QByteArray &command, const QString &notice)
{
    if (serialPort.OneShotSend(command, false))
        ui->statusBar->showMessage(notice, outputTest);
}

void guiWindow::on_rumbleTestBtn_clicked()
{
    OutputTestSend(SerialCommands::CmdTestRumble(),
                   QStringLiteral("Se envió un pulso de prueba al motor de vibración."));
}

void guiWindow::on_solenoidTestBtn_clicked()
{
    OutputTestSend(SerialCommands::CmdTestSolenoid(),
                   QStringLiteral("Se envió un pulso de prueba al solenoide."));
}

void guiWindow::on_redLedTestBtn_clicked()
{
    OutputTestSend(SerialCommands::CmdLedRed(), QStringLiteral("LED en rojo."));
}

void guiWindow::on_greenLedTestBtn_clicked()
{
    OutputTestSend(SerialCommands::CmdLedGreen(), QStringLiteral("LED en verde."));
}

void guiWindow::on_blueLedTestBtn_clicked()
{
    OutputTestSend(SerialCommands::CmdLedBlue(), QStringLiteral("LED en azul."));
}

bool guiWindow::IrLayoutUnsaved() const
{
    // The gun reports currentProfile itself: a value outside the table has nothing to compare.
    const int p = App_Common::board.currentProfile;
    if (p < 0 || p >= App_Common::profilesTable.size() ||
        p >= App_Common::profilesTable_orig.size())
        return false;
    return App_Common::profilesTable.at(p).irLayout !=
           App_Common::profilesTable_orig.at(p).irLayout;
}

void guiWindow::on_testBtn_clicked()
{
    // The test mode runs on the gun's stored profile, not on what the screen shows.
    if (IrLayoutUnsaved()) {
        const QMessageBox::StandardButton answer = QMessageBox::information(
            this, QStringLiteral("Atención: hay cambios sin guardar"),
            QStringLiteral("Tu perfil de calibración actual tiene un cambio sin guardar en el tipo "
                           "de distribución IR.\nEl Modo de prueba usa los ajustes del perfil "
                           "desde el último guardado y puede no funcionar como esperás.\nTe "
                           "recomendamos guardar los cambios antes de continuar.\n\n¿Continuar "
                           "al Modo de prueba?"),
            QMessageBox::Yes | QMessageBox::No);
        if (answer != QMessageBox::Yes)
            return;
    }
    if (serialPort.OneShotSend(SerialCommands::CmdTestMode(true), false))
        NewCaliWindow(2);
}

void guiWindow::on_clearEepromBtn_clicked()
{
    QMessageBox confirm(QMessageBox::Warning, QStringLiteral("Confirmar borrado"),
                        QStringLiteral("¿Seguro que querés borrar los datos guardados?"),
                        QMessageBox::Yes | QMessageBox::No);
    confirm.setInformativeText(
        QStringLiteral("Esta operación borra todos los datos guardados, incluyendo:\n\n - "
                       "Perfiles de calibración\n - Opciones activadas/desactivadas\n - "
                       "Ajustes\n - Identificadores personalizados\n\n¿Estás seguro?"));
    confirm.setDefaultButton(QMessageBox::No);
    if (confirm.exec() != QMessageBox::Yes) {
        ui->statusBar->showMessage(QStringLiteral("Se canceló el borrado."), note);
        return;
    }
    // Only a written command wipes the gun; saying so otherwise would report a failure as done.
    if (!serialPort.OneShotSend(SerialCommands::CmdClearEeprom(), false)) {
        ui->statusBar->showMessage(QStringLiteral("No se pudo enviar el borrado a la placa: "
                                                  "revisá que la pistola siga conectada."),
                                   error);
        return;
    }
    ui->statusBar->showMessage(QStringLiteral("La placa volvió a los ajustes iniciales."));
    ui->comPortSelector->setCurrentIndex(0);
}

void guiWindow::on_baudResetBtn_clicked()
{
    // With the port gone neither the 1200-baud touch nor the command reaches the board.
    if (!serialPort.port.isOpen()) {
        ui->statusBar->showMessage(QStringLiteral("No se pudo reiniciar la placa: revisá que "
                                                  "la pistola siga conectada."),
                                   error);
        return;
    }
    serialPort.RebootToBootldr();
    ui->statusBar->showMessage(QStringLiteral("La placa se reinició en modo bootloader."), done);
    ui->comPortSelector->setCurrentIndex(0);
}

void guiWindow::on_tabWidget_currentChanged(int index)
{
    QGroupBox *box = nullptr;
    QLabel *text = nullptr;
    switch (index) {
    case 1:
        box = ui->btnFuncDescBox;
        text = ui->btnFuncDescText;
        break;
    case 2:
        box = ui->settingsDescBox;
        text = ui->settingsDescText;
        break;
    case 3:
        box = ui->profilesDescBox;
        text = ui->profilesDescText;
        break;
    default:
        return;
    }
    // The label's own What's-This help is its tab's introduction.
    box->setTitle(QString());
    text->setText(text->whatsThis());
}
