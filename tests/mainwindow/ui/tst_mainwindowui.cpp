// The fixed widget tree of the main window: the object names, types, places and texts that the
// window's logic and the simplified interface reach by name.
#include "guiwindow.h"
#include "testmain.h"
#include "guiwindowform.h"

#include <QtTest>
#include <memory>

namespace {

// The visible text of any named object, whatever kind of object it is.
QString shownText(QObject *o)
{
    // qobject_cast gives null for an object of another class, so each test falls through to the
    // next one. QAbstractButton covers push buttons, tool buttons, check boxes and radio buttons
    // in one case.
    if (auto *b = qobject_cast<QAbstractButton *>(o))
        return b->text();
    if (auto *l = qobject_cast<QLabel *>(o))
        return l->text();
    if (auto *g = qobject_cast<QGroupBox *>(o))
        return g->title();
    // A combo box yields its placeholder, the text for the state in which nothing is selected, and
    // not its current item. For comPortSelector that is "[No hay dispositivos disponibles]".
    if (auto *c = qobject_cast<QComboBox *>(o))
        return c->placeholderText();
    if (auto *e = qobject_cast<QLineEdit *>(o))
        return e->placeholderText();
    if (auto *a = qobject_cast<QAction *>(o))
        return a->text();
    if (auto *m = qobject_cast<QMenu *>(o))
        return m->title();
    // Kinds without a case above, such as QFrame or QGraphicsView, end here. A null QString
    // compares equal to an empty one, so their table rows simply carry "" as text.
    return QString();
}

// Where a widget or layout sits in the grid of its parent layout.
struct GridPlace
{
    // These defaults mean "not found". No grid cell has a negative row or column, so a comparison
    // with a real expected place then fails.
    int row = -1, col = -1, rowSpan = 0, colSpan = 0;
};

// Walks the entries of the grid until one holds the item, then reads its cell. Only direct entries
// count: something inside a nested layout or a child widget is not found. Both pointers must be
// non-null. An entry is either a widget or a layout and reports null for the other, so a null item
// would match the very first entry.
GridPlace placeIn(QGridLayout *grid, QObject *item)
{
    GridPlace p;
    for (int i = 0; i < grid->count(); ++i) {
        QLayoutItem *it = grid->itemAt(i);
        if (it->widget() == item || it->layout() == item) {
            // getItemPosition works by entry index, not by pointer, which is why the loop counts
            // through the grid instead of asking for the item directly.
            grid->getItemPosition(i, &p.row, &p.col, &p.rowSpan, &p.colSpan);
            break;
        }
    }
    return p;
}

} // namespace

// Runs against two kinds of window. init() and cleanup() wrap each test function, and each row of
// a data-driven one, with a fresh bare QMainWindow filled by guiWindowForm. objectsInTheWindow()
// looks at a complete guiWindow instead, which is created on first use and kept in app. Qt Test
// finds the test functions, their "_data" partners and the init/cleanup hooks by slot name, so
// renaming one changes whether and when it runs.
class tst_MainWindowUi : public QObject
{
    Q_OBJECT

private slots:
    // Runs once after the last test function, so the shared guiWindow goes away at a fixed point
    // and not only when the test object is destroyed.
    void cleanupTestCase() { app.reset(); }
    void init();
    void cleanup();
    void objects_data();
    void objects();
    // Shares the table of objects(), so a new row is checked in both windows. The text column is
    // filled here too but is not fetched by objectsInTheWindow().
    void objectsInTheWindow_data() { objects_data(); }
    void objectsInTheWindow();
    void gridPlaces_data();
    void gridPlaces();
    void tabsAndMenus();
    void actions();
    void helpTracking_data();
    void helpTracking();
    void descriptionPanels();
    void spinBoxes_data();
    void spinBoxes();
    void productFields();
    void initialState();

private:
    // Empty until the first row of objectsInTheWindow() runs, then shared by its remaining rows.
    std::unique_ptr<guiWindow> app;
    // Owned by this class through plain pointers that are valid only between init() and cleanup().
    // cleanup() does not clear them, so nothing that runs outside that span, such as
    // cleanupTestCase(), may use them.
    QMainWindow *window = nullptr;
    guiWindowForm *ui = nullptr;
    // Searches the bare window, not app, through all levels of children. The result is null when
    // the name is missing or belongs to an object that is not a T, so callers check it before use.
    template <typename T> T *find(const QString &name) { return window->findChild<T *>(name); }
};

// Builds the tree again for each row, so tests may change values, texts and check marks without
// affecting one another.
void tst_MainWindowUi::init()
{
    // A plain QMainWindow keeps the window's own logic out of the picture: what the tests see is
    // what setupUi() produced.
    window = new QMainWindow;
    ui = new guiWindowForm;
    ui->setupUi(window);
}

// Qt Test calls this after each test function or row, including one that stopped at a failed
// check, so init() can allocate again without leaking the previous pair.
void tst_MainWindowUi::cleanup()
{
    delete ui;
    delete window;
}

// One row per named object: its name, its exact class name and the text that shownText() must
// return. The object name doubles as the row name, so a failure report points straight at the
// object. An empty text is an expectation as well: it requires a label or group box to have no
// caption yet.
void tst_MainWindowUi::objects_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("text");
    const struct
    {
        const char *name, *type, *text;
    } rows[] = {
        {"comPortLabel", "QLabel", "Puerto COM:"},
        {"comPortSelector", "QComboBox", "[No hay dispositivos disponibles]"},
        {"boardLabel", "QLabel", ""},
        {"versionLabel", "QLabel", ""},
        {"confirmButton", "QPushButton", "[Sin conexión]"},
        {"customPinsEnabled", "QCheckBox", "Usar pines personalizados"},
        {"customLayoutToolBtn", "QToolButton", "Distribuciones propias"},
        {"presetsBox", "QComboBox", "Elegir distribución predefinida"},
        {"buttonFuncBox", "QGroupBox", "Entradas digitales"},
        {"label_17", "QLabel", "Función en pantalla"},
        {"label_19", "QLabel", "Función fuera de pantalla"},
        {"label_18", "QLabel", "Modo gamepad"},
        {"aStickFuncBox", "QGroupBox", "Palanca analógica"},
        {"label_10", "QLabel", "Enviar la palanca analógica como:"},
        {"forceFeedbackBox", "QGroupBox", "Retroalimentación (Force Feedback)"},
        {"solenoidFFBox", "QGroupBox", "Solenoide"},
        {"solenoidSettingsBox", "QGroupBox", ""},
        {"solenoidTempBox", "QGroupBox", ""},
        {"rumbleFFBox", "QGroupBox", "Vibración"},
        {"lightingBox", "QGroupBox", "Iluminación"},
        {"neopixelGroupBox", "QGroupBox", "NeoPixels"},
        {"inputBox", "QGroupBox", "Entrada"},
        {"uiuxBox", "QGroupBox", "Interfaz y experiencia de uso"},
        {"i2cGroup", "QGroupBox", "Periféricos I2C"},
        {"oledGroup", "QGroupBox", "Pantalla OLED SSD1306"},
        {"tinyUSBGroupbox", "QGroupBox", "Identificador de la pistola (TinyUSB)"},
        {"autofireToggle", "QCheckBox", "Autodisparo activado"},
        {"solenoidToggle", "QCheckBox", "Solenoide activado"},
        {"rumbleToggle", "QCheckBox", "Vibración activada"},
        {"rumbleFFToggle", "QCheckBox", "Usar la vibración como retroalimentación principal"},
        {"commonAnodeToggle", "QCheckBox", "RGB de 4 pines con ánodo común"},
        {"invertStaticPixelsBox", "QCheckBox", "Invertir colores estáticos"},
        {"lowButtonsToggle", "QCheckBox", "Modo pocos botones"},
        {"simplePauseToggle", "QCheckBox", "Menú de pausa simple"},
        {"holdToPauseToggle", "QCheckBox", "Mantener para pausar activado"},
        {"i2cOLEDtoggle", "QCheckBox", "Habilitar pantalla OLED (SSD1306 128x64)"},
        {"oledAltAddrsToggle", "QCheckBox", "Usar dirección alternativa del dispositivo"},
        {"tinyUSBLayoutToggle", "QCheckBox", "Vista avanzada"},
        {"label_7", "QLabel", "Duración del solenoide (ON):"},
        {"label_8", "QLabel", "Espera del autodisparo del solenoide:"},
        {"label_9", "QLabel", "Retención para autodisparo del solenoide:"},
        {"label_14", "QLabel", "Umbral de advertencia de temperatura:"},
        {"label_16", "QLabel", "Umbral de corte por temperatura:"},
        {"label_3", "QLabel", "Intensidad de vibración:"},
        {"label_4", "QLabel", "Duración de la vibración:"},
        {"label", "QLabel", "Cantidad de NeoPixels en la tira: "},
        {"label_2", "QLabel", "NeoPixels estáticos: "},
        {"label_5", "QLabel", "Duración de la retención para pausar:"},
        {"label_11", "QLabel", "ID de producto:"},
        {"label_12", "QLabel", "Nombre de producto:"},
        {"label_6", "QLabel",
         "Para multijugador, ¡asegurate de que cada pistola tenga su propio identificador único!"},
        {"label_13", "QLabel",
         "Los mapeos de las teclas Start/Select cambiarán según el identificador de jugador "
         "elegido acá:"},
        {"pixelChangeNotice", "QLabel",
         "Los cambios en los NeoPixels pueden requerir reiniciar la alimentación (desconectar y "
         "volver a conectar) para aplicarse bien."},
        {"customLEDstaticBtn1", "QPushButton", "Color estático 1"},
        {"customLEDstaticBtn2", "QPushButton", "Color estático 2"},
        {"customLEDstaticBtn3", "QPushButton", "Color estático 3"},
        {"productNameInput", "QLineEdit", "(15 caracteres)"},
        {"tUSB_p1", "QRadioButton", "P1"},
        {"tUSB_p4", "QRadioButton", "P4"},
        {"profilesBox", "QGroupBox", "Perfiles de calibración"},
        {"topOffHeader", "QLabel", "Superior"},
        {"bottomOffHeader", "QLabel", "Inferior"},
        {"leftOffHeader", "QLabel", "Izq."},
        {"rightOffHeader", "QLabel", "Der."},
        {"TLledHeader", "QLabel", "TLled"},
        {"TRledHeader", "QLabel", "TRled"},
        {"irSensHeader", "QLabel", "Sensibilidad"},
        {"runModeHeader", "QLabel", "Modo de ejecución"},
        {"layoutHeader", "QLabel", "Distribución"},
        {"aspectRatioHeader", "QLabel", "Aspecto"},
        {"colorHeader", "QLabel", "Color"},
        {"buttonsTestArea", "QGroupBox", "Prueba de entradas"},
        {"btnsGroup", "QGroupBox", "Botones"},
        {"tmp36Label", "QLabel", "Sensor de temperatura (N/D)"},
        {"analogGroup", "QGroupBox", "Palanca analógica"},
        {"aPosLabel", "QLabel", ""},
        {"analogGfxView", "QGraphicsView", ""},
        {"feedbackTestsBox", "QGroupBox", "Pruebas de retroalimentación"},
        {"rumbleTestBtn", "QPushButton", "Probar motor de vibración"},
        {"solenoidTestBtn", "QPushButton", "Probar solenoide"},
        {"redLedTestBtn", "QPushButton", "Probar LED rojo"},
        {"greenLedTestBtn", "QPushButton", "Probar LED verde"},
        {"blueLedTestBtn", "QPushButton", "Probar LED azul"},
        {"testBtn", "QPushButton", "Abrir probador de cámara IR..."},
        {"dangerZoneBox", "QGroupBox", "Acciones de la placa"},
        {"baudResetBtn", "QPushButton", "Reiniciar en modo bootloader"},
        {"clearEepromBtn", "QPushButton", "Borrar memoria guardada [!]"},
        {"line", "QFrame", ""},
        {"line_2", "QFrame", ""},
        {"line_9", "QFrame", ""},
        {"menuView", "QMenu", "Ver"},
        {"menuHelp", "QMenu", "&Ayuda"},
        {"menuAbout", "QMenu", "Acerca de"},
    };
    // Streaming a const char* into a row stores a QString, which is what the columns declare. The
    // text is converted explicitly from UTF-8 because it contains accented letters.
    for (const auto &r : rows)
        QTest::newRow(r.name) << r.name << r.type << QString::fromUtf8(r.text);
}

void tst_MainWindowUi::objects()
{
    QFETCH(QString, name);
    QFETCH(QString, type);
    QFETCH(QString, text);
    // Searching for a plain QObject lets one lookup serve widgets and other kinds of object alike.
    // A narrower type would turn a wrong class into a missing object and hide the actual cause.
    QObject *o = window->findChild<QObject *>(name);
    // Must come before the class check, which dereferences the pointer. A failed check returns
    // from the function, so the lines below are not reached with null.
    QVERIFY2(o, qPrintable(name));
    // Compares the exact class name. A subclass with its own meta-object would pass a qobject_cast
    // to the base class but fails here.
    QCOMPARE(QString::fromLatin1(o->metaObject()->className()), type);
    // For presetsBox, for example, the button, label and group box casts give null and the combo
    // box case returns its placeholder, "Elegir distribución predefinida".
    QCOMPARE(shownText(o), text);
}

void tst_MainWindowUi::objectsInTheWindow()
{
    // The whole window rearranges the tree for the simplified interface, but every named
    // object stays reachable under the same name and type.
    QFETCH(QString, name);
    QFETCH(QString, type);
    // Created on the first row only. The later rows read the same window, so this test must not
    // alter it, or the result of a row would depend on those before it.
    if (!app)
        app = std::make_unique<guiWindow>(nullptr);
    QObject *o = app->findChild<QObject *>(name);
    QVERIFY2(o, qPrintable(name));
    QCOMPARE(QString::fromLatin1(o->metaObject()->className()), type);
}

// Each row names a grid layout, an entry of it, and the row, column and column span expected
// there. Rows and columns count from 0: pixelChangeNotice at row 2, column 0 with span 6 covers
// columns 0 to 5. The row span is not part of the table.
void tst_MainWindowUi::gridPlaces_data()
{
    QTest::addColumn<QString>("grid");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("colSpan");
    const struct
    {
        const char *grid, *name;
        int row, col, colSpan;
    } rows[] = {
        {"gridLayout_3", "autofireToggle", 0, 0, 1},
        {"gridLayout_3", "rumbleFFBox", 4, 0, 1},
        {"gridLayout_8", "solenoidOffLengthBox", 0, 3, 1},
        {"gridLayout_8", "solenoidHoldLengthBox", 1, 2, 1},
        {"gridLayout_8", "solenoidTempBox", 2, 0, 4},
        {"gridLayout_12", "tempShutoffBox", 0, 3, 1},
        {"gridLayout_10", "rumbleFFToggle", 1, 0, 4},
        {"gridLayout_10", "rumbleLengthBox", 2, 3, 1},
        {"gridLayout_9", "label", 0, 1, 2},
        {"gridLayout_9", "neopixelStrandLengthBox", 0, 3, 1},
        {"gridLayout_9", "customLEDstaticSpinbox", 1, 2, 1},
        {"gridLayout_9", "horizontalLayout_2", 1, 3, 1},
        {"gridLayout_9", "invertStaticPixelsBox", 1, 4, 1},
        {"gridLayout_9", "pixelChangeNotice", 2, 0, 6},
        {"gridLayout_6", "simplePauseToggle", 0, 1, 3},
        {"gridLayout_6", "holdToPauseLengthBox", 1, 3, 1},
        {"gridLayout_2", "productIdInput", 0, 2, 1},
        {"gridLayout_2", "productNameInput", 1, 2, 1},
        {"profilesArea", "topOffHeader", 0, 3, 1},
        {"profilesArea", "line_3", 0, 18, 1},
        {"profilesArea", "colorHeader", 0, 23, 1},
    };
    for (const auto &r : rows)
        QTest::newRow(r.name) << r.grid << r.name << r.row << r.col << r.colSpan;
}

void tst_MainWindowUi::gridPlaces()
{
    QFETCH(QString, grid);
    QFETCH(QString, name);
    QFETCH(int, row);
    QFETCH(int, col);
    QFETCH(int, colSpan);
    auto *layout = find<QGridLayout>(grid);
    // Looked up as QObject because an entry can be a widget or a nested layout. placeIn() compares
    // the pointer with both.
    QObject *item = window->findChild<QObject *>(name);
    // placeIn() dereferences the grid and needs a real item, so both are checked first.
    QVERIFY(layout && item);
    const GridPlace p = placeIn(layout, item);
    // An item that exists but sits in another layout comes back as row -1 and fails here, before
    // the column is looked at.
    QCOMPARE(p.row, row);
    QCOMPARE(p.col, col);
    QCOMPARE(p.colSpan, colSpan);
}

// Checks order as well as content: the pages, the menus and the entries of each menu must come in
// exactly this sequence.
void tst_MainWindowUi::tabsAndMenus()
{
    QCOMPARE(ui->tabWidget->tabPosition(), QTabWidget::South);
    QCOMPARE(ui->tabWidget->iconSize(), QSize(24, 24));
    const QStringList pages = {"pinsTab", "buttonFuncTab", "settingsTab", "profilesTab",
                               "testsTab"};
    const QStringList titles = {"Distribución de pines", "Mapeo de botones",
                                "Ajustes de la pistola", "Perfiles de calibración", "Pruebas"};
    // Guards the loop below: with fewer tabs than expected, widget(i) would return null for the
    // last indexes and objectName() would be called on it.
    QCOMPARE(ui->tabWidget->count(), pages.size());
    for (int i = 0; i < pages.size(); ++i) {
        QCOMPARE(ui->tabWidget->widget(i)->objectName(), pages[i]);
        QCOMPARE(ui->tabWidget->tabText(i), titles[i]);
    }

    QStringList menus;
    // A menu in the menu bar appears there as an action whose text is the menu title, with the "&"
    // of the mnemonic still in it.
    for (QAction *a : ui->menubar->actions())
        menus << a->text();
    QCOMPARE(menus, QStringList({"Ver", "&Ayuda", "Acerca de"}));

    QStringList help;
    // Separators are written as "-" so that their position is compared too. The other entries are
    // listed by object name, which does not change when a caption is reworded.
    for (QAction *a : ui->menuHelp->actions())
        help << (a->isSeparator() ? QStringLiteral("-") : a->objectName());
    QCOMPARE(help,
             QStringList({"actionCompatible_Boards", "actionOpen_IR_Emitter_Alignment_Assistant",
                          "-", "actionSarvik_on_the_Web", "actionSarvik_Documentation",
                          "actionSarvik_Serial_Usage"}));
    // Compares the action pointers themselves, so the menu must hold exactly these objects in this
    // order.
    QCOMPARE(ui->menuView->actions(),
             QList<QAction *>({ui->actionShow_Unsafe_Settings, ui->actionDebug_Window}));
    QCOMPARE(ui->menuAbout->actions(), QList<QAction *>({ui->actionAbout_UI}));
}

void tst_MainWindowUi::actions()
{
    QVERIFY(ui->actionShow_Unsafe_Settings->isCheckable());
    // The entry is present in its menu but cannot be triggered after setup.
    QVERIFY(!ui->actionSarvik_on_the_Web->isEnabled());
    QCOMPARE(ui->actionSarvik_on_the_Web->text(), QString("Sarvik en la web"));
    QCOMPARE(ui->actionSarvik_Documentation->text(),
             QString("&Documentación de Sarvik en el repositorio..."));
    // The Alt shortcut is a property of its own, separate from the mnemonic that "&" marks in the
    // text, so each is checked.
    QCOMPARE(ui->actionSarvik_Documentation->shortcut(), QKeySequence("Alt+D"));
    QCOMPARE(ui->actionSarvik_Serial_Usage->text(),
             QString("Uso del puerto &serie de Sarvik (wiki)..."));
    QCOMPARE(ui->actionSarvik_Serial_Usage->shortcut(), QKeySequence("Alt+S"));
    QCOMPARE(ui->actionOpen_IR_Emitter_Alignment_Assistant->text(),
             QString("Abrir el asistente de alineación del emisor &IR"));
    QCOMPARE(ui->actionAbout_UI->text(), QString("&Acerca de la App ZELTA Lightgun..."));
    QCOMPARE(ui->actionCompatible_Boards->text(), QString("Ver placas compatibles"));
    QCOMPARE(ui->actionDebug_Window->text(), QString("Ventana de depuración"));
    // The layout-file actions belong to the pins tab's tool button, not to a menu.
    for (QAction *a : {ui->actionImport_Custom_Layout, ui->actionExport_Custom_Layout}) {
        // TextHeuristicRole is the default of QAction, so this requires that setup assigns no
        // special menu role.
        QCOMPARE(a->menuRole(), QAction::TextHeuristicRole);
        // An empty list means that no widget or menu holds the action once setupUi() has finished.
        QVERIFY(a->associatedObjects().isEmpty());
    }
    QCOMPARE(ui->actionImport_Custom_Layout->text(),
             QString("Importar distribución personalizada..."));
    QCOMPARE(ui->actionExport_Custom_Layout->text(),
             QString("Exportar distribución personalizada..."));
}

// Lists the hover-help data of the widgets: the "trackable" property, the accessible name and the
// beginning of the help text. helpStart is only a prefix, so a change further along in a help text
// does not show up here.
void tst_MainWindowUi::helpTracking_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("trackable");
    QTest::addColumn<QString>("accessibleName");
    QTest::addColumn<QString>("helpStart");
    const struct
    {
        const char *name;
        int trackable;
        const char *acc, *help;
    } rows[] = {
        {"aStickModeBox", 3, "Modo de salida de la palanca analógica",
         "Si hay una palanca analógica habilitada en la"},
        {"autofireToggle", 1, "Activar autodisparo",
         "Activá esta opción para tener respuesta rápida del solenoide mientras el gatillo está "
         "apretado."},
        {"solenoidOnLengthBox", 1, "Duración de la activación del solenoide", "Cuando el"},
        {"tempWarningBox", 1, "Umbral de advertencia de temperatura",
         "Determina a partir de qué punto las activaciones del solenoide fuerzan pausas más "
         "largas"},
        {"rumbleIntensityBox", 1, "Intensidad de la vibración",
         "Determina la intensidad de los eventos de vibración. Va de 0 (desactivada) a 255 "
         "(máxima)."},
        {"commonAnodeToggle", 1, "LED RGB de 4 pines con ánodo común",
         "Determina si el módulo LED RGB de 4 pines es de"},
        {"customLEDstaticBtn3", 1, "Color estático del tercer NeoPixel",
         "Hacé clic para elegir el color de este píxel."},
        {"invertStaticPixelsBox", 1, "Píxeles estáticos: primeros / últimos",
         "Al activar esta opción, los píxeles de color estático pasan a ser los"},
        {"holdToPauseLengthBox", 1, "Tiempo para activar el menú de pausa por retención",
         "Cuando el modo"},
        {"oledAltAddrsToggle", 1, "Dirección alternativa de la pantalla OLED I2C",
         "Si la pantalla no se enciende con"},
        {"productIdInput", 1, "ID de producto USB personalizado",
         "Determina el ID de producto personalizado que el microcontrolador informa"},
        {"productNameInput", 1, "Nombre de producto USB personalizado",
         "Define el nombre de producto personalizado que el microcontrolador informa al "
         "conectarse a cualquier equipo."},
        {"tUSB_p2", 1, "Preajustes simples de identificador USB",
         "Determina el ID y el nombre de producto que el microcontrolador informa"},
        {"tinyUSBLayoutToggle", 1, "Mostrar ajustes avanzados de ID USB",
         "Determina si se muestran/usan los"},
    };
    for (const auto &r : rows)
        QTest::newRow(r.name) << r.name << r.trackable << QString::fromUtf8(r.acc)
                              << QString::fromUtf8(r.help);
}

void tst_MainWindowUi::helpTracking()
{
    QFETCH(QString, name);
    QFETCH(int, trackable);
    QFETCH(QString, accessibleName);
    QFETCH(QString, helpStart);
    auto *w = find<QWidget>(name);
    QVERIFY2(w, qPrintable(name));
    // A property that was never set reads as an invalid QVariant, whose toInt() is 0. Since the
    // rows expect 1 or 3, a forgotten property fails.
    QCOMPARE(w->property("trackable").toInt(), trackable);
    QCOMPARE(w->accessibleName(), accessibleName);
    // Prints the whole help text on failure, because the prefix check alone would not show what
    // was found.
    QVERIFY2(w->whatsThis().startsWith(helpStart), qPrintable(w->whatsThis()));
}

// Checks the three description panels against one pattern: an untitled bold box, a label with an
// introduction and a shared closing sentence, and a scroll area above them. The last part then
// overwrites one panel and restores it.
void tst_MainWindowUi::descriptionPanels()
{
    const struct
    {
        QGroupBox *box;
        QLabel *text;
        QScrollArea *scroll;
        const char *intro;
    } panels[] = {
        {ui->btnFuncDescBox, ui->btnFuncDescText, ui->buttonFuncScroller,
         "Esta pestaña muestra la configuración de mapeo de botones cargada actualmente."},
        {ui->settingsDescBox, ui->settingsDescText, ui->settingsScrollArea,
         "Esta pestaña tiene varios ajustes para configurar la retroalimentación de la pistola, "
         "los efectos de iluminación y cómo se presenta ante el equipo."},
        {ui->profilesDescBox, ui->profilesDescText, ui->profilesScrollArea,
         "Esta pestaña muestra información y ajustes de tus perfiles de calibración actuales."},
    };
    const QString outro = "Pasá el mouse sobre una opción para ver acá su información detallada.";
    for (const auto &p : panels) {
        QVERIFY(p.box->title().isEmpty());
        QVERIFY(p.box->font().bold());
        QCOMPARE(p.box->styleSheet(), QString("QGroupBox::title { color: yellow }"));
        QCOMPARE(p.text->styleSheet(), QString("color: lightgray"));
        QVERIFY(p.text->wordWrap());
        QVERIFY(p.text->openExternalLinks());
        // The introduction is held twice, as the visible text and as whatsThis, and the two must
        // stay the same.
        QCOMPARE(p.text->text(), p.text->whatsThis());
        QVERIFY(p.text->text().startsWith(QString::fromUtf8(p.intro)));
        QVERIFY(p.text->text().endsWith(outro));

        // Scroll area and panel share the tab 8 : 3.
        auto *column = qobject_cast<QBoxLayout *>(p.box->parentWidget()->layout());
        // Null if the tab page uses a layout that is not a QBoxLayout. Stretch factors by index
        // need this kind.
        QVERIFY(column);
        // The two positions are checked before the stretch factors, because stretch() takes an
        // index: only when the scroll area is 0 and the panel is 1 do 8 and 3 belong to the right
        // one.
        QCOMPARE(column->indexOf(p.scroll), 0);
        QCOMPARE(column->indexOf(p.box), 1);
        QCOMPARE(column->stretch(0), 8);
        QCOMPARE(column->stretch(1), 3);
    }
    // A child widget inherits font attributes that it does not set itself, so a label placed in a
    // bold box turns bold unless its own font says otherwise.
    QVERIFY(!ui->btnFuncDescText->font().bold());

    // Hovering replaces the panel's text; retranslating brings the introduction back.
    ui->settingsDescBox->setTitle("Activar autodisparo");
    ui->settingsDescText->setText("otra cosa");
    // Must reset both the title and the text, as both were changed above. A retranslation
    // therefore discards whatever help is being displayed at that moment.
    ui->retranslateUi(window);
    QVERIFY(ui->settingsDescText->text().startsWith("Esta pestaña tiene varios ajustes"));
    QVERIFY(ui->settingsDescBox->title().isEmpty());
}

// Both limits are inclusive. plusMinus stands for two settings that go together in these boxes:
// plus/minus buttons and correction to the nearest value. False only says that neither of them is
// set, not which style or mode is used instead.
void tst_MainWindowUi::spinBoxes_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("min");
    QTest::addColumn<int>("max");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<bool>("plusMinus");
    QTest::newRow("solenoidOnLengthBox") << "solenoidOnLengthBox" << 0 << 99 << ""
                                         << " ms" << true;
    QTest::newRow("solenoidOffLengthBox") << "solenoidOffLengthBox" << 0 << 99 << ""
                                          << " ms" << true;
    QTest::newRow("solenoidHoldLengthBox") << "solenoidHoldLengthBox" << 0 << 9999 << ""
                                           << " ms" << true;
    QTest::newRow("tempWarningBox") << "tempWarningBox" << 20 << 99 << ""
                                    << "°C" << false;
    QTest::newRow("tempShutoffBox") << "tempShutoffBox" << 25 << 60 << ""
                                    << "°C" << false;
    QTest::newRow("rumbleIntensityBox") << "rumbleIntensityBox" << 0 << 255 << ""
                                        << " / 255" << true;
    QTest::newRow("rumbleLengthBox") << "rumbleLengthBox" << 0 << 9999 << ""
                                     << " ms" << true;
    QTest::newRow("neopixelStrandLengthBox") << "neopixelStrandLengthBox" << 1 << 100 << ""
                                             << " píxel(es)" << true;
    // The prefix ends and the suffix begins with a space, so that the number stands apart from the
    // words around it.
    QTest::newRow("customLEDstaticSpinbox") << "customLEDstaticSpinbox" << 0 << 3 << "Primeros "
                                            << " píxel(es)" << false;
    QTest::newRow("holdToPauseLengthBox") << "holdToPauseLengthBox" << 0 << 9999 << ""
                                          << " ms" << true;
}

void tst_MainWindowUi::spinBoxes()
{
    QFETCH(QString, name);
    QFETCH(int, min);
    QFETCH(int, max);
    QFETCH(QString, prefix);
    QFETCH(QString, suffix);
    QFETCH(bool, plusMinus);
    auto *box = find<QSpinBox>(name);
    QVERIFY(box);
    QCOMPARE(box->minimum(), min);
    QCOMPARE(box->maximum(), max);
    QCOMPARE(box->prefix(), prefix);
    QCOMPARE(box->suffix(), suffix);
    QCOMPARE(box->buttonSymbols() == QAbstractSpinBox::PlusMinus, plusMinus);
    // This mode concerns text typed by the user. Values passed to setValue() are limited to the
    // range whatever the mode, so the checks below hold for all rows.
    QCOMPARE(box->correctionMode() == QAbstractSpinBox::CorrectToNearestValue, plusMinus);
    // Out-of-range values are refused, not stored.
    box->setValue(max + 1);
    // The value lands on the nearest limit. For tempShutoffBox, 61 becomes 60 here and 24 becomes
    // 25 below.
    QCOMPARE(box->value(), max);
    box->setValue(min - 1);
    QCOMPARE(box->value(), min);
}

// Covers the limits and display of the product ID and name, the wording of the static pixel count
// and the exclusivity of the identifier presets.
void tst_MainWindowUi::productFields()
{
    ui->productIdInput->setValue(0xBEEF);
    // text() includes the prefix, and the digits are expected as lower-case hexadecimal.
    QCOMPARE(ui->productIdInput->text(), QString("0xbeef"));
    ui->productIdInput->setValue(0x10000);
    // 0x10000 is 65536, one more than fits in 16 bits, and is brought down to the upper limit
    // 65535.
    QCOMPARE(ui->productIdInput->value(), 0xFFFF);
    QCOMPARE(ui->productIdInput->buttonSymbols(), QAbstractSpinBox::NoButtons);
    QCOMPARE(ui->productNameInput->maxLength(), 15);
    ui->productNameInput->setText("ABCDEFGHIJKLMNOPQRS");
    // maxLength also applies to setText(): of the 19 letters A to S, the first 15, A to O, remain.
    QCOMPARE(ui->productNameInput->text(), QString("ABCDEFGHIJKLMNO"));
    ui->customLEDstaticSpinbox->setValue(2);
    // The shown text is prefix, number and suffix joined: "Primeros " + "2" + " píxel(es)".
    QCOMPARE(ui->customLEDstaticSpinbox->text(), QString("Primeros 2 píxel(es)"));

    // The four presets are one exclusive group.
    ui->tUSB_p1->setChecked(true);
    ui->tUSB_p3->setChecked(true);
    // tUSB_p1 was checked first on purpose: it can only be off now because checking tUSB_p3
    // cleared it.
    QVERIFY(!ui->tUSB_p1->isChecked());
}

// Describes the window directly after setupUi(), before any window logic has run. Code that relies
// on a control starting disabled, unselected or empty can take these checks as its starting point.
void tst_MainWindowUi::initialState()
{
    QCOMPARE(ui->tabWidget->currentIndex(), 0);
    QVERIFY(!ui->confirmButton->isEnabled());
    QVERIFY(!ui->presetsBox->isEnabled());
    // Index -1 means no selection, the state in which the combo box shows its placeholder.
    QCOMPARE(ui->comPortSelector->currentIndex(), -1);
    QVERIFY(!ui->statusBar->isSizeGripEnabled());
    QVERIFY(ui->baudResetBtn->isEnabled());
    QCOMPARE(ui->clearEepromBtn->styleSheet(), QString("color: red;"));
    QVERIFY(!ui->analogGfxView->isEnabled());
    QVERIFY(!ui->analogGfxView->isInteractive());
    QCOMPARE(ui->analogGfxView->minimumSize(), QSize(256, 256));
    for (QLabel *note : {ui->pixelChangeNotice, ui->label_6, ui->label_13, ui->label_15})
        QVERIFY(!note->isEnabled());
    // The count covers the middle entry, whose text is not compared. The order matters to code
    // that works with the index.
    QCOMPARE(ui->aStickModeBox->count(), 3);
    QCOMPARE(ui->aStickModeBox->itemText(0), QString("Palanca analógica de gamepad (izq./der.)"));
    QCOMPARE(ui->aStickModeBox->itemText(2), QString("Flechas del teclado"));
    QCOMPARE(ui->customLayoutToolBtn->popupMode(), QToolButton::InstantPopup);
    // A layout also counts as empty when it holds nothing but spacers or hidden widgets, so this
    // says that it has no visible content, not strictly that it has no entries.
    QVERIFY(ui->btnFuncLayout->isEmpty());
    QVERIFY(ui->btnsLayout->isEmpty());
    // The window is never shown here, so this is the size set during setup, not one adjusted by
    // the window system.
    QCOMPARE(window->size(), QSize(980, 832));
    // The window title belongs to the window's own code.
    QVERIFY(window->windowTitle().isEmpty());
}

// The .moc include that follows is needed because the Q_OBJECT class is declared in a .cpp file.
// It has to come after the class, as the generated code refers to its full definition.
ZELTA_TEST_MAIN(tst_MainWindowUi)
#include "tst_mainwindowui.moc"
