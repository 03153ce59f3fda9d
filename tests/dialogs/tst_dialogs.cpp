/*
 * Checks two dialogs through their real widgets: the board viewer, which shows a pin map for a
 * chosen board, and the about box. Viewer tests pick a board by its text in the selector, which
 * rebuilds the label lists before the call returns, and then compare labels, grid cells and the
 * SVG text. Lists are indexed by GPIO number, so position 5 in each list belongs to GPIO 5. The
 * connected board is shared static state in App_Common, so it is cleared before each test, and a
 * test that needs one sets it before showing the viewer.
 */
#include "app_common.h"
#include "appabout.h"
#include "appboardspreviewer.h"
#include "testmain.h"
#include "zeltabuildsettings.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSvgRenderer>
#include <QtTest>

namespace {
// Sends the event the way the pointer does: the viewer sees it as the labels' event filter.
void hover(QWidget *label)
{
    // A plain QEvent carries no pointer position, so this works only with a filter that looks at
    // the event's type. sendEvent delivers it before returning, so callers can check the result on
    // their next line, and the event can live on the stack.
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(label, &enter);
}

void leave(QWidget *label)
{
    QEvent leaveEvent(QEvent::Leave);
    QCoreApplication::sendEvent(label, &leaveEvent);
}

// Row and column of a widget inside a grid, or (-1, -1).
QPair<int, int> cellOf(QGridLayout *grid, QWidget *widget)
{
    // indexOf gives -1 for a widget outside the grid. Returning early matters because
    // getItemPosition writes nothing for an invalid index, and the four ints below would be read
    // uninitialised.
    const int index = grid->indexOf(widget);
    if (index < 0)
        return {-1, -1};
    int row, column, rowSpan, columnSpan;
    grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
    return {row, column};
}

// The generated layouts' widgets and layouts, by object name.
template <typename T> T *part(QObject &dialog, const char *name)
{
    // findChild searches the whole tree below the dialog and matches both type and name, so nested
    // layouts are found as well as widgets. A missing part ends the whole run through qFatal,
    // which is why callers use the result without a null check.
    T *found = dialog.findChild<T *>(QLatin1String(name));
    if (!found)
        qFatal("missing %s", name);
    return found;
}

QComboBox *selectorOf(AppBoardsPreviewer &viewer)
{
    return part<QComboBox>(viewer, "boardSelector");
}

// Only the opening half of the markup for a role the pin lacks: whoever appends the name must also
// close it with "</tt></font>".
const QString grey = QStringLiteral("<font color=#555555><tt>");
} // namespace

// Qt Test runs the slots in the order declared here. A slot ending in _data fills the table for
// the slot of the same name, which then runs once for each row.
class TestDialogs : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void selectorListsBoardsWithoutGenerics();
    void noBoardShowsPlaceholderAndNoRows();
    void showingSelectsConnectedBoard_data();
    void showingSelectsConnectedBoard();
    void capsText_data();
    void capsText();
    void gpioText_data();
    void gpioText();
    void rowsTakeTheCatalogueData();
    void pinsArePlacedOnTheirGrids_data();
    void pinsArePlacedOnTheirGrids();
    void rowHeights();
    void boardChangeDeletesOldRows();
    void hoverHighlightsExactPin_data();
    void hoverHighlightsExactPin();
    void hoverOnRealPicture();

    void aboutHasFixedPreferredSize();
    void aboutContent();
    void aboutDismisses_data();
    void aboutDismisses();
};

void TestDialogs::init()
{
    // Runs before each test and each data row. Without it the id set by one
    // showingSelectsConnectedBoard row would still count as connected, and later viewers would
    // jump to that board when shown.
    App_Common::board.boardType.clear();
}

void TestDialogs::selectorListsBoardsWithoutGenerics()
{
    AppBoardsPreviewer viewer;
    QComboBox *selector = selectorOf(viewer);
    const QStringList expected = {
        "Adafruit ItsyBitsy RP2040",    "Adafruit Keeboar KB2040",
        "Arduino Nano Connect RP2040",  "ESP32-S3 WROOM-1 DevkitC-1 (N16R8)",
        "Raspberry Pi Pico (RP2040)",   "Raspberry Pi Pico W (RP2040)",
        "Raspberry Pi Pico 2 (RP2350)", "Raspberry Pi Pico 2W (RP2350)",
        "Waveshare ESP32-S3-Pico",      "Waveshare Zero RP2040",
    };
    QStringList shown;
    for (int i = 0; i < selector->count(); ++i)
        shown.append(selector->itemText(i));
    // Ordered by board id: "adafruitItsyRP2040" < ... < "rpipico" < "rpipico2" < "rpipico2w"
    // < "rpipicow" < "waveshare-esp32-s3-pico" < "waveshareZero".
    QCOMPARE(shown.size(), expected.size());
    // With equal sizes and ten different expected names, finding each one also proves that the
    // selector holds no extra and no duplicate.
    for (const QString &name : expected)
        QVERIFY2(shown.contains(name), qPrintable(name));
    // The order follows the ids, not the shown names: "rpipico2w" sorts before "rpipicow" because
    // '2' comes before 'w', so the 2W stands directly before the W.
    QCOMPARE(shown.indexOf("Raspberry Pi Pico 2W (RP2350)") + 1,
             shown.indexOf("Raspberry Pi Pico W (RP2040)"));
    QVERIFY(!shown.contains("Placa RP2040 desconocida"));
    QVERIFY(!shown.contains("Placa RP2350 desconocida"));
    QCOMPARE(selector->placeholderText(), QString("Hacé clic acá para elegir una placa"));
    QCOMPARE(viewer.windowTitle(), QString("Visor de placas"));
}

void TestDialogs::noBoardShowsPlaceholderAndNoRows()
{
    AppBoardsPreviewer viewer;
    viewer.show();
    QCOMPARE(selectorOf(viewer)->currentIndex(), -1);
    QVERIFY(viewer.nameLabels.isEmpty());
    // isHidden reports whether the line itself was hidden, whatever its parents do, so the same
    // check also serves further down once a board is chosen.
    QVERIFY(part<QFrame>(viewer, "line")->isHidden());
    QVERIFY(part<QLabel>(viewer, "subTextLabel")->text().isEmpty());

    // On a selector that is not editable, setCurrentText picks the entry with exactly this text
    // and does nothing if there is none. The 30 labels per list stand for GPIO 0 to 29.
    selectorOf(viewer)->setCurrentText("Adafruit Keeboar KB2040");
    QCOMPARE(viewer.nameLabels.size(), 30);
    QCOMPARE(viewer.gpioLabels.size(), 30);
    QCOMPARE(viewer.capsLabels.size(), 30);
    QVERIFY(!part<QFrame>(viewer, "line")->isHidden());
}

void TestDialogs::showingSelectsConnectedBoard_data()
{
    QTest::addColumn<QByteArray>("boardType");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("isEsp32");
    QTest::newRow("pico") << QByteArray("rpipico") << "Raspberry Pi Pico (RP2040)" << 0;
    QTest::newRow("esp32") << QByteArray("esp32-s3-devkitc-1")
                           << "ESP32-S3 WROOM-1 DevkitC-1 (N16R8)" << 1;
    // A generic board is not listed: the selection stays what the user had.
    QTest::newRow("generic") << QByteArray("generic") << "Adafruit Keeboar KB2040" << 0;
    // An id that matches no entry must behave like the generic one and leave the selection alone.
    QTest::newRow("unknown id") << QByteArray("nope") << "Adafruit Keeboar KB2040" << 0;
}

void TestDialogs::showingSelectsConnectedBoard()
{
    QFETCH(QByteArray, boardType);
    QFETCH(QString, shown);
    QFETCH(int, isEsp32);
    AppBoardsPreviewer viewer;
    // A selection made beforehand tells "left alone" from "never selected". The connected board is
    // set only after the viewer exists, so it must be read when the viewer is shown, not when it
    // is constructed.
    selectorOf(viewer)->setCurrentText("Adafruit Keeboar KB2040");
    App_Common::board.boardType = boardType;
    viewer.show();
    QCOMPARE(selectorOf(viewer)->currentText(), shown);
    QCOMPARE(viewer.isEsp32Board, isEsp32);
    QVERIFY(!viewer.nameLabels.isEmpty());

    const QString line = part<QLabel>(viewer, "subTextLabel")->text();
    const QString style = "style=\"text-decoration: underline; color:#8ab4f8;\"";
    QVERIFY(line.contains(style));
    if (isEsp32) {
        QVERIFY(line.contains(">versión ESP-IDF del firmware Sarvik</a> de <i>"));
        QVERIFY(line.contains(QString::fromUtf8(ZeltaBuild::sarvikEspIdfUrl)));
        QVERIFY(line.contains(QString::fromUtf8(ZeltaBuild::sarvikEspIdfIssuesUrl)));
        QVERIFY(line.contains("<br>Los problemas se reportan <b><a "));
        QVERIFY(line.contains(">acá.</a></b>"));
    } else {
        QVERIFY(line.contains("Compatible con el <a href=\"" +
                              QString::fromUtf8(ZeltaBuild::sarvikFirmwareUrl) + "\""));
        QVERIFY(line.contains(">firmware Sarvik original</a> de <i>Team Sarvik.</i>"));
    }

    // Picking another board and showing again goes back to the connected one.
    viewer.hide();
    // The Arduino is a third choice, different from both the first selection and the connected
    // board. For "rpipico" the second show must return to the Pico; for "nope" the Arduino must
    // stay.
    selectorOf(viewer)->setCurrentText("Arduino Nano Connect RP2040");
    viewer.show();
    QCOMPARE(selectorOf(viewer)->currentText(),
             boardType.startsWith("rpipico") || boardType.startsWith("esp32")
                 ? shown
                 : QString("Arduino Nano Connect RP2040"));
}

void TestDialogs::capsText_data()
{
    QTest::addColumn<int>("flags");
    QTest::addColumn<QString>("text");
    const QString adc = "<font color=#FF0099><tt><b>ADC</b></tt></font>";
    const QString noAdc = grey + "ADC</tt></font>";
    const QString noI2c = " " + grey + "I2C</tt></font>";
    const QString noSpi = " " + grey + "SPI</tt></font>";
    // These bits add up to 0x00F. Compared with the other rows, 0x002 brings in I2C, 0x004 turns
    // SDA into SCL and 0x008 selects channel 1. No SPI bit is set, so SPI stays grey.
    QTest::newRow("ADC, I2C1 SCL, no SPI")
        << (0x001 | 0x002 | 0x008 | 0x004)
        << adc + " <font color=#FF8800><tt><b>I2C1SCL</b></tt></font>" + noSpi;
    // The SPI role sits from bit 5 up and 0x010 selects SPI1: 3 << 5 is 0x60, giving SCK, and the
    // whole value is 0x70. With 0x002 absent, I2C is grey.
    QTest::newRow("SPI1 SCK") << (0x010 | (3 << 5))
                              << noAdc + noI2c +
                                     " <font color=#009C3A><tt><b>SPI1SCK</b></tt></font>";
    // 0x22 is 0x20 | 0x02: role 1 at bit 5 is RX, and without 0x010 the channel is SPI0. I2C is on
    // with neither the SCL nor the channel 1 bit, hence I2C0SDA.
    QTest::newRow("I2C0 SDA, SPI0 RX")
        << 0x22
        << noAdc + " <font color=#0099FF><tt><b>I2C0SDA</b></tt></font>"
                   " <font color=#009C3A><tt><b>SPI0RX</b></tt></font>";
    // 0x86 is 0x80 | 0x04 | 0x02: role 4 at bit 5 is CSn, and 0x04 makes the I2C role SCL.
    QTest::newRow("I2C0 SCL, SPI0 CSn")
        << 0x86
        << noAdc + " <font color=#0099FF><tt><b>I2C0SCL</b></tt></font>"
                   " <font color=#009C3A><tt><b>SPI0CSn</b></tt></font>";
    // 0x301 is 0x200 | 0x100 | 0x001. The comparison is on exact markup, so the bold tag around
    // I2C(*) and its absence around SPI(*) are both part of the expected text.
    QTest::newRow("esp32 free roles with ADC")
        << 0x301
        << adc + " <font color=#BE00B0><tt><b>I2C(*)</b></tt></font>" +
               " <font color=#D1003D><tt>SPI(*)</tt></font>";
    // A pin without roles still gets all three names, each in grey, rather than an empty label.
    QTest::newRow("nothing") << 0 << noAdc + noI2c + noSpi;
}

void TestDialogs::capsText()
{
    QFETCH(int, flags);
    QFETCH(QString, text);
    QCOMPARE(AppBoardsPreviewer::capsText(flags), text);
}

void TestDialogs::gpioText_data()
{
    QTest::addColumn<int>("pin");
    QTest::addColumn<int>("flags");
    QTest::addColumn<QString>("text");
    // The number takes the colour of the pin's I2C role in the capability text: orange for channel
    // 1, blue for channel 0, purple for any channel. Without I2C, as with 0x001, there is no font
    // tag at all.
    QTest::newRow("I2C1") << 7 << 0x00F << "<font color=#FF8800>«GPIO7»</font>";
    QTest::newRow("I2C0") << 0 << 0x022 << "<font color=#0099FF>«GPIO0»</font>";
    QTest::newRow("any channel") << 12 << 0x300 << "<font color=#BE00B0>«GPIO12»</font>";
    QTest::newRow("no I2C") << 29 << 0x001 << "«GPIO29»";
}

void TestDialogs::gpioText()
{
    QFETCH(int, pin);
    QFETCH(int, flags);
    QFETCH(QString, text);
    QCOMPARE(AppBoardsPreviewer::gpioText(pin, flags), text);
}

void TestDialogs::rowsTakeTheCatalogueData()
{
    AppBoardsPreviewer viewer;
    selectorOf(viewer)->setCurrentText("Waveshare ESP32-S3-Pico");
    // No capability entry of its own: the "esp32-s3" flags apply.
    QVERIFY(!App_Common::SVPresets.boardCaps.contains("waveshare-esp32-s3-pico"));
    // value() returns an empty list for a missing key, so the loop below relies on "esp32-s3"
    // having at least 49 entries.
    const QList<int> espCaps = App_Common::SVPresets.boardCaps.value("esp32-s3");
    QCOMPARE(viewer.capsLabels.size(), 49);
    for (int pin = 0; pin < 49; ++pin) {
        QCOMPARE(viewer.capsLabels.at(pin)->text(), AppBoardsPreviewer::capsText(espCaps.at(pin)));
        QCOMPARE(viewer.gpioLabels.at(pin)->text(),
                 AppBoardsPreviewer::gpioText(pin, espCaps.at(pin)));
        // The "slot" property carries the GPIO number on the label itself and has to agree with
        // the label's position in the list.
        QCOMPARE(viewer.capsLabels.at(pin)->property("slot").toInt(), pin);
    }
    QLabel *gpio = viewer.gpioLabels.at(4);
    QVERIFY(!gpio->isEnabled());
    QVERIFY(gpio->toolTip().startsWith("Pin GPIO n.º 4.\n\nLos números azules"));
    QVERIFY(viewer.capsLabels.at(4)->toolTip().startsWith("ADC indica si este pin"));
    QCOMPARE(viewer.nameLabels.at(4)->text(), QString("Cámara SDA"));
    QCOMPARE(viewer.nameLabels.at(1)->text(), QString("Sin asignar"));
    QCOMPARE(viewer.nameLabels.at(4)->font().pointSize(), 12);
    QCOMPARE(viewer.capsLabels.at(4)->font().pointSize(), 8);

    // The Picos have their own flags: GPIO 28 reads analog input without I2C.
    selectorOf(viewer)->setCurrentText("Raspberry Pi Pico (RP2040)");
    // Going from an ESP32 board to a Pico in the same viewer must also reset this flag, not just
    // replace the rows.
    QCOMPARE(viewer.isEsp32Board, 0);
    // 0x31 is 0x20 | 0x10 | 0x01: ADC and SPI1RX, with the I2C bit 0x02 clear.
    QCOMPARE(viewer.capsLabels.at(28)->text(), AppBoardsPreviewer::capsText(0x31));
    QCOMPARE(viewer.nameLabels.at(15)->text(), QString("Gatillo"));
    QCOMPARE(viewer.nameLabels.at(28)->text(), QString("Sensor de temperatura"));
}

void TestDialogs::pinsArePlacedOnTheirGrids_data()
{
    QTest::addColumn<QString>("board");
    QTest::addColumn<int>("pin");
    QTest::addColumn<int>("grid"); // 0 left, 1 right, 2 centre, -1 not placed
    QTest::addColumn<int>("nameRow");
    QTest::addColumn<int>("nameColumn");
    QTest::addColumn<int>("gpioRow");
    QTest::addColumn<int>("gpioColumn");
    QTest::addColumn<int>("capsRow");
    QTest::addColumn<int>("capsColumn");
    // After the grid code come three row and column pairs, for the name, GPIO and capability
    // labels. On the left they take columns 0, 1 and 3; the right grid mirrors that with 3, 2 and
    // 0.
    QTest::newRow("pico GPIO 0 left")
        << "Raspberry Pi Pico (RP2040)" << 0 << 0 << 1 << 0 << 1 << 1 << 1 << 3;
    QTest::newRow("pico GPIO 16 right")
        << "Raspberry Pi Pico (RP2040)" << 16 << 1 << 20 << 3 << 20 << 2 << 20 << 0;
    // In the centre grid a pin is stacked in one column instead: capabilities in row 0, number in
    // row 2 and name in row 3, all in column 2.
    QTest::newRow("itsy GPIO 4 centre")
        << "Adafruit ItsyBitsy RP2040" << 4 << 2 << 3 << 2 << 2 << 2 << 0 << 2;
    QTest::newRow("pico GPIO 23 not drawn")
        << "Raspberry Pi Pico (RP2040)" << 23 << -1 << -1 << -1 << -1 << -1 << -1 << -1;
}

void TestDialogs::pinsArePlacedOnTheirGrids()
{
    QFETCH(QString, board);
    QFETCH(int, pin);
    QFETCH(int, grid);
    QFETCH(int, nameRow);
    QFETCH(int, nameColumn);
    QFETCH(int, gpioRow);
    QFETCH(int, gpioColumn);
    QFETCH(int, capsRow);
    QFETCH(int, capsColumn);
    AppBoardsPreviewer viewer;
    selectorOf(viewer)->setCurrentText(board);
    // The order must match the codes of the "grid" column, since that number is used as the index
    // here.
    QGridLayout *grids[] = {part<QGridLayout>(viewer, "PinsLeft"),
                            part<QGridLayout>(viewer, "PinsRight"),
                            part<QGridLayout>(viewer, "PinsCenterSub")};
    QLabel *name = viewer.nameLabels.at(pin);
    if (grid < 0) {
        for (QGridLayout *g : grids)
            QCOMPARE(g->indexOf(name), -1);
        // Labels exist even for a pin that is not drawn, but they have no parent, so Qt's parent
        // ownership will not delete them. boardChangeDeletesOldRows watches GPIO 23 for this
        // reason.
        QVERIFY(!name->parent());
        return;
    }
    QCOMPARE(cellOf(grids[grid], name), qMakePair(nameRow, nameColumn));
    QCOMPARE(cellOf(grids[grid], viewer.gpioLabels.at(pin)), qMakePair(gpioRow, gpioColumn));
    QCOMPARE(cellOf(grids[grid], viewer.capsLabels.at(pin)), qMakePair(capsRow, capsColumn));
    // Names lean towards their number: right-aligned in column 0 on the left, left-aligned in
    // column 3 on the right.
    const Qt::Alignment nameAlign = grid == 0   ? Qt::AlignRight
                                    : grid == 1 ? Qt::AlignLeft
                                                : Qt::AlignCenter;
    QCOMPARE(grids[grid]->itemAt(grids[grid]->indexOf(name))->alignment(), nameAlign);
}

void TestDialogs::rowHeights()
{
    AppBoardsPreviewer viewer;
    selectorOf(viewer)->setCurrentText("Raspberry Pi Pico (RP2040)");
    // Pico left rows: 1 2 4 5 ... so row 3 is empty; right rows 7 9 10 12 ...
    QCOMPARE(part<QGridLayout>(viewer, "PinsLeft")->rowMinimumHeight(1), 28);
    QCOMPARE(part<QGridLayout>(viewer, "PinsLeft")->rowMinimumHeight(3), 25);
    QCOMPARE(part<QGridLayout>(viewer, "PinsRight")->rowMinimumHeight(7), 28);
    QCOMPARE(part<QGridLayout>(viewer, "PinsRight")->rowMinimumHeight(8), 25);
    QCOMPARE(part<QGridLayout>(viewer, "PinsLeft")->rowMinimumHeight(0), 0);
}

void TestDialogs::boardChangeDeletesOldRows()
{
    AppBoardsPreviewer viewer;
    selectorOf(viewer)->setCurrentText("Raspberry Pi Pico (RP2040)");
    // QPointer turns null when its label is destroyed, where a plain pointer would dangle. No
    // event loop runs before the checks, so the old labels have to be gone by the time the
    // selection call returns; deleteLater would fail here.
    QPointer<QLabel> placed = viewer.nameLabels.at(0);
    QPointer<QLabel> unplaced = viewer.nameLabels.at(23);
    selectorOf(viewer)->setCurrentText("ESP32-S3 WROOM-1 DevkitC-1 (N16R8)");
    QVERIFY(placed.isNull());
    QVERIFY(unplaced.isNull());
    QCOMPARE(viewer.nameLabels.size(), 49);
    // Clearing the selection must empty the lists as well, and hoveredPin must be -1 so that it
    // does not name a pin whose labels are gone.
    selectorOf(viewer)->setCurrentIndex(-1);
    QVERIFY(viewer.nameLabels.isEmpty());
    QVERIFY(viewer.gpioLabels.isEmpty());
    QVERIFY(viewer.capsLabels.isEmpty());
    QCOMPARE(viewer.hoveredPin, -1);
}

void TestDialogs::hoverHighlightsExactPin_data()
{
    QTest::addColumn<int>("which"); // 0 name, 1 GPIO, 2 capability label
    QTest::newRow("name") << 0;
    QTest::newRow("gpio") << 1;
    QTest::newRow("caps") << 2;
}

void TestDialogs::hoverHighlightsExactPin()
{
    QFETCH(int, which);
    AppBoardsPreviewer viewer;
    selectorOf(viewer)->setCurrentText("Raspberry Pi Pico (RP2040)");
    // A drawing where SV_pin50 comes first: only SV_pin5 may light up.
    viewer.boardPictureSvg =
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\">"
        "<rect id=\"SV_pin50\" style=\"opacity:0;fill:#f00\" width=\"5\" height=\"5\"/>"
        "<rect id=\"SV_pin5\" style=\"opacity:0;fill:#0f0\" width=\"5\" height=\"5\"/></svg>";
    // Same order as the codes in the "which" column. The addresses are those of the viewer's own
    // lists, so the third data row, for example, hovers a capability label and still expects the
    // name label to turn bold.
    QList<QLabel *> *lists[] = {&viewer.nameLabels, &viewer.gpioLabels, &viewer.capsLabels};
    QLabel *label = lists[which]->at(5);

    hover(label);
    QCOMPARE(viewer.hoveredPin, 5);
    // The highlight is a change of opacity from 0 to 1 in boardPictureText. A search for "SV_pin5"
    // without the closing quote would hit SV_pin50 first and light the wrong shape.
    QVERIFY(viewer.boardPictureText.contains("id=\"SV_pin50\" style=\"opacity:0;"));
    QVERIFY(viewer.boardPictureText.contains("id=\"SV_pin5\" style=\"opacity:1;"));
    QVERIFY(viewer.nameLabels.at(5)->font().bold());
    QCOMPARE(viewer.nameLabels.at(5)->font(), viewer.nameHoverFont);

    leave(label);
    QCOMPARE(viewer.hoveredPin, -1);
    QVERIFY(!viewer.nameLabels.at(5)->font().bold());
    QCOMPARE(viewer.nameLabels.at(5)->font(), viewer.nameFont);
    QVERIFY(viewer.boardPicture.renderer()->isValid());

    // A pin the drawing does not mark: no highlight, no bold name.
    hover(lists[which]->at(7));
    // The test drawing has no SV_pin7, so hovering its label must leave the state at -1 just as if
    // nothing were hovered.
    QCOMPARE(viewer.hoveredPin, -1);
    QVERIFY(!viewer.nameLabels.at(7)->font().bold());
}

void TestDialogs::hoverOnRealPicture()
{
    AppBoardsPreviewer viewer;
    selectorOf(viewer)->setCurrentText("Raspberry Pi Pico (RP2040)");
    QVERIFY(!viewer.boardPictureSvg.isEmpty());
    QVERIFY(viewer.boardPicture.renderer()->isValid());
    QVERIFY(viewer.boardPicture.renderer()->aspectRatioMode() == Qt::KeepAspectRatio);
    const QString original = QString::fromUtf8(viewer.boardPictureSvg);
    hover(viewer.nameLabels.at(5));
    QCOMPARE(viewer.hoveredPin, 5);
    // Swapping one digit for another keeps the length. This must hold before the loop below, which
    // reads both texts at the same index.
    QCOMPARE(viewer.boardPictureText.size(), original.size());
    // Each comparison adds 0 or 1, so the total counts the differing characters. Exactly one means
    // that a single opacity digit changed and the rest of the board's drawing stayed as it was.
    int changed = 0;
    for (int i = 0; i < original.size(); ++i)
        changed += original.at(i) != viewer.boardPictureText.at(i);
    QCOMPARE(changed, 1);
    QVERIFY(viewer.boardPicture.renderer()->isValid());
    leave(viewer.nameLabels.at(5));
    QVERIFY(viewer.boardPicture.renderer()->isValid());
}

void TestDialogs::aboutHasFixedPreferredSize()
{
    AppAbout about;
    // Equal minimum and maximum sizes are what keep the user from resizing the dialog. The height
    // is compared with the layout's hint, not a number, because it depends on fonts and text.
    QCOMPARE(about.minimumSize(), about.maximumSize());
    QCOMPARE(about.size(), about.minimumSize());
    QCOMPARE(about.width(), 540);
    QCOMPARE(about.height(), about.layout()->sizeHint().height());
    QCOMPARE(about.windowModality(), Qt::ApplicationModal);
    // Both bits must be present, so the masked flags are compared with the full mask; a plain
    // truth test would pass with just one of them.
    const Qt::WindowFlags hints = Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint;
    // Qt adds the title and system-menu hints a window needs; nothing else may come in.
    QCOMPARE(about.windowFlags() & hints, hints);
    QVERIFY(
        !(about.windowFlags() & (Qt::WindowMinMaxButtonsHint | Qt::WindowContextHelpButtonHint)));
}

void TestDialogs::aboutContent()
{
    AppAbout about;
    QCOMPARE(about.windowTitle(), QString("Acerca de la App de Calibración ZELTA Lightgun"));
    QCOMPARE(part<QLabel>(about, "picLabel")->pixmap().size(), QSize(380, 323));
    // With scaling off, the label draws the pixmap at its own 380 by 323 instead of stretching it.
    QVERIFY(!part<QLabel>(about, "picLabel")->hasScaledContents());
    QVERIFY(
        part<QLabel>(about, "topText")->text().contains(QString::fromUtf8(ZeltaBuild::appVersion)));
    QCOMPARE(part<QLabel>(about, "topText")->font().pointSize(), 12);
    QCOMPARE(part<QDialogButtonBox>(about, "buttonBox")->standardButtons(),
             QDialogButtonBox::Close);
}

void TestDialogs::aboutDismisses_data()
{
    QTest::addColumn<bool>("escape");
    QTest::newRow("close button") << false;
    QTest::newRow("escape") << true;
}

void TestDialogs::aboutDismisses()
{
    QFETCH(bool, escape);
    AppAbout about;
    // The spy records only signals emitted after it is made, so it has to exist before the dialog
    // is dismissed. show() is used because exec() would block here until somebody closed the
    // dialog.
    QSignalSpy rejected(&about, &QDialog::rejected);
    about.show();
    // Waiting until the window is really on screen gives the last check its meaning: the dialog
    // goes from visible to hidden.
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    if (escape)
        QTest::keyClick(&about, Qt::Key_Escape);
    else
        part<QDialogButtonBox>(about, "buttonBox")->button(QDialogButtonBox::Close)->click();
    // The close button and Escape must both end in rejected, and exactly once: a second emission
    // would show that a dismissal is handled twice.
    QCOMPARE(rejected.count(), 1);
    QVERIFY(!about.isVisible());
}

// The .moc included after this holds the meta-object code for TestDialogs; it is needed because a
// class with Q_OBJECT is defined in this source file rather than in a header.
ZELTA_TEST_MAIN(TestDialogs)
#include "tst_dialogs.moc"
