#pragma once

#include <QEvent>
#include <QObject>

// Counts the paint events a widget receives, to check that unchanged state costs no repaint.
class PaintCounter : public QObject
{
public:
    explicit PaintCounter(QObject *watched) : QObject(watched)
    {
        watched->installEventFilter(this);
    }
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++count;
        return false;
    }
};
