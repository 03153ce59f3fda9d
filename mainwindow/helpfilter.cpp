// The main window's event filter: lights up the hovered pin on the board picture, shows the
// help of the hovered control in its tab's description panel, keeps the mouse wheel from
// changing selectors while the user scrolls the tabs, and completes the profile rows when
// their page is shown.
#include "guiwindow.h"

#include "guiwindowform.h"

#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>

namespace {

// Values of the `trackable` property: which panel shows a control's help.
enum Trackable : int
{
    trackPinBox = 0,
    trackSettings = 1,
    trackProfiles = 2,
    trackButtonFunctions = 3,
};

void showHelp(QGroupBox *panel, QLabel *text, const QWidget *w)
{
    panel->setTitle(w->accessibleName());
    text->setText(w->whatsThis());
}

} // namespace

void guiWindow::PinHighlight(int pin)
{
    boardPictureText = QString::fromUtf8(boardPictureSvg);
    // The closing quote keeps SV_pin5 from matching SV_pin50.
    const int at = boardPictureText.indexOf(QStringLiteral("id=\"SV_pin%1\"").arg(pin));
    if (at < 0)
        return;
    const QLatin1String hidden("opacity:0");
    const int style = boardPictureText.indexOf(hidden, at);
    if (style < 0)
        return;
    boardPictureText[style + hidden.size() - 1] = QLatin1Char('1');
    BoardPictureShow(boardPictureText.toUtf8());
}

bool guiWindow::eventFilter(QObject *watched, QEvent *event)
{
    // Every event of every tracked control passes here: the property is read only for the
    // two that need it.
    const auto trackableOf = [watched] {
        return watched->property("trackable");
    };
    switch (event->type()) {
    case QEvent::Show:
        // The profiles page shown while its last rows wait for their turn shows them all
        // (rows wait only once the pages are built).
        if (ProfileRowsPending() && watched == ui->profilesArea->parentWidget())
            ProfileRowsFinish();
        break;
    case QEvent::Enter: {
        const auto *w = qobject_cast<QWidget *>(watched);
        const QVariant trackable = trackableOf();
        if (!w || !trackable.isValid())
            break;
        switch (trackable.toInt()) {
        case trackPinBox:
            PinHighlight(w->property("slot").toInt());
            break;
        case trackSettings:
            showHelp(ui->settingsDescBox, ui->settingsDescText, w);
            break;
        case trackProfiles:
            showHelp(ui->profilesDescBox, ui->profilesDescText, w);
            break;
        case trackButtonFunctions:
            showHelp(ui->btnFuncDescBox, ui->btnFuncDescText, w);
            break;
        default:
            break;
        }
        break;
    }
    case QEvent::Leave: {
        // The description panels keep the last help; only the pin highlight goes away.
        const QVariant trackable = trackableOf();
        if (!trackable.isValid() || trackable.toInt() == trackPinBox)
            BoardPictureShow(boardPictureSvg);
        break;
    }
    case QEvent::Wheel:
        if (qobject_cast<QComboBox *>(watched))
            return true;
        break;
    default:
        break;
    }
    return QMainWindow::eventFilter(watched, event);
}
