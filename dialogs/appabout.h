#pragma once

#include <QDialog>

QT_BEGIN_NAMESPACE
class Ui_AppAbout;
QT_END_NAMESPACE

// The about window: logo, product name, maker and version, and a Close button. A new one is
// made for every showing; it is application-modal and cannot be resized.
class AppAbout : public QDialog
{
    Q_OBJECT

public:
    explicit AppAbout(QWidget *parent = nullptr);
    ~AppAbout() override;

    Ui_AppAbout *ui;
};
