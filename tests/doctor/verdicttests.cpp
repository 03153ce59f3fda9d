// The diagnosis window's verdicts and notices for the situations a player meets, each played
// by substitute guns on ptys (busy, without permission, two presenting one identity), a pty of
// another device, and a folder standing for a bootloader drive.
#include "doctorfixture.h"
#include "doctortests.h"

#include "appdiagnosiswindow.h"
#include "appinstances.h"
#include "devicewatch.h"
#include "testmain.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <vector>

namespace {
// What one substitute gun presents, and how its port behaves when opened. The mode has a default,
// so a row such as {1, "ZELTA P1"} means a port that works normally.
struct GunSetup
{
    quint16 productId;
    QByteArray name;
    SimPortMode mode = SimPortMode::Normal;
};
using GunSetups = QList<GunSetup>;

// Listing this twice makes two guns with the same id and name, which is how the clash row is
// built.
const GunSetup playerOne{0x0D10, "ZELTA P1"};
} // namespace

Q_DECLARE_METATYPE(GunSetup)

class VerdictTests : public QObject
{
    Q_OBJECT

private slots:
    void verdicts_data()
    {
        // The first four columns set up the situation and the last two hold what the window must
        // show. Each row has to stream its values in this order and with exactly these types.
        // GunSetup is declared as a metatype above so that a list of it can be a column.
        QTest::addColumn<GunSetups>("guns");
        QTest::addColumn<bool>("otherDevice");
        QTest::addColumn<bool>("bootDrive");
        QTest::addColumn<bool>("otherCopy");
        QTest::addColumn<QStringList>("verdicts");
        QTest::addColumn<QStringList>("notices");

        // The verdict of a gun whose port can be used. Guns that clash get it too, since a clash
        // is told in a notice and not in the table.
        const QString zelta = QStringLiteral("ZELTA");
        QTest::newRow("one ZELTA") << GunSetups{playerOne} << false << false << false
                                   << QStringList{zelta} << QStringList{"doctorAllGood"};
        QTest::newRow("two ZELTAs, distinct identities")
            << GunSetups{{1, "ZELTA P1"}, {2, "ZELTA P2"}} << false << false << false
            << QStringList{zelta, zelta} << QStringList{"doctorAllGood"};
        QTest::newRow("two ZELTAs, one identity")
            << GunSetups{playerOne, playerOne} << false << false << false
            << QStringList{zelta, zelta} << QStringList{"doctorClash"};
        QTest::newRow("busy ZELTA")
            << GunSetups{{0x0D10, "ZELTA P1", SimPortMode::Busy}} << false << false << false
            << QStringList{"ZELTA ocupada"} << QStringList{"doctorBusy"};
        QTest::newRow("ZELTA without permission")
            << GunSetups{{0x0D10, "ZELTA P1", SimPortMode::NoPermission}} << false << false << false
            << QStringList{"ZELTA sin permiso"} << QStringList{"doctorNoPermission"};
        // The device is listed in the table, yet the notice is the one for no gun at all.
        QTest::newRow("another serial device")
            << GunSetups{} << true << false << false << QStringList{"Otro dispositivo"}
            << QStringList{"doctorNoGun"};
        QTest::newRow("no device at all") << GunSetups{} << false << false << false << QStringList{}
                                          << QStringList{"doctorNoGun"};
        // A bootloader drive replaces the notice about having no gun and does not add to it, as
        // the whole list is compared. The drive is no port, so the table stays empty.
        QTest::newRow("bootloader drive") << GunSetups{} << false << true << false << QStringList{}
                                          << QStringList{"doctorBootloader"};
        // The gun itself is fine, but the other copy's notice takes the place of "doctorAllGood".
        QTest::newRow("another copy of the app")
            << GunSetups{playerOne} << false << false << true << QStringList{zelta}
            << QStringList{"doctorOtherCopy"};
    }

    void verdicts()
    {
        QFETCH(GunSetups, guns);
        QFETCH(bool, otherDevice);
        QFETCH(bool, bootDrive);
        QFETCH(bool, otherCopy);
        QFETCH(QStringList, verdicts);
        QFETCH(QStringList, notices);

        // Keeps the guns alive for as long as the window may look at them. The order is that of
        // the guns column, so sims[row] and guns[row] are the same gun further down.
        std::vector<std::unique_ptr<SimGun>> sims;
        for (const GunSetup &setup : guns)
            sims.push_back(gunPresenting(setup.productId, setup.name, setup.mode));
        // Only its pty is wanted, as a device path that exists; the identity is written by hand in
        // the ports source.
        std::unique_ptr<SimGun> arduino;
        if (otherDevice)
            arduino = std::make_unique<SimGun>();
        QTemporaryDir volumes;
        // The folder is made for every row and only the info file depends on the column. The other
        // rows thus prove that a folder with this name alone does not count as a bootloader drive.
        const QString drive = volumes.filePath(QStringLiteral("RPI-RP2"));
        QDir().mkpath(drive);
        if (bootDrive) {
            QFile info(drive + QStringLiteral("/INFO_UF2.TXT"));
            QVERIFY(info.open(QIODevice::WriteOnly));
            info.write("UF2 Bootloader v3.0\nModel: Raspberry Pi RP2\n");
        }
        // The locks live in a scratch folder, so copies of the app running on this machine do not
        // count. The second object exists in every row but is only a running copy once it has
        // claimed.
        const QString locks = volumes.filePath(QStringLiteral("locks"));
        QDir().mkpath(locks);
        AppInstances mine(locks);
        AppInstances other(locks);
        QVERIFY(mine.claim());
        if (otherCopy)
            QVERIFY(other.claim());

        DoctorSources sources;
        // This lambda and the two below capture by reference, so all that they use must be
        // declared before the window and so be destroyed after it.
        sources.ports = [&] {
            QList<PortInfo> ports;
            for (const auto &sim : sims)
                ports.append(PortSources::simulatedPort(sim->devicePath()));
            // Added after the guns, so that table rows from 0 on match the guns by index.
            if (arduino) {
                PortInfo info;
                info.portName = info.systemLocation = arduino->devicePath();
                info.description = QStringLiteral("Arduino Uno");
                // The guns use vendor 0xF143. This differs, so the port must get the verdict of
                // another device.
                info.vendorId = 0x2341;
                info.hasVendor = true;
                info.productId = 0x0043;
                info.hasProduct = true;
                ports.append(info);
            }
            return ports;
        };
        // The parent folder goes in as a second volume without an info file of its own, and must
        // not cause a notice in any row.
        sources.volumes = [&] {
            return QList<VolumeInfo>{VolumeSources::folderVolume(drive),
                                     VolumeSources::folderVolume(volumes.path())};
        };
        sources.otherCopies = [&] {
            return mine.othersRunning();
        };
        AppDiagnosisWindow window(sources);

        QStringList shown;
        // Column 4 holds the verdict. The window has filled its table by the end of its
        // constructor, so no refresh is needed first.
        for (int row = 0; row < window.portsTable->rowCount(); ++row)
            shown << window.portsTable->item(row, 4)->text();
        QCOMPARE(shown, verdicts);
        // Comparing the whole list makes an extra notice fail as surely as a missing one.
        QCOMPARE(window.notices(), notices);
        // Each gun's row shows the identity it published, as the system would report it.
        for (int row = 0; row < guns.size(); ++row) {
            QCOMPARE(window.portsTable->item(row, 0)->text(), sims[row]->devicePath());
            // The id is padded to four hexadecimal digits: 1 gives "f143:0001" and 0x0D10 gives
            // "f143:0d10". Busy guns and those without permission are checked too, so their
            // identity must show although their port cannot be used.
            QCOMPARE(window.portsTable->item(row, 1)->text(),
                     QStringLiteral("f143:%1").arg(guns[row].productId, 4, 16, QLatin1Char('0')));
            QCOMPARE(window.portsTable->item(row, 2)->text(), QString::fromLatin1(guns[row].name));
        }
    }

    // With the gun already connected, "choose your gun" would send the user looking for a
    // step that is done.
    void allGoodTellsWhetherTheGunIsConnected()
    {
        auto gun = gunPresenting(0x0D10, "ZELTA P1");
        const QString path = gun->devicePath();
        // Empty stands for no connected gun. The source below returns the variable's current
        // value, so assigning to it changes what the next refresh sees.
        QString connected;
        DoctorSources sources;
        sources.ports = [&] {
            return QList<PortInfo>{PortSources::simulatedPort(path)};
        };
        sources.volumes = [] {
            return QList<VolumeInfo>{};
        };
        sources.connectedPort = [&] {
            return connected;
        };
        AppDiagnosisWindow window(sources);
        // Looks the notice up afresh on each call, so no widget pointer is kept across refresh().
        // A missing notice gives an empty text and a failed comparison instead of a crash.
        const auto allGoodText = [&] {
            auto *notice = window.findChild<QWidget *>(QStringLiteral("doctorAllGood"));
            return notice ? notice->findChild<QLabel *>()->text() : QString();
        };
        QCOMPARE(allGoodText(),
                 QStringLiteral("<b>Todo en orden.</b> Elegí tu pistola en «Puerto COM»."));
        connected = path;
        // The window asks its sources again only here; the notice keeps its name while its text
        // changes.
        window.refresh();
        QCOMPARE(window.notices(), QStringList{"doctorAllGood"});
        QCOMPARE(allGoodText(),
                 QStringLiteral("<b>Todo en orden.</b> Tu pistola está conectada a esta app (%1).")
                     .arg(path));
    }

    void clashNoticeTellsWhatToDo()
    {
        auto a = gunPresenting(0x0D10, "ZELTA P1");
        auto b = gunPresenting(0x0D10, "ZELTA P1");
        DoctorSources sources;
        sources.ports = [&] {
            return QList<PortInfo>{PortSources::simulatedPort(a->devicePath()),
                                   PortSources::simulatedPort(b->devicePath())};
        };
        sources.volumes = [] {
            return QList<VolumeInfo>{};
        };
        AppDiagnosisWindow window(sources);
        auto *notice = window.findChild<QWidget *>(QStringLiteral("doctorClash"));
        QVERIFY(notice);
        // The id is 0x0D10 and not 1, yet P1 must count as taken, so the first free player is P2.
        QCOMPARE(notice->findChild<QLabel *>()->text(),
                 QStringLiteral("<b>Dos pistolas se presentan como «ZELTA P1»: los juegos las "
                                "confunden. Conectá una y cambiale el identificador a P2</b>"));
        // The spy has to exist before the click. The window only asks for the identity page by a
        // signal, exactly one per click.
        QSignalSpy asked(&window, &AppDiagnosisWindow::identityPageRequested);
        auto *button = notice->findChild<QPushButton *>();
        QCOMPARE(button->text(), QStringLiteral("Cambiar identificador"));
        button->click();
        QCOMPARE(asked.count(), 1);
    }

    void clashSuggestsAFreePlayer_data()
    {
        QTest::addColumn<QList<PortInfo>>("ports");
        QTest::addColumn<QString>("text");
        // Builds bare port data with no device behind it, enough because clashes() and clashText()
        // work on the list alone. The vendor is the guns' own; without it the ports would not
        // count as guns.
        const auto gun = [](quint16 id, const char *name) {
            PortInfo p;
            p.hasVendor = p.hasProduct = true;
            p.vendorId = 0xF143;
            p.productId = id;
            p.productName = QString::fromLatin1(name);
            return p;
        };
        QTest::newRow("P2 clash, P1 free")
            << QList<PortInfo>{gun(2, "Sarvbox P2"), gun(2, "Sarvbox P2")}
            << QStringLiteral("Dos pistolas se presentan como «Sarvbox P2»: los juegos las "
                              "confunden. Conectá una y cambiale el identificador a P1");
        // The lone P2 gun is not part of the clash but still takes its number: with P1 and P2 in
        // use, the suggestion is P3. A group of three is told with the figure, a pair with the
        // word "Dos".
        QTest::newRow("three, P1 and P2 taken")
            << QList<PortInfo>{gun(1, "ZELTA P1"), gun(1, "ZELTA P1"), gun(1, "ZELTA P1"),
                               gun(2, "ZELTA P2")}
            << QStringLiteral("3 pistolas se presentan como «ZELTA P1»: los juegos las "
                              "confunden. Conectá una y cambiale el identificador a P3");
        // Without a product name the text falls back to the id in hexadecimal. Neither port takes
        // a player number, so P1 is free.
        QTest::newRow("unnamed identity")
            << QList<PortInfo>{gun(0x1234, ""), gun(0x1234, "")}
            << QStringLiteral("Dos pistolas se presentan como «id 0x1234»: los juegos las "
                              "confunden. Conectá una y cambiale el identificador a P1");
    }

    void clashSuggestsAFreePlayer()
    {
        QFETCH(QList<PortInfo>, ports);
        QFETCH(QString, text);
        const QList<PortVerdicts::IdentityClash> found = PortVerdicts::clashes(ports);
        // One clash per shared identity and not per pair: the row with three equal guns must also
        // give a single entry, and its lone P2 none.
        QCOMPARE(found.size(), 1);
        QCOMPARE(PortVerdicts::clashText(found.first()), text);
    }

    void sameNameOtherIdIsNoClash()
    {
        // The copies differ from the first port in one field each: b in the product id, other in
        // the vendor. The name stays the same in all three, so a shared name alone must not make a
        // clash.
        PortInfo a;
        a.hasVendor = a.hasProduct = true;
        a.vendorId = 0xF143;
        a.productId = 1;
        a.productName = QStringLiteral("ZELTA P1");
        PortInfo b = a;
        b.productId = 2;
        PortInfo other = a;
        other.vendorId = 0x2341; // another maker's device with a gun's identity is not a gun
        QVERIFY(PortVerdicts::clashes({a, b, other}).isEmpty());
        // Repeated without b, leaving just the two ports whose product id and name are equal, so
        // that the vendor alone keeps them apart.
        QVERIFY(PortVerdicts::clashes({a, other}).isEmpty());
    }

    void noPermissionNoticeCopiesTheCommand()
    {
        auto gun = gunPresenting(0x0D10, "ZELTA P1", SimPortMode::NoPermission);
        DoctorSources sources;
        sources.ports = [&] {
            return QList<PortInfo>{PortSources::simulatedPort(gun->devicePath())};
        };
        sources.volumes = [] {
            return QList<VolumeInfo>{};
        };
        AppDiagnosisWindow window(sources);
        auto *notice = window.findChild<QWidget *>(QStringLiteral("doctorNoPermission"));
        QVERIFY(notice);
        // The label may hold more text around the command, but what the button copies must be the
        // command and nothing else, ready to paste.
        QVERIFY(notice->findChild<QLabel *>()->text().contains(
            QStringLiteral("sudo usermod -a -G dialout $USER")));
        auto *copy = notice->findChild<QPushButton *>();
        QCOMPARE(copy->text(), QStringLiteral("Copiar comando"));
        // Cleared first, so that the text found afterwards can only have come from the click.
        QApplication::clipboard()->clear();
        copy->click();
        QCOMPARE(QApplication::clipboard()->text(),
                 QStringLiteral("sudo usermod -a -G dialout $USER"));
    }

    void identityThroughAStableLink()
    {
        auto gun = gunPresenting(3, "ZELTA P3");
        QTemporaryDir folder;
        const QString link = folder.filePath(QStringLiteral("zelta-gun"));
        QVERIFY(QFile::link(gun->devicePath(), link));
        // The identity has to be found through the link, while the location stays the link's own
        // path and is not resolved to the pty, whose path may differ the next time.
        const PortInfo port = PortSources::simulatedPort(link);
        QCOMPARE(port.systemLocation, link);
        QVERIFY(port.hasProduct);
        QCOMPARE(port.productId, quint16(3));
        QCOMPARE(port.productName, QStringLiteral("ZELTA P3"));
    }

    void instancesSeeEachOther()
    {
        QTemporaryDir folder;
        AppInstances first(folder.path());
        QVERIFY(first.claim());
        // A copy does not count itself: one claimed slot gives 0, and two give 1 as seen from
        // either side.
        QCOMPARE(first.othersRunning(), 0);
        {
            // The inner scope ends the second copy by destroying it, with no explicit release.
            AppInstances second(folder.path());
            QVERIFY(second.claim());
            QCOMPARE(first.othersRunning(), 1);
            QCOMPARE(second.othersRunning(), 1);
        }
        QCOMPARE(first.othersRunning(), 0); // a copy that ends frees its slot
    }

    void watchTellsOfDeviceEntries()
    {
        QTemporaryDir folder;
        DeviceWatch watch;
        watch.watchFolders({folder.path()});
        // Checked before anything changes, so that a folder the watch did not take on fails here
        // and not as an unexplained timeout below.
        QVERIFY(watch.watched().contains(folder.path()));
        QSignalSpy changed(&watch, &DeviceWatch::devicesChanged);
        QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("gun")));
        // The notice arrives through the event loop, which QTRY_VERIFY keeps running while it
        // waits. At least one is asked for, since a single change may be told more than once.
        QTRY_VERIFY(changed.count() >= 1);
        // Counting from here means that the removal must bring a notice of its own.
        const int after = int(changed.count());
        QVERIFY(QDir(folder.path()).rmdir(QStringLiteral("gun")));
        QTRY_VERIFY(changed.count() > after);
    }
};

int runVerdictTests(int argc, char **argv)
{
    VerdictTests t;
    return ZeltaTest::exec(&t, argc, argv);
}

#include "verdicttests.moc"
