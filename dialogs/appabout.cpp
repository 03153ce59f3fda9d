/*
 * Fills the about dialog with the product text and build version, then fixes its size to the
 * laid-out content.
 */
#include "appabout.h"
#include "ui_appabout.h"

#include "zeltabuildsettings.h"

#include <QLayout>

AppAbout::AppAbout(QWidget *parent) : QDialog(parent), ui(new Ui_AppAbout)
{
    ui->setupUi(this);
    ui->topText->setText(QStringLiteral("<b>App de Calibración ZELTA Lightgun</b><br>Corvanta"
                                        "<br>Versión %1")
                             .arg(QString::fromUtf8(ZeltaBuild::appVersion)));

    // As tall as the content wants, whatever the initial size, and never resizable.
    layout()->activate();
    // The hint is taken after the text is set and the layout activated; earlier it would describe
    // the old content.
    resize(width(), layout()->sizeHint().height());
    setFixedSize(size());
    setWindowFlags(Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
}

AppAbout::~AppAbout()
{
    delete ui;
}
