// The application's icon read from its file when first drawn: what it draws, at every size a
// window or a task bar asks for, is what the icon read at once draws.
#include "fileiconengine.h"
#include "testmain.h"

#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QtTest>

namespace {
const QString kIcon = QStringLiteral(":/icon/icon.png");
}

class tst_FileIcon : public QObject
{
    Q_OBJECT

private slots:
    void drawsAsTheFile_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<qreal>("ratio");
        for (const int side : {16, 24, 32, 48, 64, 128, 256, 512})
            for (const qreal ratio : {1.0, 2.0})
                QTest::addRow("%d at %g", side, ratio) << QSize(side, side) << ratio;
    }
    void drawsAsTheFile()
    {
        QFETCH(QSize, size);
        QFETCH(qreal, ratio);
        const QIcon lazy = FileIconEngine::icon(kIcon), read(kIcon);
        QVERIFY(!lazy.isNull());
        QCOMPARE(lazy.availableSizes(), read.availableSizes());
        QCOMPARE(lazy.actualSize(size), read.actualSize(size));
        QCOMPARE(lazy.pixmap(size).toImage(), read.pixmap(size).toImage());
        QCOMPARE(lazy.pixmap(size, ratio).toImage(), read.pixmap(size, ratio).toImage());
        QCOMPARE(lazy.pixmap(size, QIcon::Disabled).toImage(),
                 read.pixmap(size, QIcon::Disabled).toImage());
        QImage a(size, QImage::Format_ARGB32_Premultiplied), b(size, a.format());
        a.fill(Qt::transparent);
        b.fill(Qt::transparent);
        {
            QPainter p(&a);
            lazy.paint(&p, QRect(QPoint(), size));
        }
        {
            QPainter p(&b);
            read.paint(&p, QRect(QPoint(), size));
        }
        QCOMPARE(a, b);
    }

    void missingFileIsNoIcon()
    {
        const QIcon missing = FileIconEngine::icon(QStringLiteral(":/icon/no-such-icon.png"));
        QVERIFY(missing.isNull());
        QVERIFY(missing.pixmap(32).isNull());
        QVERIFY(missing.availableSizes().isEmpty());
    }

    // Copied, as windows and QIcon copies do, it is still the same icon.
    void copiesDrawTheSame()
    {
        const QIcon lazy = FileIconEngine::icon(kIcon);
        QIcon copy = lazy;
        copy.detach();
        QCOMPARE(copy.pixmap(48).toImage(), QIcon(kIcon).pixmap(48).toImage());
    }
};

ZELTA_TEST_MAIN(tst_FileIcon)
#include "tst_fileicon.moc"
