#pragma once

#include <QPixmap>
#include <QWidget>

// Full-screen sheet that shows where to stick the IR sensors on the screen's frame.
class LiteIrGuide : public QWidget
{
    Q_OBJECT

public:
    explicit LiteIrGuide(QWidget *parent = nullptr);
    ~LiteIrGuide() override;

    QRectF imageRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    QPixmap image;
};
