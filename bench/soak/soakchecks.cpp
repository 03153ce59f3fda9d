/*
 * Finds what a soak run broke, answers the dialogs it raises and ends the process when it hangs.
 * The table check reads the app's global tables and the serial link, and returns the first fault
 * as text. The dialog answerer is a timer on the thread that creates it, so it works while an
 * event loop turns there, a modal dialog's own loop included. The watchdog needs its own thread
 * because a stuck operation blocks its caller; begin() and end() bracket each operation and share
 * its state with that thread under one mutex.
 */
#include "soakchecks.h"

#include "app_common.h"
#include "appserial.h"
#include "dockline.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>

#include <cstdio>
#include <cstdlib>

namespace SoakChecks {
namespace {
// One profile byte on the wire: no more profiles can come.
constexpr qsizetype maxProfiles = App_Common::maxProfiles;
// Past the limit, the watchdog still waits this long: the operation may be about to return.
constexpr int watchdogMarginMs = 30000;

QString pinMapFault(const QMap<uint8_t, int8_t> &map, const char *name)
{
    if (map.size() > App_Common::inputsCount)
        return QStringLiteral("%1 has %2 entries").arg(QLatin1String(name)).arg(map.size());
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        // A map within the size limit can still hold a key past the last input, so each key is
        // tested too.
        if (it.key() >= App_Common::inputsCount)
            return QStringLiteral("%1 maps input %2").arg(QLatin1String(name)).arg(it.key());
    }
    return QString();
}
} // namespace

QString tablesFault(const AppSerial &serial)
{
    using namespace App_Common;
    for (const QString &fault :
         {pinMapFault(inputsMap, "inputsMap"), pinMapFault(inputsMap_orig, "inputsMap_orig")}) {
        if (!fault.isEmpty())
            return fault;
    }
    if (profilesTable.size() > maxProfiles || profilesTable_orig.size() > maxProfiles)
        return QStringLiteral("%1 profiles").arg(profilesTable.size());
    if (board.boardType.size() > DockLine::maxTextField ||
        board.versionNumber.size() > DockLine::maxTextField)
        return QStringLiteral("board strings of %1 and %2 bytes")
            .arg(board.boardType.size())
            .arg(board.versionNumber.size());
    if (serial.nameBuffer[sizeof serial.nameBuffer - 1] != '\0')
        return QStringLiteral("nameBuffer without its NUL");
    return QString();
}

BoxAnswerer::BoxAnswerer()
{
    timer.setInterval(5);
    QObject::connect(&timer, &QTimer::timeout, [this] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        ++answered;
        auto *box = qobject_cast<QMessageBox *>(modal);
        // button() gives null when the box lacks that button, which leads on to OK and then to
        // close().
        QAbstractButton *button = box ? box->button(QMessageBox::No) : nullptr;
        if (box && !button)
            button = box->button(QMessageBox::Ok);
        if (button)
            button->click();
        else
            modal->close();
    });
    timer.start();
}

Watchdog::Watchdog(int limit) : limitMs(limit), thread([this] { watch(); })
{}

Watchdog::~Watchdog()
{
    {
        // The lock must be released before join(): watch() needs the mutex to wake up and see
        // quit.
        std::lock_guard<std::mutex> lock(mutex);
        quit = true;
    }
    wake.notify_all();
    thread.join();
}

void Watchdog::begin(const char *what, quint32 runSeed)
{
    std::lock_guard<std::mutex> lock(mutex);
    // Only the pointer is kept, so the text must outlive the operation; callers pass literals.
    kind = what;
    seed = runSeed;
    started = std::chrono::steady_clock::now();
    running = true;
}

void Watchdog::end()
{
    std::lock_guard<std::mutex> lock(mutex);
    running = false;
}

void Watchdog::watch()
{
    std::unique_lock<std::mutex> lock(mutex);
    const auto limit = std::chrono::milliseconds(limitMs + watchdogMarginMs);
    while (!quit) {
        // Waiting releases the mutex, which lets begin() and end() in. A hang is noticed up to
        // about a second late.
        wake.wait_for(lock, std::chrono::seconds(1));
        if (running && std::chrono::steady_clock::now() - started > limit) {
            std::fprintf(stderr, "FAIL seed %u %s: no return after %d ms (hang)\n", seed, kind,
                         limitMs + watchdogMarginMs);
            std::fflush(stderr);
            std::abort();
        }
    }
}

} // namespace SoakChecks
