// "Ayuda → Configuración avanzada": the page dialog with every tab and every control the
// simplified pages leave out (pin editor, layout files, all feature settings, the IR camera
// test, the board actions), plus the boards viewer, the alignment assistant and the unsafe
// settings, which lost their menus to the simplified one. Any simplified page opened later
// looks as before.
#include "guiwindow.h"

#include "litepagedialog.h"
#include "guiwindowform.h"

#include <QAction>
#include <QMenu>

void guiWindow::LiteSetupAdvanced()
{
    for (QAction *action :
         {ui->actionCompatible_Boards, ui->actionOpen_IR_Emitter_Alignment_Assistant,
          ui->actionShow_Unsafe_Settings})
        litePages->addAdvancedAction(action);

    // Beside the IR guide, above the support entry.
    QAction *advanced = new QAction(QStringLiteral("Configuración avanzada"), ui->menuHelp);
    connect(advanced, &QAction::triggered, this, &guiWindow::LiteAdvancedOpen);
    const QList<QAction *> entries = ui->menuHelp->actions();
    ui->menuHelp->insertAction(entries.isEmpty() ? nullptr : entries.last(), advanced);
}

void guiWindow::LiteSetupAdvancedPages()
{
    litePages->simpleHidden = {ui->forceFeedbackBox, ui->lightingBox,   ui->inputBox,
                               ui->uiuxBox,          ui->i2cGroup,      ui->tmp36Label,
                               ui->rumbleTestBtn,    ui->redLedTestBtn, ui->greenLedTestBtn,
                               ui->blueLedTestBtn,   ui->testBtn,       ui->dangerZoneBox,
                               ui->btnFuncDescBox,   ui->layoutHeader,  ui->line_3};
    for (int i = 5; i < testLabels.size(); ++i)
        litePages->simpleHidden.append(testLabels.at(i));
}

void guiWindow::LiteAdvancedOpen()
{
    PagesBuild();
    litePages->showAdvanced(QStringLiteral("Configuración avanzada"));
}
