// The target window and the result window of the aim check, on the screen size this run was
// registered for (ZELTA_TEST_SCREEN, an offscreen screen of that size).
#include "aimfixtures.h"
#include "appaimresultwindow.h"
#include "fifoguard.h"
#include "modaldialogs.h"
#include "shooter.h"
#include "testmain.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSet>
#include <QTemporaryDir>

namespace {

// Reads the size as width, "x", height, so "1366x768" gives 1366 by 768. An unset variable splits
// into a single empty piece, and the default QSize returned then is -1 by -1, which isValid()
// rejects.
QSize testScreen()
{
    const QList<QByteArray> wh = qgetenv("ZELTA_TEST_SCREEN").split('x');
    return wh.size() == 2 ? QSize(wh[0].toInt(), wh[1].toInt()) : QSize();
}

// Halves with integer division, so an odd width of 1365 gives 682 and not 682.5. The helpers
// compare this point with the window's targets by ==, so the centre is recognised only while both
// sides round the same way.
QPointF centreOf(const QSize &s)
{
    return QPointF(s.width() / 2, s.height() / 2);
}

// Eight targets 10 px off, the centre 50 px off, each with a spread of 20/3 px.
QList<QPointF> handShots(const QPointF &target, const QSize &screen)
{
    // The offsets are 3-4-5 triangles, so the distances come out whole: (-30, 40) is 50 px long
    // and (6, 8) is 10 px.
    return threeAround(target + (target == centreOf(screen) ? QPointF(-30, 40) : QPointF(6, 8)));
}

// Far enough from `target` to be a miss, and still on the screen. Not (0, 0): QTest takes
// that for the widget's centre.
QPointF missFor(const QPointF &target, const QSize &s)
{
    // The centre is its own mirror image, so the rule below would return a perfect hit for it. It
    // gets a point beside the corner instead.
    if (target == centreOf(s))
        return QPointF(1, 1);
    // Mirrors the target through the middle of the screen: on 1000 x 800, a target at (100, 80)
    // gives (900, 720). A point on the screen therefore stays on it.
    return QPointF(s.width() - target.x(), s.height() - target.y());
}

// What a window has reported so far. The signals are counted rather than flagged, so that a second
// finished or cancelled shows up as 2.
struct Outcome
{
    int finished = 0;
    int cancelled = 0;
    AimResult result;
};

// Both lambdas keep a reference to the outcome and stay connected as long as the window exists, so
// the outcome has to be alive whenever the window can still emit. Call this before the shots whose
// signals matter, because earlier ones are not replayed.
void watch(AppAimCheckWindow &window, Outcome &outcome)
{
    QObject::connect(&window, &AppAimCheckWindow::finished, [&outcome](const AimResult &r) {
        ++outcome.finished;
        outcome.result = r;
    });
    QObject::connect(&window, &AppAimCheckWindow::cancelled, [&outcome] { ++outcome.cancelled; });
}

// Looks the label up by object name, not by its text, and yields null when no child label has that
// name. The names used below are therefore part of what the result window must keep.
QLabel *label(QWidget &w, const char *name)
{
    return w.findChild<QLabel *>(QLatin1String(name));
}

} // namespace

// Every test builds its own window, and the only state they share is the screen size, set once
// before the first test. Most results are fed from handShots(), so the same hand-worked figures
// serve for the shooting, the texts and the saved files.
class TestAimCheckWindow : public QObject
{
    Q_OBJECT

    QSize screen;

private slots:
    void initTestCase()
    {
        // Qt Test runs this slot first and skips the tests when it fails, so none of them has to
        // cope with an invalid size.
        screen = testScreen();
        QVERIFY2(screen.isValid(), "run through CTest: ZELTA_TEST_SCREEN names the screen");
    }

    void coversThePrimaryScreenWithoutPointer()
    {
        AppAimCheckWindow window;
        // The rectangle is already settled on construction. The geometry is compared only after
        // exposure, when the full-screen request has been applied.
        QCOMPARE(window.screenRect(), QRect(QPoint(0, 0), screen));
        window.showFullScreen();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.geometry(), QRect(QPoint(0, 0), screen));
        QCOMPARE(window.cursor().shape(), Qt::BlankCursor);
        QCOMPARE(window.windowTitle(), QStringLiteral("Comprobar puntería"));
    }

    void everyTargetOnceInARandomOrder()
    {
        const QList<QPointF> points = AimAnalysis::targetPoints(screen);
        // Nine targets can be ordered in 9! = 362,880 ways. The set keeps one entry for each
        // different order, so two entries are enough to show that the order changes between
        // windows.
        QSet<QString> orders;
        for (int round = 0; round < 4; ++round) {
            AppAimCheckWindow window;
            QList<QPointF> shown;
            QVERIFY(shootAll(&window, [&](const QPointF &t) {
                // The callback may only note a target before its first shot has counted. Otherwise
                // a further call for the same target would list it twice and break the count of
                // nine.
                if (window.shotsAtTarget() == 0)
                    shown.append(t);
                return QList<QPointF>{t, t, t};
            }));
            QCOMPARE(shown.size(), 9);
            QString order;
            for (const QPointF &p : shown)
                order += QString::number(points.indexOf(p));
            // Each target adds its index as one digit, so the sorted string equals "012345678"
            // only if every index came up exactly once. A point that is not in the list would add
            // "-1" and fail as well.
            QString sorted = order;
            std::sort(sorted.begin(), sorted.end());
            QCOMPARE(sorted, QStringLiteral("012345678"));
            orders.insert(order);
        }
        // Four rounds in one and the same order would be one chance in 10^16.
        QVERIFY(orders.size() > 1);
    }

    void shotsGiveTheHandComputedFigures()
    {
        AppAimCheckWindow window;
        window.showFullScreen();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        Outcome outcome;
        watch(window, outcome);
        // The callback gets each target from the window, so the figures below hold in whatever
        // order the targets come.
        QVERIFY(shootAll(&window, [this](const QPointF &t) { return handShots(t, screen); }));
        QCOMPARE(outcome.finished, 1);
        QCOMPARE(outcome.cancelled, 0);

        const AimResult &r = outcome.result;
        const double diagonal = std::hypot(double(screen.width()), double(screen.height()));
        QCOMPARE(r.screen, screen);
        QCOMPARE(r.targets.size(), 9);
        // Eight errors of 10 px and one of 50 px add up to 130 over nine targets, about 14.44 px.
        // The percentages take the same errors as a share of the screen's diagonal.
        QCOMPARE(r.meanErrorPx, 130.0 / 9);
        QCOMPARE(r.worstErrorPx, 50.0);
        QCOMPARE(r.meanErrorPercent, 130.0 / 9 * 100 / diagonal);
        QCOMPARE(r.worstErrorPercent, 50.0 * 100 / diagonal);
        // The offset is the mean of the signed deviations, so opposite ones cancel: across, (8 * 6
        // - 30) / 9 = 2, and down, (8 * 8 + 40) / 9 = 104 / 9, about 11.56.
        QCOMPARE(r.offset, QPointF(2, 104.0 / 9));
        QCOMPARE(r.spreadPx, 20.0 / 3);
        for (const AimTargetResult &t : r.targets) {
            // Checks the raw shots too, in the order they were fired, because right averages alone
            // would not show shots filed under the wrong target.
            QCOMPARE(t.shots, handShots(t.target, screen));
            QCOMPARE(t.errorPx, t.target == centreOf(screen) ? 50.0 : 10.0);
        }

        // Done: further presses change nothing.
        QTest::mousePress(&window, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        // Escape cancels a running check, so here it must be ignored: an owner that already has
        // the result must not be told of a cancellation too.
        QTest::keyClick(&window, Qt::Key_Escape);
        QCOMPARE(outcome.finished, 1);
        QCOMPARE(outcome.cancelled, 0);
    }

    void aMissShowsTheTargetAgain()
    {
        AppAimCheckWindow window;
        Outcome outcome;
        watch(window, outcome);
        // A hit comes first so that the misses below are tried on a target with one shot counted.
        // They must leave that shot in place and not restart the target.
        QTest::mousePress(&window, Qt::LeftButton, Qt::NoModifier,
                          window.currentTarget().toPoint());
        const QPointF target = window.currentTarget();
        QCOMPARE(window.shotsAtTarget(), 1);

        // A miss within the allowance only raises the retry count. The target, its number and the
        // one counted shot stay as they were.
        for (int retry = 1; retry <= AimAnalysis::kRetriesPerTarget; ++retry) {
            QTest::mousePress(&window, Qt::LeftButton, Qt::NoModifier,
                              missFor(target, screen).toPoint());
            QVERIFY(window.lastShotMissed());
            QCOMPARE(window.currentTarget(), target);
            QCOMPARE(window.targetNumber(), 1);
            QCOMPARE(window.shotsAtTarget(), 1);
            QCOMPARE(window.retriesAtTarget(), retry);
        }
        // Shown again twice at most: the next miss counts, with its whole error.
        QTest::mousePress(&window, Qt::LeftButton, Qt::NoModifier,
                          missFor(target, screen).toPoint());
        QCOMPARE(window.shotsAtTarget(), 2);
        // The third counted shot completes the target. The window moves on to number 2 and the
        // retry count starts again from zero, so each target has its own allowance.
        QTest::mousePress(&window, Qt::LeftButton, Qt::NoModifier, target.toPoint());
        QVERIFY(!window.lastShotMissed());
        QCOMPARE(window.targetNumber(), 2);
        QCOMPARE(window.retriesAtTarget(), 0);

        // A slip at the next target is shown again too, then the round goes on.
        const QPointF next = window.currentTarget();
        QTest::mousePress(&window, Qt::LeftButton, Qt::NoModifier, missFor(next, screen).toPoint());
        QCOMPARE(window.shotsAtTarget(), 0);
        QCOMPARE(window.retriesAtTarget(), 1);
        // Takes over in the middle of the round, with one target done and the second still without
        // a counted shot, and fires three hits at each one left.
        QVERIFY(shootAll(&window, [](const QPointF &t) { return QList<QPointF>{t, t, t}; }));
        QCOMPARE(outcome.finished, 1);

        // Only the miss that used up the allowance is kept, as the second shot of the first
        // target. The others have an error of exactly zero, which also proves that the slip at the
        // second target left no trace.
        for (const AimTargetResult &t : outcome.result.targets) {
            QCOMPARE(t.shots.size(), 3);
            if (t.target == target)
                QCOMPARE(t.shots[1], missFor(target, screen));
            else
                QCOMPARE(t.errorPx, 0.0);
        }
    }

    void anyMouseButtonShoots()
    {
        AppAimCheckWindow window;
        // The target is read afresh for each press. Two hits are one short of completing it, so
        // both still show in its count.
        for (Qt::MouseButton b : {Qt::RightButton, Qt::MiddleButton})
            QTest::mousePress(&window, b, Qt::NoModifier, window.currentTarget().toPoint());
        QCOMPARE(window.shotsAtTarget(), 2);
    }

    void escapeLeavesWithoutResult()
    {
        AppAimCheckWindow window;
        window.showFullScreen();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        Outcome outcome;
        watch(window, outcome);
        QTest::mousePress(&window, Qt::LeftButton, Qt::NoModifier,
                          window.currentTarget().toPoint());
        // Another key must not cancel, so the count is checked between Space and Escape. The shot
        // fired before them makes this a check that is already under way.
        QTest::keyClick(&window, Qt::Key_Space);
        QCOMPARE(outcome.cancelled, 0);
        QTest::keyClick(&window, Qt::Key_Escape);
        QCOMPARE(outcome.cancelled, 1);
        QVERIFY(window.isDone());
        // A cancelled check is over for good: neither a second Escape nor a shot may emit anything
        // more.
        QTest::keyClick(&window, Qt::Key_Escape);
        QTest::mousePress(&window, Qt::LeftButton, Qt::NoModifier,
                          window.currentTarget().toPoint());
        QCOMPARE(outcome.cancelled, 1);
        QCOMPARE(outcome.finished, 0);
        // The window stays for its owner to close.
        QVERIFY(window.isVisible());
    }

    void resultWindowShowsTheFiguresAndThePreviousCheck()
    {
        const AimResult r = AimAnalysis::analyse(
            screen, targetsWith(screen, [this](QPointF t) { return handShots(t, screen); }));
        AimHistoryEntry previous;
        // The value has two decimals on purpose, as the text below has to show it rounded to 2.1%.
        previous.meanErrorPercent = 2.14;
        AppAimResultWindow window(r, QStringLiteral("Perfil 1"), previous);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        QCOMPARE(window.comparisonText(),
                 QStringLiteral("antes: 2.1% · ahora: %1")
                     .arg(AppAimResultWindow::percentText(r.meanErrorPercent)));
        QCOMPARE(label(window, "aimCompare")->text(), window.comparisonText());
        // These are the hand-computed figures rounded to one decimal: 130 / 9 to 14.4, 104 / 9 to
        // 11.6 and 20 / 3 to 6.7.
        QVERIFY(label(window, "aimMean")->text().contains(QStringLiteral("14.4 px")));
        QVERIFY(label(window, "aimWorst")->text().contains(QStringLiteral("50.0 px")));
        QVERIFY(
            label(window, "aimOffset")->text().contains(QStringLiteral("dx +2.0 px, dy +11.6 px")));
        QVERIFY(label(window, "aimSpread")->text().contains(QStringLiteral("6.7 px")));
        QCOMPARE(label(window, "aimAdvice")->text(), AimAnalysis::adviceText(window.advice()));

        // With no previous entry there is nothing to compare with, and the text says that this is
        // the first check.
        const AppAimResultWindow first(r, QStringLiteral("Perfil 1"), std::nullopt);
        QVERIFY(first.comparisonText().startsWith(QStringLiteral("Primera comprobación")));
    }

    void resultWindowSavesPictureAndData()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const AimResult r = AimAnalysis::analyse(
            screen, targetsWith(screen, [this](QPointF t) { return handShots(t, screen); }));
        AppAimResultWindow window(r, QStringLiteral("Perfil 1"), std::nullopt);

        QVERIFY(window.savePicture(dir.filePath(QStringLiteral("a.png"))));
        const QImage picture(dir.filePath(QStringLiteral("a.png")));
        QCOMPARE(picture.width(), 1280);
        // The width is fixed and the height follows the shape of the screen, cut to a whole pixel:
        // 1920 x 1080 gives 720, while 1366 x 768 gives 719.
        QCOMPARE(picture.height(), 1280 * screen.height() / screen.width());

        // Through the button and the file dialog; the suffix is added when left out.
        ModalDialogs::answerNextModal([&](QWidget *w) {
            auto *dialog = qobject_cast<QFileDialog *>(w);
            QVERIFY(dialog);
            dialog->selectFile(dir.filePath(QStringLiteral("shots")));
            // QFileDialog makes accept() protected, while QDialog has it public. The call through
            // the base is virtual, so the file dialog's own handling still runs.
            static_cast<QDialog *>(dialog)->accept();
        });
        for (QPushButton *b : window.findChildren<QPushButton *>())
            if (b->text() == QStringLiteral("Guardar datos"))
                b->click();
        QFile data(dir.filePath(QStringLiteral("shots.csv")));
        QVERIFY(data.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = data.readAll().trimmed().split('\n');
        // One heading line, then three shots for each of nine targets. The trim above drops the
        // final line break, which would otherwise count as an extra, empty line.
        QCOMPARE(lines.size(), 1 + 27);
        // Equal sizes show that the writing added or dropped no bytes, such as by converting line
        // ends.
        QCOMPARE(data.size(), AimAnalysis::csv(r).size());
        // The window says where the file went.
        QCOMPARE(window.savedNote->text(),
                 QStringLiteral("Datos guardados en «%1».")
                     .arg(QDir::toNativeSeparators(dir.filePath(QStringLiteral("shots.csv")))));

        // A missing folder is not created; the save reports failure through its return value.
        QVERIFY(!window.saveData(dir.filePath(QStringLiteral("missing/folder/x.csv"))));
    }

    void failedSaveKeepsTheOldFile_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("fifo");
        // Each button is tried against both kinds of target, since data and picture are saved from
        // different buttons and each must report its own failure.
        QTest::newRow("data, full disk") << "Guardar datos"
                                         << "old.csv" << false;
        QTest::newRow("picture, full disk") << "Guardar imagen"
                                            << "old.png" << false;
        QTest::newRow("data, FIFO") << "Guardar datos"
                                    << "fifo.csv" << true;
        QTest::newRow("picture, FIFO") << "Guardar imagen"
                                       << "fifo.png" << true;
    }

    void failedSaveKeepsTheOldFile()
    {
        QFETCH(QString, button);
        QFETCH(QString, name);
        QFETCH(bool, fifo);
        QTemporaryDir dir;
        const QString path = dir.filePath(name);
        SaveTarget target(path, fifo);
        QVERIFY(target.isValid());
        const AimResult r = AimAnalysis::analyse(
            screen, targetsWith(screen, [this](QPointF t) { return handShots(t, screen); }));
        AppAimResultWindow window(r, QStringLiteral("Perfil 1"), std::nullopt);
        QPushButton *save = nullptr;
        for (QPushButton *b : window.findChildren<QPushButton *>())
            if (b->text() == button)
                save = b;
        QVERIFY(save);

        QStringList boxes;
        // The click has to happen inside fail(), which sets up the failure around it, and the
        // dialogs it opens are answered with the path of the existing target. The texts are kept
        // outside the lambdas so that they can be checked afterwards.
        target.fail([&] { boxes = ModalDialogs::runReplacing([&] { save->click(); }, path); });
        QVERIFY2(!boxes.isEmpty(), "no message: the save passed for a success");
        // Only the last box is compared, so a message shown before the failure does not matter.
        // Both values go into one arg() call, which keeps a percent sign in the path from being
        // taken for a placeholder.
        QCOMPARE(boxes.last(),
                 QStringLiteral("No se pudo guardar %1 en «%2». Probá en otra carpeta.")
                     .arg(button == QLatin1String("Guardar datos") ? QStringLiteral("los datos")
                                                                   : QStringLiteral("la imagen"),
                          QDir::toNativeSeparators(path)));
        QVERIFY(target.unchanged());
    }

    // Without ~/Pictures the picture went, unasked, into the working folder.
    void saveDialogsStartInAFolderThatExists()
    {
        QTemporaryDir dir;
        QCOMPARE(AppAimResultWindow::existingFolder(dir.path()), dir.path());
        // The folder named here was never created, so the home folder takes its place, as it does
        // for an empty path.
        QCOMPARE(AppAimResultWindow::existingFolder(dir.filePath(QStringLiteral("Pictures"))),
                 QDir::homePath());
        QCOMPARE(AppAimResultWindow::existingFolder(QString()), QDir::homePath());

        const AimResult r = AimAnalysis::analyse(
            screen, targetsWith(screen, [this](QPointF t) { return handShots(t, screen); }));
        AppAimResultWindow window(r, QStringLiteral("Perfil 1"), std::nullopt);
        QString started;
        ModalDialogs::answerNextModal([&](QWidget *w) {
            auto *dialog = qobject_cast<QFileDialog *>(w);
            QVERIFY(dialog);
            // The folder has to be read while the dialog is still open and before a file is
            // selected, as selecting one in another folder can change it.
            started = dialog->directory().absolutePath();
            dialog->selectFile(dir.filePath(QStringLiteral("picture")));
            static_cast<QDialog *>(dialog)->accept();
        });
        for (QPushButton *b : window.findChildren<QPushButton *>())
            if (b->text() == QStringLiteral("Guardar imagen"))
                b->click();
        QVERIFY(QDir(started).exists());
        QVERIFY(QFile::exists(dir.filePath(QStringLiteral("picture.png"))));
        QCOMPARE(window.savedNote->text(),
                 QStringLiteral("Imagen guardada en «%1».")
                     .arg(QDir::toNativeSeparators(dir.filePath(QStringLiteral("picture.png")))));
    }
};

ZELTA_TEST_MAIN(TestAimCheckWindow)
#include "tst_aimcheckwindow.moc"
