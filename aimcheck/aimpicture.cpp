/*
 * Draws an AimResult as a small screen with targets, shot dots and error arrows. paint does the
 * work on whatever painter and area it is given; image calls it on an off-screen picture and
 * AimPictureWidget on itself, so both show the same drawing. Coordinates pass from screen pixels
 * to the picture through one scale, and distances from a target are enlarged on top of that. The
 * widget keeps its own result and derives its height from the screen's proportions.
 */
#include "aimpicture.h"

#include "brandfont.h"
#include "lookpalette.h"

#include <QFontMetricsF>
#include <QLineF>
#include <QPainter>
#include <QtMath>

namespace {

// Errors of a few pixels would be invisible at the picture's scale: arrows and dots are
// drawn this many times farther from their target than they really are, and the picture
// says so.
constexpr double kMagnify = 3.0;

void arrow(QPainter &p, const QPointF &from, const QPointF &to, const QColor &colour, double w)
{
    const QLineF line(from, to);
    p.setPen(QPen(colour, w, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(line);
    // An arrow shorter than its head stays a plain line, which also avoids giving a direction to
    // an arrow of no length.
    if (line.length() < 4 * w)
        return;
    // Screen y grows downwards, so dy is negated here and the sines are negated again below to get
    // back to screen coordinates.
    const double angle = std::atan2(-line.dy(), line.dx());
    const double head = 4 * w;
    const QPointF a =
        to - QPointF(std::cos(angle - M_PI / 7) * head, -std::sin(angle - M_PI / 7) * head);
    const QPointF b =
        to - QPointF(std::cos(angle + M_PI / 7) * head, -std::sin(angle + M_PI / 7) * head);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPolygon(QPolygonF{to, a, b});
}

} // namespace

namespace AimPicture {

QColor gradeColour(AimGrade grade)
{
    switch (grade) {
    case AimGrade::Good:
        return Look::good;
    case AimGrade::Fair:
        return Look::accent;
    case AimGrade::Poor:
        return Look::warning;
    }
    // Covers a value outside the enumeration.
    return Look::cream;
}

void paint(QPainter &p, const QRectF &area, const AimResult &result)
{
    // A strip under the screen for the note on the magnification.
    QFont small = BrandFont(9, false);
    // The note follows the picture's height within limits: 360 high gives 12 pixels, and 1280 high
    // would give 45 but stops at 16.
    small.setPixelSize(qBound(10, int(area.height() / 28), 16));
    const double note = QFontMetricsF(small).height() + 6;
    // And a margin around it: the magnified marks of a corner may fall outside the screen.
    const double margin = 0.05 * qMin(area.width(), area.height());
    const QRectF room = area.adjusted(margin, margin, -margin, -note - margin);
    // An empty screen size falls back to 16:9, so the scale below never divides by zero.
    const QSizeF screen = result.screen.isEmpty() ? QSizeF(16, 9) : QSizeF(result.screen);
    // The smaller ratio makes the whole screen fit in both directions; the spare room is split
    // evenly by centring the frame.
    const double scale = qMin(room.width() / screen.width(), room.height() / screen.height());
    const QSizeF size = screen * scale;
    const QRectF frame(room.center() - QPointF(size.width() / 2, size.height() / 2), size);
    const auto map = [&](const QPointF &pt) {
        return frame.topLeft() + pt * scale;
    };
    // Only the distance from the target is enlarged, while the target stays in its true place. A
    // shot 10 screen pixels off is drawn as if it were 30 off, before scaling.
    const auto magnified = [&](const QPointF &target, const QPointF &pt) {
        return map(target + (pt - target) * kMagnify);
    };

    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Look::greyBeige, 2));
    p.setBrush(Look::background);
    p.drawRoundedRect(frame, 6, 6);

    // Magnified arrows of a poor aim may run past the margin: they stop at the picture's edge.
    p.setClipRect(area);
    // Marks and line widths are multiples of this unit, so they grow with the picture: a frame 720
    // high gives 3, and the floor of 1.5 keeps small ones legible.
    const double unit = qMax(1.5, frame.height() / 240);
    p.setPen(QPen(QColor(241, 230, 200, 40), 1, Qt::DashLine));
    p.drawLine(QPointF(frame.center().x(), frame.top()),
               QPointF(frame.center().x(), frame.bottom()));
    p.drawLine(QPointF(frame.left(), frame.center().y()),
               QPointF(frame.right(), frame.center().y()));

    for (const AimTargetResult &t : result.targets) {
        const QPointF target = map(t.target);
        const QColor colour = gradeColour(t.grade);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(Look::cream, unit));
        p.drawEllipse(target, 6 * unit, 6 * unit);
        p.drawLine(target - QPointF(9 * unit, 0), target + QPointF(9 * unit, 0));
        p.drawLine(target - QPointF(0, 9 * unit), target + QPointF(0, 9 * unit));
        p.setPen(Qt::NoPen);
        QColor dot = colour;
        dot.setAlpha(200);
        p.setBrush(dot);
        for (const QPointF &s : t.shots)
            p.drawEllipse(magnified(t.target, s), 2.6 * unit, 2.6 * unit);
        // Drawn after the dots, so the arrow to the mean stays visible on top of them.
        arrow(p, target, magnified(t.target, t.mean), colour, 1.6 * unit);
    }

    p.setPen(Look::greyBeige);
    p.setFont(small);
    p.drawText(QRectF(frame.left(), frame.bottom() + margin, frame.width(), note),
               Qt::AlignRight | Qt::AlignTop,
               QStringLiteral("flechas y disparos a %1× su distancia real").arg(kMagnify));
    // Gives the caller's painter back without the clip, pen, brush and font set here.
    p.restore();
}

QImage image(const AimResult &result, int width)
{
    const QSize screen = result.screen.isEmpty() ? QSize(16, 9) : result.screen;
    // A 1920x1080 result at width 1280 gives 720. The minimum of 1 matters for very wide screens,
    // because an image of height 0 is null and can't be painted on.
    const int height = qMax(1, width * screen.height() / screen.width());
    QImage out(width, height, QImage::Format_ARGB32_Premultiplied);
    out.fill(Look::background);
    QPainter p(&out);
    paint(p, QRectF(0, 0, width, height).adjusted(2, 2, -2, -2), result);
    return out;
}

} // namespace AimPicture

AimPictureWidget::AimPictureWidget(const AimResult &result, QWidget *parent)
    : QWidget(parent), result(result)
{
    setMinimumSize(360, 200);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // Tells layouts that the height depends on the width, so they can ask heightForWidth and keep
    // the screen's shape.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

QSize AimPictureWidget::sizeHint() const
{
    return QSize(640, heightForWidth(640));
}

int AimPictureWidget::heightForWidth(int width) const
{
    // isEmpty is true when either side is zero or less, so the fallback also protects the division
    // below.
    const QSize screen = result.screen.isEmpty() ? QSize(16, 9) : result.screen;
    return width * screen.height() / screen.width();
}

void AimPictureWidget::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    AimPicture::paint(p, QRectF(rect()).adjusted(2, 2, -2, -2), result);
}
