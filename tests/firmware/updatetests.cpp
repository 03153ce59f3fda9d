// The whole firmware update through the main window's visible widgets, against the substitute
// gun over a real pty: its bootloader drive is a folder, its port a stable link.
#include "firmwaretests.h"
#include "testmain.h"
#include "uf2builder.h"
#include "updatebench.h"
#include "uploadeddifferences.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

using namespace Uf2Builder;
using State = FirmwareUpdate::State;

namespace {
QStringList texts(const QListWidget *list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}
} // namespace

// moc needs QObject as the first base. UpdateBench is inherited privately, which gives the tests
// its helpers without making them part of the class's interface. Qt Test runs init and cleanup
// around each data row as well, so every row starts with its own gun and window.
class UpdateTests : public QObject, UpdateBench
{
    Q_OBJECT

private slots:
    void initTestCase() { setUpAll(); }
    void init() { setUp(QTest::currentTestFunction()); }
    void cleanup() { tearDown(); }

    void wipingUpdateRestoresTheSettings();
    void updateThatKeepsTheMemoryOffersNoRestore();
    void sameVersionBackIsNotCalledAnUpdate();
    void boardActionButtonStartsTheUpdate();
    void badFilesAreRefusedBeforeTheGun_data();
    void badFilesAreRefusedBeforeTheGun();
    void driveVanishesMidCopy();
    void copyFails_data();
    void copyFails();
    void fileChangesBeforeTheCopy_data();
    void fileChangesBeforeTheCopy();
    void gunDoesNotComeBack();
    void gunComesBackAsAnotherBoard();
    void cancelWhileWaiting_data();
    void cancelWhileWaiting();
    void missingDriveIsPickedByHand();
};

void UpdateTests::wipingUpdateRestoresTheSettings()
{
    SimBootOptions boot;
    // The gun comes back with its default settings, which gives the update differences to list and
    // something to restore.
    boot.wipeOnFlash = true;
    QVERIFY(connectGun(SimConfig::defaults(), boot));
    // Configure and save.
    h.driver().find<QSpinBox>("rumbleIntensityBox")->setValue(123);
    h.driver().find<QSpinBox>("solenoidOnLengthBox")->setValue(30);
    h.driver().btnFuncTypeBox()[0][1].setCurrentIndex(2);
    h.save();
    const SimConfig configured = h.gun->committed();
    // Shows that the save reached the gun before the update starts; without it the later
    // comparison with 123 would prove nothing.
    QCOMPARE(configured.settings[0], 123);

    const QString file = firmwareFile(Uf2Builder::file(rp2040, newVersion));
    const QStringList boxes = startUpdate(file);
    QCOMPARE(boxes.size(), 1); // the one box that says what will happen
    QVERIFY(boxes[0].contains(QStringLiteral("Firmware para RP2040")));
    QVERIFY(boxes[0].contains(QStringLiteral("Raspberry Pi Pico (RP2040)")));
    QVERIFY(boxes[0].contains(QStringLiteral("v6.0.1-abc1234")));
    QVERIFY(boxes[0].contains(QStringLiteral("se guarda una copia de tus ajustes")));
    // startUpdate returns while the update is still under way, so the window must be on screen
    // already.
    QVERIFY(window() && window()->isVisible());

    QTRY_VERIFY_WITH_TIMEOUT(over(), flowMs);
    QCOMPARE(flow()->state(), State::SettingsDiffer);
    QVERIFY(window()->messageLabel->text().startsWith(
        QStringLiteral("Firmware actualizado a v6.2.0-feedbee.")));
    QCOMPARE(window()->copyBar->value(), 100);
    // Read before the restore button is pressed, while the list still describes what the gun lost.
    const QStringList lines = texts(window()->differencesList);
    QVERIFY(window()->differencesList->isVisible());
    // The backed-up value stands first and the gun's present one second: 123 was saved above and
    // 255 is what the wiped gun reports.
    QVERIFY2(lines.contains(QStringLiteral("Intensidad de vibración: 123 → 255")),
             qPrintable(lines.join('\n')));
    QVERIFY(lines.contains(QStringLiteral("Usar pines personalizados: sí → no")));
    // The version went from 6.0.1-abc1234 to 6.2.0-feedbee, but that is the aim of the update and
    // must not be listed as a lost setting.
    QVERIFY(lines.filter(QStringLiteral("Firmware")).isEmpty());
    checkWindowShowsAll();
    QVERIFY(QFileInfo::exists(flow()->backupLocation()));
    QCOMPARE(h.gun->committed().version, newVersion);
    // The app's own record of the board has to follow the gun, not just the gun itself.
    QCOMPARE(App_Common::board.versionNumber, newVersion);

    QVERIFY(window()->restoreButton->isVisible());
    // Counted before the click, so that a restore which wrote straight to the gun would show as a
    // higher number.
    const int commits = h.gun->commitCount();
    window()->restoreButton->click();
    // Compared without waiting: the restore only fills the main window's values, and that is
    // finished when the click returns.
    QCOMPARE(flow()->state(), State::Restored);
    QVERIFY(!window()->restoreButton->isVisible());
    QVERIFY(window()->messageLabel->text().contains(QStringLiteral("Guardar y enviar ajustes")));
    QCOMPARE(h.gun->commitCount(), commits); // nothing went to the gun yet
    QCOMPARE(h.driver().find<QSpinBox>("rumbleIntensityBox")->value(), 123);
    window()->closeButton->click();
    QTRY_VERIFY(!window());

    // The restored values count as unsaved changes, so the main window offers to save, and it is
    // this save that sends them to the gun.
    QCOMPARE(h.saveText(), QStringLiteral("Guardar y enviar ajustes"));
    h.save();
    // An empty list means the gun again holds what was saved before the update. The version is
    // checked apart, since restoring the settings must not bring the old version back.
    QCOMPARE(uploadedDifferences(h.gun->committed(), configured), QStringList());
    QCOMPARE(h.gun->committed().version, newVersion);
}

void UpdateTests::updateThatKeepsTheMemoryOffersNoRestore()
{
    QVERIFY(connectGun());
    const SimConfig before = h.gun->committed();
    QCOMPARE(startUpdate(firmwareFile(Uf2Builder::file(rp2040, newVersion))).size(), 1);
    QTRY_VERIFY_WITH_TIMEOUT(over(), flowMs);
    // Without wipeOnFlash the settings survive, so the flow ends in Updated and not in
    // SettingsDiffer, and there is nothing to restore.
    QCOMPARE(flow()->state(), State::Updated);
    QCOMPARE(window()->messageLabel->text(),
             QStringLiteral("Firmware actualizado a v6.2.0-feedbee. Tus ajustes siguen en la "
                            "pistola."));
    QVERIFY(!window()->restoreButton->isVisible());
    QVERIFY(!window()->differencesList->isVisible());
    QVERIFY(!window()->cancelButton->isVisible());
    for (QLabel *step : window()->stepLabels)
        QVERIFY2(step->text().contains(QStringLiteral("✔")), qPrintable(step->text()));
    // The expected state is the old one with only the version replaced, so a change to another
    // compared field fails the test.
    SimConfig expected = before;
    expected.version = newVersion;
    QVERIFY(h.gun->committed() == expected);
    QVERIFY(h.driver().find<QLabel>("versionLabel")->text().contains(QStringLiteral("6.2.0-")));
    QVERIFY(h.nothingToSave());
    window()->closeButton->click();
    QTRY_VERIFY(!window());
}

void UpdateTests::sameVersionBackIsNotCalledAnUpdate()
{
    QVERIFY(connectGun());
    // The file carries the version the gun already runs. The flow still ends in Updated, and only
    // the wording tells the user that nothing is newer.
    startUpdate(firmwareFile(Uf2Builder::file(rp2040, "6.0.1-abc1234")));
    QTRY_VERIFY_WITH_TIMEOUT(over(), flowMs);
    QCOMPARE(flow()->state(), State::Updated);
    const QString text = window()->messageLabel->text();
    QVERIFY2(text.startsWith(QStringLiteral("La pistola volvió con el mismo firmware que tenía "
                                            "(v6.0.1-abc1234)")),
             qPrintable(text));
    QVERIFY(!text.contains(QStringLiteral("actualizado")));
}

void UpdateTests::boardActionButtonStartsTheUpdate()
{
    QVERIFY(connectGun());
    auto *button = h.window->findChild<QPushButton *>(QStringLiteral("firmwareUpdateBtn"));
    QVERIFY(button);
    QCOMPARE(button->parentWidget(), h.driver().find<QGroupBox>("dangerZoneBox"));
    // Refused at once: the button reaches the same check as the menu entry.
    const QString file = firmwareFile(QByteArray("no es un firmware"));
    // startUpdate is not used here because it triggers the menu entry; the click on this button
    // has to open the file dialog by itself.
    const QStringList boxes = ModalDialogs::runAnswering(
        [button] { button->click(); }, file, [](QMessageBox *) { return QMessageBox::Ok; });
    QCOMPARE(boxes.size(), 1);
    QVERIFY2(boxes[0].startsWith(QStringLiteral("No es un archivo UF2")), qPrintable(boxes[0]));
}

void UpdateTests::badFilesAreRefusedBeforeTheGun_data()
{
    QTest::addColumn<QByteArray>("board");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<bool>("atTheDrive");
    const QByteArray pico = "rpipico";
    const QByteArray good = Uf2Builder::file(rp2040, newVersion);
    // Returns a copy of the good file with one value overwritten in block k. k counts from 0,
    // while the message about damage counts from 1: spoiling block 6 is reported as block 7.
    const auto spoiled = [&](int k, int offset, quint32 value) {
        QByteArray f = good;
        poke(f, k, offset, value);
        return f;
    };
    QByteArray missing = good;
    // Cuts out bytes 2048 to 2559, the fifth 512-byte block. Its own number is 4, since the
    // numbers stored in the blocks start at 0, and that is the number the message gives.
    missing.remove(4 * 512, 512);
    QTest::newRow("empty") << pico << QByteArray() << "El archivo está vacío." << false;
    QTest::newRow("not UF2") << pico << QByteArray(3000, 'z') << "No es un archivo UF2" << false;
    QTest::newRow("bad magic in block 7")
        << pico << spoiled(6, magicEndAt, 1) << "El bloque 7 del archivo está dañado" << false;
    QTest::newRow("missing block") << pico << missing << "le falta el bloque número 4" << false;
    // The tenth block, numbered 9, now claims to be number 2, so 2 appears twice and 9 is missing;
    // the message must name the duplicate.
    QTest::newRow("duplicate block")
        << pico << spoiled(9, blockNumberAt, 2)
        << "El bloque número 2 del firmware para RP2040 aparece dos veces" << false;
    // Only the fourth block claims a total of 40, so it disagrees with the others.
    QTest::newRow("different total in one block")
        << pico << spoiled(3, blockCountAt, 40)
        << "dice que el firmware para RP2040 tiene 40 bloques" << false;
    // This file is sound. It is refused because the app knows the connected board's chip and it is
    // not the file's.
    QTest::newRow("RP2040 file on an ESP32-S3 gun")
        << QByteArray("esp32-s3-devkitc-1") << good
        << "es un firmware para RP2040 y tu pistola es una ESP32-S3 WROOM-1" << false;
    // A board the app does not know could be either chip: its drive tells.
    QTest::newRow("RP2350 file on a drive that says RP2040")
        << QByteArray("zelta-prototype") << Uf2Builder::file(rp2350Arm, newVersion)
        << "La unidad del bootloader es de un RP2040 y el archivo es un firmware para RP2350"
        << true;
}

void UpdateTests::badFilesAreRefusedBeforeTheGun()
{
    QFETCH(QByteArray, board);
    QFETCH(QByteArray, file);
    QFETCH(QString, reason);
    QFETCH(bool, atTheDrive);
    QVERIFY(connectBoard(board));
    // Connecting has already sent bytes to the gun, so the record is emptied; whatever it holds
    // later comes from the update attempt.
    h.gun->clearReceived();
    const QStringList boxes = startUpdate(firmwareFile(file));
    if (!atTheDrive) {
        QVERIFY(!boxes.isEmpty());
        // The last box is the one that refuses the file, as another question may come before it.
        QVERIFY2(boxes.last().contains(reason), qPrintable(boxes.last()));
        QVERIFY(boxes.last().contains(QStringLiteral("No se envió nada a la pistola.")));
        QVERIFY(!window());
        // Nothing reached the gun: no byte, no touch, the same port still connected.
        QCOMPARE(h.gun->received(), QByteArray());
        QVERIFY(h.gun->isPlugged() && h.gun->drivePath().isEmpty());
        QVERIFY(h.driver().serialPort().port.isOpen());
        return;
    }
    // Here the chip is known only from the drive, so the gun has already restarted into its
    // bootloader. The refusal therefore ends like any other fault, with a window and a backup, and
    // the drive must still hold no firmware.
    checkFaultEnd(reason);
    QVERIFY(!h.gun->drivePath().isEmpty());
    QCOMPARE(uf2FilesIn(h.gun->drivePath()), QStringList());
}

void UpdateTests::driveVanishesMidCopy()
{
    QVERIFY(connectGun());
    // Large enough for several chunks of the copy.
    const QString file = firmwareFile(Uf2Builder::file(rp2040, newVersion, QByteArray(), 1 << 20));
    startUpdate(file);
    QVERIFY(flow());
    // The flow exists only after startUpdate, and the copy has not begun by then, so the chunk
    // size can still be set. With chunks of 64 KiB the progress reads 65536 after the first one;
    // the drive is removed at that point, with more chunks still to come.
    flow()->setChunkBytes(64 * 1024);
    QObject::connect(flow(), &FirmwareUpdate::copyProgress, [this](qint64 written, qint64) {
        if (written == 64 * 1024)
            QDir(h.gun->drivePath()).removeRecursively();
    });
    checkFaultEnd(QStringLiteral("La unidad del bootloader desapareció en medio de la copia"));
}

void UpdateTests::copyFails_data()
{
    // The word in this column selects the obstacle that copyFails puts in the way of the copy.
    QTest::addColumn<QString>("drive");
    QTest::addColumn<QString>("message");
    // This row is refused on the free space the drive reports, whereas the next one reports no
    // shortage and fails only when bytes are written; hence the two different messages.
    QTest::newRow("too little space on the drive") << "small"
                                                   << "No hay lugar en la unidad";
    QTest::newRow("the drive fills up") << "full"
                                        << "No quedó lugar en la unidad";
    QTest::newRow("the drive refuses the file") << "refuses"
                                                << "No se pudo escribir el firmware";
    QTest::newRow("the drive is read-only") << "read-only"
                                            << "No se pudo escribir el firmware en la unidad";
    QTest::newRow("the sync fails") << "unsynced"
                                    << "No se pudo escribir el firmware en la unidad (error de "
                                       "E/S de la prueba).";
}

void UpdateTests::copyFails()
{
    QFETCH(QString, drive);
    QFETCH(QString, message);
    QVERIFY(connectGun());
    // A drive of the test's own, listed in place of the gun's once the gun restarted.
    const QString fake = fakeDrive(QStringLiteral("RPI-RP2"), "Board-ID: RPI-RP2\r\n");
    QVERIFY(!fake.isEmpty());
    // The copy keeps the name of the chosen file, and firmwareFile uses zelta.uf2 by default. The
    // two names must stay equal, or the obstacles below would not be in the way.
    const QString target = fake + QStringLiteral("/zelta.uf2");
    // On Linux every write to /dev/full fails for lack of space, so the drive seems to fill up
    // without using any disk.
    if (drive == QLatin1String("full"))
        QVERIFY(QFile::link(QStringLiteral("/dev/full"), target));
    else if (drive == QLatin1String("refuses"))
        QVERIFY(QDir().mkpath(target));
    // As a drive mounted read-only refuses (the program gave up root's right to ignore it).
    const QFile::Permissions writable = QFile(fake).permissions();
    // Read and execute rights still let the app list the folder and read INFO_UF2.TXT, so the
    // drive is recognised and only creating a file in it fails.
    if (drive == QLatin1String("read-only"))
        QVERIFY(QFile(fake).setPermissions(QFile::ReadOwner | QFile::ExeOwner));
    const bool small = drive == QLatin1String("small");
    // The driver keeps this function until the harness closes, after the test body has returned,
    // so fake and small are captured by value.
    h.driver().firmwareVolumes() = [this, fake, small] {
        if (h.gun->drivePath().isEmpty())
            return QList<VolumeInfo>();
        VolumeInfo v = VolumeSources::folderVolume(fake);
        // The file has at least ten blocks of 512 bytes, 5120 in all, so it cannot fit in 1000.
        if (small)
            v.bytesAvailable = 1000;
        return QList<VolumeInfo>{v};
    };
    startUpdate(firmwareFile(Uf2Builder::file(rp2040, newVersion)));
    QVERIFY(flow());
    // Stands in for the flush of the written file. It fails with a text of its own, which the
    // message must repeat in brackets.
    if (drive == QLatin1String("unsynced"))
        flow()->setSync([](QFile &, QString *error) {
            *error = QStringLiteral("error de E/S de la prueba");
            return false;
        });
    checkFaultEnd(message);
    // The write permission has to come back, or neither the next fakeDrive call nor the temporary
    // directory could delete the folder's contents.
    QFile(fake).setPermissions(writable);
    if (drive == QLatin1String("read-only"))
        QCOMPARE(uf2FilesIn(fake), QStringList());
}

void UpdateTests::fileChangesBeforeTheCopy_data()
{
    QTest::addColumn<bool>("removed");
    QTest::newRow("changed") << false;
    QTest::newRow("removed") << true;
}

void UpdateTests::fileChangesBeforeTheCopy()
{
    QFETCH(bool, removed);
    QVERIFY(connectGun());
    const QString file = firmwareFile(Uf2Builder::file(rp2040, newVersion));
    startUpdate(file);
    QVERIFY(flow());
    // The wait for the drive begins after the file was checked and before it is copied, which is
    // exactly the gap this test needs.
    QObject::connect(flow(), &FirmwareUpdate::stepStarted, [&](int step) {
        if (step != FirmwareUpdate::DriveStep)
            return;
        if (removed) {
            QFile::remove(file);
            return;
        }
        // Another build of the same size, as a rebuilt firmware often is.
        const QDateTime checkedAt = QFileInfo(file).lastModified();
        write(file, Uf2Builder::file(rp2040, "6.9.9-other"));
        // Sets the modification time to two seconds after the checked one, so that the two differ
        // however quickly the rewrite followed the check.
        QFile f(file);
        if (f.open(QIODevice::ReadWrite))
            f.setFileTime(checkedAt.addSecs(2), QFileDevice::FileModificationTime);
    });
    checkFaultEnd(removed ? QStringLiteral("El archivo ya no está donde estaba")
                          : QStringLiteral("El archivo cambió desde que lo revisamos"));
    // The gun did restart and show its drive, yet neither the old nor the new content may have
    // been copied to it.
    QVERIFY(!h.gun->drivePath().isEmpty());
    QCOMPARE(uf2FilesIn(h.gun->drivePath()), QStringList());
}

void UpdateTests::gunDoesNotComeBack()
{
    SimBootOptions boot;
    // The gun takes the firmware and then stays away, so the flow gets through the copy and waits
    // for its return.
    boot.bootFails = true;
    QVERIFY(connectGun(SimConfig::defaults(), boot));
    startUpdate(firmwareFile(Uf2Builder::file(rp2040, newVersion)));
    QVERIFY(flow());
    // Only the wait for the gun is shortened. Its 3000 ms appear in the message as 3 seconds, so
    // the two must be changed together.
    flow()->setTimeouts(FirmwareUpdate::driveTimeoutMs, 3000);
    checkFaultEnd(QStringLiteral("La pistola no volvió en 3 segundos"));
    QCOMPARE(flow(), nullptr);
}

void UpdateTests::gunComesBackAsAnotherBoard()
{
    QVERIFY(connectGun());
    // The file is a proper RP2040 firmware and passes every check of the chip. Only the board the
    // gun reports on its return, rpipicow and not rpipico, gives the difference away.
    startUpdate(firmwareFile(Uf2Builder::file(rp2040, newVersion, "rpipicow")));
    checkFaultEnd(QStringLiteral("La pistola volvió como otra placa: «Raspberry Pi Pico W "
                                 "(RP2040)» en vez de «Raspberry Pi Pico (RP2040)»"));
}

void UpdateTests::cancelWhileWaiting_data()
{
    QTest::addColumn<int>("step");
    QTest::addColumn<QString>("message");
    // Before the copy the app can promise that nothing was written. In the other row the firmware
    // is already on the drive, so the message speaks only of the end of the wait.
    QTest::newRow("for the drive")
        << int(FirmwareUpdate::DriveStep) << "Cancelaste la actualización: no se copió nada.";
    QTest::newRow("for the gun") << int(FirmwareUpdate::ReturnStep)
                                 << "Dejaste de esperar a la pistola.";
}

void UpdateTests::cancelWhileWaiting()
{
    QFETCH(int, step);
    QFETCH(QString, message);
    SimBootOptions boot;
    boot.bootFails = true; // waiting for the gun lasts until cancelled
    QVERIFY(connectGun(SimConfig::defaults(), boot));
    // With no drive listed the flow stays in this step; otherwise it could move on before the
    // click.
    if (step == FirmwareUpdate::DriveStep)
        h.driver().firmwareVolumes() = [] {
            return QList<VolumeInfo>();
        };
    startUpdate(firmwareFile(Uf2Builder::file(rp2040, newVersion)));
    QVERIFY(flow());
    QTRY_VERIFY_WITH_TIMEOUT(flow()->step() == step, flowMs);
    QVERIFY(window()->cancelButton->isVisible());
    // The button may be shown before it can be used, so this is waited for; a click on a disabled
    // button would do nothing.
    QTRY_VERIFY(window()->cancelButton->isEnabled());
    window()->cancelButton->click();
    QCOMPARE(flow()->state(), State::Cancelled);
    // Cancelling has to end just as a fault does: over() is already true, the backup exists and
    // closing the window frees the main one.
    checkFaultEnd(message);
}

void UpdateTests::missingDriveIsPickedByHand()
{
    QVERIFY(connectGun());
    h.driver().firmwareVolumes() = [] {
        return QList<VolumeInfo>();
    };
    startUpdate(firmwareFile(Uf2Builder::file(rp2040, newVersion)));
    QVERIFY(flow());
    // One second without a drive is enough to make the flow ask for the folder; the limit for the
    // gun's return keeps its usual value.
    flow()->setTimeouts(1000, FirmwareUpdate::returnTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(flow()->state() == State::NeedsFolder, flowMs);
    QVERIFY(window()->messageLabel->text().contains(QStringLiteral("«RPI-RP2»")));
    QVERIFY(window()->folderButton->isVisible());
    QVERIFY(window()->cancelButton->isEnabled());
    // The gun does have its drive folder, only the list above hides it. Its path is given to the
    // folder dialog as the user's choice.
    const QString drive = h.gun->drivePath();
    QVERIFY(!drive.isEmpty());
    ModalDialogs::runAnswering([this] { window()->folderButton->click(); }, drive,
                               [](QMessageBox *) { return QMessageBox::Ok; });
    // over() is already true in NeedsFolder, so the second condition keeps the wait from ending
    // before the flow has left that state. over() comes first because it is false without a flow,
    // which keeps flow() from being used when null.
    QTRY_VERIFY_WITH_TIMEOUT(over() && flow()->state() != State::NeedsFolder, flowMs);
    QCOMPARE(flow()->state(), State::Updated);
    QCOMPARE(h.gun->committed().version, newVersion);
}

// UpdateTests is declared in this source only, so the rest of the program runs it through this
// function and gets back the result of the test run.
int runUpdateTests(int argc, char **argv)
{
    UpdateTests t;
    return ZeltaTest::exec(&t, argc, argv);
}

#include "updatetests.moc"
