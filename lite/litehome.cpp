/*
 * Builds the guided home page and keeps it in step with the connection and with what the pointer
 * or focus is on. setConnected() swaps the steps card for the status line and banner and enables
 * the tiles. Highlighting runs both ways: eventFilter() lights the picture spots that belong to a
 * tile, and spotHovered() lights the tile that belongs to a spot. Clicks end in request signals,
 * except that a spot clicked without a gun brings up a tip instead. Tiles are addressed by their
 * position in the list, pages by their tab index, and the two numbers differ.
 */
#include "litehome.h"
#include "lookpalette.h"

#include "corvantatheme.h"
#include "picturefetch.h"
#include "profilepic.h"
#include "wraptip.h"
#include "zeltabuttonguide.h"

#include <QCursor>
#include <QEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>

namespace {
// Target codes of the tiles: tab indices of the page dialog, or one of these two windows.
constexpr int kIrGuide = -1;
// Negative, so it cannot clash with a tab index, which starts at 0.
constexpr int kAccessories = -2;

struct TileDef
{
    const char *icon;
    const char *text;
    int target;
};

// The order counts: a row's position is the index used by highlightTile(), spotHovered() and
// eventFilter(). It is not the target: "Calibrar" is tile 0 with target 3, and "Pruebas" is tile 3
// with target 4. Moving a row means changing the indices in those methods too.
const TileDef kTiles[] = {
    {":/lite/calibrar.svg", "Calibrar", 3},
    {":/lite/botones.svg", "Mapeo de\nbotones", 1},
    {":/lite/identificador.svg", "Identificador\nde la pistola", 2},
    {":/lite/pruebas.svg", "Pruebas", 4},
    {":/lite/ir.svg", "Guía de\nsensores IR", kIrGuide},
    {":/lite/accesorios.svg", "Accesorios\n(pedal y grip)", kAccessories},
};

// The hl rule gives a tile the hover look from code, through the property highlightTile() sets.
// Later rules win where several states apply, so a tile both focused and hovered gets the focus
// border.
const char *const kTileStyle =
    "QToolButton#liteTile { background-color: #2A2723; border: 2px solid #4A443A; "
    "border-radius: 14px; color: #F1E6C8; font-size: 11pt; font-weight: bold; "
    "padding: 10px 6px; }"
    "QToolButton#liteTile:hover, QToolButton#liteTile[hl=\"true\"] { "
    "background-color: #36322C; border-color: " LOOK_ACCENT "; }"
    "QToolButton#liteTile:focus { border-color: #F1E6C8; color: " LOOK_ACCENT "; }"
    "QToolButton#liteTile:pressed { background-color: " LOOK_ACCENT "; color: #1E1C19; }"
    "QToolButton#liteTile:disabled { color: #6E6858; border-color: #33302A; "
    "background-color: #24211D; }";

const char *const kStepStart = "<span style='color:" LOOK_ACCENT "; font-size:20pt; "
                               "font-weight:bold;'>%1</span>&nbsp; ";

QLabel *richLabel(const QString &text, const char *style, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::RichText);
    label->setWordWrap(true);
    label->setStyleSheet(QString::fromUtf8(style));
    return label;
}

// The name must match the ID selector inside the style, or the frame loses its look. The selector
// also keeps the border off the labels within, which are QFrames themselves.
QFrame *styledFrame(const char *name, const char *style, QWidget *parent)
{
    auto *frame = new QFrame(parent);
    frame->setObjectName(QString::fromUtf8(name));
    frame->setStyleSheet(QString::fromUtf8(style));
    return frame;
}
} // namespace

LiteHome::LiteHome(QWidget *parent) : QWidget(parent)
{
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(8, 4, 8, 8);
    page->setSpacing(8);

    card = styledFrame("liteCard",
                       "QFrame#liteCard { background-color: #2A2723; border: 1px solid #4A443A; "
                       "border-radius: 12px; }",
                       this);
    auto *steps = new QHBoxLayout(card);
    steps->setContentsMargins(14, 10, 14, 10);
    steps->setSpacing(18);
    const QString step = QString::fromUtf8(kStepStart);
    const QString stepTexts[] = {
        step.arg(1) + QStringLiteral("<b>Conectá</b> la ZELTA a un puerto USB de la PC."),
        step.arg(2) + QStringLiteral("<b>Elegí tu pistola</b> en «Puerto COM» (arriba a la "
                                     "derecha, titila en amarillo) <span "
                                     "style='color:" LOOK_ACCENT ";'>↗</span>"),
        step.arg(3) + QStringLiteral("Se habilitan los botones de abajo: a configurar."),
    };
    for (const QString &text : stepTexts)
        steps->addWidget(richLabel(text, "font-size: 11pt;", card), 1);
    page->addWidget(card);

    statusLabel = new QLabel(this);
    statusLabel->setAlignment(Qt::AlignCenter);
    page->addWidget(statusLabel);

    banner = styledFrame("liteBanner",
                         "QFrame#liteBanner { background-color: rgba(" LOOK_ACCENT_RGB
                         ",28); border: 2px "
                         "solid " LOOK_ACCENT "; border-radius: 10px; }",
                         this);
    auto *bannerBox = new QHBoxLayout(banner);
    bannerBox->setContentsMargins(14, 8, 14, 8);
    bannerBox->addWidget(richLabel(
        QStringLiteral("<span style='color:" LOOK_ACCENT
                       "; font-size:15pt;'>⚠</span>&nbsp; <b>Cuando "
                       "termines</b> de mapear, calibrar o probar, <b>desconectá la ZELTA o "
                       "cerrá esta app</b>. Si no, queda asignada al programa y no se puede "
                       "usar en otro lado."),
        "font-size: 10.5pt;", banner));
    page->addWidget(banner);

    auto *pictures = new QHBoxLayout;
    pictures->setSpacing(10);
    // Drawn in the window's first frame: decoded on workers meanwhile.
    const QString leftFile = QStringLiteral(":/lite/perfil_izquierda.png");
    const QString rightFile = QStringLiteral(":/lite/perfil_derecha.png");
    PictureFetch::start(leftFile);
    PictureFetch::start(rightFile);
    // Spots 0 and 7 are on both sides of the gun, 1, 2 and 5 only on this one, 3, 4 and 6 only on
    // the other.
    leftPic = new ProfilePic(
        leftFile, {{1, 126, 218}, {2, 225, 217}, {5, 343, 188}, {0, 521, 248}, {7, 641, 172}},
        this);
    rightPic = new ProfilePic(
        rightFile, {{3, 748, 231}, {4, 638, 230}, {6, 433, 163}, {0, 294, 252}, {7, 177, 179}},
        this);
    ProfilePic::nameSides(leftPic, rightPic);
    for (ProfilePic *pic : {leftPic, rightPic}) {
        pic->setMinimumHeight(190);
        pic->tipFunction = &LiteHome::spotTip;
        connect(pic, &ProfilePic::clicked, this, &LiteHome::spotClicked);
        connect(pic, &ProfilePic::hovered, this, &LiteHome::spotHovered);
        // eventFilter() needs the mouse releases of the pictures to time the connection tip.
        pic->installEventFilter(this);
        pictures->addWidget(pic, 1);
    }
    // The pictures take the spare height; the other rows have no stretch.
    page->addLayout(pictures, 1);

    auto *tileRow = new QHBoxLayout;
    tileRow->setSpacing(12);
    for (const TileDef &def : kTiles) {
        auto *tile = new QToolButton(this);
        tile->setObjectName(QStringLiteral("liteTile"));
        CorvantaTheme::markOwn(tile);
        tile->setIcon(QIcon(QString::fromUtf8(def.icon)));
        tile->setIconSize(QSize(52, 52));
        tile->setText(QString::fromUtf8(def.text));
        tile->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        tile->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        tile->setMinimumHeight(118);
        tile->setCursor(Qt::PointingHandCursor);
        tile->setStyleSheet(QString::fromUtf8(kTileStyle));
        // Read back by setConnected(): the IR guide is the one tile that works without a gun.
        tile->setProperty("needsGun", def.target != kIrGuide);
        const int target = def.target;
        connect(tile, &QToolButton::clicked, this, [this, target] { tileClicked(target); });
        // Brings hover, focus and key presses of the tile to eventFilter().
        tile->installEventFilter(this);
        tileRow->addWidget(tile);
        tiles.append(tile);
    }
    page->addLayout(tileRow);

    footer = richLabel(
        QStringLiteral("¿No aparece tu pistola en «Puerto COM»? <b>Desconectá la ZELTA y volvé a "
                       "conectarla.</b>&nbsp;&nbsp;·&nbsp;&nbsp;¿Algún problema en las pruebas? "
                       "Entrá a <b>Ayuda → Soporte</b>."),
        "color: #8F8774; font-size: 9.5pt;", this);
    // LiteBackupsLinkSetup() looks the footer up by this name to place its link above it.
    footer->setObjectName(QStringLiteral("liteFooter"));
    footer->setAlignment(Qt::AlignCenter);
    page->addWidget(footer);

    // Comes last because it touches the card, banner, status line and tiles, which must all exist
    // by now.
    setConnected(false);
}

LiteHome::~LiteHome() = default;

// Connects nothing: the caller wires the returned label, which this widget owns.
QLabel *LiteHome::addFooterLink(const QString &html, const QString &objectName, FooterSide side)
{
    auto *link = new QLabel(html, this);
    link->setObjectName(objectName);
    link->setTextFormat(Qt::RichText);
    link->setAlignment(Qt::AlignCenter);
    link->setStyleSheet(QStringLiteral("font-size: 10pt;"));
    link->setCursor(Qt::PointingHandCursor);
    auto *page = static_cast<QVBoxLayout *>(layout());
    // The footer's position is looked up on each call because earlier links shift it. With the
    // footer at 5, Above inserts at 5 and pushes it to 6, while Below inserts at 6.
    page->insertWidget(page->indexOf(footer) + (side == FooterSide::Below ? 1 : 0), link);
    return link;
}

void LiteHome::setConnected(bool isConnected)
{
    connected = isConnected;
    for (QToolButton *tile : std::as_const(tiles))
        tile->setEnabled(isConnected || !tile->property("needsGun").toBool());
    card->setVisible(!isConnected);
    banner->setVisible(isConnected);
    statusLabel->setVisible(isConnected);
    statusLabel->setText(
        QStringLiteral("<span style='color:#4CC38A; font-size:13pt;'>●</span> <span "
                       "style='font-size:12pt;'>Pistola conectada</span>"));
}

// Lights at most one tile; an index outside the list, such as -1, clears them all.
void LiteHome::highlightTile(int index)
{
    for (int i = 0; i < tiles.size(); ++i) {
        QToolButton *tile = tiles.at(i);
        const bool lit = i == index;
        // Compared before the property is overwritten, so only tiles that change are re-polished.
        // A property not set yet reads as false.
        const bool changed = tile->property("hl").toBool() != lit;
        tile->setProperty("hl", lit);
        if (changed) {
            // Dynamic properties only reach the style sheet when the widget is re-polished.
            tile->style()->unpolish(tile);
            tile->style()->polish(tile);
        }
    }
}

// Both pictures get the whole set, since a set such as 0 to 5 spans the two sides.
void LiteHome::highlightSpots(const QSet<int> &ids)
{
    leftPic->setHighlightIds(ids);
    rightPic->setHighlightIds(ids);
}

bool LiteHome::eventFilter(QObject *watched, QEvent *event)
{
    if (connectTipPending && event->type() == QEvent::MouseButtonRelease &&
        (watched == leftPic || watched == rightPic)) {
        // Cleared at once so that one click brings up one tip.
        connectTipPending = false;
        // Once the release is through: on its way up to the parents it would take the tip
        // down again.
        QTimer::singleShot(0, this, &LiteHome::connectTipShow);
        return QWidget::eventFilter(watched, event);
    }
    // For a picture the cast gives null, which is not in the list, so the index is -1 and the tile
    // branches are skipped.
    const int index = tiles.indexOf(qobject_cast<QToolButton *>(watched));
    if (index >= 0 && event->type() == QEvent::KeyPress) {
        // A tool button answers Space only: Enter opens a focused tile too, as on a web page.
        const int key = static_cast<QKeyEvent *>(event)->key();
        QToolButton *tile = tiles.at(index);
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && tile->isEnabled()) {
            // Shows the tile pressed and then emits clicked, so Enter takes the same path through
            // tileClicked() as the mouse.
            tile->animateClick();
            return true;
        }
    }
    // Keyboard focus lights the same spots as the pointer. Tile 1 maps to the button spots 0 to 5,
    // tile 2 to spot 7 and tile 3 to spot 6; the remaining tiles have no spot and clear the
    // pictures.
    if (index >= 0 && (event->type() == QEvent::Enter || event->type() == QEvent::FocusIn)) {
        if (index == 1)
            highlightSpots({0, 1, 2, 3, 4, 5});
        else if (index == 2)
            highlightSpots({7});
        else if (index == 3)
            highlightSpots({6});
        else
            highlightSpots({});
    } else if (index >= 0 &&
               (event->type() == QEvent::Leave || event->type() == QEvent::FocusOut)) {
        highlightSpots({});
    }
    return QWidget::eventFilter(watched, event);
}

// Static, so the pictures can hold it as a plain function. Ids other than 6 and 7 are treated as
// gun buttons.
QString LiteHome::spotTip(int id)
{
    if (id == 6)
        return wrapTip(QStringLiteral("<b>Botón de Reboot</b><br>Sirve para actualizar el "
                                      "firmware de la pistola. Tocá para abrir «Pruebas»."),
                       340);
    if (id == 7)
        return wrapTip(QStringLiteral("<b>Identificador de la pistola</b><br>Elegí el número de "
                                      "jugador (P1 a P4). Tocá para abrirlo."),
                       340);
    return ZeltaButtonGuide::tip(id) + QStringLiteral("<br><i style='color:" LOOK_ACCENT
                                                      "'>Tocá para abrir «Mapeo de botones».</i>");
}

// The two window codes are tested first; whatever is left goes out as a tab index.
void LiteHome::tileClicked(int target)
{
    if (target == kAccessories)
        emit accessoriesRequested();
    else if (target == kIrGuide)
        emit irGuideRequested();
    else
        emit pageRequested(target);
}

void LiteHome::requestPage(Page page)
{
    emit pageRequested(page);
}

// Spots stay clickable without a gun, unlike most tiles, so the connection is checked here.
void LiteHome::spotClicked(int id)
{
    if (!connected) {
        // A tool tip goes down with the next mouse release: the one of this very click.
        if (QGuiApplication::mouseButtons() != Qt::NoButton)
            connectTipPending = true;
        else
            connectTipShow();
        return;
    }
    // The same pairing as in spotHovered(), but in tab indices: spot 6 opens tab 4 here and lights
    // tile 3 there.
    requestPage(id == 7 ? GunIdentity : id == 6 ? GunTests : ButtonMapping);
}

void LiteHome::connectTipShow()
{
    // The offset keeps the tip clear of the pointer, and the empty rectangle ties it to no area;
    // it stays up to 4 seconds.
    QToolTip::showText(QCursor::pos() + QPoint(14, 18),
                       wrapTip(QStringLiteral("Primero <b>conectá la pistola</b> y elegila en "
                                              "«Puerto COM» (arriba a la derecha)."),
                               340),
                       this, QRect(), 4000);
}

// Takes a negative id as no spot under the pointer, which must be tested before the fallback to
// the button mapping tile.
void LiteHome::spotHovered(int id)
{
    if (id == 6)
        highlightTile(3);
    else if (id == 7)
        highlightTile(2);
    else if (id < 0)
        highlightTile(-1);
    else
        highlightTile(1);
}
