#pragma once

#include <QPixmap>
#include <QRectF>
#include <QSize>
#include <QString>

class QPainter;

// A picture file drawn smoothly scaled into a rectangle, kept as drawn. The file decoded is
// many times the size it is shown at (the gun's sides are 794 x 564 and 897 x 687 pixels,
// shown under 300 tall), so it is decoded only to draw it at a new place, size or device
// pixel ratio and let go at once. What is kept is the drawing over a transparent ground,
// aligned to the device's pixels, which then lands on the screen pixel for pixel as drawing
// the file there would.
class ScaledPicture
{
public:
    explicit ScaledPicture(const QString &path);

    bool isNull() const { return sourceSize_.isEmpty(); }
    // The file's pixels, read from its header.
    QSize sourceSize() const { return sourceSize_; }

    // Draws the picture scaled into `target` (logical pixels of `painter`'s device, which
    // shows `ratio` device pixels per logical one). Where the screen has more pixels for it
    // than the file, it is drawn from the file's SVG source instead, as sharp as the screen.
    void draw(QPainter &painter, const QRectF &target, qreal ratio);

private:
    void redraw(const QRectF &target, qreal ratio);

    QString path;
    QSize sourceSize_;
    QPixmap drawn;
    QPointF drawnAt; // logical, on a device pixel
    QRectF drawnTarget;
    qreal drawnRatio = 0;
};
