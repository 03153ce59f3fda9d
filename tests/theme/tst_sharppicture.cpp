// The pictures made for a device pixel ratio: at 1 exactly the bitmaps scaled as before, above
// it a picture with that many more pixels, drawn from the bitmap or from its SVG source, which
// must be the same picture.
#include "sharppicture.h"
#include "testmain.h"

#include <QImage>
#include <QPixmap>
#include <QtTest>

#include <cmath>

namespace {

// Mean difference per channel (0-255) of two pictures of one size, over their pixels'
// premultiplied colours, so that what is fully transparent counts the same in both.
double meanDifference(const QImage &a, const QImage &b)
{
    const QImage x = a.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage y = b.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (x.size() != y.size() || x.isNull())
        return 255;
    double sum = 0;
    for (int row = 0; row < x.height(); ++row)
        for (int col = 0; col < x.width(); ++col) {
            const QRgb p = x.pixel(col, row), q = y.pixel(col, row);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
                   std::abs(qBlue(p) - qBlue(q)) + std::abs(qAlpha(p) - qAlpha(q));
        }
    return sum / (4.0 * x.width() * x.height());
}

// What `picture` (made at some ratio) looks like at its logical size.
QImage atLogicalSize(const QPixmap &picture, const QSize &logical)
{
    return picture.toImage().scaled(logical, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QPixmap made(const QString &bitmap, bool byHeight, int length, qreal ratio)
{
    return byHeight ? SharpPicture::toHeight(bitmap, length, ratio)
                    : SharpPicture::toWidth(bitmap, length, ratio);
}

QPixmap asBefore(const QString &bitmap, bool byHeight, int length)
{
    const QPixmap pixmap(bitmap);
    return byHeight ? pixmap.scaledToHeight(length, Qt::SmoothTransformation)
                    : pixmap.scaledToWidth(length, Qt::SmoothTransformation);
}

} // namespace

class TestSharpPicture : public QObject
{
    Q_OBJECT

private slots:
    void ratioOneIsTheBitmapAsBefore_data();
    void ratioOneIsTheBitmapAsBefore();
    void aboveOneHasThePixelsAndThePicture_data();
    void aboveOneHasThePixelsAndThePicture();
    void everySourceIsItsBitmap_data();
    void everySourceIsItsBitmap();
    void withoutSourceStaysTheBitmap();
    void decodedIsTheBitmap_data();
    void decodedIsTheBitmap();
};

void TestSharpPicture::ratioOneIsTheBitmapAsBefore_data()
{
    QTest::addColumn<QString>("bitmap");
    QTest::addColumn<bool>("byHeight");
    QTest::addColumn<int>("length");
    // The header's logo, the calibration window's at 1080 and 600 lines, the sight tip.
    QTest::newRow("logo, header") << ":/brand/logo.png" << true << 48;
    QTest::newRow("logo, calibration 1080") << ":/brand/logo.png" << true << 118;
    QTest::newRow("logo, calibration 600") << ":/brand/logo.png" << true << 66;
    QTest::newRow("sight tip") << ":/lite/mira.png" << false << 360;
}

void TestSharpPicture::ratioOneIsTheBitmapAsBefore()
{
    QFETCH(QString, bitmap);
    QFETCH(bool, byHeight);
    QFETCH(int, length);
    const QPixmap picture = made(bitmap, byHeight, length, 1.0);
    QCOMPARE(picture.devicePixelRatio(), 1.0);
    QCOMPARE(picture.toImage(), asBefore(bitmap, byHeight, length).toImage());
}

void TestSharpPicture::aboveOneHasThePixelsAndThePicture_data()
{
    QTest::addColumn<QString>("bitmap");
    QTest::addColumn<bool>("byHeight");
    QTest::addColumn<int>("length");
    QTest::addColumn<qreal>("ratio");
    for (const qreal ratio : {1.5, 2.0, 3.0}) {
        const QByteArray at = " at " + QByteArray::number(ratio);
        QTest::newRow("logo, header" + at) << ":/brand/logo.png" << true << 48 << ratio;
        QTest::newRow("logo, calibration" + at) << ":/brand/logo.png" << true << 118 << ratio;
        QTest::newRow("sight tip" + at) << ":/lite/mira.png" << false << 360 << ratio;
    }
}

// The logical size stays the one shown at ratio 1; the pixels grow with the ratio; and it is
// the same picture (not, say, an empty one or another source's).
void TestSharpPicture::aboveOneHasThePixelsAndThePicture()
{
    QFETCH(QString, bitmap);
    QFETCH(bool, byHeight);
    QFETCH(int, length);
    QFETCH(qreal, ratio);
    const QPixmap before = asBefore(bitmap, byHeight, length);
    const QPixmap picture = made(bitmap, byHeight, length, ratio);
    QCOMPARE(picture.devicePixelRatio(), ratio);
    QCOMPARE(picture.size(), before.size() * ratio);
    const double difference =
        meanDifference(atLogicalSize(picture, before.size()), before.toImage());
    QVERIFY2(difference < 6, qPrintable(QString::number(difference)));
}

void TestSharpPicture::everySourceIsItsBitmap_data()
{
    QTest::addColumn<QString>("bitmap");
    for (const char *bitmap : {":/brand/logo.png", ":/lite/mira.png", ":/lite/perfil_izquierda.png",
                               ":/lite/perfil_derecha.png"})
        QTest::newRow(bitmap) << QString::fromLatin1(bitmap);
}

// Each listed source is embedded and renders the picture its bitmap was made from.
void TestSharpPicture::everySourceIsItsBitmap()
{
    QFETCH(QString, bitmap);
    QVERIFY(!SharpPicture::sourceOf(bitmap).isEmpty());
    const QPixmap pixmap(bitmap);
    QVERIFY(!pixmap.isNull());
    const QSize half = pixmap.size() / 2;
    const QPixmap rendered = SharpPicture::rendered(bitmap, half, 2.0);
    QCOMPARE(rendered.devicePixelRatio(), 2.0);
    QCOMPARE(rendered.size(), half * 2);
    const QImage expected =
        pixmap.toImage().scaled(half, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const double difference = meanDifference(atLogicalSize(rendered, half), expected);
    QVERIFY2(difference < 6, qPrintable(QString::number(difference)));
}

// A bitmap with no source, asked for more pixels than it has, is scaled as at ratio 1 rather
// than blown up; one that has them is scaled down to them.
void TestSharpPicture::withoutSourceStaysTheBitmap()
{
    const QString icon = QStringLiteral(":/icon/edit.png"); // 64 x 64, no source embedded
    QVERIFY(SharpPicture::sourceOf(icon).isEmpty());
    const QPixmap big = SharpPicture::toHeight(icon, 48, 2.0);
    QCOMPARE(big.devicePixelRatio(), 1.0);
    QCOMPARE(big.toImage(), asBefore(icon, true, 48).toImage());
    const QPixmap small = SharpPicture::toHeight(icon, 24, 2.0);
    QCOMPARE(small.devicePixelRatio(), 2.0);
    QCOMPARE(small.size(), QSize(48, 48));
}

void TestSharpPicture::decodedIsTheBitmap_data()
{
    QTest::addColumn<QString>("bitmap");
    for (const char *bitmap :
         {":/brand/logo.png", ":/lite/mira.png", ":/lite/perfil_izquierda.png",
          ":/lite/perfil_derecha.png", ":/lite/guia_ir.png", ":/icon/edit.png"})
        QTest::newRow(bitmap) << QString::fromLatin1(bitmap);
    QTest::newRow("missing") << QStringLiteral(":/lite/no-such-picture.png");
}

// Decoded outside the pixmap cache, a bitmap is the very pixmap loading it gives: the same
// pixels in the same format, so that everything drawn from it stays the same.
void TestSharpPicture::decodedIsTheBitmap()
{
    QFETCH(QString, bitmap);
    const QPixmap decoded = SharpPicture::decoded(bitmap);
    const QPixmap loaded(bitmap);
    QCOMPARE(decoded.isNull(), loaded.isNull());
    QCOMPARE(decoded.size(), loaded.size());
    QCOMPARE(decoded.hasAlphaChannel(), loaded.hasAlphaChannel());
    QCOMPARE(decoded.toImage(), loaded.toImage());
    QCOMPARE(decoded.toImage().format(), loaded.toImage().format());
}

ZELTA_TEST_MAIN(TestSharpPicture)
#include "tst_sharppicture.moc"
