#pragma once
// A main window connected to the substitute gun over a pty, as a user would connect it:
// the gun's port is found by the scan and picked in the device selector.

#include "mainwindow/guiwindow.h"
#include "simgun.h"

#include <QComboBox>
#include <QTabWidget>
#include <QTest>
#include <memory>

class ConnectedGun
{
public:
    explicit ConnectedGun(const SimConfig &cfg = SimConfig::defaults()) : gun(cfg)
    {
        qputenv("ZELTA_SIM_PORTS", gun.devicePath().toLocal8Bit());
        window = std::make_unique<guiWindow>();
    }

    ~ConnectedGun() { qunsetenv("ZELTA_SIM_PORTS"); }

    // Lists the gun in the selector and picks it; true once its settings are downloaded.
    bool connect()
    {
        guiWindow &w = *window;
        QComboBox *selector = w.findChild<QComboBox *>(QStringLiteral("comPortSelector"));
        QTabWidget *tabs = w.findChild<QTabWidget *>(QStringLiteral("tabWidget"));
        // The scan reports on the timer's next tick; tick by hand rather than wait for it.
        const auto listed = [&] {
            return findEntry(selector) > 0;
        };
        for (int tick = 0; tick < 20 && !listed(); ++tick) {
            if (!QTest::qWaitFor([&] { return w.portScanFuture.isFinished(); }, 2000))
                return false;
            w.aliveTimer_timeout();
            QTest::qWaitFor(listed, 200);
        }
        if (!listed())
            return false;
        selector->setCurrentIndex(findEntry(selector));
        return QTest::qWaitFor([&] { return tabs->isEnabled() && !w.serialActive; }, 10000) &&
               w.serialPort.port.isOpen();
    }

    guiWindow *operator->() const { return window.get(); }

    SimGun gun;
    std::unique_ptr<guiWindow> window;

private:
    int findEntry(QComboBox *selector) const
    {
        for (int i = 1; i < selector->count(); ++i)
            if (selector->itemText(i).startsWith(gun.devicePath() + QLatin1Char(' ')))
                return i;
        return -1;
    }
};
