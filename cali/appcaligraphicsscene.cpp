/*
 * Neither handler calls its base version, so keys and moves end here and leave only as signals.
 */
#include "appcaligraphicsscene.h"

#include <QGraphicsSceneMouseEvent>
#include <QKeyEvent>

void AppCaliGraphicsScene::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape)
        emit sceneKeyCloseSignal();
}

void AppCaliGraphicsScene::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    emit sceneMouseEvent(event->scenePos());
}
