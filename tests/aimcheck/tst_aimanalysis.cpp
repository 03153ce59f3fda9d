// The aim check's arithmetic, advice rules, data file and history, without any window.
#include "aimfixtures.h"
#include "aimhistory.h"
#include "fifoguard.h"
#include "gunidentity.h"
#include "testmain.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Lets adviceRules_data() hand AimAdvice values to adviceRules() through a test column, which Qt
// Test keeps by meta-type.
Q_DECLARE_METATYPE(AimAdvice)

namespace {
const QSize kScreen(1920, 1080);
// The middle of kScreen, and exactly the fifth target of that screen. The tests compare targets
// with it to pick out the centre one, so it has to change together with kScreen.
const QPointF kCentre(960, 540);
} // namespace

// The tests share one temporary data folder for the whole run. Those that write a history each use
// a gun name of their own, so the file counts and the newest entry in one test do not depend on
// what another has left behind.
class TestAimAnalysis : public QObject
{
    Q_OBJECT

    QTemporaryDir data;

private slots:
    void initTestCase()
    {
        QVERIFY(data.isValid());
        // Set before any history is made, so that checks are written to the temporary folder and
        // not to the user's own data. historyKeepsTheNewestPerGunAndProfile() confirms that the
        // folder really lies there.
        qputenv("XDG_DATA_HOME", data.path().toLocal8Bit());
    }

    // The expected points are rounded to whole pixels and run left to right, then top to bottom.
    // On 1920x1080 six percent is 115.2 and 64.8, so the margins are 115 and 65 and the far ones
    // 1805 and 1015. On 1280x1024 it is 76.8 and 61.44, giving 77 and 61. Each screen thus has one
    // margin rounded up and one rounded down.
    void targetsSitSixPercentIn_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<QList<QPointF>>("expected");
        QTest::newRow("1920x1080")
            << QSize(1920, 1080)
            << QList<QPointF>{{115, 65},   {960, 65},   {1805, 65},  {115, 540},  {960, 540},
                              {1805, 540}, {115, 1015}, {960, 1015}, {1805, 1015}};
        QTest::newRow("1280x1024")
            << QSize(1280, 1024)
            << QList<QPointF>{{77, 61},    {640, 61}, {1203, 61}, {77, 512},  {640, 512},
                              {1203, 512}, {77, 963}, {640, 963}, {1203, 963}};
    }
    void targetsSitSixPercentIn()
    {
        QFETCH(QSize, screen);
        QFETCH(QList<QPointF>, expected);
        QCOMPARE(AimAnalysis::targetPoints(screen), expected);
    }

    // The errors add up to 8 * 10 + 50 = 130 px over nine targets. The offset averages the signed
    // shifts instead, so opposite ones cancel: x is 8 * 6 - 30 = 18 and y is 8 * 8 + 40 = 104,
    // both over nine. The spread of each target is (0 + 10 + 10) / 3 = 20 / 3, and being the same
    // everywhere it is also the overall one.
    void figuresAreTheHandComputedOnes()
    {
        // Eight targets hit 10 px off (mean shifted by 6, 8), the centre 50 px off (-30, 40);
        // every target's shots lie 0, 10 and 10 px from their mean.
        const AimResult r = AimAnalysis::analyse(
            kScreen, targetsWith(kScreen, [](QPointF t) {
                return threeAround(t + (t == kCentre ? QPointF(-30, 40) : QPointF(6, 8)));
            }));
        const double diagonal = std::hypot(1920.0, 1080.0);
        QCOMPARE(r.targets.size(), 9);
        QCOMPARE(r.meanErrorPx, 130.0 / 9);
        QCOMPARE(r.worstErrorPx, 50.0);
        QCOMPARE(r.meanErrorPercent, 130.0 / 9 * 100 / diagonal);
        QCOMPARE(r.worstErrorPercent, 50.0 * 100 / diagonal);
        QCOMPARE(r.offset.x(), 18.0 / 9);
        QCOMPARE(r.offset.y(), 104.0 / 9);
        QCOMPARE(r.spreadPx, 20.0 / 3);
        for (const AimTargetResult &t : r.targets) {
            QCOMPARE(t.spreadPx, 20.0 / 3);
            QCOMPARE(t.errorPx, t.target == kCentre ? 50.0 : 10.0);
            // 10 px is 0.45 % of the diagonal; 50 px is 2.27 %.
            QCOMPARE(t.grade, t.target == kCentre ? AimGrade::Fair : AimGrade::Good);
        }
    }

    // The second target is hit 3 px across and 4 px down, an error of 5 px. Were the target
    // without shots counted as a perfect one, the mean would drop to 2.5. A single shot is its own
    // mean, hence the spread of exactly 0.
    void targetsWithoutShotsAreLeftOut()
    {
        QList<AimTarget> targets{{QPointF(100, 100), {}}, {QPointF(200, 200), {{203, 204}}}};
        const AimResult r = AimAnalysis::analyse(kScreen, targets);
        QCOMPARE(r.targets.size(), 1);
        QCOMPARE(r.meanErrorPx, 5.0);
        QCOMPARE(r.spreadPx, 0.0);
        QVERIFY(AimAnalysis::analyse(kScreen, {}).isEmpty());
    }

    // The percentages are of the screen's diagonal. The rows sit on both sides of each limit, and
    // a value on the limit belongs to the worse grade: 1.0 is already Fair and 2.5 already Poor.
    void grades_data()
    {
        QTest::addColumn<double>("percent");
        QTest::addColumn<AimGrade>("grade");
        QTest::newRow("0") << 0.0 << AimGrade::Good;
        QTest::newRow("0.99") << 0.99 << AimGrade::Good;
        QTest::newRow("1") << 1.0 << AimGrade::Fair;
        QTest::newRow("2.49") << 2.49 << AimGrade::Fair;
        QTest::newRow("2.5") << 2.5 << AimGrade::Poor;
        QTest::newRow("40") << 40.0 << AimGrade::Poor;
    }
    void grades()
    {
        QFETCH(double, percent);
        QFETCH(AimGrade, grade);
        QCOMPARE(AimAnalysis::grade(percent), grade);
    }

    // Each shot is given as its distance from the target, and the test adds it to the point
    // 640,512. All four land inside their screens (551 px across gives x = 1191 of 1920, 410 px
    // down gives y = 922 of 1024), so a miss is decided by the distance alone and not by leaving
    // the screen.
    void missIsAQuarterOfTheDiagonalAway_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<QPointF>("shot");
        QTest::addColumn<bool>("miss");
        // Diagonals 2202.9 and 1639.2: a quarter is 550.7 and 409.8 px.
        QTest::newRow("1080 at 550") << QSize(1920, 1080) << QPointF(550, 0) << false;
        QTest::newRow("1080 at 551") << QSize(1920, 1080) << QPointF(551, 0) << true;
        QTest::newRow("1024 at 409") << QSize(1280, 1024) << QPointF(0, 409) << false;
        QTest::newRow("1024 at 410") << QSize(1280, 1024) << QPointF(0, 410) << true;
    }
    void missIsAQuarterOfTheDiagonalAway()
    {
        QFETCH(QSize, screen);
        QFETCH(QPointF, shot);
        QFETCH(bool, miss);
        const QPointF target(640, 512);
        QCOMPARE(AimAnalysis::isMiss(target, target + shot, screen), miss);
    }

    void adviceRules_data()
    {
        using Shots = std::function<QList<QPointF>(const QPointF &)>;
        QTest::addColumn<QList<AimTarget>>("targets");
        QTest::addColumn<AimAdvice>("advice");
        // Each row applies one shot pattern to all nine targets of kScreen, so a rule is described
        // by how the error changes with the position on the screen.
        const auto row = [](const char *name, const Shots &shots, AimAdvice advice) {
            QTest::newRow(name) << targetsWith(kScreen, shots) << advice;
        };
        // Scales a target's distance from the screen's centre, separately across and down. A
        // corner lies 845 px across and 475 px down from the centre, so 1.04 both ways moves it by
        // 33.8 and 19 px, and the centre stays where it is.
        const auto stretched = [](const QPointF &t, double sx, double sy) {
            return QPointF(kCentre.x() + (t.x() - kCentre.x()) * sx,
                           kCentre.y() + (t.y() - kCentre.y()) * sy);
        };
        // The three shots do not average to zero but to about 0.67 px each way. That adds some 0.9
        // px, or 0.04 % of the diagonal, to every pattern built on them: far below the 1 % where
        // Good ends, so it does not tip a row.
        const QList<QPointF> jitter{{2, -1}, {-1, 2}, {1, 1}};
        const auto jittered = [jitter](const QPointF &at) {
            return QList<QPointF>{at + jitter[0], at + jitter[1], at + jitter[2]};
        };

        row(
            "good aim", [=](QPointF t) { return jittered(t); }, AimAdvice::AllGood);
        // 36 px (1.6 %) the same way at every target.
        row(
            "uniform offset", [=](QPointF t) { return jittered(t + QPointF(30, -20)); },
            AimAdvice::Recalibrate);
        // 4 % larger than the screen in both directions: nothing at the centre, 39 px at the
        // corners.
        row(
            "edge-growing error", [=](QPointF t) { return jittered(stretched(t, 1.04, 1.04)); },
            AimAdvice::EmittersAndAspect);
        // The error is 42 px at the left and right columns and next to nothing in the middle one,
        // at any height. One stretched direction has to be enough for this advice.
        row(
            "horizontal-only stretch", [=](QPointF t) { return jittered(stretched(t, 1.05, 1.0)); },
            AimAdvice::EmittersAndAspect);
        // The 30 px shift alone is about 1.4 % of the diagonal, enough to look like a uniform
        // offset. The stretch shows in how the columns differ: about -12, 30 and 72 px from left
        // to right. It has to win over the offset, since recalibrating would not remove it.
        row(
            "stretch under an offset",
            [=](QPointF t) { return jittered(stretched(t, 1.05, 1.0) + QPointF(30, 0)); },
            AimAdvice::EmittersAndAspect);
        // Shots 60 px either side of the target: a spread of 40 px (1.8 %).
        row(
            "large spread",
            [](QPointF t) {
                return QList<QPointF>{t + QPointF(60, 0), t - QPointF(60, 0), t};
            },
            AimAdvice::Averaging);
        // The mean is off by the same 30, -20 as in the uniform offset row, which asks for a
        // calibration. With shots this scattered the spread has to be dealt with first, so
        // Averaging takes precedence.
        row(
            "large spread over an offset",
            [](QPointF t) {
                const QPointF m = t + QPointF(30, -20);
                return QList<QPointF>{m + QPointF(60, 0), m - QPointF(60, 0), m};
            },
            AimAdvice::Averaging);
        // Off by 30 px one way or the other from target to target, alike across and up-down,
        // at the centre as at the edges: no pattern to mend but the calibration itself.
        row(
            "errors without a pattern",
            [=](QPointF t) {
                // The parity of x + y makes a chessboard of the targets: the corners and the
                // centre are even (115 + 65 = 180), the four edge midpoints odd (960 + 65 = 1025).
                // With five shifts one way and four the other, the average offset is only about 2
                // px, though each target is off by about 30. Other coordinates, from another
                // screen size or margin, could break this pattern.
                const bool odd = (int(t.x()) + int(t.y())) % 2;
                return jittered(t + (odd ? QPointF(21, 21) : QPointF(-21, -21)));
            },
            AimAdvice::RecalibrateUneven);
        // The same targets' means, but each from shots 48 px either side: no common offset, a
        // spread of 32 px (1.45 %, just under the large one). The error is the scatter, not a
        // shift to one side.
        row(
            "scattered shots, no offset",
            [](QPointF t) {
                const bool odd = (int(t.x()) + int(t.y())) % 2;
                // 17 px both ways is an error of 24 px, 1.09 % of the diagonal and so just past
                // Good. A smaller shift would turn the row into a case of good aim.
                const QPointF m = t + (odd ? QPointF(17, 17) : QPointF(-17, -17));
                return QList<QPointF>{m + QPointF(48, 0), m - QPointF(48, 0), m};
            },
            AimAdvice::Averaging);
        // Off only up and down (30 px), alternating.
        row(
            "vertical-only error",
            [=](QPointF t) {
                // The same chessboard as above, but with the error in one direction only. That
                // difference between across and up-down is what moves the advice from
                // RecalibrateUneven to the emitters and the aspect ratio.
                const bool odd = (int(t.x()) + int(t.y())) % 2;
                return jittered(t + (odd ? QPointF(0, 30) : QPointF(0, -30)));
            },
            AimAdvice::EmittersAndAspect);
    }
    void adviceRules()
    {
        QFETCH(QList<AimTarget>, targets);
        QFETCH(AimAdvice, advice);
        // The rows hold shots and not finished results, so this runs the whole way from the shots
        // through analyse() to the advice, and a change in how the figures are computed can fail a
        // row too.
        const AimResult r = AimAnalysis::analyse(kScreen, targets);
        QCOMPARE(AimAnalysis::advice(r), advice);
        QVERIFY(!AimAnalysis::adviceText(advice).isEmpty());
        // Advice that speaks of one side stands on an offset the result shows.
        if (AimAnalysis::adviceText(advice).contains(QStringLiteral("mismo lado")))
            QVERIFY2(
                std::hypot(r.offset.x(), r.offset.y()) * 100 / r.diagonal() >=
                    AimAnalysis::kGoodPercent,
                qPrintable(QStringLiteral("offset %1, %2").arg(r.offset.x()).arg(r.offset.y())));
    }

    // The list follows a fixed order that the indexes below rely on: 1 is Recalibrate, 2
    // EmittersAndAspect, 3 Averaging and 4 RecalibrateUneven. Putting the texts in a set catches
    // two advices that read the same. The uneven one must not speak of "mismo lado" (the same
    // side), because it is given when the errors share no direction.
    void adviceTextsDiffer()
    {
        const QStringList texts{AimAnalysis::adviceText(AimAdvice::AllGood),
                                AimAnalysis::adviceText(AimAdvice::Recalibrate),
                                AimAnalysis::adviceText(AimAdvice::EmittersAndAspect),
                                AimAnalysis::adviceText(AimAdvice::Averaging),
                                AimAnalysis::adviceText(AimAdvice::RecalibrateUneven)};
        QCOMPARE(QSet<QString>(texts.begin(), texts.end()).size(), 5);
        QVERIFY(texts[4].contains(QStringLiteral("Recalibrá")));
        QVERIFY(!texts[4].contains(QStringLiteral("mismo lado")));
        QVERIFY(texts[1].contains(QStringLiteral("Recalibrá")));
        QVERIFY(texts[2].contains(QStringLiteral("Guía de sensores IR")));
        QVERIFY(texts[2].contains(QStringLiteral("relación de aspecto")));
        QVERIFY(texts[3].contains(QStringLiteral("promediado")));
    }

    // The pixels column is the distance of that shot from its target: 118,69 against 115,65 is 3
    // and 4, so 5. Whole numbers are written without decimals and others with two, as 960.50 and
    // 0.50 show. The target and the screen size are repeated in every line, so each line can be
    // read on its own.
    void csvHasOneLinePerShot()
    {
        QList<AimTarget> targets{{QPointF(115, 65), {{118, 69}, {115, 65}}},
                                 {QPointF(960, 540), {{960.5, 540}}}};
        const QList<QByteArray> lines =
            AimAnalysis::csv(AimAnalysis::analyse(kScreen, targets)).split('\n');
        QCOMPARE(lines.size(), 5); // header, three shots, and the empty rest after the last \n
        QCOMPARE(lines[0],
                 QByteArray("target_x,target_y,shot_x,shot_y,pixels,screen_width,screen_height"));
        QCOMPARE(lines[1], QByteArray("115,65,118,69,5,1920,1080"));
        QCOMPARE(lines[2], QByteArray("115,65,115,65,0,1920,1080"));
        QCOMPARE(lines[3], QByteArray("960,540,960.50,540,0.50,1920,1080"));
        QVERIFY(lines[4].isEmpty());
    }

    void historyKeepsTheNewestPerGunAndProfile()
    {
        AimHistory history(QStringLiteral("ZELTA P1 rpipico 0001"), 0);
        QVERIFY(history.folder().startsWith(data.path()));
        QVERIFY(!history.latest());

        // The two checks differ clearly, with mean errors of 50 and 5 px, so the figure latest()
        // returns tells which of them it has read.
        const AimResult before = AimAnalysis::analyse(kScreen, targetsWith(kScreen, [](QPointF t) {
                                                          return threeAround(t + QPointF(30, 40));
                                                      }));
        const AimResult now = AimAnalysis::analyse(kScreen, targetsWith(kScreen, [](QPointF t) {
                                                       return threeAround(t + QPointF(3, 4));
                                                   }));
        const QDateTime t0 =
            QDateTime::fromString(QStringLiteral("2026-12-01T10:00:00Z"), Qt::ISODate);
        QVERIFY(history.add(before, t0));
        QVERIFY(history.add(now, t0.addSecs(60)));
        QCOMPARE(history.latest()->meanErrorPercent, now.meanErrorPercent);
        QCOMPARE(history.latest()->when, t0.addSecs(60));
        QCOMPARE(history.latest()->screen, kScreen);
        // The same moment again: a file of its own, and the newest.
        QVERIFY(history.add(before, t0.addSecs(60)));
        QCOMPARE(history.latest()->meanErrorPercent, before.meanErrorPercent);
        QCOMPARE(QDir(history.folder()).entryList(QDir::Files).size(), 3);

        // Another profile, another gun: histories of their own.
        QVERIFY(!AimHistory(QStringLiteral("ZELTA P1 rpipico 0001"), 1).latest());
        QVERIFY(!AimHistory(QStringLiteral("ZELTA P2 rpipico 0001"), 0).latest());
        // Profile -1 is a history of its own too, and does not stand for all profiles of the gun.
        QVERIFY(!AimHistory(QStringLiteral("ZELTA P1 rpipico 0001"), -1).latest());
    }

    // One good check from 2026 lies under a pile of entries whose names start with 2999. latest()
    // has to get past all of them, whether they fail as JSON, as an object, in their date, in
    // their figures or by not being a regular file.
    void unreadableHistoryFilesAreSkipped()
    {
        AimHistory history(QStringLiteral("gun with broken files"), 2);
        const AimResult good = AimAnalysis::analyse(kScreen, targetsWith(kScreen, [](QPointF t) {
                                                        return threeAround(t + QPointF(6, 8));
                                                    }));
        QVERIFY(history.add(
            good, QDateTime::fromString(QStringLiteral("2026-01-01T00:00:00Z"), Qt::ISODate)));

        // Newer names than the good file: each is tried first and must be passed over.
        const auto write = [&](const char *name, const QByteArray &bytes) {
            QFile f(history.folder() + QLatin1Char('/') + QLatin1String(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        };
        write("29990101-000000000-00.json", "{not json");
        write("29990102-000000000-00.json", "[1, 2, 3]");
        // A proper date with no figures, and in the next one a figure with no proper date: neither
        // half makes an entry by itself.
        write("29990103-000000000-00.json", R"({"when": "2999-01-03T00:00:00.000Z"})");
        write("29990104-000000000-00.json", R"({"when": "yesterday", "meanErrorPercent": 1})");
        write("29990105-000000000-00.json", "");
        QVERIFY(QDir(history.folder()).mkdir(QStringLiteral("29990106-000000000-00.json")));
        // Figures no check gives: a 309-digit error, a negative spread, a screen wider than any.
        const QByteArray when = R"("when": "2999-01-07T00:00:00.000Z", )";
        const QByteArray rest = R"("worstErrorPercent": 2, "spreadPercent": 1, )";
        write("29990107-000000000-00.json",
              "{" + when + rest + R"("meanErrorPercent": 1e308, "screenWidth": 1920, )" +
                  R"("screenHeight": 1080})");
        write("29990108-000000000-00.json",
              "{" + when + R"("meanErrorPercent": 1, "worstErrorPercent": 2, )" +
                  R"("spreadPercent": -1, "screenWidth": 1920, "screenHeight": 1080})");
        write("29990109-000000000-00.json", "{" + when + rest +
                                                R"("meanErrorPercent": 1, "screenWidth": 1e300, )" +
                                                R"("screenHeight": 1080})");
        // Reading a FIFO would wait for a writer.
        const FifoGuard fifo(history.folder() + QStringLiteral("/29990110-000000000-00.json"));
        QVERIFY(fifo.isValid());

        const std::optional<AimHistoryEntry> latest = history.latest();
        QVERIFY(latest);
        QCOMPARE(latest->meanErrorPercent, good.meanErrorPercent);
        QVERIFY(!fifo.hadToOpen());
    }

    void historyOnAFullDiskLeavesNoFile()
    {
        AimHistory history(QStringLiteral("gun on a full disk"), 0);
        const AimResult r = AimAnalysis::analyse(
            kScreen, targetsWith(kScreen, [](QPointF t) { return threeAround(t); }));
        // The folder is made before the limit applies, so the listing further down looks at a
        // folder that exists, and its being empty means that add() left nothing in it.
        QVERIFY(QDir().mkpath(history.folder()));
        bool added = true;
        {
            // The limit lasts as long as this object. The result is kept in `added` and checked
            // after the block, and the second add() runs without the limit to show that the same
            // history still works.
            const FileSizeLimit full(64);
            added = history.add(r);
        }
        QVERIFY(!added);
        // No empty check left to be taken for the newest one.
        QCOMPARE(QDir(history.folder()).entryList(QDir::Files | QDir::Hidden), QStringList());
        QVERIFY(history.add(r));
        QCOMPARE(history.latest()->meanErrorPercent, r.meanErrorPercent);
    }

    void historyThatCannotBeWrittenIsNoFailure()
    {
        // The data folder is a file: nothing can be made under it.
        QFile blocker(data.filePath(QStringLiteral("blocked")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        qputenv("XDG_DATA_HOME", blocker.fileName().toLocal8Bit());
        AimHistory history(QStringLiteral("gun"), 0);
        const AimResult r = AimAnalysis::analyse(
            kScreen, targetsWith(kScreen, [](QPointF t) { return threeAround(t); }));
        // Both answers are taken first and the variable is put back before they are checked. A
        // failing QVERIFY returns at once and would leave the tests that follow with a data folder
        // that is a file.
        const bool added = history.add(r);
        const bool found = bool(history.latest());
        qputenv("XDG_DATA_HOME", data.path().toLocal8Bit());
        QVERIFY(!added);
        QVERIFY(!found);
    }

    // Letters come out in lower case, and each run of other characters becomes one dash, with none
    // at the ends. Accented letters count as such characters: in "Ñandú" the first and last
    // letters go and "and" remains, which gives "pistola-and-2".
    void gunNamesBecomeSafeFolderNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("folder");
        QTest::newRow("plain") << "ZELTA P1 rpipico 0001"
                               << "zelta-p1-rpipico-0001";
        QTest::newRow("climbing out") << "../../etc/passwd"
                                      << "etc-passwd";
        QTest::newRow("accents and marks") << "Pistola «Ñandú» #2"
                                           << "pistola-and-2";
        QTest::newRow("nothing usable") << "///"
                                        << "";
    }
    void gunNamesBecomeSafeFolderNames()
    {
        QFETCH(QString, name);
        QFETCH(QString, folder);
        QCOMPARE(GunIdentity::historyFolderText(name), folder);
        // This holds for the empty folder text too: a name with nothing usable in it must still
        // get a folder below the root, not the root itself.
        QVERIFY(AimHistory(name, 0).folder().startsWith(AimHistory::root() + QLatin1Char('/')));
    }
};

ZELTA_TEST_GUILESS_MAIN(TestAimAnalysis)
#include "tst_aimanalysis.moc"
