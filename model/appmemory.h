#pragma once

#include <QSize>
#include <QString>

// What the app remembers between runs, in the user's configuration folder (on Linux
// ~/.config/Corvanta/<app>.conf): the folder each kind of file was last picked in, and the
// main window's size. The gun's own settings are never kept here: the gun stores them.
namespace AppMemory {

enum class Folder
{
    Configuration, // .zelta.json files
    Layout,        // custom layout files
    Firmware,      // .uf2 files
    Report,        // support reports
    AimCheck,      // the aim check's picture and data
};

// The folder last used for `kind` while it still exists; `fallback` otherwise.
QString folder(Folder kind, const QString &fallback);
// `fileName` in that folder: the starting path of a save dialog.
QString fileIn(Folder kind, const QString &fallbackFolder, const QString &fileName);
// Remembers the folder that holds `filePath` (nothing for an empty path: a cancelled dialog).
void rememberFileFolder(Folder kind, const QString &filePath);

// The main window's size when it last closed; empty when none was kept.
QSize windowSize();
void rememberWindowSize(const QSize &size);

} // namespace AppMemory
