/*
 * Lays out both side pictures in two columns, each with a heading above and a legend below, and
 * ties their spots together by id. A hover on either picture is passed on as hotspotHovered() and
 * lights that id on both, while clicks are forwarded as they come. The same ids index the texts in
 * tip(), so the spot lists and that table must change together.
 */
#include "zeltabuttonguide.h"

#include "profilepic.h"
#include "wraptip.h"

#include <QGridLayout>
#include <QLabel>
#include <iterator>

namespace {
const char *const kHeadingStyle =
    "color: #8F8774; font-size: 9.5pt; font-weight: bold; letter-spacing: 2px;";

QLabel *centredLabel(const QString &text, const char *style, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(QString::fromUtf8(style));
    return label;
}
} // namespace

ZeltaButtonGuide::ZeltaButtonGuide(QWidget *parent) : QWidget(parent)
{
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(16);
    grid->setVerticalSpacing(2);

    // Each entry is an id and a centre in the image's own pixels, so a picture of another size
    // needs new coordinates. Id 0, the trigger, is in both lists; the other ids belong to one
    // side.
    leftPic = new ProfilePic(QStringLiteral(":/lite/perfil_izquierda.png"),
                             {{1, 126, 218}, {2, 225, 217}, {5, 343, 188}, {0, 521, 248}}, this);
    rightPic = new ProfilePic(QStringLiteral(":/lite/perfil_derecha.png"),
                              {{3, 748, 231}, {4, 638, 230}, {6, 433, 163}, {0, 294, 252}}, this);
    ProfilePic::nameSides(leftPic, rightPic);
    for (ProfilePic *pic : {leftPic, rightPic}) {
        pic->tipFunction = &ZeltaButtonGuide::tip;
        // Hovering one side lights the same spot on both: the trigger shows on either side.
        connect(pic, &ProfilePic::hovered, this, [this](int id) {
            // An id of -1, sent when the pointer leaves a spot, travels the same way and clears
            // the highlight on both pictures.
            emit hotspotHovered(id);
            setHighlight(id);
        });
        connect(pic, &ProfilePic::clicked, this, &ZeltaButtonGuide::hotspotClicked);
    }

    grid->addWidget(centredLabel(QStringLiteral("BOTONES IZQUIERDA"), kHeadingStyle, this), 0, 0);
    grid->addWidget(centredLabel(QStringLiteral("BOTONES DERECHA"), kHeadingStyle, this), 0, 1);
    grid->addWidget(leftPic, 1, 0);
    grid->addWidget(rightPic, 1, 1);
    grid->addWidget(
        centredLabel(
            QStringLiteral(
                "<span style='color:#5AA0F0; font-weight:bold;'>AZUL: A</span>&nbsp;&nbsp;·"
                "&nbsp;&nbsp;<span style='color:#F0605A; font-weight:bold;'>ROJO: B</span>"
                "&nbsp;&nbsp;·&nbsp;&nbsp;<span style='color:#F1E6C8;'>Conector de "
                "Nunchuk</span>"),
            "font-size: 10pt;", this),
        2, 0);
    grid->addWidget(
        centredLabel(
            QStringLiteral(
                "<span style='color:#5AA0F0; font-weight:bold;'>AZUL: START</span>&nbsp;&nbsp;·"
                "&nbsp;&nbsp;<span style='color:#F0605A; font-weight:bold;'>ROJO: SELECT</span>"
                "&nbsp;&nbsp;·&nbsp;&nbsp;<span style='color:#F1E6C8;'>Botón de Reboot "
                "(firmware)</span>"),
            "font-size: 10pt;", this),
        2, 1);
}

ZeltaButtonGuide::~ZeltaButtonGuide() = default;

// Replaces whatever was highlighted on both pictures. A side without a spot of this id simply
// lights nothing.
void ZeltaButtonGuide::setHighlight(int id)
{
    leftPic->setHighlight(id);
    rightPic->setHighlight(id);
}

QString ZeltaButtonGuide::tip(int id)
{
    // The position in the table is the spot id: 0 is the trigger, 5 the Nunchuk connector, 6 the
    // Reboot button. An entry put in the middle would shift the texts of those after it.
    static const char *const kTips[] = {
        "<b>Gatillo</b><br>Es el disparo. Más abajo elegís qué hace cuando apuntás a la pantalla "
        "y cuando apuntás fuera de ella.",
        "<b>Botón A</b> (azul, lado izquierdo)<br>Elegí abajo qué hace al apuntar a la pantalla "
        "y fuera de ella.",
        "<b>Botón B</b> (rojo, lado izquierdo)<br>Elegí abajo qué hace al apuntar a la pantalla "
        "y fuera de ella.",
        "<b>Start</b> (azul, lado derecho)<br>Por defecto envía la tecla Start del jugador. Se "
        "puede cambiar abajo.",
        "<b>Select</b> (rojo, lado derecho)<br>Por defecto envía la tecla de moneda del "
        "jugador. Se puede cambiar abajo.",
        "<b>Conector de Nunchuk</b><br>Entrada para enchufar un Nunchuk. Las entradas extra "
        "aparecen en «Más entradas» (tocá acá para abrirlas).",
        "<b>Botón de Reboot</b><br>Sirve para actualizar el firmware de la pistola. No se "
        "configura en esta pantalla.",
    };
    // Ids outside the table, -1 included, get an empty text.
    if (id < 0 || id >= int(std::size(kTips)))
        return {};
    return wrapTip(QString::fromUtf8(kTips[id]), 340);
}
