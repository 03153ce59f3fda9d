// Live messages of a connected gun: decoded on every readyRead and routed to what shows them.
#include "guiwindow.h"

#include "app_common.h"
#include "appcaliwindow.h"
#include "liteaccessories.h"
#include "livemessages.h"
#include "guiwindowform.h"
#include "zeltalog.h"

#include <QGraphicsEllipseItem>
#include <QLabel>
#include <QMessageBox>
#include <QRadioButton>
#include <QtEndian>

#include <algorithm>

namespace {

using namespace LiveMessages;
static_assert(AccessoryPayloadSize == LiteAccessories::kPayloadSize);

constexpr int kAccessoryGapMs = 30;
constexpr int kTemperatureFailure = 125;

const char kCameraErrorTitle[] = "Error del dispositivo: ¡cámara no disponible!";
const char kCameraErrorText[] =
    "<p>Los datos recibidos de la placa indican que la cámara está en mal estado.<br>Esto puede "
    "pasar, por ejemplo, si los cables de la cámara están cruzados<br>(cable de datos al pin de "
    "reloj y cable de reloj al pin de datos),<br>o si los pines de la cámara están cableados a "
    "otro componente,<br>como un botón o una salida de retroalimentación.</p><p>Podés cambiar "
    "los pines de la cámara en la pestaña <i>Distribución de pines</i><br>(menú <i>Ayuda → "
    "Configuración avanzada</i>) si deberían estar en "
    "otros GPIO;<br>de lo contrario, hay que volver a soldar los cables de la cámara para "
    "resolver el error.</p><p>La prueba IR y la calibración no estarán disponibles en este "
    "estado.</p>";
const char kPeripheralErrorTitle[] = "¡Error de dispositivo periférico!";
const char kPeripheralErrorText[] =
    "<p>Los datos recibidos de la placa indican que un periférico I2C no se pudo "
    "inicializar.<br>Esto puede pasar, por ejemplo, si los cables del periférico están "
    "cruzados<br>(cable de datos al pin de reloj y cable de reloj al pin de datos),<br>o si los "
    "pines del periférico están asignados a otro componente,<br>como un botón o una salida de "
    "retroalimentación.</p><p>Confirmá que los cables del periférico estén conectados a los "
    "pines correctos de <i>I2C de periféricos</i><br>en la pestaña <i>Distribución de "
    "pines</i> (menú <i>Ayuda → Configuración avanzada</i>).</p>";

// The gun's 12-bit stick readings, inverted and scaled to the 0-255 stick scene.
qreal stickScenePos(quint16 raw)
{
    return ((quint16(~raw) & 0xFFFF) >> 4) & 0xFF;
}

} // namespace

int guiWindow::LiveMessageLength(quint8 kind, bool calibrating)
{
    // Without a calibration window their payload is not read: it decodes as further kinds.
    if ((kind == MsgCaliMode || kind == MsgCaliText) && !calibrating)
        return 1;
    // A byte that starts no message is dropped on its own.
    return std::max(wireLength(kind), 1);
}

void guiWindow::serialPort_readyRead()
{
    QSerialPort &port = serialPort.port;
    if (ZeltaLog::enabled())
        ZeltaLog::bytes(serialActive ? QStringLiteral("RX (serialActive, ignorado aqui)")
                                     : QStringLiteral("RX"),
                        port.peek(port.bytesAvailable()));

    // A running download or upload reads these bytes itself. Handlers may start one, close
    // the port or open a dialog, so both are checked again before every message.
    while (!serialActive && port.isOpen() && port.bytesAvailable() > 0) {
        char kind = 0;
        port.peek(&kind, 1);
        const bool calibrating = caliWindow && caliWindow->mode == 0;
        const int length = LiveMessageLength(quint8(kind), calibrating);
        if (quint8(kind) == MsgAccessories && !AccessoryStatusGather())
            continue;
        // A message is taken only whole; the rest of it comes with a later readyRead.
        if (port.bytesAvailable() < length)
            break;
        LiveMessageHandle(port.read(length));
    }

    ZeltaLog::write(QStringLiteral("   fin de serialPort_readyRead"));
}

// Live messages a transfer set aside, in the order they came, decoded as if they had come now.
void guiWindow::LiveAsideDeliver()
{
    const QByteArray aside = serialPort.TakeLiveAside();
    for (qsizetype at = 0; at < aside.size() && !serialActive;) {
        const bool calibrating = caliWindow && caliWindow->mode == 0;
        const int length = LiveMessageLength(quint8(aside.at(at)), calibrating);
        if (at + length > aside.size())
            break;
        LiveMessageHandle(aside.mid(at, length));
        at += length;
    }
}

// The status of the accessories may come in pieces: waits up to 30 ms for each next piece.
// If one does not come in time the incomplete status is dropped and false returned.
bool guiWindow::AccessoryStatusGather()
{
    QSerialPort &port = serialPort.port;
    const int length = LiveMessageLength(MsgAccessories, false);
    while (port.bytesAvailable() < length) {
        if (!port.waitForReadyRead(kAccessoryGapMs)) {
            port.read(qMin<qint64>(port.bytesAvailable(), length));
            return false;
        }
    }
    return true;
}

void guiWindow::LiveMessageHandle(const QByteArray &message)
{
    const char *payload = message.constData() + 1;
    switch (quint8(message.at(0))) {
    case MsgButtonDown:
    case MsgButtonUp:
        ButtonIndicatorShow(qint8(payload[0]), quint8(message.at(0)) == MsgButtonDown);
        break;
    case MsgStick:
        StickShow(qFromLittleEndian<quint16>(payload), qFromLittleEndian<quint16>(payload + 2));
        break;
    case MsgTemperature:
        TemperatureShow(quint8(payload[0]));
        break;
    case MsgCaliMode:
        if (message.size() == 2)
            caliWindow->CaliModeSet(int(qint8(payload[0])));
        break;
    case MsgCaliText:
        if (message.size() == 6)
            caliWindow->CaliModeTextUpdate(quint8(payload[0]), payload + 1);
        break;
    case MsgIrPoints:
        if (caliWindow) {
            int points[12];
            for (int i = 0; i < 12; ++i)
                points[i] = qFromLittleEndian<qint32>(payload + 4 * i);
            caliWindow->TestModeDraw(points);
        }
        break;
    case MsgProfileChanged:
        ProfileChangedByGun(quint8(payload[0]));
        break;
    case MsgAccessories:
        if (liteAccessories)
            liteAccessories->updateStatus(reinterpret_cast<const unsigned char *>(payload));
        break;
    case MsgDeviceError:
        DeviceErrorShow(quint8(payload[0]));
        break;
    case MsgEepromCleared:
        // Index 0 is the placeholder: choosing it leaves the gun.
        ui->comPortSelector->setCurrentIndex(0);
        QMessageBox::information(
            this, QStringLiteral("Ajustes de la placa restablecidos"),
            QStringLiteral("Desconectá la placa y volvé a conectarla a la PC."), QMessageBox::Ok);
        break;
    default:
        break;
    }
}

void guiWindow::ButtonIndicatorShow(int index, bool pressed)
{
    if (index >= 0 && index < testLabels.size())
        testLabels[index]->setStyleSheet(
            pressed ? QStringLiteral("background-color: #FF0000; font: bold") : QString());
    LiteTestPress(index, pressed);
}

void guiWindow::StickShow(quint16 x, quint16 y)
{
    if (stickDot)
        stickDot->setRect(stickScenePos(x) - 8, stickScenePos(y) - 8, 16, 16);
    ui->aPosLabel->setText(QStringLiteral("%1 , %2").arg(x).arg(y));
}

void guiWindow::TemperatureShow(int celsius)
{
    QLabel *label = ui->tmp36Label;
    if (celsius == kTemperatureFailure) {
        label->setText(QStringLiteral("Temperatura: FALLA"));
        label->setStyleSheet(QStringLiteral("color: white; background-color: #FF0000; font: bold"));
        return;
    }
    label->setText(QStringLiteral("Temperatura: %1°C").arg(celsius));
    // Judged against what the gun has stored, not against unsaved edits.
    if (celsius > Setting(SettingKey::TempDanger, 1))
        label->setStyleSheet(
            QStringLiteral("color: white;      background-color: #FF0000; font: bold"));
    else if (celsius > Setting(SettingKey::TempWarning, 1))
        label->setStyleSheet(
            QStringLiteral("color: light-gray; background-color: #EABD2B; font: bold"));
    else
        label->setStyleSheet(
            QStringLiteral("color: black;      background-color: #11D00A; font: bold"));
}

void guiWindow::ProfileChangedByGun(int profile)
{
    auto &board = App_Common::board;
    if (profile != board.currentProfile && profile < App_Common::profilesTable.size()) {
        // The model first: checking the radio button then sends nothing back.
        board.currentProfile = profile;
        ProfileRowsFinish();
        if (profile < selectedProfile.size())
            selectedProfile[profile]->setChecked(true);
    }
    DiffUpdate();
}

void guiWindow::DeviceErrorShow(int code)
{
    if (code == 0x80) {
        if (caliWindow)
            emit caliWindow->WindowExiting(caliWindow->mode, -1, -1, -1, -1, -1.0f, -1.0f);
        serialPort.ShowError(kCameraErrorTitle, kCameraErrorText, QMessageBox::Critical);
    } else if (code == 0x81) {
        serialPort.ShowError(kPeripheralErrorTitle, kPeripheralErrorText, QMessageBox::Critical);
    }
}
