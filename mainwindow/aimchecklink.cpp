#include "aimchecklink.h"

#include "aimhistory.h"
#include "app_common.h"
#include "appaimcheckwindow.h"
#include "appaimresultwindow.h"
#include "fullscreen.h"
#include "guiwindow.h"
#include "guiwindowform.h"
#include "gunidentity.h"
#include "latin1field.h"
#include "liteaimcheckcard.h"
#include "serialcommands.h"
#include "zeltalog.h"

#include <QAction>
#include <QGridLayout>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

namespace {

const char kPendingText[] =
    "Para comprobar la puntería, la pistola deja el modo configuración y mueve el puntero; "
    "después se vuelve a conectar y su configuración se descarga de nuevo, lo que reemplaza "
    "los cambios que no guardaste.\n\n¿Querés guardarlos antes?";
const char kButtonHelp[] =
    "<p>Abre la comprobación de puntería de este perfil: nueve objetivos en pantalla completa, "
    "tres disparos a cada uno.</p><p>Al final ves dónde pega de verdad la pistola y qué "
    "conviene ajustar.</p>";

// One string for every button's help.
const QString &buttonHelp()
{
    static const QString help = QString::fromUtf8(kButtonHelp);
    return help;
}

QString profileName(int p)
{
    return Latin1Field::text(App_Common::profilesTable.at(p).name);
}

} // namespace

AimCheckLink::AimCheckLink(guiWindow *window) : QObject(window), w(window)
{
    helpAction = w->ui->menuHelp->addAction(QStringLiteral("Comprobar puntería"), this,
                                            [this] { Start(kCurrentProfile); });
}

void AimCheckLink::CardAdd()
{
    card = new LiteAimCheckCard(kCurrentProfile, w->ui->profilesScrollContents);
    // Under the profiles and the calibration tip (when the simplified interface put one there).
    w->ui->verticalLayout_16->insertWidget(qMin(2, w->ui->verticalLayout_16->count()), card);
    connect(card, &LiteAimCheckCard::checkRequested, this, &AimCheckLink::Start);
}

AimCheckLink::~AimCheckLink()
{
    delete check;
}

void AimCheckLink::ButtonsClear()
{
    // Last first, as the rows (guiWindow::ProfileRowsDelete): each leaves the end of its
    // parent's children and of its grid.
    while (!buttons.isEmpty()) {
        QPushButton *button = buttons.takeLast();
        for (int i = buttonsLayout->count() - 1; i >= 0; --i)
            if (buttonsLayout->itemAt(i)->widget() == button) {
                delete buttonsLayout->takeAt(i);
                break;
            }
        delete button;
    }
}

void AimCheckLink::ButtonAdd(int i)
{
    if (!buttonsLayout) {
        // A grid of its own, laid out like the calibrate buttons' and right under it, so that
        // each check sits below the calibration of its profile.
        buttonsLayout = new QGridLayout;
        QBoxLayout *box = w->ui->verticalLayout_5;
        box->insertLayout(box->indexOf(w->ui->caliBtnsLayout) + 1, buttonsLayout);
    }
    // Made in the grid's widget: one moved in later is styled a second time.
    auto *button = new QPushButton(QStringLiteral("Comprobar puntería"),
                                   w->ui->caliBtnsLayout->parentWidget());
    button->setProperty("slot", i);
    button->setProperty("trackable", 2);
    button->setAccessibleName(QStringLiteral("Comprobar la puntería del perfil %1").arg(i + 1));
    button->setWhatsThis(buttonHelp());
    button->installEventFilter(w);
    connect(button, &QPushButton::clicked, this, [this, i] { Start(i); });
    buttons.append(button);
    buttonsLayout->addWidget(button, i / 4, i % 4);
    // As the rows' controls: on a page already on screen, shown now.
    if (button->parentWidget()->isVisible())
        button->show();
}

void AimCheckLink::Offer(int p)
{
    card->offer(p);
}

bool AimCheckLink::PendingChangesSettled()
{
    QMessageBox ask(QMessageBox::Question, QStringLiteral("Cambios sin guardar"),
                    QStringLiteral("Tenés cambios sin guardar."),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, w);
    ask.setInformativeText(QString::fromUtf8(kPendingText));
    ask.button(QMessageBox::Save)->setText(QStringLiteral("Guardar"));
    ask.button(QMessageBox::Discard)->setText(QStringLiteral("Descartar"));
    ask.button(QMessageBox::Cancel)->setText(QStringLiteral("Cancelar"));
    ask.setDefaultButton(QMessageBox::Save);
    switch (ask.exec()) {
    case QMessageBox::Save:
        // The usual save, with its own confirmation; a cancelled or failed save stops here.
        w->on_confirmButton_clicked();
        return w->DiffCount() == 0 && w->GunReady();
    case QMessageBox::Discard:
        return true;
    default:
        return false;
    }
}

QString AimCheckLink::GunName() const
{
    if (profile == kNoProfile)
        return QStringLiteral("sin-zelta");
    return GunIdentity::working().historyFolderName();
}

QString AimCheckLink::Subject() const
{
    if (profile == kNoProfile)
        return QStringLiteral("Sin ZELTA: la pistola o el dispositivo que mueve el puntero");
    return QStringLiteral("Perfil %1 (%2) · %3")
        .arg(profile + 1)
        .arg(profileName(profile), w->PrettifyName(guiWindow::ProductNameText()));
}

void AimCheckLink::Start(int p)
{
    if (check || finishing || w->serialActive)
        return;
    const bool gun = w->GunReady();
    int target = gun ? p : kNoProfile;
    if (target == kCurrentProfile)
        target = App_Common::board.currentProfile;
    if (gun && (target < 0 || target >= App_Common::profilesTable.size()))
        return;
    if (gun && w->DiffCount() > 0 && !PendingChangesSettled())
        return;

    profile = target;
    ZeltaLog::write(QStringLiteral("UI: comprobar puntería del perfil %1").arg(profile));
    const QString gunName = GunName();
    const QString subject = Subject();
    undocked = false;
    if (gun) {
        // The gun aims with its current profile: the one to check must be it.
        if (profile != App_Common::board.currentProfile)
            w->serialPort.OneShotSend(SerialCommands::CmdSelectProfile(quint8(profile)), false);
        // Out of docked mode the gun moves the pointer, as in a game.
        undocked = w->serialPort.OneShotSend(char(SerialCommands::CmdUndock), false);
    }

    QScreen *screen = FullScreen::screenFor(w);
    check = new AppAimCheckWindow(nullptr, screen);
    connect(
        check, &AppAimCheckWindow::finished, this,
        [this, gunName, subject](const AimResult &outcome) { Ended(&outcome, gunName, subject); });
    connect(check, &AppAimCheckWindow::cancelled, this,
            [this, gunName, subject] { Ended(nullptr, gunName, subject); });
    FullScreen::show(check, screen);
    check->activateWindow();
    check->setFocus();
}

void AimCheckLink::Ended(const AimResult *outcome, const QString &gunName, const QString &subject)
{
    // Called from the window's own event handler: it is deleted once that has returned, and
    // the download and the result wait for it too.
    check->close();
    check->deleteLater();
    check = nullptr;
    finishing = true;
    const AimResult kept = outcome ? *outcome : AimResult();
    QTimer::singleShot(0, this, [this, kept, gunName, subject] { Finish(kept, gunName, subject); });
}

void AimCheckLink::Finish(const AimResult &outcome, const QString &gunName, const QString &subject)
{
    finishing = false;
    if (undocked) {
        undocked = false;
        // A new download, as when the gun is chosen again; the scan may have seen it go.
        if (w->ui->comPortSelector->currentIndex() > 0)
            w->on_comPortSelector_currentTextChanged(w->ui->comPortSelector->currentText());
    }
    if (outcome.isEmpty())
        return;

    AimHistory history(gunName, profile);
    const std::optional<AimHistoryEntry> previous = history.latest();
    if (!history.add(outcome))
        ZeltaLog::write(
            QStringLiteral("UI: no se pudo guardar el historial en %1").arg(history.folder()));
    if (result)
        result->close();
    result = new AppAimResultWindow(outcome, subject, previous, w);
    result->setAttribute(Qt::WA_DeleteOnClose);
    result->show();
    result->raise();
    result->activateWindow();
}
