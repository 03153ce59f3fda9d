/*
 * Turns a typed line into calls on the simulated gun and returns the text to print. run() splits
 * the line into words and either acts itself or passes them to the method for that group of
 * commands. Changes to the gun's state go through link.act(), which lends the engine to a lambda,
 * while unplug, replug and bootloader are asked of the link. An empty answer means there is
 * nothing to say, and a line that matches no command form ends at the usage text. The --fault
 * option shares simParseFault(), so both places take the same syntax.
 */
#include "simcli.h"

#include "simfaults.h"
#include "simlink.h"
#include "simlive.h"

#include <QTextStream>

namespace {

// The position is the button's ID, from trigger = 0 to home = 13, so a new name goes at the end or
// the IDs after it shift.
const char *const buttonNames[] = {"trigger", "a",    "b",     "start", "select",   "c",    "up",
                                   "down",    "left", "right", "pedal", "altpedal", "pump", "home"};

// A number is returned as it is, even one without a name here, so that IDs beyond 13 can be tried;
// callers refuse what lies outside 0-255. An unknown name gives -1, which they refuse too.
int buttonId(const QString &w)
{
    bool ok = false;
    const int n = w.toInt(&ok);
    if (ok)
        return n;
    for (int i = 0; i < int(sizeof buttonNames / sizeof *buttonNames); ++i) {
        if (w.compare(QLatin1String(buttonNames[i]), Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

// Reads n whole numbers starting at word `from`; words after them are ignored. Values are appended
// while reading, so after a failure the list may hold some of them, and callers use it only when
// this returns true.
bool ints(const QStringList &w, int from, int n, QList<int> *out)
{
    if (w.size() < from + n)
        return false;
    for (int i = from; i < from + n; ++i) {
        bool ok = false;
        // Base 0 goes by the prefix: 0x1F is 31, and a leading zero means octal, so 010 is 8.
        out->append(w[i].toInt(&ok, 0));
        if (!ok)
            return false;
    }
    return true;
}

const QString usage = QStringLiteral("?? %1 (type 'help')");

} // namespace

// Apart from the fault names, this text is kept by hand, so a command added to run() has to be
// added here too.
QString SimCli::help()
{
    return QStringLiteral(
               "Buttons: press|release|click ID   (0-13 or trigger a b start select c up down "
               "left\n"
               "           right pedal altpedal pump home; while calibrating the trigger steps "
               "on,\n"
               "           a/b restart and c cancels)\n"
               "stick X Y           analog stick, raw 12-bit (2048 2048 is the centre)\n"
               "temp C              temperature in degrees (125: sensor failure)\n"
               "profile P           the gun switches to profile P itself\n"
               "pedal on|off        a wireless pedal is switched on (it pairs if the gun is "
               "pairing)\n"
               "pedal press left|right|both|none\n"
               "pedal pair|forget|state N\n"
               "attach none|nunchuk|grip   plug something into the accessory port\n"
               "attach stick X Y | attach buttons BITS\n"
               "camera-fail | i2c-fail | error CODE\n"
               "ir start [MS] | ir stop | ir send | ir points X1 Y1 ... X6 Y6\n"
               "cali stage N | cali value TYPE V | cali result TOP BTM LFT RHT TLLED TRLED\n"
               "wipe                the gun wipes its memory and says so\n"
               "tap ID MS | tap stop   press and release ID in turn every MS ms, even through "
               "a save\n"
               "raw HEX             send raw bytes, e.g. raw 9003\n"
               "fault NAME[:CMD[:COUNT]] | fault clear\n"
               "status | save-config FILE.json | unplug | replug | bootloader | quit\n"
               "Faults: %1")
        .arg(simFaultNames().join(QLatin1Char(' ')));
}

// Sets *quit to true but never to false, so the caller must clear it before the call.
QString SimCli::run(const QString &line, bool *quit)
{
    const QStringList w = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (w.isEmpty())
        return QString();
    const QString cmd = w[0].toLower();
    // Shared by the tests below. ints() runs only after the command word has matched, so the list
    // is still empty when a command fills it.
    QList<int> n;
    if (cmd == QLatin1String("help"))
        return help();
    if (cmd == QLatin1String("quit") || cmd == QLatin1String("exit")) {
        *quit = true;
        return QString();
    }
    // The two flags are press and release: "press" passes true and false, "release" false and
    // true, "click" true twice.
    if (cmd == QLatin1String("press") || cmd == QLatin1String("release") ||
        cmd == QLatin1String("click"))
        return button(w, cmd != QLatin1String("release"), cmd != QLatin1String("press"));
    // A known word with missing or unreadable numbers fails this test, matches nothing further
    // down and so gets the usage text.
    if (cmd == QLatin1String("stick") && ints(w, 1, 2, &n)) {
        link.act([&](SimEngine &e) { e.moveStick(n[0], n[1]); });
        return QString();
    }
    if (cmd == QLatin1String("temp") && ints(w, 1, 1, &n)) {
        link.act([&](SimEngine &e) { e.setTemperature(n[0]); });
        return QString();
    }
    if (cmd == QLatin1String("profile") && ints(w, 1, 1, &n)) {
        link.act([&](SimEngine &e) { e.changeProfile(n[0]); });
        return QString();
    }
    if (cmd == QLatin1String("camera-fail") || cmd == QLatin1String("i2c-fail") ||
        (cmd == QLatin1String("error") && ints(w, 1, 1, &n))) {
        // n[0] is reached for "error" alone, the one case in which ints() has filled the list.
        const int code = cmd == QLatin1String("camera-fail") ? SimLive::CameraError
                         : cmd == QLatin1String("i2c-fail")  ? SimLive::PeripheralError
                                                             : n[0];
        link.act([&](SimEngine &e) { e.deviceError(code); });
        return QString();
    }
    if (cmd == QLatin1String("wipe")) {
        link.act([](SimEngine &e) { e.wipeMemory(); });
        return QString();
    }
    if (cmd == QLatin1String("tap"))
        return tap(w);
    if (cmd == QLatin1String("raw") && w.size() > 1) {
        // The words are joined first, so "raw 90 03" and "raw 9003" both send the bytes 0x90 and
        // 0x03.
        const QByteArray bytes = QByteArray::fromHex(w.mid(1).join(QString()).toLatin1());
        link.act([&](SimEngine &e) { e.sendRaw(bytes); });
        return QString();
    }
    if (cmd == QLatin1String("pedal"))
        return pedal(w);
    if (cmd == QLatin1String("attach"))
        return attachment(w);
    if (cmd == QLatin1String("ir"))
        return ir(w);
    if (cmd == QLatin1String("cali"))
        return cali(w);
    if (cmd == QLatin1String("fault"))
        return fault(w);
    if (cmd == QLatin1String("status"))
        return status();
    if (cmd == QLatin1String("save-config"))
        return saveConfig(w);
    if (cmd == QLatin1String("unplug")) {
        link.unplug();
        return QStringLiteral("unplugged");
    }
    if (cmd == QLatin1String("bootloader")) {
        // As holding the board's BOOT button while plugging it in (needs --media).
        link.enterBootloader();
        // An empty path after the request is how it shows that no drive came up.
        return link.drivePath().isEmpty()
                   ? QStringLiteral("no bootloader drive (start with --media DIR)")
                   : QStringLiteral("bootloader drive at %1").arg(link.drivePath());
    }
    if (cmd == QLatin1String("replug")) {
        // The path is read after replug() has succeeded, so the answer names the new pty.
        return link.replug() ? QStringLiteral("plugged in again at %1").arg(link.devicePath())
                             : QStringLiteral("could not make a new pty");
    }
    return usage.arg(line.trimmed());
}

QString SimCli::button(const QStringList &w, bool press, bool release)
{
    const int id = w.size() > 1 ? buttonId(w[1]) : -1;
    // Also catches a missing or unknown button, for which id is -1.
    if (id < 0 || id > 255)
        return usage.arg(w.join(QLatin1Char(' ')));
    // Press comes before release inside one act(), so a click reaches the engine as a pair in that
    // order.
    link.act([&](SimEngine &e) {
        if (press)
            e.pressButton(id);
        if (release)
            e.releaseButton(id);
    });
    return QString();
}

QString SimCli::tap(const QStringList &w)
{
    // value() gives an empty string for a missing word, so a bare "tap" goes on to the usage text
    // instead of reading past the list.
    if (w.value(1).compare(QLatin1String("stop"), Qt::CaseInsensitive) == 0) {
        link.act([](SimEngine &e) { e.setPressInterval(0, 0); });
        return QStringLiteral("tapping stopped");
    }
    const int id = w.size() > 2 ? buttonId(w[1]) : -1;
    bool ok = false;
    const int ms = w.value(2).toInt(&ok);
    // An interval of 0 is refused because that is the value "tap stop" uses to end the tapping.
    if (id < 0 || id > 255 || !ok || ms <= 0)
        return usage.arg(w.join(QLatin1Char(' ')));
    link.act([&](SimEngine &e) { e.setPressInterval(ms, id); });
    return QStringLiteral("tapping button %1 every %2 ms").arg(id).arg(ms);
}

QString SimCli::pedal(const QStringList &w)
{
    const QString what = w.value(1).toLower();
    const QString side = w.value(2).toLower();
    QList<int> n;
    // The branches only choose the action; the single act() at the end runs it. Some of the
    // lambdas refer to n and side, so the function must not be kept after this method returns.
    std::function<void(SimEngine &)> f;
    if (what == QLatin1String("on"))
        f = [](SimEngine &e) {
            e.accessories().pedalPowerOn(e.now());
        };
    else if (what == QLatin1String("off"))
        f = [](SimEngine &e) {
            e.accessories().pedalPowerOff();
        };
    else if (what == QLatin1String("pair"))
        f = [](SimEngine &e) {
            e.accessories().pair(e.now());
        };
    else if (what == QLatin1String("forget"))
        f = [](SimEngine &e) {
            e.accessories().forget();
        };
    else if (what == QLatin1String("state") && ints(w, 2, 1, &n))
        f = [&](SimEngine &e) {
            e.accessories().setRawPedalState(n[0]);
        };
    else if (what == QLatin1String("press"))
        f = [&](SimEngine &e) {
            // The two sides replace the earlier state rather than add to it: "left" after "right"
            // leaves only the left pedal down, and "none", like a word not known here, lets go of
            // both.
            const bool both = side == QLatin1String("both");
            e.accessories().pressPedals(both || side == QLatin1String("left"),
                                        both || side == QLatin1String("right"));
        };
    else
        return usage.arg(w.join(QLatin1Char(' ')));
    link.act(f);
    return QString();
}

QString SimCli::attachment(const QStringList &w)
{
    const QString what = w.value(1).toLower();
    QList<int> n;
    if (what == QLatin1String("none") || what == QLatin1String("nunchuk") ||
        what == QLatin1String("grip")) {
        // These are the type numbers that plug() takes; 0 also centres the stick and clears the
        // buttons.
        const int type = what == QLatin1String("none")      ? 0
                         : what == QLatin1String("nunchuk") ? 1
                                                            : 2;
        link.act([&](SimEngine &e) { e.accessories().plug(type); });
    } else if (what == QLatin1String("stick") && ints(w, 2, 2, &n)) {
        link.act([&](SimEngine &e) { e.accessories().moveStick(n[0], n[1]); });
    } else if (what == QLatin1String("buttons") && ints(w, 2, 1, &n)) {
        link.act([&](SimEngine &e) { e.accessories().setButtons(n[0]); });
    } else {
        return usage.arg(w.join(QLatin1Char(' ')));
    }
    return QString();
}

QString SimCli::ir(const QStringList &w)
{
    const QString what = w.value(1).toLower();
    QList<int> n;
    if (what == QLatin1String("start")) {
        // A missing or unreadable interval falls back to 100 ms, so plain "ir start" works.
        const int ms = ints(w, 2, 1, &n) ? n[0] : 100;
        link.act([&](SimEngine &e) {
            e.setIrMotion(true);
            e.setIrInterval(ms);
        });
        return QStringLiteral("IR points every %1 ms while the app's IR test runs").arg(ms);
    }
    if (what == QLatin1String("stop")) {
        // Stops the points by setting the interval to 0 and leaves the motion setting alone.
        link.act([](SimEngine &e) { e.setIrInterval(0); });
        return QString();
    }
    if (what == QLatin1String("send")) {
        link.act([](SimEngine &e) { e.tick(); });
        return QString();
    }
    // Six X Y pairs make twelve numbers, all of them required; they keep the order typed, so p[0]
    // is X1 and p[11] is Y6.
    if (what == QLatin1String("points") && ints(w, 2, 12, &n)) {
        std::array<qint32, 12> p{};
        for (int i = 0; i < 12; ++i)
            p[size_t(i)] = n[i];
        link.act([&](SimEngine &e) {
            // The points are stored for later and also sent now, without waiting for the interval.
            e.setIrPoints(p);
            e.sendIrPoints(p);
        });
        return QString();
    }
    return usage.arg(w.join(QLatin1Char(' ')));
}

QString SimCli::cali(const QStringList &w)
{
    const QString what = w.value(1).toLower();
    QList<int> n;
    if (what == QLatin1String("stage") && ints(w, 2, 1, &n)) {
        link.act([&](SimEngine &e) { e.caliStage(n[0]); });
        return QString();
    }
    // The type is read as a whole number and the value apart from it, as it may have a fraction.
    if (what == QLatin1String("value") && ints(w, 2, 1, &n) && w.size() > 3) {
        bool ok = false;
        const double v = w[3].toDouble(&ok);
        if (!ok)
            return usage.arg(w.join(QLatin1Char(' ')));
        link.act([&](SimEngine &e) {
            // Types 5 and 6 are the two LED positions, which travel as floats. For the others the
            // fraction is cut off: "cali value 1 14.7" sends 14, while "cali value 5 497.5" sends
            // 497.5.
            if (n[0] == 5 || n[0] == 6)
                e.caliValueFloat(n[0], float(v));
            else
                e.caliValue(n[0], qint32(v));
        });
        return QString();
    }
    // Four whole numbers are words 2 to 5 and the two floats are words 6 and 7, hence at least
    // eight words, as in "cali result 14 -9 22 -17 497.5 1422.25".
    if (what == QLatin1String("result") && ints(w, 2, 4, &n) && w.size() > 7) {
        const SimCalibration::Result r{n[0], n[1], n[2], n[3], w[6].toFloat(), w[7].toFloat()};
        link.act([&](SimEngine &e) { e.setCaliResult(r); });
        return QStringLiteral("the next calibration reports these values");
    }
    return usage.arg(w.join(QLatin1Char(' ')));
}

QString SimCli::fault(const QStringList &w)
{
    // Tested first, since simParseFault() would look "clear" up as a fault name.
    if (w.value(1).toLower() == QLatin1String("clear")) {
        link.act([](SimEngine &e) { e.clearFaults(); });
        return QStringLiteral("faults cleared");
    }
    SimFaultSpec fault;
    QString error;
    if (!simParseFault(w.value(1), &fault, &error))
        return error;
    link.act([&](SimEngine &e) { e.setFault(fault); });
    return QStringLiteral("fault %1 on").arg(simFaultName(fault.kind));
}

QString SimCli::status()
{
    QString s;
    const QString path = link.devicePath();
    // s is returned right after this call, so act() has to run the lambda before it returns;
    // saveConfig() relies on the same.
    link.act([&](SimEngine &e) {
        QTextStream t(&s);
        // The current profile is an index from 0, so the last of four reads "profile 3 of 4". It
        // comes from the pending configuration, which may be ahead of the saved one.
        t << "device " << path << (e.docked() ? ", docked" : ", not docked")
          << (e.inBootloader() ? ", in bootloader" : "")
          << (e.calibrating()
                  ? QStringLiteral(", calibrating profile %1").arg(e.calibrationProfile())
                  : QString())
          << (e.testModeOn() ? ", IR test mode" : "") << "; profile " << e.pending().currentProfile
          << " of " << e.pending().profiles.size() << "; " << e.commitCount()
          << " saves; accessories " << e.accessoryStatus().toHex(' ');
    });
    return s;
}

QString SimCli::saveConfig(const QStringList &w)
{
    if (w.size() < 2)
        return usage.arg(w.join(QLatin1Char(' ')));
    SimConfig c;
    // Copies the committed configuration, so changes not yet saved on the gun stay out of the
    // file, and the file is written after the engine has been handed back.
    link.act([&](SimEngine &e) { c = e.committed(); });
    QString error;
    return c.save(w[1], &error) ? QStringLiteral("saved %1").arg(w[1]) : error;
}

// Builds the result in a local variable and assigns *out at the very end, so a failed parse leaves
// the caller's value untouched. `error` is written without a check and must not be null.
bool simParseFault(const QString &text, SimFaultSpec *out, QString *error)
{
    const QStringList parts = text.split(QLatin1Char(':'));
    SimFaultSpec fault;
    if (!simFaultFromName(parts.value(0), &fault.kind)) {
        *error = QStringLiteral("unknown fault \"%1\"; known: %2")
                     .arg(parts.value(0), simFaultNames().join(QLatin1Char(' ')));
        return false;
    }
    bool ok = true;
    // CMD may be left empty to give a count alone: "NAME::3" keeps the default command and sets
    // the count to 3, while "NAME:F0:2" means command 0xF0 and count 2.
    if (parts.size() > 1 && !parts[1].isEmpty())
        fault.command = quint8(parts[1].toUInt(&ok, 16));
    // Skipped after a bad CMD, because toInt() would overwrite ok and a valid count would hide the
    // error.
    if (ok && parts.size() > 2)
        fault.count = parts[2].toInt(&ok);
    if (!ok) {
        *error = QStringLiteral("fault: NAME[:CMD[:COUNT]], CMD in hex");
        return false;
    }
    *out = fault;
    return true;
}
