/*
 * Shows the state of the gun's pedal and grip, and offers the commands that link or forget a
 * pedal. The dialog does not talk to the gun itself: it emits pollRequested and commandRequested,
 * and whoever answers hands the bytes to updateStatus(), which spreads them over the two cards.
 * The constructor builds every widget once; later calls only change texts and styles. While the
 * dialog is visible a timer keeps asking, and each tick also lets refreshStale() replace old
 * readings by a "no data" text. hasData and lastStatus are what ties the two paths together.
 */
#include "liteaccessories.h"
#include "lookpalette.h"

#include "screenfit.h"
#include "serialcommands.h"
#include "stickview.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// Colours of the status dot: grey for nothing linked, detected or known, yellow while waiting for
// a pedal, green when connected.
const char *const kGrey = "#8F8774";
const char *const kYellow = LOOK_ACCENT;
const char *const kGreen = "#4CC38A";

const char *const kHintStyle = "color: #8F8774; font-size: 10pt; border: none; background: "
                               "transparent;";
const char *const kNormalButton =
    "QPushButton { background-color: #2A2723; border: 2px solid #4A443A; border-radius: 8px; "
    "color: #F1E6C8; padding: 4px 14px; }QPushButton:hover { border-color: " LOOK_ACCENT "; "
    "}QPushButton:pressed { background-color: " LOOK_ACCENT "; color: #1E1C19; }";
const char *const kPrimaryButton =
    "QPushButton { background-color: #36322C; border: 2px solid " LOOK_ACCENT
    "; border-radius: 8px; "
    "color: #F1E6C8; font-weight: bold; padding: 4px 14px; }QPushButton:hover { "
    "background-color: #4A3D12; }QPushButton:pressed { background-color: " LOOK_ACCENT "; color: "
    "#1E1C19; }";

// The 23px radius is half the 46px side the constructor gives the grip's indicators, which makes
// them round; change both together.
const QString &dimButtonStyle()
{
    static const QString style = QStringLiteral(
        "background-color: #24211D; border: 2px solid #4A443A; border-radius: 23px; color: "
        "#6E6858; font-size: 11pt; font-weight: bold;");
    return style;
}

// Same border and radius as the dim style, so lighting a button changes its colours but not its
// shape.
const QString &litButtonStyle()
{
    static const QString style =
        QStringLiteral("background-color: " LOOK_ACCENT "; border: 2px solid " LOOK_ACCENT
                       "; border-radius: 23px; color: "
                       "#1E1C19; font-size: 11pt; font-weight: bold;");
    return style;
}

// Labels are restyled only on change, so a steady stream of equal payloads repaints nothing.
void setLabel(QLabel *label, const QString &text)
{
    if (label->text() != text)
        label->setText(text);
}

void restyle(QWidget *widget, const QString &style)
{
    if (widget->styleSheet() != style)
        widget->setStyleSheet(style);
}

QLabel *hintLabel(QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setWordWrap(true);
    label->setStyleSheet(QString::fromUtf8(kHintStyle));
    return label;
}
} // namespace

LiteAccessories::LiteAccessories(QWidget *parent) : QDialog(parent)
{
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setWindowTitle(QStringLiteral("Accesorios - Corvanta - Zelta Lightgun APP"));
    ScreenFit::fit(this, QSize(720, 700));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(12, 12, 12, 12);
    outer->setSpacing(12);
    // On a short screen the cards scroll; "Cerrar" stays in view under them.
    auto *scroller = new QScrollArea(this);
    scroller->setFrameShape(QFrame::NoFrame);
    // The content follows the width of the viewport (widgetResizable) and its hints wrap, so only
    // the height is left to scroll.
    scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroller->setWidgetResizable(true);
    auto *content = new QWidget(scroller);
    auto *box = new QVBoxLayout(content);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(12);

    auto *header = new QLabel(QStringLiteral("Accesorios"), this);
    header->setStyleSheet(
        QStringLiteral("font-size: 15pt; font-weight: bold; color: " LOOK_ACCENT ";"));
    box->addWidget(header);

    // An out-parameter: makeCard() sets it, along with the status label, before the card is added.
    QVBoxLayout *pedalBox = nullptr;
    box->addWidget(makeCard(QStringLiteral("Riroz Uvovu"), pedalStatus, pedalBox));
    auto *pedals = new QHBoxLayout;
    pedals->setSpacing(12);
    leftPedal = new QLabel(this);
    rightPedal = new QLabel(this);
    for (QLabel *pedal : {leftPedal, rightPedal}) {
        pedal->setAlignment(Qt::AlignCenter);
        pedal->setTextFormat(Qt::RichText);
        pedal->setMinimumHeight(86);
        pedals->addWidget(pedal, 1);
    }
    // Gives both pedals their text and style from the start, before any payload.
    setIndicator(leftPedal, QStringLiteral("Pedal izquierdo"), false);
    setIndicator(rightPedal, QStringLiteral("Pedal derecho"), false);
    pedalBox->addLayout(pedals);

    auto *pedalRow = new QHBoxLayout;
    pedalRow->setSpacing(10);
    const struct
    {
        const char *text;
        int cmd;
        const char *style;
    } kPedalButtons[] = {{"Vincular pedal", SerialCommands::CmdPairPedal, kPrimaryButton},
                         {"Olvidar pedal", SerialCommands::CmdForgetPedal, kNormalButton}};
    for (const auto &def : kPedalButtons) {
        auto *button = new QPushButton(QString::fromUtf8(def.text), this);
        button->setMinimumHeight(38);
        button->setCursor(Qt::PointingHandCursor);
        button->setStyleSheet(QString::fromUtf8(def.style));
        // Copied so that the lambda holds the number itself: `def` refers to a local array that is
        // gone when the button is clicked.
        const int cmd = def.cmd;
        connect(button, &QPushButton::clicked, this, [this, cmd] { emit commandRequested(cmd); });
        pedalRow->addWidget(button, 1);
        pedalButtons.append(button);
    }
    pedalBox->addLayout(pedalRow);
    pedalHint = hintLabel(this);
    pedalBox->addWidget(pedalHint);

    QVBoxLayout *attachBox = nullptr;
    box->addWidget(makeCard(QStringLiteral("Grip de acople"), attachStatus, attachBox));
    auto *attachRow = new QHBoxLayout;
    attachRow->setSpacing(22);
    auto *stickBox = new QVBoxLayout;
    stick = new StickView(this);
    stickBox->addWidget(stick, 0, Qt::AlignHCenter);
    auto *stickCaption = hintLabel(this);
    stickCaption->setWordWrap(false);
    stickCaption->setText(QStringLiteral("Stick"));
    stickCaption->setAlignment(Qt::AlignCenter);
    stickBox->addWidget(stickCaption);
    attachRow->addLayout(stickBox);
    auto *buttonRow = new QHBoxLayout;
    buttonRow->setSpacing(10);
    for (int i = 0; i < 5; ++i) {
        // Position in attachButtons is the bit number in payload[6], so the order of appending
        // matters; the label shows it counted from 1.
        auto *indicator = new QLabel(QString::number(i + 1), this);
        indicator->setFixedSize(46, 46);
        indicator->setAlignment(Qt::AlignCenter);
        buttonRow->addWidget(indicator);
        attachButtons.append(indicator);
    }
    attachRow->addLayout(buttonRow);
    attachRow->addStretch();
    attachBox->addLayout(attachRow);
    attachHint = hintLabel(this);
    attachBox->addWidget(attachHint);

    box->addStretch();
    scroller->setWidget(content);
    outer->addWidget(scroller, 1);
    auto *close = new QPushButton(QStringLiteral("Cerrar"), this);
    close->setMinimumHeight(34);
    // Hides the dialog and keeps its widgets; hideEvent() then stops the polling.
    connect(close, &QPushButton::clicked, this, &QDialog::hide);
    outer->addWidget(close);

    // With no payload this only dims the grip's buttons. hasData must be false before
    // refreshStale() reads it, so that it does not return early and fills in the "no data" texts.
    updateStatus(nullptr);
    hasData = false;
    refreshStale();
    // Not started here: showEvent() does that, so a dialog that was never opened asks for nothing.
    pollTimer = new QTimer(this);
    connect(pollTimer, &QTimer::timeout, this, &LiteAccessories::pollTick);
}

LiteAccessories::~LiteAccessories() = default;

// Returns HTML, so the label that gets it must be set to rich text, and the text appended to it is
// read as HTML too.
QString LiteAccessories::dot(const QString &colour)
{
    return QStringLiteral("<span style='color:") + colour +
           QStringLiteral("; font-size:13pt;'>●</span> ");
}

// Returns the card for the caller to place, and hands back through the references the label for
// the status and the layout to which the caller adds the card's contents under the title.
QFrame *LiteAccessories::makeCard(const QString &title, QLabel *&status, QVBoxLayout *&layout)
{
    auto *card = new QFrame(this);
    card->setObjectName(QStringLiteral("liteCard"));
    // Selects by object name because QLabel is itself a QFrame: a plain QFrame rule would draw the
    // card's border round the labels inside it as well.
    card->setStyleSheet(QStringLiteral("QFrame#liteCard { background-color: #2A2723; border: 1px "
                                       "solid #4A443A; border-radius: 12px; }"));
    layout = new QVBoxLayout(card);
    layout->setContentsMargins(16, 12, 16, 14);
    layout->setSpacing(10);
    auto *head = new QHBoxLayout;
    auto *titleLabel = new QLabel(title, card);
    titleLabel->setStyleSheet(QStringLiteral("font-size: 12.5pt; font-weight: bold; color: "
                                             "#F1E6C8; border: none; background: transparent;"));
    status = new QLabel(card);
    status->setTextFormat(Qt::RichText);
    status->setStyleSheet(
        QStringLiteral("font-size: 11pt; border: none; background: transparent;"));
    head->addWidget(titleLabel);
    head->addStretch();
    head->addWidget(status);
    layout->addLayout(head);
    return card;
}

// Goes through setLabel() and restyle(), so calling it with each payload costs two comparisons
// while the pedal stays as it is.
void LiteAccessories::setIndicator(QLabel *indicator, const QString &name, bool pressed)
{
    // The two-argument arg() fills both places in one go, so a "%2" inside the name would not be
    // replaced in its turn.
    setLabel(indicator,
             QStringLiteral("<div style='font-size:10pt;'>%1</div><div "
                            "style='font-size:15pt; font-weight:bold;'>%2</div>")
                 .arg(name, pressed ? QStringLiteral("Pisado") : QStringLiteral("Suelto")));
    restyle(indicator, pressed
                           ? QStringLiteral("background-color: rgba(" LOOK_ACCENT_RGB
                                            ",45); border: 2px solid " LOOK_ACCENT
                                            "; border-radius: 12px; color: #F1E6C8; padding: "
                                            "14px;")
                           : QStringLiteral("background-color: #24211D; border: 2px solid #4A443A; "
                                            "border-radius: 12px; color: #8F8774; padding: 14px;"));
}

// Takes no length: the caller must supply at least 7 bytes, as indexes 0 to 6 are read. Byte 0 is
// the pedal's state, 1 the pressed pedals, 2 the seconds shown while linking, 3 the kind of grip,
// 4 and 5 the stick, 6 the grip's buttons. Null dims the grip's buttons and does not count as news
// from the gun.
void LiteAccessories::updateStatus(const unsigned char *payload)
{
    if (!payload) {
        for (QLabel *indicator : std::as_const(attachButtons))
            restyle(indicator, dimButtonStyle());
        return;
    }
    lastStatus.restart();
    // From here refreshStale() leaves the labels alone until kStaleMs pass without another
    // payload.
    hasData = true;
    updatePedal(payload);
    updateAttachment(payload);
}

// Turns bytes 0 to 2 into the pedal card. For example 3, 0x02, 25 shows a yellow dot with
// "Vinculando… (25 s)" and the right pedal pressed.
void LiteAccessories::updatePedal(const unsigned char *payload)
{
    // Grey stands unless a case changes it, as in state 0 and in the default.
    QString colour = QString::fromUtf8(kGrey);
    QString text;
    QString hint;
    switch (payload[0]) {
    case 0:
        text = QStringLiteral("Sin pedal vinculado");
        hint = QStringLiteral("Esta pistola ignora los pedales. Tocá «Vincular pedal» y encendé "
                              "el pedal que querés usar con ella.");
        break;
    case 1:
        colour = QString::fromUtf8(kYellow);
        text = QStringLiteral("Vinculado · esperando al pedal");
        hint = QStringLiteral("Encendé el pedal. Si no se conecta, apagalo y volvé a encenderlo.");
        break;
    case 2:
        colour = QString::fromUtf8(kGreen);
        text = QStringLiteral("Conectado");
        hint = QStringLiteral("Pisá un pedal para probarlo.");
        break;
    case 3:
        colour = QString::fromUtf8(kYellow);
        text = QStringLiteral("Vinculando… (%1 s)").arg(int(payload[2]));
        hint = QStringLiteral("Encendé ahora el pedal que querés vincular a esta pistola. El "
                              "primero que aparezca se queda con ella.");
        break;
    // Takes every state above 3, so a value this dialog does not know is also shown as the mode
    // without a pedal.
    default:
        text = QStringLiteral("Modo sin pedal");
        hint = QStringLiteral("Esta pistola ignora todos los pedales (sirve si el pedal es de "
                              "otra pistola).");
        break;
    }
    setLabel(pedalStatus, dot(colour) + text);
    setLabel(pedalHint, hint);
    // One bit per pedal, read whatever the state is: 0x01 is the left one, 0x02 the right one,
    // 0x03 both.
    setIndicator(leftPedal, QStringLiteral("Pedal izquierdo"), payload[1] & 0x01);
    setIndicator(rightPedal, QStringLiteral("Pedal derecho"), payload[1] & 0x02);
}

// Kind 0 is nothing attached, 1 a Nunchuk, and any other value is shown as a grip. With kind 0 the
// stick and button bytes are not read.
void LiteAccessories::updateAttachment(const unsigned char *payload)
{
    const int type = payload[3];
    if (type == 0) {
        setLabel(attachStatus, dot(QString::fromUtf8(kGrey)) + QStringLiteral("No detectado"));
        setLabel(attachHint, QStringLiteral("No se detectó ningún grip ni Nunchuk. Conectalo al "
                                            "puerto de acople de la ZELTA."));
        // 128 is the middle of a byte's range, so the last position does not linger after
        // unplugging.
        stick->setPos(128, 128, false);
        // The numbers are put back too, because a Nunchuk may have renamed these labels.
        for (int i = 0; i < attachButtons.size(); ++i) {
            setLabel(attachButtons.at(i), QString::number(i + 1));
            restyle(attachButtons.at(i), dimButtonStyle());
        }
        return;
    }
    const bool nunchuk = type == 1;
    setLabel(attachStatus,
             dot(QString::fromUtf8(kGreen)) + (nunchuk ? QStringLiteral("Nunchuk conectado")
                                                       : QStringLiteral("Grip conectado")));
    setLabel(attachHint, nunchuk
                             ? QStringLiteral("Mové el stick y tocá C y Z para probarlos.")
                             : QStringLiteral("Mové el stick y tocá los botones para probarlos."));
    stick->setPos(payload[4], payload[5], true);
    // One name per indicator: the loop below runs over attachButtons, so a sixth indicator would
    // need a sixth entry here. A Nunchuk has two buttons, and the other three labels go blank.
    static const char *const kNunchukNames[] = {"C", "Z", "", "", ""};
    for (int i = 0; i < attachButtons.size(); ++i) {
        setLabel(attachButtons.at(i),
                 nunchuk ? QString::fromUtf8(kNunchukNames[i]) : QString::number(i + 1));
        // Bit i lights indicator i: 0x05 lights 1 and 3 on a grip, 0x02 lights Z on a Nunchuk.
        restyle(attachButtons.at(i), (payload[6] >> i) & 1 ? litButtonStyle() : dimButtonStyle());
    }
}

// Called at the end of the constructor and on each timer tick. It does nothing while the last
// payload is recent enough.
void LiteAccessories::refreshStale()
{
    // The order matters: the age is asked only once a payload has come and the timer is known to
    // be running.
    if (hasData && lastStatus.isValid() && lastStatus.elapsed() < kStaleMs)
        return;
    // Stays false until updateStatus() gets a payload. Later ticks come through here again, but
    // setLabel() and restyle() find nothing to change.
    hasData = false;
    const QString noData =
        dot(QString::fromUtf8(kGrey)) + QStringLiteral("Sin datos de la pistola");
    setLabel(pedalStatus, noData);
    setLabel(attachStatus, noData);
    // The pedal buttons are left enabled on purpose, as this text tells the user: commands go out
    // even when no status comes back.
    setLabel(pedalHint,
             QStringLiteral("Esta pistola no informa el estado de los accesorios (¿firmware "
                            "anterior a la v1.0.6?). Los botones igual envían la orden, pero no "
                            "vas a ver la respuesta acá."));
    // Emptied because the hint on the pedal card already speaks for both accessories.
    setLabel(attachHint, QString());
    setIndicator(leftPedal, QStringLiteral("Pedal izquierdo"), false);
    setIndicator(rightPedal, QStringLiteral("Pedal derecho"), false);
}

// Asks once straight away, since the timer's first tick comes only after kPollMs.
void LiteAccessories::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    pollTimer->start(kPollMs);
    emit pollRequested();
}

// Only the asking stops; the age of the last payload goes on growing. After a long time hidden,
// the first tick drops the old readings unless an answer came first.
void LiteAccessories::hideEvent(QHideEvent *event)
{
    QDialog::hideEvent(event);
    pollTimer->stop();
}

// An answer that comes after this returns counts for the next tick, so kStaleMs has to be longer
// than kPollMs: otherwise a gun that answers every poll would be shown as silent.
void LiteAccessories::pollTick()
{
    emit pollRequested();
    refreshStale();
}
