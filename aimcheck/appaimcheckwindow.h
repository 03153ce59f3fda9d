#pragma once
// The full-screen target window of the aim check: nine targets on the player's screen, one
// at a time in a random order, three shots each. A shot is a mouse button press where the
// pointer is; the pointer itself is hidden so that only the gun's sight guides the aim.
// Escape leaves without a result. The window never closes itself: its owner does, on
// `finished` or `cancelled`.

#include "aimanalysis.h"

#include <QList>
#include <QRect>
#include <QWidget>

class QScreen;

class AppAimCheckWindow : public QWidget
{
    Q_OBJECT

public:
    // On `screen` (the primary screen when null), whose geometry is read once.
    explicit AppAimCheckWindow(QWidget *parent = nullptr, QScreen *screen = nullptr);
    ~AppAimCheckWindow() override;

    // The screen's geometry, read once at construction; targets are in its pixels.
    QRect screenRect() const { return screen; }
    // The target on show, in the window's (the screen's) pixels.
    QPointF currentTarget() const;
    int targetNumber() const { return current + 1; } // 1 to 9
    int shotsAtTarget() const;
    int retriesAtTarget() const { return retries; }
    bool lastShotMissed() const { return missed; }
    bool isDone() const { return done; }

signals:
    void finished(const AimResult &result);
    void cancelled();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void shoot(const QPointF &at);
    void hidePointer(bool hide);
    void paintTarget(class QPainter &p, const QPointF &at) const;
    void paintTexts(QPainter &p) const;

    QRect screen;
    QList<AimTarget> targets; // in the order they are shown
    int current = 0;
    int retries = 0;
    bool missed = false;
    bool done = false;
    bool pointerHidden = false;
};
