// Starts the app as main() does, connects it to the substitute gun as a user would, and saves
// the pictures of the README into the folder given as the only argument:
//   home.png         the home page with the gun connected, the tiles unlocked
//   calibration.png  the full-screen calibration window, half-way through the five targets
//   tests-page.png   the tests page while the trigger is held down
// With a second argument SUFFIX (for example -1366x768, for a run on a smaller display) it saves
// the pictures that show how the windows fit it instead:
//   homeSUFFIX.png, mappingSUFFIX.png (the button-mapping page, maximised) and
//   verificationSUFFIX.png (the calibration's verification step, the crosshair aimed high).
// A SUFFIX that starts with -review saves the pages of reviewPages() below instead.
//   aimcheck.png     the aim check's target window, and aimcheck-result.png the result of a
//                    second check, beside the first
//   backups.png      the backups window after the gun lost its settings: what restoring the
//                    backup taken before would change
//   firmware-update.png  the firmware update's window, once a gun whose memory the update
//                    wiped is back and its settings can be restored
//
// scripts/screenshots runs it under Xvfb rather than on the offscreen platform: there the app
// goes through the same X11 platform plugin as on a desktop (screen size, font DPI and hinting
// come from a real display, the calibration window really goes full screen), and each picture
// is the window's pixels as the X server holds them, read back with QScreen::grabWindow(),
// not a second rendering made for the picture. Xvfb runs no window manager, so the windows
// have no title bars. On any other platform it falls back to QWidget::grab().
#include "aimchecklink.h"
#include "appaimcheckwindow.h"
#include "appaimresultwindow.h"
#include "appcaliwindow.h"
#include "appfirmwarewindow.h"
#include "appstartup.h"
#include "backupswindow.h"
#include "connectwindow.h"
#include "firmwareupdate.h"
#include "guiwindow.h"
#include "liteaimcheckcard.h"
#include "litehome.h"
#include "litepagedialog.h"
#include "modaldialogs.h"
#include "screenshotsteps.h"
#include "simgun.h"
#include "uf2builder.h"
#include "windowdriver.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QGraphicsSvgItem>
#include <QGraphicsTextItem>
#include <QGraphicsView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTranslator>
#include <QTreeWidget>

#include <cstdio>
#include <functional>
#include <memory>

namespace {

using ScreenshotSteps::fail;
using ScreenshotSteps::waitFor;

QAbstractButton *visibleButton(QWidget *root, const QString &text)
{
    const QList<QAbstractButton *> buttons = root->findChildren<QAbstractButton *>();
    for (QAbstractButton *b : buttons)
        if (b->isVisible() && b->text() == text)
            return b;
    return nullptr;
}

bool click(QAbstractButton *button, const char *what)
{
    if (!button || !button->isEnabled())
        return fail(what);
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    return true;
}

bool allTilesEnabled(guiWindow &w)
{
    for (QToolButton *tile : WindowDriver(w).liteHome()->tiles)
        if (!tile->isEnabled())
            return false;
    return true;
}

bool showsText(const AppCaliWindow &cali, const QString &text)
{
    const QList<QGraphicsItem *> items = cali.scene.items();
    for (QGraphicsItem *item : items)
        if (auto *t = qgraphicsitem_cast<QGraphicsTextItem *>(item);
            t && t->isVisible() && t->toPlainText() == text)
            return true;
    return false;
}

// Asked to go full screen, a window manager gives the window the whole screen. Xvfb has none,
// so the window would stay at its first size; this does that manager's part.
void fillScreenAsWindowManager(QWidget *window)
{
    const QRect screen = window->screen()->geometry();
    if (window->isFullScreen() && window->geometry() != screen)
        window->setGeometry(screen);
}

class Shooter
{
public:
    explicit Shooter(const QString &folder) : dir(folder) {}

    bool save(QWidget *window, const char *name)
    {
        return ScreenshotSteps::save(window, dir, name);
    }

private:
    QDir dir;
};

bool homePage(guiWindow &w, SimGun &gun, Shooter &shooter, const char *name = "home.png")
{
    if (!connectWindowTo(w, gun.devicePath()))
        return fail("the app did not connect to the substitute gun");
    auto *selector = WindowDriver(w).find<QComboBox>("comPortSelector");
    // The selector blinks until a gun is chosen; wait for it to settle in its normal colours.
    return waitFor([&] { return allTilesEnabled(w); }, "the home tiles did not unlock") &&
           waitFor([&] { return selector->styleSheet().isEmpty(); },
                   "the selector kept blinking") &&
           shooter.save(&w, name);
}

bool calibrationWindow(guiWindow &w, SimGun &gun, Shooter &shooter)
{
    const WindowDriver d(w);
    if (!click(d.liteHome()->tiles.at(0), "no \"Calibrar\" tile") ||
        !waitFor([&] { return d.litePages()->isVisible(); }, "the profiles page did not open") ||
        !click(visibleButton(d.litePages(), QStringLiteral("Calibrar perfil 1")),
               "no \"Calibrar perfil 1\" button") ||
        !waitFor([&] { return d.caliWindow() && gun.calibrating(); },
                 "the calibration did not start"))
        return false;
    AppCaliWindow *cali = d.caliWindow();
    fillScreenAsWindowManager(cali);
    // The start target and two edges shot: the third edge's target (left) is up, with the guide
    // lines and the texts of its step.
    for (int step = 1; step <= 3; ++step) {
        gun.clickButton(0);
        if (!waitFor([&] { return showsText(*cali, QStringLiteral("Paso %1 de 5").arg(step)); },
                     "the calibration did not follow the trigger"))
            return false;
    }
    if (!shooter.save(cali, "calibration.png"))
        return false;
    // Leave it as a user would, without saving: Escape.
    QTest::keyClick(cali->findChild<QGraphicsView *>(), Qt::Key_Escape);
    return waitFor([&] { return !d.caliWindow() && !gun.calibrating(); },
                   "the calibration window did not close") &&
           click(visibleButton(d.litePages(), QStringLiteral("Cerrar")), "no \"Cerrar\" button") &&
           waitFor([&] { return !d.litePages()->isVisible(); }, "the page did not close");
}

QByteArray named(const char *base, const QString &suffix)
{
    return QByteArray(base) + suffix.toLocal8Bit() + ".png";
}

bool mappingPage(guiWindow &w, Shooter &shooter, const QString &suffix)
{
    const WindowDriver d(w);
    if (!click(d.liteHome()->tiles.at(1), "no \"Mapeo de botones\" tile") ||
        !waitFor([&] { return d.litePages()->isVisible(); }, "the mapping page did not open"))
        return false;
    d.litePages()->showMaximized();
    return waitFor([&] { return d.litePages()->isMaximized(); }, "the page did not maximise") &&
           shooter.save(d.litePages(), named("mapping", suffix).constData());
}

bool verificationStep(guiWindow &w, SimGun &gun, Shooter &shooter, const QString &suffix)
{
    const WindowDriver d(w);
    d.litePages()->showPage(3, QStringLiteral("Perfiles de calibración"));
    if (!click(visibleButton(d.litePages(), QStringLiteral("Calibrar perfil 1")),
               "no \"Calibrar perfil 1\" button") ||
        !waitFor([&] { return d.caliWindow() && gun.calibrating(); },
                 "the calibration did not start"))
        return false;
    AppCaliWindow *cali = d.caliWindow();
    fillScreenAsWindowManager(cali);
    gun.setCaliResult(-120, 340, 56, -78, 0.25f, 1.5f);
    // Five targets, then the values and the verification.
    for (int shot = 1; shot <= 6; ++shot)
        gun.clickButton(0);
    if (!waitFor([&] { return showsText(*cali, QStringLiteral("Verificá la calibración")); },
                 "the calibration did not reach its verification"))
        return false;
    // Aimed high, at the title: the crosshair is drawn over the panels.
    auto *view = cali->findChild<QGraphicsView *>();
    const QRect screen = cali->screen()->geometry();
    QTest::mouseMove(view->viewport(), QPoint(screen.width() / 2 + 40, screen.height() / 6));
    if (!waitFor([&] { return cali->crosshair->isVisible(); }, "no crosshair") ||
        !shooter.save(cali, named("verification", suffix).constData()))
        return false;
    QTest::keyClick(view, Qt::Key_Escape);
    return waitFor([&] { return !d.caliWindow() && !gun.calibrating(); },
                   "the calibration window did not close");
}

bool testsPage(guiWindow &w, SimGun &gun, Shooter &shooter)
{
    const WindowDriver d(w);
    if (!click(d.liteHome()->tiles.at(3), "no \"Pruebas\" tile") ||
        !waitFor([&] { return d.litePages()->isVisible(); }, "the tests page did not open"))
        return false;
    gun.pressButton(0);
    const bool shot = waitFor([&] { return !d.testLabels().at(0)->styleSheet().isEmpty(); },
                              "the trigger did not light up on the tests page") &&
                      shooter.save(d.litePages(), "tests-page.png");
    gun.releaseButton(0);
    return shot;
}

// One round of the aim check, shot by `aim` (a target to where the shot lands).
bool aimCheckRound(guiWindow &w, const std::function<QPointF(const QPointF &, int)> &aim,
                   Shooter *shooter)
{
    const WindowDriver d(w);
    AppAimCheckWindow *check = d.aimCheck()->checkWindow();
    if (!check)
        return fail("the aim check did not open");
    fillScreenAsWindowManager(check);
    for (int shot = 0; !check->isDone(); ++shot) {
        if (shooter && shot == 4 && !shooter->save(check, "aimcheck.png"))
            return false;
        const QPointF target = check->currentTarget();
        QTest::mousePress(check, Qt::LeftButton, {}, aim(target, shot).toPoint());
    }
    return waitFor([&] { return !d.aimCheck()->busy() && d.aimCheck()->resultWindow(); },
                   "the aim check gave no result");
}

bool aimCheck(guiWindow &w, Shooter &shooter)
{
    const WindowDriver d(w);
    const QPointF centre = w.screen()->geometry().center();
    const QPointF jitter[] = {{3, -2}, {-4, 3}, {2, 4}, {-2, -3}, {5, 1}, {-1, -5}};
    // A first check that drifts to the right and up, then one after a new calibration: spot on
    // in the middle, wider towards the edges.
    const auto drifting = [&](const QPointF &t, int shot) {
        return t + QPointF(38, -26) + jitter[shot % 6] * 2;
    };
    const auto better = [&](const QPointF &t, int shot) {
        return t + (t - centre) * 0.035 + jitter[(shot * 5) % 6];
    };
    const std::function<QPointF(const QPointF &, int)> rounds[] = {drifting, better};
    for (int round = 0; round < 2; ++round) {
        if (!click(d.liteHome()->tiles.at(0), "no \"Calibrar\" tile") ||
            !waitFor([&] { return d.litePages()->isVisible(); },
                     "the profiles page did not open") ||
            !click(d.aimCheck()->card->button(), "no \"Comprobar puntería\" button") ||
            !aimCheckRound(w, rounds[round], round == 1 ? &shooter : nullptr))
            return false;
    }
    return shooter.save(d.aimCheck()->resultWindow(), "aimcheck-result.png");
}

// The gun forgets its settings (its identity stays); the app connects again and the backups
// window compares the factory values with the backup taken on the first connection.
bool backupsWindow(guiWindow &w, SimGun &gun, Shooter &shooter)
{
    const WindowDriver d(w);
    if (QWidget *result = d.aimCheck()->resultWindow())
        result->close();
    if (d.litePages()->isVisible() &&
        (!click(visibleButton(d.litePages(), QStringLiteral("Cerrar")), "no \"Cerrar\" button") ||
         !waitFor([&] { return !d.litePages()->isVisible(); }, "the page did not close")))
        return false;
    const SimConfig before = gun.committed();
    SimConfig wiped = SimConfig::factory();
    wiped.productId = before.productId;
    wiped.productName = before.productName;
    gun.setConfig(wiped);
    WindowDriver(w).find<QComboBox>("comPortSelector")->setCurrentIndex(0);
    if (!connectWindowTo(w, gun.devicePath()))
        return fail("the app did not connect again");
    d.BackupsWindowOpen();
    AppBackupsWindow *window = d.backupsWindow();
    if (!waitFor([&] { return window && window->backupList->topLevelItemCount() >= 2; },
                 "the backups window did not list two backups"))
        return false;
    window->backupList->setCurrentItem(window->backupList->topLevelItem(1));
    return shooter.save(window, "backups.png");
}

// A gun whose memory the new firmware wipes, updated through the Help menu: the window once
// the gun is back, listing what changed and offering the restore.
bool firmwareUpdate(Shooter &shooter)
{
    QTemporaryDir dir;
    SimGun gun;
    SimBootOptions boot;
    boot.mediaFolder = dir.filePath(QStringLiteral("media"));
    boot.wipeOnFlash = true;
    gun.setBootOptions(boot);
    const QString link = dir.filePath(QStringLiteral("zelta"));
    gun.setStablePath(link);
    qputenv("ZELTA_SIM_PORTS", link.toLocal8Bit());
    const QString file = dir.filePath(QStringLiteral("zelta-6.2.0.uf2"));
    if (!Uf2Builder::write(
            file, Uf2Builder::file(Uf2Builder::rp2040, "6.2.0-feedbee", QByteArray(), 64 * 1024)))
        return fail("cannot write the firmware file");

    guiWindow w(nullptr);
    const QString media = boot.mediaFolder;
    WindowDriver(w).firmwareVolumes() = [media] {
        return VolumeSources::foldersIn(media);
    };
    w.show();
    if (!connectWindowTo(w, link))
        return fail("the app did not connect to the substitute gun");
    ModalDialogs::runAnswering(
        [&] { w.findChild<QAction *>(QStringLiteral("actionFirmwareUpdate"))->trigger(); }, file,
        [](QMessageBox *) { return QMessageBox::Ok; });
    if (!WindowDriver(w).firmwareWindow())
        return fail("the update did not start");
    AppFirmwareWindow *update = WindowDriver(w).firmwareWindow();
    return waitFor(
               [&] { return update->update()->state() == FirmwareUpdate::State::SettingsDiffer; },
               "the update did not end with the settings to restore") &&
           shooter.save(update, "firmware-update.png");
}

// For a look at the seams between pages on one screen (scripts/screenshots --review): the
// home page, the calibration page, the advanced view's mapping tab and the alignment
// assistant, each as homeSUFFIX.png, profilesSUFFIX.png, advanced-mappingSUFFIX.png and
// alignmentSUFFIX.png.
bool reviewPages(guiWindow &w, SimGun &gun, Shooter &shooter, const QString &suffix)
{
    const WindowDriver d(w);
    if (!homePage(w, gun, shooter, named("home", suffix).constData()))
        return false;
    // With the warning of two guns presenting one identity, the tallest the home page gets.
    d.liteClashText()->setText(QStringLiteral("Dos pistolas se presentan como «ZELTA P1»: los "
                                              "juegos las confunden. Conectá una y cambiale el "
                                              "identificador a P2"));
    d.liteClashBanner()->show();
    const bool clash = shooter.save(&w, named("home-warning", suffix).constData());
    d.liteClashBanner()->hide();
    if (!clash)
        return false;
    d.litePages()->showPage(3, QStringLiteral("Perfiles de calibración"));
    if (!shooter.save(d.litePages(), named("profiles", suffix).constData()))
        return false;
    d.litePages()->hide();
    d.litePages()->showAdvanced(QStringLiteral("Configuración avanzada"));
    d.litePages()->tabs->setCurrentIndex(1);
    if (!shooter.save(d.litePages(), named("advanced-mapping", suffix).constData()))
        return false;
    d.litePages()->hide();
    d.find<QAction>("actionOpen_IR_Emitter_Alignment_Assistant")->trigger();
    if (!waitFor([&] { return d.caliWindow() && d.caliWindow()->isVisible(); },
                 "the alignment assistant did not open"))
        return false;
    fillScreenAsWindowManager(d.caliWindow());
    return shooter.save(d.caliWindow(), named("alignment", suffix).constData());
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QTranslator translator;
    AppStartup::configure(app, translator);
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: zelta-screenshots FOLDER [SUFFIX]\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const QString suffix = argc == 3 ? QString::fromLocal8Bit(argv[2]) : QString();
    if (!QDir().mkpath(folder)) {
        fail("cannot make the output folder");
        return 1;
    }

    // The gun is plugged in before the app starts, as scripts/run arranges it.
    SimGun gun;
    if (gun.devicePath().isEmpty()) {
        fail("the substitute gun did not start");
        return 1;
    }
    qputenv("ZELTA_SIM_PORTS", gun.devicePath().toLocal8Bit());
    // The aim checks and backups made for the pictures go to a scratch folder.
    QTemporaryDir userData;
    qputenv("XDG_DATA_HOME", userData.path().toLocal8Bit());

    Shooter shooter(folder);
    bool ok = false;
    {
        guiWindow window(nullptr, guiWindow::PagesWhen::afterFirstFrame);
        window.show();
        if (suffix.startsWith(QStringLiteral("-review")))
            ok = reviewPages(window, gun, shooter, suffix);
        else if (suffix.isEmpty())
            ok = homePage(window, gun, shooter) && calibrationWindow(window, gun, shooter) &&
                 testsPage(window, gun, shooter) && aimCheck(window, shooter) &&
                 backupsWindow(window, gun, shooter);
        else
            ok = homePage(window, gun, shooter, named("home", suffix).constData()) &&
                 mappingPage(window, shooter, suffix) &&
                 verificationStep(window, gun, shooter, suffix);
    }
    // The firmware update, with a gun of its own, for the README only.
    ok = ok && (!suffix.isEmpty() || firmwareUpdate(shooter));
    return ok ? 0 : 1;
}
