// Custom layout files (*.svl): the board line, then one record per mapped input — its key,
// a NUL and the pin byte. Import feeds the records through the pin selectors so every rule of
// a manual pin change applies to them.
#include "mainwindow/guiwindow.h"

#include "mainwindow/windowshared.h"

#include "mainwindow/layoutrecords.h"
#include "model/app_common.h"
#include "ui_guiwindow.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QStatusBar>

#include <algorithm>
#include <optional>

namespace {

const char *const kFileFilter = "Archivos de distribución Sarvik (*.svl)";

// No board id comes near this; a longer first line cannot match, so it is not read whole.
constexpr qint64 kBoardLineMax = 256;
constexpr qint64 kReadChunk = 1 << 16;

QString text(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// Input keys in index order (0-30), so exports list the records the same way every time.
QList<QByteArray> inputKeysByIndex()
{
    QList<QByteArray> keys(App_Common::inputsCount);
    const auto &index = App_Common::SVPresets.inputsIndex;
    for (auto it = index.cbegin(); it != index.cend(); ++it) {
        if (it.value() >= 0 && it.value() < keys.size())
            keys[it.value()] = it.key();
    }
    return keys;
}

QByteArray layoutFileBytes()
{
    QByteArray out = App_Common::board.boardType + '\n';
    const QList<QByteArray> keys = inputKeysByIndex();
    for (int i = 0; i < keys.size(); ++i) {
        const int pin = App_Common::inputPin(i);
        if (keys.at(i).isEmpty() || pin < 0)
            continue;
        out += keys.at(i) + '\0' + char(pin);
    }
    return out;
}

// Reads the records after the board line in chunks; nullopt on a read error.
std::optional<QList<QPair<int, int>>> readLayoutRecords(QFile &file)
{
    LayoutRecordParser parser;
    for (;;) {
        const QByteArray chunk = file.read(kReadChunk);
        if (chunk.isEmpty())
            return file.atEnd() || file.error() == QFileDevice::NoError
                       ? std::optional(parser.records())
                       : std::nullopt;
        parser.feed(chunk);
    }
}

} // namespace

void guiWindow::on_actionExport_Custom_Layout_triggered()
{
    const QString path =
        QFileDialog::getSaveFileName(this, text("Guardar nueva distribución"), QDir::homePath(),
                                     text(kFileFilter), nullptr, QFileDialog::DontUseNativeDialog);
    if (path.isEmpty()) {
        statusBar()->showMessage(text("Se canceló el guardado de la distribución."),
                                 WindowShared::StatusMs::done);
        return;
    }
    QFile file(path);
    const QByteArray bytes = layoutFileBytes();
    // A short write or a failing close is a failed export, not a success.
    const bool written = file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
                         file.write(bytes) == bytes.size() && file.flush();
    file.close();
    if (!written || file.error() != QFileDevice::NoError) {
        QMessageBox::warning(this, text("Error de escritura del archivo"),
                             text("No se pudo escribir el archivo de distribución."));
        return;
    }
    statusBar()->showMessage(text("¡Distribución personalizada exportada con éxito!"),
                             WindowShared::StatusMs::done);
}

void guiWindow::on_actionImport_Custom_Layout_triggered()
{
    const QString path =
        QFileDialog::getOpenFileName(this, text("Abrir distribución"), QDir::homePath(),
                                     text(kFileFilter), nullptr, QFileDialog::DontUseNativeDialog);
    if (path.isEmpty()) {
        statusBar()->showMessage(text("Se canceló la carga de la distribución."),
                                 WindowShared::StatusMs::done);
        return;
    }
    const auto unreadable = [this] {
        QMessageBox::warning(this, text("Error de lectura del archivo"),
                             text("No se pudo leer el archivo de distribución."));
    };
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        unreadable();
        return;
    }
    const QByteArray boardLine = file.readLine(kBoardLineMax);
    if (boardLine.trimmed() != App_Common::board.boardType) {
        if (file.error() != QFileDevice::NoError)
            unreadable();
        else
            QMessageBox::warning(this, text("La placa no coincide"),
                                 text("El archivo de distribución no es compatible con esta "
                                      "placa."));
        return;
    }
    // The whole file is read before anything changes, so a read error leaves the pins as
    // they were.
    const std::optional<QList<QPair<int, int>>> records = readLayoutRecords(file);
    file.close();
    if (!records) {
        unreadable();
        return;
    }

    if (!ui->customPinsEnabled->isChecked())
        ui->customPinsEnabled->setChecked(true);
    for (QComboBox *box : std::as_const(pinBoxes))
        box->setCurrentIndex(0);
    statusBar()->clearMessage();
    const int skipped = LayoutRecordsApply(*records);
    // A conflict the pin editor reported tells the user what to remap: it stays in view.
    const bool pinWarning = !statusBar()->currentMessage().isEmpty();
    // Clearing the pins above may have switched these off.
    if (InputPin(App_Common::Inputs::inSolenoidSignal) >= 0)
        ui->solenoidToggle->setChecked(Toggle(ToggleKey::Solenoid, 1));
    if (InputPin(App_Common::Inputs::inRumbleSignal) >= 0)
        ui->rumbleToggle->setChecked(Toggle(ToggleKey::Rumble, 1));
    if (!pinWarning)
        statusBar()->showMessage(text("¡Distribución personalizada importada con éxito!"),
                                 WindowShared::StatusMs::done);
    if (skipped > 0) {
        QMessageBox::warning(
            this, text("Distribución importada con omisiones"),
            skipped == 1 ? text("Se omitió 1 registro del archivo porque nombra un pin que esta "
                                "placa no puede usar.")
                         : text("Se omitieron %1 registros del archivo porque nombran pines que "
                                "esta placa no puede usar.")
                               .arg(skipped));
    }
}

int guiWindow::LayoutRecordsApply(const QList<QPair<int, int>> &records)
{
    int skipped = 0;
    // The groups only ever follow the final map, so they are brought in line once, at the end.
    pinBatchActive = true;
    for (const auto &[input, pin] : records) {
        // Only pins with a selector beside the picture: others could be neither seen nor undone.
        if (!PinPlaced(pin)) {
            ++skipped;
            continue;
        }
        pinBoxes.at(pin)->setCurrentIndex(std::max(input + 1, 0));
    }
    pinBatchActive = false;
    PinDependentGroupsUpdate();
    DiffUpdate();
    return skipped;
}
