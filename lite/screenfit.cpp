/*
 * Sizes a window to its screen's free area and works out how far a picture should shrink with it.
 * fit() looks up the screen and frame, then hands plain numbers to fittedGeometry() and
 * maximiseInstead(), which touch no window. heightShare() and pictureMinimum() rest on the same
 * lookups, so window and picture reckon with the same room.
 */
#include "screenfit.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QtMath>

namespace {

QScreen *screenOf(const QWidget *window)
{
    if (QScreen *own = window->screen())
        return own;
    return QGuiApplication::primaryScreen();
}

// The frame's size once the window manager has framed the window; an allowance before.
QSize frameOf(const QWidget *window)
{
    if (window->isVisible()) {
        const QSize frame = window->frameGeometry().size() - window->geometry().size();
        // A visible window can still report no frame; the checks below then decide.
        if (frame.width() > 0 || frame.height() > 0)
            return frame;
    }
    if (window->isWindow() && window->windowFlags().testFlag(Qt::FramelessWindowHint))
        return {};
    return {ScreenFit::kFrameAllowanceWidth, ScreenFit::kFrameAllowance};
}

} // namespace

// The position is the frame's corner, the size is without the frame. Wanting 1000 x 800 on 1366 x
// 768 with an 8 x 32 frame gives 1000 x 736; x may then run from 0 to 358, and y must be 0.
QRect ScreenFit::fittedGeometry(const QSize &wanted, const QRect &available, const QSize &frame,
                                const QPoint &topLeft)
{
    const QSize room = (available.size() - frame).expandedTo(QSize(1, 1));
    const QSize size = wanted.boundedTo(room);
    const QSize outer = size + frame;
    // QRect's right() is the last column inside, hence the 1 added.
    const int x = qBound(available.left(), topLeft.x(), available.right() + 1 - outer.width());
    const int y = qBound(available.top(), topLeft.y(), available.bottom() + 1 - outer.height());
    return {QPoint(x, y), size};
}

bool ScreenFit::maximiseInstead(const QSize &wanted, const QRect &available, const QSize &frame,
                                bool canPlace)
{
    const QSize outer = wanted + frame;
    return !canPlace && (outer.width() > available.width() || outer.height() > available.height());
}

bool ScreenFit::windowsCanPlace()
{
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

void ScreenFit::fit(QWidget *window, const QSize &wanted)
{
    const QScreen *screen = screenOf(window);
    if (!screen) {
        window->resize(wanted);
        return;
    }
    const QRect available = screen->availableGeometry();
    const QSize frame = frameOf(window);
    const bool canPlace = windowsCanPlace();
    const QRect fitted =
        fittedGeometry(wanted, available, frame, window->frameGeometry().topLeft());
    window->resize(fitted.size());
    if (maximiseInstead(wanted, available, frame, canPlace)) {
        window->setWindowState(window->windowState() | Qt::WindowMaximized);
        return;
    }
    if (!canPlace)
        return;
    // Before the first show the window manager places the window; afterwards it stays where
    // the user left it unless that is off the screen.
    if (window->isVisible() || window->testAttribute(Qt::WA_Moved))
        window->move(fitted.topLeft());
}

double ScreenFit::heightShare(const QWidget *window, int wantedHeight)
{
    const QScreen *screen = screenOf(window);
    if (!screen || wantedHeight <= 0)
        return 1.0;
    const int room = screen->availableGeometry().height() - frameOf(window).height();
    return qBound(0.0, double(room) / wantedHeight, 1.0);
}

// With room for 736 of 800 pixels the share is 0.92 and its cube about 0.779, so 290 becomes 225.
// At a share of 0.5 the cube would give 36, and the floor of a quarter, 72, applies.
int ScreenFit::pictureMinimum(const QWidget *window, int wantedWindowHeight, int specified)
{
    const double share = heightShare(window, wantedWindowHeight);
    // Below 1 the picture gives up more than its share: it is the one thing that can shrink.
    return share >= 1.0 ? specified
                        : qMax(specified / 4, qFloor(specified * share * share * share));
}
