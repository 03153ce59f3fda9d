/*
 * Shows a chosen board's pins around its picture and lights up the pin under the mouse. A change
 * in the selector clears the old labels, builds three labels per pin from the preset tables, loads
 * the SVG and puts the labels into the side or centre grids. The three label lists share one
 * index, the pin number, which each label also carries as a property for the event filter.
 * Hovering edits a copy of the SVG text and reloads it, while the loaded bytes stay unchanged so
 * that leaving can restore them.
 */
#include "appboardspreviewer.h"
#include "ui_appboardspreviewer.h"

#include "app_common.h"
#include "zeltabuildsettings.h"

#include <QEvent>
#include <QFile>
#include <QLabel>
#include <QSvgRenderer>

namespace {
const char *const linkStyle = "text-decoration: underline; color:#8ab4f8;";

QString link(const QString &url, const QString &text)
{
    // All three values go in through one arg call, which substitutes them in a single pass. With
    // chained calls, a percent sequence such as %20 in the address could be taken for a
    // placeholder.
    return QStringLiteral("<a href=\"%1\" style=\"%2\">%3</a>")
        .arg(url, QLatin1String(linkStyle), text);
}

QString firmwareLine(bool esp32)
{
    if (esp32)
        return QStringLiteral("<p>Compatible con la %1 de <i>%2</i><br>Los problemas se reportan "
                              "<b>%3</b></p>")
            .arg(
                link(QString::fromUtf8(ZeltaBuild::sarvikEspIdfUrl),
                     QStringLiteral("versión ESP-IDF del firmware Sarvik")),
                QString::fromUtf8(ZeltaBuild::sarvikEspIdfAuthor),
                link(QString::fromUtf8(ZeltaBuild::sarvikEspIdfIssuesUrl), QStringLiteral("acá.")));
    return QStringLiteral("<p>Compatible con el %1 de <i>Team Sarvik.</i></p>")
        .arg(link(QString::fromUtf8(ZeltaBuild::sarvikFirmwareUrl),
                  QStringLiteral("firmware Sarvik original")));
}

const char *const gpioTip =
    "Pin GPIO n.º %1.\n\nLos números azules pertenecen a I2C0.\nLos naranjas pertenecen a "
    "I2C1.\nLos violetas pueden elegir cualquier canal I2C por software.\nLos grises no pueden "
    "usar dispositivos I2C.";
const char *const capsTip =
    "ADC indica si este pin puede leer entradas analógicas.\nI2C indica si este pin puede "
    "comunicarse con dispositivos I2C, y qué canal y tipo usa.\nSPI indica si este pin puede "
    "comunicarse con dispositivos SPI, y qué canal y tipo usa.\n(*) significa que el pin puede "
    "usar cualquier tipo mediante canales/tipos elegidos automáticamente por software.";

// The colour that marks a pin's I2C role, or none for a pin without I2C.
QString i2cColour(int flags)
{
    // The any-channel flag wins over a fixed channel. The I2C1 bit only chooses between the two
    // channel colours and has no effect here without the I2C bit.
    if (flags & SV_Const::capI2CAny)
        return QStringLiteral("#BE00B0");
    if (flags & SV_Const::capI2C)
        return flags & SV_Const::capI2C1 ? QStringLiteral("#FF8800") : QStringLiteral("#0099FF");
    return {};
}
} // namespace

AppBoardsPreviewer::AppBoardsPreviewer(QWidget *parent)
    : QDialog(parent), ui(new Ui_AppBoardsPreviewer)
{
    nameFont.setPointSize(12);
    nameHoverFont.setPointSize(12);
    nameHoverFont.setWeight(QFont::Bold);
    capsFont.setPointSize(8);
    ui->setupUi(this);

    ui->line->hide();
    // The picture is a member and also becomes a child widget. It is destroyed before the QDialog
    // base and leaves its parent's child list then, so Qt does not delete it a second time.
    ui->PinsCenter->insertWidget(0, &boardPicture, 1);
    boardPicture.setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);

    for (auto it = App_Common::SVPresets.boardNames.constBegin();
         it != App_Common::SVPresets.boardNames.constEnd(); ++it)
        if (!it.key().contains(QLatin1String("generic")))
            ui->boardSelector->addItem(it.value());
}

AppBoardsPreviewer::~AppBoardsPreviewer()
{
    clearPins();
    // This frees only the object holding the widget pointers; the widgets themselves are children
    // of the dialog and go with it.
    delete ui;
}

QString AppBoardsPreviewer::capsText(int flags)
{
    QString text = flags & SV_Const::capAnalog
                       ? QStringLiteral("<font color=#FF0099><tt><b>ADC</b></tt></font>")
                       : QStringLiteral("<font color=#555555><tt>ADC</tt></font>");

    // The same helper colours the GPIO caption, so both labels of a pin agree. With the I2C, I2C1
    // and SCL bits set, the text is a bold orange I2C1 followed by entry 1 of the type labels.
    const QString i2c = i2cColour(flags);
    if (flags & SV_Const::capI2CAny)
        text += QStringLiteral(" <font color=%1><tt><b>I2C(*)</b></tt></font>").arg(i2c);
    else if (flags & SV_Const::capI2C)
        text += QStringLiteral(" <font color=%1><tt><b>I2C%2%3</b></tt></font>")
                    .arg(i2c, QString::number(flags & SV_Const::capI2C1 ? 1 : 0),
                         App_Common::i2cTypeLabels.at(flags & SV_Const::capI2CSCL ? 1 : 0));
    else
        text += QStringLiteral(" <font color=#555555><tt>I2C</tt></font>");

    // The type field counts from 1, with 0 for no type, while the label list counts from 0: type 1
    // takes label 0. Type 0 asks for index -1, for which value() returns an empty text instead of
    // failing.
    const int spiType = (flags & SV_Const::capSPITypeMask) >> SV_Const::capSPITypeShift;
    if (flags & SV_Const::capSPIAny)
        text += QStringLiteral(" <font color=#D1003D><tt>SPI(*)</tt></font>");
    else if (flags & (SV_Const::capSPI1 | SV_Const::capSPITypeMask))
        // A channel bit without a line type names no line.
        text += QStringLiteral(" <font color=#009C3A><tt><b>SPI%1%2</b></tt></font>")
                    .arg(flags & SV_Const::capSPI1 ? 1 : 0)
                    .arg(App_Common::spiTypeLabels.value(spiType - 1));
    else
        text += QStringLiteral(" <font color=#555555><tt>SPI</tt></font>");
    return text;
}

QString AppBoardsPreviewer::gpioText(int pin, int flags)
{
    const QString colour = i2cColour(flags);
    const QString caption = QStringLiteral("«GPIO%1»").arg(pin);
    // Without an I2C colour the caption stays plain and takes its colour from the label's palette.
    if (colour.isEmpty())
        return caption;
    return QStringLiteral("<font color=%1>%2</font>").arg(colour, caption);
}

void AppBoardsPreviewer::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    const QByteArray &boardType = App_Common::board.boardType;
    if (boardType.isEmpty()) {
        // A combo box makes its first item current by itself, so with no board type known the
        // choice is cleared explicitly. The text then becomes empty and the slot removes the pins.
        ui->boardSelector->setCurrentIndex(-1);
        return;
    }
    const int index = ui->boardSelector->findText(
        App_Common::SVPresets.boardNames.value(QString::fromLatin1(boardType)));
    // A type that is not in the selector, such as a generic one, leaves the current choice as it
    // is.
    if (index >= 0)
        ui->boardSelector->setCurrentIndex(index);
}

// No connect call is written for this slot: its name follows the pattern that Qt's
// connectSlotsByName wires up from setupUi, so renaming the slot or the selector would silently
// cut the link.
void AppBoardsPreviewer::on_boardSelector_currentTextChanged(const QString &text)
{
    clearPins();
    if (text.isEmpty())
        return;
    // The selector holds display names only, so the id is looked up backwards. An unknown name
    // gives an empty id and leaves the dialog without pins.
    const QString boardId = App_Common::SVPresets.boardNames.key(text);
    if (boardId.isEmpty())
        return;
    buildPins(boardId);
}

void AppBoardsPreviewer::clearPins()
{
    // Labels never placed have no parent, so each list is deleted explicitly.
    for (QList<QLabel *> *labels : {&nameLabels, &gpioLabels, &capsLabels}) {
        qDeleteAll(*labels);
        // Deleting a label also takes it out of its grid, but the list would keep the dead
        // pointer, which the next clearing would delete again.
        labels->clear();
    }
    // The hovered number indexes the lists just emptied, so it must not outlive them.
    hoveredPin = -1;
}

void AppBoardsPreviewer::buildPins(const QString &boardId)
{
    const SV_Const &presets = App_Common::SVPresets;
    isEsp32Board = boardId.contains(QLatin1String("esp32")) ? 1 : 0;
    ui->subTextLabel->setText(firmwareLine(isEsp32Board));
    ui->line->show();

    const QList<int> layout = presets.boardLayouts.value(boardId);
    const QList<unsigned> positions = presets.boardPositions.value(boardId);
    // A board's own capability table comes first; otherwise the table of its chip family applies.
    const QList<int> caps =
        presets.boardCaps.contains(boardId)
            ? presets.boardCaps.value(boardId)
            : presets.boardCaps.value(isEsp32Board ? presets.esp32Arch : presets.rp2040Arch);

    const auto makeLabel = [this](int pin, const QFont &font) {
        auto *label = new QLabel;
        label->setFont(font);
        label->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        // The event filter reads this property to learn which pin a label belongs to.
        label->setProperty("slot", pin);
        label->installEventFilter(this);
        return label;
    };
    // The layout list decides how many pins there are. The three lists grow together here, so that
    // one index finds all labels of a pin; a capability list that is too short leaves the
    // remaining pins with no capabilities.
    for (int pin = 0; pin < layout.size(); ++pin) {
        const int flags = caps.value(pin, 0);
        QLabel *name = makeLabel(pin, nameFont);
        nameLabels.append(name);
        QLabel *capsLabel = makeLabel(pin, capsFont);
        capsLabel->setText(capsText(flags));
        capsLabel->setToolTip(QString::fromUtf8(capsTip));
        capsLabels.append(capsLabel);
        QLabel *gpio = makeLabel(pin, font());
        gpio->setText(gpioText(pin, flags));
        gpio->setEnabled(false);
        gpio->setToolTip(QString::fromUtf8(gpioTip).arg(pin));
        gpioLabels.append(gpio);
    }

    QFile picture(QStringLiteral(":/boardPics/") + boardId);
    // A picture that cannot be opened leaves empty bytes rather than the previous board's.
    // Hovering then finds no pin id and changes nothing.
    boardPictureSvg = picture.open(QIODevice::ReadOnly) ? picture.readAll() : QByteArray();

    for (int pin = 0; pin < layout.size(); ++pin)
        placePin(pin, positions.value(pin, 0), layout.at(pin));

    boardPicture.show();
    boardPicture.load(boardPictureSvg);
    // The aspect mode belongs to the loaded document, so it has to be set again after each load,
    // here and in the hover code.
    boardPicture.renderer()->setAspectRatioMode(Qt::KeepAspectRatio);
    setRowHeights();
}

void AppBoardsPreviewer::placePin(int pin, unsigned position, int function)
{
    QLabel *name = nameLabels.at(pin);
    QLabel *gpio = gpioLabels.at(pin);
    QLabel *caps = capsLabels.at(pin);
    // An unusable pin (-2) has no label of its own; the list is indexed by function + 1.
    name->setText(App_Common::SVPresets.inputsLabelsList.value(function + 1));
    // One number packs the side and the place along it; the masks separate them.
    const int index = int(position & SV_Const::posIndexMask);
    switch (position & SV_Const::posSideMask) {
    case SV_Const::posLeft:
        ui->PinsLeft->addWidget(name, index, 0, Qt::AlignRight);
        ui->PinsLeft->addWidget(gpio, index, 1, Qt::AlignCenter);
        ui->PinsLeft->addWidget(caps, index, 3, Qt::AlignCenter);
        break;
    case SV_Const::posRight:
        // The right grid mirrors the left one: name in column 3 and capabilities in column 0. The
        // centre grid is turned, with the index as the column and the three labels in rows.
        ui->PinsRight->addWidget(name, index, 3, Qt::AlignLeft);
        ui->PinsRight->addWidget(gpio, index, 2, Qt::AlignCenter);
        ui->PinsRight->addWidget(caps, index, 0, Qt::AlignCenter);
        break;
    case SV_Const::posCenter:
        ui->PinsCenterSub->addWidget(name, 3, index, Qt::AlignCenter);
        ui->PinsCenterSub->addWidget(gpio, 2, index, Qt::AlignCenter);
        ui->PinsCenterSub->addWidget(caps, 0, index, Qt::AlignCenter);
        break;
    default:
        // Such labels stay in the lists without a parent until clearPins deletes them.
        break; // not drawn around the picture
    }
}

void AppBoardsPreviewer::setRowHeights()
{
    // Column 0 holds the name on the left and the capabilities on the right, so one test finds the
    // used rows in both grids. Used rows get at least 28, gaps 25; row 0 is left alone.
    for (QGridLayout *grid : {ui->PinsLeft, ui->PinsRight})
        for (int row = 1; row < grid->rowCount(); ++row)
            grid->setRowMinimumHeight(row, grid->itemAtPosition(row, 0) ? 28 : 25);
}

bool AppBoardsPreviewer::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Enter) {
        const QVariant slot = watched->property("slot");
        // Entering the label of the pin already lit is ignored, which saves parsing the SVG again.
        if (slot.isValid() && slot.toInt() != hoveredPin)
            highlightPin(slot.toInt());
    } else if (event->type() == QEvent::Leave) {
        clearHighlight();
    }
    return QDialog::eventFilter(watched, event);
}

void AppBoardsPreviewer::highlightPin(int pin)
{
    // Starting from the unchanged bytes drops the previous pin's highlight, so one pin at most is
    // lit.
    boardPictureText = QString::fromUtf8(boardPictureSvg);
    // The closing quote keeps SV_pin5 from matching SV_pin50.
    const int idPos = boardPictureText.indexOf(QStringLiteral("id=\"SV_pin%1\"").arg(pin));
    if (idPos < 0 || pin < 0 || pin >= nameLabels.size())
        return;
    const QString hidden = QStringLiteral("opacity:0");
    // The first opacity:0 after the id is taken, so in the picture a pin's own opacity must follow
    // its id before that of another element. Its last character becomes 1, giving opacity:1
    // without moving the rest of the text.
    const int opacityPos = boardPictureText.indexOf(hidden, idPos);
    if (opacityPos >= 0) {
        boardPictureText[opacityPos + hidden.size() - 1] = QLatin1Char('1');
        boardPicture.load(boardPictureText.toUtf8());
        boardPicture.renderer()->setAspectRatioMode(Qt::KeepAspectRatio);
    }
    // The old label is reset before the new one turns bold, since moving between pins may replace
    // one highlight directly with another.
    if (hoveredPin >= 0 && hoveredPin < nameLabels.size())
        nameLabels.at(hoveredPin)->setFont(nameFont);
    nameLabels.at(pin)->setFont(nameHoverFont);
    hoveredPin = pin;
}

void AppBoardsPreviewer::clearHighlight()
{
    boardPicture.load(boardPictureSvg);
    boardPicture.renderer()->setAspectRatioMode(Qt::KeepAspectRatio);
    if (hoveredPin >= 0 && hoveredPin < nameLabels.size())
        nameLabels.at(hoveredPin)->setFont(nameFont);
    hoveredPin = -1;
}
