/*
 * Shows a running FirmwareUpdate in a modal dialog and hands the user's choices back to it. The
 * window keeps no update state of its own: the flow's signals for a started step, a changed state
 * and copied bytes drive the redraws, and text, step, drives and differences are read from the
 * flow each time. Cancel and restore go straight to the flow, while a folder or drive is picked
 * here first. The flow is used without a null check and is not deleted here, so it must be valid
 * while the window is in use.
 */
#include "appfirmwarewindow.h"
#include "lookpalette.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLayout>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {
// In each form %1 takes the step's title. The marks are not ASCII, so the forms must be read with
// QString::fromUtf8.
const char kPending[] = "<span style='color:#8F8774;'>○</span>&nbsp;&nbsp;%1";
const char kActive[] = "<span style='color:" LOOK_ACCENT ";'>●</span>&nbsp;&nbsp;<b>%1</b>";
const char kDone[] = "<span style='color:#5CB85C;'>✔</span>&nbsp;&nbsp;%1";
const char kFailed[] = "<span style='color:#E05050;'>✖</span>&nbsp;&nbsp;<b>%1</b>";
// What the user sees while a step runs.
QString stepHint(int step)
{
    // A step without a hint gives an empty string, which clears the previous step's hint from the
    // message label.
    switch (step) {
    case FirmwareUpdate::DriveStep:
        return QStringLiteral("La pistola se reinicia en modo bootloader y aparece como una "
                              "unidad de disco.");
    case FirmwareUpdate::CopyStep:
        return QStringLiteral("No desenchufes la pistola mientras se copia.");
    case FirmwareUpdate::ReturnStep:
        return QStringLiteral("La pistola se reinicia con el firmware nuevo.");
    default:
        return QString();
    }
}
} // namespace

// Builds every widget up front and hides those that belong to a later moment. It does not start
// the flow, and signals emitted before the connections below exist are lost, so the update has to
// start after construction.
AppFirmwareWindow::AppFirmwareWindow(FirmwareUpdate *update, QWidget *parent)
    : QDialog(parent), flow(update)
{
    setObjectName(QStringLiteral("firmwareWindow"));
    setWindowTitle(QStringLiteral("Actualizar firmware"));
    setModal(true);
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(10);
    auto *title =
        new QLabel(QStringLiteral("<span style='font-size:13pt; font-weight:bold; "
                                  "color:" LOOK_ACCENT ";'>Actualizando el firmware de tu "
                                  "ZELTA</span>"),
                   this);
    layout->addWidget(title);
    // A label's index in stepLabels is its step number; showStep and showState rely on that.
    for (int s = 0; s < FirmwareUpdate::StepCount; ++s) {
        auto *label =
            new QLabel(QString::fromUtf8(kPending).arg(FirmwareUpdate::stepTitle(s)), this);
        label->setObjectName(QStringLiteral("firmwareStep%1").arg(s));
        label->setTextFormat(Qt::RichText);
        stepLabels.append(label);
        layout->addWidget(label);
    }
    copyBar = new QProgressBar(this);
    copyBar->setObjectName(QStringLiteral("firmwareCopyBar"));
    copyBar->setRange(0, 100);
    copyBar->setValue(0);
    // QProgressBar replaces %p with the percentage and keeps the lone percent sign: 45 shows as
    // "45 %".
    copyBar->setFormat(QStringLiteral("%p %"));
    layout->addWidget(copyBar);
    messageLabel = new QLabel(this);
    messageLabel->setObjectName(QStringLiteral("firmwareMessage"));
    messageLabel->setWordWrap(true);
    // Messages carry paths, drive names and system errors, which must not be read as markup.
    messageLabel->setTextFormat(Qt::PlainText);
    messageLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    messageLabel->setMinimumWidth(460);
    layout->addWidget(messageLabel);
    differencesList = new QListWidget(this);
    differencesList->setObjectName(QStringLiteral("firmwareDifferences"));
    // fitToScreen also takes this minimum as the height the list may shrink to before it scrolls.
    differencesList->setMinimumHeight(180);
    // As tall as its lines, so that the window shows them all where the screen has room.
    differencesList->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    differencesList->hide();
    layout->addWidget(differencesList, 1);

    driveList = new QListWidget(this);
    driveList->setObjectName(QStringLiteral("firmwareDrives"));
    driveList->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    driveList->hide();
    layout->addWidget(driveList);

    auto *buttons = new QDialogButtonBox(this);
    folderButton =
        buttons->addButton(QStringLiteral("Elegir la carpeta…"), QDialogButtonBox::ActionRole);
    driveButton =
        buttons->addButton(QStringLiteral("Copiar a esta unidad"), QDialogButtonBox::ActionRole);
    restoreButton =
        buttons->addButton(QStringLiteral("Restaurar mis ajustes"), QDialogButtonBox::ActionRole);
    cancelButton = buttons->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole);
    closeButton = buttons->addButton(QStringLiteral("Cerrar"), QDialogButtonBox::AcceptRole);
    folderButton->setObjectName(QStringLiteral("firmwareFolderButton"));
    driveButton->setObjectName(QStringLiteral("firmwareDriveButton"));
    restoreButton->setObjectName(QStringLiteral("firmwareRestoreButton"));
    cancelButton->setObjectName(QStringLiteral("firmwareCancelButton"));
    closeButton->setObjectName(QStringLiteral("firmwareCloseButton"));
    folderButton->hide();
    driveButton->hide();
    restoreButton->hide();
    closeButton->hide();
    // Disabled until the first step or state tells whether the flow can be cancelled.
    cancelButton->setEnabled(false);
    layout->addWidget(buttons);

    // The button box's own rejected signal is not connected, so this click does not close the
    // window: it stays open to show the state the flow reports next.
    connect(cancelButton, &QPushButton::clicked, flow, &FirmwareUpdate::cancel);
    connect(folderButton, &QPushButton::clicked, this, &AppFirmwareWindow::pickFolder);
    connect(driveButton, &QPushButton::clicked, this, &AppFirmwareWindow::useChosenDrive);
    connect(driveList, &QListWidget::currentRowChanged, this,
            [this](int row) { driveButton->setEnabled(row >= 0); });
    connect(restoreButton, &QPushButton::clicked, flow, &FirmwareUpdate::restoreSettings);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(flow, &FirmwareUpdate::stepStarted, this, &AppFirmwareWindow::showStep);
    connect(flow, &FirmwareUpdate::stateChanged, this, &AppFirmwareWindow::showState);
    connect(flow, &FirmwareUpdate::copyProgress, this, &AppFirmwareWindow::showProgress);
}

void AppFirmwareWindow::showStep(int step)
{
    for (int s = 0; s < stepLabels.size(); ++s) {
        const char *form = s < step ? kDone : s == step ? kActive : kPending;
        stepLabels[s]->setText(QString::fromUtf8(form).arg(FirmwareUpdate::stepTitle(s)));
    }
    // During the copy step itself the bar is left to showProgress.
    if (step < FirmwareUpdate::CopyStep)
        copyBar->setValue(0);
    else if (step > FirmwareUpdate::CopyStep)
        copyBar->setValue(copyBar->maximum());
    messageLabel->setText(stepHint(step));
    cancelButton->setEnabled(flow->cancellable());
    fitToScreen();
}

void AppFirmwareWindow::showProgress(qint64 written, qint64 total)
{
    // Multiplied before dividing, in 64 bits: 65536 of 1048576 bytes gives 6. The division rounds
    // down, so 100 appears only with the last byte; a total of 0 shows an empty bar.
    copyBar->setValue(total > 0 ? int(written * 100 / total) : 0);
}

void AppFirmwareWindow::showState(FirmwareUpdate::State state)
{
    using State = FirmwareUpdate::State;
    // Any state not listed here counts as the end, so a new waiting state must be added both here
    // and in reject().
    const bool over =
        state != State::Running && state != State::NeedsFolder && state != State::ChooseDrive;
    messageLabel->setText(flow->message());
    cancelButton->setVisible(!over);
    cancelButton->setEnabled(flow->cancellable());
    folderButton->setVisible(state == State::NeedsFolder);
    // Filled before it is shown, so fitToScreen measures the new rows.
    if (state == State::ChooseDrive)
        showDriveChoices();
    driveList->setVisible(state == State::ChooseDrive);
    driveButton->setVisible(state == State::ChooseDrive);
    closeButton->setVisible(over);
    restoreButton->setVisible(state == State::SettingsDiffer);
    if (state == State::SettingsDiffer || state == State::Restored) {
        differencesList->clear();
        differencesList->addItems(flow->differences());
        differencesList->show();
    }
    const int step = flow->step();
    if (step >= 0 && step < stepLabels.size()) {
        const bool done =
            state == State::Updated || state == State::SettingsDiffer || state == State::Restored;
        // An end that is not a success puts the cross on the step it stopped at; waiting for a
        // folder or drive keeps the step active.
        const char *form = done ? kDone : over ? kFailed : kActive;
        stepLabels[step]->setText(QString::fromUtf8(form).arg(FirmwareUpdate::stepTitle(step)));
    }
    if (closeButton->isVisible())
        closeButton->setDefault(true);
    fitToScreen();
}

void AppFirmwareWindow::fitToScreen()
{
    // The messages run to several lines and the list of differences comes late: the window
    // grows to show them whole, and stays within the screen, moving up when it must.
    if (!isVisible())
        return;
    const QRect room = screen()->availableGeometry();
    const int frame = frameGeometry().height() - height();
    QLayout *box = layout();
    // Lays out again at once, so the sizes read below count the text and widgets just changed.
    box->activate();
    // The wrapped message makes the height depend on the width, which stays as it is.
    const int wanted = box->hasHeightForWidth() ? box->totalHeightForWidth(width())
                                                : box->totalSizeHint().height();
    // A long list of differences scrolls rather than take the whole screen.
    int needed = wanted;
    if (differencesList->isVisible())
        needed -= qMax(0, differencesList->sizeHint().height() - differencesList->minimumHeight());
    // With a room of 1000, a frame of 40, 1200 wanted and a list that can give up 520, needed is
    // 680 and roomy 760: a window 400 high grows to 760 and the list scrolls.
    const int roomy = qMax(needed, room.height() * 4 / 5 - frame);
    // The current height is the floor, so the window shrinks only when it exceeds the screen.
    const int fitted = qMin(qMax(height(), qMin(wanted, roomy)), room.height() - frame);
    if (fitted != height())
        resize(width(), fitted);
    const int overflow = frameGeometry().bottom() - room.bottom();
    if (overflow > 0)
        move(x(), qMax(room.top(), y() - overflow));
}

void AppFirmwareWindow::pickFolder()
{
    // A dismissed dialog returns an empty path, and the flow goes on waiting for a folder.
    const QString dir = QFileDialog::getExistingDirectory(
        this, QStringLiteral("Elegí la unidad del bootloader"), QString());
    if (!dir.isEmpty())
        flow->useFolder(dir);
}

void AppFirmwareWindow::showDriveChoices()
{
    // Rows keep the order of driveChoices(), because useChosenDrive sends the row back as the
    // index.
    driveList->clear();
    for (const FirmwareDrive &d : flow->driveChoices())
        driveList->addItem(QStringLiteral("%1: %2").arg(FirmwareDrives::describe(d), d.model));
    // Nothing is chosen for the user: the button waits for a pick.
    driveList->setCurrentRow(-1);
    // Set by hand: currentRowChanged is not emitted when the row was already -1.
    driveButton->setEnabled(false);
}

void AppFirmwareWindow::useChosenDrive()
{
    const int row = driveList->currentRow();
    if (row >= 0)
        flow->useDrive(row);
}

void AppFirmwareWindow::reject()
{
    // Escape and the title bar's close act as the cancel button, and only where it is safe.
    using State = FirmwareUpdate::State;
    const State state = flow->state();
    if (state == State::Running || state == State::NeedsFolder || state == State::ChooseDrive) {
        // Returning without QDialog::reject keeps the window open; it closes this way only once
        // the update is over.
        flow->cancel();
        return;
    }
    QDialog::reject();
}
