// The main window as a whole: what its constructor builds, the device selector, population
// from a gun, leaving a gun and closing the window.
#include "testmain.h"
#include "windowharness.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QGraphicsEllipseItem>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabWidget>

#include "appcaliwindow.h"
#include "zeltabuildsettings.h"

#include <QMutex>
#include <QMutexLocker>
#include <QPointer>

namespace {

// The name is the port name the window will try to open, and the selector shows it with a fixed
// ending: COM7 is listed as "COM7 (ZELTA simulada)". The result is a copy, so a test can change
// its fields to describe another kind of device.
PortInfo gunPort(const QString &name)
{
    return PortSources::simulatedPort(name);
}

// The ports a test lists to the window. Scans run on a pool thread, so the list is read and
// changed under a lock; declared before the window, it outlives the window's last scan.
class ListedPorts
{
public:
    // The new list is only seen by a scan that reads it afterwards, which is why callers follow
    // this with a rescan and wait for the selector to change.
    void set(const QList<PortInfo> &list)
    {
        const QMutexLocker lock(&mutex);
        ports = list;
    }
    // The returned function captures this object, not the list, so a later set() takes effect
    // without installing a new source. It also means the object must outlive every copy of that
    // function.
    PortSource source()
    {
        return [this] {
            // The list is copied into the return value while the lock is still held, so the scan
            // works on its own snapshot.
            const QMutexLocker lock(&mutex);
            return ports;
        };
    }

private:
    // Guards ports. Both the test thread, through set(), and the scanning thread, through the
    // function from source(), take it.
    QMutex mutex;
    QList<PortInfo> ports;
};

// Counts paint events of the watched widgets that happen while a transfer owns the port.
class TransferPaintCounter : public QObject
{
public:
    explicit TransferPaintCounter(guiWindow *w) : window(w) {}
    // Sees events before the watched widget does. It counts and lets everything through, so
    // installing it does not change what gets painted.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The port check leaves out ordinary paints, such as those from showing the window, so the
        // counts reflect the transfer alone.
        if (event->type() == QEvent::Paint && WindowDriver(window).serialActive())
            ++counts[watched];
        // Returning true would swallow the event and the watched widget would never paint.
        return false;
    }
    guiWindow *window;
    // Keyed by the watched object, so one filter can serve several widgets. A widget that never
    // painted has no entry and value() gives 0 for it.
    QHash<QObject *, int> counts;
};

} // namespace

// Apart from firmwareLine, which calls a static function, the tests build their own harness with a
// window and a simulated gun, so they do not depend on each other's order. Those needing no
// selected gun start with open(), the others with connect(), or with open() followed by pick()
// when they control the port list. Slots ending in _data fill the table of rows that QtTest feeds
// one by one to the slot of the same name.
class tst_mainwindow : public QObject
{
    Q_OBJECT

private slots:
    void construction();
    void buttonRowHelp();
    void mappingBoxesPopUp();
    void pageScrollAreasFitTheirContents_data();
    void pageScrollAreasFitTheirContents();
    void scanListsOnlyGuns();
    void populationFillsEditors();
    void secondDownloadRefillsProfileRows_data();
    void secondDownloadRefillsProfileRows();
    void firmwareLine_data();
    void firmwareLine();
    void firmwareLineFromGun_data();
    void firmwareLineFromGun();
    void usbIdentityView_data();
    void usbIdentityView();
    void progressPaintsDuringDownload();
    void downloadFailureReturnsToPlaceholder();
    void placeholderDisconnects();
    void selectionClosesCaliWindow_data();
    void selectionClosesCaliWindow();
    void labelsFollowPins();
    void boardLabel_data();
    void boardLabel();
    void selectedGunUnplugged_data();
    void selectedGunUnplugged();
    void secondGunKeepsSelection();
    void closingWithGunSendsDisconnect();
    void closingWithoutGunSendsNothing();
};

// Looks at the window before a gun is selected: the rows and labels built in code, where they sit
// in the layouts, and the locked state the user meets first.
void tst_mainwindow::construction()
{
    WindowHarness h;
    QVERIFY(h.open());
    guiWindow *w = h.window.get();
    const WindowDriver d(w);

    QCOMPARE(d.btnFuncRows().size(), 13);
    QCOMPARE(d.btnFuncRowLayouts().size(), 13);
    // indexOf() gives -1 for a widget that is not in the layout, so this tells a row that was
    // placed from one that was merely created.
    QCOMPARE(d.find<QVBoxLayout>("btnFuncLayout")->indexOf(d.btnFuncRows().at(0)) >= 0, true);
    for (int b = 0; b < guiWindow::kFuncButtons; ++b) {
        QHBoxLayout *row = d.btnFuncRowLayouts().at(b);
        auto *name = qobject_cast<QLabel *>(row->itemAt(0)->widget());
        QVERIFY(name);
        // The simplified interface adds the colours of the first five buttons to their names.
        QVERIFY(name->text().startsWith(App_Common::SVPresets.inputsLabelsList.at(b + 1)));
        // The boxes are indexed by slot first and button second, while these loops run over the
        // buttons outside. The "slot" and "btn" properties must agree with the array position,
        // since they let a box tell which mapping it stands for.
        for (int s = 0; s < guiWindow::kFuncSlots; ++s) {
            QComboBox &type = d.btnFuncTypeBox()[s][b];
            QCOMPARE(type.count(), 3);
            QCOMPARE(type.itemText(1), QStringLiteral("Teclado"));
            QCOMPARE(type.property("slot").toInt(), s);
            QCOMPARE(type.property("btn").toInt(), b);
            QCOMPARE(type.property("trackable").toInt(), 3);
            QCOMPARE(d.btnFuncBox()[s][b].property("trackable").toInt(), 3);
            QCOMPARE(d.btnFuncBox()[s][b].maxVisibleItems(), 10);
            QCOMPARE(type.parentWidget(), d.btnFuncRows().at(b));
            // The tab widget is disabled without a gun, so isEnabled() would be false for every
            // box here. isEnabledTo() ignores what lies above the row and shows the box's own
            // state: slots 0 and 1 are open to editing, while the type box of slot 2 is locked and
            // drawn without a frame.
            QCOMPARE(type.isEnabledTo(d.btnFuncRows().at(b)), s != 2);
            QCOMPARE(type.hasFrame(), s != 2);
        }
    }
    // The last row, index 12, is the pump action.
    QCOMPARE(d.btnFuncRows().at(12)->findChild<QLabel *>()->text(),
             QStringLiteral("Acción de bombeo (Pump)"));

    // There is one test label more than there are mapping rows: index 13, the Home button, has a
    // label here but no row above.
    QCOMPARE(d.testLabels().size(), 14);
    QCOMPARE(d.testLabels().at(13)->text(), QStringLiteral("Botón Home"));
    int row = -1, column = -1, rowSpan = 0, columnSpan = 0;
    d.find<QGridLayout>("btnsLayout")
        ->getItemPosition(d.find<QGridLayout>("btnsLayout")->indexOf(d.testLabels().at(13)), &row,
                          &column, &rowSpan, &columnSpan);
    // Grid positions are compared as QPoint(column, row), counted from zero: the Home label sits
    // in the fourth column of the third row, and label 5 below starts the second row.
    QCOMPARE(QPoint(column, row), QPoint(3, 2));
    d.find<QGridLayout>("btnsLayout")
        ->getItemPosition(d.find<QGridLayout>("btnsLayout")->indexOf(d.testLabels().at(5)), &row,
                          &column, &rowSpan, &columnSpan);
    QCOMPARE(QPoint(column, row), QPoint(0, 1));
    QVERIFY(!d.testLabels().at(0)->isEnabled());

    const QRectF scene = d.stickScene().sceneRect();
    // The dot's rectangle is taken in scene coordinates, so its centre can be compared with the
    // scene's directly: the stick rests in the middle.
    QCOMPARE(d.stickDot()->sceneBoundingRect().center(), scene.center());
    QCOMPARE(d.find<QGraphicsView>("analogGfxView")->scene(), &d.stickScene());

    // These entries pin positions in the ordered tables. An entry inserted before them would shift
    // the texts and fail here. The texts hold accented letters elsewhere in the same tables'
    // language, so they are read as UTF-8.
    QCOMPARE(QString::fromUtf8(App_Common::kbOrderedStrings[0]),
             QStringLiteral("Start del jugador"));
    QCOMPARE(QString::fromUtf8(App_Common::gpadOrderedStrings[15]),
             QStringLiteral("Cruceta derecha"));

    // The window is not shown in this test, so isVisible() would be false for every widget in it.
    // isHidden() reports whether the widget itself was hidden.
    QVERIFY(d.progressBar()->isHidden());
    QVERIFY(!d.find<QTabWidget>("tabWidget")->isEnabled());
    QVERIFY(!d.find<QPushButton>("confirmButton")->isEnabled());
    QCOMPARE(d.find<QPushButton>("confirmButton")->text(), QStringLiteral("[Sin conexión]"));
    QVERIFY(d.find<QComboBox>("presetsBox")->isHidden());
    // Unlike a widget, an action keeps a visible flag of its own that is true by default, so this
    // holds only if the action was hidden on purpose, shown window or not.
    QVERIFY(d.find<QAction>("actionDebug_Window")->isVisible() == false);
    // Comparing the whole list fixes the order in the button's menu as well: import first, then
    // export.
    QCOMPARE(d.find<QToolButton>("customLayoutToolBtn")->actions(),
             (QList<QAction *>{d.find<QAction>("actionImport_Custom_Layout"),
                               d.find<QAction>("actionExport_Custom_Layout")}));
    QCOMPARE(d.find<QVBoxLayout>("PinsCenter")->indexOf(&d.boardPicture()), 0);

    // The layout is addressed by position: item 2 is the title and item 0 another label. A widget
    // inserted before them would shift both, and the cast would give null for anything that is not
    // a label.
    auto *title = qobject_cast<QLabel *>(d.find<QHBoxLayout>("comPortLayout")->itemAt(2)->widget());
    QVERIFY(title);
    QVERIFY(title->text().contains(QStringLiteral("por Corvanta")));
    QVERIFY(qobject_cast<QLabel *>(d.find<QHBoxLayout>("comPortLayout")->itemAt(0)->widget()));
}

// Samples the accessible names and help texts across the three slots: 0 is the mapping on screen,
// 1 off screen and 2 in gamepad mode. Each sample uses another button, so a text built with the
// wrong button's name is caught.
void tst_mainwindow::buttonRowHelp()
{
    WindowHarness h;
    QVERIFY(h.open());
    guiWindow *w = h.window.get();
    const WindowDriver d(w);
    QComboBox &type0 = d.btnFuncTypeBox()[0][0];
    QCOMPARE(type0.accessibleName(), QStringLiteral("Tipo de salida en pantalla para Gatillo"));
    QVERIFY(type0.whatsThis().startsWith(
        QStringLiteral("<p>Elegí el tipo de botón que cumplirá <i>Gatillo</i> <b>cuando la pistola "
                       "apunta a la pantalla.")));
    QComboBox &func1 = d.btnFuncBox()[1][2];
    QCOMPARE(func1.accessibleName(),
             QStringLiteral("Mapeo de botón fuera de pantalla para Botón B"));
    QVERIFY(func1.whatsThis().startsWith(QStringLiteral(
        "<p>Elegí la salida que <i>Botón B</i> enviará al equipo conectado <b>cuando la pistola "
        "apunta fuera de la pantalla.")));
    QComboBox &func2 = d.btnFuncBox()[2][3];
    QCOMPARE(func2.accessibleName(), QStringLiteral("Mapeo de botón en modo gamepad para Start"));
    QVERIFY(func2.whatsThis().contains(QStringLiteral("<tt>M0x1</tt>")));
    QVERIFY(func2.whatsThis().contains(QStringLiteral("MiSTer")));
    // The address comes from the build settings rather than being written out, so the test follows
    // a change of the setting.
    QVERIFY(func2.whatsThis().contains(QString::fromUtf8(ZeltaBuild::serialCommandsUrl)));
    QVERIFY(d.btnFuncTypeBox()[2][3].whatsThis().contains(QStringLiteral("comando serie</a>")));
}

// Opens one type box and one function box and checks that the list in the popup is complete and
// can be drawn: it needs rows, a delegate and a row height.
void tst_mainwindow::mappingBoxesPopUp()
{
    WindowHarness h;
    QVERIFY(h.connect());
    guiWindow *w = h.window.get();
    const WindowDriver d(w);
    w->show();
    d.find<QTabWidget>("tabWidget")->setCurrentIndex(1);
    // window() gives the top-level widget that holds the tabs at that moment, which need not be
    // the main window. It is asked for after the tab is chosen, and shown because a popup needs an
    // exposed parent.
    QWidget *page = d.find<QTabWidget>("tabWidget")->window();
    page->show();
    QVERIFY(QTest::qWaitForWindowExposed(page));
    for (QComboBox *box : {&d.btnFuncTypeBox()[0][0], &d.btnFuncBox()[1][0]}) {
        box->showPopup();
        // The popup may only become visible once events are processed, so this retries instead of
        // checking once.
        QTRY_VERIFY(box->view()->isVisible());
        QCOMPARE(box->view()->model()->rowCount(), box->count());
        QVERIFY(box->view()->itemDelegate());
        // A view reports a negative height hint for a row it cannot lay out, which would leave the
        // popup open but empty.
        QVERIFY(box->view()->sizeHintForRow(0) > 0);
        box->hidePopup();
    }
}

// One row for each of the tabs 0 to 4, so a failure names the tab and the remaining ones still
// run.
void tst_mainwindow::pageScrollAreasFitTheirContents_data()
{
    QTest::addColumn<int>("tab");
    for (int tab = 0; tab < 5; ++tab)
        QTest::addRow("tab %d", tab) << tab;
}

// The tabs move into the page dialog without their scroll areas laying out again then: each
// area must still fit its contents to its viewport and range its scroll bar over the rest
// once the page shows.
void tst_mainwindow::pageScrollAreasFitTheirContents()
{
    QFETCH(int, tab);
    WindowHarness h;
    QVERIFY(h.connect());
    guiWindow *w = h.window.get();
    const WindowDriver d(w);
    w->show();
    d.find<QTabWidget>("tabWidget")->setCurrentIndex(tab);
    QWidget *page = d.find<QTabWidget>("tabWidget")->window();
    page->show();
    QVERIFY(QTest::qWaitForWindowExposed(page));
    const QList<QScrollArea *> areas =
        d.find<QTabWidget>("tabWidget")->currentWidget()->findChildren<QScrollArea *>();
    // Without this, a page with no scroll areas would skip the loop and pass with nothing checked.
    QVERIFY(!areas.isEmpty());
    for (QScrollArea *area : areas) {
        QWidget *contents = area->widget();
        // Layout work is delivered through the event loop, hence the retry. Equal widths mean
        // nothing is cut off at the side or left to scroll sideways.
        QTRY_COMPARE(contents->width(), area->viewport()->width());
        // The part of the contents that does not fit is what the bar must cover: 900 pixels in a
        // viewport of 600 give a maximum of 300, and 400 pixels give 0 instead of -200. It is
        // computed after the width has settled, because the height can depend on it.
        const int hidden = qMax(0, contents->height() - area->viewport()->height());
        QTRY_COMPARE(area->verticalScrollBar()->maximum(), hidden);
        // A page squeezed below its minimum would also satisfy the scroll bar check, with its
        // widgets overlapping.
        QVERIFY(contents->height() >= contents->minimumSizeHint().height());
    }
}

// Feeds the scan two guns with a foreign device between them and expects only the guns in the
// selector, in the order they were listed.
void tst_mainwindow::scanListsOnlyGuns()
{
    WindowHarness h;
    QVERIFY(h.open());
    PortInfo other = gunPort(QStringLiteral("COM3"));
    // Only the vendor differs in a way that matters: the description still begins with ZELTA, so a
    // filter that went by the text would let this port through.
    other.vendorId = 0x2341;
    other.description = QStringLiteral("ZELTA (otra marca)");
    // The function captures its port by value and builds a new list on each call, so it needs no
    // lock although scans call it from another thread.
    h.driver().serialPort().setPortSource([other] {
        return QList<PortInfo>{gunPort(QStringLiteral("COM7")), other,
                               gunPort(QStringLiteral("COM9"))};
    });
    // findText() gives -1 for a missing entry and index 0 is the prompt, so a result above 0 means
    // the gun is listed. Waiting for the last port in the list ensures the others were handled
    // too.
    QVERIFY(h.rescanUntil(
        [&] { return h.selector()->findText(QStringLiteral("COM9 (ZELTA simulada)")) > 0; }));
    QStringList items;
    for (int i = 0; i < h.selector()->count(); ++i)
        items << h.selector()->itemText(i);
    QCOMPARE(items, (QStringList{QStringLiteral("[Elegí un dispositivo para configurar]"),
                                 QStringLiteral("COM7 (ZELTA simulada)"),
                                 QStringLiteral("COM9 (ZELTA simulada)")}));
    // Finding guns must not select one, since selecting starts a download.
    QCOMPARE(h.selector()->currentIndex(), 0);
}

// Downloads a configuration with chosen values and checks the editors against it through tables
// that pair each widget with its index in the gun's arrays. A new setting needs an entry in the
// configuration and a pair here.
void tst_mainwindow::populationFillsEditors()
{
    SimConfig cfg = SimConfig::defaults();
    // Entries 7 and 8 are off and the rest on, so the low buttons and rumble force feedback boxes
    // must end up unchecked while the others are checked.
    cfg.toggles = {1, 1, 1, 1, 1, 1, 1, 0, 0, 1, 1, 1};
    // The values read by the spin boxes below all differ from one another, so two boxes filled
    // from each other's entry cannot pass.
    cfg.settings = {200, 120, 40, 75, 450, 2000, 8, 2, 0xE8B008, 0x4CC38A, 0x0000DE, 42, 52, 1};
    WindowHarness h;
    QVERIFY(h.connect(cfg));
    const WindowDriver d = h.driver();

    const QList<QPair<QCheckBox *, int>> toggles = {
        {d.find<QCheckBox>("customPinsEnabled"), 0},
        {d.find<QCheckBox>("rumbleToggle"), 1},
        {d.find<QCheckBox>("solenoidToggle"), 2},
        {d.find<QCheckBox>("autofireToggle"), 3},
        {d.find<QCheckBox>("simplePauseToggle"), 4},
        {d.find<QCheckBox>("holdToPauseToggle"), 5},
        {d.find<QCheckBox>("commonAnodeToggle"), 6},
        {d.find<QCheckBox>("lowButtonsToggle"), 7},
        {d.find<QCheckBox>("rumbleFFToggle"), 8},
        {d.find<QCheckBox>("invertStaticPixelsBox"), 9},
        {d.find<QCheckBox>("i2cOLEDtoggle"), 10},
        {d.find<QCheckBox>("oledAltAddrsToggle"), 11},
    };
    // The message carries the widget's object name, because the line number is the same for every
    // pair in the loop.
    for (const auto &[box, index] : toggles)
        QVERIFY2(box->isChecked() == bool(cfg.toggles[index]), qPrintable(box->objectName()));
    const QList<QPair<QSpinBox *, int>> settings = {
        {d.find<QSpinBox>("rumbleIntensityBox"), 0},
        {d.find<QSpinBox>("rumbleLengthBox"), 1},
        {d.find<QSpinBox>("solenoidOnLengthBox"), 2},
        {d.find<QSpinBox>("solenoidOffLengthBox"), 3},
        {d.find<QSpinBox>("solenoidHoldLengthBox"), 4},
        {d.find<QSpinBox>("holdToPauseLengthBox"), 5},
        {d.find<QSpinBox>("neopixelStrandLengthBox"), 6},
        {d.find<QSpinBox>("customLEDstaticSpinbox"), 7},
        {d.find<QSpinBox>("tempWarningBox"), 11},
        {d.find<QSpinBox>("tempShutoffBox"), 12},
    };
    for (const auto &[box, index] : settings)
        QVERIFY2(box->value() == cfg.settings[index], qPrintable(box->objectName()));
    QCOMPARE(d.find<QComboBox>("aStickModeBox")->currentIndex(), 1);
    QCOMPARE(d.find<QPushButton>("customLEDstaticBtn1")->styleSheet(),
             QStringLiteral("background-color: #e8b008"));
    // The value 0x0000DE must keep its leading zeros: the style needs all six digits, "#0000de",
    // and not "#de".
    QCOMPARE(d.find<QPushButton>("customLEDstaticBtn3")->styleSheet(),
             QStringLiteral("background-color: #0000de"));
    QCOMPARE(d.find<QSpinBox>("customLEDstaticSpinbox")->prefix(), QStringLiteral("Últimos "));
    QCOMPARE(d.find<QSpinBox>("productIdInput")->value(), int(cfg.productId));
    QCOMPARE(d.find<QLineEdit>("productNameInput")->text(), QString::fromLatin1(cfg.productName));
    QCOMPARE(d.find<QLabel>("boardLabel")->text(), QStringLiteral("ZELTA P1 | ZELTA Mk0"));

    // Entry 0 changes its role with the connection: it asks for a device while there is none and
    // offers to disconnect once there is one. Selecting index 0 is therefore how the tests let a
    // gun go.
    QCOMPARE(h.selector()->itemText(0), QStringLiteral("[Desconectar dispositivo actual]"));
    QCOMPARE(d.find<QTabWidget>("tabWidget")->currentIndex(), 0);
    // Filling the editors fires their change signals. None of that may count as an edit, or a
    // fresh download would already ask to be saved.
    QVERIFY(h.nothingToSave());
    QVERIFY(h.driver().progressBar()->isHidden());
    QCOMPARE(h.driver().progressBar()->value(), 0);
    QVERIFY(!h.driver().serialActive());
    // The profile rows are made from the download, one for each profile the gun reports.
    QCOMPARE(h.driver().renameBoxes().size(), cfg.profiles.size());
    QCOMPARE(h.driver().pinBoxes().size(), 30);
    QVERIFY(!h.driver().boardPictureSvg().isEmpty());
}

// Covers the three ways the row count can move between downloads: equal, growing and shrinking.
void tst_mainwindow::secondDownloadRefillsProfileRows_data()
{
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("after");
    QTest::newRow("same number of profiles") << 4 << 4;
    QTest::newRow("more profiles") << 2 << 6;
    QTest::newRow("fewer profiles") << 6 << 3;
}

// The rows of a second download show the gun's new values, whether they are made again or
// only take the values.
void tst_mainwindow::secondDownloadRefillsProfileRows()
{
    QFETCH(int, before);
    QFETCH(int, after);
    WindowHarness h;
    QVERIFY(h.connect(SimConfig::withProfiles(before)));

    SimConfig cfg = SimConfig::withProfiles(after);
    // Each field gets a base of its own plus the row number, so row 2 holds the offsets 102, 202,
    // 302 and 402. A value left over from the first download, taken from another row or from
    // another field, shows up as a wrong number.
    for (int p = 0; p < after; ++p) {
        SimProfile &profile = cfg.profiles[p];
        profile.topOffset = 100 + p;
        profile.btmOffset = 200 + p;
        profile.lftOffset = 300 + p;
        profile.rhtOffset = 400 + p;
        // Halves and quarters are exact in binary, so the float prints as "2.5" for row 1 with no
        // stray digits when compared as text.
        profile.tlLed = 1.5f + p;
        profile.trLed = 2.25f + p;
        // The remainders keep the indexes within the boxes' choices and make neighbouring rows
        // differ: row 4 gets sensitivity 1, run mode 2 and aspect ratio 4.
        profile.irSens = p % 3;
        profile.irRunMode = (p + 1) % 3;
        profile.aspectRatio = p % 5;
        profile.color = 0x102030 + p;
        profile.name = "Nuevo " + QByteArray::number(p);
    }
    // The last profile is selected, so the checked row has to move as the number of profiles
    // changes.
    cfg.currentProfile = after - 1;
    // The gun takes its new configuration while still connected. The window learns of it only
    // through the disconnect and new selection that follow.
    h.gun->setConfig(cfg);
    h.selector()->setCurrentIndex(0);
    // The port has to be closed before the gun is picked again, or the second pick might meet the
    // first connection.
    QTRY_VERIFY(!h.driver().serialPort().port.isOpen());
    QVERIFY(h.pick());

    const WindowDriver d = h.driver();
    // When the count shrinks, from 6 to 3 for instance, the surplus rows must leave these lists,
    // or later code would index rows with no profile behind them.
    QCOMPARE(d.selectedProfile().size(), after);
    QCOMPARE(d.caliBtns().size(), after);
    for (int p = 0; p < after; ++p) {
        const SimProfile &profile = cfg.profiles.at(p);
        // Rows are numbered from one for the user while the names in this test count from zero, so
        // the first row reads "1. Nuevo 0".
        QCOMPARE(d.selectedProfile().at(p)->text(),
                 QStringLiteral("%1. Nuevo %2").arg(p + 1).arg(p));
        QCOMPARE(d.selectedProfile().at(p)->isChecked(), p == after - 1);
        QCOMPARE(d.topOffsetLabels().at(p)->text(), QStringLiteral("<tt>%1</tt>").arg(100 + p));
        QCOMPARE(d.TLledLabels().at(p)->text(), QStringLiteral("<tt>%1</tt>").arg(1.5 + p));
        QCOMPARE(d.irSensBoxes().at(p)->currentIndex(), profile.irSens);
        QCOMPARE(d.runModeBoxes().at(p)->currentIndex(), profile.irRunMode);
        QCOMPARE(d.aspectRatioBoxes().at(p)->currentIndex(), profile.aspectRatio);
        // The colour is formatted in base 16, padded with zeros to six digits: row 1 gives
        // "#102031".
        QCOMPARE(
            d.colorBoxes().at(p)->styleSheet(),
            QStringLiteral("background-color: #%1").arg(0x102030 + p, 6, 16, QLatin1Char('0')));
    }
    QVERIFY(h.nothingToSave());
    // Checking a row's button during population must not be taken for the user switching profiles:
    // the gun still holds the profile it started with.
    QCOMPARE(h.gun->pending().currentProfile, after - 1);
}

// Rows give a version and an architecture with the exact markup expected. The part after the dash
// is the commit and becomes a link into the repository of that architecture; a version without a
// dash has no link.
void tst_mainwindow::firmwareLine_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("architecture");
    QTest::addColumn<QString>("expected");
    const QString commitPage =
        QString::fromUtf8(ZeltaBuild::firmwareRepoRp2040Url) + QStringLiteral("/commit/");
    const QString espCommitPage =
        QString::fromUtf8(ZeltaBuild::firmwareRepoEsp32s3Url) + QStringLiteral("/commit/");
    // The result is compared character by character, so even the space at the start of the style
    // attribute matters.
    const QString link =
        QStringLiteral("<span style=' text-decoration: underline; color:#8ab4f8;'>");
    QTest::newRow("commit") << "6.0.1-abc1234"
                            << "rp2040_235X"
                            << "FW <tt>v6.0.1-<a href=\"" + commitPage + "abc1234\">" + link +
                                   "abc1234</span></a></tt>";
    QTest::newRow("esp32-s3 commit") << "6.0.1-abc1234"
                                     << "esp32-s3"
                                     << "FW <tt>v6.0.1-<a href=\"" + espCommitPage + "abc1234\">" +
                                            link + "abc1234</span></a></tt>";
    QTest::newRow("release") << "6.0.1"
                             << "rp2040_235X"
                             << "FW <tt>v6.0.1</tt>";
    QTest::newRow("empty") << ""
                           << "esp32-s3"
                           << "FW <tt>v</tt>";
    // No repository belongs to this architecture, so the link's target is the bare commit text
    // with no address before it.
    QTest::newRow("unknown architecture")
        << "6.0.1-abc"
        << "avr"
        << "FW <tt>v6.0.1-<a href=\"abc\">" + link + "abc</span></a></tt>";
    // The version comes from the device and ends up in rich text, so it must not act as markup.
    // Text shown to the user is escaped, "<b>6" becoming "&lt;b&gt;6", while the same commit
    // inside the link target is percent-encoded.
    QTest::newRow("markup from the gun")
        << "<b>6-<img src=x>"
        << "rp2040_235X"
        << "FW <tt>v&lt;b&gt;6-<a href=\"" + commitPage + "%3Cimg%20src%3Dx%3E\">" + link +
               "&lt;img src=x&gt;</span></a></tt>";
}

void tst_mainwindow::firmwareLine()
{
    QFETCH(QString, version);
    QFETCH(QString, architecture);
    QFETCH(QString, expected);
    QCOMPARE(WindowDriver::FirmwareLineText(version, architecture), expected);
}

// Guns report a board name, not an architecture. These rows tie a board of each family to the
// architecture and repository the window has to derive from it.
void tst_mainwindow::firmwareLineFromGun_data()
{
    QTest::addColumn<QByteArray>("board");
    QTest::addColumn<QString>("architecture");
    QTest::addColumn<QString>("repository");
    QTest::newRow("pico") << QByteArray("rpipico") << QStringLiteral("rp2040_235X")
                          << QString::fromUtf8(ZeltaBuild::firmwareRepoRp2040Url);
    QTest::newRow("esp32-s3") << QByteArray("esp32-s3-devkitc-1") << QStringLiteral("esp32-s3")
                              << QString::fromUtf8(ZeltaBuild::firmwareRepoEsp32s3Url);
}

void tst_mainwindow::firmwareLineFromGun()
{
    QFETCH(QByteArray, board);
    QFETCH(QString, architecture);
    QFETCH(QString, repository);
    SimConfig cfg = SimConfig::defaults();
    // A version with a commit part is needed here, since a plain release would show no link to
    // check.
    cfg.version = "6.0.1-abc1234";
    cfg.board = board;
    WindowHarness h;
    QVERIFY(h.connect(cfg));
    // This compares the label with the function's own output, which firmwareLine checks against
    // literal text, so what is tested here is the architecture passed to it.
    QCOMPARE(h.driver().find<QLabel>("versionLabel")->text(),
             WindowDriver::FirmwareLineText(QStringLiteral("6.0.1-abc1234"), architecture));
    // The link goes to the commit in the board family's own repository.
    QVERIFY2(h.driver()
                 .find<QLabel>("versionLabel")
                 ->text()
                 .contains(QStringLiteral("href=\"%1/commit/abc1234\"").arg(repository)),
             qPrintable(h.driver().find<QLabel>("versionLabel")->text()));
}

// The identifiers 1 to 4 belong to the simple presets; anything else is an identifier of its own,
// with 0 in the preset column. Unnamed guns appear in both groups because the name must not affect
// the choice.
void tst_mainwindow::usbIdentityView_data()
{
    QTest::addColumn<int>("productId");
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<int>("preset"); // checked simple preset, 0 for an identifier of its own
    QTest::addColumn<QString>("idText");
    QTest::newRow("P3") << 3 << QByteArray("ZELTA P3") << 3 << "0x3";
    QTest::newRow("P1 unnamed") << 1 << QByteArray() << 1 << "0x1";
    QTest::newRow("custom id") << 0x1234 << QByteArray("Pistola roja") << 0 << "0x1234";
    // This identifier is above 0x7FFF, so it would turn negative if it passed through a signed
    // 16-bit value on its way to the box.
    QTest::newRow("custom id unnamed") << 0xBEEF << QByteArray() << 0 << "0xbeef";
}

void tst_mainwindow::usbIdentityView()
{
    QFETCH(int, productId);
    QFETCH(QByteArray, name);
    QFETCH(int, preset);
    QFETCH(QString, idText);
    SimConfig cfg = SimConfig::defaults();
    cfg.productId = quint16(productId);
    cfg.productName = name;
    WindowHarness h;
    QVERIFY(h.connect(cfg));
    const WindowDriver d = h.driver();
    const QList<QRadioButton *> presets = {
        d.find<QRadioButton>("tUSB_p1"), d.find<QRadioButton>("tUSB_p2"),
        d.find<QRadioButton>("tUSB_p3"), d.find<QRadioButton>("tUSB_p4")};
    // The list starts at zero and the presets at P1, hence n - 1. With preset 0 no n matches, so
    // all four buttons must be unchecked.
    for (int n = 1; n <= 4; ++n)
        QCOMPARE(presets.at(n - 1)->isChecked(), n == preset);
    // The identity page offers P1 to P4: a gun with an identifier of its own shows them with
    // none chosen, and the help says so, rather than switching to the custom id and name.
    QVERIFY(!d.find<QCheckBox>("tinyUSBLayoutToggle")->isChecked());
    QVERIFY(!d.find<QGroupBox>("tUSBLayoutSimple")->isHidden());
    QVERIFY(d.find<QGroupBox>("tUSBLayoutAdvanced")->isHidden());
    // Both sides are booleans, so this checks both directions: the note appears for an identifier
    // of its own and is absent for a preset.
    QCOMPARE(
        d.find<QLabel>("settingsDescText")->text().contains(QStringLiteral("identificador propio")),
        preset == 0);
    QCOMPARE(d.find<QLabel>("settingsDescText")->whatsThis(),
             d.find<QLabel>("settingsDescText")->text());
    // Lowered first, so the test does not depend on the case in which the box writes its
    // hexadecimal digits.
    QCOMPARE(d.find<QSpinBox>("productIdInput")->text().toLower(), idText);
    // Population never renames the gun.
    QCOMPARE(d.find<QLineEdit>("productNameInput")->text(), QString::fromLatin1(name));
    QVERIFY(h.nothingToSave());
}

// Checks that the user sees the download advance: the values and messages at each step, and the
// paints that actually happened while the port was in use.
void tst_mainwindow::progressPaintsDuringDownload()
{
    WindowHarness h;
    QVERIFY(h.open());
    guiWindow *w = h.window.get();
    const WindowDriver d(w);
    w->show();
    // The window must be on screen first, because Qt sends no paint events to widgets that are not
    // visible.
    QVERIFY(QTest::qWaitForWindowExposed(w));
    TransferPaintCounter counter(w);
    d.progressBar()->installEventFilter(&counter);
    w->statusBar()->installEventFilter(&counter);
    QList<int> values;
    QStringList texts;
    // Qt runs slots in the order they were connected. This one is connected after the window was
    // built, so it reads the bar and the message once earlier handlers have updated them.
    QObject::connect(&d.serialPort(), &AppSerial::Serial_ProgressUpdate, w,
                     [&](const int &, const char *) {
                         values << d.progressBar()->value();
                         texts << w->statusBar()->currentMessage();
                     });

    // Selecting the gun runs the whole download before this call returns, which is why the checks
    // below need no waiting.
    h.selector()->setCurrentIndex(h.gunEntry());
    QVERIFY(d.find<QTabWidget>("tabWidget")->isEnabled());
    // Each step is reported once and in order; a skipped or repeated report would change the list.
    QCOMPARE(values, (QList<int>{1, 2, 3, 4, 5, 6}));
    QCOMPARE(texts.last(), QStringLiteral("¡Datos sincronizados con éxito!"));
    // The event loop is blocked throughout: only immediate repaints reach the screen.
    QVERIFY2(counter.counts.value(d.progressBar()) >= 6,
             qPrintable(QString::number(counter.counts.value(d.progressBar()))));
    // Six steps need at least six paints. More are allowed, since a widget may repaint for other
    // reasons.
    QVERIFY(counter.counts.value(w->statusBar()) >= 6);
    QVERIFY(d.progressBar()->isHidden());
}

// A gun that is listed but does not answer must leave the window as if nothing had been selected,
// with the port released and entry 0 back to its prompt.
void tst_mainwindow::downloadFailureReturnsToPlaceholder()
{
    WindowHarness h;
    QVERIFY(h.open());
    // Set before the selection, as the download starts within that call.
    h.gun->setFault(SimFault::NoReply);
    // The message boxes are modal and would block inside the selection, so the harness answers
    // them while the action runs and returns their texts in order.
    const QStringList boxes = WindowHarness::answeringBoxes(
        QMessageBox::Ok, [&] { h.selector()->setCurrentIndex(h.gunEntry()); });
    QCOMPARE(boxes.size(), 2); // no data, then the offer to reboot (declined)
    QVERIFY(boxes.at(0).startsWith(QStringLiteral("Se detectó el dispositivo")));
    QCOMPARE(h.selector()->currentIndex(), 0);
    QVERIFY(!h.driver().find<QTabWidget>("tabWidget")->isEnabled());
    QCOMPARE(h.saveText(), QStringLiteral("[Sin conexión]"));
    QCOMPARE(h.selector()->itemText(0), QStringLiteral("[Elegí un dispositivo para configurar]"));
    QVERIFY(h.driver().progressBar()->isHidden());
    QVERIFY(!h.driver().serialActive());
}

void tst_mainwindow::placeholderDisconnects()
{
    WindowHarness h;
    QVERIFY(h.connect());
    // Drops what the download sent, so the bytes found below can only come from the disconnect.
    h.gun->clearReceived();
    h.selector()->setCurrentIndex(0);
    // These three bytes tell the gun that the application is letting it go. Other tests look for
    // the same sequence when the gun is unplugged or the window closes.
    QVERIFY(h.gun->waitForReceived(QByteArray("\xFE\xFE\xFE"), 3000));
    QVERIFY(!h.driver().serialPort().port.isOpen());
    QVERIFY(!h.driver().find<QTabWidget>("tabWidget")->isEnabled());
    QVERIFY(!h.driver().find<QPushButton>("confirmButton")->isEnabled());
    QCOMPARE(h.saveText(), QStringLiteral("[Sin conexión]"));
    QVERIFY(h.driver().find<QPushButton>("confirmButton")->icon().isNull());
    QCOMPARE(h.selector()->itemText(0), QStringLiteral("[Elegí un dispositivo para configurar]"));
    QVERIFY(h.driver().find<QLabel>("boardLabel")->text().isEmpty());
    QVERIFY(h.driver().find<QLabel>("versionLabel")->text().isEmpty());
    // The board data is shared by the whole application and outlives the connection, so it has to
    // be emptied here or it would describe a gun that is no longer there.
    QVERIFY(App_Common::board.boardType.isEmpty());
}

// Of the three modes only the alignment assistant survives the loss of the gun; the other two must
// close with it.
void tst_mainwindow::selectionClosesCaliWindow_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("staysOpen");
    QTest::newRow("calibration") << 0 << false;
    QTest::newRow("alignment assistant") << 1 << true;
    QTest::newRow("IR test") << 2 << false;
}

void tst_mainwindow::selectionClosesCaliWindow()
{
    QFETCH(int, mode);
    QFETCH(bool, staysOpen);
    WindowHarness h;
    QVERIFY(h.connect());
    guiWindow *w = h.window.get();
    const WindowDriver d(w);
    d.NewCaliWindow(mode);
    // Two things are followed separately: the main window's own pointer, which must be cleared,
    // and the dialog object, which this QPointer sees turn null when it is destroyed.
    QPointer<AppCaliWindow> cali = d.caliWindow();
    QVERIFY(cali);
    h.gun->clearReceived();
    h.selector()->setCurrentIndex(0);
    QCOMPARE(d.caliWindow() != nullptr, staysOpen);
    if (mode == 2) // the test mode went off before the gun was let go
        QVERIFY(h.gun->waitForReceived(QByteArray("\x05\x00\xFE\xFE\xFE"), 3000));
    // Leaving the gun unlocks what the IR test locked; the tabs go disabled as a whole.
    for (QWidget *part : {static_cast<QWidget *>(d.find<QGroupBox>("buttonsTestArea")),
                          static_cast<QWidget *>(d.find<QWidget>("pinsTab")),
                          static_cast<QWidget *>(d.find<QGroupBox>("feedbackTestsBox")),
                          static_cast<QWidget *>(d.find<QGroupBox>("dangerZoneBox"))})
        QVERIFY2(!part->testAttribute(Qt::WA_ForceDisabled), qPrintable(part->objectName()));
    QVERIFY(!d.find<QTabWidget>("tabWidget")->isEnabled());
    if (staysOpen) {
        // Stands in for the user closing the assistant. The main window must drop its pointer
        // during the signal, before the object itself is gone.
        emit cali->WindowExiting(mode);
        QVERIFY(!d.caliWindow());
    }
    // Destruction may wait for the event loop, so this retries where the pointer above was checked
    // at once.
    QTRY_VERIFY(!cali);
}

// Connects a gun with few pins assigned and checks that the test page marks and locks what is
// missing, then adds pins and connects again to see the marks go.
void tst_mainwindow::labelsFollowPins()
{
    SimConfig cfg = SimConfig::defaults();
    // A pin of -1 means the function is not connected. Starting from all of them leaves just the
    // ones set below.
    cfg.pins.fill(-1);
    cfg.pins[0] = 15;  // trigger
    cfg.pins[3] = 3;   // start
    cfg.pins[20] = 10; // red LED
    cfg.pins[28] = 26; // stick X only
    WindowHarness h;
    QVERIFY(h.connect(cfg));
    guiWindow *w = h.window.get();
    const WindowDriver d(w);
    QCOMPARE(d.testLabels().at(0)->text(), QStringLiteral("Gatillo"));
    QVERIFY(!d.testLabels().at(0)->testAttribute(Qt::WA_ForceDisabled));
    QCOMPARE(d.testLabels().at(1)->text(), QStringLiteral("Botón A (sin conectar)"));
    QVERIFY(d.testLabels().at(1)->testAttribute(Qt::WA_ForceDisabled));
    QCOMPARE(d.testLabels().at(3)->text(), QStringLiteral("Start"));
    QCOMPARE(d.testLabels().at(13)->text(), QStringLiteral("Botón Home (sin conectar)"));
    QCOMPARE(d.find<QLabel>("tmp36Label")->text(),
             QStringLiteral("Sensor de temperatura (sin conectar)"));
    // Each LED colour follows its own pin, so with only the red one assigned the other two buttons
    // stay locked.
    QVERIFY(!d.find<QPushButton>("redLedTestBtn")->testAttribute(Qt::WA_ForceDisabled));
    QVERIFY(d.find<QPushButton>("greenLedTestBtn")->testAttribute(Qt::WA_ForceDisabled));
    QVERIFY(d.find<QPushButton>("blueLedTestBtn")->testAttribute(Qt::WA_ForceDisabled));
    // One axis is not enough: with index 28 set and 29 missing the stick counts as not connected.
    QVERIFY(d.find<QGroupBox>("analogGroup")->testAttribute(Qt::WA_ForceDisabled));
    QCOMPARE(d.find<QLabel>("aPosLabel")->text(), QStringLiteral("Sin conexión"));

    cfg.pins[29] = 27; // both stick axes, and the temperature sensor
    cfg.pins[30] = 28;
    // Pin changes reach the window through a new download, so the test connects again with the
    // extended configuration.
    QVERIFY(h.connect(cfg));
    QVERIFY(!h.driver().find<QGroupBox>("analogGroup")->testAttribute(Qt::WA_ForceDisabled));
    QVERIFY(h.driver().find<QLabel>("aPosLabel")->text().isEmpty());
    QCOMPARE(h.driver().find<QLabel>("tmp36Label")->text(),
             QStringLiteral("Leyendo temperatura..."));
}

// The label joins the gun's name and the board's product name. Both Pico boards share one, while a
// known board without a product name and an unknown board get the same general one. A gun with no
// name gets a replacement text.
void tst_mainwindow::boardLabel_data()
{
    QTest::addColumn<QByteArray>("board");
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QString>("label");
    QTest::newRow("pico, named") << QByteArray("rpipico") << QByteArray("ZELTA P1")
                                 << "ZELTA P1 | ZELTA Mk0";
    QTest::newRow("pico, unnamed")
        << QByteArray("rpipico2") << QByteArray() << "Dispositivo sin nombre | ZELTA Mk0";
    QTest::newRow("esp32") << QByteArray("esp32-s3-devkitc-1") << QByteArray("Roja")
                           << "Roja | ZELTA Mk1";
    QTest::newRow("other board") << QByteArray("adafruitItsyRP2040") << QByteArray("Azul")
                                 << "Azul | ZELTA Lightgun";
    QTest::newRow("unknown board")
        << QByteArray("mystery") << QByteArray("X") << "X | ZELTA Lightgun";
}

void tst_mainwindow::boardLabel()
{
    QFETCH(QByteArray, board);
    QFETCH(QByteArray, name);
    QFETCH(QString, label);
    SimConfig cfg = SimConfig::defaults();
    cfg.board = board;
    cfg.productName = name;
    cfg.toggles[SimIndex::CustomPins] = 0; // the board's own layout, whatever the board
    WindowHarness h;
    QVERIFY(h.connect(cfg));
    QCOMPARE(h.driver().find<QLabel>("boardLabel")->text(), label);
    // An empty picture would leave a blank space on the page, so an unknown board must still get
    // one.
    QVERIFY(!h.driver().boardPictureSvg().isEmpty()); // the generic picture for unknown boards
    QVERIFY(h.nothingToSave());
}

void tst_mainwindow::selectedGunUnplugged_data()
{
    QTest::addColumn<bool>("otherGunStays");
    QTest::newRow("another gun stays") << true;
    QTest::newRow("last port gone") << false;
}

// Takes the selected gun off the port list while it is connected and expects the window to notice
// at the next scan, say so and return to the state without a gun.
void tst_mainwindow::selectedGunUnplugged()
{
    QFETCH(bool, otherGunStays);
    ListedPorts ports;
    WindowHarness h;
    QVERIFY(h.open());
    // This entry carries the simulated gun's real device path, so picking it opens a working
    // connection. The other one is only ever listed.
    const PortInfo sim = gunPort(h.gun->devicePath());
    const PortInfo other = gunPort(QStringLiteral("COM9"));
    ports.set({sim, other});
    h.driver().serialPort().setPortSource(ports.source());
    // Three entries: the prompt and the two guns.
    QVERIFY(h.rescanUntil([&] { return h.selector()->count() == 3; }));
    QVERIFY(h.pick());

    h.gun->clearReceived();
    // Only the listing goes away; the simulated device itself keeps running, which is how the test
    // can still read the farewell bytes below.
    ports.set(otherGunStays ? QList<PortInfo>{other} : QList<PortInfo>{});
    QVERIFY(h.rescanUntil([&] { return h.gunEntry() < 0; }));
    QCOMPARE(h.status(), QStringLiteral("Se desconectó la placa actual."));
    // The index is 0 when the prompt remains and -1 when the selector is empty, so this covers
    // both rows of the table.
    QVERIFY(h.selector()->currentIndex() <= 0);
    QVERIFY(!h.driver().find<QTabWidget>("tabWidget")->isEnabled());
    QVERIFY(h.gun->waitForReceived(QByteArray("\xFE\xFE\xFE"), 3000));
    if (otherGunStays) {
        QCOMPARE(h.selector()->count(), 2);
        QCOMPARE(h.selector()->itemText(1), QStringLiteral("COM9 (ZELTA simulada)"));
        QCOMPARE(h.selector()->currentIndex(), 0);
    } else {
        // With no ports at all even the prompt is removed, leaving an empty selector.
        QCOMPARE(h.selector()->count(), 0);
    }
}

// A gun plugged in during a session must be added to the selector without disturbing the connected
// one.
void tst_mainwindow::secondGunKeepsSelection()
{
    ListedPorts ports;
    WindowHarness h;
    QVERIFY(h.open());
    const PortInfo sim = gunPort(h.gun->devicePath());
    ports.set({sim});
    h.driver().serialPort().setPortSource(ports.source());
    QVERIFY(h.rescanUntil([&] { return h.selector()->count() == 2; }));
    QVERIFY(h.pick());
    h.gun->clearReceived();
    // The new port is listed ahead of the connected one. The selector must not follow that order:
    // the selected gun keeps index 1 and the newcomer goes to index 2.
    ports.set({gunPort(QStringLiteral("COM4")), sim});
    QVERIFY(h.rescanUntil([&] { return h.selector()->count() == 3; }));
    QCOMPARE(h.selector()->currentIndex(), 1);
    QCOMPARE(h.selector()->currentText(), h.gunEntryText());
    QCOMPARE(h.selector()->itemText(2), QStringLiteral("COM4 (ZELTA simulada)"));
    QVERIFY(h.driver().find<QTabWidget>("tabWidget")->isEnabled());
    // Had the selection been lost and restored along the way, the window would have talked to the
    // gun again and bytes would have arrived here.
    QVERIFY(h.gun->received().isEmpty()); // no new download
}

void tst_mainwindow::closingWithGunSendsDisconnect()
{
    WindowHarness h;
    QVERIFY(h.connect());
    h.gun->clearReceived();
    // Destroys the window with the gun still connected. The simulated gun belongs to the harness,
    // not the window, so it can still be read afterwards.
    h.window.reset();
    QVERIFY(h.gun->waitForReceived(QByteArray("\xFE\xFE\xFE"), 3000));
}

void tst_mainwindow::closingWithoutGunSendsNothing()
{
    WindowHarness h;
    QVERIFY(h.open());
    h.window.reset();
    // This wait passes only by running out, so its limit is time the test spends on every
    // successful run. One byte is enough to look for, as any disconnect would contain it.
    QVERIFY(!h.gun->waitForReceived(QByteArray("\xFE"), 1000));
    // Nothing was cleared in this test, so this also shows that opening the window and listing the
    // gun sends it nothing.
    QVERIFY(h.gun->received().isEmpty());
}

// The test class is declared in a .cpp, so the moc output has to be included below; without it the
// class's meta-object code would be missing when linking.
ZELTA_TEST_MAIN(tst_mainwindow)
#include "tst_mainwindow.moc"
