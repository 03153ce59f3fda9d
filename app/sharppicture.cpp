#include "sharppicture.h"

#include "picturefetch.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QSvgRenderer>

namespace SharpPicture {

QString sourceOf(const QString &bitmap)
{
    // The bitmaps whose sources are embedded beside them.
    static const char *const withSource[] = {":/brand/logo.png", ":/lite/mira.png",
                                             ":/lite/perfil_izquierda.png",
                                             ":/lite/perfil_derecha.png"};
    for (const char *path : withSource)
        if (bitmap == QLatin1String(path))
            return QStringLiteral(":/art/") + QFileInfo(bitmap).completeBaseName() +
                   QStringLiteral(".svg");
    return QString();
}

QPixmap decoded(const QString &bitmap)
{
    return QPixmap::fromImage(PictureFetch::take(bitmap));
}

qreal screenRatio()
{
    return qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
}

QImage renderedImage(const QString &bitmap, const QSize &size, qreal ratio)
{
    const QString source = sourceOf(bitmap);
    if (source.isEmpty() || size.isEmpty())
        return QImage();
    QSvgRenderer renderer(source);
    if (!renderer.isValid())
        return QImage();
    QImage out(size * ratio, QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    {
        QPainter painter(&out);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(out.size())));
    }
    out.setDevicePixelRatio(ratio);
    return out;
}

QPixmap rendered(const QString &bitmap, const QSize &size, qreal ratio)
{
    return QPixmap::fromImage(renderedImage(bitmap, size, ratio));
}

namespace {

// The bitmap scaled to the size `fit` picks for it. Above ratio 1 it is scaled down to that
// size times the ratio where it has the pixels for it (its source's text may use what the SVG
// renderer leaves out, such as letter spacing), and drawn from its source where it has not.
template <typename Fit> QPixmap scaled(const QString &bitmap, qreal ratio, Fit fit)
{
    const QPixmap pixmap = decoded(bitmap);
    if (pixmap.isNull())
        return pixmap;
    const QPixmap shown = fit(pixmap);
    if (ratio <= 1.0)
        return shown;
    const QSize device = shown.size() * ratio;
    QPixmap sharp = pixmap.width() >= device.width()
                        ? pixmap.scaled(device, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                        : rendered(bitmap, shown.size(), ratio);
    if (sharp.isNull())
        return shown;
    sharp.setDevicePixelRatio(ratio);
    return sharp;
}

} // namespace

QPixmap toHeight(const QString &bitmap, int height, qreal ratio)
{
    return scaled(bitmap, ratio, [height](const QPixmap &p) {
        return p.scaledToHeight(height, Qt::SmoothTransformation);
    });
}

QPixmap toWidth(const QString &bitmap, int width, qreal ratio)
{
    return scaled(bitmap, ratio, [width](const QPixmap &p) {
        return p.scaledToWidth(width, Qt::SmoothTransformation);
    });
}

} // namespace SharpPicture
