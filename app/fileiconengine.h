#pragma once

#include <QIcon>
#include <QIconEngine>
#include <QString>

// An icon read from its file the first time it is drawn. The application's icon (256 x 256)
// stood decoded beside the main window's own copy of it from the start, while only windows
// with no icon of their own ever show it.
class FileIconEngine final : public QIconEngine
{
public:
    explicit FileIconEngine(const QString &path);

    // The icon of `path`, as QIcon(path) draws it, read when first drawn.
    static QIcon icon(const QString &path);

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override;
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override;
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;
    bool isNull() override;
    QString key() const override;
    QIconEngine *clone() const override;

private:
    const QIcon &loaded();

    QString path;
    QIcon file;
};
