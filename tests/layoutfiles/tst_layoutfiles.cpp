// Custom layout files against the substitute gun: export of the working pin map, import
// through the pin selectors, and every bad file refused or trimmed with its message.
#include "fifoguard.h"
#include "modaldialogs.h"
#include "pinfixture.h"
#include "testmain.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using PinMap = QMap<int, int>;

// One record as the layout file stores it: the name, a NUL, then the pin in a single byte.
// rec("Trigger", 5) is 9 bytes, 7 + 1 + 1, and a pin of -1 becomes the byte 0xFF.
QByteArray rec(const char *key, int pin)
{
    return QByteArray(key) + '\0' + char(pin);
}

// Filled by the handlers below through a pointer; both strings stay empty when no dialog reached
// the handler that fills them.
struct DialogSeen
{
    QString title;
    QString text;
};

// Fills the next file dialog with `path` and accepts it (an empty path cancels it); confirms
// replacing an existing file if the dialog asks.
void answerFileDialog(const QString &path, DialogSeen *seen, QStringList *filters = nullptr,
                      QString *directory = nullptr, QFileDialog::Options *options = nullptr)
{
    // The handler runs later, once a modal is up. It copies the pointers, not what they point to,
    // so `seen` and the optional outputs must outlive the dialog.
    ModalDialogs::answerNextModal([=](QWidget *w) {
        auto *dialog = qobject_cast<QFileDialog *>(w);
        if (!dialog) {
            w->close();
            return;
        }
        seen->title = dialog->windowTitle();
        if (filters)
            *filters = dialog->nameFilters();
        if (directory)
            *directory = dialog->directory().absolutePath();
        if (options)
            *options = dialog->options();
        if (path.isEmpty()) {
            dialog->reject();
            return;
        }
        // accept() below opens the dialog's own overwrite question and waits for it, so the Yes
        // must be arranged before the call.
        if (dialog->acceptMode() == QFileDialog::AcceptSave && QFileInfo::exists(path))
            ModalDialogs::clickNextMessageBox(QMessageBox::Yes);
        dialog->selectFile(path);
        // QFileDialog declares accept() protected, QDialog public: the cast makes the call
        // possible, and being virtual it still runs QFileDialog's version.
        static_cast<QDialog *>(dialog)->accept(); // QFileDialog::accept checks the name
    });
}

// Answers the message box that the import or export shows after its file dialog.
void answerMessageAfterDialog(DialogSeen *seen)
{
    // A handler answers one modal only. Seeing one that is not meant for it, it arms itself again
    // and leaves that modal to the handler armed by answerFileDialog().
    ModalDialogs::answerNextModal([=](QWidget *w) {
        if (qobject_cast<QFileDialog *>(w)) {
            answerMessageAfterDialog(seen); // not yet: the file dialog is still up
            return;
        }
        auto *box = qobject_cast<QMessageBox *>(w);
        if (box && box->button(QMessageBox::Yes)) {
            answerMessageAfterDialog(seen); // the file dialog's own question to replace a file
            return;
        }
        // Neither a file dialog nor a message box: it is closed so that the test can go on, and
        // the empty title then fails the caller's comparison.
        if (!box) {
            w->close();
            return;
        }
        seen->title = box->windowTitle();
        seen->text = box->text();
        box->accept();
    });
}

// Answers the export's own question about replacing a file with `button`, keeping its text.
void answerQuestion(QMessageBox::StandardButton button, QString *text)
{
    // The question is recognised by the start of its text, because the file dialog's own overwrite
    // question is a message box too. Anything else re-arms the handler and is left alone.
    ModalDialogs::answerNextModal([=](QWidget *w) {
        auto *box = qobject_cast<QMessageBox *>(w);
        if (!box || !box->text().startsWith(QStringLiteral("Ya existe"))) {
            answerQuestion(button, text); // the file dialog is still up
            return;
        }
        *text = box->text();
        box->button(button)->click();
    });
}

} // namespace

// Drives the import and export actions through their dialogs and checks the pin map, the status
// line and the message box. `dir` lives for the whole run, so files written by one test are still
// there in the next; the tests use names of their own or write the files anew. `f` is connected
// afresh by each test and closed in cleanup(). A test with a _data slot runs once per row of it.
class tst_LayoutFiles : public QObject
{
    Q_OBJECT

    PinFixture f;
    QTemporaryDir dir;

    // Replaces the file, since WriteOnly truncates, and returns its full path, or a null string
    // when opening or writing fails; callers check isEmpty(). The file is closed on return, before
    // the path is used. A name with a folder in it needs that folder to exist already.
    QString writeFile(const QString &name, const QByteArray &bytes)
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return QString();
        return path;
    }

    // Runs the import or export with `path` chosen in its file dialog; returns the message box
    // it showed afterwards, if any.
    DialogSeen run(QAction *action, const QString &path, bool expectMessage)
    {
        // The handlers write into these locals while trigger() is running, which is why both must
        // be armed before it and why `message` can be returned straight after. With expectMessage
        // false nothing is armed for a message box.
        DialogSeen fileDialog, message;
        answerFileDialog(path, &fileDialog);
        if (expectMessage)
            answerMessageAfterDialog(&message);
        action->trigger();
        return message;
    }
    DialogSeen import(const QString &path, bool expectMessage)
    {
        return run(f.driver().find<QAction>("actionImport_Custom_Layout"), path, expectMessage);
    }
    DialogSeen exportTo(const QString &path, bool expectMessage)
    {
        return run(f.driver().find<QAction>("actionExport_Custom_Layout"), path, expectMessage);
    }

    // Hidden and System are needed to see everything: a temporary file may start with a dot, and
    // on Unix QDir lists FIFOs only with System.
    static QStringList filesIn(const QString &folder)
    {
        return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    }

    // A FIFO under a name a layout file could have.
    static void makeFifo(const QString &path)
    {
        // Several data rows ask for the same FIFO, and mkfifo() fails on a path that exists.
        // QVERIFY returns from this helper only: the failure is recorded, but the caller goes on.
        if (!QFileInfo::exists(path))
            QVERIFY(mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
    }

    // Parses an exported file without the importer's help: up to the first LF is the board line,
    // then come name, NUL and pin byte. In "rpipico\nTrigger\0\x02" nl is 7, the name starts at 8,
    // its NUL is at 15, the pin at 16, and at = 17 ends the loop.
    static QMap<QByteArray, int> recordsOf(const QByteArray &bytes, QByteArray *boardLine)
    {
        const int nl = bytes.indexOf('\n');
        *boardLine = bytes.left(nl);
        QMap<QByteArray, int> records;
        for (int at = nl + 1; at < bytes.size();) {
            const int nul = bytes.indexOf('\0', at);
            // A cut-off record voids the whole result, so a damaged export cannot pass for a
            // shorter good one.
            if (nul < 0 || nul + 1 >= bytes.size())
                return {};
            // qint8 brings 0xFF back as -1. A name that occurs twice keeps its last pin, so
            // duplicates do not show in the result.
            records.insert(bytes.mid(at, nul - at), int(qint8(bytes.at(nul + 1))));
            at = nul + 2;
        }
        return records;
    }

private slots:
    void initTestCase() { QVERIFY(dir.isValid()); }

    // Each dialog starts afresh: a history that names /proc would have the dialog read it.
    void init()
    {
        // main() points XDG_CONFIG_HOME at a temporary folder, so this removes the tests' own
        // settings and not the user's.
        QFile::remove(qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/QtProject.conf"));
    }
    void cleanup() { f.close(); }

    void dialogsAskInTheHomeFolder()
    {
        QVERIFY(f.connect(PinFixture::config("rpipico", true, {{inTrigger, 2}})));
        DialogSeen seen;
        QStringList filters;
        QString directory;
        QFileDialog::Options options;
        answerFileDialog(QString(), &seen, &filters, &directory, &options);
        f.driver().find<QAction>("actionExport_Custom_Layout")->trigger();
        // The platform's own dialog in the app; only the tests' start-up asks for Qt's.
        QVERIFY(QCoreApplication::testAttribute(Qt::AA_DontUseNativeDialogs));
        // Qt's dialog is in use here through the application attribute, so this option tells
        // whether the app itself asked for it.
        QVERIFY(!options.testFlag(QFileDialog::DontUseNativeDialog));
        QCOMPARE(seen.title, QStringLiteral("Guardar nueva distribución"));
        QCOMPARE(filters, QStringList{QStringLiteral("Archivos de distribución Sarvik (*.svl)")});
        QCOMPARE(directory, QDir::homePath());
        QCOMPARE(f.status(), QStringLiteral("Se canceló el guardado de la distribución."));

        answerFileDialog(QString(), &seen, &filters, &directory, &options);
        f.driver().find<QAction>("actionImport_Custom_Layout")->trigger();
        QVERIFY(!options.testFlag(QFileDialog::DontUseNativeDialog));
        QCOMPARE(seen.title, QStringLiteral("Abrir distribución"));
        QCOMPARE(filters, QStringList{QStringLiteral("Archivos de distribución Sarvik (*.svl)")});
        QCOMPARE(directory, QDir::homePath());
        QCOMPARE(f.status(), QStringLiteral("Se canceló la carga de la distribución."));
        QCOMPARE(PinFixture::mappedPins(), (PinMap{{inTrigger, 2}}));
    }

    void exportWritesTheWorkingMap()
    {
        QVERIFY(f.connect(
            PinFixture::config("rpipico", true, {{inTrigger, 2}, {inCamSDA, 20}, {inCamSCL, 21}})));
        f.assign(9, 13); // Home button, edited on screen: the working map is what is written
        const QString path = dir.filePath("export.svl");
        QCOMPARE(exportTo(path, false).title, QString());
        QCOMPARE(f.status(), QStringLiteral("¡Distribución personalizada exportada con éxito!"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QVERIFY(bytes.startsWith("rpipico\n"));
        // The length is given because the NUL would end the literal: 7 letters, the NUL and the
        // pin byte make 9.
        QVERIFY(bytes.contains(QByteArray("Trigger\0\x02", 9)));
        QVERIFY(!bytes.contains("Unmapped"));
        QByteArray boardLine;
        // Function 13, assigned to pin 9 above, must come out under its name in the file.
        // Comparing as a map leaves the order of the records open.
        const QMap<QByteArray, int> expected = {
            {"Trigger", 2}, {"Camera SDA", 20}, {"Camera SCL", 21}, {"Home Button", 9}};
        QCOMPARE(recordsOf(bytes, &boardLine), expected);
    }

    void exportThenImportOnAnotherGun()
    {
        const SimConfig cfg = PinFixture::config("rpipico", true,
                                                 {{inTrigger, 2},
                                                  {inButtonA, 3},
                                                  {inCamSDA, 20},
                                                  {inCamSCL, 21},
                                                  {inRumble, 17},
                                                  {inSolenoid, 16}});
        QVERIFY(f.connect(cfg));
        const PinMap exported = PinFixture::mappedPins();
        const QString path = dir.filePath("roundtrip.svl");
        exportTo(path, false);

        // Another gun with the same board, on its default layout.
        SimConfig other = PinFixture::config("rpipico", false);
        // Switched on beforehand so that the toggle check at the end proves something: with it
        // off, an import that lost the setting would look the same as one that kept it.
        other.toggles[PinFixture::kSolenoid] = 1;
        QVERIFY(f.connect(other));
        QVERIFY(!f.driver().find<QCheckBox>("customPinsEnabled")->isChecked());
        import(path, false);
        QVERIFY(f.driver().find<QCheckBox>("customPinsEnabled")->isChecked());
        QCOMPARE(PinFixture::mappedPins(), exported);
        QCOMPARE(f.status(), QStringLiteral("¡Distribución personalizada importada con éxito!"));
        // Clearing the pins switched the solenoid off; its pin is back, so is its toggle.
        QVERIFY(f.driver().find<QCheckBox>("solenoidToggle")->isChecked());
        // The file maps rumble to pin 17 as well, but a pin alone must not switch a feature on.
        QVERIFY(!f.driver().find<QCheckBox>("rumbleToggle")->isChecked());
    }

    // An empty title means that no message box is expected, and importFile() passes that on to
    // import(). The values of a row follow the order of the columns.
    void importFile_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<PinMap>("expected");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("status");
        // The map importFile() starts from; the two must stay alike. Refused files are expected to
        // leave it whole, while accepted ones replace it: the first row ends with Trigger alone,
        // and Button A on pin 3 is gone.
        const PinMap before = {{inTrigger, 2}, {inButtonA, 3}};
        const QString ok = QStringLiteral("¡Distribución personalizada importada con éxito!");
        const QString otherBoard = QStringLiteral("La placa no coincide");
        const QString otherBoardText =
            QStringLiteral("El archivo de distribución no es compatible con esta placa.");
        const QString skipped = QStringLiteral("Distribución importada con omisiones");
        const QString noPins = QStringLiteral("Distribución sin pines");
        const QString noPinsText = QStringLiteral(
            "El archivo no asignó ningún pin: todos los pines quedaron sin asignar.");
        const QString oneSkipped =
            QStringLiteral("Se omitió 1 registro del archivo porque nombra un pin que esta placa "
                           "no puede usar o una función que ese pin no admite.");

        QTest::newRow("LF board line")
            << QByteArray("rpipico\n") + rec("Trigger", 5) << PinMap{{inTrigger, 5}} << ""
            << "" << ok;
        QTest::newRow("CR LF board line")
            << QByteArray("rpipico\r\n") + rec("Trigger", 5) << PinMap{{inTrigger, 5}} << ""
            << "" << ok;
        // A pin holds one function, so the later record wins: Button A takes pin 5 and Trigger
        // ends up without a pin.
        QTest::newRow("two records for one pin")
            << QByteArray("rpipico\n") + rec("Trigger", 5) + rec("Button A", 5)
            << PinMap{{inButtonA, 5}} << ""
            << "" << ok;
        // After a name it does not know the importer has to go on right behind the NUL, so that
        // Trigger is read in full. With a pin byte assumed, the T would be swallowed.
        QTest::newRow("unknown key carries no pin byte")
            << QByteArray("rpipico\n") + QByteArray("Laser\0", 6) + rec("Trigger", 5)
            << PinMap{{inTrigger, 5}} << ""
            << "" << ok;
        // Nothing ends up on a pin: that is no success.
        QTest::newRow("Unmapped frees its pin")
            << QByteArray("rpipico\n") + rec("Trigger", 5) + rec("Unmapped", 5) << PinMap{}
            << noPins << noPinsText << "";
        // A cut-off tail is dropped without a message, and the complete records before it still
        // count; the next row cuts one byte later, after the NUL.
        QTest::newRow("final name without terminator")
            << QByteArray("rpipico\n") + rec("Trigger", 5) + "Button A" << PinMap{{inTrigger, 5}}
            << ""
            << "" << ok;
        QTest::newRow("final key without pin byte")
            << QByteArray("rpipico\n") + rec("Trigger", 5) + QByteArray("Button A\0", 9)
            << PinMap{{inTrigger, 5}} << ""
            << "" << ok;
        QTest::newRow("no records")
            << QByteArray("rpipico\n") << PinMap{} << noPins << noPinsText << "";
        QTest::newRow("board line without line end")
            << QByteArray("rpipico") << PinMap{} << noPins << noPinsText << "";
        // Read whole, however long: the blanks are not glued onto the first record.
        QTest::newRow("board line padded to 300 bytes")
            << QByteArray("rpipico") + QByteArray(293, ' ') + '\n' + rec("Trigger", 5)
            << PinMap{{inTrigger, 5}} << ""
            << "" << ok;
        QTest::newRow("board line padded to 100 KiB")
            << QByteArray("rpipico") + QByteArray(100 << 10, ' ') + "\r\n" + rec("Trigger", 5) +
                   rec("Button A", 6)
            << PinMap{{inTrigger, 5}, {inButtonA, 6}} << ""
            << "" << ok;
        // What the pin editor greys out is skipped too, never selected.
        QTest::newRow("temperature sensor without an ADC")
            << QByteArray("rpipico\n") + rec("Temperature Sensor", 0) + rec("Trigger", 5)
            << PinMap{{inTrigger, 5}} << skipped << oneSkipped << ok;
        QTest::newRow("stick on pins without an ADC")
            << QByteArray("rpipico\n") + rec("Analog Stick X", 2) + rec("Analog Stick Y", 3) +
                   rec("Trigger", 5)
            << PinMap{{inTrigger, 5}} << skipped
            << "Se omitieron 2 registros del archivo porque nombran pines que esta placa no "
               "puede usar o funciones que esos pines no admiten."
            << ok;
        QTest::newRow("analog inputs on ADC pins")
            << QByteArray("rpipico\n") + rec("Analog Stick X", 26) + rec("Analog Stick Y", 27) +
                   rec("Temperature Sensor", 28)
            << PinMap{{inStickX, 26}, {inStickY, 27}, {inTemp, 28}} << ""
            << "" << ok;
        QTest::newRow("camera SDA off the I2C pins")
            << QByteArray("rpipico\n") + rec("Camera SDA", 22) + rec("Trigger", 5)
            << PinMap{{inTrigger, 5}} << skipped << oneSkipped << ok;
        QTest::newRow("camera SCL on a data pin")
            << QByteArray("rpipico\n") + rec("Camera SCL", 0) + rec("Trigger", 5)
            << PinMap{{inTrigger, 5}} << skipped << oneSkipped << ok;
        // Records were skipped and nothing was left, so both facts share one message and no
        // success status follows.
        QTest::newRow("only records that cannot be applied")
            << QByteArray("rpipico\n") + rec("Camera SDA", 22) << PinMap{} << skipped
            << oneSkipped + QStringLiteral(" Ningún pin quedó asignado.") << "";
        // -1 is stored as 0xFF, and 127 is the largest signed byte. 23 is a number the chip has,
        // so a check against the highest pin alone would let it through.
        QTest::newRow("pins this board has not")
            << QByteArray("rpipico\n") + rec("Trigger", 5) + rec("Button A", -1) +
                   rec("Button B", 30) + rec("Start", 23) + rec("Select", 127)
            << PinMap{{inTrigger, 5}} << skipped
            << "Se omitieron 4 registros del archivo porque nombran pines que esta placa no "
               "puede usar o funciones que esos pines no admiten."
            << ok;
        QTest::newRow("one pin this board has not")
            << QByteArray("rpipico\n") + rec("Button A", -1) + rec("Trigger", 5)
            << PinMap{{inTrigger, 5}} << skipped << oneSkipped << ok;
        // Pin 0 is SDA of I2C0 and pin 3 is SCL of I2C1, so each is valid alone but not together.
        // Only SCL, the later record, stays in the map, and the warning comes in the status line
        // instead of a message box.
        QTest::newRow("camera lines on two channels")
            << QByteArray("rpipico\n") + rec("Camera SDA", 0) + rec("Camera SCL", 3)
            << PinMap{{inCamSCL, 3}} << ""
            << ""
            << "¡Los pines de la cámara no están en el mismo canal I2C! Revisá el mapeo de los "
               "pines de la cámara.";
        QTest::newRow("other board") << QByteArray("adafruitKB2040\n") + rec("Trigger", 5) << before
                                     << otherBoard << otherBoardText << "";
        // The name must match in full: "rpipico" is a prefix of this one.
        QTest::newRow("longer board id") << QByteArray("rpipico2\n") + rec("Trigger", 5) << before
                                         << otherBoard << otherBoardText << "";
        QTest::newRow("no board line")
            << QByteArray("\x01\x02\x03rpipico") << before << otherBoard << otherBoardText << "";
        QTest::newRow("empty file") << QByteArray() << before << otherBoard << otherBoardText << "";
    }

    void importFile()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(PinMap, expected);
        QFETCH(QString, title);
        QFETCH(QString, text);
        QFETCH(QString, status);
        QVERIFY(f.connect(PinFixture::config("rpipico", true, {{inTrigger, 2}, {inButtonA, 3}})));
        const QString path = writeFile(QStringLiteral("import.svl"), bytes);
        QVERIFY(!path.isEmpty());
        // Cleared so that an expected empty status proves the import reported nothing.
        f.clearStatus();
        const DialogSeen seen = import(path, !title.isEmpty());
        QCOMPARE(seen.title, title);
        QCOMPARE(seen.text, text);
        QCOMPARE(PinFixture::mappedPins(), expected);
        QCOMPARE(f.status(), status);
        // Entry 0 of a pin's box is the unassigned one, so function n sits at n + 1. key(p, -1)
        // looks the map up by pin: for a free pin it gives -1, hence index 0.
        for (int p = 0; p < f.driver().pinBoxes().size(); ++p)
            QCOMPARE(f.box(p)->currentIndex(), expected.key(p, -1) + 1);
    }

    void unreadableFileChangesNothing_data()
    {
        QTest::addColumn<QString>("path");
        // Opens, but every read fails.
        QTest::newRow("every read fails") << QStringLiteral("/proc/self/mem");
        // Opening a FIFO for reading would wait for a writer for ever.
        QTest::newRow("a FIFO") << dir.filePath("fifo-in.svl");
    }

    void unreadableFileChangesNothing()
    {
        QFETCH(QString, path);
        makeFifo(dir.filePath("fifo-in.svl"));
        QVERIFY(f.connect(PinFixture::config("rpipico", true, {{inTrigger, 2}})));
        const DialogSeen seen = import(path, true);
        QCOMPARE(seen.title, QStringLiteral("Error de lectura del archivo"));
        QCOMPARE(seen.text, QStringLiteral("No se pudo leer el archivo de distribución."));
        QCOMPARE(PinFixture::mappedPins(), (PinMap{{inTrigger, 2}}));
    }

    void failedWriteIsNoSuccess_data()
    {
        QTest::addColumn<QString>("path");
        // `limit` names the obstacle set up around the export; "none" means the path itself is the
        // obstacle and there is no old layout to compare afterwards.
        QTest::addColumn<QString>("limit");
        // Its folder is a plain file.
        QTest::newRow("cannot be created")
            << dir.filePath("plain.svl/layout.svl") << QStringLiteral("none");
        // The old layout in each of these must come through unchanged.
        QTest::newRow("read-only folder")
            << dir.filePath("readonly/old.svl") << QStringLiteral("read-only folder");
        QTest::newRow("device full") << dir.filePath("old.svl") << QStringLiteral("device full");
        // Opening a FIFO for writing would wait for a reader; replacing it is not ours to do.
        QTest::newRow("a FIFO") << dir.filePath("fifo-out.svl") << QStringLiteral("none");
    }

    void failedWriteIsNoSuccess()
    {
        QFETCH(QString, path);
        QFETCH(QString, limit);
        // Trigger is on 9 in the old file and on 2 in the connected gun, so an export that got
        // through would change the bytes.
        const QByteArray old = "rpipico\n" + rec("Trigger", 9);
        QVERIFY(!writeFile(QStringLiteral("plain.svl"), "not a folder").isEmpty());
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("readonly")));
        QFile::setPermissions(dir.filePath("readonly"),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QVERIFY(!writeFile(QStringLiteral("readonly/old.svl"), old).isEmpty());
        QVERIFY(!writeFile(QStringLiteral("old.svl"), old).isEmpty());
        makeFifo(dir.filePath("fifo-out.svl"));
        QVERIFY(f.connect(PinFixture::config("rpipico", true, {{inTrigger, 2}})));
        f.clearStatus();
        const QStringList filesBefore = filesIn(QFileInfo(path).path());

        DialogSeen seen;
        if (limit == QLatin1String("read-only folder")) {
            if (geteuid() == 0)
                QSKIP("root writes into a read-only folder; the device-full case covers it");
            QFile::setPermissions(dir.filePath("readonly"), QFile::ReadOwner | QFile::ExeOwner);
            seen = exportTo(path, true);
            // Restored before the first check, because a failed check returns at once, and
            // deleting old.svl later needs the write permission back.
            QFile::setPermissions(dir.filePath("readonly"),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        } else if (limit == QLatin1String("device full")) {
            // No file of this process may grow past 8 bytes, as on a full device.
            const FileSizeLimit full(8);
            // "rpipico\n" alone is 8 bytes, so even one record goes past the limit.
            seen = exportTo(path, true);
        } else {
            seen = exportTo(path, true);
        }
        QCOMPARE(f.status(), QString());
        QCOMPARE(seen.title, QStringLiteral("Error de escritura del archivo"));
        QCOMPARE(seen.text, QStringLiteral("No se pudo escribir el archivo de distribución."));
        if (limit != QLatin1String("none")) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), old);
            // Nothing half-written is left beside it either.
            QCOMPARE(filesIn(QFileInfo(path).path()), filesBefore);
        }
        QVERIFY(!QFileInfo(dir.filePath("fifo-out.svl")).isFile());
    }

    // The import dialog lists "*.svl" only, so the export gives a bare name that suffix.
    void exportAddsTheSuffix_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("written");
        QTest::addColumn<bool>("existing");
        // 0 stands for no question expected; otherwise it is the button that answers the app's own
        // question.
        QTest::addColumn<int>("answer");
        QTest::newRow("bare name") << "bare"
                                   << "bare.svl" << false << 0;
        QTest::newRow("other suffix") << "layout.txt"
                                      << "layout.txt.svl" << false << 0;
        QTest::newRow("upper-case suffix") << "UPPER.SVL"
                                           << "UPPER.SVL" << false << 0;
        // "kept" itself does not exist, so the file dialog has nothing to ask; only after adding
        // the suffix is there a file to replace, and that question is the app's.
        QTest::newRow("suffixed name exists, replace")
            << "kept"
            << "kept.svl" << true << int(QMessageBox::Yes);
        QTest::newRow("suffixed name exists, keep") << "kept"
                                                    << "kept.svl" << true << int(QMessageBox::No);
    }

    void exportAddsTheSuffix()
    {
        QFETCH(QString, typed);
        QFETCH(QString, written);
        QFETCH(bool, existing);
        QFETCH(int, answer);
        const QByteArray old = "rpipico\n" + rec("Trigger", 9);
        QDir sub(dir.filePath("suffix"));
        // Two rows use kept.svl, and the check of the folder's contents needs it to hold nothing
        // but this row's file.
        sub.removeRecursively();
        QVERIFY(sub.mkpath(QStringLiteral(".")));
        if (existing)
            QVERIFY(!writeFile(QStringLiteral("suffix/") + written, old).isEmpty());
        QVERIFY(f.connect(PinFixture::config("rpipico", true, {{inTrigger, 2}})));
        f.clearStatus();

        DialogSeen fileDialog;
        QString question;
        answerFileDialog(sub.filePath(typed), &fileDialog);
        if (answer != 0)
            answerQuestion(QMessageBox::StandardButton(answer), &question);
        f.driver().find<QAction>("actionExport_Custom_Layout")->trigger();

        QCOMPARE(question,
                 answer != 0 ? QStringLiteral("Ya existe «%1». ¿Querés reemplazarlo?").arg(written)
                             : QString());
        // One file only: the name as typed must not have been created beside it.
        QCOMPARE(sub.entryList(QDir::Files), QStringList{written});
        QFile file(sub.filePath(written));
        QVERIFY(file.open(QIODevice::ReadOnly));
        // True for rows without a question as well. The contents tell the outcomes apart: `old`
        // has Trigger on pin 9, a new export has it on pin 2.
        const bool replaced = answer != int(QMessageBox::No);
        QCOMPARE(file.readAll() == old, !replaced);
        QCOMPARE(f.status(),
                 replaced ? QStringLiteral("¡Distribución personalizada exportada con éxito!")
                          : QStringLiteral("Se canceló el guardado de la distribución."));
    }

    // A layout file is a few hundred bytes: past 1 MiB a file is refused before it is read;
    // up to it, however it is made, it is read at once and the pins stay sound.
    void megabytesOfGarbage_data()
    {
        QTest::addColumn<QByteArray>("tail");
        QTest::addColumn<qint64>("sparseSize"); // grown to this with zeros the disk never stores
        QTest::addColumn<PinMap>("expected");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("status");
        const QString ok = QStringLiteral("¡Distribución personalizada importada con éxito!");
        const QString tooBig = QStringLiteral("Archivo demasiado grande");
        const PinMap before = {{inTrigger, 2}};
        // What is left for the tail after the board line: sizeof counts the terminator, so 9 - 1 =
        // 8 bytes go off and 1048576 - 8 = 1048568 remain.
        const qsizetype limit = (1 << 20) - qsizetype(sizeof "rpipico\n" - 1);

        QByteArray noise(4 << 20, Qt::Uninitialized);
        // A fixed seed gives the same bytes in every run, so a failure can be repeated.
        QRandomGenerator rng(20240611);
        rng.fillRange(reinterpret_cast<quint32 *>(noise.data()), noise.size() / 4);
        QTest::newRow("random bytes") << noise << qint64(0) << before << tooBig << "";
        QTest::newRow("400 MB of zero bytes")
            << QByteArray() << qint64(400'000'000) << before << tooBig << "";
        QByteArray noNul(4 << 20, 'x');
        QTest::newRow("one endless name")
            << noNul + '\0' + rec("Trigger", 5) << qint64(0) << before << tooBig << "";
        // Well-formed records all the way.
        const QByteArray pair = rec("Trigger", 5) + rec("Trigger", 6);
        const QByteArray flood = pair.repeated((4 << 20) / pair.size());
        QTest::newRow("megabytes of records") << flood << qint64(0) << before << tooBig << "";
        // (limit - 10) + 1 + 9 + 1 = limit + 1, so the file with its board line is 1 MiB plus one
        // byte.
        QTest::newRow("one byte over the limit")
            << QByteArray(limit - 10, 'x') + '\0' + rec("Trigger", 5) + 'x' << qint64(0) << before
            << tooBig << "";

        // Exactly 1 MiB and therefore read. The board matches, so the old pins are cleared, but no
        // pin gets a function from the noise.
        QTest::newRow("random bytes up to the limit")
            << noise.left(limit) << qint64(0) << PinMap{}
            << QStringLiteral("Distribución sin pines") << "";
        // (limit - 11) + 1 + 9 + 1 = limit, the largest file that is accepted. The endless name is
        // just an unknown key, and the last x a name without terminator.
        QTest::newRow("one endless name up to the limit")
            << QByteArray(limit - 11, 'x') + '\0' + rec("Trigger", 5) + "x" << qint64(0)
            << PinMap{{inTrigger, 5}} << "" << ok;
        // Cut at a whole pair of 18 bytes: 1048568 % 18 = 14, so 1048554 bytes are kept and the
        // last record puts Trigger on 6, which is what remains.
        QTest::newRow("records up to the limit") << flood.left(limit - limit % pair.size())
                                                 << qint64(0) << PinMap{{inTrigger, 6}} << "" << ok;
    }

    void megabytesOfGarbage()
    {
        QFETCH(QByteArray, tail);
        QFETCH(qint64, sparseSize);
        QFETCH(PinMap, expected);
        QFETCH(QString, title);
        QFETCH(QString, status);
        QVERIFY(f.connect(PinFixture::config("rpipico", true, {{inTrigger, 2}})));
        const QString path = writeFile(QStringLiteral("garbage.svl"), "rpipico\n" + tail);
        QVERIFY(!path.isEmpty());
        if (sparseSize > 0)
            QVERIFY(QFile::resize(path, sparseSize));
        f.clearStatus();
        QElapsedTimer clock;
        clock.start();
        const DialogSeen seen = import(path, !title.isEmpty());
        // The time is only logged; no bound is checked.
        qInfo("%s: %.1f MiB imported in %lld ms", QTest::currentDataTag(), tail.size() / 1048576.0,
              clock.elapsed());
        QCOMPARE(seen.title, title);
        if (title == QLatin1String("Archivo demasiado grande"))
            QCOMPARE(seen.text, QStringLiteral("El archivo pesa más de 1 MiB y una distribución "
                                               "ocupa unos pocos cientos de bytes: no es un "
                                               "archivo de distribución."));
        QCOMPARE(PinFixture::mappedPins(), expected);
        QCOMPARE(f.status(), status);
        QFile::remove(path);
    }
};

int main(int argc, char *argv[])
{
    // File dialogs keep their history in the user's settings; the tests keep theirs apart.
    QTemporaryDir config;
    // Must come before QApplication, so that whatever reads the settings finds the temporary
    // folder. `config` is declared before `app` and therefore outlives it.
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    QApplication app(argc, argv);
    tst_LayoutFiles test;
    return ZeltaTest::exec(&test, argc, argv);
}
#include "tst_layoutfiles.moc"
