#pragma once
// What the tests of the whole firmware update share: the main window connected to the
// substitute gun over a real pty (its port a stable link, its bootloader drive a folder),
// the update started from the Help menu, and the checks of how it ends.

#include "appfirmwarewindow.h"
#include "firmwareupdate.h"
#include "windowharness.h"

#include <QMessageBox>
#include <QStringList>
#include <QTemporaryDir>

class UpdateBench
{
public:
    static constexpr int flowMs = 60000;
    static inline const QByteArray newVersion = "6.2.0-feedbee";

    // For initTestCase, init and cleanup.
    void setUpAll();
    void setUp(const char *testName);
    void tearDown();

    // A window connected to a substitute gun of `cfg` whose drive shows in this test's media
    // folder; the window lists that folder's drives and mounts nothing.
    bool connectGun(const SimConfig &cfg = SimConfig::defaults(), const SimBootOptions &boot = {});
    // The same, with the default configuration on another board.
    bool connectBoard(const QByteArray &board);
    QString firmwareFile(const QByteArray &bytes,
                         const QString &name = QStringLiteral("zelta.uf2"));
    // Starts the update from the Help menu with `file`, answering the file dialog and then every
    // message box with `answer`; returns the texts of the boxes.
    QStringList startUpdate(const QString &file,
                            QMessageBox::StandardButton answer = QMessageBox::Ok);
    AppFirmwareWindow *window() const { return h.driver().firmwareWindow(); }
    FirmwareUpdate *flow() const { return window() ? window()->update() : nullptr; }
    bool over() const;
    // The end every fault must have: its message, the window closes and the main window
    // is usable again, and the backup is on disk.
    void checkFaultEnd(const QString &messagePart);
    // The message is shown whole and the window lies within the screen.
    void checkWindowShowsAll();
    // A folder that looks like a bootloader drive of its own, with `info` as INFO_UF2.TXT.
    QString fakeDrive(const QString &name, const QByteArray &info);

    QTemporaryDir data;
    QTemporaryDir scratch;
    WindowHarness h;
    QString media;
    QString link;
};

QStringList uf2FilesIn(const QString &folder);
