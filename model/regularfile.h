#pragma once
// Only regular files are read or replaced. Opening a FIFO blocks until another program opens
// its other end (for ever, when none does), and a device or a folder is never a file the user
// meant: every file the user picks, and every file the app rewrites, goes through this check
// before it is opened.

#include <QString>

namespace RegularFile {

// `path` names a regular file (a link to one counts): safe to open for reading.
bool readable(const QString &path);
// `path` names nothing yet, or a regular file: safe to replace.
bool replaceable(const QString &path);
// The Spanish reason shown when `path` was refused by either check.
QString refusal(const QString &path);

} // namespace RegularFile
