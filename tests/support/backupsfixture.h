#pragma once
// What the window tests of the backups share: a connected window whose backups go to a scratch
// data folder, and the steps of opening a configuration file or restoring a backup as the user
// does them.

#include "windowharness.h"

#include "backupstore.h"
#include "backupswindow.h"
#include "configimportdialog.h"
#include "configsnapshot.h"
#include "gunidentity.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>

#include <functional>

namespace BackupsFixture {

// The user's data folder (backups, histories) for a test program: a scratch folder, emptied
// before each test.
inline void useDataFolder(const QTemporaryDir &data)
{
    qputenv("XDG_DATA_HOME", data.path().toUtf8());
}
inline void emptyDataFolder(const QTemporaryDir &data)
{
    QDir(data.path()).removeRecursively();
    QDir().mkpath(data.path());
}

inline QStringList itemTexts(const QListWidget *list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out.append(list->item(i)->text());
    return out;
}

inline bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

inline QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The connected gun's backup folder.
inline QString gunFolder()
{
    return GunIdentity::of(ConfigSnapshot::captureBaseline()).backupFolderName();
}

// Waits for the queued backup writes and hands their reports to the window.
inline bool settle(WindowHarness &h)
{
    const bool idle = h.driver().backupStore()->waitForIdle();
    QCoreApplication::processEvents();
    return idle;
}

// Opens `path` through «Abrir configuración desde archivo…», answering the file dialog and then
// `answer` for the import dialog; returns the texts of the message boxes that followed.
inline QStringList openFile(WindowHarness &h, const QString &path,
                            const std::function<void(ConfigImportDialog *)> &answer)
{
    QStringList boxes;
    QTimer poll;
    poll.setInterval(0);
    bool fileDone = false;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget *w = QApplication::activeModalWidget();
        if (!w || !w->isVisible())
            return;
        if (auto *dialog = qobject_cast<QFileDialog *>(w)) {
            if (fileDone)
                return;
            fileDone = true;
            dialog->selectFile(path);
            static_cast<QDialog *>(dialog)->accept();
        } else if (auto *ask = qobject_cast<ConfigImportDialog *>(w)) {
            answer(ask);
        } else if (auto *box = qobject_cast<QMessageBox *>(w)) {
            boxes.append(box->text());
            box->accept();
        }
    });
    poll.start();
    h.window->findChild<QAction *>(QStringLiteral("actionConfigFileOpen"))->trigger();
    poll.stop();
    return boxes;
}

// Saves the working copy through «Guardar configuración en archivo…» into `path` (replacing it
// when asked); returns the texts of the message boxes after the file dialog.
inline QStringList saveFile(WindowHarness &h, const QString &path)
{
    return ModalDialogs::runReplacing(
        [&] { h.window->findChild<QAction *>(QStringLiteral("actionConfigFileSave"))->trigger(); },
        path);
}

// Opens «Copias de seguridad», selects the backup in `path` and restores it.
inline AppBackupsWindow *restoreBackup(WindowHarness &h, const QString &path, bool includeIdentity)
{
    h.window->findChild<QAction *>(QStringLiteral("actionBackups"))->trigger();
    AppBackupsWindow *w = h.driver().backupsWindow();
    if (!w)
        return nullptr;
    for (int i = 0; i < w->backupList->topLevelItemCount(); ++i)
        if (w->backupList->topLevelItem(i)->data(0, Qt::UserRole).toString() == path)
            w->backupList->setCurrentItem(w->backupList->topLevelItem(i));
    if (w->backupList->currentItem()->data(0, Qt::UserRole).toString() != path)
        return nullptr;
    w->identityBox->setChecked(includeIdentity);
    w->restoreButton->click();
    return w;
}

// Puts `snapshot` into the connected gun's backup folder as an older backup; returns its path.
inline QString addBackup(WindowHarness &h, const ConfigSnapshot &snapshot)
{
    const QString folder = h.driver().backupStore()->root() + QLatin1Char('/') + gunFolder();
    const QString path = folder + QStringLiteral("/20260101-120000-000-connection.zelta.json");
    return QDir().mkpath(folder) && writeFile(path, snapshot.toJson()) ? path : QString();
}

// The test programs of a connected window whose backups go to a scratch data folder.
class BackupsTestCase : public QObject
{
    Q_OBJECT

protected:
    QTemporaryDir data;
    WindowHarness h;

private slots:
    void initTestCase();
    void init();
    void cleanup();
};

} // namespace BackupsFixture
