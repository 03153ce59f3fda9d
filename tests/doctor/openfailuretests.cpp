// Opening the chosen gun's port fails: the box tells why and what to do, the selector goes
// back to its placeholder, nothing else changes.
#include "connectwindow.h"
#include "doctorfixture.h"
#include "doctortests.h"
#include "modaldialogs.h"

#include "app_common.h"
#include "openfailure.h"
#include "testmain.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QFileInfo>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>

namespace {
// Drives a real guiWindow against a simulated gun whose port fails to open, one run for each data
// row, then checks the message box and the window's state. The Failure value picks how the
// simulated port misbehaves; the other columns hold the texts the box must show. The box is modal,
// so the callback that reads and closes it is registered before the selector changes. That
// callback copies the box into a SeenBox, which is compared once the box is gone. A second test
// shows the permission box alone, without window or gun, and checks the clipboard.
enum class Failure
{
    Permission,
    Busy,
    Vanished
};

struct SeenBox
{
    // Set last, once a QMessageBox has been read. If another kind of modal appears it stays false,
    // and the wait on it fails instead of comparing empty strings.
    bool answered = false;
    QString title;
    QString text;
    QString informative;
    QStringList buttons;
};
} // namespace

// Specialises a Qt template, so it stands at global scope, outside the unnamed namespace, and
// before addColumn and QFETCH use Failure.
Q_DECLARE_METATYPE(Failure)

class OpenFailureTests : public QObject
{
    Q_OBJECT

private slots:
    void openFailures_data()
    {
        QTest::addColumn<Failure>("failure");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("advice");
        QTest::addColumn<QStringList>("buttons");

        QTest::newRow("no permission")
            << Failure::Permission << QStringLiteral("Sin permiso para usar el puerto serie")
            << QStringLiteral("Tu usuario no tiene permiso para abrir %1.")
            << QStringLiteral("sudo usermod -a -G dialout $USER")
            << QStringList{QStringLiteral("Copiar comando"), QStringLiteral("OK")};
        QTest::newRow("busy") << Failure::Busy << QStringLiteral("¡El puerto serie ya está en uso!")
                              << QStringLiteral(
                                     "Normalmente significa que otro programa está usando el "
                                     "puerto, por ejemplo el monitor serie del IDE de Arduino u "
                                     "otra aplicación de línea de comandos (stty, screen).\n\n"
                                     "Cerrá esa aplicación y probá seleccionar el puerto de "
                                     "nuevo.")
                              << QStringLiteral("otra copia de esta app")
                              << QStringList{QStringLiteral("OK")};
        QTest::newRow("vanished while opening")
            << Failure::Vanished << QStringLiteral("La pistola se desconectó")
            << QStringLiteral("La pistola se desconectó mientras se abría %1.")
            << QStringLiteral("Volvé a conectarla y elegila de nuevo en «Puerto COM».")
            << QStringList{QStringLiteral("OK")};
    }

    void openFailures()
    {
        QFETCH(Failure, failure);
        QFETCH(QString, title);
        QFETCH(QString, text);
        QFETCH(QString, advice);
        QFETCH(QStringList, buttons);

        // A vanishing gun starts with a Normal port, because the window must list it before it is
        // unplugged.
        const SimPortMode mode = failure == Failure::Permission ? SimPortMode::NoPermission
                                 : failure == Failure::Busy     ? SimPortMode::Busy
                                                                : SimPortMode::Normal;
        auto gun = gunPresenting(0x0D10, "ZELTA P1", mode);
        QTemporaryDir links;
        // QTemporaryDir deletes its folder when destroyed, so links is kept at test scope, for as
        // long as the path is in use.
        const QString path =
            failure == Failure::Vanished ? pathThatVanishes(*gun, links.path()) : gun->devicePath();
        SimPortsEnv env(path);
        guiWindow w;
        auto *selector = w.findChild<QComboBox *>(QStringLiteral("comPortSelector"));
        auto *tabs = w.findChild<QTabWidget *>(QStringLiteral("tabWidget"));
        // Index 0 is the placeholder, so only an index above 0 means that the gun is listed.
        QVERIFY(rescanUntil(w, [&] { return deviceEntryIndex(selector, path) > 0; }));
        const int entry = deviceEntryIndex(selector, path);
        const QStringList entriesBefore = [&] {
            QStringList all;
            for (int i = 0; i < selector->count(); ++i)
                all << selector->itemText(i);
            return all;
        }();
        const App_Common::tinyUSBtable_t identityBefore = App_Common::tinyUSBtable;

        if (failure == Failure::Vanished) {
            gun->unplug(); // after the list was made, before the port is opened
            // The device goes with the last of its openers: a scan that was looking at it
            // keeps it for a moment, and the port would still open.
            QTRY_VERIFY(!QFileInfo::exists(path));
        }

        SeenBox seen;
        // The callback holds a reference to seen, so seen must outlive the box. Everything is read
        // before the click on OK, which closes the box.
        ModalDialogs::answerNextModal([&seen](QWidget *w) {
            auto *box = qobject_cast<QMessageBox *>(w);
            if (!box)
                return;
            seen.title = box->windowTitle();
            seen.text = box->text();
            seen.informative = box->informativeText();
            for (QAbstractButton *b : box->buttons())
                seen.buttons << b->text().remove(QLatin1Char('&'));
            seen.answered = true;
            box->button(QMessageBox::Ok)->click();
        });
        selector->setCurrentIndex(entry);
        QTRY_VERIFY(seen.answered);

        QCOMPARE(seen.title, title);
        const QString shownName = path;
        // The busy text has no %1, and calling arg() on it would only give a Qt warning, so it is
        // compared as it stands.
        QCOMPARE(seen.text, text.contains(QLatin1String("%1")) ? text.arg(shownName) : text);
        QVERIFY2(seen.informative.contains(advice), qPrintable(seen.informative));
        // Button order varies with the platform's style. Sorting makes it fixed, and the expected
        // lists are written sorted: "Copiar comando" before "OK".
        std::sort(seen.buttons.begin(), seen.buttons.end());
        QCOMPARE(seen.buttons, buttons);

        // Back at the placeholder, disconnected; the list and the model as they were.
        QCOMPARE(selector->currentIndex(), 0);
        QCOMPARE(selector->itemText(0), QStringLiteral("[Elegí un dispositivo para configurar]"));
        QVERIFY(!tabs->isEnabled());
        QVERIFY(!WindowDriver(w).serialPort().port.isOpen());
        QVERIFY(std::memcmp(&identityBefore, &App_Common::tinyUSBtable, sizeof identityBefore) ==
                0);
        // An unplugged gun may rightly drop out of the list, so the entries are compared only
        // where the gun is still there.
        if (failure != Failure::Vanished) {
            QCOMPARE(gun->received(), QByteArray()); // the gun was never spoken to
            QStringList entriesAfter;
            for (int i = 0; i < selector->count(); ++i)
                entriesAfter << selector->itemText(i);
            QCOMPARE(entriesAfter, entriesBefore);
        }
    }

    void copyCommandButtonCopiesIt()
    {
        bool answered = false;
        ModalDialogs::answerNextModal([&answered](QWidget *w) {
            auto *box = qobject_cast<QMessageBox *>(w);
            if (!box)
                return;
            for (QAbstractButton *b : box->buttons())
                if (b->text() == QStringLiteral("Copiar comando"))
                    b->click();
            answered = true;
        });
        // The flag is checked straight after this call, without waiting, so show() must return
        // only when the box has been answered. The click on the copy button is also what closes
        // it.
        PortOpenFailure::show(PortOpenFailure::Cause::Permission, QStringLiteral("ttyACM0"));
        QVERIFY(answered);
        QCOMPARE(QApplication::clipboard()->text(),
                 QString::fromLatin1(PortOpenFailure::dialoutCommand));
    }
};

int runOpenFailureTests(int argc, char **argv)
{
    OpenFailureTests t;
    return ZeltaTest::exec(&t, argc, argv);
}

#include "openfailuretests.moc"
