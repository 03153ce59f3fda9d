// Downloads and uploads against a hostile gun, and the report. Bursts: soakbursts.cpp.
#include "soakrun.h"

#include "soakbursts.h"
#include "soakchecks.h"

#include "app_common.h"
#include "appserial.h"
#include "simgun.h"

#include <QElapsedTimer>

#include <cstdio>

namespace {

// Uploads get a seed stream of their own: the clean download before them would otherwise use
// up the same dice.
constexpr quint32 uploadSeedMix = 0x5A5A5A5Au;

class TransferSoak
{
public:
    // Both references are kept, so the options and the report must outlive this object.
    TransferSoak(const SoakOptions &o, SoakReport &r) : options(o), report(r), watchdog(o.opLimitMs)
    {}

    // A download that returns false is not a failure in itself, since the gun is hostile: it only
    // goes uncounted in succeeded. What fails the run is a table out of bounds or too long a time.
    void download(quint32 seed)
    {
        freshGun();
        gun.setHostile(seed);
        timed(report.downloads, "download", seed, [this] { return fetch(); });
        check("download", seed);
    }

    // The clean download fills the tables that CommitSettings() then sends, so it must come before
    // the gun turns hostile. As with downloads, an upload that returns false is accepted.
    void upload(quint32 seed)
    {
        freshGun();
        if (!fetch()) {
            fail("upload", seed, QStringLiteral("the clean download before it failed"));
            return;
        }
        // Counted just before the upload, so that a higher count afterwards can only come from it.
        const int commitsBefore = gun.commitCount();
        // XOR with a constant keeps distinct seeds distinct: seed 1 becomes 0x5A5A5A5B.
        gun.setHostile(seed ^ uploadSeedMix);
        const bool ok =
            timed(report.uploads, "upload", seed, [this] { return serial.CommitSettings(); });
        check("upload", seed);
        // A save reported as done must have been stored by the gun.
        gun.clearFaults();
        if (ok && gun.commitCount() == commitsBefore)
            fail("upload", seed, QStringLiteral("reported done, but the gun stored nothing"));
    }

private:
    // A gun just plugged in, with the default configuration, and the app's tables as at
    // start-up: each run depends on its seed only.
    void freshGun()
    {
        gun.clearFaults();
        gun.setConfig(SimConfig::defaults());
        gun.replug();
        App_Common::resetTables();
        if (serial.errorBox.isVisible())
            serial.errorBox.close();
    }

    bool fetch()
    {
        // The port source and the entry text are made from the same PortInfo, so the entry asked
        // for is the one SearchPorts() has just been offered. The lambda holds its own copy
        // because the source stays set after this method returns.
        const PortInfo port = PortSources::simulatedPort(gun.devicePath());
        serial.setPortSource([port] { return QList<PortInfo>{port}; });
        serial.SearchPorts();
        return serial.GetSettings(AppSerial::PortEntryText(port));
    }

    // Counts the run whether or not it succeeded, and applies the softer of two limits. With
    // opLimitMs at 30000, an operation that returns after 31000 ms is recorded as a failure and
    // the soak goes on; one that has not returned after 60000 ms is ended by the watchdog along
    // with the process.
    template <typename F> bool timed(SoakKind &kind, const char *name, quint32 seed, F &&run)
    {
        QElapsedTimer clock;
        clock.start();
        watchdog.begin(name, seed);
        const bool ok = run();
        watchdog.end();
        const qint64 ms = clock.elapsed();
        ++kind.runs;
        kind.succeeded += ok ? 1 : 0;
        kind.maxMs = qMax(kind.maxMs, ms);
        if (ms > options.opLimitMs)
            fail(name, seed, QStringLiteral("took %1 ms").arg(ms));
        return ok;
    }

    void check(const char *name, quint32 seed)
    {
        const QString fault = SoakChecks::tablesFault(serial);
        if (!fault.isEmpty())
            fail(name, seed, fault);
    }

    void fail(const char *name, quint32 seed, const QString &what)
    {
        recordSoakFailure(report, seed, name, what);
    }

    const SoakOptions &options;
    SoakReport &report;
    SoakChecks::Watchdog watchdog;
    // Nothing calls this member: its timer closes dialogs raised inside a transfer, which would
    // otherwise wait for a user.
    SoakChecks::BoxAnswerer boxes;
    SimGun gun;
    AppSerial serial;
};

} // namespace

void recordSoakFailure(SoakReport &report, quint32 seed, const char *kind, const QString &what)
{
    // The last two values go in with one call, so a percent marker inside them is not taken for a
    // placeholder.
    const QString line = QStringLiteral("seed %1 %2: %3").arg(seed).arg(QLatin1String(kind), what);
    report.failures.append(line);
    std::fprintf(stderr, "FAIL %s\n", qPrintable(line));
}

SoakReport runSoak(const SoakOptions &options, const SoakLog &log)
{
    SoakReport report;
    // A kind that matches none of the three names runs nothing and leaves the report empty.
    const bool all = options.only.isEmpty();
    {
        // The inner block destroys the transfer gun, its serial link and its watchdog thread
        // before the bursts create their own.
        TransferSoak transfers(options, report);
        for (int i = 0; i < options.count; ++i) {
            // Both kinds of one turn share this seed. Unsigned arithmetic wraps past the largest
            // seed to 0.
            const quint32 seed = options.firstSeed + quint32(i);
            if (all || options.only == QLatin1String("download"))
                transfers.download(seed);
            if (all || options.only == QLatin1String("upload"))
                transfers.upload(seed);
            if (log && (i + 1) % 50 == 0)
                log(QStringLiteral("%1 runs, %2 failures").arg(i + 1).arg(report.failures.size()));
        }
    }
    if (all || options.only == QLatin1String("burst"))
        runBursts(options, report, log);
    return report;
}

void printSoakReport(const SoakOptions &options, const SoakReport &report)
{
    // The last argument names the success line, as in soak_downloads_true or
    // soak_bursts_connected.
    const auto kind = [](const char *name, const SoakKind &k, const char *good) {
        std::printf("soak_%s: %d runs\n", name, k.runs);
        std::printf("soak_%s_%s: %d runs\n", name, good, k.succeeded);
        std::printf("soak_%s_longest: %lld ms\n", name, static_cast<long long>(k.maxMs));
    };
    // The last seed is inclusive: first seed 1 with 1000 runs prints 1-1000. A count of 0 is
    // treated as 1 here, so the range never ends before it starts.
    std::printf("soak_seeds: %u-%u\n", options.firstSeed,
                options.firstSeed + quint32(qMax(options.count, 1) - 1));
    kind("downloads", report.downloads, "true");
    kind("uploads", report.uploads, "true");
    kind("bursts", report.bursts, "connected");
    std::printf("soak_burst_bytes: %lld bytes\n", static_cast<long long>(report.burstBytes));
    std::printf("soak_reconnects: %d runs\n", report.reconnects);
    std::printf("soak_failures: %lld runs\n", static_cast<long long>(report.failures.size()));
    for (const QString &failure : report.failures)
        std::printf("FAIL %s\n", qPrintable(failure));
    std::fflush(stdout);
}
