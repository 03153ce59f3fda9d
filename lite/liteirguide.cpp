/*
 * Paints one picture centred on black in a window of its own, closed with Escape or a double
 * click.
 */
#include "liteirguide.h"

#include "sharppicture.h"

#include <QKeyEvent>
#include <QPainter>

LiteIrGuide::LiteIrGuide(QWidget *parent)
    : QWidget(parent, Qt::Window),
      image(SharpPicture::decoded(QStringLiteral(":/lite/guia_ir.png")))
{
    // Closing deletes the object, so a plain pointer kept by the opener dangles afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Guía de sensores IR - Corvanta - Zelta Lightgun APP"));
    // Lets the window take keyboard focus, which Escape needs to reach keyPressEvent().
    setFocusPolicy(Qt::StrongFocus);
}

LiteIrGuide::~LiteIrGuide() = default;

QRectF LiteIrGuide::imageRect() const
{
    if (image.isNull())
        return {};
    // Keep the sheet's proportions: on other aspect ratios the rest stays black.
    const QSizeF drawn = QSizeF(image.size()).scaled(QSizeF(size()), Qt::KeepAspectRatio);
    // Half the leftover goes on each side: a 1600x900 picture in a 1600x1200 window is drawn full
    // width at y = 150.
    return QRectF(QPointF((width() - drawn.width()) / 2.0, (height() - drawn.height()) / 2.0),
                  drawn);
}

void LiteIrGuide::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::black);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // Without a picture the window stays plain black.
    if (!image.isNull())
        p.drawPixmap(imageRect(), image, QRectF(image.rect()));
}

void LiteIrGuide::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape)
        close();
    else
        QWidget::keyPressEvent(event);
}

void LiteIrGuide::mouseDoubleClickEvent(QMouseEvent *)
{
    close();
}
