// Change tracking (working copies against baselines), the labels that follow the pin map and
// the board, and saving to the gun.
#include "mainwindow/guiwindow.h"

#include "lite/profilepic.h"
#include "model/app_common.h"
#include "ui_guiwindow.h"

#include <QIcon>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QStatusBar>

#include <cstdio>
#include <cstring>

namespace {

template <typename T> bool bytesDiffer(const T &a, const T &b)
{
    return std::memcmp(&a, &b, sizeof(T)) != 0;
}

bool profilesDiffer(int i)
{
    const auto &working = App_Common::profilesTable;
    const auto &baseline = App_Common::profilesTable_orig;
    return i >= baseline.size() || bytesDiffer(working.at(i), baseline.at(i));
}

// Custom pins switched on or off, or both on with a different map.
bool pinsChanged()
{
    const bool working = guiWindow::Toggle("CustomPins", 0);
    const bool baseline = guiWindow::Toggle("CustomPins", 1);
    if (working != baseline)
        return true;
    return working && App_Common::inputsMap != App_Common::inputsMap_orig;
}

const char *const kPixelSettings[] = {"CtmPixelsCount", "StaticPixels", "StaticColor1",
                                      "StaticColor2", "StaticColor3"};

} // namespace

int guiWindow::DiffCount() const
{
    using namespace App_Common;
    int total = 0;
    total += bytesDiffer(boolSettings[0], boolSettings[1]);
    // Without custom pins the gun uses the board's default layout: the maps do not count.
    if (Toggle("CustomPins"))
        total += inputsMap != inputsMap_orig;
    total += bytesDiffer(settingsTable[0], settingsTable[1]);
    total += bytesDiffer(inputFuncTable[0], inputFuncTable[1]);
    total += bytesDiffer(tinyUSBtable, tinyUSBtable_orig);
    total += board.currentProfile != board.currentProfile_orig;
    for (int i = 0; i < profilesTable.size(); ++i)
        total += profilesDiffer(i);
    return total;
}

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

void guiWindow::PixelsDiff()
{
    bool differs = false;
    for (const char *key : kPixelSettings)
        differs = differs || Setting(key, 0) != Setting(key, 1);
    ui->pixelChangeNotice->setVisible(differs);
}

void guiWindow::LabelsUpdate()
{
    // The simplified interface's gun pictures, once it has built them.
    for (ProfilePic *picture : {liteTestPicLeft, liteTestPicRight})
        if (picture)
            picture->clearPressed();

    const QStringList &names = App_Common::SVPresets.inputsLabelsList;
    for (int i = 0; i < testLabels.size(); ++i) {
        QLabel *label = testLabels.at(i);
        label->setStyleSheet(QString());
        const bool mapped = InputPin(i) != -1;
        label->setText(mapped ? names.value(i + 1)
                              : names.value(i + 1) + QStringLiteral(" (sin conectar)"));
        label->setEnabled(mapped);
    }

    enum : int
    {
        ledRed = 20,
        ledGreen = 21,
        ledBlue = 22,
        stickX = 28,
        stickY = 29,
        tempSensor = 30
    };
    ui->tmp36Label->setStyleSheet(QString());
    const bool tempMapped = InputPin(tempSensor) != -1;
    ui->tmp36Label->setText(tempMapped ? QStringLiteral("Leyendo temperatura...")
                                       : QStringLiteral("Sensor de temperatura (sin conectar)"));
    ui->tmp36Label->setEnabled(tempMapped);

    ui->redLedTestBtn->setEnabled(InputPin(ledRed) != -1);
    ui->greenLedTestBtn->setEnabled(InputPin(ledGreen) != -1);
    ui->blueLedTestBtn->setEnabled(InputPin(ledBlue) != -1);

    const bool stick = InputPin(stickX) != -1 && InputPin(stickY) != -1;
    ui->analogGroup->setEnabled(stick);
    if (stick)
        ui->aPosLabel->clear();
    else
        ui->aPosLabel->setText(QStringLiteral("Sin conexión"));

    ui->boardLabel->setText(PrettifyName(ProductNameText()));
}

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
    if (ask.exec() != QMessageBox::Yes) {
        statusBar()->showMessage(QStringLiteral("Se canceló el guardado."), 3000);
        return;
    }

    serialActive = true;
    ui->tabWidget->setEnabled(false);
    ui->comPortSelector->setEnabled(false);

    const bool pins = pinsChanged();
    const bool identity = bytesDiffer(App_Common::tinyUSBtable, App_Common::tinyUSBtable_orig);

    const bool saved = serialPort.CommitSettings();
    if (saved) {
        statusBar()->showMessage(QStringLiteral("¡Ajustes enviados con éxito!"), 5000);
        ui->confirmButton->setEnabled(false);
        ui->confirmButton->setIcon(QIcon());
        BaselinesRefresh();
        LabelsUpdate();
        PixelsDiff();
        DiffUpdate();
    } else {
        std::printf("Settings syncing failed!?\n");
        std::fflush(stdout);
        // Nothing was committed: the changes stay pending and the save button stays ready.
        statusBar()->showMessage(
            QStringLiteral("No se pudieron guardar los ajustes: la pistola no respondió como "
                           "esperábamos. Tus cambios siguen pendientes; revisá la conexión y "
                           "probá guardar de nuevo."),
            10000);
    }

    progressBar->hide();
    progressBar->setValue(0);
    ui->tabWidget->setEnabled(true);
    ui->comPortSelector->setEnabled(true);
    serialActive = false;

    if (saved && (identity || pins)) {
        QMessageBox advice(QMessageBox::Information, QStringLiteral("Ajustes guardados"),
                           QStringLiteral("Cuando termines de configurar, desconectá la pistola "
                                          "del USB y volvé a conectarla."),
                           QMessageBox::Ok, this);
        advice.setInformativeText(SaveAdviceText(identity, pins));
        advice.exec();
    }
}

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

void guiWindow::BaselinesRefresh()
{
    using namespace App_Common;
    std::memcpy(boolSettings[1], boolSettings[0], sizeof(boolSettings[0]));
    if (Toggle("CustomPins")) {
        inputsMap_orig = inputsMap;
    } else {
        // Without custom pins the gun reports every input unmapped.
        for (int i = 0; i < inputsMap.size(); ++i)
            inputsMap_orig[uint8_t(i)] = -1;
    }
    std::memcpy(settingsTable[1], settingsTable[0], sizeof(settingsTable[0]));
    std::memcpy(inputFuncTable[1], inputFuncTable[0], sizeof(inputFuncTable[0]));
    tinyUSBtable_orig = tinyUSBtable;
    board.currentProfile_orig = board.currentProfile;
    for (int i = 0; i < profilesTable.size(); ++i) {
        if (i < profilesTable_orig.size())
            profilesTable_orig[i] = profilesTable.at(i);
        else
            profilesTable_orig.append(profilesTable.at(i));
    }
}
