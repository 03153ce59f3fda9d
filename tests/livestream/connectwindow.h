#pragma once
// Connects a main window to the gun on `devicePath` as a user would: the scan lists the
// port (ticked by hand instead of waiting 5 s) and the device selector picks it.

#include "mainwindow/guiwindow.h"

#include <QComboBox>
#include <QTabWidget>
#include <QTest>

inline int deviceEntryIndex(QComboBox *selector, const QString &devicePath)
{
    for (int i = 1; i < selector->count(); ++i)
        if (selector->itemText(i).startsWith(devicePath + QLatin1Char(' ')))
            return i;
    return -1;
}

// True once the gun's settings are downloaded and the port is open for live messages.
inline bool connectWindowTo(guiWindow &w, const QString &devicePath)
{
    auto *selector = w.findChild<QComboBox *>(QStringLiteral("comPortSelector"));
    auto *tabs = w.findChild<QTabWidget *>(QStringLiteral("tabWidget"));
    const auto listed = [&] {
        return deviceEntryIndex(selector, devicePath) > 0;
    };
    for (int tick = 0; tick < 20 && !listed(); ++tick) {
        if (!QTest::qWaitFor([&] { return w.portScanFuture.isFinished(); }, 2000))
            return false;
        w.aliveTimer_timeout();
        if (QTest::qWaitFor(listed, 200))
            break;
    }
    if (!listed())
        return false;
    selector->setCurrentIndex(deviceEntryIndex(selector, devicePath));
    return QTest::qWaitFor([&] { return tabs->isEnabled() && !w.serialActive; }, 10000) &&
           w.serialPort.port.isOpen();
}
