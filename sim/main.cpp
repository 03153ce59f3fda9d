// zelta-gun-sim: the substitute gun on a pseudo-terminal (or, with --tty, on a USB gadget's
// tty). Prints the device path as its first line, then takes commands on standard input
// ("help" lists them).

#include "simcli.h"
#include "simconfig.h"
#include "simfaults.h"
#include "simlink.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QRandomGenerator>
#include <QSocketNotifier>
#include <cstdio>
#include <unistd.h>

namespace {

// Holds until an "ir start" command sets another interval.
constexpr int DefaultIrMs = 100;

// Flushed after each line, because stdout is block-buffered on a pipe and a program waiting there
// for the device path would see nothing. Empty text prints no line at all, which lets a command
// with nothing to report return an empty string.
void say(const QString &text)
{
    if (text.isEmpty())
        return;
    std::fputs(text.toLocal8Bit().constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// Errors go to stderr, so a program reading stdout for the device path does not take one for a
// path. Returns the exit code, so that main can end with "return fail(...)".
int fail(const QString &text)
{
    std::fprintf(stderr, "zelta-gun-sim: %s\n", qPrintable(text));
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("zelta-gun-sim"));
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Substitute ZELTA gun on a pseudo-terminal. Prints the device path, then "
                       "reads commands on standard input (type 'help')."));
    parser.addHelpOption();
    const QCommandLineOption configOpt(QStringLiteral("config"),
                                       QStringLiteral("Gun configuration (JSON)."),
                                       QStringLiteral("FILE.json"));
    const QCommandLineOption faultOpt(
        QStringLiteral("fault"),
        QStringLiteral("Fault to show: NAME[:CMD[:COUNT]], CMD in hex; may be repeated. Names: ") +
            simFaultNames().join(QLatin1Char(' ')),
        QStringLiteral("NAME"));
    const QCommandLineOption seedOpt(QStringLiteral("seed"),
                                     QStringLiteral("Seed of the hostile mode (implies it)."),
                                     QStringLiteral("N"));
    const QCommandLineOption profilesOpt(
        QStringLiteral("profiles"), QStringLiteral("Number of profiles."), QStringLiteral("N"));
    const QCommandLineOption dumpOpt(QStringLiteral("dump-config"),
                                     QStringLiteral("Print the configuration as JSON and exit."));
    const QCommandLineOption mediaOpt(
        QStringLiteral("media"),
        QStringLiteral("Folder where the UF2 bootloader drive appears after F0 F0 or the "
                       "'bootloader' command (list it in ZELTA_SIM_MEDIA for the app)."),
        QStringLiteral("DIR"));
    const QCommandLineOption linkOpt(
        QStringLiteral("link"),
        QStringLiteral("Symbolic link kept pointing at the current pty (a stable port path)."),
        QStringLiteral("PATH"));
    const QCommandLineOption wipeOpt(
        QStringLiteral("wipe-on-flash"),
        QStringLiteral("A new firmware comes up with its memory wiped."));
    const QCommandLineOption playerOpt(
        QStringLiteral("player"),
        QStringLiteral("Stored USB identity of player N (1-4): product id N, name \"ZELTA PN\" "
                       "(a second gun: --player 2)."),
        QStringLiteral("N"));
    const QCommandLineOption busyOpt(
        QStringLiteral("busy"), QStringLiteral("Hold the port open, as a serial monitor does."));
    const QCommandLineOption lockedOpt(QStringLiteral("no-permission"),
                                       QStringLiteral("Shut the port to other users' programs."));
    const QCommandLineOption ttyOpt(
        QStringLiteral("tty"),
        QStringLiteral("Play the gun on an existing tty instead of a pseudo-terminal: a USB "
                       "gadget's side (/dev/ttyGS0), which the app sees as /dev/ttyACM0."),
        QStringLiteral("DEVICE"));
    const QCommandLineOption gadgetOpt(
        QStringLiteral("gadget"),
        QStringLiteral("With --tty: the gadget's configfs folder; unplugging (and the vanish "
                       "fault) unbinds it from its USB controller, replugging binds it again."),
        QStringLiteral("DIR"));
    parser.addOptions({configOpt, faultOpt, seedOpt, profilesOpt, dumpOpt, mediaOpt, linkOpt,
                       wipeOpt, playerOpt, busyOpt, lockedOpt, ttyOpt, gadgetOpt});
    // Ends the program itself on --help or an unknown option, so the code below sees known options
    // only.
    parser.process(app);

    SimConfig cfg = SimConfig::defaults();
    QString error;
    // Comes before the file is loaded, so that --config is read over it; the block for both
    // options then settles the number of profiles again.
    if (parser.isSet(profilesOpt))
        cfg = SimConfig::withProfiles(parser.value(profilesOpt).toInt());
    if (parser.isSet(configOpt) && !SimConfig::load(parser.value(configOpt), &cfg, &error))
        return fail(parser.value(configOpt) + QStringLiteral(": ") + error);
    // With both options the file supplies the profiles and --profiles their number. A file with 2
    // profiles and --profiles 4 keeps its own 0 and 1 and takes entries 2 and 3 from the default
    // set; with --profiles 1 it keeps just its first.
    if (parser.isSet(configOpt) && parser.isSet(profilesOpt)) {
        // Text that is no number reads as 0 and is raised to 1, so n - 1 below is never negative.
        const int n = qMax(1, parser.value(profilesOpt).toInt());
        const SimConfig more = SimConfig::withProfiles(n);
        cfg.profiles.resize(qMin(n, int(cfg.profiles.size())));
        for (int i = int(cfg.profiles.size()); i < n; ++i)
            cfg.profiles.append(more.profiles[i]);
        // The file may have selected a profile that was just cut off: index 3 with n = 2 becomes
        // 1.
        cfg.currentProfile = qMin(cfg.currentProfile, n - 1);
    }
    // Applied after the file, so the player's identity replaces the one loaded from it.
    if (parser.isSet(playerOpt)) {
        const int n = parser.value(playerOpt).toInt();
        if (n < 1 || n > 4)
            return fail(QStringLiteral("--player takes 1 to 4"));
        cfg.productId = quint16(n);
        cfg.productName = "ZELTA P" + QByteArray::number(n);
    }
    // Placed after every option that changes the configuration, so the JSON shows the merged
    // result, and before the link is opened, so no port is needed.
    if (parser.isSet(dumpOpt)) {
        std::fputs(cfg.toJson().constData(), stdout);
        return 0;
    }

    QList<SimFaultSpec> faults;
    for (const QString &f : parser.values(faultOpt)) {
        SimFaultSpec fault;
        if (!simParseFault(f, &fault, &error))
            return fail(error);
        faults.append(fault);
    }
    // Either --seed or a hostile entry among the --fault options turns the mode on.
    const bool hostile = parser.isSet(seedOpt) ||
                         std::any_of(faults.begin(), faults.end(), [](const SimFaultSpec &f) {
                             return f.kind == SimFault::Hostile;
                         });
    // Must be appended last: the faults are set in list order, so this entry with its seed follows
    // a hostile one from --fault, and the seed printed further down is read from faults.last().
    // Without --seed a random one is drawn.
    if (hostile) {
        SimFaultSpec fault;
        fault.kind = SimFault::Hostile;
        fault.seed = parser.isSet(seedOpt) ? parser.value(seedOpt).toUInt()
                                           : QRandomGenerator::global()->generate();
        faults.append(fault);
    }

    SimLink link(cfg);
    if (parser.isSet(ttyOpt)) {
        // The app's side of a real link is the system's: its rights, and who holds it.
        if (parser.isSet(busyOpt) || parser.isSet(lockedOpt) || parser.isSet(linkOpt))
            return fail(QStringLiteral("--busy, --no-permission and --link are for a "
                                       "pseudo-terminal; a real port's side is the system's"));
        // Without --gadget the second value is an empty string.
        link.useDevice({parser.value(ttyOpt), parser.value(gadgetOpt)});
    } else if (parser.isSet(gadgetOpt)) {
        return fail(QStringLiteral("--gadget goes with --tty"));
    }
    // Device, boot options and port mode are all set before open().
    SimBootOptions boot;
    boot.mediaFolder = parser.value(mediaOpt);
    boot.wipeOnFlash = parser.isSet(wipeOpt);
    link.setBootOptions(boot);
    // Busy wins when both --busy and --no-permission are given.
    if (parser.isSet(busyOpt))
        link.setPortMode(SimPortMode::Busy);
    else if (parser.isSet(lockedOpt))
        link.setPortMode(SimPortMode::NoPermission);
    if (!link.open(&error))
        return fail((parser.isSet(ttyOpt) ? QString() : QStringLiteral("no pseudo-terminal: ")) +
                    error);
    // A pty has a path only once it is open, so the symbolic link can be made no earlier.
    if (parser.isSet(linkOpt))
        link.setStablePath(parser.value(linkOpt));
    // Has to stay ahead of every other say(): the notes, the hostile seed and the ready line share
    // stdout, and readers take the first line as the path. The link is preferred because it stays
    // the same when a replug brings a new pty.
    say(link.stablePath().isEmpty() ? link.devicePath() : link.stablePath());
    link.act([&](SimEngine &e) {
        e.setNoteSink([](const QString &n) { say(QStringLiteral("gun: ") + n); });
        for (const SimFaultSpec &f : faults)
            e.setFault(f);
        // A person trying the IR test wants to see points move without typing anything.
        e.setIrMotion(true);
        e.setIrInterval(DefaultIrMs);
    });
    // The printed seed can be given to --seed to start another run with the same one.
    if (hostile)
        say(QStringLiteral("hostile mode, seed %1").arg(faults.last().seed));
    QObject::connect(&link, &SimLink::vanished, [] { say(QStringLiteral("gun: unplugged")); });
    // The path is asked for when the signal arrives, not when it is connected, since the gun may
    // come back on another pty.
    QObject::connect(&link, &SimLink::flashed,
                     [&link] { say(QStringLiteral("gun: back at %1").arg(link.devicePath())); });

    SimCli cli(link);
    // Holds the start of a line whose end has not been read yet.
    QByteArray pending;
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    // Refers to main's local variables, which is sound because they live until exec() has
    // returned.
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char buf[1024];
        // Takes what is there, up to 1024 bytes; the notifier fires again while more is waiting.
        const ssize_t n = ::read(STDIN_FILENO, buf, sizeof buf);
        if (n <= 0) {
            // No more input (or none: /dev/null): the gun stays until it is stopped.
            input.setEnabled(false);
            return;
        }
        pending.append(buf, int(n));
        int nl;
        // One read can hold part of a line or several. "sta" followed by "tus\nhelp\n" runs
        // "status", then "help", and leaves the buffer empty.
        while ((nl = pending.indexOf('\n')) >= 0) {
            const QString line = QString::fromLocal8Bit(pending.left(nl));
            pending.remove(0, nl + 1);
            bool quit = false;
            say(cli.run(line, &quit));
            // quit() just tells the event loop to end, so complete lines already in the buffer
            // still run and print their answers.
            if (quit)
                QCoreApplication::quit();
        }
    });
    say(QStringLiteral("Substitute ZELTA ready; type 'help' for commands."));
    return app.exec();
}
