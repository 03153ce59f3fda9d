// The calibration flow of mode 0: the gun reports each stage and value, the window shows them.
#include "appcaliwindow.h"

#include "ui_appcaliwindow.h"
#include "zeltalog.h"

#include <QGraphicsEllipseItem>
#include <QGraphicsSvgItem>
#include <QGraphicsTextItem>
#include <QPen>
#include <QtEndian>
#include <cstring>

namespace {

const QString restartHelp = QStringLiteral(
    "Reiniciar la calibración: <i>Botón A</i> o <i>Botón B</i><br>Cancelar sin guardar: "
    "<i>Botón C</i> (si lo tiene)");

// Both limits count as plausible: 32768 passes, 32769 does not.
bool offsetPlausible(int32_t value)
{
    return value >= -32768 && value <= 32768;
}

// A NaN fails both comparisons, so it is never plausible.
bool ledPlausible(float value)
{
    return value >= -32768.0f && value <= 32768.0f;
}

} // namespace

// Runs from the constructor, after the scene rectangle is set and bodyText exists, because both
// are used here. Every item that CaliModeSet touches has to be created before the closing call to
// it.
void AppCaliWindow::BuildCalibrationItems()
{
    crosshair = new QGraphicsSvgItem(QStringLiteral(":/cali/crosshair.svg"));

    guideLines = new QGraphicsPolygonItem(CentreCross());
    guideLines->setPen(
        QPen(QColor(241, 230, 200, 150), 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    guideLines->setBrush(Qt::NoBrush);
    scene.addItem(guideLines);

    titleText = new QGraphicsTextItem;
    footText = new QGraphicsTextItem;
    // The loop variable is a reference to the pointer, so each new item lands in the member array
    // itself.
    for (QGraphicsTextItem *&row : valueTexts) {
        row = new QGraphicsTextItem;
        scene.addItem(row);
    }
    scene.addItem(bodyText);
    scene.addItem(titleText);
    scene.addItem(footText);

    crosshair->hide();
    // PlaceCrosshair multiplies by this scale to find the crosshair's centre, so it is set before
    // the first placement.
    crosshair->setScale(GetTextScale(3));
    // Above the text panels: aimed at the title in the verification, it stays in sight.
    crosshair->setZValue(3);
    scene.addItem(crosshair);

    ui->graphicsView->setMouseTracking(false);

    const QRectF r = scene.sceneRect();
    // Distances of the dot centres from the middle of the screen. On a 1920 px wide scene they
    // stand at 892, 926, 960, 994 and 1028, which leaves 16 px between dots 18 px wide.
    const qreal offsets[5] = {-68, -34, 0, 34, 68};
    for (int i = 0; i < 5; ++i) {
        // The circle is drawn around its own origin, so setPos below places its centre rather than
        // a corner.
        progressDots[i] = new QGraphicsEllipseItem(-9, -9, 18, 18);
        progressDots[i]->setBrush(Qt::NoBrush);
        progressDots[i]->setPen(QPen(QColor(143, 135, 116), 2));
        progressDots[i]->setPos(r.x() + r.width() / 2 + offsets[i], 0.11 * r.height());
        scene.addItem(progressDots[i]);
    }

    CaliModeSet(0);
}

// Stages 0 to 5 move the target, 6 hands the crosshair to the pointer and 7 reports the result. An
// unknown stage moves nothing, but its texts are still applied.
void AppCaliWindow::CaliModeSet(const int &stage)
{
    ZeltaLog::write(QStringLiteral("CALI: etapa %1").arg(stage));
    // Only the calibration mode has stages; the other modes have no items to move.
    if (mode != 0)
        return;
    const QRectF r = scene.sceneRect();
    const qreal x0 = r.x(), y0 = r.y(), w = r.width(), h = r.height();

    switch (stage) {
    case 0:
        crosshair->show();
        PlaceCrosshair(QPointF(x0 + w / 2, y0 + h / 2));
        ui->graphicsView->setMouseTracking(false);
        // sceneEventReceiver ignores mouse moves while this is false, so a restart from stage 6
        // keeps the crosshair on its targets.
        followMouse = false;
        guideLines->hide();
        // A restart must not carry over values of the previous run; -1 is also what WindowExiting
        // sends by default.
        topOffset = btmOffset = lftOffset = rhtOffset = -1;
        tlLed = trLed = -1.0f;
        break;
    case 1:
        // The crosshair's centre goes exactly on the edge, so half of it lies outside the scene.
        PlaceCrosshair(QPointF(x0 + w / 2, y0));
        guideLines->show();
        break;
    case 2:
        PlaceCrosshair(QPointF(x0 + w / 2, y0 + h));
        break;
    case 3:
        PlaceCrosshair(QPointF(x0, y0 + h / 2));
        break;
    case 4:
        PlaceCrosshair(QPointF(x0 + w, y0 + h / 2));
        break;
    case 5:
        PlaceCrosshair(QPointF(x0 + w / 2, y0 + h / 2));
        break;
    case 6:
        ui->graphicsView->setMouseTracking(true);
        followMouse = true;
        break;
    case 7:
        // Sends the values without checking them again, as the user may go on despite the warning.
        // Directly connected slots run inside this emit and ApplyCaliTexts follows, so they must
        // not delete the window on the spot.
        emit WindowExiting(mode, topOffset, btmOffset, lftOffset, rhtOffset, tlLed, trLed);
        break;
    default:
        break;
    }

    ApplyCaliTexts(stage);
}

// Stores one value from the gun and shows it in its row: types 1 to 4 are integers, 5 and 6 are
// floats. No length is passed, so data must point to at least four bytes, in little-endian order.
void AppCaliWindow::CaliModeTextUpdate(const unsigned char &type, const char *data)
{
    ZeltaLog::write(QStringLiteral("CALI: dato tipo %1").arg(type));
    if (mode != 0 || type < 1 || type > 6)
        return;

    // Type 3, for example, gives row 2: lftOffset, the third label and the third text item.
    const int row = type - 1;
    QString shown;
    if (type <= 4) {
        const int32_t value = qFromLittleEndian<qint32>(data);
        int32_t *const offsets[4] = {&topOffset, &btmOffset, &lftOffset, &rhtOffset};
        *offsets[row] = value;
        shown = QString::number(value);
    } else {
        // The byte order is settled on an integer first and the bits are then copied into the
        // float: bytes 00 00 80 3F become 0x3F800000, which is 1.0.
        const quint32 bits = qFromLittleEndian<quint32>(data);
        float value;
        std::memcpy(&value, &bits, sizeof value);
        (type == 5 ? tlLed : trLed) = value;
        // Only the shown text is cut to six significant digits; the member keeps the full value.
        shown = QString::number(value, 'g', 6);
    }
    valueTexts[row]->setPlainText(caliLabels.at(row) + shown);

    // The last value starts the verification, so the gun has to send type 6 after the other five:
    // stage 6 judges them all at once.
    if (type == 6)
        CaliModeSet(6);
}

// One value out of range is enough to fail. The result only chooses the texts of the verification;
// it blocks nothing.
bool AppCaliWindow::PendingValuesPlausible() const
{
    return offsetPlausible(topOffset) && offsetPlausible(btmOffset) && offsetPlausible(lftOffset) &&
           offsetPlausible(rhtOffset) && ledPlausible(tlLed) && ledPlausible(trLed);
}

AppCaliWindow::StageTexts AppCaliWindow::TextsOfStage(int stage) const
{
    static const char *const edges[5] = {
        "Disparale al borde <b>superior</b> de la pantalla.",
        "Disparale al borde <b>inferior</b> de la pantalla.",
        "Disparale al borde <b>izquierdo</b> de la pantalla.",
        "Disparale al borde <b>derecho</b> de la pantalla.",
        "Disparale al último objetivo, en el <b>centro</b>.",
    };

    StageTexts texts;
    if (stage == 0) {
        texts.title = QStringLiteral("Calibración");
        texts.instruction = QStringLiteral("Disparale al objetivo del centro para empezar.");
        texts.help = QStringLiteral("Para salir sin guardar cambios: <i>Botón A</i>, "
                                    "<i>Botón B</i> o <i>Botón C</i> (si lo tiene).");
    } else if (stage >= 1 && stage <= 5) {
        texts.title = QStringLiteral("Paso %1 de 5").arg(stage);
        // Stage 1 reads the first entry and stage 5 the last. The texts hold accented letters,
        // hence the UTF-8 conversion.
        texts.instruction = QString::fromUtf8(edges[stage - 1]);
        texts.help = restartHelp;
        texts.filledDots = stage;
    } else if (PendingValuesPlausible()) {
        texts.title = QStringLiteral("Verificá la calibración");
        texts.instruction = QStringLiteral(
            "Confirmá que el blanco coincida con la mira de la pistola.<br>Si esta calibración "
            "te sirve, <b>confirmala apretando el gatillo</b>.");
        texts.help = QStringLiteral(
            "Si la precisión no te convence, apretá el <i>Botón A</i> o el <i>Botón B</i> para "
            "reiniciar.<br>Para salir sin guardar los cambios: <i>Botón C</i> (si lo tiene).");
    } else if (tlLed != -1.0f && trLed != -1.0f) {
        // Reached when both LED values have left their reset value and at least one of the six is
        // out of range, such as a top offset of 40000.
        texts.title = QStringLiteral("Atención: calibración posiblemente incorrecta");
        texts.instruction = QStringLiteral("Los valores pendientes de este perfil probablemente "
                                           "causen un seguimiento incorrecto.");
        texts.help = QStringLiteral(
            "Apretá el <i>Botón A</i> o el <i>B</i> para reiniciar la calibración, o el gatillo "
            "para seguir con estos valores.<br>Para salir sin guardar los cambios: "
            "<i>Botón C</i> (si lo tiene).");
        texts.warning = true;
    } else {
        // Values are missing: there is nothing the user could sensibly confirm or fix yet.
        texts.title = QStringLiteral("Verificá la calibración");
    }
    return texts;
}
