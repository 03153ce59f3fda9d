// Opening the calibration / IR-test window and taking its result.
#include "guiwindow.h"

#include "windowshared.h"

#include "aimchecklink.h"
#include "app_common.h"
#include "appcaliwindow.h"
#include "fullscreen.h"
#include "serialcommands.h"
#include "guiwindowform.h"

#include <QLabel>
#include <QPointer>
#include <QStatusBar>
#include <QTimer>

namespace {

// How long the gun may take to end a calibration the user left with Escape.
constexpr int kCaliExitReplyMs = 1000;

bool offsetInRange(int value)
{
    return value >= -32768 && value <= 32768;
}

// A NaN fails both comparisons: it is as wrong as a value out of range.
bool ledInRange(float value)
{
    return value >= -32768.0f && value <= 32768.0f;
}

} // namespace

QList<QWidget *> guiWindow::TestModeLockedWidgets() const
{
    return {ui->buttonsTestArea, ui->pinsTab,          ui->settingsTab,
            ui->profilesTab,     ui->feedbackTestsBox, ui->dangerZoneBox};
}

void guiWindow::NewCaliWindow(const int &mode)
{
    // One window at a time: the open one is cancelled, and its handler closes it.
    if (caliWindow)
        emit caliWindow->WindowExiting(caliWindow->mode);

    QScreen *screen = FullScreen::screenFor(this);
    caliWindow = new AppCaliWindow(nullptr, mode, screen);
    connect(caliWindow, &AppCaliWindow::WindowExiting, this, &guiWindow::CaliWindowExiting);

    if (mode == 0) {
        caliWindow->setProperty("profile", ProfileSlot(sender()));
        connect(caliWindow, &AppCaliWindow::CaliRequestToExit, this,
                &guiWindow::CaliWindowRequestedExit);
    } else if (mode == 2) {
        for (QWidget *w : TestModeLockedWidgets())
            w->setEnabled(false);
        ui->confirmButton->setEnabled(false);
        ui->confirmButton->setText(QStringLiteral("[Desactivado durante el Modo de prueba]"));
        ui->confirmButton->setIcon(QIcon());
    }

    FullScreen::show(caliWindow, screen);
}

void guiWindow::CaliWindowRequestedExit()
{
    // The gun ends the calibration and the window reports its end with stage 7. A gun that is
    // gone, or silent for the reply time-out, would leave the full-screen window open for
    // good: the calibration is then cancelled here.
    const QPointer<AppCaliWindow> window = caliWindow;
    const bool sent = serialPort.OneShotSend(char(SerialCommands::CmdUndock), false);
    if (!window)
        return;
    if (!sent) {
        emit window->WindowExiting(window->mode);
        return;
    }
    QTimer::singleShot(kCaliExitReplyMs, window, [this, window] {
        if (window && window == caliWindow)
            emit window->WindowExiting(window->mode);
    });
}

void guiWindow::CaliWindowExiting(const int &mode, const int &top, const int &bottom,
                                  const int &left, const int &right, const float &TLled,
                                  const float &TRled)
{
    // Sending to the gun lets the live-stream decoder run, and a message there (a wipe, a
    // camera error) may close and delete this window before the send returns.
    QPointer<AppCaliWindow> window = qobject_cast<AppCaliWindow *>(sender());
    if (!window)
        window = caliWindow;

    if (mode == 2) {
        if (serialPort.OneShotSend(SerialCommands::CmdTestMode(false), false)) {
            for (QWidget *w : TestModeLockedWidgets())
                w->setEnabled(true);
            // The save button shows the change state again.
            DiffUpdate();
        }
    } else if (mode == 0 && window) {
        CalibrationResultStore(window->property("profile").toInt(), top, bottom, left, right, TLled,
                               TRled);
    }

    if (window) {
        window->close();
        // It may be in the middle of its own stage handler: delete once that has returned.
        window->deleteLater();
    }
    if (window == caliWindow)
        caliWindow = nullptr;
}

void guiWindow::CalibrationResultStore(int p, int top, int bottom, int left, int right, float TLled,
                                       float TRled)
{
    const bool cancelled =
        top == -1 && bottom == -1 && left == -1 && right == -1 && TLled == -1.0f && TRled == -1.0f;
    if (cancelled) {
        statusBar()->showMessage(QStringLiteral("Se canceló la calibración del perfil ") +
                                     QString::number(p + 1),
                                 WindowShared::StatusMs::error);
        return;
    }
    if (p < 0 || p >= App_Common::profilesTable.size())
        return;

    App_Common::profilesTable_t &profile = App_Common::profilesTable[p];
    profile.topOffset = top;
    profile.bottomOffset = bottom;
    profile.leftOffset = left;
    profile.rightOffset = right;
    profile.TLled = TLled;
    profile.TRled = TRled;
    ProfileRowsFinish();
    if (p < topOffsetLabels.size()) {
        topOffsetLabels[p]->setText(QString::number(top));
        bottomOffsetLabels[p]->setText(QString::number(bottom));
        leftOffsetLabels[p]->setText(QString::number(left));
        rightOffsetLabels[p]->setText(QString::number(right));
        TLledLabels[p]->setText(QString::number(TLled, 'g', 6));
        TRledLabels[p]->setText(QString::number(TRled, 'g', 6));
    }

    // Stored either way: the user decides whether to keep them.
    const bool inRange = offsetInRange(top) && offsetInRange(bottom) && offsetInRange(left) &&
                         offsetInRange(right) && ledInRange(TLled) && ledInRange(TRled);
    if (inRange) {
        statusBar()->showMessage(QStringLiteral("Calibración del perfil ") +
                                     QString::number(p + 1) + QStringLiteral(" exitosa"),
                                 WindowShared::StatusMs::done);
        if (aimCheck)
            aimCheck->Offer(p);
    } else
        statusBar()->showMessage(QStringLiteral("La calibración del perfil ") +
                                     QString::number(p + 1) +
                                     QStringLiteral(" devolvió valores incorrectos."),
                                 WindowShared::StatusMs::error);
    DiffUpdate();
}
