// The calibration profiles tab: what each control of a profile row does (the rows are built
// in profilerows.cpp).
#include "guiwindow.h"

#include "windowshared.h"

#include "app_common.h"
#include "guiwindowform.h"
#include "latin1field.h"
#include "serialcommands.h"
#include "zeltalog.h"

#include <QColorDialog>
#include <QInputDialog>
#include <QPushButton>

namespace {

// Longest profile name in characters. One byte of the field stays free for the NUL, and the
// Latin-1 store spends one byte on each character.
constexpr int kNameChars = App_Common::profileNameSize - 1;

} // namespace

// Reads the "slot" property that ties a row's control to its profile, counted from 0. A null
// widget gives -1, which the handlers reject. A widget without the property would give 0 and pass
// for the first profile, so each control wired to these handlers must carry it.
int guiWindow::ProfileSlot(QObject *widget)
{
    return widget ? widget->property("slot").toInt() : -1;
}

void guiWindow::renameBoxes_clicked()
{
    const int i = ProfileSlot(sender());
    if (i < 0 || i >= App_Common::profilesTable.size())
        return;
    const QString answer =
        QInputDialog::getText(this, QStringLiteral("Ingresar nombre"),
                              QStringLiteral("Nombre para el perfil de calibración %1").arg(i + 1));
    // Cancelling returns an empty string too, so both cases keep the old name.
    if (!answer.isEmpty()) {
        // The gun keeps 15 characters and a terminating NUL.
        const QString name = answer.left(kNameChars);
        // The number is for display only: slot 0 named "Ana" shows "1. Ana" and stores "Ana". The
        // name goes in last, so a "%1" typed in it stays as typed.
        selectedProfile[i]->setText(QStringLiteral("%1. %2").arg(i + 1).arg(name));
        Latin1Field::store(App_Common::profilesTable[i].name, name);
    }
    DiffUpdate();
}

// Fires for the button that loses the check as well, hence the isChecked test. Comparing with the
// current profile keeps a button that merely catches up with the gun from sending the request
// again.
void guiWindow::selectedProfile_isChecked(bool isChecked)
{
    const int i = ProfileSlot(sender());
    const int current = App_Common::board.currentProfile;
    ZeltaLog::write(
        QStringLiteral("UI: perfil %1 toggled=%2 (perfil actual de la app=%3, serialActive=%4)")
            .arg(i)
            .arg(int(isChecked))
            .arg(current)
            .arg(int(serialActive)));
    // Only a request: the gun confirms with a profile change message, which sets the model.
    if (isChecked && !serialActive && i != current && i >= 0)
        serialPort.OneShotSend(SerialCommands::CmdSelectProfile(quint8(i)), false);
}

void guiWindow::colorBoxes_clicked()
{
    const int i = ProfileSlot(sender());
    if (i < 0 || i >= App_Common::profilesTable.size())
        return;
    int32_t &stored = App_Common::profilesTable[i].color;
    const QColor chosen = QColorDialog::getColor(QColor::fromRgb(QRgb(stored)), nullptr);
    if (!chosen.isValid())
        return;
    // Packed as 0xRRGGBB without alpha: red 255, green 128, blue 0 gives 0xFF8000.
    stored = (chosen.red() << 16) | (chosen.green() << 8) | chosen.blue();
    colorBoxes[i]->setStyleSheet(WindowShared::colorButtonStyle(stored));
    DiffUpdate();
}

void guiWindow::profileBoxes_activated(int index)
{
    QObject *box = sender();
    const int i = ProfileSlot(box);
    if (!box || i < 0 || i >= App_Common::profilesTable.size())
        return;
    App_Common::profilesTable_t &profile = App_Common::profilesTable[i];
    // The order is a contract with the "type" property of the boxes: 0 is sensitivity, 1 run mode,
    // 2 layout, 3 aspect ratio. The chosen index is stored as it is, so the order of a box's
    // entries defines the stored values.
    int32_t *const fields[] = {&profile.irSensitivity, &profile.runMode, &profile.irLayout,
                               &profile.aspectRatio};
    const int type = box->property("type").toInt();
    if (type >= 0 && type < 4)
        *fields[type] = index;
    DiffUpdate();
}

void guiWindow::caliBtns_clicked()
{
    const int i = ProfileSlot(sender());
    if (i < 0 || i >= App_Common::profilesTable.size())
        return;
    ZeltaLog::write(QStringLiteral("UI: calibrar perfil %1 (perfil actual de la app=%2)")
                        .arg(i)
                        .arg(App_Common::board.currentProfile));
    NewCaliWindow(0);
    const App_Common::profilesTable_t &profile = App_Common::profilesTable.at(i);
    // Layout in the high four bits, sensitivity in the low four: layout 1 with sensitivity 2 gives
    // 18. Sensitivity must stay below 16 or it spills into the layout. Both come from the working
    // copy, so unsaved choices count.
    const quint8 parameter = quint8(profile.irLayout * 16 + profile.irSensitivity);
    serialPort.OneShotSend(SerialCommands::CmdCalibrate(quint8(i), parameter), false);
}
