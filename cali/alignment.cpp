// Mode 1: boxes and guide lines to line the emitters up with, one set per emitter layout.
#include "appcaliwindow.h"

#include <QGraphicsPolygonItem>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QPen>

namespace {

QRectF span(qreal xa, qreal xb, qreal ya, qreal yb)
{
    return QRectF(QPointF(xa, ya), QPointF(xb, yb)).normalized();
}

// The green column's boxes are wider than the gap between the red columns, so the boxes of the
// two layouts overlap on the top and bottom edges. Solid boxes stacked there would each show
// only the part of it not covered: the player would centre an emitter on that part, off the
// box's true centre. Each box is drawn see-through with an outline of its own colour on top of
// every fill, so that every box shows whole and its centre is where it is meant to be.
constexpr int kBoxFillAlpha = 150;
constexpr qreal kOutlineZ = 1; // above every fill, below the guide lines and texts

QGraphicsRectItem *newBox(QGraphicsScene &scene, const char *colourName, const QRectF &rect)
{
    const QColor colour(QString::fromLatin1(colourName));
    QColor fill = colour;
    fill.setAlpha(kBoxFillAlpha);
    auto *box = new QGraphicsRectItem(rect);
    box->setBrush(fill);
    box->setPen(Qt::NoPen);
    scene.addItem(box);
    QGraphicsRectItem *outline = scene.addRect(rect, QPen(colour.lighter(130), 2), Qt::NoBrush);
    outline->setZValue(kOutlineZ);
    return box;
}

QGraphicsPolygonItem *newGuide(const QPolygonF &polygon, const char *colourName)
{
    auto *guide = new QGraphicsPolygonItem(polygon);
    guide->setPen(QPen(QColor(QString::fromLatin1(colourName)), 2, Qt::SolidLine));
    guide->setBrush(Qt::NoBrush);
    return guide;
}

} // namespace

void AppCaliWindow::BuildAlignmentItems()
{
    const QRectF r = scene.sceneRect();
    const qreal x0 = r.x(), y0 = r.y(), w = r.width(), h = r.height();
    const qreal s = GetTextScale(1);
    // Wide screens put the square layout's emitter columns further in.
    const bool wide = w / h > 1.4;
    const qreal a = wide ? 0.3 : 0.2;
    const qreal b = wide ? 0.7 : 0.8;

    bodyText->setHtml(QStringLiteral(
        "<p align=\"justify\">Según la distribución que elijas,<br>tus emisores IR tienen que "
        "estar alineados<br>con uno de los dos juegos<br>de cuadros de colores:</p>"));
    CentreOn(bodyText, QPointF(x0 + w / 2, 0.25 * h));

    // Both layout columns hang from the same line, 0.3 of the height plus half their height.
    const auto layoutText = [this, h](const QString &html, qreal x) {
        auto *text = new QGraphicsTextItem;
        text->setHtml(html);
        text->setFont(BrandFont(GetTextScale(1), false));
        const QRectF box = text->boundingRect();
        text->setPos(x, 0.3 * h + box.y() + box.height() / 2);
        return text;
    };
    squareLayoutText = layoutText(
        QStringLiteral("<p align=\"justify\">Para la <b>distribución Cuadrada,</b><br>los emisores "
                       "se colocan<br>arriba y abajo de la<br>pantalla; cada uno<br>alineado con "
                       "los<br><p style=\"color: tomato\">cuadros de color rojo.</p></p>"),
        0.075 * w);
    diamondLayoutText = layoutText(
        QStringLiteral("<p align=\"justify\">Para la <b>distribución en Rombo,</b><br>los emisores "
                       "se colocan en el<br>centro de los cuatro<br>lados de la pantalla;<br>cada "
                       "uno alineado con los</p><p style=\"color: palegreen\">cuadros de color "
                       "verde.</p>"),
        0.7 * w);

    footText = new QGraphicsTextItem(QStringLiteral("Presioná ESC para salir de la herramienta."));
    footText->setFont(BrandFont(GetTextScale(1), false));
    const QRectF footBox = footText->boundingRect();
    footText->setPos(0.05 * w, 0.9 * (y0 + h) - (footBox.y() + footBox.height() / 2));

    const qreal top = y0 - 10, topIn = y0 + 10 * s;
    const qreal bottom = y0 + h + 10, bottomIn = y0 + h - 10 * s;
    const QRectF red[4] = {span(a * w - 15 * s, a * w + 15 * s, top, topIn),
                           span(b * w - 15 * s, b * w + 15 * s, top, topIn),
                           span(a * w - 15 * s, a * w + 15 * s, bottom, bottomIn),
                           span(b * w - 15 * s, b * w + 15 * s, bottom, bottomIn)};
    const qreal cx = x0 + w / 2, cy = y0 + h / 2;
    const QRectF green[4] = {span(cx - 15 * s, cx + 15 * s, top, topIn),
                             span(cx - 15 * s, cx + 15 * s, bottom, bottomIn),
                             span(x0 - 10, x0 + 10 * s, cy - 15 * s, cy + 15 * s),
                             span(x0 + w + 10, x0 + w - 10 * s, cy - 15 * s, cy + 15 * s)};
    for (int i = 0; i < 4; ++i) {
        alignRedBoxes[i] = newBox(scene, "firebrick", red[i]);
        alignGreenBoxes[i] = newBox(scene, "olivedrab", green[i]);
    }

    guideLines = newGuide(QPolygonF({QPointF(a * w, top), QPointF(a * w, bottom),
                                     QPointF(b * w, bottom), QPointF(b * w, top)}),
                          "firebrick");
    greenGuideLines = newGuide(CentreCross(), "olivedrab");

    // The guide lines run through the boxes' centres: drawn over the outlines, they mark them.
    for (QGraphicsPolygonItem *guide : {guideLines, greenGuideLines}) {
        guide->setZValue(kOutlineZ);
        scene.addItem(guide);
    }
    for (QGraphicsTextItem *text : {footText, squareLayoutText, diamondLayoutText, bodyText}) {
        text->setZValue(kOutlineZ);
        scene.addItem(text);
    }
}
