// usbvm-user: what the app makes of a gun's port, run as whatever user the test starts it as
// (setpriv): the doctor's verdict of the port, or the app's own open of it. Prints one line:
//   usbvm-user verdict /dev/ttyACM0   -> "verdict: ZELTA ocupada | <the busy notice's text>"
//   usbvm-user open /dev/ttyACM0      -> "open: ok" or
//                                        "open: failed | <title> | <text> | <advice>"

#include "appserial.h"
#include "modaldialogs.h"
#include "openfailure.h"
#include "portsource.h"
#include "portverdicts.h"

#include <QApplication>
#include <QMessageBox>
#include <cstdio>

namespace {

int verdict(const QString &location)
{
    const QList<PortFinding> findings =
        PortVerdicts::judge(PortSources::systemPorts(), PortVerdicts::probe, {});
    for (const PortFinding &f : findings) {
        if (f.port.systemLocation != location)
            continue;
        QString line = QStringLiteral("verdict: ") + PortVerdicts::verdictText(f.verdict);
        if (f.verdict == PortVerdict::GunBusy)
            line += QStringLiteral(" | ") +
                    PortOpenFailure::message(PortOpenFailure::Cause::Busy, f.port.portName, f.held)
                        .text;
        std::printf("%s\n", qPrintable(line.replace(QLatin1Char('\n'), QLatin1Char(' '))));
        return 0;
    }
    std::printf("verdict: not listed\n");
    return 1;
}

int open(const QString &location)
{
    AppSerial serial;
    serial.setPortSource(PortSources::systemPorts);
    serial.SearchPorts();
    QString entry;
    for (const PortInfo &p : std::as_const(serial.portsList))
        if (p.systemLocation == location)
            entry = AppSerial::PortEntryText(p);
    if (entry.isEmpty()) {
        std::printf("open: not listed\n");
        return 1;
    }
    QString box;
    ModalDialogs::answerNextModal(
        [&box](QWidget *w) {
            if (auto *m = qobject_cast<QMessageBox *>(w)) {
                box = m->windowTitle() + QStringLiteral(" | ") + m->text() + QStringLiteral(" | ") +
                      m->informativeText();
                m->accept();
            }
        },
        20000);
    const bool ok = serial.GetSettings(entry);
    QString line = ok ? QStringLiteral("open: ok") : QStringLiteral("open: failed | ") + box;
    std::printf("%s\n", qPrintable(line.replace(QLatin1Char('\n'), QLatin1Char(' '))));
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3 ||
        (args[1] != QLatin1String("verdict") && args[1] != QLatin1String("open"))) {
        std::fprintf(stderr, "usage: usbvm-user verdict|open DEVICE\n");
        return 2;
    }
    return args[1] == QLatin1String("verdict") ? verdict(args[2]) : open(args[2]);
}
