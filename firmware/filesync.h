#pragma once
// Makes what was written to a file reach its device before anyone is told it is there: a
// flushed file may still sit in the system's cache, and a drive mounted without `sync` (the
// usual way for a USB drive) writes it back when it pleases. The platform's call behind one
// function each: fsync of the file and of its folder (POSIX), _commit of the file (Windows).

#include <QFile>
#include <QString>

namespace FileSync {

// Syncs what was written to the open `file`; false with the system's reason.
bool toDevice(QFile &file, QString *error);
// Syncs the folder at `path`, where a new file's name lives (POSIX; elsewhere the file's own
// sync covers it); false with the system's reason.
bool folderToDevice(const QString &path, QString *error);

} // namespace FileSync
