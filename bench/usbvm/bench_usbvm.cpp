// The whole settings download and upload through the kernel's own USB stack (cdc_acm on the
// app's side, a configfs ACM gadget on the gun's, served by zelta-gun-sim --tty), each as a
// ratio to a bare two-byte round trip through the same stack in the same run. Runs as root
// inside the USB test VM (scripts/bench starts it there with tests/usbvm/run-vm).
#include "echofloor.h"
#include "gunprocess.h"
#include "transfertiming.h"
#include "usbgadget.h"

#include "appserial.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSerialPort>
#include <QThread>

#include <cstdio>

namespace {
constexpr int runs = 5;
constexpr int echoRounds = 200;

// The serial link prints console lines of its own: the figures are kept and printed together
// at the end.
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

    Timing download;
    Timing upload;
    const bool downloaded = timeTransfer(
        serial.port, runs,
        [&] {
            if (serial.port.isOpen())
                serial.Disconnect();
            gun.drain();
            return serial.GetSettings(entry);
        },
        &download);
    if (!downloaded)
        return fail("download failed");
    const bool uploaded = timeTransfer(
        serial.port, runs,
        [&] {
            gun.drain();
            return serial.CommitSettings();
        },
        &upload);
    if (!uploaded)
        return fail("upload failed");
    serial.Disconnect();
    const auto transfer = [echoMs](const char *name, const Timing &t) {
        const double ms = t.medianMs;
        const int trips = t.roundTrips;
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
    transfer("download", download);
    transfer("upload", upload);
    std::fflush(stdout);
    for (const QString &line : std::as_const(figures))
        std::printf("%s\n", qPrintable(line));
    return 0;
}
