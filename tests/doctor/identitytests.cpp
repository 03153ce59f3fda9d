// Several guns at once: each selector entry tells the identity its gun presents, the home page
// warns of two presenting one, and the warning goes once one of them is given P2, saved and
// plugged in again. The guns publish into a folder the window watches: with the periodic scan
// stopped, only the device watch can bring the replugged gun into the list.
#include "connectwindow.h"
#include "doctorfixture.h"
#include "doctortests.h"
#include "modaldialogs.h"

#include "appdiagnosiswindow.h"
#include "litehome.h"
#include "litepagedialog.h"
#include "portsource.h"
#include "testmain.h"
#include "volumesource.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {
const QString kClash = QStringLiteral("Dos pistolas se presentan como «ZELTA P1»: los juegos las "
                                      "confunden. Conectá una y cambiale el identificador a P2");

// Answers the save's confirmation with Yes and its closing advice with OK.
void answerSave(int *answered)
{
    ModalDialogs::answerNextModal([answered](QWidget *w) {
        if (auto *box = qobject_cast<QMessageBox *>(w)) {
            ++*answered;
            box->button(QMessageBox::Yes)->click();
            ModalDialogs::answerNextModal([answered](QWidget *w2) {
                if (auto *advice = qobject_cast<QMessageBox *>(w2)) {
                    ++*answered;
                    advice->button(QMessageBox::Ok)->click();
                }
            });
        }
    });
}
} // namespace

class IdentityTests : public QObject
{
    Q_OBJECT

private slots:
    void clashClearedAfterPlayerTwoSavedAndReplugged()
    {
        auto a = gunPresenting(0x0D10, "ZELTA P1");
        auto b = gunPresenting(0x0D10, "ZELTA P1");
        SimPortsEnv env(PortSources::simUsbRoot());
        guiWindow w;
        const WindowDriver d(w);
        d.aliveTimer().stop();
        auto *selector = w.findChild<QComboBox *>(QStringLiteral("comPortSelector"));
        QVERIFY(rescanUntil(w, [&] {
            return deviceEntryIndex(selector, a->devicePath()) > 0 &&
                   deviceEntryIndex(selector, b->devicePath()) > 0;
        }));

        // The selector tells each gun's identity; the home page warns of the clash.
        const int entryA = deviceEntryIndex(selector, a->devicePath());
        QCOMPARE(selector->itemData(entryA, Qt::ToolTipRole).toString(),
                 QStringLiteral("ZELTA P1 · id 0x0D10"));
        QTRY_VERIFY(!d.liteClashBanner()->isHidden());
        QVERIFY(d.liteClashText()->text().contains(kClash.toHtmlEscaped()));

        // Its button, with no gun chosen yet, asks to choose one.
        auto *change = d.liteClashBanner()->findChild<QPushButton *>();
        QString asked;
        ModalDialogs::clickNextMessageBox(QMessageBox::Ok, &asked);
        change->click();
        QVERIFY(asked.contains(QStringLiteral("Primero elegí una de las pistolas")));

        QVERIFY(connectWindowTo(w, a->devicePath()));
        change->click();
        QTRY_VERIFY(d.litePages()->isVisible());
        QCOMPARE(d.litePages()->windowTitle(),
                 QStringLiteral("Identificador de la pistola - Corvanta - Zelta Lightgun APP"));
        auto *p2 = w.findChild<QRadioButton *>(QStringLiteral("tUSB_p2"));
        p2->click();
        QVERIFY(p2->isChecked());
        int answered = 0;
        answerSave(&answered);
        w.findChild<QPushButton *>(QStringLiteral("confirmButton"))->click();
        QTRY_COMPARE(answered, 2);
        QTRY_COMPARE(a->commitCount(), 1);
        QCOMPARE(a->committed().productId, quint16(2));

        // Until it is plugged in again the system still sees the old identity.
        QVERIFY(!d.liteClashBanner()->isHidden());
        const QString oldPath = a->devicePath();
        QVERIFY(a->replug());
        QTRY_VERIFY_WITH_TIMEOUT(deviceEntryIndex(selector, a->devicePath()) > 0, 20000);
        QVERIFY(deviceEntryIndex(selector, oldPath) < 0);
        QTRY_VERIFY(d.liteClashBanner()->isHidden());
        QCOMPARE(selector->itemData(deviceEntryIndex(selector, a->devicePath()), Qt::ToolTipRole)
                     .toString(),
                 QStringLiteral("Sarvbox P2 · id 0x0002"));
    }

    void selectedGunStaysConnectedWhenAnotherGoes()
    {
        // The chosen gun is the second entry; the first one's going moves it up a place.
        auto a = gunPresenting(1, "ZELTA P1");
        auto b = gunPresenting(2, "ZELTA P2");
        QTemporaryDir links;
        SimPortsEnv env(pathThatVanishes(*a, links.path()) + QLatin1Char(':') + b->devicePath());
        guiWindow w;
        const WindowDriver d(w);
        auto *selector = w.findChild<QComboBox *>(QStringLiteral("comPortSelector"));
        QVERIFY(rescanUntil(w, [&] { return selector->count() == 3; }));
        QVERIFY(connectWindowTo(w, b->devicePath()));
        QCOMPARE(selector->currentIndex(), deviceEntryIndex(selector, b->devicePath()));
        QCOMPARE(selector->currentIndex(), 2);
        w.findChild<QRadioButton *>(QStringLiteral("tUSB_p3"))->click();
        QVERIFY(d.DiffCount() > 0);
        b->clearReceived();

        a->unplug();
        QVERIFY(rescanUntil(w, [&] { return selector->count() == 2; }));
        QCOMPARE(selector->currentIndex(), 1);
        QCOMPARE(deviceEntryIndex(selector, b->devicePath()), 1);
        QVERIFY(d.serialPort().port.isOpen());
        QVERIFY(d.DiffCount() > 0);            // the edit is still there to save
        QCOMPARE(b->received(), QByteArray()); // and the gun was not downloaded again
    }

    void identityShownOnTheChosenEntryLeavesTheChoice()
    {
        auto gun = gunPresenting(4, "ZELTA P4");
        SimPortsEnv env(gun->devicePath());
        guiWindow w;
        const WindowDriver d(w);
        QVERIFY(connectWindowTo(w, gun->devicePath()));
        auto *selector = w.findChild<QComboBox *>(QStringLiteral("comPortSelector"));
        {
            // As before the identity was known: the chosen entry without it.
            const QSignalBlocker quiet(selector);
            selector->setItemData(selector->currentIndex(), QString(), Qt::ToolTipRole);
        }
        gun->clearReceived();
        d.PortIdentitiesShow();
        QCOMPARE(selector->itemData(selector->currentIndex(), Qt::ToolTipRole).toString(),
                 QStringLiteral("ZELTA P4 · id 0x0004"));
        QVERIFY(d.serialPort().port.isOpen());
        QCOMPARE(gun->received(), QByteArray()); // not downloaded again
    }

    void plugIsListedWithoutThePeriodicScan()
    {
        SimPortsEnv env(PortSources::simUsbRoot());
        guiWindow w;
        WindowDriver(w).aliveTimer().stop();
        auto *selector = w.findChild<QComboBox *>(QStringLiteral("comPortSelector"));
        auto gun = gunPresenting(3, "ZELTA P3");
        QTRY_VERIFY_WITH_TIMEOUT(deviceEntryIndex(selector, gun->devicePath()) > 0, 20000);
        gun->unplug();
        QTRY_VERIFY_WITH_TIMEOUT(selector->count() == 0, 20000);
    }

    void doctorFollowsThePortScan()
    {
        SimPortsEnv env(PortSources::simUsbRoot());
        guiWindow w;
        const WindowDriver d(w);
        d.aliveTimer().stop();
        d.DoctorOpen();
        QTRY_VERIFY(d.doctorWindow()->isVisible());
        const auto rowOf = [&](const QString &path) {
            for (int row = 0; row < d.doctorWindow()->portsTable->rowCount(); ++row)
                if (d.doctorWindow()->portsTable->item(row, 0)->text() == path)
                    return row;
            return -1;
        };
        // Open, the window takes in what the device watch's scans find.
        auto a = gunPresenting(1, "ZELTA P1");
        auto b = gunPresenting(1, "ZELTA P1");
        QTRY_VERIFY_WITH_TIMEOUT(rowOf(a->devicePath()) >= 0 && rowOf(b->devicePath()) >= 0, 20000);
        QTRY_VERIFY(d.doctorWindow()->notices().contains(QStringLiteral("doctorClash")));
        const QString gone = b->devicePath();
        b->unplug();
        QTRY_VERIFY_WITH_TIMEOUT(rowOf(gone) < 0, 20000);
        QTRY_VERIFY(!d.doctorWindow()->notices().contains(QStringLiteral("doctorClash")));
        QVERIFY(rowOf(a->devicePath()) >= 0);
    }

    void doctorSeesTheUpdateDrive()
    {
        QTemporaryDir media;
        const QString drive = media.filePath(QStringLiteral("RPI-RP2"));
        QVERIFY(QDir().mkpath(drive));
        QFile info(drive + QStringLiteral("/INFO_UF2.TXT"));
        QVERIFY(info.open(QIODevice::WriteOnly));
        info.write("UF2 Bootloader v3.0\n");
        info.close();
        guiWindow w;
        const WindowDriver d(w);
        // The volumes the firmware update looks at are the ones the doctor looks at.
        d.firmwareVolumes() = [&] {
            return QList<VolumeInfo>{VolumeSources::folderVolume(drive)};
        };
        d.DoctorOpen();
        QVERIFY(d.doctorWindow()->notices().contains(QStringLiteral("doctorBootloader")));
        QVERIFY(!d.doctorWindow()->notices().contains(QStringLiteral("doctorNoGun")));
    }

    void supportEntryAndHomeLinkOpenTheDoctor()
    {
        guiWindow w;
        const WindowDriver d(w);
        QAction *support = nullptr;
        for (QAction *action : w.findChildren<QAction *>())
            if (action->text() == QStringLiteral("Soporte técnico"))
                support = action;
        QVERIFY(support);
        QVERIFY(support->isEnabled());
        support->trigger();
        QVERIFY(d.doctorWindow());
        QTRY_VERIFY(d.doctorWindow()->isVisible());
        d.doctorWindow()->hide();

        auto *link = d.liteHome()->findChild<QLabel *>(QStringLiteral("liteDoctorLink"));
        QVERIFY(link);
        QVERIFY(link->text().contains(QStringLiteral("Abrir el diagnóstico de conexión")));
        emit link->linkActivated(QStringLiteral("#doctor"));
        QTRY_VERIFY(d.doctorWindow()->isVisible());
    }
};

int runIdentityTests(int argc, char **argv)
{
    IdentityTests t;
    return ZeltaTest::exec(&t, argc, argv);
}

#include "identitytests.moc"
