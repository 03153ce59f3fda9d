// A configuration file the app is started with (`zelta-app FILE.zelta.json`, or a second start
// handing it over) opens in the import dialog: at once when a gun is connected, otherwise as
// soon as one is, and only once.
#include "configimportdialog.h"
#include "configsnapshot.h"
#include "connectwindow.h"
#include "modaldialogs.h"
#include "simgun.h"
#include "testmain.h"

#include <QApplication>
#include <QComboBox>
#include <QStatusBar>
#include <QTemporaryDir>

namespace {

// Counts the import dialogs that come up and cancels each.
struct ImportDialogs
{
    int shown = 0;
    QString title;
    void expect()
    {
        ModalDialogs::answerNextModal([this](QWidget *w) {
            if (auto *ask = qobject_cast<ConfigImportDialog *>(w)) {
                ++shown;
                title = ask->windowTitle();
                ask->reject();
            }
        });
    }
};

} // namespace

class tst_OpenFile : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        qputenv("ZELTA_SIM_PORTS", gun.devicePath().toLocal8Bit());
        // A file of this gun's own configuration, as «Guardar configuración en archivo…»
        // writes it.
        guiWindow w;
        QVERIFY(connectWindowTo(w, gun.devicePath()));
        QString reason;
        QVERIFY2(ConfigSnapshot::captureWorking().save(file(), &reason), qPrintable(reason));
    }

    void opensOnceTheGunIsConnected()
    {
        // Built as main() builds it: the pages come with the first gun.
        guiWindow w(nullptr, guiWindow::PagesWhen::afterFirstFrame);
        w.ConfigFileOpenWhenReady(file());
        QVERIFY(w.statusBar()->currentMessage().contains(QStringLiteral("mine.zelta.json")));
        dialogs = {};
        dialogs.expect();
        QVERIFY(connectWindowTo(w, gun.devicePath()));
        QTRY_COMPARE(dialogs.shown, 1);
        QCOMPARE(dialogs.title, QStringLiteral("Abrir configuración desde archivo"));

        // Choosing the gun again does not open it again: the dialog would come on the first
        // turns of the loop after the download (and be answered, not hang the test).
        dialogs.expect();
        w.findChild<QComboBox *>(QStringLiteral("comPortSelector"))->setCurrentIndex(0);
        QVERIFY(connectWindowTo(w, gun.devicePath()));
        for (int turn = 0; turn < 3; ++turn)
            QCoreApplication::processEvents();
        QCOMPARE(dialogs.shown, 1);
    }

    void opensAtOnceWithAGunConnected()
    {
        guiWindow w;
        QVERIFY(connectWindowTo(w, gun.devicePath()));
        dialogs = {};
        dialogs.expect();
        w.ShowForAnotherStart(file());
        QTRY_COMPARE(dialogs.shown, 1);
    }

private:
    QString file() const { return scratch.filePath(QStringLiteral("mine.zelta.json")); }

    SimGun gun;
    QTemporaryDir scratch;
    ImportDialogs dialogs; // outlives every answer it waits for
};

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    tst_OpenFile t;
    return ZeltaTest::exec(&t, argc, argv);
}

#include "tst_openfile.moc"
