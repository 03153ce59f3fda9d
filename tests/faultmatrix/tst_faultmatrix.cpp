// A gun that misbehaves in every phase of the conversation: it vanishes (its pty closes), it
// stalls, or it answers with another command's reply. In each case the user is told in
// Spanish, the window keeps turning, the port is let go when the gun is gone, nothing unsaved
// is lost, and choosing the gun again works.
#include "faultbench.h"
#include "testmain.h"

#include "appcaliwindow.h"
#include "liteaccessories.h"
#include "simkeys.h"

#include <QCheckBox>
#include <QGraphicsTextItem>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>

namespace {

enum Phase
{
    Dock,
    Toggles,
    Pins,
    Settings,
    Buttons,
    Profiles,
    UploadStart,
    UploadRecords,
    UploadIdentity,
    SaveCommand,
    Calibration,
    IrTest,
    AccessoryPoll,
};

enum Misbehaviour
{
    Vanishes,
    Stalls,
    CrossReplies,
};

const char *const kPhaseNames[] = {
    "dock",           "toggles batch", "pins batch",     "settings batch",  "buttons batch",
    "profiles batch", "upload start",  "upload records", "upload identity", "save command",
    "calibration",    "IR test",       "accessory poll"};
const char *const kMisbehaviourNames[] = {"vanishes", "stalls", "answers another reply"};

bool isDownload(int phase)
{
    return phase <= Profiles;
}

bool isUpload(int phase)
{
    return phase >= UploadStart && phase <= SaveCommand;
}

// What the gun is told to do, for the phases that a sim fault reaches directly.
struct GunFault
{
    SimFault kind = SimFault::None;
    quint8 command = 0;
    int count = 0;
};

const quint8 kReadCommand[] = {SimCmd::Dock,         SimCmd::ReadToggles, SimCmd::ReadPins,
                               SimCmd::ReadSettings, SimCmd::ReadButtons, SimCmd::ReadProfiles};
const quint8 kUploadCommand[] = {SimCmd::BeginUpload, SimCmd::PutSetting, SimCmd::PutUsbId,
                                 SimCmd::Save};

GunFault transferFault(int phase, int misbehaviour)
{
    const quint8 command =
        isDownload(phase) ? kReadCommand[phase] : kUploadCommand[phase - UploadStart];
    switch (misbehaviour) {
    case Vanishes:
        // Part-way through: after two records of a batch, at the fourth setting record.
        if (phase == Dock || isUpload(phase))
            return {SimFault::Vanish, command, phase == UploadRecords ? 3 : 0};
        return {SimFault::Vanish, command, 2};
    case Stalls:
        // A gun that falls silent at the upload's start ignores everything after it too.
        if (phase == Dock || isUpload(phase))
            return {SimFault::NoReply, quint8(phase == UploadStart ? 0 : command), 0};
        // Alternately cut inside a record and fall silent between two.
        return {phase % 2 ? SimFault::StallMidRecord : SimFault::StallBetweenRecords, command, 2};
    default:
        return {SimFault::CrossReply, command, 0};
    }
}

// The texts the user sees first for each kind of failure.
const char kNoData[] = "la solicitud inicial de ajustes no llegó a tiempo";
const char kNoAnswer[] = "no respondió como esperaba la app";
const char kReadFailed[] = "No se pudieron leer los ajustes de la pistola";
const char kSaveFailed[] = "No se pudieron guardar los ajustes";
const char kSaved[] = "¡Ajustes enviados con éxito!";
const char kGone[] = "Se desconectó la placa actual.";
// A port that fails mid-download may be taken for the gun pulled out.
const char kReadFailedOrGone[] =
    "No se pudieron leer los ajustes de la pistola|Se desconectó la placa actual.";
const char kCaliCancelled[] = "Se canceló la calibración del perfil 1";
const char kNoGunData[] = "Sin datos de la pistola";

// Replies of other commands, none of whose bytes is a live message the window acts on.
const QByteArray kForeignReplies =
    QByteArray::fromHex("fc01aa") + QByteArray("CustomPins", 10) + QByteArray::fromHex("000101fe");

// Escape in the calibration or IR test window.
void pressEscape(AppCaliWindow *window)
{
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(&window->scene, &esc);
}

} // namespace

class tst_faultmatrix : public QObject
{
    Q_OBJECT

private slots:
    void fault_data();
    void fault();
    void cleanup();

private:
    void downloadFails(const GunFault &f, bool vanishes, const QString &tell, int budgetMs);
    void uploadFails(const GunFault &f, bool vanishes, const QString &tell, bool saves,
                     int budgetMs);
    void liveFault(int phase, int misbehaviour, const QString &tell);
    void startLivePhase(int phase);
    void reconnect(bool vanished);
    void editEveryTable();

    std::unique_ptr<FaultBench> bench;
};

void tst_faultmatrix::fault_data()
{
    QTest::addColumn<int>("phase");
    QTest::addColumn<int>("misbehaviour");
    QTest::addColumn<QString>("tell"); // part of a text the user must be shown
    QTest::addColumn<bool>("saves");   // the upload lives with the answer and saves
    QTest::addColumn<int>("budgetMs"); // the longest the action may block

    const auto row = [](int phase, int misbehaviour, const char *tell, bool saves = false,
                        int budgetMs = 0) {
        QTest::addRow("%s %s", kPhaseNames[phase], kMisbehaviourNames[misbehaviour])
            << phase << misbehaviour << QString::fromUtf8(tell) << saves << budgetMs;
    };
    // The dock waits 1000 ms for a reply and 1000 ms for its line; a batch 1000 ms for its
    // first byte and 500 ms within; the download before the failing batch adds its own time.
    row(Dock, Vanishes, kNoData, false, 3000);
    row(Dock, Stalls, kNoData, false, 3000);
    row(Dock, CrossReplies, kNoAnswer, false, 3000);
    for (int phase = Toggles; phase <= Profiles; ++phase)
        for (int m = Vanishes; m <= CrossReplies; ++m)
            row(phase, m, m == Vanishes ? kReadFailedOrGone : kReadFailed, false, 5000);
    // Upload: 1000 ms per reply, three sends per record at most, the begin wait for AA.
    for (int phase = UploadStart; phase <= SaveCommand; ++phase)
        for (int m = Vanishes; m <= CrossReplies; ++m) {
            // Without its AA the upload goes on; the records and the save still go through.
            const bool tolerated = phase == UploadStart && m == CrossReplies;
            row(phase, m, tolerated ? kSaved : kSaveFailed, tolerated, 8000);
        }
    // Live phases block nothing: the waits below are the only time the tests allow them.
    row(Calibration, Vanishes, kGone);
    row(Calibration, Stalls, kCaliCancelled);
    row(Calibration, CrossReplies, kCaliCancelled);
    row(IrTest, Vanishes, kGone);
    row(IrTest, Stalls, ""); // no points to draw is all the user can see
    row(IrTest, CrossReplies, "");
    row(AccessoryPoll, Vanishes, kGone);
    row(AccessoryPoll, Stalls, kNoGunData);
    row(AccessoryPoll, CrossReplies, kNoGunData);
}

void tst_faultmatrix::fault()
{
    QFETCH(int, phase);
    QFETCH(int, misbehaviour);
    QFETCH(QString, tell);
    QFETCH(bool, saves);
    QFETCH(int, budgetMs);

    bench = std::make_unique<FaultBench>();
    QVERIFY(bench->open());
    const bool vanishes = misbehaviour == Vanishes;
    if (isDownload(phase))
        downloadFails(transferFault(phase, misbehaviour), vanishes, tell, budgetMs);
    else if (isUpload(phase))
        uploadFails(transferFault(phase, misbehaviour), vanishes, tell, saves, budgetMs);
    else
        liveFault(phase, misbehaviour, tell);
    if (QTest::currentTestFailed())
        return;
    reconnect(vanishes);
}

void tst_faultmatrix::cleanup()
{
    bench.reset();
}

void tst_faultmatrix::downloadFails(const GunFault &f, bool vanishes, const QString &tell,
                                    int budgetMs)
{
    FaultBench &b = *bench;
    b.h.gun->setFault(f.kind, f.command, f.count);
    const qint64 blocked = b.pick();
    QVERIFY2(blocked < budgetMs, qPrintable(QString::number(blocked)));
    QVERIFY(FaultBench::loopTurns());

    QVERIFY2(b.wasTold(tell), qPrintable(b.told.join(QStringLiteral(" | "))));
    QVERIFY(!b.wasTold(QStringLiteral("¡Datos sincronizados con éxito!")));
    QVERIFY(b.leftTheGun());
    if (vanishes)
        QVERIFY(!b.h.gun->isPlugged());
}

void tst_faultmatrix::editEveryTable()
{
    const WindowDriver d = bench->h.driver();
    d.find<QSpinBox>("rumbleIntensityBox")->setValue(100);
    d.find<QCheckBox>("holdToPauseToggle")
        ->setChecked(!d.find<QCheckBox>("holdToPauseToggle")->isChecked());
    d.find<QLineEdit>("productNameInput")->setText(QStringLiteral("Pistola Ñ"));
    emit d.find<QLineEdit>("productNameInput")->textEdited(QStringLiteral("Pistola Ñ"));
}

void tst_faultmatrix::uploadFails(const GunFault &f, bool vanishes, const QString &tell, bool saves,
                                  int budgetMs)
{
    FaultBench &b = *bench;
    b.pick();
    QVERIFY(b.freshlyConnected());
    editEveryTable();
    const ModelSnapshot edited = ModelSnapshot::take();
    const SimConfig stored = b.h.gun->committed();

    b.h.gun->setFault(f.kind, f.command, f.count);
    const qint64 blocked =
        b.run([&b] { b.h.driver().find<QPushButton>("confirmButton")->click(); }, QMessageBox::Yes);
    QVERIFY2(blocked < budgetMs, qPrintable(QString::number(blocked)));
    QVERIFY(FaultBench::loopTurns());
    QVERIFY2(b.wasTold(tell), qPrintable(b.told.join(QStringLiteral(" | "))));
    QVERIFY(b.h.driver().find<QTabWidget>("tabWidget")->isEnabled());
    QVERIFY(b.h.driver().find<QComboBox>("comPortSelector")->isEnabled());
    QVERIFY(!b.h.driver().serialActive());
    QVERIFY(b.h.driver().progressBar()->isHidden());
    if (saves) {
        QVERIFY(b.h.nothingToSave());
        QCOMPARE(b.h.gun->commitCount(), 1);
        QCOMPARE(b.h.gun->committed().settings[0], 100);
        return;
    }

    // Nothing reached the gun's memory, and every change is still there to be saved.
    QVERIFY(!b.wasTold(QString::fromUtf8(kSaved)));
    QCOMPARE(b.h.gun->commitCount(), 0);
    QVERIFY(b.h.gun->committed() == stored);
    QCOMPARE(ModelSnapshot::take().differences(edited), QStringList());
    QCOMPARE(b.h.saveText(), QStringLiteral("Guardar y enviar ajustes"));
    QVERIFY(b.h.driver().find<QPushButton>("confirmButton")->isEnabled());

    if (vanishes) {
        QVERIFY(b.scanNoticesGone());
        QVERIFY(b.wasTold(QString::fromUtf8(kGone)));
        QVERIFY(b.leftTheGun());
        return;
    }
    // The gun is still there: once it behaves, the same changes save.
    b.h.gun->clearFaults();
    b.run([&b] { b.h.driver().find<QPushButton>("confirmButton")->click(); }, QMessageBox::Yes);
    QCOMPARE(b.h.gun->commitCount(), 1);
    QCOMPARE(b.h.gun->committed().settings[0], 100);
    QCOMPARE(b.h.gun->committed().productName, QByteArray("Pistola \xD1"));
    QVERIFY(b.h.nothingToSave());
}

void tst_faultmatrix::startLivePhase(int phase)
{
    guiWindow &w = *bench->h.window;
    const WindowDriver d(w);
    SimGun &gun = *bench->h.gun;
    switch (phase) {
    case Calibration:
        d.caliBtns()[0]->click();
        QTRY_VERIFY(gun.calibrating());
        QVERIFY(d.caliWindow() && d.caliWindow()->mode == 0);
        break;
    case IrTest:
        gun.setIrInterval(20);
        d.on_testBtn_clicked();
        QTRY_VERIFY(gun.testModeOn());
        QVERIFY(d.caliWindow() && d.caliWindow()->mode == 2);
        break;
    default:
        d.liteAccessories()->show();
        QTRY_VERIFY(d.liteAccessories()->hasData);
        break;
    }
}

void tst_faultmatrix::liveFault(int phase, int misbehaviour, const QString &tell)
{
    FaultBench &b = *bench;
    guiWindow &w = *b.h.window;
    const WindowDriver d(w);
    SimGun &gun = *b.h.gun;
    b.pick();
    QVERIFY(b.freshlyConnected());
    startLivePhase(phase);
    if (QTest::currentTestFailed())
        return;

    switch (misbehaviour) {
    case Vanishes:
        gun.unplug();
        break;
    case Stalls:
        gun.setFault(SimFault::NoReply, 0);
        gun.setIrInterval(0);
        break;
    default:
        if (phase == AccessoryPoll)
            gun.setFault(SimFault::CrossReply, SimCmd::PollAccessories);
        else
            gun.sendRaw(kForeignReplies);
        break;
    }

    if (phase == AccessoryPoll && misbehaviour == Vanishes) {
        // The failing port lets the gun go at once, and the window closes with it.
        QTRY_VERIFY_WITH_TIMEOUT(!d.liteAccessories()->isVisible(), 5000);
    } else if (phase == AccessoryPoll) {
        // Polls that find no status turn the window to its no-data look.
        QTRY_VERIFY_WITH_TIMEOUT(!d.liteAccessories()->hasData, 5000);
        QVERIFY(d.liteAccessories()->pedalStatus->text().contains(QString::fromUtf8(kNoGunData)));
        QVERIFY(b.wasTold(QString::fromUtf8(kNoGunData)) ||
                d.liteAccessories()->attachStatus->text().contains(QString::fromUtf8(kNoGunData)));
    } else if (misbehaviour == CrossReplies && phase == Calibration) {
        // The foreign bytes are dropped and the calibration still follows the gun.
        gun.clickButton(0);
        QTRY_COMPARE(d.caliWindow()->titleText->toPlainText(), QStringLiteral("Paso 1 de 5"));
        pressEscape(d.caliWindow());
        QTRY_VERIFY(!d.caliWindow());
    } else {
        QVERIFY(d.caliWindow());
        pressEscape(d.caliWindow());
        // Whatever the gun does, the window closes within the reply time-out.
        QTRY_VERIFY_WITH_TIMEOUT(!d.caliWindow(), 3000);
    }
    QVERIFY(FaultBench::loopTurns());

    if (misbehaviour == Vanishes) {
        QVERIFY(b.scanNoticesGone());
        QVERIFY(b.leftTheGun());
        QTRY_VERIFY(!d.liteAccessories()->isVisible());
        // Unlocked, behind the tabs that wait for the next gun.
        for (QWidget *locked : d.TestModeLockedWidgets())
            QVERIFY(locked->isEnabledTo(d.find<QTabWidget>("tabWidget")));
    } else {
        QVERIFY(b.connected());
        for (QWidget *locked : d.TestModeLockedWidgets())
            QVERIFY(locked->isEnabled());
        if (phase == AccessoryPoll)
            d.liteAccessories()->hide();
        else
            QVERIFY(b.h.nothingToSave());
    }
    if (!tell.isEmpty())
        QVERIFY2(b.wasTold(tell) || (phase == AccessoryPoll && !d.liteAccessories()->hasData),
                 qPrintable(b.told.join(QStringLiteral(" | "))));
}

void tst_faultmatrix::reconnect(bool vanished)
{
    FaultBench &b = *bench;
    b.h.gun->clearFaults();
    if (vanished) {
        QVERIFY(!b.h.gun->isPlugged());
        // The pty may come back under the number just freed: until a scan has dropped the old
        // entry, it looks like the new gun, and the scan that drops it may land mid-download.
        QVERIFY(b.scanNoticesGone());
        QVERIFY(b.h.gun->replug());
    }
    // Leave the gun first if it is still chosen: choosing it again redoes the handshake.
    if (b.h.selector()->currentIndex() > 0)
        b.h.selector()->setCurrentIndex(0);
    QVERIFY(b.leftTheGun());
    QVERIFY(b.h.rescanUntil([&b] { return b.h.gunEntry() > 0; }));
    b.told.clear();
    b.pick();
    QVERIFY2(b.freshlyConnected(), qPrintable(b.told.join(QStringLiteral(" | "))));
    QVERIFY(b.told.contains(QStringLiteral("¡Datos sincronizados con éxito!")));
    QCOMPARE(b.h.driver().find<QSpinBox>("rumbleIntensityBox")->value(),
             b.h.gun->committed().settings[0]);
}

ZELTA_TEST_MAIN(tst_faultmatrix)
#include "tst_faultmatrix.moc"
