#pragma once
// Where the aim check meets the main window: its buttons (one under each calibrate button,
// the simplified interface's card, the Help menu), the offer after a calibration, and the
// gun's side of a check: leave docked mode so that the gun drives the pointer, then connect
// again and download, once any pending changes were saved or let go.

#include "aimanalysis.h"
#include "appaimcheckwindow.h"
#include "appaimresultwindow.h"

#include <QList>
#include <QObject>
#include <QPointer>

class guiWindow;
class LiteAimCheckCard;
class QAction;
class QGridLayout;
class QPushButton;

class AimCheckLink : public QObject
{
    Q_OBJECT

public:
    explicit AimCheckLink(guiWindow *window);
    // The card in the profiles page, once the window's pages are built.
    void CardAdd();
    // An open target window has no parent: it goes with the main window.
    ~AimCheckLink() override;

    // Profile for "the profile the gun is using".
    static constexpr int kCurrentProfile = -2;
    // Profile for a check with no ZELTA involved.
    static constexpr int kNoProfile = -1;

    // One button per profile row, built with the rows.
    void ButtonsClear();
    void ButtonAdd(int i);
    // A calibration of profile p succeeded: offer to check it.
    void Offer(int p);
    // Starts a check of profile p (kCurrentProfile, or kNoProfile without a ZELTA).
    void Start(int p);

    AppAimCheckWindow *checkWindow() const { return check; }
    // From the start of a check until its result is shown (or it was left).
    bool busy() const { return check || finishing; }
    AppAimResultWindow *resultWindow() const { return result; }

    QList<QPushButton *> buttons;
    QGridLayout *buttonsLayout = nullptr;
    QAction *helpAction = nullptr;
    LiteAimCheckCard *card = nullptr;

private:
    // With unsaved changes: save them, or let them go, before the download replaces them.
    bool PendingChangesSettled();
    void Ended(const AimResult *outcome, const QString &gunName, const QString &subject);
    // The download and the result, once the target window has gone.
    void Finish(const AimResult &outcome, const QString &gunName, const QString &subject);
    QString Subject() const;
    QString GunName() const;

    guiWindow *w;
    QPointer<AppAimCheckWindow> check;
    QPointer<AppAimResultWindow> result;
    int profile = kNoProfile;
    bool undocked = false;
    // A check is between its end and its result (the download is pending).
    bool finishing = false;
};
