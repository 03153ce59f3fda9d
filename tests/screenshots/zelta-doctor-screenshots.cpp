// The connection doctor's pictures for the README's troubleshooting section, saved into the
// folder given as the only argument:
//   doctor-clash.png   the diagnosis window with two guns that present one identity
//   home-clash.png     the home page's warning about them
//   selector-identities.png  «Puerto COM» open, each gun's entry with its identity
//   open-failure.png   the box shown when the chosen gun's port may not be opened
//   doctor-trouble.png the diagnosis window with a busy gun, one without permission and a
//                      second copy of the app
//
// Run by scripts/screenshots under Xvfb, as zelta-screenshots is (see there why).
#include "appdiagnosiswindow.h"
#include "appinstances.h"
#include "appstartup.h"
#include "connectwindow.h"
#include "guiwindow.h"
#include "modaldialogs.h"
#include "rootrights.h"
#include "screenshotsteps.h"
#include "simgun.h"
#include "windowdriver.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QFrame>
#include <QMessageBox>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

#include <cstdio>
#include <functional>
#include <memory>

namespace {

using ScreenshotSteps::fail;
using ScreenshotSteps::kWaitMs;
using ScreenshotSteps::waitFor;

bool save(QWidget *window, const QDir &dir, const char *name)
{
    // With the window manager's frame when there is one: the title tells what a box is about.
    return ScreenshotSteps::save(window, dir, name, ScreenshotSteps::Frame::Included);
}

// The window made after this lists both guns (as the system would list them).
void listGuns(const SimGun &a, const SimGun &b)
{
    qputenv("ZELTA_SIM_PORTS", (a.devicePath() + QLatin1Char(':') + b.devicePath()).toLocal8Bit());
}

bool showWithBothGuns(guiWindow &window)
{
    window.show();
    auto *selector = WindowDriver(window).find<QComboBox>("comPortSelector");
    return rescanUntil(
               window, [&] { return selector->count() == 3; }, kWaitMs) ||
           fail("the two guns were not listed");
}

// Two guns as they leave the factory: both present themselves as «ZELTA P1».
bool clash(const QDir &dir)
{
    SimGun a;
    SimGun b;
    listGuns(a, b);
    guiWindow window(nullptr);
    if (!showWithBothGuns(window))
        return false;
    const WindowDriver d(window);
    auto *selector = d.find<QComboBox>("comPortSelector");
    if (!waitFor([&] { return !d.liteClashBanner()->isHidden(); }, "no clash warning"))
        return false;
    window.resize(window.width(), window.height()); // the banner has joined the layout
    if (!save(&window, dir, "home-clash.png"))
        return false;
    // Each gun's entry tells the identity it presents.
    selector->showPopup();
    QWidget *popup = selector->view()->window();
    const bool listed = save(popup, dir, "selector-identities.png");
    selector->hidePopup();
    if (!listed)
        return false;
    d.DoctorOpen();
    return save(d.doctorWindow(), dir, "doctor-clash.png");
}

// A gun whose port this user may not open.
bool openFailure(const QDir &dir)
{
    SimGun gun;
    gun.setPortMode(SimPortMode::NoPermission);
    qputenv("ZELTA_SIM_PORTS", gun.devicePath().toLocal8Bit());
    guiWindow window(nullptr);
    window.show();
    auto *selector = WindowDriver(window).find<QComboBox>("comPortSelector");
    if (!rescanUntil(
            window, [&] { return deviceEntryIndex(selector, gun.devicePath()) > 0; }, kWaitMs))
        return fail("the gun was not listed");
    bool saved = false;
    ModalDialogs::answerNextModal(
        [&](QWidget *w) {
            if (auto *box = qobject_cast<QMessageBox *>(w)) {
                saved = save(box, dir, "open-failure.png");
                box->button(QMessageBox::Ok)->click();
            }
        },
        kWaitMs);
    selector->setCurrentIndex(deviceEntryIndex(selector, gun.devicePath()));
    return saved || fail("no open-failure box");
}

// The causes a port will not open, as the diagnosis window names them.
bool trouble(const QDir &dir)
{
    SimConfig second = SimConfig::defaults();
    second.productId = 2;
    second.productName = "ZELTA P2";
    SimGun busy;
    SimGun shut(second);
    busy.setPortMode(SimPortMode::Busy);
    shut.setPortMode(SimPortMode::NoPermission);
    listGuns(busy, shut);
    AppInstances otherCopy;
    otherCopy.claim();
    guiWindow window(nullptr);
    if (!showWithBothGuns(window))
        return false;
    const WindowDriver d(window);
    d.DoctorOpen();
    return save(d.doctorWindow(), dir, "doctor-trouble.png");
}

} // namespace

int main(int argc, char *argv[])
{
    // Run as root (CI, containers) the port would open anyway: give up root's overrides.
    RootRights::dropOverrides();
    // Its own runtime folder: another copy of the app on this machine is not in the picture.
    QTemporaryDir runtime;
    qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    QApplication app(argc, argv);
    QTranslator translator;
    AppStartup::configure(app, translator);
    if (argc != 2) {
        std::fprintf(stderr, "usage: zelta-doctor-screenshots FOLDER\n");
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    if (!QDir().mkpath(dir.path()))
        return fail("cannot make the output folder") ? 0 : 1;
    return clash(dir) && openFailure(dir) && trouble(dir) ? 0 : 1;
}
