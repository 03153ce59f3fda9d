// The cost of one automatic backup against the cost of the download it follows. The download
// runs against the zelta-gun-sim command; the backups go into a scratch folder that already
// holds a full gun's worth (100) of them, so every write also lists and prunes a full folder.
//
//   download_default      the download itself (median of several)
//   backup_window_share   what the window spends: capturing the tables and handing them over
//   backup_write_total    the whole backup: capture, compare with the latest, write, prune
//   backup_unchanged      a download equal to the latest backup: compare only, nothing written
//   backup_write_odd_folder  the whole backup in a folder that also holds a file the user copied
//                         there and a newest backup dated a day ahead (a clock once wrong)
// Each backup figure carries its ratio to the download.
#include "gunprocess.h"

#include "app_common.h"
#include "appserial.h"
#include "backupstore.h"
#include "configsnapshot.h"

#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

constexpr int downloadRuns = 5;
constexpr int backupRuns = 31;

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

double timeMs(const std::function<void()> &work)
{
    QElapsedTimer clock;
    clock.start();
    work();
    return double(clock.nsecsElapsed()) / 1e6;
}

void figure(const char *name, double ms, double downloadMs)
{
    if (downloadMs > 0)
        std::printf("%s: %.3f ms (%.4f x)\n", name, ms, ms / downloadMs);
    else
        std::printf("%s: %.3f ms\n", name, ms);
}

// A configuration unlike the previous one, so that the store really writes it.
void changeBaseline(int run)
{
    App_Common::settingsTable[1][1] = 1000 + run;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    GunProcess gun;
    QString error;
    if (!gun.start(gunSimProgram(), {}, &error)) {
        std::fprintf(stderr, "bench_backups: %s\n", qPrintable(error));
        return 1;
    }
    AppSerial serial;
    const PortInfo port = PortSources::simulatedPort(gun.devicePath());
    serial.setPortSource([port] { return QList<PortInfo>{port}; });
    serial.SearchPorts();
    const QString entry = AppSerial::PortEntryText(port);

    QList<double> downloads;
    for (int run = 0; run < downloadRuns; ++run) {
        if (serial.port.isOpen())
            serial.Disconnect();
        gun.drain();
        bool ok = false;
        downloads << timeMs([&] { ok = serial.GetSettings(entry); });
        if (!ok) {
            std::fprintf(stderr, "bench_backups: download failed\n");
            return 1;
        }
    }
    serial.Disconnect();
    const double downloadMs = median(downloads);

    QTemporaryDir scratch;
    BackupStore store(scratch.filePath(QStringLiteral("backups")));
    int failures = 0;
    QObject::connect(&store, &BackupStore::failed, [&failures] { ++failures; });
    // A folder at its steady state: as many backups as it keeps.
    for (int i = 0; i < BackupStore::keepNewest; ++i) {
        changeBaseline(-1 - i);
        store.recordDownload(ConfigSnapshot::captureBaseline(ConfigSnapshot::Origin::Connection));
    }
    store.waitForIdle();

    QList<double> windowShare, total, unchanged;
    for (int run = 0; run < backupRuns; ++run) {
        changeBaseline(run);
        windowShare << timeMs([&] {
            store.recordDownload(
                ConfigSnapshot::captureBaseline(ConfigSnapshot::Origin::Connection));
        });
        store.waitForIdle();

        changeBaseline(run + backupRuns);
        total << timeMs([&] {
            store.recordDownload(
                ConfigSnapshot::captureBaseline(ConfigSnapshot::Origin::Connection));
            store.waitForIdle();
        });

        unchanged << timeMs([&] {
            store.recordDownload(
                ConfigSnapshot::captureBaseline(ConfigSnapshot::Origin::Connection));
            store.waitForIdle();
        });
    }
    // What people's folders hold besides the app's own backups.
    const QString gunFolder = store.root() + QLatin1Char('/') + store.gunFolders().value(0);
    ConfigSnapshot ahead = ConfigSnapshot::captureBaseline(ConfigSnapshot::Origin::Connection);
    ahead.taken = QDateTime::currentDateTimeUtc().addDays(1);
    const QString aheadName =
        ahead.taken.toString(QStringLiteral("yyyyMMdd-HHmmss-zzz")) + "-connection.zelta.json";
    for (const QString &name : {QStringLiteral("mi-copia.zelta.json"), aheadName}) {
        QFile file(gunFolder + QLatin1Char('/') + name);
        if (!file.open(QIODevice::WriteOnly) || file.write(ahead.toJson()) < 0) {
            std::fprintf(stderr, "bench_backups: cannot write %s\n", qPrintable(name));
            return 1;
        }
    }
    QList<double> oddFolder;
    for (int run = 0; run < backupRuns; ++run) {
        changeBaseline(run + 2 * backupRuns);
        oddFolder << timeMs([&] {
            store.recordDownload(
                ConfigSnapshot::captureBaseline(ConfigSnapshot::Origin::Connection));
            store.waitForIdle();
        });
    }
    QCoreApplication::processEvents();
    if (failures > 0) {
        std::fprintf(stderr, "bench_backups: %d backups failed\n", failures);
        return 1;
    }
    const int kept = int(store.entries(store.gunFolders().value(0)).size());

    figure("download_default", downloadMs, 0);
    figure("backup_window_share", median(windowShare), downloadMs);
    figure("backup_write_total", median(total), downloadMs);
    figure("backup_unchanged", median(unchanged), downloadMs);
    figure("backup_write_odd_folder", median(oddFolder), downloadMs);
    std::printf("backups_kept: %d backups\n", kept);
    std::fflush(stdout);
    return kept == BackupStore::keepNewest ? 0 : 1;
}
