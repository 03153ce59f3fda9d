#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QTabWidget;

// Shows one tab of the main window's tab widget at a time, without the tab bar, with a save
// button that mirrors and clicks the main window's own.
class LitePageDialog : public QDialog
{
    Q_OBJECT

public:
    LitePageDialog(QTabWidget *tabs, QPushButton *confirmButton, QWidget *parent = nullptr);
    ~LitePageDialog() override;

    void showPage(int tabIndex, const QString &title);
    void mirrorSave();

    QTabWidget *tabs = nullptr;
    QPushButton *confirmButton = nullptr; // the main window's; not owned
    QPushButton *saveButton = nullptr;
    QLabel *titleLabel = nullptr;
};
