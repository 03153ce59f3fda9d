#pragma once
// Pictures shown at a size of their own. Each bitmap of the artwork is rendered from an SVG
// source (resources/art/renders.list); on a screen that shows more than one pixel per logical
// pixel, a bitmap scaled to the shown size is blurred, so there the picture is made at the
// screen's device pixel ratio instead: from the bitmap where it has the pixels, else from its
// source. At ratio 1 the bitmap is scaled as it always was, pixel for pixel the same picture.

#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QString>

namespace SharpPicture {

// The SVG source of a bitmap of the resources (":/lite/mira.png" gives ":/art/mira.svg"),
// empty when it has none.
QString sourceOf(const QString &bitmap);

// `bitmap` decoded as QPixmap(bitmap) decodes it (by PictureFetch, which may have started it
// ahead), but not kept in QPixmapCache: the pictures are shown scaled, and the cache would
// hold every one at full size for as long as the app runs.
QPixmap decoded(const QString &bitmap);

// The highest device pixel ratio of the screens, the one a picture made now is shown at.
qreal screenRatio();

// `bitmap` scaled smoothly to `height` (or `width`) logical pixels at ratio `ratio`, with that
// ratio set.
QPixmap toHeight(const QString &bitmap, int height, qreal ratio = screenRatio());
QPixmap toWidth(const QString &bitmap, int width, qreal ratio = screenRatio());

// `bitmap`'s source rendered at `size` logical pixels times `ratio`, with that ratio set; a
// null pixmap when it has no source or the source does not render.
QPixmap rendered(const QString &bitmap, const QSize &size, qreal ratio);
// The same as an image (premultiplied), which any thread may make.
QImage renderedImage(const QString &bitmap, const QSize &size, qreal ratio);

} // namespace SharpPicture
