// The user always learns what happened: on the open page, in the error box, and when the gun
// is pulled out mid-calibration; and every built feature can be reached.
#include "appcaliwindow.h"
#include "connectedgun.h"
#include "litehome.h"
#include "litepagedialog.h"
#include "modaldialogs.h"
#include "profilepic.h"
#include "testmain.h"
#include "windowdriver.h"

#include <QCursor>
#include <QGroupBox>
#include <QMenu>
#include <QProgressBar>
#include <QStatusBar>
#include <QTabBar>
#include <QTest>
#include <QToolButton>
#include <QToolTip>

namespace {
const QString kGone = QStringLiteral("Se desconectó la placa actual.");

QString pageLine(guiWindow &w)
{
    return WindowDriver(w).litePages()->statusLine->currentMessage();
}

// A mapping change, so that the save button has something to send.
void changeSomething(guiWindow &w)
{
    QComboBox &box = WindowDriver(w).btnFuncBox()[0][1];
    box.setCurrentIndex(box.currentIndex() == 1 ? 2 : 1);
}

bool openCalibration(ConnectedGun &f)
{
    guiWindow &w = *f.window;
    const WindowDriver d(w);
    d.caliBtns()[0]->click();
    return QTest::qWaitFor([&] { return d.caliWindow() && f.gun.calibrating(); }, 5000);
}

QAction *helpEntry(guiWindow &w, const QString &text)
{
    for (QAction *a : WindowDriver(w).find<QMenu>("menuHelp")->actions())
        if (a->text() == text)
            return a;
    return nullptr;
}
} // namespace

class FeedbackTests : public QObject
{
    Q_OBJECT

private slots:
    void statusMessagesShowOnTheOpenPage()
    {
        ConnectedGun f;
        guiWindow &w = *f.window;
        const WindowDriver d(w);
        w.show();
        QVERIFY(f.connect());
        LitePageDialog *page = d.litePages();

        // A save from the page: its progress on the page while it runs, its result after.
        page->showPage(1, QStringLiteral("Mapeo de botones"));
        changeSomething(w);
        QTRY_VERIFY(page->saveButton->isEnabled());
        int progressSeen = 0, progressMissed = 0;
        const QMetaObject::Connection watch =
            connect(&d.serialPort(), &AppSerial::Serial_ProgressUpdate, this, [&](const int &step) {
                const bool same = page->progress->isVisible() && page->progress->value() == step &&
                                  page->progress->maximum() == d.progressBar()->maximum();
                (same ? progressSeen : progressMissed)++;
            });
        ModalDialogs::clickNextMessageBox(QMessageBox::Yes);
        page->saveButton->click();
        disconnect(watch);
        QVERIFY(progressSeen > 0);
        QCOMPARE(progressMissed, 0);
        QVERIFY(page->progress->isHidden());
        QCOMPARE(pageLine(w), QStringLiteral("¡Ajustes enviados con éxito!"));

        // A failed save.
        changeSomething(w);
        f.gun.setFault(SimFault::NoReply);
        ModalDialogs::clickNextMessageBox(QMessageBox::Yes);
        page->saveButton->click();
        QVERIFY(pageLine(w).startsWith(QStringLiteral("No se pudieron guardar los ajustes")));
        f.gun.clearFaults();

        // An output test's notice, for its 2500 ms, then gone from both lines.
        page->showPage(4, QStringLiteral("Pruebas de la pistola"));
        d.find<QPushButton>("solenoidTestBtn")->click();
        QCOMPARE(pageLine(w), QStringLiteral("Se envió un pulso de prueba al solenoide."));
        QTRY_VERIFY_WITH_TIMEOUT(w.statusBar()->currentMessage().isEmpty(), 6000);
        QVERIFY(pageLine(w).isEmpty());

        // A calibration's result.
        page->showPage(3, QStringLiteral("Perfiles de calibración"));
        d.CalibrationResultStore(0, 10, -10, 5, -5, 0.5f, 0.5f);
        QCOMPARE(pageLine(w), QStringLiteral("Calibración del perfil 1 exitosa"));

        // The gun pulled out while the page is open.
        f.gun.unplug();
        QTRY_COMPARE_WITH_TIMEOUT(pageLine(w), kGone, 5000);
        QVERIFY(page->isVisible());
    }

    void secondErrorReachesTheUser()
    {
        ConnectedGun f;
        guiWindow &w = *f.window;
        w.show();
        QVERIFY(f.connect());
        QMessageBox &box = WindowDriver(w).serialPort().errorBox;
        f.gun.failCamera();
        QTRY_VERIFY(box.isVisible());
        // Above the app's windows, and still not in the way of the rest.
        QCOMPARE(box.parentWidget(), static_cast<QWidget *>(&w));
        QVERIFY(box.isWindow());
        QCOMPARE(box.windowModality(), Qt::NonModal);
        // The advice names the way to the pin editor.
        QVERIFY(box.text().contains(QStringLiteral("Ayuda → Configuración avanzada")));

        f.gun.deviceError(0x81);
        QTRY_COMPARE(box.windowTitle(), QStringLiteral("¡Error de dispositivo periférico!"));
        QVERIFY(box.text().contains(QStringLiteral("un periférico I2C no se pudo inicializar")));
        QVERIFY(box.text().contains(QStringLiteral("la cámara está en mal estado")));
        box.close();
    }

    void unplugDuringCalibrationClosesItAtOnce_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("calibration") << 0;
        QTest::newRow("IR test") << 2;
    }

    void unplugDuringCalibrationClosesItAtOnce()
    {
        QFETCH(int, mode);
        ConnectedGun f;
        guiWindow &w = *f.window;
        const WindowDriver d(w);
        w.show();
        QVERIFY(f.connect());
        if (mode == 0) {
            QVERIFY(openCalibration(f));
        } else {
            d.find<QPushButton>("testBtn")->click();
            QTRY_VERIFY(d.caliWindow() && f.gun.testModeOn());
        }
        QCOMPARE(d.caliWindow()->mode, mode);
        // No periodic scan is handed over here: the port's failure alone closes the window.
        f.gun.unplug();
        QTRY_VERIFY_WITH_TIMEOUT(!d.caliWindow(), 3000);
        QCOMPARE(w.statusBar()->currentMessage(), kGone);
        QVERIFY(!d.serialPort().port.isOpen());
        // Back at the placeholder; the device watch's scan may already have found no port at
        // all and emptied the selector.
        QVERIFY(d.find<QComboBox>("comPortSelector")->currentIndex() <= 0);
        QVERIFY(!d.find<QTabWidget>("tabWidget")->isEnabled());
    }

    void gunLeavingTheListClosesTheCalibration()
    {
        ConnectedGun f;
        guiWindow &w = *f.window;
        w.show();
        QVERIFY(f.connect());
        QVERIFY(openCalibration(f));
        // The port stays good but the system no longer lists the gun.
        qputenv("ZELTA_SIM_PORTS", QByteArray());
        QVERIFY(rescanUntil(w, [&] { return !WindowDriver(w).caliWindow(); }));
        // The note that it is gone is the one left in view, not the cancellation's.
        QCOMPARE(w.statusBar()->currentMessage(), kGone);
    }

    void advancedViewReachesEveryFeature()
    {
        ConnectedGun f;
        guiWindow &w = *f.window;
        const WindowDriver d(w);
        w.show();
        QVERIFY(f.connect());
        QAction *advanced = helpEntry(w, QStringLiteral("Configuración avanzada"));
        QVERIFY(advanced);
        advanced->trigger();
        LitePageDialog *page = d.litePages();
        QVERIFY(QTest::qWaitForWindowExposed(page));
        QTabWidget *tabs = d.find<QTabWidget>("tabWidget");
        QVERIFY(tabs->tabBar()->isVisible());
        QCOMPARE(tabs->count(), 5);
        QCOMPARE(tabs->currentIndex(), 0);
        // The pin editor with the layout files.
        QVERIFY(d.find<QToolButton>("customLayoutToolBtn")->isVisible());
        QCOMPARE(d.find<QToolButton>("customLayoutToolBtn")->actions().size(), 2);
        // Every feature setting.
        tabs->setCurrentIndex(2);
        for (QWidget *box : {static_cast<QWidget *>(d.find<QGroupBox>("forceFeedbackBox")),
                             static_cast<QWidget *>(d.find<QGroupBox>("inputBox")),
                             static_cast<QWidget *>(d.find<QGroupBox>("tinyUSBGroupbox"))})
            QVERIFY(box->isVisible());
        // The IR camera test and the board actions.
        tabs->setCurrentIndex(4);
        QVERIFY(d.find<QPushButton>("testBtn")->isVisible());
        QVERIFY(d.find<QGroupBox>("dangerZoneBox")->isVisible());
        // The boards viewer and the alignment assistant, whose menus the simplified one took.
        QToolButton *boards = nullptr;
        QToolButton *assistant = nullptr;
        for (QToolButton *b : page->advancedBar->findChildren<QToolButton *>()) {
            if (b->defaultAction() == d.find<QAction>("actionCompatible_Boards"))
                boards = b;
            if (b->defaultAction() == d.find<QAction>("actionOpen_IR_Emitter_Alignment_Assistant"))
                assistant = b;
        }
        QVERIFY(boards && boards->isVisible() && assistant && assistant->isVisible());
        boards->click();
        QTRY_VERIFY(d.boardsPreviewer().isVisible());
        d.boardsPreviewer().close();
        assistant->click();
        QTRY_VERIFY(d.caliWindow() && d.caliWindow()->mode == 1);
        emit d.caliWindow()->WindowExiting(1);
        QTRY_VERIFY(!d.caliWindow());

        // A simplified page afterwards looks as before.
        d.litePages()->showPage(4, QStringLiteral("Pruebas de la pistola"));
        QVERIFY(!tabs->tabBar()->isVisible());
        QVERIFY(!page->advancedBar->isVisible());
        QVERIFY(!d.find<QPushButton>("testBtn")->isVisible());
        QVERIFY(!d.find<QGroupBox>("dangerZoneBox")->isVisible());
        d.litePages()->showPage(2, QStringLiteral("Identificador de la pistola"));
        QVERIFY(!d.find<QGroupBox>("forceFeedbackBox")->isVisible());
    }

    void closingWithThePointerOnAMappingRow()
    {
        ConnectedGun f;
        guiWindow &w = *f.window;
        const WindowDriver d(w);

        QVERIFY(f.connect());
        d.litePages()->showPage(1, QStringLiteral("Mapeo de botones"));
        QVERIFY(QTest::qWaitForWindowExposed(d.litePages()));
        QGroupBox *row = d.btnFuncRows().at(1);
        QCursor::setPos(row->mapToGlobal(row->rect().center()));
        QTest::mouseMove(row, row->rect().center());
        QTRY_VERIFY(row->underMouse());
        // The row gets a last leave event as the window goes: nothing may restyle it then.
        f.window.reset();
    }

    void connectFirstTipOutlivesTheClick()
    {
        ConnectedGun f;
        guiWindow &w = *f.window;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        ProfilePic *pic = WindowDriver(w).liteHome()->leftPic;
        QPoint at(-1, -1);
        for (int y = 0; y < pic->height() && at.x() < 0; y += 2)
            for (int x = 0; x < pic->width() && at.x() < 0; x += 2)
                if (pic->spotAt(QPoint(x, y)) == 0)
                    at = QPoint(x, y);
        QVERIFY(at.x() >= 0);
        QTest::mousePress(pic, Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseRelease(pic, Qt::LeftButton, Qt::NoModifier, at);
        // Up after the release (which takes down any tip shown before it), for its 4000 ms.
        QTRY_VERIFY(QToolTip::isVisible());
        QVERIFY(QToolTip::text().contains(QStringLiteral("conectá la pistola")));
        QTRY_VERIFY_WITH_TIMEOUT(!QToolTip::isVisible(), 8000);
    }
};

ZELTA_TEST_MAIN(FeedbackTests)
#include "tst_feedback.moc"
