// The keys people expect of a desktop app: Ctrl+S saves, Ctrl+Q quits, F1 opens the help.
// Escape already closes the pages (they are dialogs). A modal box over a window keeps these
// keys from reaching the window beneath it.
#include "guiwindow.h"

#include "litepagedialog.h"
#include "guiwindowform.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QShortcut>

void guiWindow::ShortcutsSetup()
{
    // The main window and the page dialog both show the save button; each takes Ctrl+S.
    QList<QWidget *> saving{this};
    if (litePages)
        saving.append(litePages);
    for (QWidget *window : saving) {
        auto *save = new QShortcut(QKeySequence::Save, window);
        connect(save, &QShortcut::activated, this, [this] {
            // The button is enabled only when there is something to save and no transfer or
            // test blocks it: the key goes exactly where a click would.
            if (ui->confirmButton->isEnabled())
                ui->confirmButton->click();
        });
    }

    auto *quit = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q), this);
    quit->setContext(Qt::ApplicationShortcut);
    // Closing the main window, as its close button does, lets the gun go before the app ends.
    connect(quit, &QShortcut::activated, this, &QWidget::close);

    auto *help = new QShortcut(QKeySequence::HelpContents, this);
    help->setContext(Qt::ApplicationShortcut);
    connect(help, &QShortcut::activated, this, &guiWindow::HelpMenuOpen);
}

void guiWindow::HelpMenuOpen()
{
    // Under its title in the menu bar; over a page, which covers the main window, at the
    // page's top left corner instead.
    QWidget *active = QApplication::activeWindow();
    if (!active || active == this) {
        menuBar()->setActiveAction(ui->menuHelp->menuAction());
        return;
    }
    ui->menuHelp->popup(active->mapToGlobal(QPoint(12, 12)));
}
