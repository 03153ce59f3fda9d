// Closing the main window at each step of a firmware update, and the order of the copy's
// last write, its sync and the window saying the copy is done.
#include "filesync.h"
#include "firmwaretests.h"
#include "testmain.h"
#include "uf2builder.h"
#include "updatebench.h"

#include <QLabel>
#include <QTimer>
#include <QtTest>

using State = FirmwareUpdate::State;

class CloseTests : public QObject, UpdateBench
{
    Q_OBJECT

private slots:
    void initTestCase() { setUpAll(); }
    void init() { setUp(QTest::currentTestFunction()); }
    void cleanup() { tearDown(); }

    void copyIsDoneOnlyAfterTheSync();
    void closingWhileWaitingCancels_data();
    void closingWhileWaitingCancels();
    void closingDuringTheCopyIsRefused();
};

void CloseTests::copyIsDoneOnlyAfterTheSync()
{
    QVERIFY(connectGun());
    startUpdate(
        firmwareFile(Uf2Builder::file(Uf2Builder::rp2040, newVersion, QByteArray(), 64 * 1024)));
    QVERIFY(flow());
    flow()->setChunkBytes(8 * 1024);
    auto events = std::make_shared<QStringList>();
    // A chunk counts (the bar moves) once written and synced.
    QObject::connect(flow(), &FirmwareUpdate::copyProgress,
                     [events](qint64, qint64) { *events << QStringLiteral("write"); });
    QObject::connect(flow(), &FirmwareUpdate::stepStarted, [this, events](int step) {
        if (step == FirmwareUpdate::ReturnStep)
            *events << QStringLiteral("done: ") +
                           window()->stepLabels[FirmwareUpdate::CopyStep]->text();
    });
    flow()->setSync([events](QFile &file, QString *error) {
        // The real sync, seen from outside, with what the file holds when it runs.
        *events << QStringLiteral("sync %1").arg(file.size());
        return FileSync::toDevice(file, error);
    });
    QTRY_VERIFY_WITH_TIMEOUT(over(), flowMs);
    QCOMPARE(flow()->state(), State::Updated);
    // Each chunk synced before the bar counts it; the last sync holds the whole file, and
    // only then is the copy shown done.
    const qint64 size =
        Uf2Builder::file(Uf2Builder::rp2040, newVersion, QByteArray(), 64 * 1024).size();
    QVERIFY2(events->size() > 4, qPrintable(events->join('\n')));
    for (int i = 0; i + 1 < events->size(); i += 2) {
        QVERIFY2(events->at(i).startsWith(QStringLiteral("sync ")), qPrintable(events->join('\n')));
        QCOMPARE(events->at(i + 1), QStringLiteral("write"));
    }
    QCOMPARE(events->at(events->size() - 3), QStringLiteral("sync %1").arg(size));
    QVERIFY2(events->last().startsWith(QStringLiteral("done: ")) &&
                 events->last().contains(QStringLiteral("✔")),
             qPrintable(events->last()));
}

void CloseTests::closingWhileWaitingCancels_data()
{
    QTest::addColumn<int>("state"); // where the update is when the window is closed
    QTest::addColumn<QString>("message");
    QTest::newRow("waiting for the drive")
        << int(State::Running) << "Cancelaste la actualización: no se copió nada.";
    QTest::newRow("drive not found")
        << int(State::NeedsFolder) << "Cancelaste la actualización: no se copió nada.";
    QTest::newRow("two drives") << int(State::ChooseDrive)
                                << "Cancelaste la actualización: no se copió nada.";
    QTest::newRow("waiting for the gun") << int(State::Updated) // the copy done
                                         << "Dejaste de esperar a la pistola.";
}

void CloseTests::closingWhileWaitingCancels()
{
    QFETCH(int, state);
    QFETCH(QString, message);
    SimBootOptions boot;
    boot.bootFails = true; // waiting for the gun lasts until cancelled
    QVERIFY(connectGun(SimConfig::defaults(), boot));
    h.window->show();
    const QString other =
        fakeDrive(QStringLiteral("RPI-RP2"), "Model: Raspberry Pi RP2\r\nBoard-ID: RPI-RP2\r\n");
    const QString folder = media;
    const auto wanted = State(state);
    h.driver().firmwareVolumes() = [wanted, folder, other] {
        if (wanted == State::Running || wanted == State::NeedsFolder)
            return QList<VolumeInfo>();
        QList<VolumeInfo> list = VolumeSources::foldersIn(folder);
        if (wanted == State::ChooseDrive && !list.isEmpty())
            list << VolumeSources::folderVolume(other);
        return list;
    };
    startUpdate(firmwareFile(Uf2Builder::file(Uf2Builder::rp2040, newVersion)));
    QVERIFY(flow());
    flow()->setTimeouts(wanted == State::NeedsFolder ? 500 : FirmwareUpdate::driveTimeoutMs,
                        FirmwareUpdate::returnTimeoutMs);
    if (wanted == State::Updated)
        QTRY_VERIFY_WITH_TIMEOUT(flow()->step() == FirmwareUpdate::ReturnStep, flowMs);
    else if (wanted == State::Running)
        QTRY_VERIFY_WITH_TIMEOUT(flow()->step() == FirmwareUpdate::DriveStep, flowMs);
    else
        QTRY_VERIFY_WITH_TIMEOUT(flow()->state() == wanted, flowMs);
    const QPointer<FirmwareUpdate> update = flow();
    // Any box the close opened is seen and answered, so that a question fails the test
    // instead of hanging it.
    QStringList seen;
    QTimer watch;
    watch.setInterval(10);
    QObject::connect(&watch, &QTimer::timeout, [&seen] {
        if (QMessageBox *box = ModalDialogs::visibleMessageBox()) {
            seen << box->text();
            box->reject();
        }
    });
    watch.start();
    QVERIFY(h.window->close());
    watch.stop();
    QCOMPARE(seen, QStringList());
    // Closed without a question, the update cancelled as «Cancelar» does.
    QVERIFY(!h.window->isVisible());
    QVERIFY(update);
    QCOMPARE(update->state(), State::Cancelled);
    QVERIFY2(update->message().startsWith(message), qPrintable(update->message()));
    QVERIFY(QFileInfo::exists(update->backupLocation()));
    // The gun either has the new firmware or was not touched.
    if (wanted == State::Updated) {
        QCOMPARE(h.gun->committed().version, newVersion);
    } else {
        QCOMPARE(h.gun->committed().version, SimConfig::defaults().version);
        QVERIFY(!h.gun->drivePath().isEmpty());
        QCOMPARE(uf2FilesIn(h.gun->drivePath()), QStringList());
        QCOMPARE(uf2FilesIn(other), QStringList());
    }
}

void CloseTests::closingDuringTheCopyIsRefused()
{
    QVERIFY(connectGun());
    h.window->show();
    startUpdate(
        firmwareFile(Uf2Builder::file(Uf2Builder::rp2040, newVersion, QByteArray(), 256 * 1024)));
    QVERIFY(flow());
    flow()->setChunkBytes(4 * 1024);
    auto closed = std::make_shared<int>(-1);
    auto box = std::make_shared<QString>();
    QObject::connect(flow(), &FirmwareUpdate::copyProgress, [this, closed, box](qint64, qint64) {
        if (*closed != -1)
            return;
        *closed = 0;
        // Closed as the title bar's button would, from the event loop.
        QTimer::singleShot(0, h.window.get(), [this, closed, box] {
            ModalDialogs::clickNextMessageBox(QMessageBox::Ok, box.get());
            *closed = h.window->close() ? 1 : 2;
        });
    });
    QTRY_VERIFY_WITH_TIMEOUT(*closed > 0, flowMs);
    QCOMPARE(*closed, 2);
    QVERIFY2(box->startsWith(QStringLiteral("Se está copiando el firmware a la pistola")),
             qPrintable(*box));
    QVERIFY(h.window->isVisible());
    // The copy went on: the gun comes back updated.
    QTRY_VERIFY_WITH_TIMEOUT(over(), flowMs);
    QCOMPARE(flow()->state(), State::Updated);
    QCOMPARE(h.gun->committed().version, newVersion);
    // Once over, the window closes as always.
    QVERIFY(h.window->close());
}

int runCloseTests(int argc, char **argv)
{
    CloseTests t;
    return ZeltaTest::exec(&t, argc, argv);
}

#include "closetests.moc"
