// The simplified interface: rearranges the main window into a home page with tiles and a page
// dialog that shows one tab at a time. Called once, as the constructor's last step.
#include "guiwindow.h"
#include "lookpalette.h"

#include "aimchecklink.h"
#include "app_common.h"
#include "liteaccessories.h"
#include "litefilter.h"
#include "litehome.h"
#include "litepagedialog.h"
#include "profilepic.h"
#include "serialcommands.h"
#include "sharppicture.h"
#include "guiwindowform.h"
#include "zeltabuildsettings.h"

#include <QDesktopServices>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPixmap>
#include <QProgressBar>
#include <QScrollArea>
#include <QStatusBar>
#include <QUrl>

namespace {
const char *const kTipCardText =
    "<p style='font-size:13pt; font-weight:bold; color:" LOOK_ACCENT
    ";'>Consejo: calibrá con la mira "
    "del cañón</p><p style='font-size:10.5pt;'><b>1.</b> Apuntá mirando por el <b>alza</b> (la "
    "muesca de atrás) y poné el <b>guión de mira</b> (la punta de adelante) justo en el centro "
    "de cada objetivo.</p><p style='font-size:10.5pt;'><b>2.</b> Mantené la pistola firme y "
    "siempre a la misma distancia de la pantalla durante los 5 pasos.</p><p "
    "style='font-size:10.5pt;'><b>3.</b> Al final, verificá que el blanco coincida con tu mira "
    "antes de confirmar con el gatillo.</p>";

// Page dialog titles by tab index; the home page never asks for tab 0 (pins).
QString pageTitle(int tabIndex)
{
    switch (tabIndex) {
    case 1:
        return QStringLiteral("Mapeo de botones");
    case 2:
        return QStringLiteral("Identificador de la pistola");
    case 3:
        return QStringLiteral("Perfiles de calibración");
    case 4:
        return QStringLiteral("Pruebas de la pistola");
    default:
        return {};
    }
}
} // namespace

void guiWindow::SetupLiteUi()
{
    LiteSetupMenus();
    LiteSetupHome();
    LiteSetupAdvanced();
    // The aim check's entries go into the Help menu as arranged above (its card goes into the
    // profiles page with the pages).
    aimCheck = new AimCheckLink(this);
    LiteSetupDoctor();

    liteConnectionTimer = new QTimer(this);
    connect(liteConnectionTimer, &QTimer::timeout, this, &guiWindow::LiteConnectionTick);
    liteConnectionTimer->start(250);
    litePortBlinkTimer = new QTimer(this);
    connect(litePortBlinkTimer, &QTimer::timeout, this, &guiWindow::LitePortBlinkTick);
    litePortBlinkTimer->start(550);

    setWindowTitle(QStringLiteral("Corvanta - Zelta Lightgun APP  v1.0.6"));
    LiteFitToScreen();
}

void guiWindow::LiteSetupPages()
{
    LiteSetupSettingsPage();
    LiteSetupTestsPage();
    LiteSetupMappingPage();
    LiteSetupProfilesPage();
    LiteSetupAdvancedPages();
    aimCheck->CardAdd();

    liteAccessories = new LiteAccessories(this);
    connect(liteAccessories, &LiteAccessories::commandRequested, this,
            &guiWindow::LiteAccessoryWrite);
    connect(liteAccessories, &LiteAccessories::pollRequested, this,
            [this] { LiteAccessoryWrite(SerialCommands::CmdPollAccessories); });
    LiteFitPages();
}

void guiWindow::LiteHomeAttach()
{
    ensurePolished();
    layout()->activate();
    centralWidget()->layout()->activate();
    findChild<QScrollArea *>(QStringLiteral("liteHomeScroller"))->setWidget(liteHome);
}

void guiWindow::LiteTeardown()
{
    // A widget under the mouse gets a last leave event as it is destroyed: the row filter
    // would restyle rows already half gone.
    if (liteRowFilter)
        liteRowFilter->callback = nullptr;
    if (litePages) {
        progressBar->removeEventFilter(litePages);
        disconnect(statusBar(), nullptr, litePages, nullptr);
    }
}

void guiWindow::LiteSetupSettingsPage()
{
    for (QWidget *box :
         {static_cast<QWidget *>(ui->forceFeedbackBox), static_cast<QWidget *>(ui->lightingBox),
          static_cast<QWidget *>(ui->inputBox), static_cast<QWidget *>(ui->uiuxBox),
          static_cast<QWidget *>(ui->i2cGroup)})
        box->hide();
    // The page opened by "Identificador de la pistola" shows only the USB identity, which the
    // full window keeps hidden: without it the page would be empty. It moves above the
    // tab's spacer, so it heads the page instead of sinking to its bottom.
    ui->verticalLayout_3->removeWidget(ui->tinyUSBGroupbox);
    ui->verticalLayout_3->insertWidget(0, ui->tinyUSBGroupbox);
    ui->tinyUSBGroupbox->show();
    LiteIdentityHelpShow(true);
}

void guiWindow::LiteIdentityShow()
{
    const int id = App_Common::tinyUSBtable.productId;
    const bool preset = id >= 1 && id <= 4;
    // The page offers P1 to P4 only: a gun with an identifier of its own shows them with none
    // chosen, and the help says why, instead of switching to the custom id and name.
    if (!preset)
        ui->tinyUSBLayoutToggle->setChecked(false);
    LiteIdentityHelpShow(preset);
}

void guiWindow::LiteIdentityHelpShow(bool preset)
{
    const QString text =
        preset ? QStringLiteral("<p>Elegí el número de jugador (P1 a P4) de esta pistola. Si vas "
                                "a jugar de a varios, cada pistola tiene que tener un "
                                "identificador distinto.</p><p>Pasá el mouse sobre una opción "
                                "para ver acá su información detallada.</p>")
               : QStringLiteral("<p>Esta pistola tiene un identificador propio, que no es ninguno "
                                "de P1 a P4. Si vas a jugar de a varios, elegí acá un número de "
                                "jugador distinto para cada pistola; si no, podés dejarla como "
                                "está.</p><p>Pasá el mouse sobre una opción para ver acá su "
                                "información detallada.</p>");
    ui->settingsDescText->setText(text);
    ui->settingsDescText->setWhatsThis(text);
}

void guiWindow::LiteSetupTestsPage()
{
    for (int i = 0; i < testLabels.size(); ++i) {
        if (i >= 5)
            testLabels.at(i)->hide();
        else
            testLabels.at(i)->setFixedHeight(64);
    }

    liteTestPicLeft = new ProfilePic(QStringLiteral(":/lite/perfil_izquierda.png"),
                                     {{1, 126, 218}, {2, 225, 217}, {0, 521, 248}}, ui->btnsGroup);
    liteTestPicRight = new ProfilePic(QStringLiteral(":/lite/perfil_derecha.png"),
                                      {{3, 748, 231}, {4, 638, 230}, {0, 294, 252}}, ui->btnsGroup);
    ProfilePic::nameSides(liteTestPicLeft, liteTestPicRight);
    auto *pictures = new QHBoxLayout;
    for (ProfilePic *pic : {liteTestPicLeft, liteTestPicRight}) {
        pic->setMinimumHeight(220);
        pic->setAttribute(Qt::WA_TransparentForMouseEvents);
        pictures->addWidget(pic, 1);
    }
    ui->btnsLayout->addLayout(pictures, 3, 0, 1, 5);
    ui->btnsLayout->setRowStretch(3, 1);

    // Under the theme's rounded group borders a box flush with the right or bottom edge pokes
    // out of the corner: the buttons and the stick view keep the left margin on those sides too.
    for (QLayout *inner : {ui->btnsGroup->layout(), ui->analogGroup->layout()}) {
        const QMargins m = inner->contentsMargins();
        inner->setContentsMargins(m.left(), m.top(), m.left(), m.left());
    }

    ui->solenoidTestBtn->setText(QStringLiteral("Probar recoil"));
    for (QWidget *w :
         {static_cast<QWidget *>(ui->tmp36Label), static_cast<QWidget *>(ui->rumbleTestBtn),
          static_cast<QWidget *>(ui->redLedTestBtn), static_cast<QWidget *>(ui->greenLedTestBtn),
          static_cast<QWidget *>(ui->blueLedTestBtn), static_cast<QWidget *>(ui->testBtn),
          static_cast<QWidget *>(ui->dangerZoneBox)})
        w->hide();
}

void guiWindow::LiteSetupProfilesPage()
{
    ui->layoutHeader->hide();
    ui->line_3->hide();

    auto *card = new QFrame(ui->profilesScrollContents);
    card->setObjectName(QStringLiteral("liteTip"));
    card->setStyleSheet(QStringLiteral("QFrame#liteTip { background-color: #2A2723; border: 1px "
                                       "solid #4A443A; border-radius: 12px; }"));
    auto *box = new QHBoxLayout(card);
    box->setContentsMargins(16, 14, 16, 14);
    box->setSpacing(18);
    auto *picture = new QLabel(card);
    const QPixmap sight = SharpPicture::toWidth(QStringLiteral(":/lite/mira.png"), 360);
    if (!sight.isNull())
        picture->setPixmap(sight);
    picture->setAlignment(Qt::AlignCenter);
    auto *text = new QLabel(QString::fromUtf8(kTipCardText), card);
    text->setTextFormat(Qt::RichText);
    text->setWordWrap(true);
    box->addWidget(picture);
    box->addWidget(text, 1);
    ui->verticalLayout_16->insertWidget(1, card);
}

void guiWindow::LiteSetupMenus()
{
    ui->menuView->menuAction()->setVisible(false);
    ui->menuHelp->clear();
    ui->menuHelp->addAction(QStringLiteral("Sitio web de Corvanta"), this, [] {
        QDesktopServices::openUrl(QUrl(QString::fromUtf8(ZeltaBuild::makerSiteUrl)));
    });
    ui->menuHelp->addAction(QStringLiteral("Corvanta en redes sociales"), this, [] {
        QDesktopServices::openUrl(QUrl(QString::fromUtf8(ZeltaBuild::makerSocialUrl)));
    });
    ui->menuHelp->addSeparator();
    // Named so that the entries other setups add can be placed beside it.
    ui->menuHelp
        ->addAction(QStringLiteral("Guía de sensores IR"), this, &guiWindow::LiteIrGuideOpen)
        ->setObjectName(QStringLiteral("actionIrGuide"));
    ui->menuHelp->addAction(QStringLiteral("Soporte técnico"), this, &guiWindow::DoctorOpen);
}

void guiWindow::LiteSetupHome()
{
    const int at = ui->verticalLayout_2->indexOf(ui->tabWidget);
    ui->verticalLayout_2->removeWidget(ui->tabWidget);
    // On a short screen the home page scrolls between the header and the save bar, which
    // stay in view.
    auto *homeScroller = new QScrollArea(ui->centralwidget);
    homeScroller->setObjectName(QStringLiteral("liteHomeScroller"));
    homeScroller->setFrameShape(QFrame::NoFrame);
    homeScroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    homeScroller->setWidgetResizable(true);
    // Made in the scroller's viewport and handed to it once the window is styled and has its
    // size (LiteHomeAttach): a page moved into a styled window is styled again, and one handed
    // over before lays out its wrapped texts at a width it never gets.
    liteHome = new LiteHome(homeScroller->viewport());
    ui->verticalLayout_2->insertWidget(at, homeScroller, 1);
    // The header (logo, title, port selector) lines up with the home page's cards and tiles
    // instead of running to the window's edges.
    const QMargins page = liteHome->layout()->contentsMargins();
    ui->comPortLayout->setContentsMargins(page.left(), 0, page.right(), 0);
    litePages = new LitePageDialog(ui->tabWidget, ui->confirmButton, this);
    litePages->mirrorStatus(statusBar(), progressBar);
    // After the main window's own handlers, which set the bar being followed.
    connect(&serialPort, &AppSerial::Serial_SetProgressRange, litePages,
            &LitePageDialog::progressFollow);
    connect(&serialPort, &AppSerial::Serial_ProgressUpdate, litePages,
            &LitePageDialog::progressFollow);

    connect(liteHome, &LiteHome::pageRequested, this, [this](int tabIndex) {
        PagesBuild();
        litePages->showPage(tabIndex, pageTitle(tabIndex));
    });
    connect(liteHome, &LiteHome::irGuideRequested, this, &guiWindow::LiteIrGuideOpen);
    connect(liteHome, &LiteHome::accessoriesRequested, this, [this] {
        PagesBuild();
        liteAccessories->show();
        liteAccessories->raise();
        liteAccessories->activateWindow();
    });
}
