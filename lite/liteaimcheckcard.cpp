/*
 * Shows a line of text and a button in one of two looks: a standing invitation to the aim check,
 * or a highlighted offer for one profile. offer() stores the profile and swaps text and style; the
 * next click sends checkRequested with that profile and puts the standing look back.
 */
#include "liteaimcheckcard.h"
#include "lookpalette.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>

namespace {
const char kCardText[] =
    "<p style='font-size:12pt; font-weight:bold; color:" LOOK_ACCENT ";'>¿La mira se desvía en los "
    "bordes?</p><p style='font-size:10.5pt;'>Comprobá dónde pega de verdad: nueve objetivos, "
    "tres disparos a cada uno, y te decimos qué conviene ajustar.</p>";
const char kOfferText[] =
    "<p style='font-size:12pt; font-weight:bold; color:" LOOK_ACCENT
    ";'>Calibraste el perfil %1.</p>"
    "<p style='font-size:10.5pt;'>¿Querés ver dónde pega ahora? Nueve objetivos, tres disparos "
    "a cada uno.</p>";
// The selector names the frame by its object name because QLabel is a QFrame too: a bare QFrame
// rule would draw the border around the text as well.
const char kCardStyle[] = "QFrame#liteAimCheck { background-color: #2A2723; border: 1px solid "
                          "#4A443A; border-radius: 12px; }";
const char kOfferStyle[] =
    "QFrame#liteAimCheck { background-color: rgba(" LOOK_ACCENT_RGB ",28); border: "
    "2px solid " LOOK_ACCENT "; border-radius: 12px; }";
} // namespace

// Both numbers start equal, so a click before any offer() asks for anyProfile.
LiteAimCheckCard::LiteAimCheckCard(int anyProfile, QWidget *parent)
    : QFrame(parent), anyProfile(anyProfile), profile(anyProfile)
{
    setObjectName(QStringLiteral("liteAimCheck"));
    setStyleSheet(QString::fromUtf8(kCardStyle));
    auto *box = new QHBoxLayout(this);
    box->setContentsMargins(16, 10, 16, 10);
    box->setSpacing(18);
    text = new QLabel(QString::fromUtf8(kCardText), this);
    text->setTextFormat(Qt::RichText);
    text->setWordWrap(true);
    check = new QPushButton(QStringLiteral("Comprobar puntería"), this);
    check->setMinimumHeight(40);
    check->setCursor(Qt::PointingHandCursor);
    box->addWidget(text, 1);
    box->addWidget(check);
    connect(check, &QPushButton::clicked, this, [this] {
        // Read before the reset below overwrites it: after offer(2) the first click asks for 2,
        // the next one for anyProfile.
        const int asked = profile;
        // The offer is for the check right after the calibration; later ones are the usual.
        profile = this->anyProfile;
        text->setText(QString::fromUtf8(kCardText));
        setStyleSheet(QString::fromUtf8(kCardStyle));
        // Emitted last, so a slot that calls offer() again is not undone by the reset.
        emit checkRequested(asked);
    });
}

void LiteAimCheckCard::offer(int p)
{
    profile = p;
    // Profiles count from 0 but are shown from 1: offer(0) reads "perfil 1".
    text->setText(QString::fromUtf8(kOfferText).arg(p + 1));
    setStyleSheet(QString::fromUtf8(kOfferStyle));
    // The page scrolls; the offer must be in sight when the calibration window closes.
    for (QWidget *up = parentWidget(); up; up = up->parentWidget())
        if (auto *scroller = qobject_cast<QScrollArea *>(up)) {
            // Only the nearest enclosing scroll area is moved.
            scroller->ensureWidgetVisible(this);
            break;
        }
}
