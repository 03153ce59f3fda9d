// The main window's menu actions.
#include "appabout.h"
#include "guiwindow.h"
#include "screenfit.h"
#include "guiwindowform.h"
#include "zeltabuildsettings.h"

#include <QDesktopServices>
#include <QUrl>

void guiWindow::on_actionShow_Unsafe_Settings_toggled(bool checked)
{
    ui->solenoidTempBox->setVisible(checked);
}

void guiWindow::on_actionCompatible_Boards_triggered()
{
    // One viewer for the window's whole life: it keeps the board the user last looked at.
    // Never more than the screen has, nor off it.
    if (!boardsPreviewer)
        boardsPreviewer = std::make_unique<AppBoardsPreviewer>();
    if (!boardsPreviewer->isVisible())
        ScreenFit::fit(boardsPreviewer.get(), boardsPreviewer->size());
    boardsPreviewer->show();
    boardsPreviewer->raise();
    boardsPreviewer->activateWindow();
}

void guiWindow::on_actionAbout_UI_triggered()
{
    // A fresh dialog per showing, released once dismissed.
    auto *about = new AppAbout(nullptr);
    about->setAttribute(Qt::WA_DeleteOnClose);
    about->show();
}

void guiWindow::on_actionSarvik_Documentation_triggered()
{
    QDesktopServices::openUrl(QUrl(QString::fromUtf8(ZeltaBuild::firmwareDocsUrl)));
}

void guiWindow::on_actionSarvik_Serial_Usage_triggered()
{
    QDesktopServices::openUrl(QUrl(QString::fromUtf8(ZeltaBuild::serialCommandsUrl)));
}

void guiWindow::on_actionOpen_IR_Emitter_Alignment_Assistant_triggered()
{
    // The assistant only draws guides on this screen: the gun is not involved.
    NewCaliWindow(1);
}

void guiWindow::on_actionDebug_Window_triggered()
{
    // The action is hidden and there is no debug window to open.
}
