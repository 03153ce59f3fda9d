// The tests tab, the board actions and the menus of the main window, against the substitute
// gun over a real pseudo-terminal.
#include "app_common.h"
#include "appabout.h"
#include "appcaliwindow.h"
#include "guiwindow.h"
#include "modaldialogs.h"
#include "simgun.h"
#include "testmain.h"
#include "windowdriver.h"
#include "zeltabuildsettings.h"

#include <QDesktopServices>
#include <QPointer>
#include <QtTest>
#include <memory>

namespace {

// Taking quint8 lets values above 0x7F, such as 0xFD, be listed without a cast. Bytes are appended
// one by one, so a zero counts like any other: {0x05, 0x00} gives two bytes.
QByteArray bytes(std::initializer_list<quint8> list)
{
    QByteArray out;
    for (quint8 b : list)
        out.append(char(b));
    return out;
}

// The same bytes as the "rumble" row of outputTests_data(). receivedUpToSentinel() also uses them
// as its end marker.
const QByteArray rumbleTest = bytes({0x10, 0x01});
const QByteArray dock = bytes({0x01, 0x02});

// Emits a fixed widget's or action's signal by name, as the user's click would, so that the
// connection by object name is exercised even where the widget is disabled.
void emitClicked(QObject *sender)
{
    // Both signals have a defaulted bool parameter, so each can be invoked by name without
    // arguments. A failed QVERIFY here returns from this helper only; the calling test goes on,
    // already marked as failed.
    const char *signal = qobject_cast<QAction *>(sender) ? "triggered" : "clicked";
    QVERIFY(QMetaObject::invokeMethod(sender, signal));
}

} // namespace

// One gun and one window serve the whole run, and QtTest runs the slots in the order they are
// declared. A connection made by connectGun() outlives the test that made it, so the tests that
// expect no gun must stay ahead of those that call it.
class tst_TestsTab : public QObject
{
    Q_OBJECT

public slots:
    // QDesktopServices calls this by the name registered in initTestCase(), so it has to remain a
    // slot with that name and a single QUrl parameter.
    void captureUrl(const QUrl &url) { openedUrls << url; }

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    // No gun selected yet.
    void outputTestsWithoutGun_data();
    void outputTestsWithoutGun();
    void boardActionsWithoutGunReportFailure_data();
    void boardActionsWithoutGunReportFailure();
    void tabChangeResetsDescriptionPanel_data();
    void tabChangeResetsDescriptionPanel();
    void unsafeSettingsShowThresholds();
    void browserActions_data();
    void browserActions();
    void aboutDialogIsNewEachTime();
    void compatibleBoardsIsOneDialog();
    void debugActionOpensNothing();

    // With the gun selected.
    void outputTests_data();
    void outputTests();
    void irTestUnsavedLayoutAnsweredNo();
    void irTestUnsavedLayoutAnsweredYes();
    void irTestWithSavedLayoutAsksNothing();
    void alignmentAssistantSendsNothing();
    void wipeCancelledSendsNothing();
    void wipeConfirmedDisconnects();
    void rebootToBootloader_data();
    void rebootToBootloader();

private:
    // Gives false when the gun is not listed, or the tabs are not enabled, within 20 seconds.
    // Callers wrap it in QVERIFY so that the test stops there.
    bool connectGun();
    int gunEntry() const;
    void closeCaliWindow();
    // Sends a known command and waits for it: everything written before it has arrived too.
    QByteArray receivedUpToSentinel();
    WindowDriver driver() const { return WindowDriver(w); }
    QString statusText() const { return driver().find<QStatusBar>("statusBar")->currentMessage(); }

    // Declared before the window, so it is destroyed after it.
    SimGun gun;
    std::unique_ptr<guiWindow> w;
    QList<QUrl> openedUrls;
};

void tst_TestsTab::initTestCase()
{
    QVERIFY(!gun.devicePath().isEmpty());
    // Set before guiWindow is constructed, so the variable is already in place for whatever
    // construction reads.
    qputenv("ZELTA_SIM_PORTS", gun.devicePath().toLocal8Bit());
    w = std::make_unique<guiWindow>(nullptr);
    w->show();
    // With both schemes redirected, opening a web address lands in captureUrl() and starts no
    // browser.
    QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "captureUrl");
    QDesktopServices::setUrlHandler(QStringLiteral("http"), this, "captureUrl");
}

void tst_TestsTab::cleanupTestCase()
{
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    w.reset();
}

// QtTest runs this before every data row too. It leaves the connection, the selected port and the
// gun's configuration as the previous test left them.
void tst_TestsTab::init()
{
    // Each test starts from a quiet wire and an empty status line (no welcome note).
    gun.clearReceived();
    driver().find<QStatusBar>("statusBar")->clearMessage();
}

void tst_TestsTab::cleanup()
{
    // This also runs after a failed test, so the tests that open the calibration window can leave
    // it open when they return.
    closeCaliWindow();
}

int tst_TestsTab::gunEntry() const
{
    // The search starts at 1 because index 0 is the "no gun" choice, the one selected again after
    // a wipe or a reboot. Only the start of the text is compared, so an entry may carry more after
    // the device path. The result is -1 when the gun is not listed, which is why callers test for
    // > 0.
    const QComboBox *selector = driver().find<QComboBox>("comPortSelector");
    for (int i = 1; i < selector->count(); ++i)
        if (selector->itemText(i).startsWith(gun.devicePath()))
            return i;
    return -1;
}

bool tst_TestsTab::connectGun()
{
    // An open port alone is not enough, since the tabs are enabled only later in the connection.
    // This early return clears nothing and relies on init() having done so.
    if (driver().serialPort().port.isOpen() && driver().find<QTabWidget>("tabWidget")->isEnabled())
        return true;
    int entry = -1;
    // The condition is evaluated again while events are processed. It keeps the wait going on -1
    // and leaves the index found in entry: a gun listed right after the first item gives 1.
    if (!QTest::qWaitFor([&] { return (entry = gunEntry()) > 0; }, 20000))
        return false;
    gun.clearReceived();
    driver().find<QComboBox>("comPortSelector")->setCurrentIndex(entry);
    if (!QTest::qWaitFor([&] { return driver().find<QTabWidget>("tabWidget")->isEnabled(); },
                         20000))
        return false;
    // Connecting writes to the wire, starting with the dock command. That traffic and any status
    // message are dropped here, so a test compares only what its own action caused.
    gun.clearReceived();
    driver().find<QStatusBar>("statusBar")->clearMessage();
    return true;
}

void tst_TestsTab::closeCaliWindow()
{
    if (!driver().caliWindow())
        return;
    // Read before the signal is emitted, because the window may be gone afterwards and the check
    // below still needs the mode.
    const int mode = driver().caliWindow()->mode;
    // The window announces its end; the main window closes it (and ends a test mode).
    emit driver().caliWindow()->WindowExiting(mode);
    QTRY_VERIFY(!driver().caliWindow());
    // Mode 2 is the test mode, entered with 05 01 and left with 05 00. Waiting for the closing
    // command here keeps it from arriving after the next init() has cleared the wire.
    if (mode == 2)
        QVERIFY(gun.waitForReceived(bytes({0x05, 0x00}), 5000));
}

QByteArray tst_TestsTab::receivedUpToSentinel()
{
    driver().OutputTestSend(rumbleTest, QStringLiteral("sentinel"));
    // The marker text differs from any expected command bytes, so a lost sentinel fails the
    // caller's comparison instead of passing for an empty wire.
    if (!gun.waitForReceived(rumbleTest, 5000))
        return QByteArray("<sentinel lost>");
    QByteArray all = gun.received();
    // Bytes arrive in the order written, so the sentinel is the tail. If only 10 01 arrived the
    // result is empty; 05 01 10 01 would give 05 01.
    all.chop(rumbleTest.size());
    return all;
}

void tst_TestsTab::outputTests_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QByteArray>("command");
    QTest::addColumn<QString>("notice");
    QTest::newRow("rumble") << "rumbleTestBtn" << bytes({0x10, 0x01})
                            << "Se envió un pulso de prueba al motor de vibración.";
    QTest::newRow("solenoid") << "solenoidTestBtn" << bytes({0x0F, 0x01})
                              << "Se envió un pulso de prueba al solenoide.";
    QTest::newRow("red") << "redLedTestBtn" << bytes({0x11, 0x01}) << "LED en rojo.";
    QTest::newRow("green") << "greenLedTestBtn" << bytes({0x12, 0x01}) << "LED en verde.";
    QTest::newRow("blue") << "blueLedTestBtn" << bytes({0x13, 0x01}) << "LED en azul.";
}

void tst_TestsTab::outputTestsWithoutGun_data()
{
    // The rows are shared, but the test without a gun fetches only the button column.
    outputTests_data();
}

void tst_TestsTab::outputTestsWithoutGun()
{
    QFETCH(QString, button);
    // Guards the order of the tests: an earlier connection would make the checks below
    // meaningless. With the port closed, the wire can be checked at once without waiting.
    QVERIFY(!driver().serialPort().port.isOpen());
    emitClicked(w->findChild<QPushButton *>(button));
    QVERIFY(statusText().isEmpty());
    QVERIFY(gun.received().isEmpty());
}

void tst_TestsTab::boardActionsWithoutGunReportFailure_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("asks");
    QTest::newRow("wipe") << "clearEepromBtn" << true;
    QTest::newRow("reboot") << "baudResetBtn" << false;
}

void tst_TestsTab::boardActionsWithoutGunReportFailure()
{
    QFETCH(QString, button);
    QFETCH(bool, asks);
    // The answer is prepared before the click because the click does not return until the box is
    // answered. It is prepared only for rows that ask, so none is left waiting for a box that does
    // not open.
    if (asks)
        ModalDialogs::clickNextMessageBox(QMessageBox::Yes);
    emitClicked(w->findChild<QPushButton *>(button));
    // Nothing reached a board, so nothing may claim it did.
    QVERIFY2(statusText().startsWith("No se pudo"), qPrintable(statusText()));
    QVERIFY(gun.received().isEmpty());
}

void tst_TestsTab::tabChangeResetsDescriptionPanel_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("label");
    // False marks the rows where the tab being entered must leave another tab's panel alone: tab 0
    // is checked against the settings panel and tab 4 against the profiles panel.
    QTest::addColumn<bool>("resets");
    QTest::newRow("button functions") << 1 << "btnFuncDescBox"
                                      << "btnFuncDescText" << true;
    QTest::newRow("settings") << 2 << "settingsDescBox"
                              << "settingsDescText" << true;
    QTest::newRow("profiles") << 3 << "profilesDescBox"
                              << "profilesDescText" << true;
    QTest::newRow("pins leaves settings") << 0 << "settingsDescBox"
                                          << "settingsDescText" << false;
    QTest::newRow("tests leaves profiles") << 4 << "profilesDescBox"
                                           << "profilesDescText" << false;
}

void tst_TestsTab::tabChangeResetsDescriptionPanel()
{
    QFETCH(int, tab);
    QFETCH(QString, box);
    QFETCH(QString, label);
    QFETCH(bool, resets);
    auto *panel = w->findChild<QGroupBox *>(box);
    auto *text = w->findChild<QLabel *>(label);
    QVERIFY(panel && text);
    // As after hovering a control.
    driver().find<QTabWidget>("tabWidget")->setCurrentIndex(tab == 0 ? 4 : 0);
    // The panel is filled only after moving to the starting tab, since that move may itself reset
    // it. The start must differ from the target, because selecting the current tab signals no
    // change: tab 3 is reached from 0, and tab 0 from 4.
    panel->setTitle("Activar autodisparo");
    text->setText("Ayuda de un control");
    driver().find<QTabWidget>("tabWidget")->setCurrentIndex(tab);
    if (resets) {
        QVERIFY(panel->title().isEmpty());
        QCOMPARE(text->text(), text->whatsThis());
        // Without this, a label and a help text that were both empty would pass the comparison
        // above.
        QVERIFY(!text->text().isEmpty());
    } else {
        QCOMPARE(panel->title(), QString("Activar autodisparo"));
        QCOMPARE(text->text(), QString("Ayuda de un control"));
    }
}

void tst_TestsTab::unsafeSettingsShowThresholds()
{
    // isHidden() reports whether the box itself is hidden, so the result does not depend on which
    // tab is showing. isVisible() would also be false on another tab.
    QVERIFY(driver().find<QGroupBox>("solenoidTempBox")->isHidden());
    driver().find<QAction>("actionShow_Unsafe_Settings")->setChecked(true);
    QVERIFY(!driver().find<QGroupBox>("solenoidTempBox")->isHidden());
    driver().find<QAction>("actionShow_Unsafe_Settings")->setChecked(false);
    QVERIFY(driver().find<QGroupBox>("solenoidTempBox")->isHidden());
}

void tst_TestsTab::browserActions_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QUrl>("url");
    QTest::newRow("documentation")
        << "actionSarvik_Documentation" << QUrl(QString::fromUtf8(ZeltaBuild::firmwareDocsUrl));
    QTest::newRow("serial usage") << "actionSarvik_Serial_Usage"
                                  << QUrl(QString::fromUtf8(ZeltaBuild::serialCommandsUrl));
}

void tst_TestsTab::browserActions()
{
    QFETCH(QString, action);
    QFETCH(QUrl, url);
    QVERIFY(url.isValid() && !url.isRelative());
    // init() does not empty this list, so the addresses from an earlier row would still be in it.
    // Comparing the whole list then also proves that the page was opened exactly once.
    openedUrls.clear();
    emitClicked(w->findChild<QAction *>(action));
    QCOMPARE(openedUrls, QList<QUrl>({url}));
}

void tst_TestsTab::aboutDialogIsNewEachTime()
{
    // Looks for a visible dialog, so one that is closed but not yet deleted is not mistaken for
    // the new one. The QPointer turns null once the dialog is deleted, which the last check waits
    // for.
    auto openAbout = [this]() -> QPointer<AppAbout> {
        driver().find<QAction>("actionAbout_UI")->trigger();
        for (QWidget *top : QApplication::topLevelWidgets())
            if (auto *about = qobject_cast<AppAbout *>(top); about && about->isVisible())
                return about;
        return nullptr;
    };
    QPointer<AppAbout> first = openAbout();
    QVERIFY(first);
    // With no parent to delete it, the dialog has to be released by being closed.
    QVERIFY(!first->parent());
    first->close();
    QPointer<AppAbout> second = openAbout();
    QVERIFY(second);
    QVERIFY(second != first);
    second->close();
    // Dismissed dialogs are released.
    QTRY_VERIFY(!first && !second);
}

void tst_TestsTab::compatibleBoardsIsOneDialog()
{
    driver().find<QAction>("actionCompatible_Boards")->trigger();
    QTRY_VERIFY(driver().boardsPreviewer().isVisible());
    QVERIFY(!driver().boardsPreviewer().isModal());
    driver().boardsPreviewer().close();
    driver().find<QAction>("actionCompatible_Boards")->trigger();
    QTRY_VERIFY(driver().boardsPreviewer().isVisible());
    driver().boardsPreviewer().close();
}

void tst_TestsTab::debugActionOpensNothing()
{
    QVERIFY(!driver().find<QAction>("actionDebug_Window")->isVisible());
    // Taken before the signal, so that only windows created by it count. A new top-level widget is
    // tolerated as long as it stays hidden.
    const QWidgetList before = QApplication::topLevelWidgets();
    emitClicked(driver().find<QAction>("actionDebug_Window"));
    for (QWidget *top : QApplication::topLevelWidgets())
        QVERIFY(before.contains(top) || !top->isVisible());
}

void tst_TestsTab::outputTests()
{
    QFETCH(QString, button);
    QFETCH(QByteArray, command);
    QFETCH(QString, notice);
    QVERIFY(connectGun());
    emitClicked(w->findChild<QPushButton *>(button));
    QVERIFY(gun.waitForReceived(command, 5000));
    // The wait above shows that the command arrived; this comparison shows that nothing else came
    // with it.
    QCOMPARE(gun.received(), command);
    QCOMPARE(statusText(), notice);
}

void tst_TestsTab::irTestUnsavedLayoutAnsweredNo()
{
    QVERIFY(connectGun());
    const int p = App_Common::board.currentProfile;
    QVERIFY(p >= 0 && p < App_Common::profilesTable.size());
    // Makes the layout differ from the saved copy whatever its value: a saved 0 becomes 1, and
    // anything else becomes 0.
    App_Common::profilesTable[p].irLayout = App_Common::profilesTable_orig[p].irLayout ? 0 : 1;
    QString question;
    ModalDialogs::clickNextMessageBox(QMessageBox::No, &question);
    emitClicked(driver().find<QPushButton>("testBtn"));
    // Put back before the first check that could end the test early, so later tests do not start
    // with an unsaved change.
    App_Common::profilesTable[p].irLayout = App_Common::profilesTable_orig[p].irLayout;
    QCOMPARE(question, QString("Tu perfil de calibración actual tiene un cambio sin guardar en el "
                               "tipo de distribución IR.\nEl Modo de prueba usa los ajustes del "
                               "perfil desde el último guardado y puede no funcionar como "
                               "esperás.\nTe recomendamos guardar los cambios antes de "
                               "continuar.\n\n¿Continuar al Modo de prueba?"));
    QVERIFY(!driver().caliWindow());
    QCOMPARE(receivedUpToSentinel(), QByteArray());
}

void tst_TestsTab::irTestUnsavedLayoutAnsweredYes()
{
    QVERIFY(connectGun());
    const int p = App_Common::board.currentProfile;
    App_Common::profilesTable[p].irLayout = App_Common::profilesTable_orig[p].irLayout ? 0 : 1;
    QString title;
    ModalDialogs::answerNextModal([&title](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        // A failure here leaves only the lambda, not the test function.
        QVERIFY(box);
        title = box->windowTitle();
        box->button(QMessageBox::Yes)->click();
    });
    emitClicked(driver().find<QPushButton>("testBtn"));
    App_Common::profilesTable[p].irLayout = App_Common::profilesTable_orig[p].irLayout;
    QCOMPARE(title, QString("Atención: hay cambios sin guardar"));
    QVERIFY(gun.waitForReceived(bytes({0x05, 0x01}), 5000));
    QTRY_VERIFY(driver().caliWindow());
    QCOMPARE(driver().caliWindow()->mode, 2);
}

void tst_TestsTab::irTestWithSavedLayoutAsksNothing()
{
    QVERIFY(connectGun());
    gun.clearReceived();
    // Runs inside a question's event loop if one opens, else right after the click.
    bool checked = false, asked = false;
    // The flags are captured by reference, so the test waits for checked before it uses asked.
    // Closing an unexpected box lets the click return, and the test then fails on asked instead of
    // hanging.
    QTimer::singleShot(0, this, [&] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            asked = true;
            modal->close();
        }
        checked = true;
    });
    emitClicked(driver().find<QPushButton>("testBtn"));
    QTRY_VERIFY(checked);
    QVERIFY(!asked);
    QVERIFY(gun.waitForReceived(bytes({0x05, 0x01}), 5000));
    QTRY_VERIFY(driver().caliWindow());
    QCOMPARE(driver().caliWindow()->mode, 2);
}

void tst_TestsTab::alignmentAssistantSendsNothing()
{
    QVERIFY(connectGun());
    emitClicked(driver().find<QAction>("actionOpen_IR_Emitter_Alignment_Assistant"));
    QTRY_VERIFY(driver().caliWindow());
    QCOMPARE(driver().caliWindow()->mode, 1);
    QCOMPARE(receivedUpToSentinel(), QByteArray());
}

void tst_TestsTab::wipeCancelledSendsNothing()
{
    QVERIFY(connectGun());
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString text, informative;
    QAbstractButton *defaultButton = nullptr, *noButton = nullptr;
    ModalDialogs::answerNextModal([&](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        QVERIFY(box);
        icon = box->icon();
        text = box->text();
        informative = box->informativeText();
        defaultButton = box->defaultButton();
        noButton = box->button(QMessageBox::No);
        QVERIFY(!box->parent());
        QCOMPARE(box->windowTitle(), QString("Confirmar borrado"));
        noButton->click();
    });
    emitClicked(driver().find<QPushButton>("clearEepromBtn"));
    QCOMPARE(icon, QMessageBox::Warning);
    QCOMPARE(text, QString("¿Seguro que querés borrar los datos guardados?"));
    QCOMPARE(informative,
             QString("Esta operación borra todos los datos guardados, incluyendo:\n\n - Perfiles "
                     "de calibración\n - Opciones activadas/desactivadas\n - Ajustes\n - "
                     "Identificadores personalizados\n\n¿Estás seguro?"));
    // The box may no longer exist here, so the two pointers are only compared and not
    // dereferenced.
    QVERIFY(defaultButton && defaultButton == noButton);
    QCOMPARE(statusText(), QString("Se canceló el borrado."));
    QVERIFY(driver().find<QComboBox>("comPortSelector")->currentIndex() > 0);
    QCOMPARE(receivedUpToSentinel(), QByteArray());
    QVERIFY(gun.committed() == SimConfig::defaults());
}

void tst_TestsTab::wipeConfirmedDisconnects()
{
    QVERIFY(connectGun());
    ModalDialogs::clickNextMessageBox(QMessageBox::Yes);
    emitClicked(driver().find<QPushButton>("clearEepromBtn"));
    QCOMPARE(driver().find<QComboBox>("comPortSelector")->currentIndex(), 0);
    QVERIFY(!driver().serialPort().port.isOpen());
    QVERIFY(gun.waitForReceived(bytes({0xFD, 0xFD, 0xFE, 0xFE, 0xFE}), 5000));
    QCOMPARE(gun.received(), bytes({0xFD, 0xFD, 0xFE, 0xFE, 0xFE}));
    // Polled because the gun may still be applying the command after its bytes have arrived. Only
    // the profiles are compared with the factory configuration.
    QTRY_VERIFY(gun.committed().profiles == SimConfig::factory().profiles);
    // Restores the configuration that other tests take as the starting point.
    gun.setConfig(SimConfig::defaults());
}

void tst_TestsTab::rebootToBootloader_data()
{
    QTest::addColumn<QByteArray>("board");
    // The bytes expected on the wire; an empty value means that the reboot must send none.
    QTest::addColumn<QByteArray>("wire");
    // RP2040/RP2350 boards restart on the 1200-baud touch alone; others need the command.
    QTest::newRow("rp2040") << QByteArray("rpipico") << QByteArray();
    QTest::newRow("esp32-s3") << QByteArray("esp32-s3-devkitc-1") << bytes({0xF0, 0xF0});
}

void tst_TestsTab::rebootToBootloader()
{
    QFETCH(QByteArray, board);
    QFETCH(QByteArray, wire);
    SimConfig cfg = SimConfig::defaults();
    cfg.board = board;
    gun.setConfig(cfg);
    // Leave and pick the gun again so that it reports the board anew.
    driver().find<QComboBox>("comPortSelector")->setCurrentIndex(0);
    // connectGun() returns early while a connection is up, so it is the switch to index 0 above
    // that makes it connect afresh and read the new board name.
    QVERIFY(connectGun());
    QCOMPARE(App_Common::board.boardType, board);

    emitClicked(driver().find<QPushButton>("baudResetBtn"));
    QCOMPARE(statusText(), QString("La placa se reinició en modo bootloader."));
    QCOMPARE(driver().find<QComboBox>("comPortSelector")->currentIndex(), 0);
    QVERIFY(!driver().serialPort().port.isOpen());
    if (!wire.isEmpty()) {
        QVERIFY(gun.waitForReceived(wire, 5000));
        QCOMPARE(gun.received(), wire);
    } else {
        // Picking the gun again writes the dock command first: nothing went out before it.
        const int entry = gunEntry();
        QVERIFY(entry > 0);
        driver().find<QComboBox>("comPortSelector")->setCurrentIndex(entry);
        // Once the tabs are enabled the connection is complete, so the dock command must already
        // be among the received bytes.
        QTRY_VERIFY_WITH_TIMEOUT(driver().find<QTabWidget>("tabWidget")->isEnabled(), 20000);
        QVERIFY(gun.received().startsWith(dock));
    }
}

ZELTA_TEST_MAIN(tst_TestsTab)
#include "tst_teststab.moc"
