#pragma once

#include <QDialog>
#include <QList>
#include <QPointer>

class QAction;
class QLabel;
class QProgressBar;
class QPushButton;
class QStatusBar;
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
    // Every tab with its tab bar, the controls in `simpleHidden` and the advanced actions.
    void showAdvanced(const QString &title);
    void addAdvancedAction(QAction *action);
    void mirrorSave();
    // The dialog covers the main window: its status line and transfer progress are repeated
    // here, at the same moments, so the user sees them while a page is open.
    void mirrorStatus(QStatusBar *source, QProgressBar *sourceProgress);
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Copies the source's range, value and visibility (the shell calls it on every step).
    void progressFollow();

    QTabWidget *tabs = nullptr;
    QPushButton *confirmButton = nullptr; // the main window's; not owned
    QPushButton *saveButton = nullptr;
    QLabel *titleLabel = nullptr;
    QStatusBar *statusLine = nullptr;
    // Controls that only the advanced view shows.
    QList<QPointer<QWidget>> simpleHidden;
    QWidget *advancedBar = nullptr;
    QProgressBar *progress = nullptr;

signals:
    // Just before the dialog shows a simplified page (false) or the advanced view (true),
    // for the owner to arrange the tabs' contents for it.
    void presenting(bool advanced);

private:
    void present(const QString &title, bool advanced);
    void growToPage();
    // Transfers block the event loop: paint the line and the bar at once.
    void paintNow();

    const QProgressBar *sourceProgress = nullptr;
    // The size the simplified pages had before the advanced view grew the dialog to the
    // screen (empty while it has not).
    QSize simpleSize;
    int shownTab = -1;
};
