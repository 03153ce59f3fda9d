// The whole settings download and upload through the kernel's own USB stack (cdc_acm on the
// app's side, a configfs ACM gadget on the gun's, served by zelta-gun-sim --tty), each as a
// ratio to a bare two-byte round trip through the same stack in the same run. Runs as root
// inside the USB test VM (scripts/bench starts it there with tests/usbvm/run-vm).
#include "echofloor.h"
#include "gunprocess.h"
#include "usbgadget.h"

#include "appserial.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSerialPort>
#include <QThread>

#include <algorithm>
#include <cstdio>

namespace {
constexpr int runs = 5;
constexpr int echoRounds = 200;

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

// Median time of `runs` transfers; *roundTrips: the app's writes in one, each of which waits
// for the gun's answer.
template <typename Transfer> double medianMs(QSerialPort &port, Transfer transfer, int *roundTrips)
{
    QList<double> times;
    for (int run = 0; run < runs; ++run) {
        int writes = 0;
        const QMetaObject::Connection counting =
            QObject::connect(&port, &QSerialPort::bytesWritten, [&writes](qint64) { ++writes; });
        QElapsedTimer clock;
        clock.start();
        const bool ok = transfer();
        times << double(clock.nsecsElapsed()) / 1e6;
        QObject::disconnect(counting);
        if (!ok)
            return -1.0;
        *roundTrips = writes;
    }
    return median(times);
}

// The serial link prints console lines of its own; figures carry a mark, as in
// bench_transfer, and are printed again plainly at the end.
QStringList figures;
void figure(const QString &text)
{
    figures << text;
}

int fail(const char *what)
{
    std::fprintf(stderr, "bench_usbvm: %s\n", what);
    return 1;
}

bool waitForHostTty(const UsbGadget &gadget)
{
    QElapsedTimer clock;
    clock.start();
    while (gadget.hostTty().isEmpty() && clock.elapsed() < 10000)
        QThread::msleep(10); // no event loop runs yet: polls the system's device list
    return !gadget.hostTty().isEmpty() && UsbVm::settle();
}
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    UsbGadget gadget(QStringLiteral("bench"), 1, "ZELTA P1", "ZV-BENCH");
    if (!gadget.isValid())
        return fail(qPrintable(QStringLiteral("no gadget: ") + gadget.errorString() +
                               QStringLiteral(" (run it in the USB test VM: tests/usbvm/run-vm)")));
    if (!waitForHostTty(gadget))
        return fail("the gadget's tty did not show up");

    // The echo's own side stays bound when it closes: no gadget folder given.
    const double echoMs = measureEchoRoundTripMs(
        2, echoRounds, SimDevice{gadget.gadgetTty(), QString()}, gadget.hostTty());
    if (echoMs <= 0)
        return fail("no echo through the gadget");
    figure(QStringLiteral("usb_echo_round_trip: %1 ms (2 bytes)").arg(echoMs, 0, 'f', 3));

    GunProcess gun;
    QString error;
    if (!gun.start(gunSimProgram(),
                   {QStringLiteral("--tty"), gadget.gadgetTty(), QStringLiteral("--gadget"),
                    gadget.folder()},
                   &error))
        return fail(qPrintable(error));
    AppSerial serial;
    serial.setPortSource(PortSources::systemPorts);
    serial.SearchPorts();
    QString entry;
    for (const PortInfo &p : std::as_const(serial.portsList))
        if (p.systemLocation == gadget.hostTty())
            entry = AppSerial::PortEntryText(p);
    if (entry.isEmpty())
        return fail("the app does not list the gadget");

    int downloadTrips = 0;
    int uploadTrips = 0;
    const double download = medianMs(
        serial.port,
        [&] {
            if (serial.port.isOpen())
                serial.Disconnect();
            gun.drain();
            return serial.GetSettings(entry);
        },
        &downloadTrips);
    if (download < 0)
        return fail("download failed");
    const double upload = medianMs(
        serial.port,
        [&] {
            gun.drain();
            return serial.CommitSettings();
        },
        &uploadTrips);
    if (upload < 0)
        return fail("upload failed");
    serial.Disconnect();
    const auto transfer = [echoMs](const char *name, double ms, int trips) {
        figure(QStringLiteral("usb_%1: %2 ms (%3 x)")
                   .arg(QLatin1String(name))
                   .arg(ms, 0, 'f', 3)
                   .arg(ms / echoMs, 0, 'f', 1));
        figure(QStringLiteral("usb_%1_round_trips: %2 round trips")
                   .arg(QLatin1String(name))
                   .arg(trips));
        figure(QStringLiteral("usb_%1_per_round_trip: %2 ms (%3 x)")
                   .arg(QLatin1String(name))
                   .arg(ms / trips, 0, 'f', 3)
                   .arg(ms / trips / echoMs, 0, 'f', 2));
    };
    transfer("download", download, downloadTrips);
    transfer("upload", upload, uploadTrips);
    std::fflush(stdout);
    for (const QString &line : std::as_const(figures))
        std::printf("%s\n", qPrintable(line));
    return 0;
}
