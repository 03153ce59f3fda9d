/*
 * Runs one aim check from the first target to the final signal. The constructor fixes the screen
 * and shuffles the targets; from then on each mouse press goes through shoot, which stores the
 * shot, asks for a retry or moves on to the next target. After the last shot the targets go to
 * AimAnalysis::analyse and the result leaves with finished, while Escape emits cancelled instead;
 * done makes sure that only one of them is sent, once. Painting only reads this state, so changes
 * to it are followed by update.
 */
#include "appaimcheckwindow.h"

#include "brandfont.h"
#include "lookpalette.h"
#include "screenclass.h"

#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>
#include <QScreen>
#include <QTextDocument>

#include <algorithm>

AppAimCheckWindow::AppAimCheckWindow(QWidget *parent, QScreen *on) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Comprobar puntería"));
    if (!on)
        on = QGuiApplication::primaryScreen();
    // The fixed size is used only when the application has no screen at all.
    screen = on ? on->geometry() : QRect(0, 0, 1920, 1080);
    // The window covers the screen exactly, so positions inside it can be compared directly with
    // targets computed from the screen's size.
    setGeometry(screen);
    setCursor(Qt::BlankCursor);
    setFocusPolicy(Qt::StrongFocus);
    // Qt no longer clears the background before painting, so paintEvent has to fill the whole
    // window itself.
    setAttribute(Qt::WA_OpaquePaintEvent);

    QList<QPointF> points = AimAnalysis::targetPoints(screen.size());
    std::shuffle(points.begin(), points.end(), *QRandomGenerator::global());
    for (const QPointF &p : points)
        targets.append(AimTarget{p, {}});
}

AppAimCheckWindow::~AppAimCheckWindow()
{
    // The override cursor belongs to the application and would outlast the window if it were not
    // taken off here.
    hidePointer(false);
}

// The theme's reticle is an application-wide override cursor, which beats this window's own
// blank one: while the pointer is over the window a blank override goes on top of it, and
// comes off when the pointer leaves (to another screen) or the window goes.
void AppAimCheckWindow::hidePointer(bool hide)
{
    // Override cursors form a stack, so each one set needs exactly one restore. Without this
    // check, a show followed by an enter event would push two and leave the pointer blank
    // afterwards.
    if (hide == pointerHidden)
        return;
    pointerHidden = hide;
    if (hide)
        QGuiApplication::setOverrideCursor(QCursor(Qt::BlankCursor));
    else
        QGuiApplication::restoreOverrideCursor();
}

void AppAimCheckWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The window may open under a pointer that is already there, so its position is checked at
    // once instead of waiting for it to enter.
    hidePointer(geometry().contains(QCursor::pos()));
}

void AppAimCheckWindow::hideEvent(QHideEvent *event)
{
    hidePointer(false);
    QWidget::hideEvent(event);
}

void AppAimCheckWindow::enterEvent(QEnterEvent *event)
{
    hidePointer(true);
    QWidget::enterEvent(event);
}

void AppAimCheckWindow::leaveEvent(QEvent *event)
{
    hidePointer(false);
    QWidget::leaveEvent(event);
}

QPointF AppAimCheckWindow::currentTarget() const
{
    // value returns an empty target once current has passed the last one, where indexing would be
    // out of range.
    return targets.value(current).point;
}

int AppAimCheckWindow::shotsAtTarget() const
{
    return targets.value(current).shots.size();
}

void AppAimCheckWindow::mousePressEvent(QMouseEvent *event)
{
    // Any button: a gun's trigger may be mapped to any mouse button.
    shoot(event->position());
    event->accept();
}

void AppAimCheckWindow::keyPressEvent(QKeyEvent *event)
{
    // Once done is set Escape does nothing, so cancelled can't follow finished.
    if (event->key() == Qt::Key_Escape && !done) {
        done = true;
        emit cancelled();
    }
    event->accept();
}

void AppAimCheckWindow::shoot(const QPointF &at)
{
    // Presses that arrive after the end, while the owner has not yet closed the window, are
    // ignored.
    if (done || current >= targets.size())
        return;
    AimTarget &target = targets[current];
    missed = AimAnalysis::isMiss(target.point, at, screen.size());
    // Retries are counted per target, not per shot. With two allowed, the first two misses at a
    // target are dropped; a third is stored like any other shot, so a badly aimed gun can't hold
    // up the check forever.
    if (missed && retries < AimAnalysis::kRetriesPerTarget) {
        // Not aimed at this target (a slip, a shot off the screen): show it again.
        ++retries;
        update();
        return;
    }
    target.shots.append(at);
    // The third stored shot completes the target and gives the next one a fresh set of retries and
    // no miss warning.
    if (target.shots.size() >= AimAnalysis::kShotsPerTarget) {
        ++current;
        retries = 0;
        missed = false;
    }
    update();
    if (current >= targets.size()) {
        // Set before the signal, so that anything its receivers trigger already finds the check
        // closed. The repaint requested above happens later and shows the final text.
        done = true;
        emit finished(AimAnalysis::analyse(screen.size(), targets));
    }
}

void AppAimCheckWindow::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), Look::background);
    if (!done)
        paintTarget(p, currentTarget());
    paintTexts(p);
}

void AppAimCheckWindow::paintTarget(QPainter &p, const QPointF &at) const
{
    // The radius is about 38 pixels on a screen 1080 high; the minimum of 18 applies below roughly
    // 515.
    const double r = qMax(18.0, 0.035 * screen.height());
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Look::accent, qMax(2.0, r / 12)));
    p.drawEllipse(at, r, r);
    p.drawEllipse(at, r * 0.55, r * 0.55);
    p.setPen(QPen(Look::accent, qMax(1.5, r / 18)));
    // Each tick straddles the outer ring, reaching 0.45 of the radius inwards and outwards, and
    // leaves the centre clear for aiming.
    const double tick = r * 0.45;
    p.drawLine(at + QPointF(-r - tick, 0), at + QPointF(-r + tick, 0));
    p.drawLine(at + QPointF(r - tick, 0), at + QPointF(r + tick, 0));
    p.drawLine(at + QPointF(0, -r - tick), at + QPointF(0, -r + tick));
    p.drawLine(at + QPointF(0, r - tick), at + QPointF(0, r + tick));
    p.setPen(Qt::NoPen);
    p.setBrush(missed ? Look::warning : Look::accent);
    p.drawEllipse(at, r * 0.12, r * 0.12);
}

void AppAimCheckWindow::paintTexts(QPainter &p) const
{
    // Two extra points per screen class: 0 below 720 pixels high, up to 6 from 1440.
    const int bonus = 2 * ScreenClassOf(screen.height());
    const double cx = screen.width() / 2.0;

    QString body;
    if (done)
        body = QStringLiteral("Listo.");
    else if (missed)
        body = QStringLiteral("<span style='color:%1'>Ese disparo cayó lejos del objetivo: "
                              "probá de nuevo.</span>")
                   .arg(Look::warning.name());
    else
        body = QStringLiteral("Apuntá con la mira al centro del objetivo y disparale.");
    // The caps matter after the last shot, when current equals the number of targets: the text
    // then stays at target 9 of 9 instead of showing 10.
    const QString progress = QStringLiteral("Objetivo %1 de %2 · disparo %3 de %4")
                                 .arg(qMin(current + 1, int(targets.size())))
                                 .arg(targets.size())
                                 .arg(qMin(shotsAtTarget() + 1, AimAnalysis::kShotsPerTarget))
                                 .arg(AimAnalysis::kShotsPerTarget);

    // The text is laid out first at 60 percent of the screen's width, because its wrapped height
    // has to be known before the box can be centred on centreY.
    const auto block = [&](const QString &html, const QFont &font, const QColor &colour,
                           double centreY) {
        QTextDocument doc;
        doc.setDefaultFont(font);
        doc.setDefaultStyleSheet(QStringLiteral("body { color: %1; }").arg(colour.name()));
        doc.setHtml(QStringLiteral("<body><p align=\"center\">%1</p></body>").arg(html));
        doc.setTextWidth(screen.width() * 0.6);
        const QSizeF size = doc.size();
        const QRectF box(cx - size.width() / 2, centreY - size.height() / 2, size.width(),
                         size.height());
        p.setPen(Qt::NoPen);
        p.setBrush(Look::panel);
        p.drawRoundedRect(box.adjusted(-24, -10, 24, 10), 12, 12);
        p.save();
        // The document draws from its own origin, so the painter is moved to the box and restored
        // afterwards.
        p.translate(box.topLeft());
        doc.drawContents(&p);
        p.restore();
    };

    // Passing the four strings in one arg call replaces the markers in a single pass, so the text
    // in body is never searched for markers. At 25 and 80 percent of the height, the two blocks
    // are centred between the target rows at 6, 50 and 94 percent.
    block(QStringLiteral("<b style='color:%1'>Comprobar puntería</b><br>%2<br>"
                         "<span style='color:%3'>%4</span>")
              .arg(Look::accent.name(), body, Look::greyBeige.name(), progress),
          BrandFont(16 + bonus, false), Look::cream, 0.25 * screen.height());
    block(QStringLiteral(
              "Un disparo lejos del objetivo no cuenta: el objetivo vuelve a aparecer.<br>Para "
              "salir sin resultado: <i>Esc</i>"),
          BrandFont(10 + bonus, false), Look::greyBeige, 0.80 * screen.height());
}
