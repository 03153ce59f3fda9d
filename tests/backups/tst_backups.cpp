// Backups against the substitute gun, through the visible widgets: one backup per new state,
// the whole wipe-and-restore story, another board's backup, configuration files (good, with
// more profiles, and bad ones), and a backup folder that cannot be written.
#include "gunidentity.h"
#include "testmain.h"
#include "windowharness.h"

#include "backupsfixture.h"

#include "backupstore.h"
#include "backupswindow.h"
#include "configimportdialog.h"
#include "configjson.h"
#include "configsnapshot.h"
#include "uploadeddifferences.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTreeWidget>

using namespace BackupsFixture;

namespace {

// Returns the document with one profile renamed. Qt's JSON values are copies, so the changed
// profile has to be put back into the array and the array back into the root. The index must name
// an existing profile.
QByteArray withProfileName(const QByteArray &json, int profile, const QString &name)
{
    QJsonObject root = QJsonDocument::fromJson(json).object();
    QJsonArray profiles = root.value(QLatin1String("profiles")).toArray();
    QJsonObject p = profiles.at(profile).toObject();
    p.insert(QLatin1String("Name"), name);
    profiles.replace(profile, p);
    root.insert(QLatin1String("profiles"), profiles);
    return QJsonDocument(root).toJson();
}

} // namespace

// Each test drives the real window through the harness and then looks at three places: the
// widgets, the backup files and what the substitute gun has committed. The data folder is one for
// the whole run, but it is emptied before each test, so counts of backups start from nothing.
class tst_backups : public QObject
{
    Q_OBJECT

private:
    // Declared before the harness and so destroyed after it: the folder is still there while the
    // window and its store go away.
    QTemporaryDir data;
    WindowHarness h;

    // Asked of the driver at each call instead of being held in a member, since a test may close
    // the window and connect again.
    BackupStore *store() const { return h.driver().backupStore(); }
    // Waits for the queued writes and hands their reports to the window.
    void settle() { QVERIFY(BackupsFixture::settle(h)); }
    // Newest first: at(0) is the latest backup, and the indexes used in the tests rely on that.
    QList<BackupEntry> backups() const { return store()->entries(gunFolder()); }
    // Goes through the menu action, as a user would. Gives null when the action is not found, so
    // callers check the result before using it.
    AppBackupsWindow *openBackupsWindow()
    {
        auto *action = h.window->findChild<QAction *>(QStringLiteral("actionBackups"));
        if (!action)
            return nullptr;
        action->trigger();
        return h.driver().backupsWindow();
    }
    // Index 0 of the selector means that no gun is chosen. Going there lets the gun go, and
    // picking it again makes the app download its configuration once more.
    bool reconnect()
    {
        h.selector()->setCurrentIndex(0);
        return h.pick();
    }
    // Returns the texts of the message boxes that came up; the answer function is for the import
    // dialog, which a refused file never reaches.
    QStringList openFile(const QString &path,
                         const std::function<void(ConfigImportDialog *)> &answer)
    {
        return BackupsFixture::openFile(h, path, answer);
    }

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void oneBackupPerNewState();
    void homeLinkOpensBackups();
    void openWindowFollowsTheFolder();
    void wipeAndRestoreStory();
    void otherBoardKeepsPins();
    void exportedFileOpensOnAnotherGun();
    void importWithMoreProfiles_data();
    void importWithMoreProfiles();
    void badFilesAreRefused_data();
    void badFilesAreRefused();
    void unwritableFolderOnlyWarns();
};

void tst_backups::initTestCase()
{
    // Comes before useDataFolder(), which needs a real folder to point the application's data at.
    QVERIFY(data.isValid());
    useDataFolder(data);
}

void tst_backups::init()
{
    // Runs before each row of a data-driven test too, not just once per test function.
    emptyDataFolder(data);
}

void tst_backups::cleanup()
{
    // Qt Test calls this also after a failed check, which returns early from the test, so the next
    // test does not find a window still connected.
    h.close();
}

void tst_backups::oneBackupPerNewState()
{
    QVERIFY(h.connect());
    QVERIFY(store()->root().startsWith(data.path()));
    settle();
    QCOMPARE(backups().size(), 1);
    QCOMPARE(backups().at(0).snapshot.origin, ConfigSnapshot::Origin::Connection);
    QVERIFY(backups().at(0).snapshot.sameConfiguration(ConfigSnapshot::captureBaseline()));

    // The gun has not changed, so this second download must add no file: the count stays at 1.
    QVERIFY(reconnect());
    settle();
    QCOMPARE(backups().size(), 1);

    h.driver().find<QSpinBox>("rumbleIntensityBox")->setValue(123);
    h.save();
    settle();
    const QList<BackupEntry> after = backups();
    // The state before the save was already on disk from the connection. It is marked as kept
    // instead of being written again, so 1 backup becomes 2 and not 3.
    QCOMPARE(after.size(), 2);
    QCOMPARE(after.at(0).snapshot.origin, ConfigSnapshot::Origin::Save);
    QCOMPARE(after.at(0).snapshot.settings[0], 123);
    QVERIFY(after.at(1).keep); // the state before the save is kept for good

    AppBackupsWindow *w = openBackupsWindow();
    QVERIFY(w && w->isVisible());
    // Row 0 is the newest backup. Column 1 tells where it came from, with a suffix if it is kept
    // as the state before a save; columns 2 and 3 give the version and the board.
    QCOMPARE(w->backupList->topLevelItemCount(), 2);
    QCOMPARE(w->backupList->topLevelItem(0)->text(1), QStringLiteral("al guardar"));
    QCOMPARE(w->backupList->topLevelItem(1)->text(1),
             QStringLiteral("al conectar · estado previo a un guardado"));
    QCOMPARE(w->backupList->topLevelItem(0)->text(2), QStringLiteral("6.0.1-abc1234"));
    QCOMPARE(w->backupList->topLevelItem(0)->text(3), QStringLiteral("rpipico"));
}

void tst_backups::homeLinkOpensBackups()
{
    QVERIFY(h.connect());
    auto *link = h.window->findChild<QLabel *>(QStringLiteral("liteBackupsLink"));
    QVERIFY(link && link->isVisibleTo(h.window.get()));
    QVERIFY(link->text().contains(QStringLiteral("Copias de seguridad")));
    // Stands in for a click on the link, with no need to find its position inside the label's
    // text.
    emit link->linkActivated(QStringLiteral("backups"));
    QVERIFY(h.driver().backupsWindow() && h.driver().backupsWindow()->isVisible());
    QCOMPARE(h.driver().backupsWindow()->windowTitle(), QStringLiteral("Copias de seguridad"));
    // Polled because nothing here waits for the backup of the connection: the window may open
    // before that file is written.
    QTRY_COMPARE(h.driver().backupsWindow()->backupList->topLevelItemCount(), 1);
}

// The open window lists what the folder holds after each download: a new backup, and a file
// that changed on disk since it was last read (here damaged) read again.
void tst_backups::openWindowFollowsTheFolder()
{
    QVERIFY(h.connect());
    settle();
    AppBackupsWindow *w = openBackupsWindow();
    QVERIFY(w && w->isVisible());
    QCOMPARE(w->backupList->topLevelItemCount(), 1);

    SimConfig cfg = h.gun->committed();
    // Changed on the gun's side, behind the app's back. Only the next download can notice it, and
    // as it differs from the newest backup it gives a second file.
    cfg.profiles[0].topOffset += 7;
    h.gun->setConfig(cfg);
    QVERIFY(reconnect());
    settle();
    QCOMPARE(w->backupList->topLevelItemCount(), 2);
    QCOMPARE(w->backupList->topLevelItem(0)->text(1), QStringLiteral("al conectar"));

    // With two backups listed newest first, index 1 is the one from the first connection.
    const QString older = backups().at(1).path;
    // Read before the file is overwritten, so the new time is set from the one the list already
    // knows.
    const QDateTime modified = QFileInfo(older).lastModified();
    QVERIFY(writeFile(older, "{ no es una copia"));
    {
        // Another time of change than the one read, however coarse the file system's clock.
        QFile f(older);
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.setFileTime(modified.addSecs(-60), QFileDevice::FileModificationTime));
    }
    QVERIFY(reconnect());
    settle();
    // The gun is unchanged since the last download, so no third file appears, and the damaged one
    // keeps its row instead of vanishing from the list.
    QCOMPARE(w->backupList->topLevelItemCount(), 2);
    QCOMPARE(w->backupList->topLevelItem(1)->text(0), QStringLiteral("(archivo dañado)"));
    QVERIFY(w->backupList->topLevelItem(0)->text(0) != QStringLiteral("(archivo dañado)"));
}

void tst_backups::wipeAndRestoreStory()
{
    QVERIFY(h.connect());
    // Configure and save.
    h.driver().find<QSpinBox>("rumbleIntensityBox")->setValue(123);
    h.driver().find<QSpinBox>("solenoidOnLengthBox")->setValue(30);
    h.driver().btnFuncTypeBox()[0][1].setCurrentIndex(2);
    h.driver().irSensBoxes().at(2)->setCurrentIndex(1);
    // Qt emits activated() only when a user picks an item, not from setCurrentIndex(), so whatever
    // listens to it has to be told by hand.
    emit h.driver().irSensBoxes().at(2)->activated(1);
    h.save();
    settle();
    // The reference for the end of the story: after wipe, restore and save the gun must match this
    // again.
    const SimConfig configured = h.gun->committed();
    QCOMPARE(configured.settings[0], 123);

    // The gun wipes itself; the app lets it go and asks for a reconnection.
    const QStringList boxes = WindowHarness::answeringBoxes(QMessageBox::Ok, [&] {
        // The wipe and the wait both run inside answeringBoxes(), because the box asking for a
        // reconnection appears while the event loop turns and would otherwise stay open.
        h.gun->wipeMemory();
        QVERIFY(QTest::qWaitFor([&] { return h.selector()->currentIndex() == 0; }, 10000));
    });
    QCOMPARE(boxes.value(0), QStringLiteral("Desconectá la placa y volvé a conectarla a la PC.\n"));
    QVERIFY(h.pick());
    QCOMPARE(h.driver().find<QSpinBox>("rumbleIntensityBox")->value(), 255); // factory values now
    settle();

    AppBackupsWindow *w = openBackupsWindow();
    QVERIFY(w);
    // Three states, newest first: factory values after the wipe (0), the save (1) and the first
    // connection (2). The one to restore is therefore row 1.
    QCOMPARE(w->backupList->topLevelItemCount(), 3);
    QCOMPARE(w->backupList->topLevelItem(1)->text(1), QStringLiteral("al guardar"));
    // Selecting a backup fills the difference list. Its lines read from the present value to the
    // one in the backup: 255 is the wiped gun's, 123 the saved one.
    w->backupList->setCurrentItem(w->backupList->topLevelItem(1));
    const QStringList lines = itemTexts(w->differenceList);
    QVERIFY2(lines.contains(QStringLiteral("Intensidad de vibración: 255 → 123")),
             qPrintable(lines.join('\n')));
    QVERIFY(lines.contains(QStringLiteral("Usar pines personalizados: no → sí")));
    QVERIFY(lines.contains(QStringLiteral("Duración del solenoide (ON): 45 → 30")));
    QVERIFY(
        lines.contains(QStringLiteral("Perfil 2 «Profile B»: Nombre «Profile B» → «Monitor PC»")));

    QVERIFY(w->restoreButton->isEnabled());
    // Counted before the click, so that a commit made by the restore itself would show.
    const int commits = h.gun->commitCount();
    w->restoreButton->click();
    // A restore ends as unsaved edits in the window, so the button now offers to send them.
    QCOMPARE(h.saveText(), QStringLiteral("Guardar y enviar ajustes"));
    QCOMPARE(h.driver().find<QSpinBox>("rumbleIntensityBox")->value(), 123);
    QCOMPARE(h.driver().find<QCheckBox>("customPinsEnabled")->isChecked(), true);
    QCOMPARE(h.gun->commitCount(), commits); // nothing reaches the gun before the save
    QVERIFY(w->noteLabel->isVisible());
    QCOMPARE(w->noteLabel->text(), QStringLiteral("Los resultados de calibración no se envían a la "
                                                  "pistola: volvé a calibrar los perfiles 1, 2, "
                                                  "3, 4."));
    // The list has been compared again after the restore: the window already holds 123, so that
    // line is gone.
    QVERIFY(itemTexts(w->differenceList).filter(QStringLiteral("Intensidad")).isEmpty());

    h.save();
    // Compares what the gun has now with what it had before the wipe; an empty list means that no
    // compared value was lost on the way through file, window and save.
    QCOMPARE(uploadedDifferences(h.gun->committed(), configured), QStringList());
    QVERIFY(h.nothingToSave());
}

void tst_backups::otherBoardKeepsPins()
{
    QVERIFY(h.connect());
    // A backup of another gun on another board, already in the store.
    ConfigSnapshot other = ConfigSnapshot::captureWorking(ConfigSnapshot::Origin::Connection);
    // Starts from the connected gun's own configuration, so the five fields changed here are the
    // only differences the restore has to deal with.
    other.board = "esp32-s3-devkitc-1";
    other.usb.productId = 0x0D12;
    other.pins.fill(3);
    other.toggles[0] = false;
    other.settings[1] = 777;
    // Worked out after the board and product id have been changed, since the folder name comes
    // from the snapshot's identity.
    const QString folder = GunIdentity::of(other).backupFolderName();
    QVERIFY(QDir().mkpath(store()->root() + '/' + folder));
    QVERIFY(writeFile(store()->root() + '/' + folder + "/20260101-120000-000-connection.zelta.json",
                      other.toJson()));
    // A copy of the pins before the restore, to compare with the live map afterwards.
    const QMap<uint8_t, int8_t> pins = App_Common::inputsMap;

    AppBackupsWindow *w = openBackupsWindow();
    QVERIFY(w);
    // Each entry of the box carries its folder name as data, so the other gun is found without
    // relying on the visible text.
    w->gunBox->setCurrentIndex(w->gunBox->findData(folder));
    QCOMPARE(w->backupList->topLevelItemCount(), 1);
    const QStringList lines = itemTexts(w->differenceList);
    // The change of board is the first line, and no GPIO line follows, because pins of another
    // board are not offered as differences.
    QCOMPARE(lines.value(0), QStringLiteral("Placa: rpipico → esp32-s3-devkitc-1"));
    QVERIFY(lines.filter(QStringLiteral("GPIO")).isEmpty());
    w->restoreButton->click();
    QCOMPARE(App_Common::inputsMap, pins);
    // The backup has toggles[0] off, yet the box stays ticked: the switch for custom pins is held
    // back together with the pins. The 777 below shows that ordinary settings do come across.
    QVERIFY(h.driver().find<QCheckBox>("customPinsEnabled")->isChecked());
    QCOMPARE(h.driver().find<QSpinBox>("rumbleLengthBox")->value(), 777);
    QVERIFY(w->noteLabel->text().contains(
        QStringLiteral("La copia es de otra placa («esp32-s3-devkitc-1»): se restauró todo menos "
                       "la distribución de pines.")));
    // The product id stays the gun's unless asked.
    QCOMPARE(App_Common::tinyUSBtable.productId, uint16_t(0x0D10));
}

void tst_backups::exportedFileOpensOnAnotherGun()
{
    QVERIFY(h.connect());
    h.driver().find<QSpinBox>("rumbleIntensityBox")->setValue(111); // unsaved edits travel too
    const ConfigSnapshot exported = ConfigSnapshot::captureWorking();
    const QString path = data.filePath(QStringLiteral("p1.zelta.json"));
    QString suggested;
    // Set up before the action is triggered, because the file dialog blocks until it is answered.
    ModalDialogs::answerNextModal([&](QWidget *w) {
        auto *dialog = qobject_cast<QFileDialog *>(w);
        // Some other modal window is closed and the suggested name stays empty, so the test fails
        // at the check of that name instead of hanging.
        if (!dialog) {
            w->close();
            return;
        }
        // Must be read before selectFile() replaces the selection with the test's own path.
        suggested = dialog->selectedFiles().value(0);
        dialog->selectFile(path);
        // accept() is protected in QFileDialog but public in QDialog. It is virtual, so the call
        // through the base class still runs the file dialog's own version.
        static_cast<QDialog *>(dialog)->accept();
    });
    h.window->findChild<QAction *>(QStringLiteral("actionConfigFileSave"))->trigger();
    QVERIFY2(suggested.endsWith(QStringLiteral("/ZELTA P1.zelta.json")), qPrintable(suggested));
    ConfigSnapshot written;
    QString reason;
    QVERIFY2(ConfigSnapshot::load(path, ConfigSnapshot(), &written, &reason), qPrintable(reason));
    QVERIFY(written.sameConfiguration(exported));
    QCOMPARE(written.origin, ConfigSnapshot::Origin::File);
    h.close();

    // The P2 gun takes everything but its identity: it stays P2.
    SimConfig p2 = SimConfig::factory();
    // The gun starts from factory values, so whatever it ends up with beyond those and its
    // identity must have come from the file.
    p2.productId = 0x0D11;
    p2.productName = "ZELTA P2";
    QVERIFY(h.connect(p2));
    const QStringList boxes = openFile(path, [](ConfigImportDialog *ask) {
        // The identity is left out unless the user ticks it, which is why a plain restore keeps
        // the P2 name and product id.
        QVERIFY(!ask->identityBox->isChecked());
        ask->restoreButton->click();
    });
    QCOMPARE(boxes.size(), 1); // what stayed: the identity, the calibration results
    QVERIFY(boxes.at(0).contains(QStringLiteral("quedaron como los tiene la pistola")));
    h.save();
    // Put together from three sources: the first gun's defaults, its unsaved edit of 111, and the
    // identity of the second gun.
    SimConfig expected = SimConfig::defaults();
    expected.settings[0] = 111;
    expected.productId = 0x0D11;
    expected.productName = "ZELTA P2";
    QCOMPARE(uploadedDifferences(h.gun->committed(), expected), QStringList());
}

void tst_backups::importWithMoreProfiles_data()
{
    // Both rows import the same file; only the tick for the identity differs.
    QTest::addColumn<bool>("includeIdentity");
    QTest::newRow("identity left as the gun has it") << false;
    QTest::newRow("identity ticked") << true;
}

void tst_backups::importWithMoreProfiles()
{
    QFETCH(bool, includeIdentity);
    // This gun serves only to obtain a snapshot with six profiles; it is closed before the one
    // with four is connected.
    QVERIFY(h.connect(SimConfig::withProfiles(6)));
    const ConfigSnapshot six = ConfigSnapshot::captureWorking(ConfigSnapshot::Origin::File);
    QCOMPARE(six.profiles.size(), 6);
    h.close();

    // The same configuration, now for a gun with four profiles and another name.
    SimConfig four = SimConfig::defaults();
    four.productName = "ZELTA P2";
    four.productId = 0x0D11;
    QVERIFY(h.connect(four));
    const QString path = data.filePath(QStringLiteral("seis.zelta.json"));
    ConfigSnapshot file = six;
    // One known change against the 200 the gun has, so the dialog must list "200 → 99".
    file.settings[0] = 99;
    QString reason;
    QVERIFY(file.save(path, &reason));

    QStringList listed;
    const QStringList boxes = openFile(path, [&](ConfigImportDialog *ask) {
        // Read inside the callback, while the dialog is still open; the list is checked after it
        // has gone.
        listed = itemTexts(ask->differenceList);
        ask->identityBox->setChecked(includeIdentity);
        ask->restoreButton->click();
    });
    QVERIFY(listed.contains(QStringLiteral("Intensidad de vibración: 200 → 99")));
    QVERIFY(listed.contains(QStringLiteral("Perfil 5 «Perfil 5»: solo en la copia")));
    // The table keeps the gun's four places: profiles 5 and 6 are dropped, not appended, and the
    // message names both.
    QCOMPARE(App_Common::profilesTable.size(), 4);
    QCOMPARE(h.driver().find<QSpinBox>("rumbleIntensityBox")->value(), 99);
    QCOMPARE(h.saveText(), QStringLiteral("Guardar y enviar ajustes"));
    QCOMPARE(boxes.size(), 1);
    QVERIFY2(boxes.at(0).contains(QStringLiteral("La pistola tiene lugar para 4 perfiles; "
                                                 "quedaron afuera: Perfil 5 «Perfil 5», Perfil 6 "
                                                 "«Perfil 6».")),
             qPrintable(boxes.at(0)));
    // Ticked, the name comes from the file (P1); unticked, the gun keeps its own (P2). The remark
    // that something stayed as the gun has it appears only in the second case.
    QCOMPARE(WindowDriver::ProductNameText(),
             includeIdentity ? QStringLiteral("ZELTA P1") : QStringLiteral("ZELTA P2"));
    QCOMPARE(boxes.at(0).contains(QStringLiteral("quedaron como los tiene la pistola")),
             !includeIdentity);
}

void tst_backups::badFilesAreRefused_data()
{
    // The first column is a keyword that the test turns into one kind of damage; the second is
    // text that the refusal must contain.
    QTest::addColumn<QString>("spoil");
    QTest::addColumn<QString>("reason");
    QTest::newRow("not JSON") << "not json"
                              << "no es un documento JSON válido";
    QTest::newRow("truncated") << "truncated"
                               << "no es un documento JSON válido";
    QTest::newRow("wrong version")
        << "version"
        << "El archivo es de la versión 2 del formato; esta app lee la versión 1.";
    QTest::newRow("value out of range")
        << "range"
        << "«Intensidad de vibración» vale 300, fuera del rango de 0 a 255.";
    QTest::newRow("string for a number") << "string"
                                         << "«Intensidad de vibración» debería ser un número.";
    QTest::newRow("2 MiB file") << "huge"
                                << "El archivo pesa más de 1 MiB: no es una configuración.";
    // "Nombre de dieciséis" has 6 + 1 + 2 + 1 + 9 = 19 characters, over the limit of 15. The é
    // counts as one character although it takes two bytes in UTF-8. Index 1 in the file is shown
    // to the user as profile 2.
    QTest::newRow("name longer than 15")
        << "name"
        << "«Perfil 2: Nombre» tiene 19 caracteres; la pistola guarda como mucho 15.";
}

void tst_backups::badFilesAreRefused()
{
    QFETCH(QString, spoil);
    QFETCH(QString, reason);
    QVERIFY(h.connect());
    // A document of the gun as it is, spoiled one way.
    ConfigSnapshot changed = ConfigSnapshot::captureWorking(ConfigSnapshot::Origin::File);
    changed.settings[1] = 1234; // so that a file read by mistake would leave a change behind
    // Each variant starts from this valid document, so a refusal can be put down to one cause.
    // Cutting it in half leaves the JSON unclosed; the huge one only gains 2 MiB of trailing
    // spaces, which JSON permits, so its size alone must get it refused.
    const QByteArray good = changed.toJson();
    QByteArray bytes;
    if (spoil == QLatin1String("not json"))
        bytes = "esto no es JSON";
    else if (spoil == QLatin1String("truncated"))
        bytes = good.left(good.size() / 2);
    else if (spoil == QLatin1String("version")) {
        // The version is at the top level of the document, so the root can be changed directly,
        // without the nested copies a profile needs.
        QJsonObject root = QJsonDocument::fromJson(good).object();
        root.insert(QLatin1String("version"), 2);
        bytes = QJsonDocument(root).toJson();
    } else if (spoil == QLatin1String("range"))
        bytes = withValue(good, "settings", "RumbPwr", 300);
    else if (spoil == QLatin1String("string"))
        bytes = withValue(good, "settings", "RumbPwr", QStringLiteral("200"));
    else if (spoil == QLatin1String("huge"))
        bytes = good + QByteArray(2 * 1024 * 1024, ' ');
    else
        bytes = withProfileName(good, 1, QStringLiteral("Nombre de dieciséis"));
    const QString path = data.filePath(QStringLiteral("malo.zelta.json"));
    QVERIFY(writeFile(path, bytes));

    // Taken before the file is opened and compared at the end: a refusal must leave the model as
    // it was, with no part of the file applied.
    const ModelSnapshot before = ModelSnapshot::take();
    // Stays false as long as the import dialog never opens. Should it open, reject() closes it, so
    // the test fails at the check instead of waiting for an answer.
    bool asked = false;
    const QStringList boxes = openFile(path, [&](ConfigImportDialog *ask) {
        asked = true;
        ask->reject();
    });
    QVERIFY(!asked);
    QCOMPARE(boxes.size(), 1);
    QVERIFY2(boxes.at(0).contains(reason), qPrintable(boxes.at(0)));
    QVERIFY(boxes.at(0).startsWith(QStringLiteral("«malo.zelta.json» no se cargó: ")));
    QCOMPARE(ModelSnapshot::take().differences(before), QStringList());
    QVERIFY(h.nothingToSave());
}

void tst_backups::unwritableFolderOnlyWarns()
{
    // A file where the backup folder should be: no folder can be made there, not even by an
    // administrator (who writes into read-only folders).
    const QString appData = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    // Makes sure the path lies inside the test's own folder before anything is created there.
    QVERIFY(appData.startsWith(data.path()));
    QVERIFY(QDir().mkpath(appData));
    QVERIFY(writeFile(appData + QStringLiteral("/backups"), "no soy una carpeta"));

    // The connection must succeed with its values loaded and nothing left to save, although no
    // backup can be written.
    QVERIFY(h.connect());
    QCOMPARE(h.driver().find<QSpinBox>("rumbleIntensityBox")->value(), 200);
    QVERIFY(h.nothingToSave());
    // The write is queued, so its failure reaches the status text some time after the connection;
    // hence the polling, for up to 10 seconds.
    QTRY_VERIFY_WITH_TIMEOUT(
        h.status().startsWith(QStringLiteral("No se pudo guardar la copia de seguridad de la "
                                             "configuración en ")),
        10000);

    // A save still saves, and warns again.
    h.driver().find<QSpinBox>("rumbleIntensityBox")->setValue(150);
    h.save();
    // Looks at the gun itself: the 150 has been committed even though the backup that goes with
    // the save has nowhere to go.
    QCOMPARE(h.gun->committed().settings[0], 150);
    QTRY_VERIFY_WITH_TIMEOUT(
        h.status().startsWith(QStringLiteral("No se pudo guardar la copia de seguridad")), 10000);
}

// Provides the program's main() for this class. The .moc include after it is needed because a
// Q_OBJECT class is defined in a source file and not in a header.
ZELTA_TEST_MAIN(tst_backups)
#include "tst_backups.moc"
