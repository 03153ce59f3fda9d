#pragma once

#include <QList>
#include <QSet>
#include <QWidget>

class ProfilePic;
class QFrame;
class QLabel;
class QToolButton;

// The guided home page: the three connection steps, both sides of the gun with clickable
// spots, and six tiles that open the pages. It only emits requests; the shell acts on them.
class LiteHome : public QWidget
{
    Q_OBJECT

public:
    explicit LiteHome(QWidget *parent = nullptr);
    ~LiteHome() override;

    void setConnected(bool connected);
    void highlightTile(int index);
    void highlightSpots(const QSet<int> &ids);

    bool eventFilter(QObject *watched, QEvent *event) override;

    static QString spotTip(int id);

    // A link in the footer's voice (centred, small, the pointing hand), placed just above or
    // just below the footer line "¿No aparece tu pistola…?".
    enum class FooterSide
    {
        Above,
        Below
    };
    QLabel *addFooterLink(const QString &html, const QString &objectName, FooterSide side);

    // The pages the home opens, by their tab in the main window's tab widget (the index
    // pageRequested carries).
    enum Page
    {
        ButtonMapping = 1,
        GunIdentity = 2,
        Calibration = 3,
        GunTests = 4
    };
    // Asks for a page as its tile does: for others that lead the user to one.
    void requestPage(Page page);

    ProfilePic *leftPic = nullptr;
    ProfilePic *rightPic = nullptr;
    QList<QToolButton *> tiles;
    QLabel *statusLabel = nullptr;
    QFrame *card = nullptr;
    QFrame *banner = nullptr;
    bool connected = false;
    // A spot was pressed without a gun: the tip goes up on release, which would hide it.
    bool connectTipPending = false;

signals:
    void pageRequested(int tabIndex);
    void irGuideRequested();
    void accessoriesRequested();

private:
    void tileClicked(int target);
    void spotClicked(int id);
    void spotHovered(int id);
    void connectTipShow();

    QLabel *footer = nullptr;
};
