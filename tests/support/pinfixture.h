#pragma once
// A main window connected to a substitute gun, for the pin editor and layout file tests.

#include "app_common.h"
#include "guiwindow.h"
#include "simgun.h"
#include "windowdriver.h"

#include <QComboBox>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>

#include <memory>
#include <utility>

// Input indices of the pin map that the tests use.
constexpr int inTrigger = 0;
constexpr int inButtonA = 1;
constexpr int inButtonB = 2;
constexpr int inRumble = 14;
constexpr int inSolenoid = 15;
constexpr int inNeoPixel = 19;
constexpr int inRed = 20;
constexpr int inGreen = 21;
constexpr int inBlue = 22;
constexpr int inCamSDA = 24;
constexpr int inCamSCL = 25;
constexpr int inPerSDA = 26;
constexpr int inPerSCL = 27;
constexpr int inStickX = 28;
constexpr int inStickY = 29;
constexpr int inTemp = 30;

class PinFixture
{
public:
    // Toggle indices the tests set on the gun.
    static constexpr int kRumble = 1, kSolenoid = 2, kRumbFFB = 8;

    // A gun with `board`, custom pins on or off and only the given (input, pin) pairs mapped.
    static SimConfig config(const QByteArray &board, bool customPins,
                            std::initializer_list<std::pair<int, int>> pins = {})
    {
        SimConfig c = SimConfig::defaults();
        c.board = board;
        c.toggles.fill(0); // feedback toggles follow their pins: each test sets what it needs
        c.toggles[SimIndex::CustomPins] = customPins;
        c.pins.fill(-1);
        for (const auto &[input, pin] : pins)
            c.pins[input] = qint8(pin);
        return c;
    }

    ~PinFixture() { close(); }

    void close()
    {
        window.reset();
        gun.reset();
    }

    // Starts the gun, opens the window and picks the gun in the device selector.
    bool connect(const SimConfig &cfg)
    {
        close();
        gun = std::make_unique<SimGun>(cfg);
        const QString path = gun->devicePath();
        qputenv("ZELTA_SIM_PORTS", path.toUtf8());
        window = std::make_unique<guiWindow>(nullptr);
        // The scan the window started hands its result over at the next timer tick; tick now.
        if (!QTest::qWaitFor([&] { return driver().portScanFuture().isFinished(); }, 15000))
            return false;
        driver().aliveTimer_timeout();
        QComboBox *selector = driver().find<QComboBox>("comPortSelector");
        // Entries read "<device> (<description>)".
        const auto entry = [&] {
            return selector->findText(path + " (", Qt::MatchStartsWith);
        };
        if (!QTest::qWaitFor([&] { return entry() > 0; }, 15000))
            return false;
        selector->setCurrentIndex(entry());
        return driver().find<QTabWidget>("tabWidget")->isEnabled() &&
               App_Common::board.boardType == cfg.board;
    }

    // The way into the window's widgets and members.
    WindowDriver driver() const { return WindowDriver(window); }
    QComboBox *box(int pin) const { return driver().pinBoxes().at(pin); }
    // Chooses input `input` (-1: "Sin asignar") on a pin's selector, as the user does.
    void assign(int pin, int input) const { box(pin)->setCurrentIndex(input + 1); }
    static int pinOf(int input) { return guiWindow::InputPin(input); }
    QString status() const { return window->statusBar()->currentMessage(); }
    void clearStatus() const { window->statusBar()->clearMessage(); }

    // The working pin map as input -> pin for the mapped inputs only.
    static QMap<int, int> mappedPins()
    {
        QMap<int, int> m;
        for (auto it = App_Common::inputsMap.cbegin(); it != App_Common::inputsMap.cend(); ++it)
            if (it.value() >= 0)
                m.insert(it.key(), it.value());
        return m;
    }

    std::unique_ptr<SimGun> gun;
    std::unique_ptr<guiWindow> window;
};
