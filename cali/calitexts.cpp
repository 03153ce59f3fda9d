// Typography of the calibration window: sizes by screen class, colours and the stage layout.
#include "appcaliwindow.h"
#include "lookpalette.h"
#include "screenclass.h"

#include <QBrush>
#include <QGraphicsEllipseItem>
#include <QGraphicsRectItem>
#include <QGraphicsTextItem>
#include <QPen>

namespace {

// The stage colours, by their use here.
const QColor &cream = Look::cream;
// These are references, not copies: copying a colour while another file's constants may not be
// initialised yet would be an order risk, and a reference follows the palette's object.
const QColor &amber = Look::accent;
const QColor &greyBeige = Look::greyBeige;
const QColor &dotGrey = Look::dimmed;
const QColor &warningRed = Look::warning;
const QColor &backplate = Look::background;

// Moves a text item so that its box is centred horizontally on cx, its top at y.
void placeCentred(QGraphicsTextItem *item, qreal cx, qreal y)
{
    // The position is the item's top-left corner, hence half the width comes off: a box 300 wide
    // centred on 960 starts at 810. Font and text must be set first, since they decide the width.
    item->setPos(cx - item->boundingRect().width() / 2, y);
}

QString centredParagraph(const QString &html)
{
    return QStringLiteral("<p align=\"center\">") + html + QStringLiteral("</p>");
}

} // namespace

int AppCaliWindow::GetTextScale(const int &kind)
{
    // Rows are the kind asked for, columns the screen class, so a size grows from left to right.
    // Kind 0 on class 2 gives 18, which the stage title raises to 30.
    static const int table[4][4] = {
        {14, 16, 18, 20}, // large text
        {12, 14, 16, 18}, // medium text
        {10, 12, 14, 16}, // small text
        {2, 3, 3, 4},     // crosshair scale
    };
    // A negative class means it is not worked out yet. The first call settles it from the scene's
    // height and later calls reuse it, so the scene rectangle must be set before any text is
    // sized. The class is used unchecked as a column index and must lie in 0 to 3.
    if (screenClass < 0)
        screenClass = ScreenClassOf(int(scene.sceneRect().height()));
    if (kind < 0 || kind > 3)
        return 0;
    return table[kind][screenClass];
}

void AppCaliWindow::StyleCaliTexts()
{
    // The blanket cream comes first because the stage then gives its title, body and help their
    // own colours; in the other order it would wipe them out.
    const QList<QGraphicsItem *> items = scene.items();
    for (QGraphicsItem *item : items) {
        if (item->type() == QGraphicsTextItem::Type)
            static_cast<QGraphicsTextItem *>(item)->setDefaultTextColor(cream);
    }
    if (mode == 0)
        ApplyCaliTexts(0);
}

void AppCaliWindow::ApplyCaliTexts(int stage)
{
    if (mode != 0 || stage < 0 || stage > 6)
        return;

    const QRectF r = scene.sceneRect();
    const qreal cx = r.x() + r.width() / 2;
    // The title is centred on this height rather than started there: on a scene 1080 high it is
    // 237.6, or 162 for stage 6, which also hides the progress dots.
    const qreal titleCentreY = (stage == 6 ? 0.15 : 0.22) * r.height();
    const StageTexts texts = TextsOfStage(stage);

    for (int i = 0; i < 5; ++i) {
        QGraphicsEllipseItem *dot = progressDots[i];
        dot->setVisible(stage != 6);
        const bool filled = i < texts.filledDots;
        dot->setBrush(filled ? QBrush(amber) : QBrush(Qt::NoBrush));
        dot->setPen(QPen(filled ? amber : dotGrey, 2, Qt::SolidLine));
    }

    titleText->setFont(BrandFont(GetTextScale(0) + 12, true));
    titleText->setDefaultTextColor(texts.warning ? warningRed : amber);
    titleText->setPlainText(texts.title);
    // Measured only now, because the box depends on the font and text just set.
    const QRectF titleBox = titleText->boundingRect();
    titleText->setPos(cx - titleBox.width() / 2, titleCentreY - titleBox.height() / 2);

    bodyText->setFont(BrandFont(GetTextScale(1) + 6, false));
    bodyText->setDefaultTextColor(texts.warning ? warningRed : cream);
    bodyText->setHtml(centredParagraph(texts.instruction));
    placeCentred(bodyText, cx, titleText->y() + titleText->boundingRect().height());

    // The rows first: the help text keeps clear of them.
    const QRectF rows = ApplyValueRows(stage);

    footText->setFont(BrandFont(GetTextScale(2) + 3, false));
    footText->setDefaultTextColor(greyBeige);
    footText->setHtml(centredParagraph(texts.help));
    // The help has its final font and text by now, so its size is settled before it is fitted
    // around the rows. At stage 0 the rows are hidden and their rectangle is empty.
    KeepHelpClear(rows);

    // The panels sit at 1, so the texts stay above them even though a panel may join the scene
    // later.
    titleText->setZValue(2);
    bodyText->setZValue(2);
    footText->setZValue(2);

    // Both texts must be in their final place here, as the panel is sized from their scene boxes.
    ApplyBackplate(titleBackplate,
                   titleText->sceneBoundingRect().united(bodyText->sceneBoundingRect()));
    if (!texts.help.isEmpty())
        ApplyBackplate(helpBackplate, footText->sceneBoundingRect());
    else if (helpBackplate)
        helpBackplate->hide();
}

// Panels are made on first use and then only moved, so repeated stages never pile them up.
void AppCaliWindow::ApplyBackplate(QGraphicsRectItem *&panel, const QRectF &covered)
{
    // The pointer is passed by reference, so the new panel is stored in the caller's member and
    // found again at the next stage.
    if (!panel) {
        panel = new QGraphicsRectItem;
        panel->setPen(Qt::NoPen);
        panel->setBrush(backplate);
        panel->setZValue(1);
        scene.addItem(panel);
    }
    // The panel itself stays at the scene origin, so scene coordinates can serve as its rectangle.
    // A text box of 400 x 100 gets a panel of 464 x 128.
    panel->setRect(covered.adjusted(-32, -14, 32, 14));
    panel->show();
}

QRectF AppCaliWindow::ApplyValueRows(int stage)
{
    const QRectF r = scene.sceneRect();
    for (int i = 0; i < 6; ++i) {
        valueTexts[i]->setFont(BrandFont(GetTextScale(2) + 2, false));
        valueTexts[i]->setDefaultTextColor(greyBeige);
        // Only stage 0 writes the plain labels; later stages leave the text alone, so values put
        // in the rows survive a stage change.
        if (stage == 0)
            valueTexts[i]->setPlainText(caliLabels.at(i));
    }
    // The first row's height spaces all six rows, with 28 as the fallback for a box less than 1
    // high. At a pitch of 28 the block is 168 high.
    const int firstHeight = int(valueTexts[0]->boundingRect().height());
    const int pitch = firstHeight >= 1 ? firstHeight : 28;
    const qreal right = ValueRowsRight();
    const qreal top = ValueRowsTop(right);
    for (int i = 0; i < 6; ++i) {
        valueTexts[i]->setPos(r.x() + 56, top + i * pitch);
        valueTexts[i]->setVisible(stage != 0);
    }
    if (stage == 0)
        return {};
    return QRectF(QPointF(r.x() + 56, top), QPointF(right, top + 6 * pitch));
}
