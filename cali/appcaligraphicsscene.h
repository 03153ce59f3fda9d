#pragma once

#include <QGraphicsScene>

// The scene of the calibration window. It keeps every key and mouse move away from the
// items: Escape becomes a close request and mouse moves become plain scene positions.
class AppCaliGraphicsScene : public QGraphicsScene
{
    Q_OBJECT

public:
    using QGraphicsScene::QGraphicsScene;

signals:
    void sceneMouseEvent(const QPointF &pos);
    void sceneKeyCloseSignal();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
};
