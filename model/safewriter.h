#pragma once
// The one way the app writes a file: complete or not at all. The bytes go to a temporary file
// beside the target, which replaces the target only once every byte is on the disk, so a
// failure (a full disk, a read-only folder, a file-size limit) leaves the old file
// byte-identical and nothing half-written beside it.
//
// Unbuffered on purpose: QSaveFile buffers small writes, and Qt 6.4 does not report the failed
// flush of that buffer from commit(), so a full disk would leave an empty file and "success".

#include <QByteArray>
#include <QString>

namespace SafeWriter {

// Writes `bytes` as the whole content of `path`. Refuses anything but a regular file (or a
// name that does not exist yet). On failure returns false and puts a Spanish reason, ready to
// follow a colon in a message, into *reason.
bool write(const QString &path, const QByteArray &bytes, QString *reason = nullptr);

} // namespace SafeWriter
