#pragma once
// The main window and a substitute gun that can vanish: the port list follows the gun's
// pty (as the system's list follows a USB cable), and everything the user is told on the
// way (status-bar texts and message boxes) is kept for the checks.

#include "windowharness.h"

#include <QElapsedTimer>
#include <QMessageBox>
#include <QProgressBar>
#include <QStatusBar>
#include <QStringList>

class FaultBench
{
public:
    // Opens the window with the gun listed, the port list following the gun's pty.
    bool open()
    {
        if (!h.open())
            return false;
        SimGun *gun = h.gun.get();
        h.driver().serialPort().setPortSource([gun] {
            const QString path = gun->devicePath();
            if (path.isEmpty())
                return QList<PortInfo>();
            return QList<PortInfo>{PortSources::simulatedPort(path)};
        });
        QObject::connect(h.window->statusBar(), &QStatusBar::messageChanged, h.window.get(),
                         [this](const QString &text) {
                             if (!text.isEmpty())
                                 told.append(text);
                         });
        return true;
    }

    // Runs `action`, answering its message boxes (the first with `first`, the rest with OK)
    // and keeping their texts; returns how long the action blocked.
    template <typename Action>
    qint64 run(Action action, QMessageBox::StandardButton first = QMessageBox::No)
    {
        QElapsedTimer clock;
        clock.start();
        told += WindowHarness::answeringBoxes(first, action);
        return clock.elapsed();
    }

    // Chooses the gun in the device selector (its download runs inside).
    qint64 pick()
    {
        return run([this] { h.selector()->setCurrentIndex(h.gunEntry()); });
    }

    bool connected() const
    {
        return h.driver().find<QTabWidget>("tabWidget")->isEnabled() &&
               h.driver().serialPort().port.isOpen() && !h.driver().serialActive() &&
               h.driver().progressBar()->isHidden();
    }

    // Connected, and the download left nothing to save.
    bool freshlyConnected() const { return connected() && h.nothingToSave(); }

    // The window is back to "no gun": tabs locked, port closed, selector on its placeholder.
    bool leftTheGun() const
    {
        return !h.driver().find<QTabWidget>("tabWidget")->isEnabled() &&
               !h.driver().serialPort().port.isOpen() && h.selector()->currentIndex() <= 0 &&
               !h.driver().serialActive() && h.driver().progressBar()->isHidden() &&
               h.saveText() == QStringLiteral("[Sin conexión]");
    }

    // The scan notices that the gun's port went away. A vanished gun has no path to look
    // for, so this waits until no gun is listed at all (the bench lists only this one).
    bool scanNoticesGone()
    {
        return h.rescanUntil([this] {
            return h.selector()->findText(QStringLiteral(" (ZELTA simulada)"), Qt::MatchEndsWith) <
                       0 &&
                   h.selector()->currentIndex() <= 0;
        });
    }

    // Whether the user was told something containing `text`, or one of its '|'-separated
    // alternatives.
    bool wasTold(const QString &text) const
    {
        for (const QString &t : told)
            for (const QString &alternative : text.split(QLatin1Char('|')))
                if (t.contains(alternative))
                    return true;
        return false;
    }

    // A zero-time timer fires: the event loop turns.
    static bool loopTurns()
    {
        bool turned = false;
        QTimer::singleShot(0, [&turned] { turned = true; });
        return QTest::qWaitFor([&turned] { return turned; }, 1000);
    }

    WindowHarness h;
    QStringList told;
};
