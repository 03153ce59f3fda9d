#pragma once
// One run of the app as a user has it: the substitute gun on a pseudo-terminal, plugged into
// the "system" (ZELTA_SIM_PORTS), and the main window built and shown as main() does. The
// steps below are the ones every journey repeats, each done only through what is on screen.

#include "simgun.h"

#include <QMessageBox>
#include <QString>
#include <QStringList>

#include <memory>

class QComboBox;
class QLabel;
class QPushButton;
class QWidget;
class guiWindow;

// A message box the app showed, as the user read it.
struct SeenBox
{
    QString title;
    QString text;
    QString informative;
    QString statusBehind; // the main window's status line while the box was up
};

class AppSession
{
public:
    AppSession();
    ~AppSession();

    // The gun is plugged in first, then the app starts (as a user who plugged it in already).
    void start(const SimConfig &gunConfig);

    // The cable comes out (the system stops listing the port) / goes back in (a new port).
    void unplug();
    bool replug();

    // The device selector's entry for the gun, as the user reads it (the last port it was
    // plugged into, once unplugged).
    QString gunEntry() const;
    QComboBox *portSelector() const;
    // Waits for the periodic scan to list the gun (or, with `listed` false, to drop it).
    bool waitForGunListed(bool listed = true) const;
    // Picks the gun in the selector; true when the home page's tiles unlocked.
    bool pickGun();
    bool tilesUnlocked() const;

    // Clicks a home tile (its text, with the line break) and waits for the page titled
    // `title`; returns the page, or null.
    QWidget *openPage(const QString &tileText, const QString &title);
    // "Cerrar" of the page dialog.
    bool closePage();
    // The page dialog's save button.
    QPushButton *pageSaveButton() const;

    // Runs `action`, answering the message boxes it opens with `answers`, one box each, in
    // turn; returns the boxes as seen. A box beyond them stays unanswered and the test's
    // time-out ends the run.
    static QList<SeenBox> answeringBoxes(const std::function<void()> &action,
                                         const QList<QMessageBox::StandardButton> &answers);

    // The visible texts of the calibration window's scene (stage titles, help, values).
    static QStringList calibrationTexts(QWidget *caliWindow);
    // The numbers shown on the row of the profile whose selector reads `rowText`, left to right.
    static QStringList profileRowNumbers(QWidget *page, const QString &rowText);

    QString status() const;

    std::unique_ptr<SimGun> gun;
    std::unique_ptr<guiWindow> window;

private:
    QString plugPath;
};
