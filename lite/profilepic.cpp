/*
 * Draws a picture with rings over its spots and turns mouse movement and clicks into signals that
 * carry spot ids. The geometry is a chain: imageRect() centres the picture in the widget,
 * spotCentre() maps source pixels into that rectangle, and painting and spotAt() both build on the
 * result, so rings and hit areas follow a resize together. The hovered id comes from the mouse,
 * the highlight and pressed sets from the owner; a change to one of them schedules a repaint,
 * where paintEvent() settles which look wins. An id of -1 means no spot.
 */
#include "profilepic.h"

#include <QMouseEvent>
#include <QPainter>
#include <QRadialGradient>
#include <QToolTip>
#include <QtMath>

namespace {
// Radii and hit distance are screen pixels at a picture shown at least kFullRingsHeight tall:
// larger, the rings keep their size. Smaller (a short screen squeezes the pictures), they
// shrink with the picture, so that neighbouring rings stay as far apart as on a large screen
// instead of merging into one blob, and below kSmallestRingRadius they are left out.
constexpr double kFullRingsHeight = 180.0;
constexpr double kSmallestRingRadius = 5.0;
constexpr double kHitRadius = 20.0;
constexpr double kNormalRadius = 15.0;
constexpr double kLitRadius = 21.0;
constexpr double kGlowRadius = 36.0;
const QColor kAccent(0xE8, 0xB0, 0x08);
const QColor kPressRed(255, 60, 40);

QPen spotPen(const QColor &colour, double width)
{
    return QPen(QBrush(colour), width, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
}
} // namespace

ProfilePic::ProfilePic(const QString &imagePath, const QList<ProfilePic::Spot> &spots,
                       QWidget *parent)
    : QWidget(parent), picture(imagePath), spotList(spots)
{
    connect(&picture, &ScaledPicture::redrawn, this, qOverload<>(&QWidget::update));
    // Without tracking, Qt sends move events only while a button is held, and hovering would go
    // unnoticed.
    setMouseTracking(true);
    setMinimumHeight(290);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

ProfilePic::~ProfilePic() = default;

void ProfilePic::nameSides(ProfilePic *left, ProfilePic *right)
{
    left->setAccessibleName(QStringLiteral("Pistola ZELTA, lado izquierdo"));
    right->setAccessibleName(QStringLiteral("Pistola ZELTA, lado derecho"));
    for (ProfilePic *pic : {left, right})
        pic->setAccessibleDescription(
            QStringLiteral("Dibujo de la pistola con sus botones marcados"));
}

// Leaves 4 pixels free on each side and keeps the aspect ratio. A 794 x 564 picture in a 408 x 290
// widget has 400 x 282 to fill, so it is drawn 397 x 282 at (5.5, 4).
QRectF ProfilePic::imageRect() const
{
    if (picture.isNull())
        return {};
    const QSizeF avail(qMax(0, width() - 8), qMax(0, height() - 8));
    const QSizeF drawn = QSizeF(picture.sourceSize()).scaled(avail, Qt::KeepAspectRatio);
    return QRectF(QPointF((width() - drawn.width()) / 2.0, (height() - drawn.height()) / 2.0),
                  drawn);
}

// The aspect ratio is kept, so the scale taken from the width serves both axes. At 397 of 794
// pixels it is 0.5, and a spot at (126, 218) lands at (68.5, 113) when the picture starts at (5.5,
// 4).
QPointF ProfilePic::spotCentre(const Spot &spot) const
{
    const QRectF r = imageRect();
    const double scale = picture.isNull() ? 0.0 : r.width() / picture.sourceSize().width();
    return QPointF(spot.x * scale + r.left(), spot.y * scale + r.top());
}

double ProfilePic::ringScale() const
{
    const double shown = imageRect().height();
    if (shown <= 0)
        return 0.0;
    const double k = qMin(1.0, shown / kFullRingsHeight);
    // At 90 pixels tall k is 0.5 and the normal radius 7.5; under 60 tall the radius would drop
    // below 5, so the result is 0.
    return k * kNormalRadius < kSmallestRingRadius ? 0.0 : k;
}

// The first spot in list order within reach wins where hit areas overlap. The reach shrinks with
// the picture, 10 pixels at 90 tall, but stops at 6.
int ProfilePic::spotAt(const QPoint &pos) const
{
    if (picture.isNull())
        return -1;
    // Spots stay where the buttons are even when their rings are left out.
    const double hit = kHitRadius * qMax(qMin(1.0, imageRect().height() / kFullRingsHeight), 0.3);
    for (const Spot &spot : spotList) {
        const QPointF d = spotCentre(spot) - QPointF(pos);
        if (qSqrt(d.x() * d.x() + d.y() * d.y()) <= hit)
            return spot.id;
    }
    return -1;
}

void ProfilePic::setHighlight(int id)
{
    setHighlightIds(id < 0 ? QSet<int>() : QSet<int>{id});
}

void ProfilePic::setHighlightIds(const QSet<int> &ids)
{
    // An unchanged set costs no repaint.
    if (ids == highlight)
        return;
    highlight = ids;
    update();
}

// Ids are held in a set, so several can be pressed at once and a repeated press or release does no
// harm.
void ProfilePic::setPressed(int id, bool isPressed)
{
    if (isPressed)
        pressed.insert(id);
    else
        pressed.remove(id);
    update();
}

void ProfilePic::clearPressed()
{
    pressed.clear();
    update();
}

// The picture goes down first and the rings over it. Pressed comes before hovered or highlighted,
// so a spot that is both shows red.
void ProfilePic::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    picture.draw(p, imageRect(), devicePixelRatioF());

    const double k = ringScale();
    if (k <= 0)
        return;
    const double glowRadius = kGlowRadius * k, litRadius = kLitRadius * k;
    const double normalRadius = kNormalRadius * k;
    const auto pen = [k](const QColor &colour, double width) {
        // Lines stop thinning at 1.5 pixels, so the rings stay visible at small scales.
        return spotPen(colour, qMax(1.5, width * k));
    };
    for (const Spot &spot : spotList) {
        const QPointF c = spotCentre(spot);
        if (pressed.contains(spot.id)) {
            QRadialGradient glow(c, glowRadius);
            glow.setColorAt(0.0, QColor(255, 255, 255, 235));
            glow.setColorAt(0.35,
                            QColor(kPressRed.red(), kPressRed.green(), kPressRed.blue(), 235));
            // The edge stop keeps the red and drops its alpha to 0, so the glow fades out without
            // a visible rim.
            glow.setColorAt(1.0, QColor(kPressRed.red(), kPressRed.green(), kPressRed.blue(), 0));
            p.setPen(Qt::NoPen);
            p.setBrush(glow);
            p.drawEllipse(c, glowRadius, glowRadius);
            p.setBrush(Qt::NoBrush);
            p.setPen(pen(kPressRed, 4));
            p.drawEllipse(c, litRadius, litRadius);
        } else if (spot.id == hovered_ || highlight.contains(spot.id)) {
            QColor fill = kAccent;
            fill.setAlpha(120);
            p.setBrush(fill);
            p.setPen(pen(kAccent, 4));
            p.drawEllipse(c, litRadius, litRadius);
        } else {
            // A dark ring goes under a narrower accent one: at full size 6 against 3 pixels leaves
            // 1.5 of dark on either side, which sets the ring off from the picture.
            p.setBrush(Qt::NoBrush);
            p.setPen(pen(QColor(30, 28, 25, 220), 6));
            p.drawEllipse(c, normalRadius, normalRadius);
            p.setPen(pen(kAccent, 3));
            p.drawEllipse(c, normalRadius, normalRadius);
        }
    }
}

void ProfilePic::mouseMoveEvent(QMouseEvent *event)
{
    const int id = spotAt(event->position().toPoint());
    setCursor(id >= 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
    if (id == hovered_)
        return;
    // Stored before the signal, so that a slot asking hoveredId() gets the new spot.
    hovered_ = id;
    update();
    emit hovered(id);
    if (id < 0 || !tipFunction)
        QToolTip::hideText();
    else
        QToolTip::showText(event->globalPosition().toPoint() + QPoint(18, 20), tipFunction(id),
                           this, QRect(), 60000);
}

void ProfilePic::mousePressEvent(QMouseEvent *event)
{
    const int id = spotAt(event->position().toPoint());
    if (id >= 0)
        emit clicked(id);
}

void ProfilePic::leaveEvent(QEvent *)
{
    // No move event tells of the pointer leaving the widget, so the hover is ended here; listeners
    // get -1 just once.
    if (hovered_ >= 0) {
        hovered_ = -1;
        update();
        emit hovered(-1);
    }
    QToolTip::hideText();
}
