#include "guiwindow.h"
#include "lookpalette.h"

#include "windowshared.h"

#include "app_common.h"
#include "corvantatheme.h"
#include "guiwindowform.h"
#include "handlersbyname.h"
#include "litefilter.h"
#include "picturefetch.h"
#include "sharppicture.h"
#include "stylechangeguard.h"
#include "zeltabuildsettings.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGraphicsEllipseItem>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStatusBar>

namespace {

const char kLogoFile[] = ":/brand/logo.png";

// Side of the stick scene the gun's readings are scaled to (0-255).
constexpr qreal kStickRange = 256.0;
constexpr qreal kStickDot = 16.0;

// The three output situations of a button function slot, in help-text form.
const char *const kSlotCondition[guiWindow::kFuncSlots] = {
    "cuando la pistola apunta a la pantalla.",
    "cuando la pistola apunta fuera de la pantalla.",
    "cuando la pistola está en Modo de salida gamepad.",
};
const char *const kTypeAccessible[guiWindow::kFuncSlots] = {
    "Tipo de salida en pantalla para %1",
    "Tipo de salida fuera de pantalla para %1",
    "Tipo de salida en modo gamepad para %1",
};
const char *const kFuncAccessible[guiWindow::kFuncSlots] = {
    "Mapeo de botón en pantalla para %1",
    "Mapeo de botón fuera de pantalla para %1",
    "Mapeo de botón en modo gamepad para %1",
};

QString serialCommandLink()
{
    return QStringLiteral("<a href=\"%1\">comando serie</a>")
        .arg(QString::fromUtf8(ZeltaBuild::serialCommandsUrl));
}

// Help of one slot's boxes: the opening naming the button and the situation, then what the
// box offers (a table of three texts, one per slot).
QString slotHelp(const char *opening, const char *const (&body)[guiWindow::kFuncSlots], int slot,
                 const QString &name)
{
    QString text = QString::fromUtf8(body[slot]);
    if (text.contains(QLatin1String("%1")))
        text = text.arg(serialCommandLink());
    return QString::fromUtf8(opening).arg(name, QString::fromUtf8(kSlotCondition[slot])) + text;
}

const char kTypeOpening[] = "<p>Elegí el tipo de botón que cumplirá <i>%1</i> <b>%2</b></p>";
const char *const kTypeBody[guiWindow::kFuncSlots] = {
    "<p>Cada entrada de la distribución de pines actual puede funcionar como la pulsación de un "
    "botón de cualquiera de los tres dispositivos que la pistola presenta al equipo: un mouse, un "
    "teclado o un gamepad. Elegí acá cuál de los tres usa este botón y después, a la derecha, qué "
    "botón o tecla envía.</p>",
    "<p>Cada entrada de la distribución de pines actual puede funcionar como la pulsación de un "
    "botón de cualquiera de los tres dispositivos que la pistola presenta al equipo: un mouse, un "
    "teclado o un gamepad. Elegí acá cuál de los tres usa este botón cuando apuntás fuera de la "
    "pantalla.</p>",
    "<p>El Modo de salida gamepad solo tiene salidas de gamepad, así que este tipo no se puede "
    "cambiar. Ese modo se activa con el %1 <tt>M0x1</tt>.</p>",
};

const char kFunctionOpening[] =
    "<p>Elegí la salida que <i>%1</i> enviará al equipo conectado <b>%2</b></p>";
const char *const kFunctionBody[guiWindow::kFuncSlots] = {
    "<p>Cada entrada de la distribución de pines actual puede funcionar como la pulsación de un "
    "botón de uno de los tres dispositivos que la pistola presenta al equipo (mouse, teclado o "
    "gamepad). La lista muestra los botones o teclas del tipo elegido a la izquierda.</p>",
    "<p>Cada entrada de la distribución de pines actual puede funcionar como la pulsación de un "
    "botón de uno de los tres dispositivos que la pistola presenta al equipo (mouse, teclado o "
    "gamepad). Fuera de la pantalla el mismo botón puede enviar otra cosa: por ejemplo, recargar "
    "o abrir un menú.</p>",
    "<p>El Modo de salida gamepad solo tiene salidas de gamepad y se activa con el %1 "
    "<tt>M0x1</tt>.</p><p><b>Nota:</b> estos mapeos no se aplican cuando la pistola está "
    "conectada a un dispositivo MiSTer FPGA, que usa una distribución de botones fija.</p>",
};

} // namespace

guiWindow::guiWindow(QWidget *parent, PagesWhen pages) : QMainWindow(parent), ui(new guiWindowForm)
{
    // The header's logo, decoded on a worker while the frame is built.
    PictureFetch::start(QString::fromLatin1(kLogoFile));
    ui->setupFrame(this);
    HandlersByName::connect(this, this);

    BuildHeader();
    ui->actionDebug_Window->setVisible(false);

    connect(&portScanWatcher, &QFutureWatcher<bool>::finished, this,
            &guiWindow::serialPort_SearchFinished);
    connect(&serialPort.port, &QSerialPort::readyRead, this, &guiWindow::serialPort_readyRead);
    connect(&serialPort.port, &QSerialPort::errorOccurred, this,
            &guiWindow::serialPort_errorOccurred);
    // The error box stays above the app's windows instead of sinking behind the next one
    // clicked; it is still not modal.
    serialPort.errorBox.setParent(this, serialPort.errorBox.windowFlags() | Qt::Dialog);
    serialPort.errorBox.setWindowModality(Qt::NonModal);
    connect(&serialPort, &AppSerial::Serial_SetProgressRange, this,
            &guiWindow::serialPort_progressSet);
    connect(&serialPort, &AppSerial::Serial_ProgressUpdate, this,
            &guiWindow::serialPort_progressUpdate);
    connect(&aliveTimer, &QTimer::timeout, this, &guiWindow::aliveTimer_timeout);
    aliveTimer.start(5000);
    aliveTimer_timeout();
    PortWatchSetup();

    setWindowTitle(QStringLiteral("App de Calibración ZELTA Lightgun - Corvanta [v%1]")
                       .arg(QString::fromUtf8(ZeltaBuild::appVersion)));

    // A screen reader reads the label with the selector, and Tab lands on the selector.
    ui->comPortLabel->setBuddy(ui->comPortSelector);
    App_Common::fillOrderedStrings();

    statusBar()->showMessage(
        QStringLiteral("¡Te damos la bienvenida a la App de Calibración ZELTA Lightgun!"),
        WindowShared::StatusMs::note);

    progressBar = new QProgressBar(this);
    progressBar->hide();
    statusBar()->addPermanentWidget(progressBar);

    ui->tabWidget->setEnabled(false);
    SetupLiteUi();
    BackupsSetup();
    FirmwareSetup();
    ShortcutsSetup();
    LiteHomeAttach();

    if (pages == PagesWhen::now)
        PagesBuild();
    else
        PagesBuildAfterFirstFrame();
}

void guiWindow::HelpTrackingInstall(QObject *root)
{
    // Help panels: the form's controls marked trackable show their help when the mouse enters
    // them.
    for (QWidget *w : root->findChildren<QWidget *>()) {
        const bool helpCarrier = qobject_cast<QPushButton *>(w) || qobject_cast<QCheckBox *>(w) ||
                                 qobject_cast<QLineEdit *>(w) || qobject_cast<QSpinBox *>(w) ||
                                 qobject_cast<QComboBox *>(w) || qobject_cast<QRadioButton *>(w);
        if (helpCarrier && w->property("trackable").isValid())
            w->installEventFilter(this);
    }
}

void guiWindow::PagesBuildAfterFirstFrame()
{
    // Right after the frame that showed the window: a zero-time call posted from its paint
    // runs once that paint is on the screen.
    pagesFirstPaint = new LiteFilter(this, [this](QObject *, QEvent *event) {
        // A paint or two more may come before the call: PagesBuild does its work once.
        if (event->type() == QEvent::Paint)
            QMetaObject::invokeMethod(this, &guiWindow::PagesBuild, Qt::QueuedConnection);
        return false;
    });
    installEventFilter(pagesFirstPaint);
    // Whatever reaches into the pages first builds them: a menu opened, a gun picked.
    for (QMenu *menu : menuBar()->findChildren<QMenu *>())
        connect(menu, &QMenu::aboutToShow, this, &guiWindow::PagesBuild);
}

void guiWindow::PagesBuild()
{
    if (ui->pagesBuilt())
        return;
    ui->markPagesBuilt();
    delete pagesFirstPaint;
    ui->setupPages();
    HandlersByName::connect(this, ui->tabWidget);
    CheckBoxesConnect();

    HelpTrackingInstall(ui->tabWidget);

    CorvantaTheme::markOwn(ui->customLayoutToolBtn);
    ui->customLayoutToolBtn->addAction(ui->actionImport_Custom_Layout);
    ui->customLayoutToolBtn->addAction(ui->actionExport_Custom_Layout);

    ui->PinsCenter->insertWidget(0, &boardPicture, 1);
    boardPicture.setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);

    BuildButtonFunctionRows();
    BuildTestLabels();
    BuildStickView();

    ui->tinyUSBGroupbox->hide();
    ui->presetsBox->hide();
    ui->solenoidTempBox->hide();

    ApplyLightSchemeRule();
    LiteSetupPages();
    FirmwareButtonAdd();
}

guiWindow::~guiWindow()
{
    if (ui->comPortSelector->currentIndex() > 0)
        serialPort.Disconnect();
    aliveTimer.stop();
    // The scan works on serialPort from the worker pool: it must end before serialPort does.
    portScanFuture.waitForFinished();
    if (portChangeScan)
        portChangeScan->waitForFinished();
    // Widgets destroyed below (members, then children) must not reach a half-gone window.
    LiteTeardown();
    // The simplified interface's watchers see the events of widgets being destroyed (a last
    // resize, a layout request) when the window's own part is already gone.
    for (LiteFilter *watcher : findChildren<LiteFilter *>())
        watcher->callback = nullptr;
    for (QObject *child : findChildren<QObject *>())
        child->removeEventFilter(this);
    for (int s = 0; s < kFuncSlots; ++s)
        for (int b = 0; b < kFuncButtons; ++b) {
            for (QComboBox *box : {btnFuncTypeBox.made(s, b), btnFuncBox.made(s, b)})
                if (box)
                    box->removeEventFilter(this);
        }
    delete ui;
}

void guiWindow::closeEvent(QCloseEvent *event)
{
    // A firmware update under way decides first: a copy is never left half-written.
    if (!FirmwareLetsClose()) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}

bool &guiWindow::Toggle(ToggleKey key, int row)
{
    return App_Common::boolSettings[row][App_Common::rowOf(key)];
}

int32_t &guiWindow::Setting(SettingKey key, int row)
{
    return App_Common::settingsTable[row][App_Common::rowOf(key)];
}

int guiWindow::InputPin(int index)
{
    return App_Common::inputPin(index);
}

void guiWindow::BuildHeader()
{
    auto *logo = new QLabel(this);
    logo->setPixmap(SharpPicture::toHeight(QString::fromLatin1(kLogoFile), 48));
    ui->comPortLayout->insertWidget(0, logo);
    ui->comPortLayout->insertSpacing(1, 8);
    auto *title = new QLabel(
        QStringLiteral("<span style='font-size:15pt; font-weight:bold; color:" LOOK_ACCENT
                       ";'>App de "
                       "Calibración ZELTA Lightgun</span><br><span style='font-size:9pt; "
                       "color:#8F8774;'>por Corvanta</span>"),
        this);
    ui->comPortLayout->insertWidget(2, title);
}

void guiWindow::BuildButtonFunctionRows()
{
    const QStringList &labels = App_Common::SVPresets.inputsLabelsList;
    StyleChangeGuard quiet;
    for (auto *boxes : {&btnFuncTypeBox, &btnFuncBox})
        for (int s = 0; s < kFuncSlots; ++s)
            for (int b = 0; b < kFuncButtons; ++b)
                quiet.watch(&boxes->at(s, b));
    for (int b = 0; b < kFuncButtons; ++b) {
        const QString name = labels.value(b + 1);
        for (int s = 0; s < kFuncSlots; ++s)
            for (const char *type : App_Common::inputFuncTypesStrings)
                btnFuncTypeBox[s][b].addItem(QString::fromUtf8(type));

        // The group is placed first so that every widget of the row is parented (and styled)
        // once, in its final place.
        auto *group = new QGroupBox(ui->btnFuncLayout->parentWidget());
        group->setFlat(true);
        btnFuncRows.append(group);
        ui->btnFuncLayout->addWidget(group);
        auto *row = new QHBoxLayout(group);
        btnFuncRowLayouts.append(row);
        row->addWidget(new QLabel(name), 1, Qt::AlignRight);
        row->addSpacing(4);
        for (int s = 0; s < kFuncSlots; ++s) {
            if (s > 0)
                row->addSpacing(6);
            QComboBox &typeBox = btnFuncTypeBox[s][b];
            row->addWidget(&typeBox, 0);
            typeBox.setCurrentIndex(-1);
            typeBox.setProperty("curType", -1);
            if (s == 2) {
                // Gamepad mode only has gamepad outputs.
                typeBox.setEnabled(false);
                typeBox.setFrame(false);
            }
            connect(&typeBox, &QComboBox::currentIndexChanged, this,
                    &guiWindow::btnFuncTypeBox_currentIndexChanged);
            QComboBox &funcBox = btnFuncBox[s][b];
            for (QComboBox *box : {&typeBox, &funcBox}) {
                box->setProperty("slot", s);
                box->setProperty("btn", b);
                box->setProperty("trackable", 3);
                box->installEventFilter(this);
            }
            row->addWidget(&funcBox, 1);
            funcBox.setMaxVisibleItems(10);
            connect(&funcBox, &QComboBox::currentTextChanged, this,
                    &guiWindow::btnFuncBox_currentTextChanged);

            typeBox.setAccessibleName(QString::fromUtf8(kTypeAccessible[s]).arg(name));
            funcBox.setAccessibleName(QString::fromUtf8(kFuncAccessible[s]).arg(name));
            typeBox.setWhatsThis(slotHelp(kTypeOpening, kTypeBody, s, name));
            funcBox.setWhatsThis(slotHelp(kFunctionOpening, kFunctionBody, s, name));
        }
    }
}

void guiWindow::BuildTestLabels()
{
    const QStringList &labels = App_Common::SVPresets.inputsLabelsList;
    for (int i = 0; i < kTestLabels; ++i) {
        auto *label = new QLabel(labels.value(i + 1));
        label->setEnabled(false);
        label->setAlignment(Qt::AlignCenter);
        label->setFrameStyle(QFrame::Box | QFrame::Raised);
        testLabels.append(label);
        ui->btnsLayout->addWidget(label, i / 5, i % 5);
    }
}

void guiWindow::BuildStickView()
{
    ui->analogGfxView->setScene(&stickScene);
    // Before the first show the view may not be laid out yet; it is never smaller than this.
    const QSize size = ui->analogGfxView->size().expandedTo(ui->analogGfxView->minimumSize());
    const qreal w = size.width();
    const qreal h = size.height();
    stickScene.setSceneRect(0, 0, w, h);
    QPen pen(QColor(255, 100, 0));
    pen.setCosmetic(true);
    const qreal corner = (kStickRange - kStickDot) / 2;
    stickDot = stickScene.addEllipse(corner, corner, kStickDot, kStickDot, pen,
                                     QBrush(QColor(255, 125, 0)));
    stickDot->setTransform(QTransform::fromScale(w / kStickRange, h / kStickRange));
    // The view's size hint follows its scene: a layout that asked before it had one asks again.
    ui->analogGfxView->updateGeometry();
}

void guiWindow::ApplyLightSchemeRule()
{
    const QPalette pal = palette();
    if (pal.color(QPalette::Text).value() >= pal.color(QPalette::Window).value())
        return;
    const QString title = QStringLiteral("QGroupBox::title { color: #909000 }");
    const QString text = QStringLiteral("color: doubledarkgray");
    ui->settingsDescBox->setStyleSheet(title);
    ui->profilesDescBox->setStyleSheet(title);
    ui->btnFuncDescBox->setStyleSheet(title);
    ui->settingsDescText->setStyleSheet(text);
    ui->profilesDescText->setStyleSheet(text);
    ui->btnFuncDescText->setStyleSheet(text);
}
