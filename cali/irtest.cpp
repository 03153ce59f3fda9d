// Mode 2: the emitter points as the gun's camera sees them, drawn live.
#include "appcaliwindow.h"

#include <QGraphicsEllipseItem>
#include <QGraphicsPolygonItem>
#include <QGraphicsTextItem>
#include <QPen>
#include <QTransform>

void AppCaliWindow::BuildIrTestItems()
{
    const QRectF r = scene.sceneRect();
    const qreal x0 = r.x(), y0 = r.y(), w = r.width(), h = r.height();

    bodyText->setHtml(QStringLiteral(
        "<p align=justify>El conjunto de formas en pantalla<br>representa los emisores que ve "
        "la cámara.<br>Los puntos deberían moverse al revés de tu puntería,<br>y el círculo "
        "gris debería alinearse con tu mira.</p>"));
    CentreOn(bodyText, QPointF(x0 + w / 2, 0.1 * (y0 + h)));
    scene.addItem(bodyText);

    footText = new QGraphicsTextItem(QStringLiteral("Presioná ESC para salir del modo de prueba."));
    footText->setFont(BrandFont(GetTextScale(1), false));
    const QRectF footBox = footText->boundingRect();
    // The box's own offset is subtracted as well as half its width, so the visible middle of the
    // text lands on the scene's centre line.
    footText->setPos(x0 + w / 2 - (footBox.x() + footBox.width() / 2), 0.85 * (y0 + h));
    scene.addItem(footText);

    // The gun reports in a 1920 x 1080 space whatever the screen is.
    const QTransform toScreen = QTransform::fromScale(w / 1920.0, h / 1080.0);
    const QColor green(0, 255, 0), cyan(0, 255, 255), grey(160, 160, 164), red(255, 0, 0);
    const QColor outlines[6] = {green, green, cyan, cyan, grey, red};
    for (int i = 0; i < 6; ++i) {
        irPointMarks[i] = new QGraphicsEllipseItem;
        // Marks keep the gun's coordinates and the transform scales them: on a scene 2560 x 1440,
        // point (960, 540) is drawn at (1280, 720). TestModeDraw therefore passes its points on
        // unconverted.
        irPointMarks[i]->setTransform(toScreen);
        irPointMarks[i]->setPen(QPen(outlines[i], 3));
        irPointMarks[i]->setBrush(Qt::NoBrush);
        scene.addItem(irPointMarks[i]);
    }
    // Created after the six marks, so a non-null outline tells TestModeDraw that the marks exist
    // too.
    irQuad = new QGraphicsPolygonItem;
    irQuad->setTransform(toScreen);
    irQuad->setPen(QPen(grey, 2));
    irQuad->setBrush(Qt::NoBrush);
    scene.addItem(irQuad);
}

void AppCaliWindow::TestModeDraw(const int *points)
{
    // Calibration and alignment windows have no marks to draw on.
    if (!irQuad)
        return;
    // Twelve numbers are read, as x, y pairs. Each circle is 50 across and centred on its point:
    // (960, 540) gives a box starting at (935, 515).
    for (int i = 0; i < 6; ++i)
        irPointMarks[i]->setRect(points[2 * i] - 25, points[2 * i + 1] - 25, 50, 50);
    const auto point = [points](int n) {
        return QPointF(points[2 * n], points[2 * n + 1]);
    };
    // Taking 3 before 2 walks round the corners when the points come row by row; counting order
    // would cross the outline over itself. Points 4 and 5 have circles only.
    irQuad->setPolygon(QPolygonF({point(0), point(1), point(3), point(2), point(0)}));
}
