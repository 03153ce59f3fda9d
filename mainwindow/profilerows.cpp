// The calibration profiles tab's rows: one row of controls per profile the gun reports, built
// on every connection. A gun may report hundreds of profiles and each row is some fifteen
// controls: the first rows are built at once, the others a few per turn of the event loop, so
// that the window keeps answering. Whatever reads the row lists first finishes the rows.
#include "guiwindow.h"

#include "windowshared.h"

#include "aimchecklink.h"
#include "app_common.h"
#include "guiwindowform.h"
#include "latin1field.h"
#include "zeltabuildsettings.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QFontDatabase>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <algorithm>
#include <memory>
#include <vector>

namespace {

// Built with the rest of the editors: the first row of calibrate buttons.
constexpr int kRowsAtOnce = 4;
// Then as many as fit in this much of each turn of the event loop (the turn after polishes
// them, which costs about half as much again): a row is some fifteen controls, the aim
// check's buttons after the rows one control each.
constexpr qint64 kTurnMs = 3;
constexpr int kAimButtonsAtOnce = 16;

enum ProfileBoxType
{
    SensitivityBox = 0,
    RunModeBox = 1,
    LayoutBox = 2,
    AspectRatioBox = 3
};

const char kRenameHelp[] =
    "<p>Hacé clic para renombrar este perfil de calibración.</p><p>Además de distinguir los "
    "perfiles de distintas pantallas, los nombres de los perfiles se muestran en el Modo Pausa "
    "al usar una <i>pantalla I2C</i> compatible.</p>";
const char kSensitivityHelp[] =
    "<p>Determina la sensibilidad de la cámara IR para este perfil de calibración.</p><p>Subirla "
    "puede ayudar a una cámara a la que le cuesta ver los emisores, por ejemplo cuando jugás "
    "lejos de la pantalla. Un valor demasiado alto también capta IR indirecto, como la luz del "
    "sol o sus reflejos, y hace que el cursor tiemble.</p>";
const char kRunModeHelp[] =
    "<p>Determina el modo de promediado del cursor para este perfil de "
    "calibración.</p><p>Promediar "
    "cuadros suaviza el movimiento del cursor a cambio de un poco de latencia. <i>Promedio de 1 "
    "cuadro</i> es el valor recomendado.</p>";
const char kLayoutHelp[] =
    "<p>Determina la distribución de emisores IR que se usa con este perfil de calibración.</p>"
    "<p>La distribución <b>Cuadrada</b> usa dos pares de emisores, arriba y abajo de la "
    "pantalla: es más precisa, permite jugar cerca de la pantalla y usar lentes ojo de pez.</p>"
    "<p>La distribución en <b>Rombo</b> usa un emisor en el centro de cada lado, por "
    "compatibilidad con algunos sistemas de pistolas más antiguos.</p><p>Se recomienda la "
    "distribución Cuadrada.</p>";
const char kAspectRatioHelp[] =
    "<p>Determina el tipo de corrección de relación de aspecto que usa este perfil cuando se "
    "activa el <i>Modo 4:3</i>.</p><p>Con el %1 <tt>M3x1</tt>, el firmware estira el rango "
    "efectivo para las aplicaciones de Windows a pantalla completa que se muestran más angostas "
    "que la pantalla. Solo lo necesitan aplicaciones viejas de Windows: no los sistemas Linux ni "
    "los juegos de Wine/Proton, salvo aplicaciones como CXBX-Reloaded.</p><p>Elegir 4:3 en la "
    "práctica desactiva el estiramiento.</p>";
const char kColorHelp[] =
    "<p>Abre una ventana para elegir el color que representa a este perfil en el <i>Modo "
    "Pausa.</i></p><p>Cada perfil puede tener un color que lo identifica al cambiar de perfil en "
    "la propia pistola, y que emite un LED RGB de 4 pines y/o una tira de NeoPixels activa.</p>";

// What every row shows alike, made once: the rows share these strings instead of holding
// copies of their own.
struct RowTexts
{
    QString renameHelp = QString::fromUtf8(kRenameHelp);
    QString colorHelp = QString::fromUtf8(kColorHelp);
    QString calibrateHelp =
        QStringLiteral("Hacé clic para iniciar el proceso de calibración de este perfil.");
    struct Box
    {
        ProfileBoxType type;
        QStringList items;
        QString name;
        QString help;
        int column;
    };
    Box boxes[4] = {
        {SensitivityBox,
         {QStringLiteral("Por defecto"), QStringLiteral("Alta"), QStringLiteral("Máxima")},
         QStringLiteral("Sensibilidad de la cámara del perfil %1"),
         QString::fromUtf8(kSensitivityHelp),
         15},
        {RunModeBox,
         {QStringLiteral("Normal"), QStringLiteral("Promedio de 1 cuadro"),
          QStringLiteral("Promedio de 2 cuadros")},
         QStringLiteral("Modo de promediado de posición del perfil %1"),
         QString::fromUtf8(kRunModeHelp),
         17},
        {LayoutBox,
         {QStringLiteral("Cuadrado"), QStringLiteral("Rombo")},
         QStringLiteral("Distribución de emisores IR del perfil %1"),
         QString::fromUtf8(kLayoutHelp),
         19},
        {AspectRatioBox,
         {QStringLiteral("16:9"), QStringLiteral("16:10"), QStringLiteral("3:2"),
          QStringLiteral("5:4"), QStringLiteral("4:3")},
         QStringLiteral("Corrección de relación de aspecto del perfil %1"),
         QString::fromUtf8(kAspectRatioHelp)
             .arg(QStringLiteral("<a href=\"%1\">comando serie</a>")
                      .arg(QString::fromUtf8(ZeltaBuild::serialCommandsUrl))),
         21},
    };
    QFont radioFont = QFontDatabase::systemFont(QFontDatabase::FixedFont);
};

const RowTexts &rowTexts()
{
    static const RowTexts texts;
    return texts;
}

// Names are 16 bytes that need not end in NUL.
QString profileName(const App_Common::profilesTable_t &profile)
{
    return Latin1Field::text(profile.name);
}

QString valueText(const QString &text)
{
    return QStringLiteral("<tt>%1</tt>").arg(text);
}

QLabel *valueLabel(QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

// Takes `w`'s item out of `layout`, looking from its end: deleted last first, the rows'
// controls are always there.
void takeItemFromEnd(QLayout *layout, QWidget *w)
{
    for (int i = layout->count() - 1; i >= 0; --i)
        if (layout->itemAt(i)->widget() == w) {
            delete layout->takeAt(i);
            return;
        }
}

// Deletes row i's controls of `lists` (given in the order of the row, last first) and takes
// their items out of `grid`.
template <typename... Lists> void deleteLastFirst(QGridLayout *grid, int i, Lists &...lists)
{
    const auto drop = [grid](QWidget *w) {
        takeItemFromEnd(grid, w);
        delete w;
    };
    ((i < lists.size() ? drop(lists[i]) : void()), ...);
}

} // namespace

void guiWindow::RebuildProfileRows()
{
    const int count = App_Common::profilesTable.size();
    // The same number of profiles as before (the same gun again, a restore): the rows take
    // the new values, which costs a fraction of making some fifteen controls per row again.
    // Rows still to be built read the values when they are.
    if (count == profileRowsWanted && count > 0) {
        // As for new rows, the radio buttons take the gun's profile without a word to it.
        std::vector<std::unique_ptr<QSignalBlocker>> quiet;
        for (QRadioButton *radio : std::as_const(selectedProfile))
            quiet.push_back(std::make_unique<QSignalBlocker>(radio));
        for (int i = 0; i < selectedProfile.size(); ++i)
            ProfileRowFill(i);
        return;
    }
    profileRowsTimer.stop();
    ProfileRowsDelete();

    profileRowsWanted = count;
    // A small gun gets its whole tab at once, as its editors do.
    ProfileRowsBuild(count <= kRowsAtOnce ? count : kRowsAtOnce, count);
    if (ProfileRowsPending()) {
        // The page shown before the last rows are there (eventFilter) shows them all.
        ui->profilesArea->parentWidget()->installEventFilter(this);
        connect(&profileRowsTimer, &QTimer::timeout, this, &guiWindow::ProfileRowsBuildMore,
                Qt::UniqueConnection);
        // The turn right after the download has the window's own work (polishing what was
        // made, painting the enabled home page): the rows start on the next one.
        QTimer::singleShot(0, this, [this] {
            if (ProfileRowsPending())
                profileRowsTimer.start(0);
        });
    }
}

void guiWindow::ProfileRowsDelete()
{
    // Last first, each control leaves the end of its parent's children and of its layout;
    // and the box's layouts, told of every deletion, would look for it through every item of
    // the grid. First to last, a gun of 256 profiles froze the window for tens of ms.
    QLayout *boxLayout = ui->profilesArea->parentWidget()->layout();
    const bool enabled = boxLayout->isEnabled();
    boxLayout->setEnabled(false);
    if (aimCheck)
        aimCheck->ButtonsClear();
    for (int i = int(selectedProfile.size()) - 1; i >= 0; --i) {
        if (i < caliBtns.size()) {
            takeItemFromEnd(ui->caliBtnsLayout, caliBtns[i]);
            delete caliBtns[i];
        }
        deleteLastFirst(ui->profilesArea, i, colorBoxes, aspectRatioBoxes, layoutBoxes,
                        runModeBoxes, irSensBoxes, TRledLabels, TLledLabels, rightOffsetLabels,
                        leftOffsetLabels, bottomOffsetLabels, topOffsetLabels, selectedProfile,
                        renameBoxes);
    }
    boxLayout->setEnabled(enabled);
    for (auto *list : {&renameBoxes, &caliBtns, &colorBoxes})
        list->clear();
    for (auto *list : {&topOffsetLabels, &bottomOffsetLabels, &leftOffsetLabels, &rightOffsetLabels,
                       &TLledLabels, &TRledLabels})
        list->clear();
    for (auto *list : {&irSensBoxes, &runModeBoxes, &layoutBoxes, &aspectRatioBoxes})
        list->clear();
    selectedProfile.clear();
    boxLayout->invalidate();
}

void guiWindow::ProfileRowsFinish()
{
    ProfileRowsBuild(profileRowsWanted, profileRowsWanted);
    profileRowsTimer.stop();
}

bool guiWindow::ProfileRowsPending() const
{
    // A download that broke off may have left the table shorter than the rows it was for.
    const int wanted = qMin(profileRowsWanted, int(App_Common::profilesTable.size()));
    return selectedProfile.size() < wanted ||
           (aimCheck && aimCheck->buttons.size() < selectedProfile.size());
}

void guiWindow::ProfileRowsBuildMore()
{
    // What fits in a few milliseconds, whatever the machine; at least one row.
    QElapsedTimer turn;
    turn.start();
    do
        ProfileRowsBuild(1, kAimButtonsAtOnce);
    while (ProfileRowsPending() && turn.elapsed() < kTurnMs);
    if (!ProfileRowsPending())
        profileRowsTimer.stop();
}

void guiWindow::ProfileRowsBuild(int rows, int aimButtons)
{
    const int wanted = qMin(profileRowsWanted, int(App_Common::profilesTable.size()));
    for (; rows > 0 && selectedProfile.size() < wanted; --rows)
        ProfileRowBuild(selectedProfile.size());
    // The aim check's buttons come after every row, so that the keyboard's focus goes through
    // the rows first and then through these.
    if (!aimCheck || selectedProfile.size() < wanted)
        return;
    for (; aimButtons > 0 && aimCheck->buttons.size() < selectedProfile.size(); --aimButtons)
        aimCheck->ButtonAdd(aimCheck->buttons.size());
}

void guiWindow::ProfileRowBuild(int i)
{
    const int n = i + 1;
    const RowTexts &texts = rowTexts();
    QGridLayout *grid = ui->profilesArea;
    // Every control is made in the grid's widget: one made elsewhere and moved in is styled a
    // second time, and a combo box builds its whole popup for it.
    QWidget *rows = grid->parentWidget();
    const auto tagged = [i](QWidget *w) {
        w->setProperty("slot", i);
        return w;
    };
    const auto helped = [this, &tagged](QWidget *w, const QString &name, const QString &help) {
        tagged(w);
        w->setProperty("trackable", 2);
        w->setAccessibleName(name);
        w->setWhatsThis(help);
        w->installEventFilter(this);
        return w;
    };

    auto *rename = new QPushButton(rows);
    rename->setFlat(true);
    rename->setFixedWidth(20);
    rename->setIcon(renameIcon);
    helped(rename, QStringLiteral("Renombrar perfil %1").arg(n), texts.renameHelp);
    connect(rename, &QPushButton::clicked, this, &guiWindow::renameBoxes_clicked);
    renameBoxes.append(rename);
    grid->addWidget(rename, n, 0);

    // All rows' radio buttons share the grid's widget as parent, which makes them exclusive.
    auto *radio = new QRadioButton(rows);
    tagged(radio);
    radio->setFont(texts.radioFont);
    connect(radio, &QRadioButton::toggled, this, &guiWindow::selectedProfile_isChecked);
    selectedProfile.append(radio);
    grid->addWidget(radio, n, 1);

    const struct
    {
        QList<QLabel *> &list;
        int column;
    } labels[] = {
        {topOffsetLabels, 3},   {bottomOffsetLabels, 5}, {leftOffsetLabels, 7},
        {rightOffsetLabels, 9}, {TLledLabels, 11},       {TRledLabels, 13},
    };
    for (const auto &entry : labels) {
        QLabel *label = valueLabel(rows);
        tagged(label);
        entry.list.append(label);
        grid->addWidget(label, n, entry.column);
    }

    QList<QComboBox *> *const boxLists[] = {&irSensBoxes, &runModeBoxes, &layoutBoxes,
                                            &aspectRatioBoxes};
    for (const RowTexts::Box &entry : texts.boxes) {
        auto *box = new QComboBox(rows);
        box->addItems(entry.items);
        box->setProperty("type", int(entry.type));
        helped(box, entry.name.arg(n), entry.help);
        connect(box, &QComboBox::activated, this, &guiWindow::profileBoxes_activated);
        boxLists[entry.type]->append(box);
        grid->addWidget(box, n, entry.column);
    }
    // Not offered to the user; the profile's value still goes into the calibrate command.
    layoutBoxes.last()->hide();

    auto *color = new QPushButton(rows);
    color->setFixedWidth(32);
    helped(color, QStringLiteral("Color de menú del perfil de calibración %1").arg(n),
           texts.colorHelp);
    connect(color, &QPushButton::clicked, this, &guiWindow::colorBoxes_clicked);
    colorBoxes.append(color);
    grid->addWidget(color, n, 23);

    auto *calibrate = new QPushButton(QStringLiteral("Calibrar perfil %1").arg(n),
                                      ui->caliBtnsLayout->parentWidget());
    helped(calibrate, QStringLiteral("Abrir ventana de calibración del perfil %1").arg(n),
           texts.calibrateHelp);
    connect(calibrate, &QPushButton::clicked, this, &guiWindow::caliBtns_clicked);
    caliBtns.append(calibrate);
    ui->caliBtnsLayout->addWidget(calibrate, i / 4, i % 4);
    ProfileRowFill(i);

    // On a page already on screen (shown before its last rows came) the layout would show
    // them on a later turn: now, so that the page's next frame has them.
    if (rows->isVisible())
        for (QWidget *w : {static_cast<QWidget *>(rename), static_cast<QWidget *>(radio),
                           static_cast<QWidget *>(topOffsetLabels.last()),
                           static_cast<QWidget *>(bottomOffsetLabels.last()),
                           static_cast<QWidget *>(leftOffsetLabels.last()),
                           static_cast<QWidget *>(rightOffsetLabels.last()),
                           static_cast<QWidget *>(TLledLabels.last()),
                           static_cast<QWidget *>(TRledLabels.last()),
                           static_cast<QWidget *>(irSensBoxes.last()),
                           static_cast<QWidget *>(runModeBoxes.last()),
                           static_cast<QWidget *>(aspectRatioBoxes.last()),
                           static_cast<QWidget *>(color), static_cast<QWidget *>(calibrate)})
            w->show();
}

void guiWindow::ProfileRowFill(int i)
{
    const App_Common::profilesTable_t &profile = App_Common::profilesTable.at(i);
    selectedProfile[i]->setText(QStringLiteral("%1. %2").arg(i + 1).arg(profileName(profile)));
    {
        const QSignalBlocker quiet(selectedProfile[i]);
        selectedProfile[i]->setChecked(i == App_Common::board.currentProfile);
    }
    const struct
    {
        QList<QLabel *> &list;
        QString text;
    } labels[] = {
        {topOffsetLabels, QString::number(profile.topOffset)},
        {bottomOffsetLabels, QString::number(profile.bottomOffset)},
        {leftOffsetLabels, QString::number(profile.leftOffset)},
        {rightOffsetLabels, QString::number(profile.rightOffset)},
        {TLledLabels, QString::number(profile.TLled, 'g', 6)},
        {TRledLabels, QString::number(profile.TRled, 'g', 6)},
    };
    for (const auto &entry : labels)
        entry.list[i]->setText(valueText(entry.text));
    irSensBoxes[i]->setCurrentIndex(profile.irSensitivity);
    runModeBoxes[i]->setCurrentIndex(profile.runMode);
    layoutBoxes[i]->setCurrentIndex(profile.irLayout);
    aspectRatioBoxes[i]->setCurrentIndex(profile.aspectRatio);
    // A style sheet of its own restyles the button: only when the colour changed.
    const QString colour = WindowShared::colorButtonStyle(profile.color);
    if (colorBoxes[i]->styleSheet() != colour)
        colorBoxes[i]->setStyleSheet(colour);
}
