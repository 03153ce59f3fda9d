#include "fileiconengine.h"

#include <QFileInfo>
#include <QPainter>

FileIconEngine::FileIconEngine(const QString &path) : path(path)
{}

QIcon FileIconEngine::icon(const QString &path)
{
    return QIcon(new FileIconEngine(path));
}

const QIcon &FileIconEngine::loaded()
{
    if (file.isNull())
        file = QIcon(path);
    return file;
}

// The engine's own calls are in device pixels; the icon's take the screen's ratio into account
// unless given one. Each asks the file's icon at ratio 1 for what the engine itself is asked.
void FileIconEngine::paint(QPainter *painter, const QRect &rect, QIcon::Mode mode,
                           QIcon::State state)
{
    const qreal ratio = painter->device()->devicePixelRatio();
    painter->drawPixmap(rect, pixmap(rect.size() * ratio, mode, state));
}

QPixmap FileIconEngine::pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state)
{
    return loaded().pixmap(size, 1.0, mode, state);
}

QSize FileIconEngine::actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state)
{
    return pixmap(size, mode, state).size();
}

QList<QSize> FileIconEngine::availableSizes(QIcon::Mode mode, QIcon::State state)
{
    return loaded().availableSizes(mode, state);
}

// Asked before anything is drawn (is there an icon at all?): the file's presence answers it
// without reading the picture.
bool FileIconEngine::isNull()
{
    return file.isNull() ? !QFileInfo::exists(path) : false;
}

QString FileIconEngine::key() const
{
    return QStringLiteral("FileIconEngine");
}

QIconEngine *FileIconEngine::clone() const
{
    return new FileIconEngine(path);
}
