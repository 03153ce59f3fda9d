#include "guiwindow.h"
#include "ui_guiwindow.h"

guiWindow::guiWindow(QWidget *parent) : QMainWindow(parent), ui(new Ui_guiWindow)
{
    ui->setupUi(this);
    setWindowTitle(QStringLiteral("App de Calibración ZELTA Lightgun - Corvanta [v3.0.3]"));
}

guiWindow::~guiWindow()
{
    delete ui;
}
