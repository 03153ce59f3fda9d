// Pictures decoded on a worker are the pictures a pixmap loads from the same file, whether the
// decoding was started ahead or not, and each start serves one take.
#include "picturefetch.h"
#include "testmain.h"

#include <QPixmap>
#include <QtTest>

class tst_PictureFetch : public QObject
{
    Q_OBJECT

private slots:
    void sameAsAPixmap_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("ahead");
        for (const char *path : {":/lite/perfil_izquierda.png", ":/lite/perfil_derecha.png",
                                 ":/brand/logo.png", ":/icon/icon.png"}) {
            QTest::newRow(QByteArray(path).append(" started ahead").constData()) << path << true;
            QTest::newRow(QByteArray(path).append(" taken at once").constData()) << path << false;
        }
    }
    void sameAsAPixmap()
    {
        QFETCH(QString, path);
        QFETCH(bool, ahead);
        if (ahead)
            PictureFetch::start(path);
        const QImage fetched = PictureFetch::take(path);
        QVERIFY(!fetched.isNull());
        const QImage loaded = QPixmap(path).toImage();
        QCOMPARE(QPixmap::fromImage(fetched).toImage(), loaded);
    }

    void oneTakePerStart()
    {
        const QString path = QStringLiteral(":/brand/logo.png");
        PictureFetch::start(path);
        PictureFetch::start(path); // under way: not started twice
        const QImage first = PictureFetch::take(path);
        const QImage second = PictureFetch::take(path); // nothing left: decoded now
        QCOMPARE(second, first);
        QVERIFY(first.constBits() != second.constBits());
    }

    void aMissingFileGivesNothing()
    {
        PictureFetch::start(QStringLiteral(":/no/such.png"));
        QVERIFY(PictureFetch::take(QStringLiteral(":/no/such.png")).isNull());
    }
};

ZELTA_TEST_MAIN(tst_PictureFetch)
#include "tst_picturefetch.moc"
