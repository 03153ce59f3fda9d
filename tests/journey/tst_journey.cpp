// A newcomer's journeys through the app, end to end: the app starts as main() starts it and is
// driven only through what is on screen, against the substitute gun on a pseudo-terminal.
#include "appsession.h"
#include "appstartup.h"
#include "guiwindow.h"
#include "plugpuller.h"
#include "testmain.h"
#include "userhands.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QTranslator>

namespace {

// Tile texts carry the line break shown on the button, while page titles are plain, and openPage()
// adds the common window title ending to them. The same page therefore needs both: "Mapeo
// de\nbotones" is clicked, "Mapeo de botones" is waited for.
const char kTileCalibrate[] = "Calibrar";
const char kTileMapping[] = "Mapeo de\nbotones";
const char kTileIdentifier[] = "Identificador\nde la pistola";
const char kPageProfiles[] = "Perfiles de calibración";
const char kPageMapping[] = "Mapeo de botones";
const char kPageIdentifier[] = "Identificador de la pistola";
const char kSave[] = "Guardar y enviar ajustes";
const char kNothingToSave[] = "[Nada para guardar]";
const char kGunGone[] = "Se desconectó la placa actual.";

const char kOffScreenType[] = "Tipo de salida fuera de pantalla para Gatillo";
const char kOffScreenKey[] = "Mapeo de botón fuera de pantalla para Gatillo";

// The gun's keyboard numbering (Arduino's): printable keys are their lower-case ASCII code.
constexpr quint8 kGunKeyboard = 1;
constexpr quint8 kGunKeyR = 'r';

// A ZELTA as it leaves the box: player 1.
SimConfig boxedGun()
{
    SimConfig cfg = SimConfig::defaults();
    cfg.productId = 1;
    cfg.productName = "Sarvbox P1";
    return cfg;
}

// What the gun reports when the user shoots the five targets of profile 1.
struct CaliResult
{
    // The LED values are exact in binary (512.5 and 1398.75), so they can be compared for equality
    // after the trip through the gun and the app. Their texts are written out by hand and must be
    // changed together with the numbers.
    qint32 top = 131, bottom = -97, left = 142, right = -118;
    float tlLed = 512.5f, trLed = 1398.75f;
    QString tlText = QStringLiteral("512.5"), trText = QStringLiteral("1398.75");

    // The six values as the profile's row shows them, left to right.
    QStringList onRow() const
    {
        // The order must match the screen, because profileRowNumbers() sorts the cells by their x
        // position.
        return {QString::number(top),
                QString::number(bottom),
                QString::number(left),
                QString::number(right),
                tlText,
                trText};
    }
};

// The event loop still turns: a zero timer fires.
bool loopTurns()
{
    // qWaitFor processes events while it waits, so the flag is set only if the loop delivers the
    // timer; otherwise the result is false after five seconds.
    bool fired = false;
    QTimer::singleShot(0, qApp, [&fired] { fired = true; });
    return QTest::qWaitFor([&fired] { return fired; }, 5000);
}

} // namespace

// The two journeys are private slots, which Qt Test runs by itself; the steps of the first one are
// plain methods, so they run only when firstHourWithTheGun() calls them. Each step relies on the
// state the one before it left in app: pages open or closed, changes not yet saved, the gun
// picked.
class tst_journey : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this after every test function and data row, failed ones too, so each starts
    // with a new gun and window.
    void cleanup() { app.reset(); }

    void firstHourWithTheGun();
    void plugPulledMidTransfer_data();
    void plugPulledMidTransfer();

private:
    void connectFirstTime();
    void calibrateProfileOne(const CaliResult &r);
    void mapTriggerOffScreenToKey();
    void choosePlayerTwo();
    void saveAndReadAdvice();
    void disconnectAndReconnect();
    void readBackOnScreen(const CaliResult &r);

    std::unique_ptr<AppSession> app;
};

// Needs a session just started, before the first scan has listed the gun, and leaves it picked
// with the tiles unlocked.
void tst_journey::connectFirstTime()
{
    guiWindow *w = app->window.get();
    QCOMPARE(w->windowTitle(), QStringLiteral("Corvanta - Zelta Lightgun APP  v1.0.6"));
    // Before any gun: the three steps, and only the IR guide tile can be used.
    QVERIFY(User::sees(QStringLiteral("Conectá la ZELTA a un puerto USB de la PC."), w));
    QVERIFY(!app->tilesUnlocked());
    QVERIFY(User::button(QStringLiteral("Guía de\nsensores IR"), w)->isEnabled());
    QVERIFY(!User::button(QString::fromUtf8(kTileCalibrate), w)->isEnabled());

    // The first scan lists the gun; meanwhile the port selector blinks to be noticed.
    QComboBox *selector = app->portSelector();
    QVERIFY(selector);
    QVERIFY(selector->findText(app->gunEntry()) < 0); // the scan reports one tick later
    // Waiting for one colour and then for the other proves that the selector blinks; a fixed
    // colour would satisfy only one of the two waits.
    QTRY_VERIFY(selector->styleSheet().contains(QStringLiteral("#E8B008")));
    QTRY_VERIFY(selector->styleSheet().contains(QStringLiteral("#6A6254")));
    QVERIFY2(app->waitForGunListed(), qPrintable(app->gunEntry()));
    QCOMPARE(selector->itemText(0), QStringLiteral("[Elegí un dispositivo para configurar]"));

    QVERIFY(app->pickGun());
    QTRY_VERIFY(selector->styleSheet().isEmpty());
    // Entry 0 changes its text once a gun is picked but stays an entry of its own, which is why
    // waitForGunListed() does not count it.
    QCOMPARE(selector->itemText(0), QStringLiteral("[Desconectar dispositivo actual]"));
    QVERIFY(User::sees(QStringLiteral("Pistola conectada"), w));
    QVERIFY(User::sees(QStringLiteral("Cuando termines de mapear, calibrar o probar"), w));
    QVERIFY(!User::sees(QStringLiteral("Conectá la ZELTA a un puerto USB de la PC."), w));
}

void tst_journey::calibrateProfileOne(const CaliResult &r)
{
    QWidget *page =
        app->openPage(QString::fromUtf8(kTileCalibrate), QString::fromUtf8(kPageProfiles));
    QVERIFY(page);
    QVERIFY(User::sees(QStringLiteral("Consejo: calibrá con la mira del cañón"), page));
    QCOMPARE(app->pageSaveButton()->text(), QString::fromUtf8(kNothingToSave));

    // The result is planted before the calibration starts, so the gun has it ready when the last
    // target is shot.
    app->gun->setCaliResult(r.top, r.bottom, r.left, r.right, r.tlLed, r.trLed);
    QVERIFY(User::click(User::button(QStringLiteral("Calibrar perfil 1"), page)));
    QWidget *cali = nullptr;
    // The assignment sits inside the macro so that every retry looks the window up again; the
    // extra parentheses keep it one expression.
    QTRY_VERIFY((cali = User::window(QStringLiteral("Ventana de calibración"))));
    QVERIFY(cali->isFullScreen());
    QTRY_VERIFY(app->gun->calibrating());
    // Profiles count from 1 on screen and from 0 in the gun.
    QCOMPARE(app->gun->calibrationProfile(), 0);
    QTRY_VERIFY(AppSession::calibrationTexts(cali).contains(QStringLiteral("Calibración")));

    // The gun's trigger walks the five targets; the window follows the gun's stages.
    for (int step = 1; step <= 5; ++step) {
        // Seven trigger clicks in all: five here, each bringing up the next of steps 1 to 5, a
        // sixth that shoots the last target and shows the values, and a seventh that confirms
        // them.
        app->gun->clickButton(0);
        const QString title = QStringLiteral("Paso %1 de 5").arg(step);
        QTRY_VERIFY2(AppSession::calibrationTexts(cali).contains(title),
                     qPrintable(AppSession::calibrationTexts(cali).join(QLatin1Char('|'))));
    }
    app->gun->clickButton(0); // the last target: the gun reports its values
    QTRY_VERIFY(
        AppSession::calibrationTexts(cali).contains(QStringLiteral("Verificá la calibración")));
    const QStringList shown = AppSession::calibrationTexts(cali);
    for (const QString &row :
         {QStringLiteral("Superior: %1").arg(r.top), QStringLiteral("Inferior: %1").arg(r.bottom),
          QStringLiteral("Izquierdo: %1").arg(r.left), QStringLiteral("Derecho: %1").arg(r.right),
          QStringLiteral("LED sup. izq.: ") + r.tlText,
          QStringLiteral("LED sup. der.: ") + r.trText})
        QVERIFY2(shown.contains(row), qPrintable(row + QStringLiteral(" in ") + shown.join('|')));

    app->gun->clickButton(0); // confirmed with the trigger
    QTRY_VERIFY(!User::window(QStringLiteral("Ventana de calibración")));
    QTRY_COMPARE(app->status(), QStringLiteral("Calibración del perfil 1 exitosa"));
    QCOMPARE(AppSession::profileRowNumbers(page, QStringLiteral("1. Living TV")), r.onRow());
    QTRY_COMPARE(app->pageSaveButton()->text(), QString::fromUtf8(kSave));
    QVERIFY(app->pageSaveButton()->isEnabled());
    QVERIFY(app->closePage());
}

// Leaves the page closed with its change unsaved, still pending next to the calibration until
// saveAndReadAdvice() sends everything together.
void tst_journey::mapTriggerOffScreenToKey()
{
    QWidget *page = app->openPage(QString::fromUtf8(kTileMapping), QString::fromUtf8(kPageMapping));
    QVERIFY(page);
    QVERIFY(User::sees(QStringLiteral("Gatillo"), page));
    QComboBox *type = User::comboBox(QString::fromUtf8(kOffScreenType), page);
    QVERIFY(type);
    QCOMPARE(type->currentText(), QStringLiteral("Mouse"));
    QVERIFY(User::choose(type, QStringLiteral("Teclado")));
    // Looked up after the type has become "Teclado", so the selector is the one the page shows for
    // that type.
    QComboBox *key = User::comboBox(QString::fromUtf8(kOffScreenKey), page);
    QVERIFY(key);
    QVERIFY(User::choose(key, QStringLiteral("R")));
    QCOMPARE(app->pageSaveButton()->text(), QString::fromUtf8(kSave));
    QVERIFY(app->closePage());
}

// Leaves the page open on purpose: saveAndReadAdvice() saves from it and closes it.
void tst_journey::choosePlayerTwo()
{
    QWidget *page =
        app->openPage(QString::fromUtf8(kTileIdentifier), QString::fromUtf8(kPageIdentifier));
    QVERIFY(page);
    auto *p1 = qobject_cast<QRadioButton *>(User::button(QStringLiteral("P1"), page));
    auto *p2 = qobject_cast<QRadioButton *>(User::button(QStringLiteral("P2"), page));
    // The cast gives null for a button of another kind, so both are checked before use.
    QVERIFY(p1 && p2);
    QVERIFY(p1->isChecked());
    QVERIFY(User::click(p2));
    QVERIFY(p2->isChecked());
    QVERIFY(!p1->isChecked());
}

void tst_journey::saveAndReadAdvice()
{
    // Saved from the page that is still open, with its own save button.
    QPushButton *save = app->pageSaveButton();
    QCOMPARE(save->text(), QString::fromUtf8(kSave));
    QCOMPARE(app->gun->commitCount(), 0); // nothing stored before the user saves
    // The QVERIFY inside the lambda returns only from the lambda. Yes accepts the confirmation and
    // Ok dismisses the closing advice.
    const QList<SeenBox> boxes = AppSession::answeringBoxes([save] { QVERIFY(User::click(save)); },
                                                            {QMessageBox::Yes, QMessageBox::Ok});
    // Comes before the at() calls, which need both boxes to exist.
    QCOMPARE(boxes.size(), 2);
    QCOMPARE(boxes.at(0).title, QStringLiteral("Confirmar cambios"));
    QCOMPARE(boxes.at(0).text, QStringLiteral("¿Están bien estos ajustes?"));
    QCOMPARE(boxes.at(1).title, QStringLiteral("Ajustes guardados"));
    QCOMPARE(boxes.at(1).text, QStringLiteral("Cuando termines de configurar, desconectá la "
                                              "pistola del USB y volvé a conectarla."));
    QCOMPARE(boxes.at(1).informative,
             QStringLiteral("Podés seguir configurando. Al reconectarla se terminan de aplicar "
                            "los cambios en el ID o nombre."));
    QCOMPARE(boxes.at(1).statusBehind, QStringLiteral("¡Ajustes enviados con éxito!"));
    QTRY_COMPARE(save->text(), QString::fromUtf8(kNothingToSave));
    QVERIFY(!save->isEnabled());
    QVERIFY(app->closePage());
}

void tst_journey::disconnectAndReconnect()
{
    // As the closing advice says: out of the USB port, and back in.
    app->unplug();
    // Waits for the old port's entry to go; the status and the locked tiles are looked at only
    // after the scan has noticed.
    QVERIFY(app->waitForGunListed(false));
    QCOMPARE(app->status(), QString::fromUtf8(kGunGone));
    QTRY_VERIFY(!app->tilesUnlocked());
    QVERIFY(User::sees(QStringLiteral("Conectá la ZELTA a un puerto USB de la PC."),
                       app->window.get()));
    QTRY_VERIFY(app->portSelector()->styleSheet().contains(QStringLiteral("#E8B008")));

    // The gun may come back on another port, so the next two steps look for the entry under its
    // new path.
    QVERIFY(app->replug());
    QVERIFY(app->waitForGunListed());
    QVERIFY(app->pickGun());
}

// Needs the gun picked again after a reconnection, so that the pages show what the gun stored and
// not what the user typed earlier.
void tst_journey::readBackOnScreen(const CaliResult &r)
{
    QWidget *page =
        app->openPage(QString::fromUtf8(kTileCalibrate), QString::fromUtf8(kPageProfiles));
    QVERIFY(page);
    QCOMPARE(AppSession::profileRowNumbers(page, QStringLiteral("1. Living TV")), r.onRow());
    QVERIFY(app->closePage());

    page = app->openPage(QString::fromUtf8(kTileMapping), QString::fromUtf8(kPageMapping));
    QVERIFY(page);
    QCOMPARE(User::comboBox(QString::fromUtf8(kOffScreenType), page)->currentText(),
             QStringLiteral("Teclado"));
    QCOMPARE(User::comboBox(QString::fromUtf8(kOffScreenKey), page)->currentText(),
             QStringLiteral("R"));
    QVERIFY(app->closePage());

    page = app->openPage(QString::fromUtf8(kTileIdentifier), QString::fromUtf8(kPageIdentifier));
    QVERIFY(page);
    QVERIFY(qobject_cast<QRadioButton *>(User::button(QStringLiteral("P2"), page))->isChecked());
    // The values just downloaded must not count as changes of the user's.
    QCOMPARE(app->pageSaveButton()->text(), QString::fromUtf8(kNothingToSave));
    QVERIFY(app->closePage());
}

void tst_journey::firstHourWithTheGun()
{
    const SimConfig boxed = boxedGun();
    const CaliResult r;
    app = std::make_unique<AppSession>();
    app->start(boxed);

    connectFirstTime();
    // A failed check inside a step returns only from that step, so the journey has to stop here
    // itself; the same goes for the steps below.
    if (QTest::currentTestFailed())
        return;
    calibrateProfileOne(r);
    if (QTest::currentTestFailed())
        return;
    mapTriggerOffScreenToKey();
    if (QTest::currentTestFailed())
        return;
    choosePlayerTwo();
    if (QTest::currentTestFailed())
        return;
    saveAndReadAdvice();
    if (QTest::currentTestFailed())
        return;

    // The gun stored exactly these changes, and nothing else.
    SimConfig expected = boxed;
    // Built from the boxed gun, so a change in a field not listed here fails the whole comparison
    // below. Choosing P2 is expected to change the name along with the number, and the off-screen
    // choice for the trigger lands in buttons[0], type at 2 and key at 3.
    expected.productId = 2;
    expected.productName = "Sarvbox P2";
    expected.buttons[0][2] = kGunKeyboard;
    expected.buttons[0][3] = kGunKeyR;
    SimProfile &p = expected.profiles[0];
    p.topOffset = r.top;
    p.btmOffset = r.bottom;
    p.lftOffset = r.left;
    p.rhtOffset = r.right;
    p.tlLed = r.tlLed;
    p.trLed = r.trLed;
    const SimConfig stored = app->gun->committed();
    // Changes made on three pages reach the gun in a single commit.
    QCOMPARE(app->gun->commitCount(), 1);
    // These narrower checks come first so that a failure names the field; the last one compares
    // everything and prints the stored state.
    QCOMPARE(stored.productId, expected.productId);
    QCOMPARE(stored.productName, expected.productName);
    QCOMPARE(stored.buttons[0], expected.buttons[0]);
    QCOMPARE(stored.profiles.value(0), expected.profiles[0]);
    QVERIFY2(stored == expected, stored.toJson().constData());

    disconnectAndReconnect();
    if (QTest::currentTestFailed())
        return;
    readBackOnScreen(r);
    QCOMPARE(app->gun->committed(), expected);
}

// Each row's byte serves twice: as the command the gun leaves unanswered and as the needle
// PlugPuller waits for. The explicit length of 1 makes it a single raw byte.
void tst_journey::plugPulledMidTransfer_data()
{
    QTest::addColumn<bool>("duringSave");
    QTest::addColumn<QByteArray>("heldCommand");
    // A whole transfer takes a few milliseconds, too short to pull a plug in reliably: the gun
    // holds back its answer to one command of the middle of it, and the plug comes out while
    // the app waits for that answer.
    QTest::newRow("download, at the button mapping") << false << QByteArray("\xCC", 1);
    QTest::newRow("save, at the settings") << true << QByteArray("\xAD", 1);
}

void tst_journey::plugPulledMidTransfer()
{
    QFETCH(bool, duringSave);
    QFETCH(QByteArray, heldCommand);
    const SimConfig boxed = boxedGun();
    app = std::make_unique<AppSession>();
    app->start(boxed);
    QVERIFY(app->waitForGunListed());

    if (!duringSave) {
        // The fault is set before the puller starts and before the choice that begins the
        // download, so the command cannot be answered first.
        app->gun->setFault(SimFault::NoReply, quint8(heldCommand.at(0)));
        PlugPuller puller(*app->gun, heldCommand);
        // Choosing must fail here: with the plug pulled in mid-download the selector falls back to
        // entry 0.
        QVERIFY(!User::choose(app->portSelector(), app->gunEntry()));
        QVERIFY(puller.pulled());
        QCOMPARE(app->portSelector()->currentIndex(), 0);
    } else {
        QVERIFY(app->pickGun());
        QWidget *page =
            app->openPage(QString::fromUtf8(kTileIdentifier), QString::fromUtf8(kPageIdentifier));
        QVERIFY(page);
        QVERIFY(User::click(User::button(QStringLiteral("P3"), page)));
        QTRY_COMPARE(app->pageSaveButton()->text(), QString::fromUtf8(kSave));
        // Set only now, after pickGun(), so that the download goes through and the save alone is
        // interrupted.
        app->gun->setFault(SimFault::NoReply, quint8(heldCommand.at(0)));
        PlugPuller puller(*app->gun, heldCommand);
        QPushButton *save = app->pageSaveButton();
        // Only the confirmation is answered, because an interrupted save must not reach the
        // closing advice. A further box would stay open and block the test.
        AppSession::answeringBoxes([save] { QVERIFY(User::click(save)); }, {QMessageBox::Yes});
        QVERIFY(puller.pulled());
        // The settings were partly sent, but without a commit the gun keeps what it had.
        QCOMPARE(app->gun->commitCount(), 0);
    }
    // Otherwise the gun would hold back the same command when it is picked again below.
    app->gun->clearFaults();

    // Nothing froze, the tiles are locked and the user is told, in Spanish, that it is gone.
    QVERIFY(loopTurns());
    QVERIFY(!QApplication::activeModalWidget());
    // Longer than the usual five seconds of QTRY_VERIFY, which is just one period of the port
    // scan.
    QTRY_VERIFY_WITH_TIMEOUT(User::sees(QString::fromUtf8(kGunGone)), 15000);
    QTRY_VERIFY(!app->tilesUnlocked());
    QVERIFY(loopTurns());

    // Back in, and picked again: everything as the gun has it.
    QVERIFY(app->replug());
    QVERIFY(app->waitForGunListed());
    QVERIFY(app->pickGun());
    QWidget *page =
        app->openPage(QString::fromUtf8(kTileIdentifier), QString::fromUtf8(kPageIdentifier));
    QVERIFY(page);
    // In the save row P3 had been chosen but never stored, so the gun must come back as P1 with
    // nothing pending.
    QVERIFY(qobject_cast<QRadioButton *>(User::button(QStringLiteral("P1"), page))->isChecked());
    QCOMPARE(app->pageSaveButton()->text(), QString::fromUtf8(kNothingToSave));
    QCOMPARE(app->gun->committed(), boxed);
}

int main(int argc, char *argv[])
{
    // Start-up exactly as main() has it.
    QApplication application(argc, argv);
    // A local of main, so that it outlives the test that runs with it.
    QTranslator translator;
    AppStartup::configure(application, translator);
    tst_journey test;
    return ZeltaTest::exec(&test, argc, argv);
}

#include "tst_journey.moc"
