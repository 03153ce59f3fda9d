// The gun's pictures as the windows draw them. They are kept drawn at the size they are shown
// at instead of decoded whole, and must come out pixel for pixel as drawing the file straight
// into the widget did: at every size a window gives them, after every resize, at the screen's
// device pixel ratio (this program runs at 1 and at 2).
#include "profilepic.h"
#include "scaledpicture.h"
#include "sharppicture.h"
#include "testmain.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QtTest>

namespace {

const QString kLeft = QStringLiteral(":/lite/perfil_izquierda.png");
const QString kRight = QStringLiteral(":/lite/perfil_derecha.png");

QImage shot(QWidget &widget)
{
    return widget.grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// The widget's ground alone, as a picture that is missing leaves it.
QImage groundOf(const QSize &size)
{
    ProfilePic missing(QStringLiteral(":/lite/no-such-picture.png"), {});
    missing.setMinimumHeight(0);
    missing.resize(size);
    return shot(missing);
}

// What painting the file straight into the widget gives: the picture decoded whole and scaled
// into its rectangle or, where the screen has more pixels for it than the file, its source
// drawn at the screen's ratio.
QImage drawnStraight(const ProfilePic &pic, const QString &file)
{
    QImage out = groundOf(pic.size());
    const qreal ratio = pic.devicePixelRatioF();
    const QRectF target = pic.imageRect();
    QPixmap picture(file);
    if (target.width() * ratio > picture.width())
        picture = SharpPicture::rendered(file, target.size().toSize(), ratio);
    QPainter p(&out);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawPixmap(target, picture, QRectF(picture.rect()));
    return out;
}

// Sizes the windows give the pictures (the home's at 1920 x 1080 and after a gun connects,
// the guide's, a squeezed screen's) and odd ones that leave the picture on a fraction of a
// pixel; the largest is drawn from the source even at ratio 1.
const QList<QSize> kSizes = {QSize(434, 220), QSize(433, 217), QSize(405, 400), QSize(517, 333),
                             QSize(300, 190), QSize(802, 572), QSize(1000, 700)};

} // namespace

class TestGunPictures : public QObject
{
    Q_OBJECT

private slots:
    void drawsAsTheFileStraight_data();
    void drawsAsTheFileStraight();
    void resizedDrawsTheNewSize_data();
    void resizedDrawsTheNewSize();
    void goneWhileRedrawing();
    void sizeIsTheFilesWithoutDecoding_data();
    void sizeIsTheFilesWithoutDecoding();
    void spotsStayOnTheButtons();
};

void TestGunPictures::drawsAsTheFileStraight_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QSize>("size");
    for (const QString &file : {kLeft, kRight})
        for (const QSize &size : kSizes)
            QTest::addRow("%s %dx%d", file == kLeft ? "left" : "right", size.width(), size.height())
                << file << size;
}

void TestGunPictures::drawsAsTheFileStraight()
{
    QFETCH(QString, file);
    QFETCH(QSize, size);
    ProfilePic pic(file, {});
    pic.setMinimumHeight(0); // as the home page lets them shrink
    pic.resize(size);
    const QImage got = shot(pic);
    QCOMPARE(got.devicePixelRatio(), pic.devicePixelRatioF());
    QCOMPARE(got, drawnStraight(pic, file));
    // Drawn again from what it kept (a repaint without a resize), the same.
    QCOMPARE(shot(pic), got);
}

void TestGunPictures::resizedDrawsTheNewSize_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("left") << kLeft;
    QTest::newRow("right") << kRight;
}

// One widget through every size and back: a resize first shows the last drawing stretched,
// then the one made for the new size, never what it kept from another size.
void TestGunPictures::resizedDrawsTheNewSize()
{
    QFETCH(QString, file);
    ProfilePic pic(file, {});
    pic.setMinimumHeight(0); // as the home page lets them shrink
    QList<QSize> sizes = kSizes;
    sizes << kSizes.first() << QSize(434, 221);
    for (int i = 0; i < sizes.size(); ++i) {
        pic.resize(sizes.at(i));
        const QImage straight = drawnStraight(pic, file);
        const QString size = QStringLiteral("%1 x %2").arg(pic.width()).arg(pic.height());
        // The first drawing is made as it is painted; after a resize the paint decodes nothing,
        // and the new drawing comes in a turn of the event loop of its own.
        QVERIFY2((shot(pic) == straight) == (i == 0), qPrintable(size));
        QTRY_VERIFY2(shot(pic) == straight, qPrintable(size));
    }
    // Moved by whole pixels (the window grew by two), the drawing it has is the one.
    const QRectF was = pic.imageRect();
    pic.resize(pic.width() + 2, pic.height());
    QCOMPARE(pic.imageRect().size(), was.size());
    QCOMPARE(shot(pic), drawnStraight(pic, file));
}

// Resized and let go before its new drawing's turn came: nothing is left to call, and the next
// picture draws as it should.
void TestGunPictures::goneWhileRedrawing()
{
    for (int i = 0; i < 3; ++i) {
        auto *pic = new ProfilePic(kRight, {});
        pic->setMinimumHeight(0);
        pic->resize(kSizes.first());
        pic->grab();
        pic->resize(kSizes.at(1));
        pic->grab();
        delete pic;
    }
    ProfilePic pic(kRight, {});
    pic.setMinimumHeight(0);
    pic.resize(kSizes.at(2));
    QCOMPARE(shot(pic), drawnStraight(pic, kRight));
    pic.resize(kSizes.at(3));
    const QImage straight = drawnStraight(pic, kRight);
    QTRY_VERIFY(shot(pic) == straight);
}

void TestGunPictures::sizeIsTheFilesWithoutDecoding_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QSize>("expected");
    QTest::newRow("left") << kLeft << QSize(794, 564);
    QTest::newRow("right") << kRight << QSize(897, 687);
    QTest::newRow("missing") << QStringLiteral(":/lite/no-such-picture.png") << QSize();
}

void TestGunPictures::sizeIsTheFilesWithoutDecoding()
{
    QFETCH(QString, file);
    QFETCH(QSize, expected);
    const ScaledPicture picture(file);
    QCOMPARE(picture.sourceSize(), expected);
    if (!expected.isEmpty())
        QCOMPARE(picture.sourceSize(), QPixmap(file).size());
    QCOMPARE(picture.isNull(), expected.isEmpty());
}

// The spots are placed in the file's pixels: they sit where the buttons are drawn, whatever
// the size (the home's left picture, its A button and trigger).
void TestGunPictures::spotsStayOnTheButtons()
{
    ProfilePic pic(kLeft, {{1, 126, 218}, {0, 521, 248}});
    pic.setMinimumHeight(0);
    const QSize whole = QPixmap(kLeft).size();
    for (const QSize &size : kSizes) {
        pic.resize(size);
        const QRectF r = pic.imageRect();
        const double scale = r.width() / whole.width();
        QCOMPARE(r.height(), whole.height() * scale);
        for (const ProfilePic::Spot &spot : pic.spots()) {
            const QPointF centre(r.left() + spot.x * scale, r.top() + spot.y * scale);
            QCOMPARE(pic.spotCentre(spot), centre);
            QCOMPARE(pic.spotAt(centre.toPoint()), spot.id);
        }
    }
}

ZELTA_TEST_MAIN(TestGunPictures)
#include "tst_gunpictures.moc"
