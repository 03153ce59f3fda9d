#pragma once

#include <QImage>
#include <QString>

// Bitmaps of the resources decoded away from the window thread. A picture of the window's
// first frame is asked for as early as it is known (the app's start, its widget's
// construction) and taken when it is first drawn: the decoding, several milliseconds for each
// gun picture, runs on a worker while the window thread builds the window. Window thread only.
namespace PictureFetch {
// Starts decoding `path` on the application's thread pool, unless its decoding is under way.
void start(const QString &path);
// The picture in `path` as a pixmap holds it (premultiplied alpha): the decoding started for
// it, waited for if it has not finished, or else one made now. Each start serves one take:
// the decoded picture is the caller's and nothing keeps a copy.
QImage take(const QString &path);
} // namespace PictureFetch
