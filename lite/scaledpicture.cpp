#include "scaledpicture.h"

#include "picturefetch.h"
#include "sharppicture.h"

#include <QImageReader>
#include <QPainter>
#include <QTimer>

#include <cmath>

namespace {

// Exactly the same rectangle: QRectF's own comparison lets nearly equal ones pass, and a
// drawing made for another fraction of a pixel is not the same pixels.
bool same(const QRectF &a, const QRectF &b)
{
    return a.x() == b.x() && a.y() == b.y() && a.width() == b.width() && a.height() == b.height();
}

// The device pixels a drawing for `target` covers, in logical pixels.
QRectF covered(const QRectF &target, qreal ratio)
{
    const QRect device = QRectF(target.topLeft() * ratio, target.size() * ratio).toAlignedRect();
    return QRectF(QPointF(device.topLeft()) / ratio, QSizeF(device.size()) / ratio);
}

} // namespace

ScaledPicture::ScaledPicture(const QString &path, QObject *parent)
    : QObject(parent), path(path), sourceSize_(QImageReader(path).size())
{}

ScaledPicture::~ScaledPicture() = default;

// The file decoded premultiplied, as a pixmap holds it, draws the same pixels as the pixmap
// (its decoding may have been started ahead, see PictureFetch).
ScaledPicture::Drawing ScaledPicture::drawingOf(const QString &path, const QSize &sourceSize,
                                                const QRectF &target, qreal ratio)
{
    const QRectF area = covered(target, ratio);
    Drawing out{QImage((area.size() * ratio).toSize(), QImage::Format_ARGB32_Premultiplied), target,
                ratio};
    out.image.setDevicePixelRatio(ratio);
    out.image.fill(Qt::transparent);
    QPainter p(&out.image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.translate(-area.topLeft());
    QImage picture;
    if (target.width() * ratio > sourceSize.width())
        picture = SharpPicture::renderedImage(path, target.size().toSize(), ratio);
    if (picture.isNull())
        picture = PictureFetch::take(path);
    p.drawImage(target, picture, QRectF(picture.rect()));
    return out;
}

void ScaledPicture::take(Drawing drawing)
{
    drawn = QPixmap::fromImage(std::move(drawing.image));
    drawnTarget = drawing.target;
    drawnRatio = drawing.ratio;
}

bool ScaledPicture::movedWhole(const QRectF &target, qreal ratio) const
{
    if (ratio != drawnRatio || target.width() != drawnTarget.width() ||
        target.height() != drawnTarget.height())
        return false;
    const QPointF shift = (target.topLeft() - drawnTarget.topLeft()) * ratio;
    return shift.x() == std::round(shift.x()) && shift.y() == std::round(shift.y());
}

bool ScaledPicture::isCurrent() const
{
    return !drawn.isNull() && same(wantedTarget, drawnTarget) && wantedRatio == drawnRatio;
}

void ScaledPicture::draw(QPainter &painter, const QRectF &target, qreal ratio)
{
    if (isNull() || target.isEmpty())
        return;
    wantedTarget = target;
    wantedRatio = ratio;
    if (drawn.isNull()) // nothing to show meanwhile: the first drawing is made now
        take(drawingOf(path, sourceSize_, target, ratio));
    else if (movedWhole(target, ratio))
        drawnTarget = target; // the same drawing, whole device pixels away
    if (isCurrent()) {
        painter.drawPixmap(covered(target, ratio).topLeft(), drawn);
        return;
    }
    // The last drawing, stretched from its rectangle to this one, until this one's is made.
    const QRectF was = covered(drawnTarget, drawnRatio);
    const double scale = target.width() / drawnTarget.width();
    const QPointF at = target.topLeft() + (was.topLeft() - drawnTarget.topLeft()) * scale;
    painter.drawPixmap(QRectF(at, was.size() * scale), drawn, QRectF(drawn.rect()));
    if (!redrawPending) {
        redrawPending = true;
        QTimer::singleShot(0, this, &ScaledPicture::redrawNow);
    }
}

// A turn of the event loop of its own, after the paint that asked for it: each picture's
// decoding apart from the others' and from the window's layout and painting.
void ScaledPicture::redrawNow()
{
    redrawPending = false;
    if (isCurrent())
        return;
    drawn = QPixmap(); // nothing paints in between: the last size's goes before the file decodes
    take(drawingOf(path, sourceSize_, wantedTarget, wantedRatio));
    emit redrawn();
}
