#pragma once
// A main window and a substitute gun on a pseudo-terminal, for the main window's tests.

#include "app_common.h"
#include "connectwindow.h"
#include "guiwindow.h"
#include "modaldialogs.h"
#include "simgun.h"
#include "windowdriver.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <cstring>
#include <memory>

class WindowHarness
{
public:
    ~WindowHarness() { close(); }

    void close()
    {
        window.reset();
        gun.reset();
    }

    // Starts the gun and opens the window, which lists the gun in its device selector.
    bool open(const SimConfig &cfg = SimConfig::defaults())
    {
        close();
        gun = std::make_unique<SimGun>(cfg);
        qputenv("ZELTA_SIM_PORTS", gun->devicePath().toUtf8());
        window = std::make_unique<guiWindow>(nullptr);
        return rescanUntil([this] { return gunEntry() > 0; });
    }

    // open(), then picks the gun: the download fills every editor.
    bool connect(const SimConfig &cfg = SimConfig::defaults()) { return open(cfg) && pick(); }

    // Picks the gun's entry in the device selector; true when its settings were loaded.
    bool pick()
    {
        selector()->setCurrentIndex(gunEntry());
        return driver().find<QTabWidget>("tabWidget")->isEnabled();
    }

    template <typename Done> bool rescanUntil(Done done, int ms = 10000)
    {
        return ::rescanUntil(*window, done, ms);
    }

    QString gunEntryText() const { return gun->devicePath() + QStringLiteral(" (ZELTA simulada)"); }
    int gunEntry() const { return selector()->findText(gunEntryText()); }
    // The way into the window's widgets and members.
    WindowDriver driver() const { return WindowDriver(window); }
    QComboBox *selector() const { return driver().find<QComboBox>("comPortSelector"); }
    QString status() const { return window->statusBar()->currentMessage(); }
    QString saveText() const { return saveButton()->text(); }
    QPushButton *saveButton() const { return driver().find<QPushButton>("confirmButton"); }
    bool nothingToSave() const
    {
        return driver().DiffCount() == 0 && saveText() == QStringLiteral("[Nada para guardar]") &&
               !saveButton()->isEnabled();
    }

    // Presses the save button, answering the confirmation with `answer` and any later box
    // with OK; returns "text\ninformative text" of every message box that showed up
    // (confirmation first, then the closing advice if any).
    QStringList save(QMessageBox::StandardButton answer = QMessageBox::Yes)
    {
        return answeringBoxes(answer, [this] { saveButton()->click(); });
    }

    // Runs `action`, answering each modal message box it opens: the first with `first`,
    // the others with OK.
    template <typename Action>
    static QStringList answeringBoxes(QMessageBox::StandardButton first, Action action)
    {
        QStringList seen;
        QTimer poll;
        poll.setInterval(0);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            seen.append(box->text() + QLatin1Char('\n') + box->informativeText());
            if (QAbstractButton *b = box->button(seen.size() == 1 ? first : QMessageBox::Ok))
                b->click();
            else
                box->reject();
        });
        poll.start();
        action();
        poll.stop();
        return seen;
    }

    std::unique_ptr<SimGun> gun;
    std::unique_ptr<guiWindow> window;
};

// A copy of every table of the settings model, to tell which entries an action changed.
struct ModelSnapshot
{
    bool toggles[2][App_Common::boolSettingsCount];
    int32_t settings[2][App_Common::settingsTableCount];
    uint8_t functions[2][App_Common::inputFuncRowSize];
    App_Common::tinyUSBtable_t usb[2];
    QMap<uint8_t, int8_t> pins[2];
    QList<App_Common::profilesTable_t> profiles[2];

    static ModelSnapshot take()
    {
        using namespace App_Common;
        ModelSnapshot s;
        std::memcpy(s.toggles, boolSettings, sizeof s.toggles);
        std::memcpy(s.settings, settingsTable, sizeof s.settings);
        std::memcpy(s.functions, inputFuncTable, sizeof s.functions);
        s.usb[0] = tinyUSBtable;
        s.usb[1] = tinyUSBtable_orig;
        s.pins[0] = inputsMap;
        s.pins[1] = inputsMap_orig;
        s.profiles[0] = profilesTable;
        s.profiles[1] = profilesTable_orig;
        return s;
    }

    // Names of the entries that differ, such as "toggle[0].Rumble" or "usb[0]".
    QStringList differences(const ModelSnapshot &o) const
    {
        QStringList out;
        const auto &catalogue = App_Common::SVPresets;
        for (int row = 0; row < 2; ++row) {
            for (auto it = catalogue.boolSettingsIndex.cbegin();
                 it != catalogue.boolSettingsIndex.cend(); ++it)
                if (toggles[row][it.value()] != o.toggles[row][it.value()])
                    out << QStringLiteral("toggle[%1].%2").arg(row).arg(QLatin1String(it.key()));
            for (auto it = catalogue.settingsTableIndex.cbegin();
                 it != catalogue.settingsTableIndex.cend(); ++it)
                if (settings[row][it.value()] != o.settings[row][it.value()])
                    out << QStringLiteral("setting[%1].%2").arg(row).arg(QLatin1String(it.key()));
            if (std::memcmp(functions[row], o.functions[row], sizeof functions[row]) != 0)
                out << QStringLiteral("functions[%1]").arg(row);
            if (std::memcmp(&usb[row], &o.usb[row], sizeof usb[row]) != 0)
                out << QStringLiteral("usb[%1]").arg(row);
            if (pins[row] != o.pins[row])
                out << QStringLiteral("pins[%1]").arg(row);
            if (profiles[row].size() != o.profiles[row].size() ||
                std::memcmp(profiles[row].constData(), o.profiles[row].constData(),
                            sizeof(App_Common::profilesTable_t) * profiles[row].size()) != 0)
                out << QStringLiteral("profiles[%1]").arg(row);
        }
        out.sort();
        return out;
    }
};
