#pragma once

#include <QPointF>
#include <QWidget>

// An analog stick's position as a dot in a circle (0..255 per axis, 128 centre, larger Y up).
class StickView : public QWidget
{
    Q_OBJECT

public:
    explicit StickView(QWidget *parent = nullptr);
    ~StickView() override;

    void setPos(int x, int y, bool active);

    int stickX() const { return x; }
    int stickY() const { return y; }
    bool isActive() const { return active; }
    QPointF dotCentre() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int x = 128;
    int y = 128;
    bool active = false;
};
