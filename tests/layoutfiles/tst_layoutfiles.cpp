// Custom layout files against the substitute gun: export of the working pin map, import
// through the pin selectors, and every bad file refused or trimmed with its message.
#include "modaldialogs.h"
#include "pinfixture.h"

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

namespace {

using PinMap = QMap<int, int>;

QByteArray rec(const char *key, int pin)
{
    return QByteArray(key) + '\0' + char(pin);
}

struct DialogSeen
{
    QString title;
    QString text;
};

// Fills the next file dialog with `path` and accepts it (an empty path cancels it); confirms
// replacing an existing file if the dialog asks.
void answerFileDialog(const QString &path, DialogSeen *seen, QStringList *filters = nullptr,
                      QString *directory = nullptr)
{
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
        if (path.isEmpty()) {
            dialog->reject();
            return;
        }
        if (dialog->acceptMode() == QFileDialog::AcceptSave && QFileInfo::exists(path))
            ModalDialogs::clickNextMessageBox(QMessageBox::Yes);
        dialog->selectFile(path);
        static_cast<QDialog *>(dialog)->accept(); // QFileDialog::accept checks the name
    });
}

// Answers the message box that the import or export shows after its file dialog.
void answerMessageAfterDialog(DialogSeen *seen)
{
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
        if (!box) {
            w->close();
            return;
        }
        seen->title = box->windowTitle();
        seen->text = box->text();
        box->accept();
    });
}

} // namespace

class tst_LayoutFiles : public QObject
{
    Q_OBJECT

    PinFixture f;
    QTemporaryDir dir;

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
        DialogSeen fileDialog, message;
        answerFileDialog(path, &fileDialog);
        if (expectMessage)
            answerMessageAfterDialog(&message);
        action->trigger();
        return message;
    }
    DialogSeen import(const QString &path, bool expectMessage)
    {
        return run(f.window->ui->actionImport_Custom_Layout, path, expectMessage);
    }
    DialogSeen exportTo(const QString &path, bool expectMessage)
    {
        return run(f.window->ui->actionExport_Custom_Layout, path, expectMessage);
    }

    static QMap<QByteArray, int> recordsOf(const QByteArray &bytes, QByteArray *boardLine)
    {
        const int nl = bytes.indexOf('\n');
        *boardLine = bytes.left(nl);
        QMap<QByteArray, int> records;
        for (int at = nl + 1; at < bytes.size();) {
            const int nul = bytes.indexOf('\0', at);
            if (nul < 0 || nul + 1 >= bytes.size())
                return {};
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
        QFile::remove(qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/QtProject.conf"));
    }
    void cleanup() { f.close(); }

    void dialogsAskInTheHomeFolder()
    {
        QVERIFY(f.connect(PinFixture::config("rpipico", true, {{inTrigger, 2}})));
        DialogSeen seen;
        QStringList filters;
        QString directory;
        answerFileDialog(QString(), &seen, &filters, &directory);
        f.window->ui->actionExport_Custom_Layout->trigger();
        QCOMPARE(seen.title, QStringLiteral("Guardar nueva distribución"));
        QCOMPARE(filters, QStringList{QStringLiteral("Archivos de distribución Sarvik (*.svl)")});
        QCOMPARE(directory, QDir::homePath());
        QCOMPARE(f.status(), QStringLiteral("Se canceló el guardado de la distribución."));

        answerFileDialog(QString(), &seen, &filters, &directory);
        f.window->ui->actionImport_Custom_Layout->trigger();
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
        QVERIFY(bytes.contains(QByteArray("Trigger\0\x02", 9)));
        QVERIFY(!bytes.contains("Unmapped"));
        QByteArray boardLine;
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
        other.toggles[PinFixture::kSolenoid] = 1;
        QVERIFY(f.connect(other));
        QVERIFY(!f.window->ui->customPinsEnabled->isChecked());
        import(path, false);
        QVERIFY(f.window->ui->customPinsEnabled->isChecked());
        QCOMPARE(PinFixture::mappedPins(), exported);
        QCOMPARE(f.status(), QStringLiteral("¡Distribución personalizada importada con éxito!"));
        // Clearing the pins switched the solenoid off; its pin is back, so is its toggle.
        QVERIFY(f.window->ui->solenoidToggle->isChecked());
        QVERIFY(!f.window->ui->rumbleToggle->isChecked());
    }

    void importFile_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<PinMap>("expected");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("status");
        const PinMap before = {{inTrigger, 2}, {inButtonA, 3}};
        const QString ok = QStringLiteral("¡Distribución personalizada importada con éxito!");
        const QString otherBoard = QStringLiteral("La placa no coincide");
        const QString otherBoardText =
            QStringLiteral("El archivo de distribución no es compatible con esta placa.");
        const QString skipped = QStringLiteral("Distribución importada con omisiones");

        QTest::newRow("LF board line")
            << QByteArray("rpipico\n") + rec("Trigger", 5) << PinMap{{inTrigger, 5}} << ""
            << "" << ok;
        QTest::newRow("CR LF board line")
            << QByteArray("rpipico\r\n") + rec("Trigger", 5) << PinMap{{inTrigger, 5}} << ""
            << "" << ok;
        QTest::newRow("two records for one pin")
            << QByteArray("rpipico\n") + rec("Trigger", 5) + rec("Button A", 5)
            << PinMap{{inButtonA, 5}} << ""
            << "" << ok;
        QTest::newRow("unknown key carries no pin byte")
            << QByteArray("rpipico\n") + QByteArray("Laser\0", 6) + rec("Trigger", 5)
            << PinMap{{inTrigger, 5}} << ""
            << "" << ok;
        QTest::newRow("Unmapped frees its pin")
            << QByteArray("rpipico\n") + rec("Trigger", 5) + rec("Unmapped", 5) << PinMap{} << ""
            << "" << ok;
        QTest::newRow("final name without terminator")
            << QByteArray("rpipico\n") + rec("Trigger", 5) + "Button A" << PinMap{{inTrigger, 5}}
            << ""
            << "" << ok;
        QTest::newRow("final key without pin byte")
            << QByteArray("rpipico\n") + rec("Trigger", 5) + QByteArray("Button A\0", 9)
            << PinMap{{inTrigger, 5}} << ""
            << "" << ok;
        QTest::newRow("no records") << QByteArray("rpipico\n") << PinMap{} << ""
                                    << "" << ok;
        QTest::newRow("pins this board has not")
            << QByteArray("rpipico\n") + rec("Trigger", 5) + rec("Button A", -1) +
                   rec("Button B", 30) + rec("Start", 23) + rec("Select", 127)
            << PinMap{{inTrigger, 5}} << skipped
            << "Se omitieron 4 registros del archivo porque nombran pines que esta placa no "
               "puede usar."
            << ok;
        QTest::newRow("one pin this board has not")
            << QByteArray("rpipico\n") + rec("Button A", -1) + rec("Trigger", 5)
            << PinMap{{inTrigger, 5}} << skipped
            << "Se omitió 1 registro del archivo porque nombra un pin que esta placa no puede "
               "usar."
            << ok;
        QTest::newRow("camera lines on two channels")
            << QByteArray("rpipico\n") + rec("Camera SDA", 0) + rec("Camera SCL", 3)
            << PinMap{{inCamSCL, 3}} << ""
            << ""
            << "¡Los pines de la cámara no están en el mismo canal I2C! Revisá el mapeo de los "
               "pines de la cámara.";
        QTest::newRow("other board") << QByteArray("adafruitKB2040\n") + rec("Trigger", 5) << before
                                     << otherBoard << otherBoardText << "";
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
        f.clearStatus();
        const DialogSeen seen = import(path, !title.isEmpty());
        QCOMPARE(seen.title, title);
        QCOMPARE(seen.text, text);
        QCOMPARE(PinFixture::mappedPins(), expected);
        QCOMPARE(f.status(), status);
        for (int p = 0; p < f.window->pinBoxes.size(); ++p)
            QCOMPARE(f.box(p)->currentIndex(), expected.key(p, -1) + 1);
    }

    void unreadableFileChangesNothing()
    {
        QVERIFY(f.connect(PinFixture::config("rpipico", true, {{inTrigger, 2}})));
        // Opens, but every read fails.
        const DialogSeen seen = import(QStringLiteral("/proc/self/mem"), true);
        QCOMPARE(seen.title, QStringLiteral("Error de lectura del archivo"));
        QCOMPARE(seen.text, QStringLiteral("No se pudo leer el archivo de distribución."));
        QCOMPARE(PinFixture::mappedPins(), (PinMap{{inTrigger, 2}}));
    }

    void failedWriteIsNoSuccess_data()
    {
        QTest::addColumn<QString>("path");
        // Its folder is a plain file.
        QTest::newRow("cannot be created") << dir.filePath("plain.svl/layout.svl");
    }

    void failedWriteIsNoSuccess()
    {
        QFETCH(QString, path);
        QVERIFY(!writeFile(QStringLiteral("plain.svl"), "not a folder").isEmpty());
        QVERIFY(f.connect(PinFixture::config("rpipico", true, {{inTrigger, 2}})));
        f.clearStatus();
        const DialogSeen seen = exportTo(path, true);
        QCOMPARE(seen.title, QStringLiteral("Error de escritura del archivo"));
        QCOMPARE(seen.text, QStringLiteral("No se pudo escribir el archivo de distribución."));
        QCOMPARE(f.status(), QString());
    }

    void megabytesOfGarbage_data()
    {
        QTest::addColumn<QByteArray>("tail");
        QTest::addColumn<PinMap>("expected");
        QByteArray noise(4 << 20, Qt::Uninitialized);
        QRandomGenerator rng(20240611);
        rng.fillRange(reinterpret_cast<quint32 *>(noise.data()), noise.size() / 4);
        QTest::newRow("random bytes") << noise << PinMap{};
        QByteArray noNul(4 << 20, 'x');
        QTest::newRow("one endless name")
            << noNul + '\0' + rec("Trigger", 5) << PinMap{{inTrigger, 5}};
        // Well-formed records all the way: every one goes through the selectors.
        QByteArray flood;
        while (flood.size() < (1 << 20))
            flood += rec("Trigger", 5) + rec("Trigger", 6);
        QTest::newRow("a megabyte of records") << flood << PinMap{{inTrigger, 6}};
    }

    void megabytesOfGarbage()
    {
        QFETCH(QByteArray, tail);
        QFETCH(PinMap, expected);
        QVERIFY(f.connect(PinFixture::config("rpipico", true, {{inTrigger, 2}})));
        const QString path = writeFile(QStringLiteral("garbage.svl"), "rpipico\n" + tail);
        QVERIFY(!path.isEmpty());
        QElapsedTimer clock;
        clock.start();
        import(path, false);
        qInfo("%s: %.1f MiB imported in %lld ms", QTest::currentDataTag(), tail.size() / 1048576.0,
              clock.elapsed());
        QVERIFY(f.window->ui->customPinsEnabled->isChecked());
        QCOMPARE(PinFixture::mappedPins(), expected);
        QCOMPARE(f.status(), QStringLiteral("¡Distribución personalizada importada con éxito!"));
    }
};

int main(int argc, char *argv[])
{
    // File dialogs keep their history in the user's settings; the tests keep theirs apart.
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    QApplication app(argc, argv);
    tst_LayoutFiles test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_layoutfiles.moc"
