// Who else holds a gun's port: terminal programs take no lock the app could see, so the doctor
// and the app's own open ask the system which programs have the tty open. The substitute gun
// in a process of its own serves its pty's other side: that is the gun, not a holder.
#include "doctorfixture.h"
#include "doctortests.h"

#include "appserial.h"
#include "modaldialogs.h"
#include "openfailure.h"
#include "portholders.h"
#include "portverdicts.h"
#include "terminalprogram.h"
#include "testmain.h"

#include <QMessageBox>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

Q_DECLARE_METATYPE(PortHolders::Finding)

class HolderTests : public QObject
{
    Q_OBJECT

private slots:
    void describe_data()
    {
        QTest::addColumn<PortHolders::Finding>("finding");
        QTest::addColumn<QString>("text");
        PortHolders::Finding none;
        none.known = none.complete = true;
        PortHolders::Finding one = none;
        one.holders = {{1234, QStringLiteral("picocom")}};
        PortHolders::Finding two = none;
        two.holders = {{1234, QStringLiteral("picocom")}, {77, QStringLiteral("minicom")}};
        PortHolders::Finding unseen = none;
        unseen.complete = false;
        PortHolders::Finding exclusive = none;
        exclusive.exclusive = true;
        QTest::newRow("nobody") << none << QString();
        QTest::newRow("one program")
            << one << QStringLiteral("picocom (PID 1234) tiene abierto el puerto.");
        QTest::newRow("two programs")
            << two
            << QStringLiteral("picocom (PID 1234) y minicom (PID 77) tienen abierto el puerto.");
        QTest::newRow("other users' programs unseen")
            << unseen
            << QStringLiteral("No se puede saber qué programa tiene abierto el puerto: tu "
                              "usuario no puede ver los programas de otros usuarios.");
        QTest::newRow("exclusive, holder not listed") << exclusive << QString();
        QTest::newRow("a system that cannot tell") << PortHolders::Finding() << QString();
    }
    void describe()
    {
        QFETCH(PortHolders::Finding, finding);
        QFETCH(QString, text);
        QCOMPARE(PortHolders::describe(finding), text);
        // A busy box names the program instead of guessing at one.
        const QString box = PortOpenFailure::message(PortOpenFailure::Cause::Busy,
                                                     QStringLiteral("ttyACM0"), finding)
                                .text;
        QVERIFY2(box.startsWith(text), qPrintable(box));
        QCOMPARE(box.contains(QStringLiteral("monitor serie del IDE de Arduino")),
                 finding.holders.isEmpty());
    }

    void terminalProgramMakesTheGunBusy()
    {
        if (!TerminalProgram::available())
            QSKIP("picocom is not installed (scripts/install-deps installs it)");
        auto gun = gunPresenting(1, "ZELTA P1");
        const QString path = gun->devicePath();
        QVERIFY(PortHolders::find(path).holders.isEmpty());
        TerminalProgram picocom(path);
        QTRY_VERIFY(picocom.holds(path));
        const QString named =
            QStringLiteral("picocom (PID %1) tiene abierto el puerto.").arg(picocom.pid());

        // The doctor: busy, though the port opens (picocom set no exclusive mode).
        const QList<PortFinding> found =
            PortVerdicts::judge({PortSources::simulatedPort(path)}, PortVerdicts::probe, QString());
        QCOMPARE(found.size(), 1);
        QCOMPARE(PortVerdicts::verdictText(found.first().verdict), QStringLiteral("ZELTA ocupada"));
        QCOMPARE(PortHolders::describe(found.first().held), named);

        // The app's own open refuses to share the gun, and says who has it.
        AppSerial serial;
        serial.setPortSource([path] { return QList<PortInfo>{PortSources::simulatedPort(path)}; });
        serial.SearchPorts();
        QString text;
        ModalDialogs::clickNextMessageBox(QMessageBox::Ok, &text);
        QVERIFY(!serial.GetSettings(AppSerial::PortEntryText(serial.portsList.first())));
        QVERIFY2(text.startsWith(named), qPrintable(text));
        QVERIFY(!serial.port.isOpen());
        QVERIFY(gun->received().isEmpty());
    }

    // zelta-gun-sim holds both sides of its pty (the master, and the slave so that the app's
    // close is no hang-up): it is the gun, and the port is free.
    void gunInItsOwnProcessIsNoHolder()
    {
        QProcess sim;
        // Its USB identity is published in a folder of its own: killed, it cannot withdraw it,
        // and a descriptor left in this program's folder would list a gun for the tests after
        // this one as soon as another program is given the same pty.
        QTemporaryDir usb;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("ZELTA_SIM_USB"), usb.path());
        sim.setProcessEnvironment(env);
        sim.start(QStringLiteral(ZELTA_GUN_SIM), QStringList());
        QVERIFY(sim.waitForReadyRead(10000));
        const QString path = QString::fromLocal8Bit(sim.readLine()).trimmed();
        QVERIFY2(path.startsWith(QStringLiteral("/dev/pts/")), qPrintable(path));
        const PortHolders::Finding held = PortHolders::find(path);
        sim.kill();
        sim.waitForFinished();
        QVERIFY(held.holders.isEmpty());
    }
};

int runHolderTests(int argc, char **argv)
{
    HolderTests t;
    return ZeltaTest::exec(&t, argc, argv);
}

#include "holdertests.moc"
