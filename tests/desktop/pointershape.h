#pragma once

#include <QCursor>
#include <QGuiApplication>

// The pointer the application shows everywhere: the top override cursor (the theme's reticle
// is one, a bitmap cursor; the aim check's blank one goes on top of it).
inline Qt::CursorShape overrideShape()
{
    const QCursor *c = QGuiApplication::overrideCursor();
    return c ? c->shape() : Qt::ArrowCursor;
}
