#include "scaledpicture.h"

#include "sharppicture.h"

#include <QImageReader>
#include <QPainter>

ScaledPicture::ScaledPicture(const QString &path)
    : path(path), sourceSize_(QImageReader(path).size())
{}

namespace {
// Exactly the same rectangle: QRectF's own comparison lets nearly equal ones pass, and a
// drawing made for another fraction of a pixel is not the same pixels.
bool same(const QRectF &a, const QRectF &b)
{
    return a.x() == b.x() && a.y() == b.y() && a.width() == b.width() && a.height() == b.height();
}
} // namespace

void ScaledPicture::draw(QPainter &painter, const QRectF &target, qreal ratio)
{
    if (isNull() || target.isEmpty())
        return;
    if (drawn.isNull() || !same(target, drawnTarget) || ratio != drawnRatio)
        redraw(target, ratio);
    painter.drawPixmap(drawnAt, drawn);
}

void ScaledPicture::redraw(const QRectF &target, qreal ratio)
{
    // The device pixels the picture touches; the drawing keeps the target's fraction of a
    // pixel, so that its edges and its sampling of the file are the ones of a direct draw.
    const QRect device = QRectF(target.topLeft() * ratio, target.size() * ratio).toAlignedRect();
    drawn = QPixmap(); // before the new one is made: the old size is let go first
    drawnTarget = target;
    drawnRatio = ratio;
    drawnAt = QPointF(device.topLeft()) / ratio;
    drawn = QPixmap(device.size());
    drawn.setDevicePixelRatio(ratio);
    drawn.fill(Qt::transparent);

    QPainter p(&drawn);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.translate(-drawnAt);
    QPixmap picture;
    if (target.width() * ratio > sourceSize_.width())
        picture = SharpPicture::rendered(path, target.size().toSize(), ratio);
    if (picture.isNull())
        picture = SharpPicture::decoded(path);
    p.drawPixmap(target, picture, QRectF(picture.rect()));
}
