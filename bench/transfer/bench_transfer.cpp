// Full settings download and upload against the substitute gun, the default one and one with
// 16 profiles. Each transfer is timed over several runs and compared with its floor: its
// number of round trips times the round trip of a bare QSerialPort echo over a pty.
#include "echofloor.h"
#include "gunprocess.h"
#include "transfertiming.h"

#include "app_common.h"
#include "appserial.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <tuple>

namespace {
constexpr int runs = 5;
constexpr int echoRounds = 300;
constexpr int echoBytes = 20; // about one record

// The serial link writes its own console lines ("Board type: ..."); figures carry a mark so
// that the parent process can tell them apart.
constexpr char figureMark[] = "figure|";

void line(const char *name, double value, const char *unit)
{
    printf("%s%s: %.3f %s\n", figureMark, name, value, unit);
}

void lineWithRatio(const QByteArray &name, double value, const char *unit, double ratio)
{
    printf("%s%s: %.3f %s (%.2f x)\n", figureMark, name.constData(), value, unit, ratio);
}

struct GunFigures
{
    Timing download;
    Timing upload;
    int profiles = 0;
};

bool measureGun(const QStringList &arguments, GunFigures *figures)
{
    GunProcess gun;
    QString error;
    if (!gun.start(gunSimProgram(), arguments, &error)) {
        fprintf(stderr, "bench_transfer: %s\n", qPrintable(error));
        return false;
    }
    AppSerial serial;
    const PortInfo port = PortSources::simulatedPort(gun.devicePath());
    serial.setPortSource([port] { return QList<PortInfo>{port}; });
    serial.SearchPorts();
    const QString entry = AppSerial::PortEntryText(port);

    const bool downloaded = timeTransfer(
        serial.port, runs,
        [&] {
            // Leave first, so that the timed part is the download alone (no undock).
            if (serial.port.isOpen())
                serial.Disconnect();
            gun.drain();
            return serial.GetSettings(entry);
        },
        &figures->download);
    if (!downloaded) {
        fprintf(stderr, "bench_transfer: download failed\n");
        return false;
    }
    figures->profiles = int(App_Common::profilesTable.size());
    const bool uploaded = timeTransfer(
        serial.port, runs,
        [&] {
            gun.drain();
            return serial.CommitSettings();
        },
        &figures->upload);
    if (!uploaded) {
        fprintf(stderr, "bench_transfer: upload failed\n");
        return false;
    }
    serial.Disconnect();
    return true;
}

void report(const QByteArray &name, const Timing &t, double echoMs)
{
    const double floor = t.roundTrips * echoMs;
    lineWithRatio(name, t.medianMs, "ms", t.medianMs / floor);
    printf("%s%s_round_trips: %d round trips\n", figureMark, name.constData(), t.roundTrips);
    line(QByteArray(name + "_floor").constData(), floor, "ms");
}

// Runs the measurement in a child process and prints only its figures.
int printFigures(const QString &program)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(program, {QStringLiteral("--measure")});
    if (!child.waitForStarted(5000))
        return 1;
    child.closeWriteChannel();
    const auto forward = [&child] {
        while (child.canReadLine()) {
            const QByteArray text = child.readLine();
            if (text.startsWith(figureMark))
                fputs(text.mid(int(strlen(figureMark))).constData(), stdout);
        }
    };
    while (child.state() != QProcess::NotRunning) {
        child.waitForReadyRead(1000);
        forward();
    }
    forward();
    fflush(stdout);
    return child.exitStatus() == QProcess::NormalExit ? child.exitCode() : 1;
}

int measure()
{
    const double echoMs = measureEchoRoundTripMs(echoBytes, echoRounds);
    if (echoMs <= 0) {
        fprintf(stderr, "bench_transfer: no pty echo\n");
        return 1;
    }
    GunFigures standard;
    GunFigures many;
    if (!measureGun({}, &standard) || !measureGun({"--profiles", "16"}, &many))
        return 1;

    line("pty_echo_round_trip", echoMs, "ms");
    report("download_default", standard.download, echoMs);
    report("upload_default", standard.upload, echoMs);
    report("download_16_profiles", many.download, echoMs);
    report("upload_16_profiles", many.upload, echoMs);

    // Linear growth: the extra time per extra profile, and the time per round trip of the
    // large gun against the default one (1.00 x: every profile costs what its records cost).
    const int extra = many.profiles - standard.profiles;
    if (extra > 0) {
        for (const auto &[name, small, large] :
             {std::tuple{"download", standard.download, many.download},
              std::tuple{"upload", standard.upload, many.upload}}) {
            const double perProfile = (large.medianMs - small.medianMs) / extra;
            const double perTripSmall = small.medianMs / small.roundTrips;
            const double perTripLarge = large.medianMs / large.roundTrips;
            lineWithRatio(QByteArray(name) + "_per_extra_profile", perProfile, "ms",
                          perTripLarge / perTripSmall);
        }
    }
    fflush(stdout);
    return 0;
}
} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (app.arguments().contains(QStringLiteral("--measure")))
        return measure();
    return printFigures(QCoreApplication::applicationFilePath());
}
