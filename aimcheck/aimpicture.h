#pragma once
// The picture of a result: the screen in small, each target with an arrow to the mean of its
// shots and the shots as dots, coloured by how far off they are. One painter serves the
// result window and the saved PNG.

#include "aimanalysis.h"

#include <QImage>
#include <QWidget>

class QPainter;

namespace AimPicture {

QColor gradeColour(AimGrade grade);
// Paints into `area`, keeping the screen's proportions (centred in it).
void paint(QPainter &p, const QRectF &area, const AimResult &result);
// The picture alone, `width` pixels wide.
QImage image(const AimResult &result, int width = 1280);

} // namespace AimPicture

class AimPictureWidget : public QWidget
{
    Q_OBJECT

public:
    explicit AimPictureWidget(const AimResult &result, QWidget *parent = nullptr);
    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    AimResult result;
};
