// The full-screen windows on a real X server with a window manager and two monitors: the
// script beside this program (run-x11) starts Xvfb, openbox and the monitors "LEFT" (1920 x
// 1080, primary) and "RIGHT" (1280 x 1024, beside it). Where the window manager puts a
// full-screen window, and which pointer the server shows, are what matters here.
#include "aimchecklink.h"
#include "appaimcheckwindow.h"
#include "appcaliwindow.h"
#include "corvantatheme.h"
#include "pointershape.h"
#include "testmain.h"
#include "windowdriver.h"
#include "x11session.h"

#include <QAction>
#include <QApplication>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QTranslator>

#include <cstdio>

namespace {

QScreen *screenNamed(const char *name)
{
    for (QScreen *s : QGuiApplication::screens())
        if (s->name() == QLatin1String(name))
            return s;
    return nullptr;
}

} // namespace

class tst_X11Screens : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        // In the log, for a failure to be read: the screens as Qt sees them, in its order.
        for (const QScreen *s : QGuiApplication::screens())
            qInfo("screen %s %dx%d+%d+%d", qPrintable(s->name()), s->geometry().width(),
                  s->geometry().height(), s->geometry().x(), s->geometry().y());
        QVERIFY(screenNamed("LEFT"));
        QVERIFY(screenNamed("RIGHT"));
    }

    void fullScreenOnTheMainWindowsMonitor_data()
    {
        QTest::addColumn<QString>("monitor");
        QTest::addColumn<int>("mode"); // 0-2 calibration window modes, 3 aim check
        for (const char *monitor : {"LEFT", "RIGHT"})
            for (int mode = 0; mode <= 3; ++mode)
                QTest::addRow("%s, %s", monitor,
                              mode == 3
                                  ? "aim check"
                                  : (const char *[]){"calibration", "alignment", "IR test"}[mode])
                    << QString::fromLatin1(monitor) << mode;
    }

    void fullScreenOnTheMainWindowsMonitor()
    {
        QFETCH(QString, monitor);
        QFETCH(int, mode);
        QScreen *where = screenNamed(monitor.toLatin1().constData());
        guiWindow w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // As a player drags it onto the TV.
        w.move(where->geometry().topLeft() + QPoint(60, 60));
        QTRY_COMPARE_WITH_TIMEOUT(w.screen(), where, 10000);
        // The pointer on the other monitor: the window manager's own guess (the monitor under
        // the pointer, or the primary one) is not what places the window.
        QScreen *other = screenNamed(monitor == QLatin1String("LEFT") ? "RIGHT" : "LEFT");
        QCursor::setPos(other->geometry().center());
        const WindowDriver d(w);
        QWidget *full = nullptr;
        if (mode == 3) {
            d.aimCheck()->helpAction->trigger();
            full = d.aimCheck()->checkWindow();
        } else {
            d.NewCaliWindow(mode);
            full = d.caliWindow();
        }
        QPointer<QWidget> shown = full;
        QVERIFY(full);
        QVERIFY(QTest::qWaitForWindowExposed(full));
        QTRY_COMPARE_WITH_TIMEOUT(full->frameGeometry(), where->geometry(), 10000);
        QCOMPARE(full->screen(), where);
        if (auto *cali = qobject_cast<AppCaliWindow *>(full)) {
            QCOMPARE(cali->scene.sceneRect().size(), QSizeF(where->size()));
            emit cali->WindowExiting(mode);
        } else {
            QTest::keyClick(full, Qt::Key_Escape);
        }
        QTRY_VERIFY(!shown);
    }

    void aimCheckPointerIsBlank()
    {
        QScreen *where = screenNamed("RIGHT");
        guiWindow w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.move(where->geometry().topLeft() + QPoint(60, 60));
        QTRY_COMPARE_WITH_TIMEOUT(w.screen(), where, 10000);
        QCursor::setPos(where->geometry().center());
        QCOMPARE(overrideShape(), Qt::BitmapCursor); // the reticle
        const WindowDriver d(w);
        d.aimCheck()->helpAction->trigger();
        QPointer<AppAimCheckWindow> check = d.aimCheck()->checkWindow();
        QVERIFY(QTest::qWaitForWindowExposed(check));
        QTRY_COMPARE(overrideShape(), Qt::BlankCursor);
        // The pointer moved onto the other monitor shows the reticle there, and blank again
        // when it comes back.
        QCursor::setPos(screenNamed("LEFT")->geometry().center());
        QTRY_COMPARE(overrideShape(), Qt::BitmapCursor);
        QCursor::setPos(where->geometry().center());
        QTRY_COMPARE(overrideShape(), Qt::BlankCursor);
        QTest::keyClick(check, Qt::Key_Escape);
        QTRY_VERIFY(!check);
        QCOMPARE(overrideShape(), Qt::BitmapCursor);
    }
};

int main(int argc, char *argv[])
{
    // LEFT is listed first and becomes the primary screen. The server's own monitor, as wide
    // as both, stays listed after them: the tests find the two by name.
    X11Session x11;
    const std::string missing =
        x11.start(3200, 1080, {{"LEFT", 1920, 1080, 0, 0}, {"RIGHT", 1280, 1024, 1920, 0}});
    if (!missing.empty()) {
        std::printf("SKIP: no X server with two monitors for this test: %s\n", missing.c_str());
        return 77;
    }
    QApplication app(argc, argv);
    QTranslator translator;
    CorvantaTheme::apply(app, translator);
    tst_X11Screens t;
    return ZeltaTest::exec(&t, argc, argv);
}

#include "tst_x11screens.moc"
