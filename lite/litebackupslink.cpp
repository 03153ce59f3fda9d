// The home page's link to the backups window, in the footer's voice and the theme's yellow.
#include "guiwindow.h"

#include "litehome.h"

#include <QBoxLayout>
#include <QLabel>

void guiWindow::LiteBackupsLinkSetup()
{
    auto *page = qobject_cast<QBoxLayout *>(liteHome->layout());
    if (!page)
        return;
    auto *link = new QLabel(
        QStringLiteral("<a href='backups' style='color:#E8B008; text-decoration:none;'>↺ "
                       "Copias de seguridad de tu configuración</a> <span "
                       "style='color:#8F8774;'>· se guardan solas cada vez que conectás o "
                       "guardás</span>"),
        liteHome);
    link->setObjectName(QStringLiteral("liteBackupsLink"));
    link->setTextFormat(Qt::RichText);
    link->setAlignment(Qt::AlignCenter);
    link->setStyleSheet(QStringLiteral("font-size: 10pt;"));
    link->setCursor(Qt::PointingHandCursor);
    connect(link, &QLabel::linkActivated, this, &guiWindow::BackupsWindowOpen);
    // Just above the footer (rows may come after it).
    const int footer = page->indexOf(liteHome->findChild<QLabel *>(QStringLiteral("liteFooter")));
    page->insertWidget(footer < 0 ? page->count() - 1 : footer, link);
}
