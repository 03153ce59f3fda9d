#pragma once

#include <QImage>
#include <QObject>
#include <QPixmap>
#include <QRectF>
#include <QSize>
#include <QString>

class QPainter;

// A picture file drawn smoothly scaled into a rectangle, kept as drawn. The file decoded is
// many times the size it is shown at (the gun's sides are 794 x 564 and 897 x 687 pixels,
// shown under 300 tall), so it is decoded only to draw it at a new place, size or device
// pixel ratio and let go at once. What is kept is the drawing over a transparent ground,
// aligned to the device's pixels, which lands on the screen pixel for pixel as drawing the
// file there would.
//
// The first drawing is made as it is first painted. A new one, after a resize, is made in a
// turn of the event loop of its own (decoding a side takes several milliseconds, twice as a gun
// connects and the home page settles, and would lengthen the turn that lays out and paints the
// whole window): meanwhile the last drawing is shown stretched to the new rectangle, and
// redrawn() asks for the paint that shows the new one. Each picture decodes in its own turn,
// so that two decoded files are never held at once.
class ScaledPicture : public QObject
{
    Q_OBJECT

public:
    explicit ScaledPicture(const QString &path, QObject *parent = nullptr);
    ~ScaledPicture() override;

    bool isNull() const { return sourceSize_.isEmpty(); }
    // The file's pixels, read from its header.
    QSize sourceSize() const { return sourceSize_; }

    // Draws the picture scaled into `target` (logical pixels of `painter`'s device, which
    // shows `ratio` device pixels per logical one). Where the screen has more pixels for it
    // than the file, it is drawn from the file's SVG source instead, as sharp as the screen.
    void draw(QPainter &painter, const QRectF &target, qreal ratio);

signals:
    void redrawn();

private:
    struct Drawing
    {
        QImage image;
        QRectF target;
        qreal ratio = 0;
    };
    static Drawing drawingOf(const QString &path, const QSize &sourceSize, const QRectF &target,
                             qreal ratio);
    void take(Drawing drawing);
    bool movedWhole(const QRectF &target, qreal ratio) const;
    // Whether the drawing kept is the one for the rectangle the last draw() asked for.
    bool isCurrent() const;
    void redrawNow();

    QString path;
    QSize sourceSize_;
    QPixmap drawn;
    QRectF drawnTarget;
    qreal drawnRatio = 0;
    // The rectangle and ratio the last draw() asked for, and whether their drawing is to come.
    QRectF wantedTarget;
    qreal wantedRatio = 0;
    bool redrawPending = false;
};
