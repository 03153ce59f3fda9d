/*
 * Reports how each step of a screenshot run went as a bool, so that callers can chain steps with
 * && and stop at the first failure. Both the wait and the save end in fail(), which supplies the
 * stderr line and the false.
 */
#include "screenshotsteps.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include <cstdio>

namespace ScreenshotSteps {

bool fail(const char *what)
{
    const QString tool = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    std::fprintf(stderr, "%s: %s\n", qPrintable(tool), what);
    return false;
}

bool waitFor(const std::function<bool()> &condition, const char *what)
{
    return QTest::qWaitFor(condition, kWaitMs) || fail(what);
}

bool save(QWidget *window, const QDir &dir, const char *name, Frame frame)
{
    if (!QTest::qWaitForWindowExposed(window))
        return fail("a window to photograph was not shown");
    // Paint now and make sure the display holds the pixels before reading them back.
    window->repaint();
    QGuiApplication::sync();
    QCoreApplication::processEvents();
    QPixmap shot;
    // The frame choice counts only on xcb; grab() renders the widget alone, without a title bar.
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        shot = window->grab();
    } else if (frame == Frame::Included) {
        // Window id 0 means the whole screen, from which the frame's rectangle is cut; winId()
        // would leave the frame out.
        const QRect r = window->frameGeometry();
        shot = window->screen()->grabWindow(0, r.x(), r.y(), r.width(), r.height());
    } else {
        shot = window->screen()->grabWindow(window->winId());
    }
    const QString path = dir.filePath(QString::fromLatin1(name));
    // The suffix of `name` picks the image format.
    if (shot.isNull() || !shot.save(path))
        return fail(name);
    std::printf("%s %dx%d\n", qPrintable(path), shot.width(), shot.height());
    return true;
}

} // namespace ScreenshotSteps
