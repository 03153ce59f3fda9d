#include "app_common.h"
#include "testmain.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTest>

// The board pictures are generated from the pin positions; these checks make sure every pin the
// catalogue places can be lit up in its board's picture the way the pin editor and the boards
// viewer do it: find id="SV_pinN", turn the first "opacity:0" after it into "opacity:1".
class tst_boardpics : public QObject
{
    Q_OBJECT

private:
    static QString pictureOf(const QString &boardId)
    {
        const bool known = App_Common::SVPresets.boardLayouts.contains(boardId);
        return QStringLiteral(":/boardPics/") + (known ? boardId : QStringLiteral("generic"));
    }
    static QByteArray readAll(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static bool placed(unsigned pos)
    {
        const unsigned side = pos & SV_Const::posSideMask;
        return side == SV_Const::posLeft || side == SV_Const::posRight ||
               side == SV_Const::posCenter;
    }
    static QImage render(const QByteArray &svg)
    {
        QSvgRenderer r(svg);
        QImage img(r.defaultSize(), QImage::Format_ARGB32);
        img.fill(Qt::transparent);
        QPainter p(&img);
        r.render(&p);
        return img;
    }

private slots:
    void pictures_data()
    {
        QTest::addColumn<QString>("board");
        for (auto it = App_Common::SVPresets.boardPositions.cbegin();
             it != App_Common::SVPresets.boardPositions.cend(); ++it)
            QTest::newRow(qPrintable(it.key())) << it.key();
        QTest::newRow("unknown board") << QStringLiteral("someFutureBoard");
    }

    void pictures()
    {
        QFETCH(QString, board);
        const QByteArray svg = readAll(pictureOf(board));
        QVERIFY2(!svg.isEmpty(), qPrintable(pictureOf(board)));
        QVERIFY(QSvgRenderer(svg).isValid());
    }

    void everyPlacedPinHasItsHighlight_data()
    {
        QTest::addColumn<QString>("board");
        QTest::addColumn<int>("pin");
        for (auto it = App_Common::SVPresets.boardPositions.cbegin();
             it != App_Common::SVPresets.boardPositions.cend(); ++it) {
            for (int p = 0; p < it.value().size(); ++p) {
                if (placed(it.value().at(p)))
                    QTest::addRow("%s GPIO%d", qPrintable(it.key()), p) << it.key() << p;
            }
        }
    }

    void everyPlacedPinHasItsHighlight()
    {
        QFETCH(QString, board);
        QFETCH(int, pin);
        const QByteArray svg = readAll(pictureOf(board));
        const QByteArray id = "id=\"SV_pin" + QByteArray::number(pin) + '"';
        const int at = svg.indexOf(id);
        QVERIFY2(at >= 0, id.constData());
        QCOMPARE(svg.indexOf(id, at + 1), -1);
        // The style follows the id directly, so the first "opacity:0" after it is this element's.
        const int op = svg.indexOf("opacity:0", at);
        QCOMPARE(svg.mid(at + id.size(), op - at - id.size()), QByteArray(" style=\""));

        QByteArray lit = svg;
        lit[op + 8] = '1';
        QSvgRenderer litRenderer(lit);
        QVERIFY(litRenderer.isValid());
        const QRectF bounds = litRenderer.boundsOnElement("SV_pin" + QString::number(pin));
        QVERIFY(!bounds.isEmpty());
        QVERIFY(QRectF(QPointF(0, 0), litRenderer.defaultSize()).contains(bounds));

        // Lit, the element changes the picture inside its bounds and nowhere else.
        const QImage plain = render(svg), shown = render(lit);
        const QRect inside = bounds.toAlignedRect().adjusted(-2, -2, 2, 2);
        bool changedInside = false;
        for (int y = 0; y < plain.height(); ++y) {
            for (int x = 0; x < plain.width(); ++x) {
                if (plain.pixel(x, y) == shown.pixel(x, y))
                    continue;
                QVERIFY2(inside.contains(x, y), qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
                changedInside = true;
            }
        }
        QVERIFY(changedInside);
    }

    // A highlight for a pin the catalogue does not place would light up a pad nobody can pick.
    void noHighlightForUnplacedPins_data() { pictures_data(); }
    void noHighlightForUnplacedPins()
    {
        QFETCH(QString, board);
        const QString usedKey =
            App_Common::SVPresets.boardLayouts.contains(board) ? board : QStringLiteral("generic");
        const QList<unsigned> positions = App_Common::SVPresets.boardPositions.value(usedKey);
        const QByteArray svg = readAll(pictureOf(board));
        for (int p = 0; p < 64; ++p) {
            const bool has = svg.contains("id=\"SV_pin" + QByteArray::number(p) + '"');
            QCOMPARE(has, p < positions.size() && placed(positions.at(p)));
        }
    }
};

ZELTA_TEST_MAIN(tst_boardpics)
#include "tst_boardpics.moc"
