/*
 * Shows a stick's position as a dot in a circle with a cross: setPos() stores the reading and
 * schedules a repaint when something changed, and paintEvent() places the dot through dotCentre().
 */
#include "stickview.h"

#include <QPainter>

StickView::StickView(QWidget *parent) : QWidget(parent)
{
    setFixedSize(120, 120);
}

StickView::~StickView() = default;

void StickView::setPos(int newX, int newY, bool newActive)
{
    if (newX == x && newY == y && newActive == active)
        return;
    x = newX;
    y = newY;
    active = newActive;
    update();
}

// The circle's radius is 57, and the travel of 39 plus the dot's 15 keeps the dot inside along
// either axis. An x of 128 gives 60, the middle; 255 gives about 98.7 and 0 gives 21.
QPointF StickView::dotCentre() const
{
    const QRectF r = QRectF(rect()).adjusted(3, 3, -3, -3);
    const double travel = r.width() / 2.0 - 18.0;
    // The gun reports larger Y for up; screen Y grows downwards.
    return QPointF(r.center().x() + travel * (x - 128) / 128.0,
                   r.center().y() - travel * (y - 128) / 128.0);
}

void StickView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(3, 3, -3, -3);

    p.setPen(QPen(QColor(0x4A, 0x44, 0x3A), 2));
    p.setBrush(QColor(0x24, 0x21, 0x1D));
    p.drawEllipse(r);

    const QPointF c = r.center();
    p.setPen(QPen(QColor(0x33, 0x30, 0x2A), 1));
    p.drawLine(QPointF(c.x(), r.top() + 8), QPointF(c.x(), r.bottom() - 8));
    p.drawLine(QPointF(r.left() + 8, c.y()), QPointF(r.right() - 8, c.y()));

    p.setPen(Qt::NoPen);
    p.setBrush(active ? QColor(0xE8, 0xB0, 0x08) : QColor(0x6E, 0x68, 0x58));
    p.drawEllipse(dotCentre(), 15, 15);
}
