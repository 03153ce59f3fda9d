#pragma once
// The hostile-gun soak: downloads, uploads and live-stream bursts against the substitute gun
// in its seeded hostile mode. Every run gets its own seed (first seed + run number), so a
// failure is replayed with `bench_soak --seed <seed> --count 1 --only <kind>`.

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <functional>

struct SoakOptions
{
    quint32 firstSeed = 1;
    int count = 1000;      // runs of each kind
    QString only;          // "download", "upload" or "burst"; empty: all three
    int opLimitMs = 30000; // no download or upload may take longer: it would be a hang
};

struct SoakKind
{
    int runs = 0;
    int succeeded = 0; // returned true (bursts: the window still had the gun afterwards)
    qint64 maxMs = 0;
};

struct SoakReport
{
    SoakKind downloads;
    SoakKind uploads;
    SoakKind bursts;
    qint64 burstBytes = 0;
    int reconnects = 0;   // the window left the gun (a wipe message) and was connected again
    QStringList failures; // "seed N kind: what went wrong"
};

using SoakLog = std::function<void(const QString &line)>;

SoakReport runSoak(const SoakOptions &options, const SoakLog &log);
// Adds "seed N kind: what" to the report and says it on standard error at once.
void recordSoakFailure(SoakReport &report, quint32 seed, const char *kind, const QString &what);
void printSoakReport(const SoakOptions &options, const SoakReport &report);
