/*
 * Sets up what a whole firmware update needs in a test: clean data and drive folders, a simulated
 * gun behind a stable link, and a main window connected to it. setUp has to run before connectGun,
 * which uses the media and link paths it chooses. A test then starts the update, follows it
 * through window() and flow(), and checks its end once over() turns true. tearDown closes the
 * harness and unsets the variable that names the gun's port.
 */
#include "updatebench.h"

#include "uf2builder.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QtTest>

using State = FirmwareUpdate::State;

QStringList uf2FilesIn(const QString &folder)
{
    return QDir(folder).entryList({QStringLiteral("*.uf2")}, QDir::Files);
}

void UpdateBench::setUpAll()
{
    QVERIFY(data.isValid() && scratch.isValid());
    qputenv("XDG_DATA_HOME", data.path().toUtf8());
}

void UpdateBench::setUp(const char *testName)
{
    // The temporary directory lasts as long as the bench, so it is emptied here; otherwise one
    // test would find what the previous one stored.
    QDir(data.path()).removeRecursively();
    QDir().mkpath(data.path());
    media = scratch.filePath(QStringLiteral("media-%1").arg(testName));
    QDir(media).removeRecursively();
    QDir().mkpath(media);
    link = scratch.filePath(QStringLiteral("zelta-gun"));
}

void UpdateBench::tearDown()
{
    h.close();
    qunsetenv("ZELTA_SIM_PORTS");
}

bool UpdateBench::connectGun(const SimConfig &cfg, const SimBootOptions &boot)
{
    h.close();
    h.gun = std::make_unique<SimGun>(cfg);
    SimBootOptions options = boot;
    options.mediaFolder = media;
    h.gun->setBootOptions(options);
    h.gun->setStablePath(link);
    // Set before the window is created, so that the window cannot look for ports without it.
    qputenv("ZELTA_SIM_PORTS", link.toUtf8());
    h.window = std::make_unique<guiWindow>(nullptr);
    const QString folder = media;
    // The path is copied into the lambda, so a later change of media does not alter what this
    // window lists.
    h.driver().firmwareVolumes() = [folder] {
        return VolumeSources::foldersIn(folder);
    };
    h.driver().firmwareMounter() = nullptr;
    return connectWindowTo(*h.window, link);
}

bool UpdateBench::connectBoard(const QByteArray &board)
{
    SimConfig cfg = SimConfig::defaults();
    cfg.board = board;
    return connectGun(cfg);
}

QString UpdateBench::firmwareFile(const QByteArray &bytes, const QString &name)
{
    const QString path = scratch.filePath(name);
    return Uf2Builder::write(path, bytes) ? path : QString();
}

QStringList UpdateBench::startUpdate(const QString &file, QMessageBox::StandardButton answer)
{
    // A box with a Yes button gets Yes whatever the caller asked for; answer decides only the
    // boxes without one.
    return ModalDialogs::runAnswering(
        [this] {
            h.window->findChild<QAction *>(QStringLiteral("actionFirmwareUpdate"))->trigger();
        },
        file,
        [answer](QMessageBox *box) {
            // Yes goes on past the question about unsaved changes.
            return box->button(QMessageBox::Yes) ? QMessageBox::Yes : answer;
        });
}

// NeedsFolder counts as over too, so a test that passes through the request for a folder has to
// rule that state out itself.
bool UpdateBench::over() const
{
    const FirmwareUpdate *f = flow();
    return f && f->state() != State::Running && f->state() != State::Idle;
}

void UpdateBench::checkWindowShowsAll()
{
    const QLabel *message = window()->messageLabel;
    QVERIFY2(message->height() >= message->heightForWidth(message->width()),
             qPrintable(QStringLiteral("%1 px for %2 px of text")
                            .arg(message->height())
                            .arg(message->heightForWidth(message->width()))));
    const QRect screen = window()->screen()->availableGeometry();
    QVERIFY2(screen.contains(window()->frameGeometry()),
             qPrintable(QStringLiteral("window %1,%2 %3x%4")
                            .arg(window()->frameGeometry().x())
                            .arg(window()->frameGeometry().y())
                            .arg(window()->frameGeometry().width())
                            .arg(window()->frameGeometry().height())));
}

void UpdateBench::checkFaultEnd(const QString &messagePart)
{
    QTRY_VERIFY_WITH_TIMEOUT(over(), flowMs);
    QVERIFY2(window()->messageLabel->text().contains(messagePart),
             qPrintable(window()->messageLabel->text()));
    checkWindowShowsAll();
    // The backup path is read while the window is still open, because flow() returns null once the
    // window is gone.
    const QString backup = flow()->backupLocation();
    QVERIFY2(!backup.isEmpty() && QFileInfo::exists(backup), qPrintable(backup));
    QVERIFY(window()->messageLabel->text().contains(QDir::toNativeSeparators(backup)));
    QVERIFY(window()->closeButton->isVisible());
    QVERIFY(!window()->restoreButton->isVisible());
    window()->closeButton->click();
    QTRY_VERIFY(!window());
    QVERIFY(h.window->isEnabled());
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
}

QString UpdateBench::fakeDrive(const QString &name, const QByteArray &info)
{
    const QString root = scratch.filePath(QStringLiteral("fake-drives/") + name);
    // Rows reuse the same drive name, so the link or directory an earlier row left in the
    // firmware's place must go first.
    QDir(root).removeRecursively();
    if (!QDir().mkpath(root) || !Uf2Builder::write(root + QStringLiteral("/INFO_UF2.TXT"), info))
        return QString();
    return root;
}
