// The support report: each section in its place, what the connected gun holds, the last lines
// of the diagnostic log when it is on (a note when it is off), and nothing from outside what it
// lists (no user or machine names, no folders but the ports').
#include "connectedgun.h"
#include "doctortests.h"
#include "fifoguard.h"

#include "appdiagnosiswindow.h"
#include "configsnapshot.h"
#include "supportreport.h"
#include "testmain.h"
#include "zeltalog.h"

#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QLockFile>
#include <QRegularExpression>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>

#include "modaldialogs.h"

namespace {
// Gives the section titles in the order they appear. The multiline option makes ^ and $ match at
// every line, so a line counts when the whole of it is a heading: "== App ==" gives "App".
// Comparing this list with kSections fails alike for a missing, extra, renamed or moved section.
QStringList headings(const QString &report)
{
    QStringList found;
    const QRegularExpression heading(QStringLiteral("^== (.+) ==$"),
                                     QRegularExpression::MultilineOption);
    for (auto it = heading.globalMatch(report); it.hasNext();)
        found << it.next().captured(1);
    return found;
}

// Cuts out one section's text, from the line after its heading up to the next heading. An absent
// heading gives an empty string, which the callers' comparisons then reject.
QString section(const QString &report, const QString &name)
{
    const qsizetype start = report.indexOf(QStringLiteral("== %1 ==\n").arg(name));
    if (start < 0)
        return {};
    const qsizetype body = report.indexOf(QLatin1Char('\n'), start) + 1;
    // The newline just before the next heading is left out. With a blank line between sections,
    // "foo\n\n== Qt ==" gives "foo\n", which is why the exact comparisons below end in a single
    // newline.
    const qsizetype end = report.indexOf(QStringLiteral("\n== "), body);
    // A length of -1 makes mid() take everything to the end, the case of the last section.
    return report.mid(body, end < 0 ? -1 : end - body);
}

// Both the titles and their order are expected here, and section() looks for them character by
// character, accents included.
const QStringList kSections = {
    QStringLiteral("App"),
    QStringLiteral("Qt"),
    QStringLiteral("Sistema operativo"),
    QStringLiteral("Puertos serie"),
    QStringLiteral("Pistola conectada"),
    QStringLiteral("Configuración"),
    QStringLiteral("Últimos resultados de calibración"),
    QStringLiteral("Registro de diagnóstico"),
};
} // namespace

namespace {
// A diagnosis window that lists nothing: for the report's file.
DoctorSources noPortsNorVolumes()
{
    DoctorSources sources;
    // The lambdas capture nothing, so the returned struct can outlive this function. Empty lists
    // keep the save tests independent of the ports and drives of the machine they run on.
    sources.ports = [] {
        return QList<PortInfo>{};
    };
    sources.volumes = [] {
        return QList<VolumeInfo>{};
    };
    return sources;
}
} // namespace

// Qt Test runs the slots in the order declared and in one process, so log lines written by one
// test are still there for the next. Each log check therefore counts from the end of the log.
class ReportTests : public QObject
{
    Q_OBJECT

private slots:
    void connectedGunReport()
    {
        // More lines than the 200 the report shows, so that the count below tests the cut. They
        // are written before connecting, which leaves the serial traffic as the newest.
        if (ZeltaLog::enabled())
            for (int i = 0; i < 250; ++i)
                ZeltaLog::write(QStringLiteral("línea de prueba %1").arg(i));

        ConnectedGun session;
        QVERIFY(session.connect());
        WindowDriver(session.window).DoctorOpen();
        const QString report = WindowDriver(session.window).doctorWindow()->report();

        // The app's own list is compared as well as the built report, so the two cannot drift
        // apart unnoticed.
        QCOMPARE(headings(report), kSections);
        QCOMPARE(SupportReport::sections(), kSections);
        QVERIFY(section(report, QStringLiteral("Qt")).contains(QString::fromLatin1(qVersion())));
        // The pty's path differs between runs, so the expected row is built from it. The row must
        // also end by saying that this app holds the port.
        QVERIFY(section(report, QStringLiteral("Puertos serie"))
                    .contains(session.gun.devicePath() + QStringLiteral(" | f143:0d10 | ZELTA P1 "
                                                                        "| ZELTA simulada | "
                                                                        "ZELTA (conectada a esta "
                                                                        "app)")));
        const QString gun = section(report, QStringLiteral("Pistola conectada"));
        QVERIFY2(gun.contains(QStringLiteral("Firmware: 6.0.1-abc1234")), qPrintable(gun));
        QVERIFY(gun.contains(QStringLiteral("Placa: rpipico (rp2040_235X)")));
        QVERIFY(gun.contains(QStringLiteral("Identificador USB: ZELTA P1 · id 0x0d10")));
        // The whole configuration as the configuration document: it reads back as the gun's.
        const QString config = section(report, QStringLiteral("Configuración"));
        // Some text has to come before the JSON document, hence > 0; a missing brace gives -1 and
        // fails too.
        const qsizetype document = config.indexOf(QLatin1Char('{'));
        QVERIFY2(document > 0, qPrintable(config));
        ConfigSnapshot read;
        QString reason;
        QVERIFY2(ConfigSnapshot::fromJson(config.mid(document).toUtf8(), ConfigSnapshot(), &read,
                                          &reason),
                 qPrintable(reason));
        // The text read back is compared with the baseline the app holds, and the number of
        // profiles with what the gun itself has committed, so both ends of the download are
        // checked.
        QVERIFY(read.sameConfiguration(ConfigSnapshot::captureBaseline()));
        QCOMPARE(read.profiles.size(), session.gun.committed().profiles.size());
        QVERIFY(config.contains(QStringLiteral("Living TV")));
        const QString cali = section(report, QStringLiteral("Últimos resultados de calibración"));
        const QStringList caliLines = cali.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // One line for each profile, numbered from 1: index 0 must start with "Perfil 1: arriba ".
        // Skipping empty parts drops the piece after the last newline, which would make the count
        // one too many.
        QCOMPARE(caliLines.size(), session.gun.committed().profiles.size());
        for (int p = 0; p < caliLines.size(); ++p)
            QVERIFY2(caliLines.at(p).startsWith(QStringLiteral("Perfil %1: arriba ").arg(p + 1)),
                     qPrintable(caliLines.at(p)));

        const QString log = section(report, QStringLiteral("Registro de diagnóstico"));
        if (ZeltaLog::enabled()) {
            const QStringList lines = log.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
            QCOMPARE(lines.size(), 200);
            QVERIFY(!log.contains(QStringLiteral("apagado")));
            // The newest lines are the download's traffic; the test lines are behind them.
            QVERIFY(lines.last().contains(QStringLiteral("RX")) ||
                    lines.last().contains(QStringLiteral("TX")) ||
                    lines.last().contains(QStringLiteral("fin de serialPort_readyRead")));
        } else {
            // This is the report's last section, so section() returns all that is left and the
            // comparison also proves that nothing follows the note.
            QCOMPARE(log, QStringLiteral("El registro de diagnóstico está apagado (se enciende "
                                         "iniciando la app con la variable de entorno "
                                         "ZELTA_LOG).\n"));
        }

        // Nothing about who or where the user is beyond the ports.
        const QString home = QDir::homePath();
        // A home of "/" is not looked for, since the ports' device paths contain that character
        // anyway.
        if (home.size() > 1)
            QVERIFY(!report.contains(home));
        QVERIFY(!report.contains(QDir::tempPath() + QLatin1Char('/')));
        const QString host = QSysInfo::machineHostName();
        // A very short name can turn up by chance in ordinary text, the more so when case is
        // ignored: a host called "p1" would match "ZELTA P1".
        if (host.size() > 2)
            QVERIFY(!report.contains(host, Qt::CaseInsensitive));
        // An unset variable gives an empty string, which every text contains, so the length check
        // is needed for that case as well.
        const QString user = qEnvironmentVariable("USER");
        if (user.size() > 2)
            QVERIFY(!report.contains(user, Qt::CaseInsensitive));
    }

    void logTailKeepsTheLastLines()
    {
        if (!ZeltaLog::enabled())
            QSKIP("the log is off in this run (tst_doctor_log runs it on)");
        for (int i = 0; i < 300; ++i)
            ZeltaLog::write(QStringLiteral("cola %1").arg(i));
        const QStringList tail = SupportReport::logTail(200);
        QCOMPARE(tail.size(), 200);
        QVERIFY(tail.first().endsWith(QStringLiteral("cola 100")));
        QVERIFY(tail.last().endsWith(QStringLiteral("cola 299")));

        // Past a MiB only the file's end is read: still whole lines, the newest last.
        const QString filler(300, QLatin1Char('x'));
        // 4000 lines of at least 300 characters make over 1,200,000 bytes, more than the 1,048,576
        // of a MiB. The last 200 begin at 4000 - 200 = 3800.
        for (int i = 0; i < 4000; ++i)
            ZeltaLog::write(QStringLiteral("larga %1 ").arg(i) + filler);
        // Confirms the precondition of what follows: with a smaller file the checks below would
        // pass without testing the long case.
        QVERIFY(QFileInfo(ZeltaLog::currentFilePath()).size() > 1024 * 1024);
        const QStringList longTail = SupportReport::logTail(200);
        QCOMPARE(longTail.size(), 200);
        QVERIFY(longTail.first().endsWith(QStringLiteral("larga 3800 ") + filler));
        QVERIFY(longTail.last().endsWith(QStringLiteral("larga 3999 ") + filler));
    }

    void reportWithoutGun()
    {
        // Built directly from an empty port list, with no window and no gun. Every heading must
        // still be there, with a note in place of the contents.
        const QString report = SupportReport::build({}, false);
        QCOMPARE(headings(report), kSections);
        for (const QString &name :
             {QStringLiteral("Pistola conectada"), QStringLiteral("Configuración"),
              QStringLiteral("Últimos resultados de calibración")})
            QCOMPARE(section(report, name), QStringLiteral("(ninguna pistola conectada)\n"));
        QCOMPARE(section(report, QStringLiteral("Puertos serie")),
                 QStringLiteral("(el sistema no informa ningún puerto serie)\n"));
    }

    void savedReportIsTheReport()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("informe.txt"));
        AppDiagnosisWindow window(noPortsNorVolumes());
        // Starts as true so that the check after the save fails if the callback never ran or was
        // given something other than a file dialog.
        bool forcedQtDialog = true;
        // Must be set before saveReport(), which does not return until its dialog is answered. The
        // flag is captured by reference and outlives that call.
        ModalDialogs::answerNextModal([path, &forcedQtDialog](QWidget *w) {
            auto *dialog = qobject_cast<QFileDialog *>(w);
            if (!dialog)
                return;
            // The platform's own picker, as every other file dialog of the app: only the
            // tests' start-up asks for Qt's.
            forcedQtDialog = dialog->testOption(QFileDialog::DontUseNativeDialog);
            // "fileNameEdit" is the object name of the name field in Qt's own dialog; a platform
            // picker has no such child widget.
            dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText(path);
            // accept() is protected in QFileDialog but public in QDialog, hence the cast. The call
            // is virtual, so the file dialog's own version still runs.
            static_cast<QDialog *>(dialog)->accept();
        });
        window.saveReport();
        QVERIFY(!forcedQtDialog);
        QFile saved(path);
        QVERIFY(saved.open(QIODevice::ReadOnly | QIODevice::Text));
        QCOMPARE(QString::fromUtf8(saved.readAll()), window.report());
        // Both say that they did it, and the save where the file went.
        QCOMPARE(window.reportFeedback->text(),
                 QStringLiteral("Informe guardado en «%1».").arg(QDir::toNativeSeparators(path)));

        // The same label serves both actions, so the copy's message has to replace the one left by
        // the save.
        window.copyReport();
        QCOMPARE(QApplication::clipboard()->text(), window.report());
        QCOMPARE(window.reportFeedback->text(),
                 QStringLiteral("Informe copiado al portapapeles: pegalo en tu mensaje a "
                                "soporte."));
    }

    void failedSaveKeepsTheOldReport_data()
    {
        // The column picks the way the target refuses the write; both rows expect the same message
        // and an untouched target.
        QTest::addColumn<bool>("fifo");
        QTest::newRow("full disk") << false;
        QTest::newRow("a FIFO") << true;
    }

    void failedSaveKeepsTheOldReport()
    {
        QFETCH(bool, fifo);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("informe.txt"));
        SaveTarget target(path, fifo);
        QVERIFY(target.isValid());
        AppDiagnosisWindow window(noPortsNorVolumes());
        QStringList boxes;
        // The save runs inside fail(), while the target refuses it. The texts of the boxes shown
        // come out through boxes, captured by reference.
        target.fail(
            [&] { boxes = ModalDialogs::runReplacing([&] { window.saveReport(); }, path); });
        QVERIFY2(!boxes.isEmpty(), "no message: the save passed for a success");
        // Only the last box has to be the error, so others may come before it. The reason after
        // the colon is left open, as it differs with the failure.
        QVERIFY2(
            boxes.last().startsWith(QStringLiteral("No se pudo escribir el archivo del informe: ")),
            qPrintable(boxes.last()));
        QVERIFY(target.unchanged());
    }
};

// Run on its own (tst_doctor_log_second_copy), before this process has written a log line:
// another copy of the app holds the usual log file, so this one writes the next.
class SecondCopyLogTests : public QObject
{
    Q_OBJECT

private slots:
    void reportTellsThisCopysLog()
    {
        if (!ZeltaLog::enabled())
            QSKIP("the log is off in this run (tst_doctor_log_second_copy runs it on)");
        // Stands for the other copy. It has to take the lock before this process logs anything,
        // and it keeps it until the function returns, so every write below finds the usual file
        // taken. tryLock(0) does not wait.
        QLockFile firstCopy(ZeltaLog::filePath() + QStringLiteral(".lock"));
        if (!firstCopy.tryLock(0))
            QSKIP("this process writes the usual log already");
        {
            // The inner block closes the file, which puts the line on disk. Were it still
            // buffered, the last check could pass merely because the line was not there to be
            // read.
            QFile first(ZeltaLog::filePath());
            QVERIFY(first.open(QIODevice::WriteOnly | QIODevice::Truncate));
            first.write("12:00:00.000  línea de la otra copia\n");
        }
        for (int i = 0; i < 5; ++i)
            ZeltaLog::write(QStringLiteral("línea de esta copia %1").arg(i));
        QVERIFY(ZeltaLog::currentFilePath().endsWith(QStringLiteral("zelta_serial-2.log")));

        // The two checks belong together: the first shows that the report reads the file this
        // process writes, the second that it does not take the usual file.
        const QString log = SupportReport::build({}, false);
        QVERIFY(log.contains(QStringLiteral("línea de esta copia 4")));
        QVERIFY(!log.contains(QStringLiteral("línea de la otra copia")));
    }
};

int runReportTests(int argc, char **argv)
{
    ReportTests t;
    return ZeltaTest::exec(&t, argc, argv);
}

// Kept apart from runReportTests() because its test needs a process that has not logged yet, and
// the report tests write to the log.
int runSecondCopyLogTests(int argc, char **argv)
{
    SecondCopyLogTests t;
    return ZeltaTest::exec(&t, argc, argv);
}

#include "reporttests.moc"
