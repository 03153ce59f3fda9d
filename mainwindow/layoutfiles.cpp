// Custom layout files (*.svl): the board line, then one record per mapped input — its key,
// a NUL and the pin byte. Import feeds the records through the pin selectors so every rule of
// a manual pin change applies to them.
#include "guiwindow.h"

#include "windowshared.h"

#include "app_common.h"
#include "appmemory.h"
#include "layoutrecords.h"
#include "pinrules.h"
#include "regularfile.h"
#include "safewriter.h"
#include "guiwindowform.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QStatusBar>

#include <algorithm>

namespace {

const char *const kFileFilter = "Archivos de distribución Sarvik (*.svl)";

// A layout file is a few hundred bytes; anything much larger is not one, and reading it would
// only freeze the window.
constexpr qint64 kFileMax = 1 << 20;
const char *const kSuffix = ".svl";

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

// Gives `path` the layout suffix; false when that names another file the user keeps.
bool exportPathSettle(QWidget *parent, QString &path)
{
    // The import dialog only lists "*.svl": a name without it would be saved out of sight.
    if (path.endsWith(QLatin1String(kSuffix), Qt::CaseInsensitive))
        return true;
    path += QLatin1String(kSuffix);
    // The dialog asked about replacing the name as typed, not this one.
    if (!QFileInfo::exists(path))
        return true;
    return QMessageBox::question(
               parent, text("Guardar nueva distribución"),
               text("Ya existe «%1». ¿Querés reemplazarlo?").arg(QFileInfo(path).fileName()),
               QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
}

} // namespace

void guiWindow::on_actionExport_Custom_Layout_triggered()
{
    QString path = QFileDialog::getSaveFileName(
        this, text("Guardar nueva distribución"),
        AppMemory::folder(AppMemory::Folder::Layout, QDir::homePath()), text(kFileFilter));
    if (path.isEmpty() || !exportPathSettle(this, path)) {
        statusBar()->showMessage(text("Se canceló el guardado de la distribución."),
                                 WindowShared::StatusMs::done);
        return;
    }
    AppMemory::rememberFileFolder(AppMemory::Folder::Layout, path);
    // A failed export leaves the user's previous layout as it was.
    if (!SafeWriter::write(path, layoutFileBytes())) {
        QMessageBox::warning(this, text("Error de escritura del archivo"),
                             text("No se pudo escribir el archivo de distribución."));
        return;
    }
    statusBar()->showMessage(text("¡Distribución personalizada exportada con éxito!"),
                             WindowShared::StatusMs::done);
}

void guiWindow::on_actionImport_Custom_Layout_triggered()
{
    const QString path = QFileDialog::getOpenFileName(
        this, text("Abrir distribución"),
        AppMemory::folder(AppMemory::Folder::Layout, QDir::homePath()), text(kFileFilter));
    if (path.isEmpty()) {
        statusBar()->showMessage(text("Se canceló la carga de la distribución."),
                                 WindowShared::StatusMs::done);
        return;
    }
    AppMemory::rememberFileFolder(AppMemory::Folder::Layout, path);
    const auto unreadable = [this] {
        QMessageBox::warning(this, text("Error de lectura del archivo"),
                             text("No se pudo leer el archivo de distribución."));
    };
    const auto tooBig = [this] {
        QMessageBox::warning(this, text("Archivo demasiado grande"),
                             text("El archivo pesa más de 1 MiB y una distribución ocupa unos "
                                  "pocos cientos de bytes: no es un archivo de distribución."));
    };
    const QFileInfo info(path);
    // A FIFO would block the window until something else wrote to it.
    if (!RegularFile::readable(path)) {
        unreadable();
        return;
    }
    if (info.size() > kFileMax) {
        tooBig();
        return;
    }
    // Read whole, before anything changes: a read error leaves the pins as they were, and the
    // board line can be of any length without spilling into the first record. One byte over
    // the limit tells a file that grew (or reports no size) from one that fits.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        unreadable();
        return;
    }
    const QByteArray bytes = file.read(kFileMax + 1);
    const bool readFailed = file.error() != QFileDevice::NoError;
    file.close();
    if (readFailed) {
        unreadable();
        return;
    }
    if (bytes.size() > kFileMax) {
        tooBig();
        return;
    }
    const qsizetype lineEnd = bytes.indexOf('\n');
    const QByteArray boardLine = lineEnd < 0 ? bytes : bytes.left(lineEnd);
    if (boardLine.trimmed() != App_Common::board.boardType) {
        QMessageBox::warning(this, text("La placa no coincide"),
                             text("El archivo de distribución no es compatible con esta placa."));
        return;
    }
    LayoutRecordParser parser;
    if (lineEnd >= 0)
        parser.feed(bytes.mid(lineEnd + 1));

    if (!ui->customPinsEnabled->isChecked())
        ui->customPinsEnabled->setChecked(true);
    for (QComboBox *box : std::as_const(pinBoxes))
        box->setCurrentIndex(0);
    statusBar()->clearMessage();
    const int skipped = LayoutRecordsApply(parser.records());
    // A conflict the pin editor reported tells the user what to remap: it stays in view.
    const bool pinWarning = !statusBar()->currentMessage().isEmpty();
    // Clearing the pins above may have switched these off.
    if (InputPin(App_Common::Inputs::inSolenoidSignal) >= 0)
        ui->solenoidToggle->setChecked(Toggle(ToggleKey::Solenoid, 1));
    if (InputPin(App_Common::Inputs::inRumbleSignal) >= 0)
        ui->rumbleToggle->setChecked(Toggle(ToggleKey::Rumble, 1));
    const bool anyPin = std::any_of(pinBoxes.cbegin(), pinBoxes.cend(),
                                    [](const QComboBox *box) { return box->currentIndex() > 0; });
    if (!pinWarning && anyPin)
        statusBar()->showMessage(text("¡Distribución personalizada importada con éxito!"),
                                 WindowShared::StatusMs::done);
    const QString noPin = text("Ningún pin quedó asignado.");
    if (skipped > 0) {
        QString omitted =
            skipped == 1 ? text("Se omitió 1 registro del archivo porque nombra un pin que esta "
                                "placa no puede usar o una función que ese pin no admite.")
                         : text("Se omitieron %1 registros del archivo porque nombran pines que "
                                "esta placa no puede usar o funciones que esos pines no admiten.")
                               .arg(skipped);
        if (!anyPin)
            omitted += QLatin1Char(' ') + noPin;
        QMessageBox::warning(this, text("Distribución importada con omisiones"), omitted);
    } else if (!anyPin) {
        QMessageBox::warning(this, text("Distribución sin pines"),
                             text("El archivo no asignó ningún pin: todos los pines quedaron sin "
                                  "asignar."));
    }
}

int guiWindow::LayoutRecordsApply(const QList<QPair<int, int>> &records)
{
    int skipped = 0;
    // The groups only ever follow the final map, so they are brought in line once, at the end.
    pinBatchActive = true;
    for (const auto &[input, pin] : records) {
        // Only pins with a selector beside the picture (others could be neither seen nor
        // undone), and only functions that selector offers.
        if (!PinPlaced(pin) || !PinRules::carries(PinCaps(pin), input)) {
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
