// The home page's link to the backups window, in the footer's voice and the theme's yellow.
#include "guiwindow.h"
#include "lookpalette.h"

#include "litehome.h"

#include <QLabel>

void guiWindow::LiteBackupsLinkSetup()
{
    // Just above the footer (rows may come after it).
    QLabel *link = liteHome->addFooterLink(
        QStringLiteral("<a href='backups' style='color:" LOOK_ACCENT "; text-decoration:none;'>↺ "
                       "Copias de seguridad de tu configuración</a> <span "
                       "style='color:#8F8774;'>· se guardan solas cada vez que conectás o "
                       "guardás</span>"),
        QStringLiteral("liteBackupsLink"), LiteHome::FooterSide::Above);
    connect(link, &QLabel::linkActivated, this, &guiWindow::BackupsWindowOpen);
}
