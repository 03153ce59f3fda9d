#pragma once
// The simplified interface's way into the aim check, under the calibration tip: a line that
// says what the check is for and a button, which right after a successful calibration turns
// into the offer to check that profile.

#include <QFrame>

class QLabel;
class QPushButton;

class LiteAimCheckCard : public QFrame
{
    Q_OBJECT

public:
    // `anyProfile` is the value asked for when no calibration was just made (the gun's
    // current profile).
    LiteAimCheckCard(int anyProfile, QWidget *parent = nullptr);

    // Profile p (0-based) was just calibrated.
    void offer(int p);
    int offeredProfile() const { return profile; }
    QPushButton *button() const { return check; }
    QLabel *label() const { return text; }

signals:
    void checkRequested(int profile);

private:
    QLabel *text;
    QPushButton *check;
    int anyProfile;
    int profile;
};
