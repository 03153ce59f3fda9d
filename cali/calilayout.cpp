// Keeps the calibration window's panels, value rows and logo clear of each other and of the
// targets. On a large screen the texts' own places already are; on a small one (a 1366 x 768
// laptop, a 1024 x 600 netbook) the help panel would cover the last value rows, the logo and
// the bottom target, and the value rows would run into the left target. Only what would
// overlap is moved or narrowed.
#include "appcaliwindow.h"

#include <QFontMetricsF>
#include <QGraphicsPixmapItem>
#include <QGraphicsSvgItem>
#include <QGraphicsTextItem>
#include <QImageReader>
#include <QTextDocument>

#include <algorithm>

namespace {
// Space kept between two things that must not touch, and the panels' padding (Part of the
// panel look: 32 px at the sides, 14 px above and below).
constexpr qreal kGap = 12;
constexpr qreal kPanelSide = 32;
constexpr qreal kPanelTopBottom = 14;
} // namespace

QRectF AppCaliWindow::LogoArea() const
{
    const QRectF r = scene.sceneRect();
    const int height = int(0.11 * r.height());
    const QSize source = QImageReader(QStringLiteral(":/brand/logo.png")).size();
    if (!source.isValid() || source.height() <= 0)
        return {};
    const qreal width = qreal(source.width()) * height / source.height();
    return {r.x() + r.width() - width - 28, r.y() + r.height() - height - 24, width, qreal(height)};
}

QRectF AppCaliWindow::TargetArea(const QPointF &target) const
{
    if (!crosshair)
        return {};
    const QSizeF size = crosshair->boundingRect().size() * crosshair->scale();
    return {target - QPointF(size.width(), size.height()) / 2, size};
}

QList<QRectF> AppCaliWindow::TargetAreas() const
{
    const QRectF r = scene.sceneRect();
    const qreal x0 = r.x(), y0 = r.y(), w = r.width(), h = r.height();
    return {TargetArea({x0 + w / 2, y0 + h / 2}), TargetArea({x0 + w / 2, y0}),
            TargetArea({x0 + w / 2, y0 + h}), TargetArea({x0, y0 + h / 2}),
            TargetArea({x0 + w, y0 + h / 2})};
}

qreal AppCaliWindow::ValueRowsTop(qreal rowsRight) const
{
    const QRectF r = scene.sceneRect();
    const qreal top = 0.6 * r.height();
    // The left target sits at the middle of the left edge, where the rows begin.
    const QRectF left = TargetArea({r.x(), r.y() + r.height() / 2});
    if (left.isValid() && left.right() + kGap > r.x() + 56 && left.left() < rowsRight)
        return qMax(top, left.bottom() + kGap);
    return top;
}

qreal AppCaliWindow::ValueRowsRight() const
{
    // As wide as the widest row can get, so that the panel does not move with every value.
    const QFontMetricsF metrics(valueTexts[0]->font());
    qreal widest = 0;
    for (int i = 0; i < 6; ++i)
        widest =
            std::max({widest, valueTexts[i]->boundingRect().width(),
                      metrics.horizontalAdvance(caliLabels.at(i) + QStringLiteral("-32768.9")) +
                          2 * valueTexts[i]->document()->documentMargin()});
    return scene.sceneRect().x() + 56 + widest;
}

void AppCaliWindow::KeepHelpClear(const QRectF &rows)
{
    const QRectF r = scene.sceneRect();
    const qreal cx = r.x() + r.width() / 2;
    const QRectF logo = LogoArea();
    const auto panelOf = [this] {
        return footText->sceneBoundingRect().adjusted(-kPanelSide, -kPanelTopBottom, kPanelSide,
                                                      kPanelTopBottom);
    };
    const auto place = [&](qreal centreY) {
        footText->setPos(cx - footText->boundingRect().width() / 2,
                         centreY - footText->boundingRect().height() / 2);
    };

    footText->setTextWidth(-1);
    place(0.86 * r.height());
    // Too wide where the value rows or the logo are: the text wraps to fit between them.
    const QRectF wide = panelOf();
    if ((rows.isValid() && wide.intersects(rows)) || (logo.isValid() && wide.intersects(logo))) {
        qreal half = r.width() / 2;
        if (rows.isValid())
            half = qMin(half, cx - rows.right() - kGap);
        if (logo.isValid())
            half = qMin(half, logo.left() - kGap - cx);
        const qreal textWidth = 2 * (half - kPanelSide);
        if (textWidth > 0 && textWidth < footText->boundingRect().width()) {
            footText->setTextWidth(textWidth);
            place(0.86 * r.height());
        }
    }
    // Above the bottom target.
    const QRectF bottom = TargetArea({cx, r.y() + r.height()});
    const QRectF panel = panelOf();
    if (bottom.isValid() && panel.bottom() + kGap > bottom.top())
        place(footText->sceneBoundingRect().center().y() - (panel.bottom() + kGap - bottom.top()));
}
