// The update with the files and drives a player's desk has: files made by another UF2 tool
// reach the substitute gun, and only its own blocks are written; drives of other chips are
// never used; two drives of the gun's chip make the window ask; a drive the desktop did not
// mount is mounted.
#include "firmwaretests.h"
#include "testmain.h"
#include "uf2builder.h"
#include "updatebench.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

using State = FirmwareUpdate::State;

namespace {
QString fixture(const QString &name)
{
    return QStringLiteral(ZELTA_UF2_FIXTURES "/") + name;
}

// A file that cannot be opened gives an empty array and no error, so a missing fixture shows up
// only in the checks of the test that uses it.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Info text of a drive with the gun's own chip, shared by the tests that need one to be taken for
// the gun's. Its Model line is what twoMatchingDrivesAsk looks for in both rows of the list.
const QByteArray rp2040Info = "UF2 Bootloader v3.0\r\nModel: Raspberry Pi RP2\r\nBoard-ID: "
                              "RPI-RP2\r\n";
} // namespace

// Each test connects a substitute gun, starts the update and polls its state until flowMs runs
// out. Except in the test of the other tool's files, the function that lists the volumes is
// replaced first, to decide what the update sees and when. The gun's drivePath() is the clock of
// those functions: empty until the gun has restarted into its bootloader. QObject stays the first
// base, as moc requires.
class DriveTests : public QObject, UpdateBench
{
    Q_OBJECT

private slots:
    void initTestCase() { setUpAll(); }
    // Qt Test runs init and cleanup around each data row, so each row starts with its own setUp;
    // the rows of one test pass the same name, because currentTestFunction leaves the row's tag
    // out.
    void init() { setUp(QTest::currentTestFunction()); }
    void cleanup() { tearDown(); }

    void filesOfAnotherToolReachTheGun_data();
    void filesOfAnotherToolReachTheGun();
    void foreignDrivesAreNeverUsed_data();
    void foreignDrivesAreNeverUsed();
    void twoMatchingDrivesAsk_data();
    void twoMatchingDrivesAsk();
    void unmountedDriveIsMounted_data();
    void unmountedDriveIsMounted();
};

void DriveTests::filesOfAnotherToolReachTheGun_data()
{
    QTest::addColumn<QByteArray>("board");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("family"); // as the confirmation names it, and what follows
    // What the gun reports once updated. With rp2040-rp2350.uf2 an RP2040 must end with
    // 6.2.0-both-rp2040 and an RP2350 with 6.2.0-both-rp2350, so writing the wrong half would be
    // noticed.
    QTest::addColumn<QByteArray>("version");
    QTest::newRow("RP2040 file, reversed blocks") << QByteArray("rpipico") << "rp2040-reversed.uf2"
                                                  << "RP2040" << QByteArray("6.2.0-npm-reversed");
    QTest::newRow("RP2350 file with its leading absolute block")
        << QByteArray("rpipico2") << "rp2350-absolute-block.uf2"
        << "RP2350 (ARM)" << QByteArray("6.2.0-npm-rp2350");
    // One file for both: each board writes its own firmware, not the other's.
    QTest::newRow("RP2040+RP2350 file on an RP2040") << QByteArray("rpipico") << "rp2040-rp2350.uf2"
                                                     << "RP2040" << QByteArray("6.2.0-both-rp2040");
    QTest::newRow("RP2040+RP2350 file on an RP2350")
        << QByteArray("rpipico2") << "rp2040-rp2350.uf2"
        << "RP2350 (ARM)" << QByteArray("6.2.0-both-rp2350");
    // The comma belongs to the expected text: the family is appended to "Firmware para ", so the
    // row looks for "Firmware para ESP32-S3," and a longer chip name would not pass.
    QTest::newRow("ESP32-S3 file") << QByteArray("esp32-s3-devkitc-1") << "esp32s3.uf2"
                                   << "ESP32-S3," << QByteArray("6.2.0-npm-esp32s3");
    // A board the app does not know: the drive says it is an RP2040.
    QTest::newRow("RP2040+RP2350 file on an unknown board")
        << QByteArray("zelta-prototype") << "rp2040-rp2350.uf2"
        << "RP2040 y RP2350 (ARM): se graba" << QByteArray("6.2.0-both-rp2040");
}

void DriveTests::filesOfAnotherToolReachTheGun()
{
    QFETCH(QByteArray, board);
    QFETCH(QString, file);
    QFETCH(QString, family);
    QFETCH(QByteArray, version);
    QVERIFY(connectBoard(board));
    // The file as the tool wrote it, under a name of the user's.
    const QString path = firmwareFile(readAll(fixture(file)), QStringLiteral("firmware.uf2"));
    const QStringList boxes = startUpdate(path);
    QVERIFY(!boxes.isEmpty());
    QVERIFY2(boxes.last().contains(QStringLiteral("Firmware para ") + family),
             qPrintable(boxes.join('\n')));
    QTRY_VERIFY_WITH_TIMEOUT(over(), flowMs);
    // Not QCOMPARE, so that a failure prints the window's message next to the check.
    QVERIFY2(flow()->state() == State::Updated, qPrintable(window()->messageLabel->text()));
    QCOMPARE(h.gun->committed().version, version);
    QCOMPARE(h.gun->committed().board, board);
}

void DriveTests::foreignDrivesAreNeverUsed_data()
{
    QTest::addColumn<QByteArray>("board");
    QTest::addColumn<QByteArray>("info");
    QTest::addColumn<bool>("before"); // there before the gun restarted
    QTest::addColumn<QString>("message");
    const QByteArray nrf = "UF2 Bootloader 0.6.0 lib/nrfx (v2.0.0)\r\nModel: Adafruit Feather "
                           "nRF52840 Express\r\nBoard-ID: nRF52840-Feather-revD\r\n";
    const QByteArray samd = "UF2 Bootloader v3.14.0 SFHWRO\r\nModel: Adafruit Feather M0\r\n"
                            "Board-ID: SAMD21G18A-Feather-v0\r\n";
    const QByteArray esp = "esp32-s3-devkitc-1";
    QTest::newRow("nRF52 drive, ESP32-S3 gun")
        << esp << nrf << false << "es de otra placa (Adafruit Feather nRF52840 Express)";
    QTest::newRow("SAMD drive, ESP32-S3 gun")
        << esp << samd << false << "es de otra placa (Adafruit Feather M0)";
    QTest::newRow("drive naming nothing, ESP32-S3 gun")
        << esp << QByteArray("UF2 Bootloader\r\n") << false << "es de otra placa (una placa sin";
    QTest::newRow("nRF52 drive, RP2040 gun")
        << QByteArray("rpipico") << nrf << false << "es de otra placa (Adafruit Feather nRF52840";
    // Here the chip matches, so only the time the drive appeared can rule it out.
    QTest::newRow("RP2040 drive there before the gun restarted")
        << QByteArray("rpipico") << rp2040Info << true
        << "ya estaba antes de que la pistola se reiniciara: es de otro dispositivo";
}

void DriveTests::foreignDrivesAreNeverUsed()
{
    QFETCH(QByteArray, board);
    QFETCH(QByteArray, info);
    QFETCH(bool, before);
    QFETCH(QString, message);
    QVERIFY(connectBoard(board));
    // Named as the gun's own drive would be: the name does not make it the gun's.
    const QString foreign = fakeDrive(QStringLiteral("RPI-RP2"), info);
    QVERIFY(!foreign.isEmpty());
    // With before false the foreign drive is listed from the moment the gun restarts, just as the
    // gun's own would be, so only its info can give it away. With before true it is listed from
    // the first look.
    h.driver().firmwareVolumes() = [this, foreign, before] {
        // The gun's own drive never shows up.
        if (!before && h.gun->drivePath().isEmpty())
            return QList<VolumeInfo>();
        return QList<VolumeInfo>{VolumeSources::folderVolume(foreign)};
    };
    // The file has to suit the gun: one for another chip would be refused before any drive was
    // looked at.
    const QByteArray uf2 = board.startsWith("esp32")
                               ? Uf2Builder::file(Uf2Builder::esp32s3, newVersion)
                               : Uf2Builder::file(Uf2Builder::rp2040, newVersion);
    startUpdate(firmwareFile(uf2));
    QVERIFY(flow());
    flow()->setTimeouts(1500, FirmwareUpdate::returnTimeoutMs);
    // Waits for any end of Running and compares afterwards, so a wrong state fails at once with
    // its value instead of using up flowMs.
    QTRY_VERIFY_WITH_TIMEOUT(flow()->state() != State::Running, flowMs);
    QCOMPARE(flow()->state(), State::NeedsFolder);
    QVERIFY2(window()->messageLabel->text().contains(message),
             qPrintable(window()->messageLabel->text()));
    QCOMPARE(uf2FilesIn(foreign), QStringList());
    // Picked by hand, another board's drive is refused too, and the window still waits for
    // the right one (a drive of the gun's chip picked by hand is the user's choice).
    if (!before) {
        // A box gets Ok, so a warning that the user could simply accept would go on to copy and
        // fail the checks that follow.
        ModalDialogs::runAnswering([this] { window()->folderButton->click(); }, foreign,
                                   [](QMessageBox *) { return QMessageBox::Ok; });
        QCOMPARE(flow()->state(), State::NeedsFolder);
        QVERIFY2(window()->messageLabel->text().contains(
                     QStringLiteral("es la unidad del bootloader de otra placa")),
                 qPrintable(window()->messageLabel->text()));
        QCOMPARE(uf2FilesIn(foreign), QStringList());
    }
    // The flow is still waiting here, so the row has to end it; cancelling must also report that
    // nothing was copied.
    window()->cancelButton->click();
    checkFaultEnd(QStringLiteral("Cancelaste la actualización: no se copió nada."));
}

void DriveTests::twoMatchingDrivesAsk_data()
{
    QTest::addColumn<bool>("before"); // the other drive was there before the gun restarted
    QTest::newRow("both appear with the restart") << false;
    // A lone RP2040 drive that was there before is ruled out in foreignDrivesAreNeverUsed; next to
    // the gun's own it must still be offered as a choice.
    QTest::newRow("the other was there before") << true;
}

void DriveTests::twoMatchingDrivesAsk()
{
    QFETCH(bool, before);
    QVERIFY(connectGun());
    const QString other = fakeDrive(QStringLiteral("RPI-RP2"), rp2040Info);
    const QString folder = media;
    // Unless it was there before, the other drive is listed only once the gun's exists, so both
    // come up in the same look. If they came one by one, the update might find a single match and
    // copy to it without asking.
    h.driver().firmwareVolumes() = [this, folder, other, before] {
        QList<VolumeInfo> list;
        if (before || !h.gun->drivePath().isEmpty())
            list << VolumeSources::folderVolume(other);
        return list + VolumeSources::foldersIn(folder);
    };
    startUpdate(firmwareFile(Uf2Builder::file(Uf2Builder::rp2040, newVersion)));
    QVERIFY(flow());
    QTRY_VERIFY_WITH_TIMEOUT(flow()->state() == State::ChooseDrive, flowMs);
    const QString text = window()->messageLabel->text();
    QVERIFY2(text.startsWith(QStringLiteral("Hay 2 unidades de bootloader de RP2040 conectadas y "
                                            "no sabemos cuál es tu pistola")),
             qPrintable(text));
    // Each drive named, none chosen for the user, nothing copied yet.
    QListWidget *list = window()->driveList;
    QVERIFY(list->isVisible());
    QCOMPARE(list->count(), 2);
    const QString gunDrive = h.gun->drivePath();
    QStringList shown;
    for (int i = 0; i < list->count(); ++i)
        shown << list->item(i)->text();
    // Both drives share their model, so the path tells them apart. It is compared with native
    // separators, as the window writes it.
    QVERIFY2(shown.filter(QDir::toNativeSeparators(other)).size() == 1,
             qPrintable(shown.join('\n')));
    QVERIFY2(shown.filter(QDir::toNativeSeparators(gunDrive)).size() == 1,
             qPrintable(shown.join('\n')));
    QVERIFY(shown.filter(QStringLiteral("Raspberry Pi RP2")).size() == 2);
    QVERIFY(window()->driveButton->isVisible());
    QVERIFY(!window()->driveButton->isEnabled());
    QVERIFY(window()->cancelButton->isEnabled());
    QCOMPARE(uf2FilesIn(other), QStringList());
    QCOMPARE(uf2FilesIn(gunDrive), QStringList());
    checkWindowShowsAll();

    // The row is found by its text because the order of the list is not assumed: filter gives the
    // whole line holding the path, indexOf its position.
    list->setCurrentRow(shown.indexOf(shown.filter(QDir::toNativeSeparators(gunDrive)).first()));
    QVERIFY(window()->driveButton->isEnabled());
    window()->driveButton->click();
    QTRY_VERIFY_WITH_TIMEOUT(over(), flowMs);
    QCOMPARE(flow()->state(), State::Updated);
    QCOMPARE(h.gun->committed().version, newVersion);
    QCOMPARE(uf2FilesIn(other), QStringList());
}

void DriveTests::unmountedDriveIsMounted_data()
{
    QTest::addColumn<QString>("failure"); // what the mounter says; empty: it mounts
    QTest::newRow("mounted") << QString();
    QTest::newRow("not allowed") << QStringLiteral(
        "«RPI-RP2»: Not authorized to perform operation");
}

void DriveTests::unmountedDriveIsMounted()
{
    QFETCH(QString, failure);
    QVERIFY(connectGun());
    // The driver keeps both functions beyond this body, which a failed check can leave early, so
    // what they share is held by shared_ptr rather than by reference to locals.
    auto mounted = std::make_shared<bool>(false);
    auto asked = std::make_shared<QStringList>();
    auto calls = std::make_shared<int>(0);
    auto refusedAt = std::make_shared<int>(0);
    const QString folder = media;
    // Nothing is listed until the mounter has succeeded, so the update can only get to the gun's
    // drive through it.
    h.driver().firmwareVolumes() = [folder, mounted] {
        return *mounted ? VolumeSources::foldersIn(folder) : QList<VolumeInfo>();
    };
    h.driver().firmwareMounter() = [this, mounted, asked, calls, refusedAt,
                                    failure](const QStringList &labels, QString *reason) {
        *asked = labels;
        ++*calls;
        // Asked before the gun has restarted, there is nothing to mount: an empty answer without a
        // reason, which must not end the wait.
        if (h.gun->drivePath().isEmpty())
            return QStringList();
        if (!failure.isEmpty()) {
            *reason = failure;
            *refusedAt = *calls;
            return QStringList();
        }
        *mounted = true;
        return QStringList{h.gun->drivePath()};
    };
    startUpdate(firmwareFile(Uf2Builder::file(Uf2Builder::rp2040, newVersion)));
    QVERIFY(flow());
    flow()->setTimeouts(failure.isEmpty() ? FirmwareUpdate::driveTimeoutMs : 4000,
                        FirmwareUpdate::returnTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(over() || flow()->state() == State::NeedsFolder, flowMs);
    // Holds the labels of the last call; it would be empty had the mounter never been asked.
    QCOMPARE(*asked, QStringList{QStringLiteral("RPI-RP2")});
    if (failure.isEmpty()) {
        QCOMPARE(flow()->state(), State::Updated);
        QCOMPARE(h.gun->committed().version, newVersion);
        return;
    }
    QCOMPARE(flow()->state(), State::NeedsFolder);
    // Refused once, not asked again: it would only refuse again.
    QCOMPARE(*calls, *refusedAt);
    QVERIFY2(window()->messageLabel->text().contains(
                 QStringLiteral("No se pudo montar la unidad: %1.").arg(failure)),
             qPrintable(window()->messageLabel->text()));
    QVERIFY(window()->folderButton->isVisible());
}

int runDriveTests(int argc, char **argv)
{
    DriveTests t;
    return ZeltaTest::exec(&t, argc, argv);
}

#include "drivetests.moc"
