// The simplified interface on small screens: the windows take the screen's free area when it
// is smaller than their usual size, and the gun pictures give up height first, so the rows,
// tiles and buttons around them keep theirs.
#include "guiwindow.h"

#include "../mainwindow/ui_guiwindow.h"
#include "litehome.h"
#include "litepagedialog.h"
#include "profilepic.h"
#include "screenfit.h"
#include "zeltabuttonguide.h"

#include <QScrollArea>

namespace {
const QSize kMainSize(1080, 820);
const QSize kPageSize(1100, 860);
// The pictures' minimum heights on a screen that fits the windows.
constexpr int kHomePicture = 190;
constexpr int kGuidePicture = 290;
constexpr int kTestPicture = 220;
} // namespace

void guiWindow::LiteFitToScreen()
{
    const struct
    {
        ProfilePic *picture;
        const QWidget *window;
        int windowHeight;
        int specified;
    } pictures[] = {
        {liteHome->leftPic, this, kMainSize.height(), kHomePicture},
        {liteHome->rightPic, this, kMainSize.height(), kHomePicture},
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
    ScreenFit::fit(this, kMainSize);
}
