// The simplified button-mapping page: the button guide over five rows, the toggle for the
// other inputs, row highlights that follow the guide and the mouse, and the reset to the
// ZELTA's factory mapping.
#include "guiwindow.h"
#include "lookpalette.h"

#include "app_common.h"
#include "corvantatheme.h"
#include "litefilter.h"
#include "guiwindowform.h"
#include "wraptip.h"
#include "zeltabuttonguide.h"

#include <QCursor>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QToolButton>
#include <QToolTip>
#include <iterator>

namespace {
// Built on the first call and shared by every later one, so lighting a row again costs no new
// string.
const QString &highlightRowStyle()
{
    static const QString kHighlightRow =
        QStringLiteral("QGroupBox { border: 2px solid " LOOK_ACCENT
                       "; background-color: rgba(" LOOK_ACCENT_RGB ",40); "
                       "border-radius: 8px; }");
    return kHighlightRow;
}

// Rows of the first five buttons, relabelled with where each sits on the gun.
const char *const kRowLabels[] = {"Gatillo", "Botón A  (azul izq.)", "Botón B  (rojo izq.)",
                                  "Start  (azul der.)", "Select  (rojo der.)"};

// These three values do triple duty: they index App_Common::inputFuncMaps, are the positions set
// in the type boxes and are the type byte written to inputFuncTable. Renumbering one means
// changing all three together.
constexpr int kMouse = 0;
constexpr int kKeyboard = 1;
constexpr int kGamepad = 2;

// Both values are stored as single bytes by LiteFactoryReset, so a code must stay within 0 to 255;
// 0xFF is the largest that fits.
struct FactorySlot
{
    int type;
    int code;
};

// The ZELTA's factory mapping, by button: on-screen, off-screen, gamepad mode.
const FactorySlot kFactoryMapping[13][3] = {
    {{kMouse, 1}, {kMouse, 1}, {kGamepad, 9}},
    {{kMouse, 2}, {kMouse, 2}, {kGamepad, 8}},
    {{kMouse, 4}, {kMouse, 4}, {kGamepad, 4}},
    {{kKeyboard, 0xFF}, {kKeyboard, 0xFF}, {kGamepad, 11}},
    {{kKeyboard, 0xFE}, {kKeyboard, 0xFE}, {kGamepad, 10}},
    {{kMouse, 8}, {kMouse, 8}, {kGamepad, 0}},
    {{kGamepad, 15}, {kGamepad, 15}, {kGamepad, 15}},
    {{kGamepad, 16}, {kGamepad, 16}, {kGamepad, 16}},
    {{kGamepad, 17}, {kGamepad, 17}, {kGamepad, 17}},
    {{kGamepad, 18}, {kGamepad, 18}, {kGamepad, 18}},
    {{kGamepad, 3}, {kGamepad, 3}, {kGamepad, 3}},
    {{kGamepad, 4}, {kGamepad, 4}, {kGamepad, 4}},
    {{kMouse, 2}, {kMouse, 2}, {kGamepad, 8}},
};

// Selects the first name of the box whose code in `type`'s table is `code`.
void selectCode(QComboBox &box, int type, int code)
{
    const App_Common::inputFuncMap_t &map = *App_Common::inputFuncMaps[type];
    for (int i = 0; i < box.count(); ++i) {
        // A name missing from the table yields an empty list and is passed over. If no name
        // matches, the box keeps the choice it had.
        const QList<int> entry = map.value(box.itemText(i).toUtf8());
        if (!entry.isEmpty() && entry.first() == code) {
            box.setCurrentIndex(i);
            return;
        }
    }
}
} // namespace

// Expects btnFuncRows and btnFuncRowLayouts to be filled already: the relabelling, the place of
// the toggle and the hover filters all come from them.
void guiWindow::LiteSetupMappingPage()
{
    ui->btnFuncDescBox->hide();
    liteGuide = new ZeltaButtonGuide(ui->buttonFuncTab);
    ui->verticalLayout_18->insertWidget(0, liteGuide, 0);
    // The guide now holds index 0, so what was first in the layout has moved to 1 and takes the
    // spare height.
    ui->verticalLayout_18->setStretch(1, 1);

    for (int i = 0; i < int(std::size(kRowLabels)) && i < btnFuncRowLayouts.size(); ++i) {
        QLayoutItem *first = btnFuncRowLayouts.at(i)->itemAt(0);
        if (auto *label = first ? qobject_cast<QLabel *>(first->widget()) : nullptr)
            label->setText(QString::fromUtf8(kRowLabels[i]));
    }

    liteMoreInputs = new QToolButton(ui->buttonFuncScrollContents);
    CorvantaTheme::markOwn(liteMoreInputs);
    liteMoreInputs->setCheckable(true);
    liteMoreInputs->setToolButtonStyle(Qt::ToolButtonTextOnly);
    liteMoreInputs->setCursor(Qt::PointingHandCursor);
    liteMoreInputs->setStyleSheet(QStringLiteral(
        "QToolButton { border: none; background: transparent; color: " LOOK_ACCENT "; font-weight: "
        "bold; padding: 8px 4px; text-align: left; }QToolButton:hover { color: #F1E6C8; }"));
    liteResetButton = new QPushButton(QStringLiteral("Restablecer botones por defecto"),
                                      ui->buttonFuncScrollContents);
    liteResetButton->setCursor(Qt::PointingHandCursor);
    liteResetButton->setToolTip(QStringLiteral("Vuelve todos los botones a como vienen de fábrica "
                                               "en la ZELTA. No toca la calibración ni otros "
                                               "ajustes."));
    auto *toggleRow = new QHBoxLayout;
    toggleRow->addWidget(liteMoreInputs);
    toggleRow->addStretch(1);
    toggleRow->addWidget(liteResetButton);
    // Taking the place of the sixth row puts the toggle between the five rows that stay in view
    // and the ones it folds away.
    if (btnFuncRows.size() > 5)
        ui->btnFuncLayout->insertLayout(ui->btnFuncLayout->indexOf(btnFuncRows.at(5)), toggleRow);
    else
        ui->btnFuncLayout->addLayout(toggleRow);

    connect(liteResetButton, &QPushButton::clicked, this, &guiWindow::LiteFactoryReset);
    connect(liteMoreInputs, &QToolButton::toggled, this, &guiWindow::LiteMoreInputsShow);
    // The button starts unchecked and so emits nothing; this call hides the extra rows and gives
    // the button its first text.
    LiteMoreInputsShow(false);
    connect(liteGuide, &ZeltaButtonGuide::hotspotHovered, this, &guiWindow::LiteRowsHighlight);
    connect(liteGuide, &ZeltaButtonGuide::hotspotClicked, this, [this](int id) {
        // Setting it checked, not toggling it, means a second click on the connector leaves the
        // rows open.
        if (id == 5)
            liteMoreInputs->setChecked(true);
    });

    liteRowFilter = new LiteFilter(
        this, [this](QObject *watched, QEvent *event) { return LiteRowHover(watched, event); });
    for (QGroupBox *row : std::as_const(btnFuncRows))
        row->installEventFilter(liteRowFilter);
    // The box arrays go by slot first and button second, the reverse of kFactoryMapping.
    for (int s = 0; s < kFuncSlots; ++s)
        for (int b = 0; b < kFuncButtons; ++b) {
            btnFuncTypeBox[s][b].installEventFilter(liteRowFilter);
            btnFuncBox[s][b].installEventFilter(liteRowFilter);
        }
}

void guiWindow::LiteMoreInputsShow(bool shown)
{
    // The first five rows are never touched here, so they stay visible in both states.
    for (int i = 5; i < btnFuncRows.size(); ++i)
        btnFuncRows.at(i)->setVisible(shown);
    ui->aStickFuncBox->setVisible(shown);
    liteMoreInputs->setText(shown ? QStringLiteral("▾  Más entradas (Riroz Uvovu y accesorios)")
                                  : QStringLiteral("▸  Más entradas (Riroz Uvovu y accesorios)"));
}

void guiWindow::LiteRowsHighlight(int v)
{
    // Clearing comes before the range check, so a value outside 0 to 5, such as -1, simply removes
    // the highlight.
    for (QGroupBox *row : std::as_const(btnFuncRows))
        row->setStyleSheet(QString());
    // Spot 5 (the accessory connector) stands for the D-pad rows it feeds.
    const int first = v == 5 ? 5 : v;
    // With v = 5 rows 5 to 9 light up; with v = 2 only row 2 does.
    const int last = v == 5 ? 9 : v;
    if (v < 0 || v > 5)
        return;
    for (int i = first; i <= last && i < btnFuncRows.size(); ++i)
        btnFuncRows.at(i)->setStyleSheet(highlightRowStyle());
}

// Serves both the rows and their combo boxes, and returns false on every path so that the widgets
// still get their own enter and leave events.
bool guiWindow::LiteRowHover(QObject *watched, QEvent *event)
{
    const bool entering = event->type() == QEvent::Enter;
    if (!entering && event->type() != QEvent::Leave)
        return false;

    // A box's help text appears as soon as the mouse enters, for up to 60 seconds while the mouse
    // stays over the box, and goes when it leaves.
    if (auto *box = qobject_cast<QComboBox *>(watched)) {
        if (!entering)
            QToolTip::hideText();
        else if (!box->whatsThis().isEmpty())
            QToolTip::showText(QCursor::pos() + QPoint(14, 18), wrapTip(box->whatsThis(), 380), box,
                               box->rect(), 60000);
        return false;
    }

    const int i = btnFuncRows.indexOf(qobject_cast<QGroupBox *>(watched));
    if (i < 0)
        return false;
    int h = -1;
    // Turns a row into a spot of the guide: row 3 gives spot 3, row 7 gives spot 5, and row 12
    // gives -1, no spot.
    if (entering)
        h = i <= 4 ? i : i <= 9 ? 5 : -1;
    liteGuide->setHighlight(h);
    // Rows 5 to 9 share one spot, so entering row 7 lights the whole group.
    if (entering && i >= 5 && i <= 9)
        LiteRowsHighlight(5);
    else if (!entering)
        LiteRowsHighlight(-1);
    return false;
}

// Changes the boxes and the table in memory only; the gun gets the mapping when the user saves and
// sends the settings.
void guiWindow::LiteFactoryReset()
{
    if (!ui->tabWidget->isEnabled()) {
        QMessageBox::information(this, QStringLiteral("Restablecer botones"),
                                 QStringLiteral("Primero conectá la pistola."));
        return;
    }
    const auto answer = QMessageBox::question(
        this, QStringLiteral("Restablecer botones"),
        QStringLiteral("¿Volver todos los botones a los valores de fábrica de la ZELTA?\n\n"
                       "Después tocá «Guardar y enviar ajustes» para aplicarlo en la pistola."),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    if (answer != QMessageBox::Yes)
        return;

    for (int b = 0; b < kFuncButtons; ++b)
        for (int s = 0; s < kFuncSlots; ++s) {
            const FactorySlot &slot = kFactoryMapping[b][s];
            // The type is settled before selectCode runs, because that searches the names the box
            // holds at that moment against this type's table.
            if (btnFuncTypeBox[s][b].currentIndex() != slot.type)
                btnFuncTypeBox[s][b].setCurrentIndex(slot.type);
            selectCode(btnFuncBox[s][b], slot.type, slot.code);
            const int at = App_Common::inputFuncOffset(b, s);
            // Type and code sit in neighbouring bytes: button 0 in slot 2 stores 2, then 9.
            // Writing them directly keeps the table right even when selectCode finds no matching
            // name.
            App_Common::inputFuncTable[0][at] = uint8_t(slot.type);
            App_Common::inputFuncTable[0][at + 1] = uint8_t(slot.code);
        }
    // Called once, after all slots are written, so the comparison sees the finished mapping.
    DiffUpdate();
}
