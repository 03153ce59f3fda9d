#pragma once

#include "scaledpicture.h"

#include <QList>
#include <QRectF>
#include <QSet>
#include <QString>
#include <QWidget>
#include <functional>

// One side of the gun, drawn from a picture file, with round hotspots on its buttons. A spot
// can be hovered by the mouse, highlighted from outside or shown as pressed by the gun.
class ProfilePic : public QWidget
{
    Q_OBJECT

public:
    struct Spot
    {
        int id;
        double x; // centre, in pixels of the source image
        double y;
    };

    ProfilePic(const QString &imagePath, const QList<ProfilePic::Spot> &spots,
               QWidget *parent = nullptr);
    ~ProfilePic() override;

    // Rich text shown when the mouse rests on a spot; the owner assigns it (may stay empty).
    std::function<QString(int)> tipFunction;

    QRectF imageRect() const;
    // Names both pictures of the gun for screen readers (the left side, then the right).
    static void nameSides(ProfilePic *left, ProfilePic *right);
    // Size of the rings against their full size: 1 on a picture shown large enough, less in
    // proportion to its shown height on a smaller one, 0 when they are too small to draw.
    double ringScale() const;
    int spotAt(const QPoint &pos) const;
    QPointF spotCentre(const Spot &spot) const;

    void setHighlight(int id);
    void setHighlightIds(const QSet<int> &ids);
    void setPressed(int id, bool pressed);
    void clearPressed();

    const QList<Spot> &spots() const { return spotList; }
    int hoveredId() const { return hovered_; }
    const QSet<int> &highlightIds() const { return highlight; }
    const QSet<int> &pressedIds() const { return pressed; }

signals:
    void hovered(int id);
    void clicked(int id);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    ScaledPicture picture;
    QList<Spot> spotList;
    int hovered_ = -1;
    QSet<int> highlight;
    QSet<int> pressed;
};
