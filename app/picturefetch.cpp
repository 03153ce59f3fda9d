/*
 * Keeps one table of unfinished or untaken decodes, keyed by path: start() adds a future, and
 * take() removes it and blocks on its result.
 */
#include "picturefetch.h"

#include <QFuture>
#include <QHash>
#include <QImageReader>
#include <QtConcurrent/QtConcurrentRun>

namespace {

QImage decoded(const QString &path)
{
    QImage picture = QImageReader(path).read();
    if (picture.hasAlphaChannel())
        picture.convertTo(QImage::Format_ARGB32_Premultiplied);
    return picture;
}

QHash<QString, QFuture<QImage>> &underWay()
{
    static QHash<QString, QFuture<QImage>> fetches;
    return fetches;
}

} // namespace

void PictureFetch::start(const QString &path)
{
    if (!underWay().contains(path))
        underWay().insert(path, QtConcurrent::run(decoded, path));
}

QImage PictureFetch::take(const QString &path)
{
    // An unknown path gives a default future, which is not valid, so the picture is decoded here.
    QFuture<QImage> fetch = underWay().take(path);
    return fetch.isValid() ? fetch.result() : decoded(path);
}
