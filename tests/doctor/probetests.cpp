// When the diagnosis window tries to open a gun's port: only when the port is new to it or the
// user asks (opening it, «Actualizar»). Opening a port on every scan would make another
// program, or a second copy of the app, find the gun busy at that moment. And the table is
// sized once, after its rows are in.
#include "connectwindow.h"
#include "doctorfixture.h"
#include "doctortests.h"

#include "appdiagnosiswindow.h"
#include "portsource.h"
#include "testmain.h"

#include <QFontMetrics>
#include <QHash>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace {

PortInfo fakeGun(int n, const QString &description = QStringLiteral("ZELTA"))
{
    PortInfo p;
    p.portName = p.systemLocation = QStringLiteral("/dev/ttyFAKE%1").arg(n);
    p.description = description;
    p.hasVendor = p.hasProduct = true;
    p.vendorId = PortSources::gunVendorId;
    p.productId = quint16(0x0D10 + n);
    p.productName = QStringLiteral("ZELTA P%1").arg(n);
    return p;
}

QString verdictOf(const AppDiagnosisWindow &window, const QString &port)
{
    for (int row = 0; row < window.portsTable->rowCount(); ++row)
        if (window.portsTable->item(row, 0)->text() == port)
            return window.portsTable->item(row, 4)->text();
    return {};
}

QPushButton *refreshButton(const QWidget &window)
{
    for (QPushButton *b : window.findChildren<QPushButton *>())
        if (b->text() == QStringLiteral("Actualizar"))
            return b;
    return nullptr;
}

} // namespace

class ProbeTests : public QObject
{
    Q_OBJECT

private slots:
    void portsAreTriedWhenTheyAppearOrWhenAsked()
    {
        QList<PortInfo> listed{fakeGun(1), fakeGun(2)};
        QHash<QString, int> tries;
        DoctorSources sources;
        sources.ports = [&] {
            return listed;
        };
        sources.probe = [&](const PortInfo &port) {
            ++tries[port.systemLocation];
            return ProbeResult::Free;
        };
        sources.volumes = [] {
            return QList<VolumeInfo>{};
        };
        AppDiagnosisWindow window(sources);
        const QString one = listed[0].systemLocation, two = listed[1].systemLocation;
        QCOMPARE(tries.value(one), 1);
        QCOMPARE(tries.value(two), 1);

        // Scans that list the same ports try none of them again.
        for (int i = 0; i < 3; ++i)
            window.portsChanged();
        QCOMPARE(tries.value(one), 1);
        QCOMPARE(tries.value(two), 1);

        // A port that appears is tried, once.
        listed.append(fakeGun(3));
        const QString three = listed[2].systemLocation;
        window.portsChanged();
        window.portsChanged();
        QCOMPARE(tries.value(three), 1);
        QCOMPARE(tries.value(one), 1);

        // «Actualizar» tries every gun.
        QPushButton *refresh = refreshButton(window);
        QVERIFY(refresh);
        refresh->click();
        QCOMPARE(tries.value(one), 2);
        QCOMPARE(tries.value(two), 2);
        QCOMPARE(tries.value(three), 2);

        // A gun unplugged and plugged in again is new again.
        listed.removeAt(1);
        window.portsChanged();
        listed.append(fakeGun(2));
        window.portsChanged();
        QCOMPARE(tries.value(two), 3);
        QCOMPARE(tries.value(one), 2);
        QCOMPARE(window.portsTable->rowCount(), 3);
    }

    void aGunTakenMeanwhileShowsOnlyWhenAsked()
    {
        // With the real probe: the gun's port is opened when the window opens, not again on
        // the scans that follow; then another program takes it.
        auto gun = gunPresenting(0x0D10, "ZELTA P1");
        DoctorSources sources;
        sources.ports = [&] {
            return QList<PortInfo>{PortSources::simulatedPort(gun->devicePath())};
        };
        sources.volumes = [] {
            return QList<VolumeInfo>{};
        };
        AppDiagnosisWindow window(sources);
        QCOMPARE(verdictOf(window, gun->devicePath()), QStringLiteral("ZELTA"));
        gun->setPortMode(SimPortMode::Busy);
        window.portsChanged();
        QCOMPARE(verdictOf(window, gun->devicePath()), QStringLiteral("ZELTA"));
        refreshButton(window)->click();
        QCOMPARE(verdictOf(window, gun->devicePath()), QStringLiteral("ZELTA ocupada"));
        QVERIFY(window.notices().contains(QStringLiteral("doctorBusy")));
    }

    void theWindowsScanDoesNotOpenTheDoctorsPorts()
    {
        // The main window's periodic scan reaches the open doctor as a change of the list.
        auto gun = gunPresenting(0x0D10, "ZELTA P1");
        SimPortsEnv env(gun->devicePath());
        guiWindow w;
        const WindowDriver d(w);
        d.aliveTimer().stop();
        auto *selector = w.findChild<QComboBox *>(QStringLiteral("comPortSelector"));
        QVERIFY(rescanUntil(w, [&] { return deviceEntryIndex(selector, gun->devicePath()) > 0; }));
        d.DoctorOpen();
        AppDiagnosisWindow *doctor = d.doctorWindow();
        QVERIFY(doctor);
        QCOMPARE(verdictOf(*doctor, gun->devicePath()), QStringLiteral("ZELTA"));
        gun->setPortMode(SimPortMode::Busy);
        int scans = 0;
        QVERIFY(rescanUntil(w, [&] { return d.portScanFuture().isFinished() && ++scans > 3; }));
        QCOMPARE(verdictOf(*doctor, gun->devicePath()), QStringLiteral("ZELTA"));
        // Opening it again is asking.
        doctor->hide();
        d.DoctorOpen();
        QCOMPARE(verdictOf(*doctor, gun->devicePath()), QStringLiteral("ZELTA ocupada"));
    }

    void columnsFitTheirLongestTextInOnePass()
    {
        QList<PortInfo> listed;
        for (int i = 0; i < 32; ++i)
            listed.append(fakeGun(i, QStringLiteral("ZELTA simulada %1").arg(i)));
        DoctorSources sources;
        sources.ports = [&] {
            return listed;
        };
        sources.probe = [](const PortInfo &) {
            return ProbeResult::Free;
        };
        sources.volumes = [] {
            return QList<VolumeInfo>{};
        };
        AppDiagnosisWindow window(sources);
        QCOMPARE(window.portsTable->rowCount(), 32);
        const auto fits = [&window](int column) {
            const QFontMetrics metrics(window.portsTable->font());
            int widest = 0;
            for (int row = 0; row < window.portsTable->rowCount(); ++row)
                widest =
                    qMax(widest,
                         metrics.horizontalAdvance(window.portsTable->item(row, column)->text()));
            return window.portsTable->columnWidth(column) >= widest;
        };
        for (int column = 0; column < 4; ++column)
            QVERIFY2(fits(column), qPrintable(QString::number(column)));

        // A longer text on a later scan widens its column.
        listed[5].description = QStringLiteral("Un dispositivo con una descripción muy, muy larga");
        window.portsChanged();
        QVERIFY(fits(3));
        QCOMPARE(window.portsTable->item(5, 3)->text(), listed[5].description);
    }
};

int runProbeTests(int argc, char **argv)
{
    ProbeTests t;
    return ZeltaTest::exec(&t, argc, argv);
}

#include "probetests.moc"
