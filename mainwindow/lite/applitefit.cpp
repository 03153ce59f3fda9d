// The simplified interface on small screens: the windows take the screen's free area when it
// is smaller than their usual size, and the gun pictures give up height first, so the rows,
// tiles and buttons around them keep theirs.
#include "guiwindow.h"

#include "litefilter.h"
#include "litehome.h"
#include "litepagedialog.h"
#include "profilepic.h"
#include "screenfit.h"
#include "guiwindowform.h"
#include "zeltabuttonguide.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

namespace {
const QSize kMainSize(1080, 820);
const QSize kPageSize(1100, 860);
// The pictures' minimum heights on a screen that fits the windows.
constexpr int kHomePicture = 190;
constexpr int kGuidePicture = 290;
constexpr int kTestPicture = 220;
// The help panels under the tabs: at most this tall (their hover texts change, their height
// does not), at least kHelpLeast on a short screen.
constexpr int kHelpHeight = 130;
constexpr int kHelpLeast = 48;
// Whole button rows the advanced view's mapping tab keeps in view, however short the screen.
constexpr int kAdvancedRows = 3;

// The box layout that holds `widget` directly, searched from its parent's layout down.
QBoxLayout *boxHolding(QLayout *layout, QWidget *widget)
{
    if (!layout)
        return nullptr;
    auto *box = qobject_cast<QBoxLayout *>(layout);
    if (box && box->indexOf(widget) >= 0)
        return box;
    for (int i = 0; i < layout->count(); ++i)
        if (QBoxLayout *found = boxHolding(layout->itemAt(i)->layout(), widget))
            return found;
    return nullptr;
}
} // namespace

void guiWindow::LiteFitToScreen()
{
    connect(litePages, &LitePageDialog::presenting, this, &guiWindow::LiteAdvancedLayout);

    // The home page re-fits whenever its contents change (a warning shows or goes) or its
    // scroller is resized.
    auto *homeScroller = findChild<QScrollArea *>(QStringLiteral("liteHomeScroller"));
    auto *homeWatch = new LiteFilter(this, [this, homeScroller](QObject *watched, QEvent *event) {
        if (watched == homeScroller->viewport() && event->type() == QEvent::Resize) {
            LiteHomeFit(true);
        } else if (watched == liteHome && event->type() == QEvent::LayoutRequest) {
            const int shown = (liteHome->card->isVisible() ? 1 : 0) +
                              (liteHome->banner->isVisible() ? 2 : 0) +
                              (liteClashBanner && liteClashBanner->isVisible() ? 4 : 0);
            LiteHomeFit(shown != liteHomeShown);
            liteHomeShown = shown;
        }
        return false;
    });
    liteHome->installEventFilter(homeWatch);
    homeScroller->viewport()->installEventFilter(homeWatch);
    for (ProfilePic *pic : {liteHome->leftPic, liteHome->rightPic})
        pic->setMinimumHeight(ScreenFit::pictureMinimum(this, kMainSize.height(), kHomePicture));
    ScreenFit::fit(this, kMainSize);
}

void guiWindow::LiteFitPages()
{
    const struct
    {
        ProfilePic *picture;
        const QWidget *window;
        int windowHeight;
        int specified;
    } pictures[] = {
        {liteGuide->leftPic, litePages, kPageSize.height(), kGuidePicture},
        {liteGuide->rightPic, litePages, kPageSize.height(), kGuidePicture},
        {liteTestPicLeft, litePages, kPageSize.height(), kTestPicture},
        {liteTestPicRight, litePages, kPageSize.height(), kTestPicture},
    };
    for (const auto &p : pictures)
        if (p.picture)
            p.picture->setMinimumHeight(
                ScreenFit::pictureMinimum(p.window, p.windowHeight, p.specified));
    // The full tabs of the advanced view are wider than a small screen: they scroll sideways
    // then, instead of cutting off their right-hand side.
    for (QScrollArea *area : {ui->pinsScrollArea, ui->buttonFuncScroller, ui->settingsScrollArea,
                              ui->profilesScrollArea, ui->testScrollArea})
        area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The help panels once took three elevenths of a page whatever their text, and pushed
    // the calibration page's last cards under a scroll bar even on a large screen.
    // On a short screen they give way further, down to a few lines, before the rows do.
    for (QGroupBox *help : {ui->btnFuncDescBox, ui->settingsDescBox, ui->profilesDescBox}) {
        help->setMaximumHeight(kHelpHeight);
        help->setMinimumHeight(kHelpLeast);
        if (QBoxLayout *column = boxHolding(help->parentWidget()->layout(), help))
            column->setStretch(column->indexOf(help), 0);
    }
}

void guiWindow::LiteHomeFit(bool restart)
{
    // The tiles stay whole on a short screen, with a warning shown too: the gun pictures give
    // up what the page lacks, down to nothing, before the page scrolls. A resize, or a card or
    // warning that comes or goes, starts again from the pictures' usual height; in between
    // they only shrink, so the passes that each new minimum sets off come to rest.
    if (restart) {
        const int usual = ScreenFit::pictureMinimum(this, kMainSize.height(), kHomePicture);
        for (ProfilePic *pic : {liteHome->leftPic, liteHome->rightPic})
            pic->setMinimumHeight(usual);
    }
    if (liteHomeFitPending)
        return;
    liteHomeFitPending = true;
    // Measured once the layout has placed everything.
    QTimer::singleShot(0, this, [this] {
        liteHomeFitPending = false;
        auto *homeScroller = findChild<QScrollArea *>(QStringLiteral("liteHomeScroller"));
        ProfilePic *pic = liteHome->leftPic;
        const QWidget *tile = liteHome->tiles.first();
        // A page squeezed under its minimum overlaps the pictures and the tiles instead of
        // scrolling.
        const int overlap = pic->geometry().bottom() + 1 - tile->y();
        const int lack = qMax(homeScroller->verticalScrollBar()->maximum(), overlap);
        if (lack > 0 && pic->minimumHeight() > 0)
            for (ProfilePic *p : {liteHome->leftPic, liteHome->rightPic})
                p->setMinimumHeight(qMax(0, pic->minimumHeight() - lack));
    });
}

void guiWindow::LiteAdvancedLayout(bool advanced)
{
    // The advanced view adds the help panel under the mapping rows: the button guide's
    // pictures give up their height first, down to nothing, so that the rows keep theirs.
    for (ProfilePic *pic : {liteGuide->leftPic, liteGuide->rightPic})
        pic->setMinimumHeight(
            advanced ? 0 : ScreenFit::pictureMinimum(litePages, kPageSize.height(), kGuidePicture));
    // Where the screen is shorter than the page's usual size, the whole guide (its titles and
    // legends too) leaves the advanced view, which has the rows' own labels.
    liteGuide->setVisible(!advanced || ScreenFit::heightShare(litePages, kPageSize.height()) >= 1);
    QScrollArea *rows = ui->buttonFuncScroller;
    if (!advanced || btnFuncRows.size() < kAdvancedRows) {
        rows->setMinimumHeight(0);
        return;
    }
    // The rows' places are known once the dialog has laid the tab out, right after it shows.
    QTimer::singleShot(0, rows, [this, rows] {
        const QGroupBox *last = btnFuncRows.at(kAdvancedRows - 1);
        const int bottom = last->mapTo(rows->widget(), QPoint(0, last->height())).y();
        const int scrollBar =
            rows->horizontalScrollBar()->isVisible() ? rows->horizontalScrollBar()->height() : 0;
        rows->setMinimumHeight(bottom + rows->frameWidth() * 2 + scrollBar + 6);
    });
}
