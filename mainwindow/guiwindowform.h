#pragma once

// The main window's form, in two parts: the frame (header, save button, menus, status bar and
// the empty tab widget) is built with the window; the five tab pages, which the home page does
// not show, can be built after the window's first frame. Together they are the one widget tree
// the window's code reaches by name (`ui->...`).

#include "ui_guiwindow.h"
#include "ui_guiwindowpages.h"

class guiWindowForm : public Ui_guiWindow, public Ui_guiWindowPages
{
public:
    // The whole form at once.
    void setupUi(QMainWindow *window)
    {
        setupFrame(window);
        setupPages();
    }
    void setupFrame(QMainWindow *window) { Ui_guiWindow::setupUi(window); }
    // Adding the first page makes it current: nobody listening to the tab widget hears of a
    // page change while the pages are being made.
    void setupPages()
    {
        const bool wasBlocked = tabWidget->blockSignals(true);
        Ui_guiWindowPages::setupUi(tabWidget);
        tabWidget->blockSignals(wasBlocked);
    }
    bool pagesBuilt() const { return built; }
    void markPagesBuilt() { built = true; }
    void retranslateUi(QMainWindow *window)
    {
        Ui_guiWindow::retranslateUi(window);
        Ui_guiWindowPages::retranslateUi(tabWidget);
    }

private:
    bool built = false;
};
