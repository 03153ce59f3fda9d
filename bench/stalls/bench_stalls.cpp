// Window-thread stalls: the longest time between two turns of the main window's event loop
// in each flow that grows with the gun (profiles), the system (ports) or the user's history
// (backups), against the substitute gun served on a pty from a thread of its own.
//
//   connect_N_profiles_first_longest_gap  picking a gun with N profiles the first time...
//   connect_N_profiles_longest_gap   ...and again (median): download and filling
//   connect_N_profiles_download      the download alone (the transfer blocks by design), the
//                                    floor of the figure above
//   backups_first_open_N, backups_open_N  opening «Copias de seguridad» with N backups of the
//                                    gun, the first time and again (median)
//   backups_first_list_N             until the first opening shows every backup (not a stall)
//   backups_download_N_window_open   a download (that writes a backup) with it open...
//   backups_download_N_window_closed ...and with it closed, the floor of the figure above
//   firmware_backup_step_N           the firmware update's backup step
//   doctor_open_N_ports              opening the connection doctor with N ports listed
//   doctor_scan_N_ports              three port scans with the doctor open
// Each is the median of a few runs; a run waits for what the flow posts for later.
#include "app_common.h"
#include "appdiagnosiswindow.h"
#include "appstartup.h"
#include "backupstore.h"
#include "backupswindow.h"
#include "configsnapshot.h"
#include "connectwindow.h"
#include "firmwareupdate.h"
#include "guiwindow.h"
#include "gunidentity.h"
#include "loopgaps.h"
#include "simgun.h"
#include "windowdriver.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>
#include <QTreeWidget>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr int kRuns = 3;

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0.0 : values.at(values.size() / 2);
}

void line(const QByteArray &name, double ms, double floor = 0)
{
    if (floor > 0)
        std::printf("%s: %.2f ms (%.2f x)\n", name.constData(), ms, ms / floor);
    else
        std::printf("%s: %.2f ms\n", name.constData(), ms);
    std::fflush(stdout);
}

bool fail(const char *what)
{
    std::fprintf(stderr, "bench_stalls: %s\n", what);
    return false;
}

// The longest gap while `flow` runs and the event loop then turns for `settleMs`.
double longestGap(const std::function<void()> &flow, int settleMs)
{
    LoopGaps gaps;
    gaps.start();
    flow();
    settle(settleMs);
    return gaps.stop();
}

// Turns the event loop until `done` or `ms` passed; unlike QTest::qWaitFor, which sleeps 10 ms
// between its looks, it never stalls the loop itself.
bool turnUntil(const std::function<bool()> &done, int ms)
{
    const QDeadlineTimer until(ms);
    // One pass each: with the gap timer always due, a pass given a time would use all of it.
    while (!done() && !until.hasExpired())
        QCoreApplication::processEvents();
    return done();
}

// A shown main window and the guns it lists.
struct Rig
{
    std::vector<std::unique_ptr<SimGun>> guns;
    std::unique_ptr<guiWindow> window;

    bool open(const QList<SimConfig> &configs)
    {
        QStringList paths;
        for (const SimConfig &cfg : configs) {
            guns.push_back(std::make_unique<SimGun>(cfg));
            paths << guns.back()->devicePath();
        }
        qputenv("ZELTA_SIM_PORTS", paths.join(QLatin1Char(':')).toUtf8());
        window = std::make_unique<guiWindow>(nullptr);
        window->show();
        settle(200);
        QComboBox *selector = driver().find<QComboBox>("comPortSelector");
        return rescanUntil(
            *window,
            [&] {
                for (const QString &path : paths)
                    if (deviceEntryIndex(selector, path) < 0)
                        return false;
                return true;
            },
            30000);
    }

    WindowDriver driver() const { return WindowDriver(*window); }
    int entry() const
    {
        return deviceEntryIndex(driver().find<QComboBox>("comPortSelector"),
                                guns.front()->devicePath());
    }
    bool connected() const
    {
        return driver().find<QTabWidget>("tabWidget")->isEnabled() && !driver().serialActive() &&
               driver().serialPort().port.isOpen();
    }
    // Lets the gun go, then picks it again: one download. Returns the longest gap of the pick
    // and, in *downloadMs, the download's own time.
    double pick(double *downloadMs = nullptr, int settleMs = 300)
    {
        QComboBox *selector = driver().find<QComboBox>("comPortSelector");
        selector->setCurrentIndex(0);
        settle(100);
        QElapsedTimer clock;
        qint64 downloaded = 0;
        const QMetaObject::Connection watch =
            QObject::connect(&driver().serialPort(), &AppSerial::Serial_ProgressUpdate,
                             window.get(), [&](const int &step, const char *) {
                                 if (step == 6)
                                     downloaded = clock.nsecsElapsed();
                             });
        const int index = entry();
        const double gap = longestGap(
            [&] {
                clock.start();
                selector->setCurrentIndex(index);
            },
            settleMs);
        QObject::disconnect(watch);
        if (downloadMs)
            *downloadMs = double(downloaded) / 1e6;
        return connected() ? gap : -1;
    }
};

bool connectFlows(const QList<int> &sizes)
{
    for (const int profiles : sizes) {
        Rig rig;
        if (!rig.open({SimConfig::withProfiles(profiles)}))
            return fail("the gun was not listed");
        QList<double> gaps, downloads;
        for (int run = 0; run < kRuns; ++run) {
            double download = 0;
            const double gap = rig.pick(&download);
            if (gap < 0 || rig.driver().renameBoxes().size() != profiles)
                return fail("the gun was not connected");
            gaps << gap;
            downloads << download;
        }
        const QByteArray name = "connect_" + QByteArray::number(profiles) + "_profiles_";
        // The first pick builds the rows; the others find them made.
        line(name + "first_longest_gap", gaps.first(), downloads.first());
        line(name + "longest_gap", median(gaps), median(downloads));
        line(name + "download", median(downloads));
    }
    return true;
}

// Fills the connected gun's backup folder up to `count` backups, as saves and downloads of
// this app write them: every save keeps the state before it, downloads keep the newest 100.
void fillBackups(BackupStore *store, int count)
{
    int32_t &setting = App_Common::settingsTable[1][1];
    const int32_t original = setting;
    const auto snapshot = [&setting](int value, ConfigSnapshot::Origin origin) {
        setting = 100000 + value;
        return ConfigSnapshot::captureBaseline(origin);
    };
    const int saves = qMax(0, count - BackupStore::keepNewest);
    for (int i = 0; i < saves; ++i)
        store->recordSave(snapshot(2 * i, ConfigSnapshot::Origin::Connection),
                          snapshot(2 * i + 1, ConfigSnapshot::Origin::Save));
    for (int i = 2 * saves; i < 2 * saves + qMin(count, BackupStore::keepNewest); ++i)
        store->recordDownload(snapshot(i, ConfigSnapshot::Origin::Connection));
    setting = original;
    store->waitForIdle(600000);
}

bool backupFlows(const QList<int> &sizes)
{
    for (const int count : sizes) {
        QTemporaryDir data;
        qputenv("XDG_DATA_HOME", data.path().toUtf8());
        Rig rig;
        if (!rig.open({SimConfig::defaults()}) || rig.pick() < 0)
            return fail("the gun was not connected");
        const WindowDriver d = rig.driver();
        fillBackups(d.backupStore(), count);
        settle(100);
        const QByteArray n = QByteArray::number(count);

        // Every download below differs from the one before, so each writes a backup.
        int change = 0;
        const auto changeGun = [&] {
            SimConfig cfg = rig.guns.front()->committed();
            cfg.profiles[0].topOffset = ++change;
            rig.guns.front()->setConfig(cfg);
        };
        QList<double> closed;
        for (int run = 0; run < kRuns; ++run) {
            changeGun();
            closed << rig.pick(nullptr, 1000);
        }

        // The window may read a big folder on the backup thread: the flow lasts until every
        // backup has its row.
        const int listed = int(
            d.backupStore()
                ->entryPaths(GunIdentity::of(ConfigSnapshot::captureBaseline()).backupFolderName())
                .size());
        double listedMs = 0;
        const auto openWindow = [&] {
            QElapsedTimer clock;
            clock.start();
            d.BackupsWindowOpen();
            turnUntil([&] { return d.backupsWindow()->backupList->topLevelItemCount() == listed; },
                      120000);
            listedMs = double(clock.nsecsElapsed()) / 1e6;
        };
        QList<double> open;
        double firstListMs = 0;
        for (int run = 0; run < kRuns; ++run) {
            open << longestGap(openWindow, 500);
            if (run == 0)
                firstListMs = listedMs;
            d.backupsWindow()->close();
            settle(100);
        }
        // The first opening reads every backup; later ones find them read.
        line("backups_first_open_" + n, open.first());
        line("backups_open_" + n, median(open));
        // Not a stall: how long until the first opening shows every backup.
        line("backups_first_list_" + n, firstListMs);

        d.BackupsWindowOpen();
        settle(500);
        QList<double> withWindow;
        for (int run = 0; run < kRuns; ++run) {
            changeGun();
            withWindow << rig.pick(nullptr, 1000);
        }
        line("backups_download_" + n + "_window_open", median(withWindow), median(closed));
        line("backups_download_" + n + "_window_closed", median(closed));
        d.backupsWindow()->close();

        QList<double> firmware;
        for (int run = 0; run < kRuns; ++run) {
            FirmwareUpdateHooks hooks;
            d.FirmwareBackupHooks(&hooks);
            bool answered = false, ok = false;
            // The step asks and is answered later: the window thread goes on meanwhile.
            firmware << longestGap(
                [&] {
                    hooks.backUp([&](bool done, const QString &, const QString &) {
                        answered = true;
                        ok = done;
                    });
                    answered = turnUntil([&] { return answered; }, 30000);
                },
                200);
            if (!ok)
                return fail("the firmware update's backup failed");
        }
        line("firmware_backup_step_" + n, median(firmware));
    }
    return true;
}

bool doctorFlows(const QList<int> &sizes)
{
    for (const int ports : sizes) {
        Rig rig;
        QList<SimConfig> configs;
        for (int i = 0; i < ports; ++i)
            configs << SimConfig::defaults();
        if (!rig.open(configs))
            return fail("the ports were not listed");
        const WindowDriver d = rig.driver();
        const QByteArray n = QByteArray::number(ports);
        QList<double> open;
        for (int run = 0; run < kRuns; ++run) {
            open << longestGap([&] { d.DoctorOpen(); }, 300);
            d.doctorWindow()->close();
            settle(50);
        }
        line("doctor_open_" + n + "_ports", median(open));

        d.DoctorOpen();
        settle(300);
        QList<double> scans;
        for (int run = 0; run < kRuns; ++run)
            scans << longestGap(
                [&] {
                    for (int scan = 0; scan < 3; ++scan) {
                        if (!turnUntil([&] { return d.portScanFuture().isFinished(); }, 10000))
                            fail("a port scan did not finish");
                        d.aliveTimer_timeout();
                        settle(20);
                    }
                },
                100);
        line("doctor_scan_" + n + "_ports", median(scans));
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", home.path().toUtf8());
    QApplication app(argc, argv);
    QTranslator translator;
    AppStartup::configure(app, translator);
    // Optionally one flow ("connect", "backups" or "doctor") and its sizes ("16,256").
    const QByteArray only = argc > 1 ? QByteArray(argv[1]) : QByteArray();
    const auto sizes = [argc, argv](QList<int> all) {
        if (argc > 2) {
            all.clear();
            for (const QByteArray &n : QByteArray(argv[2]).split(','))
                all << n.toInt();
        }
        return all;
    };
    bool ok = true;
    if (ok && (only.isEmpty() || only == "connect"))
        ok = connectFlows(sizes({1, 4, 16, 64, 256}));
    if (ok && (only.isEmpty() || only == "backups"))
        ok = backupFlows(sizes({100, 1000, 10000}));
    if (ok && (only.isEmpty() || only == "doctor"))
        ok = doctorFlows(sizes({1, 4, 16, 32}));
    return ok ? 0 : 1;
}
