// Every file the user picks in the main window, and the configuration files and backups it
// writes, against the substitute gun: a FIFO gets a message at once (never a window waiting for
// another program), a full disk a failure shown with the old file byte for byte as it was, and
// the backups resume once there is space.
#include "testmain.h"

#include "appfirmwarewindow.h"
#include "backupsfixture.h"
#include "fifoguard.h"
#include "firmwareupdate.h"
#include "uf2builder.h"

#include <QLabel>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace BackupsFixture;

namespace {

const QString kNotRegular =
    QStringLiteral("no es un archivo común (puede ser una tubería o un dispositivo)");

} // namespace

class tst_filesafety : public BackupsTestCase
{
    Q_OBJECT

    void trigger(const char *action)
    {
        h.window->findChild<QAction *>(QLatin1String(action))->trigger();
    }

private slots:
    void fifoIsRefusedAtOnce_data();
    void fifoIsRefusedAtOnce();
    void fullDiskKeepsTheConfigurationFile();
    void fullDiskThenSpaceForTheBackups();
    void firmwareUpdateNeedsItsBackup();
};

void tst_filesafety::fifoIsRefusedAtOnce_data()
{
    QTest::addColumn<QString>("pick");
    QTest::addColumn<QString>("message");
    QTest::newRow("configuration to open")
        << "open"
        << "«fifo» no se cargó: No se pudo abrir el archivo: " + kNotRegular + ".";
    QTest::newRow("configuration to save") << "save"
                                           << "No se pudo escribir «%1»: " + kNotRegular;
    QTest::newRow("firmware to send")
        << "firmware"
        << "No se pudo abrir el archivo: " + kNotRegular + ".\n\nNo se envió nada a la pistola.";
}

void tst_filesafety::fifoIsRefusedAtOnce()
{
    QFETCH(QString, pick);
    QFETCH(QString, message);
    QVERIFY(h.connect());
    const FifoGuard fifo(data.filePath(QStringLiteral("fifo")));
    QVERIFY(fifo.isValid());
    const ModelSnapshot before = ModelSnapshot::take();
    QStringList boxes;
    if (pick == QLatin1String("open"))
        boxes = openFile(h, fifo.path(), [](ConfigImportDialog *ask) { ask->reject(); });
    else if (pick == QLatin1String("save"))
        boxes = saveFile(h, fifo.path());
    else
        boxes =
            ModalDialogs::runReplacing([this] { trigger("actionFirmwareUpdate"); }, fifo.path());
    // If anything had opened the FIFO, the guard let it go on after a second: it must not have.
    QVERIFY(!fifo.hadToOpen());
    QVERIFY(fifo.stillFifo());
    QVERIFY(!boxes.isEmpty());
    QCOMPARE(boxes.last(),
             message.contains(QLatin1String("%1")) ? message.arg(fifo.path()) : message);
    QCOMPARE(ModelSnapshot::take().differences(before), QStringList());
    QVERIFY(!h.driver().firmwareWindow());
    QVERIFY(h.status() != QStringLiteral("Configuración guardada en %1").arg(fifo.path()));
}

void tst_filesafety::fullDiskKeepsTheConfigurationFile()
{
    QVERIFY(h.connect());
    const QString path = data.filePath(QStringLiteral("ZELTA P1.zelta.json"));
    const QByteArray old = ConfigSnapshot::captureWorking(ConfigSnapshot::Origin::File).toJson();
    QVERIFY(writeFile(path, old));
    h.driver().find<QSpinBox>("rumbleIntensityBox")->setValue(111);
    QStringList boxes;
    {
        const FileSizeLimit full(64);
        boxes = saveFile(h, path);
    }
    QVERIFY2(!boxes.isEmpty(), "no message: the save passed for a success");
    QVERIFY2(boxes.last().startsWith(QStringLiteral("No se pudo escribir «%1»: no hay lugar en el "
                                                    "disco o no se pudo escribir")
                                         .arg(path)),
             qPrintable(boxes.last()));
    QCOMPARE(readFile(path), old);
    QCOMPARE(QDir(data.path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("ZELTA P1.zelta.json")});
    QVERIFY(!h.status().startsWith(QStringLiteral("Configuración guardada en")));

    // With space the same save replaces it.
    QVERIFY(saveFile(h, path).filter(QStringLiteral("No se pudo")).isEmpty());
    QCOMPARE(h.status(),
             QStringLiteral("Configuración guardada en %1").arg(QDir::toNativeSeparators(path)));
    ConfigSnapshot saved;
    QString reason;
    QVERIFY2(ConfigSnapshot::load(path, ConfigSnapshot(), &saved, &reason), qPrintable(reason));
    QCOMPARE(saved.settings[0], 111);
}

void tst_filesafety::fullDiskThenSpaceForTheBackups()
{
    QVERIFY(h.connect());
    QVERIFY(settle(h));
    BackupStore *store = h.driver().backupStore();
    const QString folder = store->root() + QLatin1Char('/') + gunFolder();
    QCOMPARE(store->entries(gunFolder()).size(), 1);
    const QString first = store->entries(gunFolder()).at(0).path;
    QVERIFY(first.endsWith(QStringLiteral(".zelta.json")));
    const QByteArray firstBytes = readFile(first);

    // A save on a full disk: the gun takes it, its backups fail and say so.
    h.driver().find<QSpinBox>("rumbleIntensityBox")->setValue(123);
    {
        const FileSizeLimit full(64);
        h.save();
        QVERIFY(store->waitForIdle());
        QTRY_VERIFY(h.status().startsWith(
            QStringLiteral("No se pudo guardar la copia de seguridad de la configuración en ")));
    }
    QCOMPARE(h.gun->committed().settings[0], 123);
    // Only the first backup, marked as the state before the save (a rename writes nothing),
    // byte for byte as it was: nothing empty, nothing half-written.
    const QStringList files = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    QCOMPARE(files.size(), 1);
    QCOMPARE(files.at(0), QFileInfo(first).completeBaseName().remove(QStringLiteral(".zelta")) +
                              QStringLiteral("-keep.zelta.json"));
    QCOMPARE(readFile(folder + QLatin1Char('/') + files.at(0)), firstBytes);

    // Space again: the next download keeps the state it never could.
    h.selector()->setCurrentIndex(0);
    QVERIFY(h.pick());
    QVERIFY(settle(h));
    const QList<BackupEntry> entries = store->entries(gunFolder());
    QCOMPARE(entries.size(), 2);
    QVERIFY(entries.at(0).reason.isEmpty());
    QCOMPARE(entries.at(0).snapshot.settings[0], 123);
}

void tst_filesafety::firmwareUpdateNeedsItsBackup()
{
    // A file where the backups' folder should be: no backup can be written.
    const QString appData = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QVERIFY(QDir().mkpath(appData));
    QVERIFY(writeFile(appData + QStringLiteral("/backups"), "no soy una carpeta"));
    QVERIFY(h.connect());
    const QString uf2 = data.filePath(QStringLiteral("nuevo.uf2"));
    QVERIFY(Uf2Builder::write(uf2, Uf2Builder::file(Uf2Builder::rp2040, "6.2.0-feedbee")));
    const QByteArray version = h.gun->committed().version;

    ModalDialogs::runReplacing([this] { trigger("actionFirmwareUpdate"); }, uf2);
    AppFirmwareWindow *w = h.driver().firmwareWindow();
    QVERIFY(w && w->update());
    // The window answers while the backup is written: the step ends by itself, failed.
    QTRY_COMPARE(w->update()->state(), FirmwareUpdate::State::Failed);
    QVERIFY2(w->messageLabel->text().startsWith(
                 QStringLiteral("No se pudo guardar la copia de tus ajustes (No se pudo guardar "
                                "la copia de seguridad de la configuración en ")),
             qPrintable(w->messageLabel->text()));
    QVERIFY(w->messageLabel->text().endsWith(QStringLiteral("así que no se tocó la pistola.")));
    QCOMPARE(h.gun->committed().version, version);
    QVERIFY(h.driver().find<QTabWidget>("tabWidget")->isEnabled()); // still connected
}

ZELTA_TEST_MAIN(tst_filesafety)
#include "tst_filesafety.moc"
