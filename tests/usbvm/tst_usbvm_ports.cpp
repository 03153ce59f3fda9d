// The gun as the system shows it, through the kernel's own USB stack in the test VM: listed
// by its USB vendor with its identity, its udev properties and rights, and what the app says
// when another program holds its port or this user may not open it.

#include "appdiagnosiswindow.h"
#include "openfailure.h"
#include "pluggedgun.h"
#include "portholders.h"
#include "portsource.h"
#include "portverdicts.h"
#include "terminalprogram.h"
#include "testmain.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QTest>
#include <unistd.h>

namespace {

PortInfo listed(const QString &location)
{
    for (const PortInfo &p : PortSources::systemPorts())
        if (p.systemLocation == location)
            return p;
    return {};
}

// setpriv's arguments that run a program as the unprivileged user, with `groups` or none.
QStringList asUser(const QString &groups)
{
    QStringList args{QStringLiteral("--reuid=nobody"), QStringLiteral("--regid=nogroup")};
    args << (groups.isEmpty() ? QStringLiteral("--clear-groups")
                              : QStringLiteral("--groups=") + groups);
    return args;
}

// Runs usbvm-user (as root, or as the user with `groups`) and returns the line it printed.
QString userSays(bool root, const QString &groups, const QString &mode, const QString &device)
{
    QProcess p;
    const QStringList tail{QStringLiteral(USBVM_USER), mode, device};
    if (root)
        p.start(tail.first(), tail.mid(1));
    else
        p.start(QStringLiteral("setpriv"), asUser(groups) + tail);
    if (!p.waitForFinished(60000))
        return QStringLiteral("(usbvm-user did not finish)");
    const QString err = QString::fromLocal8Bit(p.readAllStandardError()).trimmed();
    if (!err.isEmpty())
        qInfo("usbvm-user: %s", qPrintable(err));
    // The app's own console lines come first; the answer is the last line.
    const QStringList lines =
        QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed().split(QLatin1Char('\n'));
    return lines.last();
}

} // namespace

class UsbVmPortsTests : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (!QFileInfo::exists(QStringLiteral("/sys/kernel/config/usb_gadget")) ||
            QDir(QStringLiteral("/sys/class/udc")).isEmpty())
            QFAIL("not in the USB test VM: run it through tests/usbvm/run-vm (ctest -L usbvm)");
    }

    void listedAsZeltaWithItsIdentity()
    {
        PluggedGun p(QStringLiteral("listed"), 3, "ZV-LIST");
        QVERIFY2(p.isReady(), qPrintable(p.problem()));
        const PortInfo port = listed(p.hostTty());
        QCOMPARE(port.systemLocation, p.hostTty());
        QVERIFY(PortSources::isGun(port));
        QCOMPARE(port.productId, quint16(3));
        QCOMPARE(port.productName, QStringLiteral("ZELTA P3"));
        QCOMPARE(PortVerdicts::identityText(port), QStringLiteral("ZELTA P3 · id 0x0003"));
        const QList<PortFinding> found =
            PortVerdicts::judge({port}, PortVerdicts::probe, QString());
        QCOMPARE(found.size(), 1);
        QCOMPARE(PortVerdicts::verdictText(found.first().verdict), QStringLiteral("ZELTA"));
    }

    void twoGunsWithOneIdentityClash()
    {
        PluggedGun a(QStringLiteral("clash-a"), 1, "ZV-A");
        PluggedGun b(QStringLiteral("clash-b"), 1, "ZV-B");
        QVERIFY2(a.isReady() && b.isReady(), qPrintable(a.problem() + b.problem()));
        QVERIFY(a.hostTty() != b.hostTty());
        QList<PortInfo> guns;
        for (const PortInfo &port : PortSources::systemPorts())
            if (PortSources::isGun(port))
                guns.append(port);
        QCOMPARE(guns.size(), 2);
        const QList<PortVerdicts::IdentityClash> clashes = PortVerdicts::clashes(guns);
        QCOMPARE(clashes.size(), 1);
        QCOMPARE(clashes.first().count, 2);
        QCOMPARE(PortVerdicts::clashText(clashes.first()),
                 QStringLiteral("Dos pistolas se presentan como «ZELTA P1»: los juegos las "
                                "confunden. Conectá una y cambiale el identificador a P2"));
        // The diagnosis window, looking at the system's ports as it does for a player.
        AppDiagnosisWindow doctor{DoctorSources()};
        QVERIFY2(doctor.notices().contains(QStringLiteral("doctorClash")),
                 qPrintable(doctor.notices().join(QLatin1Char(' '))));
    }

    // The package's rule as the real udevd applies it to the gun's tty.
    void udevRuleApplied()
    {
        PluggedGun p(QStringLiteral("udev"), 1, "ZV-UDEV");
        QVERIFY2(p.isReady(), qPrintable(p.problem()));
        const QString props = UsbVm::udevInfo(p.hostTty(), true);
        for (const char *expected : {"ID_VENDOR_ID=f143", "ID_MODEL_ID=0001",
                                     "ID_MM_DEVICE_IGNORE=1", "ID_SERIAL_SHORT=ZV-UDEV"})
            QVERIFY2(props.contains(QLatin1String(expected)), qPrintable(props));
        QVERIFY2(props.contains(QRegularExpression(QStringLiteral("\\nTAGS=[^\\n]*:uaccess:"))),
                 qPrintable(props));
        const QString byId = QStringLiteral("/dev/serial/by-id/usb-Corvanta_ZELTA_P1_ZV-UDEV-if00");
        QCOMPARE(QFileInfo(byId).canonicalFilePath(), p.hostTty());
        const QFileInfo node(p.hostTty());
        QCOMPARE(node.group(), QStringLiteral("dialout"));
        QCOMPARE(node.permissions() & ~(QFile::ReadUser | QFile::WriteUser),
                 QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup);
    }

    void busyWithPicocom_data()
    {
        QTest::addColumn<bool>("root");
        QTest::newRow("root") << true;
        QTest::newRow("user") << false;
    }

    // Terminal programs take no lock the app sees, and root passes an exclusive open: only the
    // system's list of open descriptors shows picocom holding the port.
    void busyWithPicocom()
    {
        QFETCH(bool, root);
        PluggedGun p(QStringLiteral("busy"), 1, "ZV-BUSY");
        QVERIFY2(p.isReady(), qPrintable(p.problem()));
        TerminalProgram picocom(p.hostTty(),
                                root ? QStringList() : asUser(QStringLiteral("dialout")));
        QTRY_VERIFY_WITH_TIMEOUT(picocom.holds(p.hostTty()), 10000);
        const QString named =
            QStringLiteral("picocom (PID %1) tiene abierto el puerto.").arg(picocom.pid());
        const QString groups = QStringLiteral("dialout");
        QCOMPARE(userSays(root, groups, QStringLiteral("verdict"), p.hostTty()),
                 QStringLiteral("verdict: ZELTA ocupada | ") + named +
                     QStringLiteral("  Cerralo y probá seleccionar el puerto de nuevo."));
        const QString open = userSays(root, groups, QStringLiteral("open"), p.hostTty());
        QVERIFY2(open.startsWith(
                     QStringLiteral("open: failed | ¡El puerto serie ya está en uso! | ") + named),
                 qPrintable(open));
        // Nothing of the app's reached the gun: picocom would have had half of the replies.
        QVERIFY(p.gun->received().isEmpty());
    }

    // Root may open a tty another program holds exclusively (the substitute gun's --busy, a
    // serial monitor): the doctor and the open ask the tty instead of trusting the open.
    void exclusiveHoldIsBusyToRootToo()
    {
        QCOMPARE(::geteuid(), uid_t(0));
        SimGun held;
        held.setPortMode(SimPortMode::Busy);
        const PortInfo port = PortSources::simulatedPort(held.devicePath());
        QCOMPARE(PortVerdicts::probe(port), ProbeResult::Busy);
        qputenv("ZELTA_SIM_PORTS", held.devicePath().toLocal8Bit()); // the app lists it
        const auto unset = qScopeGuard([] { qunsetenv("ZELTA_SIM_PORTS"); });
        QCOMPARE(userSays(true, QString(), QStringLiteral("open"), held.devicePath())
                     .section(QStringLiteral(" | "), 0, 1),
                 QStringLiteral("open: failed | ¡El puerto serie ya está en uso!"));
        QVERIFY(held.received().isEmpty());
    }

    void noPermissionThenGroup()
    {
        PluggedGun p(QStringLiteral("rights"), 1, "ZV-RIGHTS");
        QVERIFY2(p.isReady(), qPrintable(p.problem()));
        QCOMPARE(userSays(false, QString(), QStringLiteral("verdict"), p.hostTty()),
                 QStringLiteral("verdict: ZELTA sin permiso"));
        const QString refused = userSays(false, QString(), QStringLiteral("open"), p.hostTty());
        QVERIFY2(refused.startsWith(
                     QStringLiteral("open: failed | Sin permiso para usar el puerto serie")),
                 qPrintable(refused));
        QVERIFY2(refused.contains(QLatin1String(PortOpenFailure::dialoutCommand)),
                 qPrintable(refused));
        // In the port's group, the same user connects and downloads the gun's settings.
        QCOMPARE(userSays(false, QStringLiteral("dialout"), QStringLiteral("verdict"), p.hostTty()),
                 QStringLiteral("verdict: ZELTA"));
        QCOMPARE(userSays(false, QStringLiteral("dialout"), QStringLiteral("open"), p.hostTty()),
                 QStringLiteral("open: ok"));
    }
};

ZELTA_TEST_MAIN(UsbVmPortsTests)
#include "tst_usbvm_ports.moc"
