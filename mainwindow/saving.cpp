// Change tracking (working copies against baselines), the labels that follow the pin map and
// the board, and saving to the gun.
#include "consolelog.h"
#include "guiwindow.h"

#include "windowshared.h"

#include "app_common.h"
#include "profilepic.h"
#include "guiwindowform.h"

#include <QIcon>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QStatusBar>

namespace {

using App_Common::SettingKey;
using App_Common::TableKind;
using App_Common::ToggleKey;

// Custom pins switched on or off, or both on with a different map.
bool pinsChanged()
{
    // Index 0 reads the working copy, index 1 the baseline, here and in PixelsDiff.
    const bool working = guiWindow::Toggle(ToggleKey::CustomPins, 0);
    const bool baseline = guiWindow::Toggle(ToggleKey::CustomPins, 1);
    return working != baseline || App_Common::differs(TableKind::pins);
}

// The settings PixelsDiff compares. A pixel setting missing from this list can still enable the
// save button, but it does not bring up the pixel notice.
constexpr SettingKey kPixelSettings[] = {SettingKey::CtmPixelsCount, SettingKey::StaticPixels,
                                         SettingKey::StaticColor1, SettingKey::StaticColor2,
                                         SettingKey::StaticColor3};

} // namespace

// Adds up differs() over all tables. Zero means that nothing waits to be saved, which is how
// DiffUpdate reads it.
int guiWindow::DiffCount() const
{
    int total = 0;
    for (TableKind kind : App_Common::allTables)
        total += App_Common::differs(kind);
    return total;
}

// Recomputes the save button from the tables instead of remembering that something was edited, so
// setting a value back to its baseline disables the button again. Code that changes a working copy
// has to call this afterwards, or the button shows an outdated state.
void guiWindow::DiffUpdate()
{
    if (DiffCount() == 0) {
        ui->confirmButton->setText(QStringLiteral("[Nada para guardar]"));
        ui->confirmButton->setEnabled(false);
        ui->confirmButton->setIcon(QIcon());
    } else {
        ui->confirmButton->setText(QStringLiteral("Guardar y enviar ajustes"));
        ui->confirmButton->setEnabled(true);
        ui->confirmButton->setIcon(QIcon::fromTheme(QStringLiteral("document-save")));
    }
}

// Shows the notice while a listed pixel setting departs from its baseline, and hides it once the
// values match again or a save has moved the baselines.
void guiWindow::PixelsDiff()
{
    bool differs = false;
    for (SettingKey key : kPixelSettings)
        differs = differs || Setting(key, 0) != Setting(key, 1);
    ui->pixelChangeNotice->setVisible(differs);
}

void guiWindow::LabelsUpdate()
{
    // The simplified interface's gun pictures, once it has built them.
    for (ProfilePic *picture : {liteTestPicLeft, liteTestPicRight})
        if (picture)
            picture->clearPressed();

    // Label i takes entry i + 1 of the list, so entry 0 is never shown here. value() gives an
    // empty string past the end of the list, where at() would assert.
    const QStringList &names = App_Common::SVPresets.inputsLabelsList;
    for (int i = 0; i < testLabels.size(); ++i) {
        QLabel *label = testLabels.at(i);
        label->setStyleSheet(QString());
        // A pin of -1 means that the input is not mapped.
        const bool mapped = InputPin(i) != -1;
        label->setText(mapped ? names.value(i + 1)
                              : names.value(i + 1) + QStringLiteral(" (sin conectar)"));
        label->setEnabled(mapped);
    }

    using namespace App_Common::Inputs;
    ui->tmp36Label->setStyleSheet(QString());
    const bool tempMapped = InputPin(inTempSensor) != -1;
    ui->tmp36Label->setText(tempMapped ? QStringLiteral("Leyendo temperatura...")
                                       : QStringLiteral("Sensor de temperatura (sin conectar)"));
    ui->tmp36Label->setEnabled(tempMapped);

    // Each colour follows its own pin, so a board with only red wired can still test red.
    ui->redLedTestBtn->setEnabled(InputPin(inLedRed) != -1);
    ui->greenLedTestBtn->setEnabled(InputPin(inLedGreen) != -1);
    ui->blueLedTestBtn->setEnabled(InputPin(inLedBlue) != -1);

    // The stick needs both axes; with just one mapped the group stays disabled and the label says
    // there is no connection.
    const bool stick = InputPin(inStickX) != -1 && InputPin(inStickY) != -1;
    ui->analogGroup->setEnabled(stick);
    if (stick)
        ui->aPosLabel->clear();
    else
        ui->aPosLabel->setText(QStringLiteral("Sin conexión"));

    ui->boardLabel->setText(PrettifyName(ProductNameText()));
}

// Takes the name by value so that an empty one can be replaced by a placeholder before the board
// generation is appended after " | ".
QString guiWindow::PrettifyName(QString name)
{
    if (name.isEmpty())
        name = QStringLiteral("Dispositivo sin nombre");
    return name + QStringLiteral(" | ") +
           ZeltaBoards::generationName(QString::fromLatin1(App_Common::board.boardType));
}

void guiWindow::on_confirmButton_clicked()
{
    QMessageBox ask(QMessageBox::Information, QStringLiteral("Confirmar cambios"),
                    QStringLiteral("¿Están bien estos ajustes?"),
                    QMessageBox::Yes | QMessageBox::No, this);
    ask.setInformativeText(QStringLiteral("Estos ajustes se guardarán en tu pistola. ¿Está bien?"));
    // Closing the box without choosing counts as No. The question comes before any control is
    // locked, so this early return has nothing to undo.
    if (ask.exec() != QMessageBox::Yes) {
        statusBar()->showMessage(QStringLiteral("Se canceló el guardado."),
                                 WindowShared::StatusMs::note);
        return;
    }

    // From here until the flag is cleared, handlers that test serialActive neither request a
    // profile nor apply a USB preset. The tabs and the port selector are locked for the same
    // stretch, and both outcomes below must reach the code that unlocks them.
    serialActive = true;
    ui->tabWidget->setEnabled(false);
    ui->comPortSelector->setEnabled(false);

    // Both answers are taken before the save because BaselinesRefresh moves the baselines up to
    // the working copies. Asked afterwards, they would find no difference and the reconnect advice
    // would never appear.
    const bool pins = pinsChanged();
    const bool identity = App_Common::differs(TableKind::usbIdentity);

    BackupsBeforeSave();
    const bool saved = serialPort.CommitSettings();
    if (saved) {
        statusBar()->showMessage(QStringLiteral("¡Ajustes enviados con éxito!"),
                                 WindowShared::StatusMs::done);
        ui->confirmButton->setEnabled(false);
        ui->confirmButton->setIcon(QIcon());
        // The baselines must move first: PixelsDiff and DiffUpdate compare against them, and would
        // otherwise still report the changes just saved as pending.
        BaselinesRefresh();
        BackupsAfterSave();
        LabelsUpdate();
        PixelsDiff();
        DiffUpdate();
    } else {
        qCInfo(zeltaConsole, "Settings syncing failed!?");
        // Nothing was committed: the changes stay pending and the save button stays ready.
        statusBar()->showMessage(
            QStringLiteral("No se pudieron guardar los ajustes: la pistola no respondió como "
                           "esperábamos. Tus cambios siguen pendientes; revisá la conexión y "
                           "probá guardar de nuevo."),
            WindowShared::StatusMs::error);
    }

    // Runs after success and failure alike, so a failed save also leaves the window usable and the
    // bar back at zero.
    progressBar->hide();
    progressBar->setValue(0);
    ui->tabWidget->setEnabled(true);
    ui->comPortSelector->setEnabled(true);
    // Cleared before LiveAsideDeliver, so whatever that call triggers no longer sees a transfer in
    // progress.
    serialActive = false;
    LiveAsideDeliver();

    // Shown last because exec() waits for the user; by then the controls are unlocked and
    // serialActive is false. Profile or lighting changes alone do not bring it up.
    if (saved && (identity || pins)) {
        QMessageBox advice(QMessageBox::Information, QStringLiteral("Ajustes guardados"),
                           QStringLiteral("Cuando termines de configurar, desconectá la pistola "
                                          "del USB y volvé a conectarla."),
                           QMessageBox::Ok, this);
        advice.setInformativeText(SaveAdviceText(identity, pins));
        advice.exec();
    }
}

// Expects at least one flag to be true: the last branch names the pins without testing them, so
// two false flags would still give the pins text.
QString guiWindow::SaveAdviceText(bool identityChanged, bool pinsChanged)
{
    QString what;
    if (identityChanged && pinsChanged)
        what = QStringLiteral("el ID o nombre y los pines");
    else if (identityChanged)
        what = QStringLiteral("el ID o nombre");
    else
        what = QStringLiteral("los pines");
    return QStringLiteral("Podés seguir configurando. Al reconectarla se terminan de aplicar los "
                          "cambios en %1.")
        .arg(what);
}

// Belongs after a successful commit only. Called after a failed one, it would make unsaved edits
// count as saved and disable the save button.
void guiWindow::BaselinesRefresh()
{
    App_Common::commitBaselines();
}
