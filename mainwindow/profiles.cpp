// The calibration profiles tab: one row of controls per profile the gun reports.
#include "guiwindow.h"

#include "windowshared.h"

#include "aimchecklink.h"
#include "app_common.h"
#include "latin1field.h"
#include "serialcommands.h"
#include "guiwindowform.h"
#include "zeltabuildsettings.h"
#include "zeltalog.h"

#include <QColorDialog>
#include <QComboBox>
#include <QFontDatabase>
#include <QInputDialog>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <memory>
#include <vector>

namespace {

enum ProfileBoxType
{
    SensitivityBox = 0,
    RunModeBox = 1,
    LayoutBox = 2,
    AspectRatioBox = 3
};

constexpr int kNameChars = App_Common::profileNameSize - 1;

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

template <typename T> void deleteAll(QList<T *> &widgets)
{
    qDeleteAll(widgets);
    widgets.clear();
}

} // namespace

int guiWindow::ProfileSlot(QObject *widget)
{
    return widget ? widget->property("slot").toInt() : -1;
}

void guiWindow::RebuildProfileRows()
{
    // The same number of profiles as before (the same gun again, a restore): the rows take
    // the new values, which costs a fraction of making some fifteen controls per row again.
    if (renameBoxes.size() == App_Common::profilesTable.size() && !renameBoxes.isEmpty()) {
        // As for new rows, the radio buttons take the gun's profile without a word to it.
        std::vector<std::unique_ptr<QSignalBlocker>> quiet;
        for (QRadioButton *radio : std::as_const(selectedProfile))
            quiet.push_back(std::make_unique<QSignalBlocker>(radio));
        for (int i = 0; i < App_Common::profilesTable.size(); ++i)
            ProfileRowFill(i);
        return;
    }
    deleteAll(renameBoxes);
    deleteAll(selectedProfile);
    deleteAll(topOffsetLabels);
    deleteAll(bottomOffsetLabels);
    deleteAll(leftOffsetLabels);
    deleteAll(rightOffsetLabels);
    deleteAll(TLledLabels);
    deleteAll(TRledLabels);
    deleteAll(irSensBoxes);
    deleteAll(runModeBoxes);
    deleteAll(layoutBoxes);
    deleteAll(aspectRatioBoxes);
    deleteAll(colorBoxes);
    deleteAll(caliBtns);

    for (int i = 0; i < App_Common::profilesTable.size(); ++i)
        ProfileRowBuild(i);
    if (aimCheck)
        aimCheck->ButtonsRebuild();
}

void guiWindow::ProfileRowBuild(int i)
{
    const int n = i + 1;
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
    helped(rename, QStringLiteral("Renombrar perfil %1").arg(n), QString::fromUtf8(kRenameHelp));
    connect(rename, &QPushButton::clicked, this, &guiWindow::renameBoxes_clicked);
    renameBoxes.append(rename);
    grid->addWidget(rename, n, 0);

    // All rows' radio buttons share the grid's widget as parent, which makes them exclusive.
    auto *radio = new QRadioButton(rows);
    tagged(radio);
    radio->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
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

    const struct
    {
        QList<QComboBox *> &list;
        ProfileBoxType type;
        QStringList items;
        QString name;
        QString help;
        int column;
    } boxes[] = {
        {irSensBoxes,
         SensitivityBox,
         {QStringLiteral("Por defecto"), QStringLiteral("Alta"), QStringLiteral("Máxima")},
         QStringLiteral("Sensibilidad de la cámara del perfil %1"),
         QString::fromUtf8(kSensitivityHelp),
         15},
        {runModeBoxes,
         RunModeBox,
         {QStringLiteral("Normal"), QStringLiteral("Promedio de 1 cuadro"),
          QStringLiteral("Promedio de 2 cuadros")},
         QStringLiteral("Modo de promediado de posición del perfil %1"),
         QString::fromUtf8(kRunModeHelp),
         17},
        {layoutBoxes,
         LayoutBox,
         {QStringLiteral("Cuadrado"), QStringLiteral("Rombo")},
         QStringLiteral("Distribución de emisores IR del perfil %1"),
         QString::fromUtf8(kLayoutHelp),
         19},
        {aspectRatioBoxes,
         AspectRatioBox,
         {QStringLiteral("16:9"), QStringLiteral("16:10"), QStringLiteral("3:2"),
          QStringLiteral("5:4"), QStringLiteral("4:3")},
         QStringLiteral("Corrección de relación de aspecto del perfil %1"),
         QString::fromUtf8(kAspectRatioHelp)
             .arg(QStringLiteral("<a href=\"%1\">comando serie</a>")
                      .arg(QString::fromUtf8(ZeltaBuild::serialCommandsUrl))),
         21},
    };
    for (const auto &entry : boxes) {
        auto *box = new QComboBox(rows);
        box->addItems(entry.items);
        box->setProperty("type", int(entry.type));
        helped(box, entry.name.arg(n), entry.help);
        connect(box, &QComboBox::activated, this, &guiWindow::profileBoxes_activated);
        entry.list.append(box);
        grid->addWidget(box, n, entry.column);
    }
    // Not offered to the user; the profile's value still goes into the calibrate command.
    layoutBoxes.last()->hide();

    auto *color = new QPushButton(rows);
    color->setFixedWidth(32);
    helped(color, QStringLiteral("Color de menú del perfil de calibración %1").arg(n),
           QString::fromUtf8(kColorHelp));
    connect(color, &QPushButton::clicked, this, &guiWindow::colorBoxes_clicked);
    colorBoxes.append(color);
    grid->addWidget(color, n, 23);

    auto *calibrate = new QPushButton(QStringLiteral("Calibrar perfil %1").arg(n),
                                      ui->caliBtnsLayout->parentWidget());
    helped(calibrate, QStringLiteral("Abrir ventana de calibración del perfil %1").arg(n),
           QStringLiteral("Hacé clic para iniciar el proceso de calibración de este perfil."));
    connect(calibrate, &QPushButton::clicked, this, &guiWindow::caliBtns_clicked);
    caliBtns.append(calibrate);
    ui->caliBtnsLayout->addWidget(calibrate, i / 4, i % 4);
    ProfileRowFill(i);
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

void guiWindow::renameBoxes_clicked()
{
    const int i = ProfileSlot(sender());
    if (i < 0 || i >= App_Common::profilesTable.size())
        return;
    const QString answer =
        QInputDialog::getText(this, QStringLiteral("Ingresar nombre"),
                              QStringLiteral("Nombre para el perfil de calibración %1").arg(i + 1));
    if (!answer.isEmpty()) {
        // The gun keeps 15 characters and a terminating NUL.
        const QString name = answer.left(kNameChars);
        selectedProfile[i]->setText(QStringLiteral("%1. %2").arg(i + 1).arg(name));
        Latin1Field::store(App_Common::profilesTable[i].name, name);
    }
    DiffUpdate();
}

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
    const quint8 parameter = quint8(profile.irLayout * 16 + profile.irSensitivity);
    serialPort.OneShotSend(SerialCommands::CmdCalibrate(quint8(i), parameter), false);
}
