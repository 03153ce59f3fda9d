// The profile rows of a gun with many profiles: the first rows come with the download, the
// others over the next turns of the event loop. Whatever happens right after the download,
// before the last rows are there (a save, another pick, letting the gun go, a message from the
// gun, a calibration result, the page shown, a restore), sees and sends every profile exactly.
#include "aimchecklink.h"
#include "configsnapshot.h"
#include "litepagedialog.h"
#include "testmain.h"
#include "windowharness.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

namespace {

// Rows built with the rest of the editors.
constexpr int kRowsAtOnce = 4;
// The gun's command that reads its profiles, one record per field (fourteen per profile).
constexpr quint8 kReadProfiles = 0xCB;

// A gun whose profiles differ from one another in every field the rows show.
SimConfig distinctGun(int profiles, int seed)
{
    SimConfig cfg = SimConfig::withProfiles(profiles);
    for (int p = 0; p < profiles; ++p) {
        SimProfile &profile = cfg.profiles[p];
        const int k = seed * 1000 + p;
        profile.topOffset = 100 + k;
        profile.btmOffset = -200 - k;
        profile.lftOffset = 300 + k;
        profile.rhtOffset = 400 + k;
        profile.tlLed = 1.5f + float(k);
        profile.trLed = 2.25f + float(k);
        profile.irSens = (p + seed) % 3;
        profile.irRunMode = (p + 1) % 3;
        profile.irLayout = p % 2;
        profile.aspectRatio = (p + seed) % 5;
        profile.color = 0x102030 + k;
        profile.name = "G" + QByteArray::number(seed) + " " + QByteArray::number(p);
    }
    cfg.currentProfile = profiles / 2;
    return cfg;
}

QString tt(const QString &text)
{
    return QStringLiteral("<tt>%1</tt>").arg(text);
}

// The combo box of a row that is already built, found without building the others.
QComboBox *builtBox(guiWindow *w, const QString &accessibleName)
{
    for (QComboBox *box : w->findChildren<QComboBox *>())
        if (box->accessibleName() == accessibleName)
            return box;
    return nullptr;
}

enum Reader
{
    Save,
    SameGunAgain,
    OtherGun,
    BiggerGun,
    BrokenDownload,
    Placeholder,
    ProfileMessage,
    ProfileFromGun,
    CalibrationResult,
    PageShown,
    Restore
};

} // namespace

class tst_profilerows : public QObject
{
    Q_OBJECT

private:
    WindowHarness h;

    // Every row shows `cfg`'s profile (row `plain`'s values as a calibration leaves them: no
    // markup), one calibrate and one aim check button per profile, in the order of the rows.
    void verifyRows(const SimConfig &cfg, int plain = -1)
    {
        const WindowDriver d = h.driver();
        const int n = cfg.profiles.size();
        QCOMPARE(d.selectedProfile().size(), n);
        QCOMPARE(d.renameBoxes().size(), n);
        QCOMPARE(d.colorBoxes().size(), n);
        QCOMPARE(d.caliBtns().size(), n);
        QCOMPARE(d.aimCheck()->buttons.size(), n);
        QGridLayout *grid = d.find<QGridLayout>("profilesArea");
        QGridLayout *cali = d.find<QGridLayout>("caliBtnsLayout");
        for (int p = 0; p < n; ++p) {
            const SimProfile &profile = cfg.profiles.at(p);
            const auto shown = [&](const QString &text) {
                return p == plain ? text : tt(text);
            };
            QCOMPARE(d.selectedProfile().at(p)->text(),
                     QStringLiteral("%1. %2").arg(p + 1).arg(QString::fromLatin1(profile.name)));
            QCOMPARE(d.selectedProfile().at(p)->isChecked(), p == cfg.currentProfile);
            QCOMPARE(d.topOffsetLabels().at(p)->text(), shown(QString::number(profile.topOffset)));
            QCOMPARE(d.TLledLabels().at(p)->text(), shown(QString::number(profile.tlLed, 'g', 6)));
            QCOMPARE(d.irSensBoxes().at(p)->currentIndex(), profile.irSens);
            QCOMPARE(d.runModeBoxes().at(p)->currentIndex(), profile.irRunMode);
            QCOMPARE(d.layoutBoxes().at(p)->currentIndex(), profile.irLayout);
            QCOMPARE(d.aspectRatioBoxes().at(p)->currentIndex(), profile.aspectRatio);
            QCOMPARE(d.colorBoxes().at(p)->styleSheet(),
                     QStringLiteral("background-color: #%1")
                         .arg(profile.color, 6, 16, QLatin1Char('0')));
            QCOMPARE(d.caliBtns().at(p)->text(), QStringLiteral("Calibrar perfil %1").arg(p + 1));
            QCOMPARE(d.aimCheck()->buttons.at(p)->property("slot").toInt(), p);

            int row = -1, column = -1, rowSpan = 0, columnSpan = 0;
            grid->getItemPosition(grid->indexOf(d.colorBoxes().at(p)), &row, &column, &rowSpan,
                                  &columnSpan);
            QCOMPARE(row, p + 1);
            QCOMPARE(column, 23);
            cali->getItemPosition(cali->indexOf(d.caliBtns().at(p)), &row, &column, &rowSpan,
                                  &columnSpan);
            QCOMPARE(row, p / 4);
            QCOMPARE(column, p % 4);
        }
        // Nothing is left of rows made before: one item per control in each grid.
        int rowItems = 0;
        for (int i = 0; i < grid->count(); ++i) {
            int row = -1, column = -1, rowSpan = 0, columnSpan = 0;
            grid->getItemPosition(i, &row, &column, &rowSpan, &columnSpan);
            rowItems += row >= 1;
        }
        QCOMPARE(rowItems, 13 * n);
        QCOMPARE(cali->count(), n);
        QCOMPARE(d.aimCheck()->buttonsLayout->count(), n);
        QCOMPARE(d.find<QGroupBox>("profilesBox")->findChildren<QRadioButton *>().size(), n);

        // The keyboard goes through the rows, then through the aim check's buttons, as it did
        // when all were made at once.
        const QObjectList order = d.find<QGroupBox>("profilesBox")->children();
        QVERIFY(order.indexOf(d.caliBtns().last()) < order.indexOf(d.aimCheck()->buttons.first()));
        for (int p = 1; p < n; ++p) {
            QVERIFY(order.indexOf(d.caliBtns().at(p - 1)) < order.indexOf(d.renameBoxes().at(p)));
            QVERIFY(order.indexOf(d.aimCheck()->buttons.at(p - 1)) <
                    order.indexOf(d.aimCheck()->buttons.at(p)));
        }
    }

    // Picks the gun; true when its first rows came with the download and the others wait.
    bool pickLeavingRowsPending()
    {
        if (!h.pick())
            return false;
        const WindowDriver d = h.driver();
        return d.profileRowsBuilt() == kRowsAtOnce && d.ProfileRowsPending();
    }

    void again(const SimConfig &cfg)
    {
        h.gun->setConfig(cfg);
        h.selector()->setCurrentIndex(0);
        QTRY_VERIFY(!h.driver().serialPort().port.isOpen());
        QVERIFY(h.pick());
    }

private slots:
    void smallGunGetsEveryRowAtOnce_data();
    void smallGunGetsEveryRowAtOnce();
    void rowsComeOverTurns_data();
    void rowsComeOverTurns();
    void readersSeeEveryRow_data();
    void readersSeeEveryRow();
};

void tst_profilerows::smallGunGetsEveryRowAtOnce_data()
{
    QTest::addColumn<int>("profiles");
    QTest::newRow("one") << 1;
    QTest::newRow("four") << kRowsAtOnce;
}

void tst_profilerows::smallGunGetsEveryRowAtOnce()
{
    QFETCH(int, profiles);
    const SimConfig cfg = distinctGun(profiles, 1);
    QVERIFY(h.open(cfg));
    QVERIFY(h.pick());
    const WindowDriver d = h.driver();
    QVERIFY(!d.ProfileRowsPending());
    QCOMPARE(d.profileRowsBuilt(), profiles);
    verifyRows(cfg);
    QVERIFY(h.nothingToSave());
}

void tst_profilerows::rowsComeOverTurns_data()
{
    QTest::addColumn<int>("profiles");
    QTest::newRow("one more than at once") << kRowsAtOnce + 1;
    QTest::newRow("64") << 64;
    QTest::newRow("256, as many as a gun keeps") << 256;
}

// The rows come without anyone asking for them, and are then as if made at once.
void tst_profilerows::rowsComeOverTurns()
{
    QFETCH(int, profiles);
    const SimConfig cfg = distinctGun(profiles, 1);
    QVERIFY(h.open(cfg));
    QVERIFY(pickLeavingRowsPending());
    const WindowDriver d = h.driver();
    QVERIFY(d.find<QTabWidget>("tabWidget")->isEnabled());
    QVERIFY(h.nothingToSave());
    QTRY_VERIFY(!d.ProfileRowsPending());
    QCOMPARE(d.profileRowsBuilt(), profiles);
    verifyRows(cfg);
    QVERIFY(h.nothingToSave());
}

void tst_profilerows::readersSeeEveryRow_data()
{
    QTest::addColumn<int>("reader");
    QTest::newRow("save") << int(Save);
    QTest::newRow("the same gun picked again") << int(SameGunAgain);
    QTest::newRow("a gun with fewer profiles picked") << int(OtherGun);
    QTest::newRow("a gun with more profiles picked") << int(BiggerGun);
    QTest::newRow("a download that breaks off") << int(BrokenDownload);
    QTest::newRow("the gun let go") << int(Placeholder);
    QTest::newRow("profile change message") << int(ProfileMessage);
    QTest::newRow("profile changed on the gun") << int(ProfileFromGun);
    QTest::newRow("calibration result") << int(CalibrationResult);
    QTest::newRow("profiles page shown") << int(PageShown);
    QTest::newRow("restore") << int(Restore);
}

// Each reader acts right after the download, while most rows are still to come.
void tst_profilerows::readersSeeEveryRow()
{
    QFETCH(int, reader);
    const int profiles = 64;
    SimConfig cfg = distinctGun(profiles, 1);
    QVERIFY(h.open(cfg));
    QVERIFY(pickLeavingRowsPending());
    const WindowDriver d = h.driver();
    int plain = -1;

    switch (Reader(reader)) {
    case Save: {
        // A change in a row that is there; the save sends it and every other profile as the
        // gun had it.
        QComboBox *box = builtBox(h.window.get(), QStringLiteral("Sensibilidad de la cámara del "
                                                                 "perfil 1"));
        QVERIFY(box);
        const int sensitivity = (cfg.profiles[0].irSens + 1) % 3;
        box->setCurrentIndex(sensitivity);
        emit box->activated(sensitivity);
        cfg.profiles[0].irSens = sensitivity;
        QCOMPARE(d.DiffCount(), 1);
        h.save();
        QCOMPARE(h.gun->commitCount(), 1);
        QCOMPARE(h.gun->committed().profiles, cfg.profiles);
        QVERIFY(h.nothingToSave());
        break;
    }
    case SameGunAgain:
        cfg = distinctGun(profiles, 2);
        again(cfg);
        break;
    case OtherGun:
    case BiggerGun:
        cfg = distinctGun(reader == OtherGun ? 20 : 100, 3);
        again(cfg);
        QVERIFY(d.ProfileRowsPending());
        QCOMPARE(d.profileRowsBuilt(), kRowsAtOnce);
        break;
    case BrokenDownload: {
        // The next download stops inside the profiles: the rows keep showing this gun.
        h.gun->setConfig(distinctGun(profiles, 5));
        h.gun->setFault(SimFault::AbortMidBatch, kReadProfiles, 14 * 40);
        h.selector()->setCurrentIndex(0);
        QTRY_VERIFY(!d.serialPort().port.isOpen());
        WindowHarness::answeringBoxes(QMessageBox::Ok,
                                      [&] { h.selector()->setCurrentIndex(h.gunEntry()); });
        QCOMPARE(h.selector()->currentIndex(), 0);
        QVERIFY(!d.find<QTabWidget>("tabWidget")->isEnabled());
        break;
    }
    case Placeholder:
        h.selector()->setCurrentIndex(0);
        QVERIFY(!d.find<QTabWidget>("tabWidget")->isEnabled());
        QTRY_VERIFY(!d.serialPort().port.isOpen());
        break;
    case ProfileMessage:
        cfg.currentProfile = 50;
        d.LiveMessageHandle(QByteArray("\x97\x32", 2));
        QVERIFY(!d.ProfileRowsPending());
        QVERIFY(d.selectedProfile().at(50)->isChecked());
        break;
    case ProfileFromGun:
        cfg.currentProfile = 60;
        h.gun->changeProfile(60);
        QTRY_COMPARE(App_Common::board.currentProfile, 60);
        break;
    case CalibrationResult: {
        plain = 40;
        SimProfile &profile = cfg.profiles[plain];
        profile.topOffset = 11;
        profile.btmOffset = 22;
        profile.lftOffset = 33;
        profile.rhtOffset = 44;
        profile.tlLed = 5.5f;
        profile.trLed = 6.5f;
        d.CalibrationResultStore(plain, 11, 22, 33, 44, 5.5f, 6.5f);
        QVERIFY(!d.ProfileRowsPending());
        QCOMPARE(d.DiffCount(), 1);
        break;
    }
    case PageShown:
        d.litePages()->showPage(3, QStringLiteral("Perfiles de calibración"));
        // Shown whole at once: no row comes in later.
        QVERIFY(!d.ProfileRowsPending());
        QCOMPARE(d.profileRowsBuilt(), profiles);
        QVERIFY(d.selectedProfile().last()->isVisible());
        QVERIFY(d.aimCheck()->buttons.last()->isVisible());
        d.litePages()->hide();
        break;
    case Restore: {
        // A backup with other values for every profile, restored before the rows are there.
        const SimConfig other = distinctGun(profiles, 4);
        QList<App_Common::profilesTable_t> &table = App_Common::profilesTable;
        const QList<App_Common::profilesTable_t> downloaded = table;
        for (int p = 0; p < profiles; ++p) {
            table[p].irSensitivity = other.profiles[p].irSens;
            table[p].aspectRatio = other.profiles[p].aspectRatio;
            table[p].color = other.profiles[p].color;
            cfg.profiles[p].irSens = other.profiles[p].irSens;
            cfg.profiles[p].aspectRatio = other.profiles[p].aspectRatio;
            cfg.profiles[p].color = other.profiles[p].color;
        }
        const ConfigSnapshot backup = ConfigSnapshot::captureWorking();
        table = downloaded;
        QVERIFY(d.ProfileRowsPending());
        d.BackupsRestore(backup, false);
        QVERIFY(d.DiffCount() > 0);
        break;
    }
    }

    QTRY_VERIFY(!d.ProfileRowsPending());
    verifyRows(cfg, plain);
}

ZELTA_TEST_MAIN(tst_profilerows)
#include "tst_profilerows.moc"
