#pragma once
// Connects a main window to the gun on `devicePath` as a user would: the scan lists the
// port and the device selector picks it.

#include "windowdriver.h"

#include <QComboBox>
#include <QTabWidget>
#include <QTest>

// The window scans every 5000 ms and reports a scan one tick later; this hands each finished
// scan over at once until `done` holds. False if it did not within `ms`.
template <typename Done> bool rescanUntil(guiWindow &w, Done done, int ms = 10000)
{
    return QTest::qWaitFor(
        [&] {
            if (done())
                return true;
            const WindowDriver d(w);
            if (d.portScanFuture().isFinished())
                d.aliveTimer_timeout();
            return false;
        },
        ms);
}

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
    if (!rescanUntil(
            w, [&] { return deviceEntryIndex(selector, devicePath) > 0; }, 20000))
        return false;
    selector->setCurrentIndex(deviceEntryIndex(selector, devicePath));
    const WindowDriver d(w);
    return QTest::qWaitFor([&] { return tabs->isEnabled() && !d.serialActive(); }, 10000) &&
           d.serialPort().port.isOpen();
}
