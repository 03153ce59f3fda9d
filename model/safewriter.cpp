/*
 * Checks the target, writes the bytes through QSaveFile and commits. Each failing step returns
 * false through one helper, which fills in the reason only if the caller passed a pointer.
 */
#include "safewriter.h"

#include "regularfile.h"

#include <QSaveFile>

namespace SafeWriter {

bool write(const QString &path, const QByteArray &bytes, QString *reason)
{
    const auto refuse = [reason](const QString &why) {
        if (reason)
            *reason = why;
        return false;
    };
    if (!RegularFile::replaceable(path))
        return refuse(RegularFile::refusal(path));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return refuse(QStringLiteral("no se pudo crear el archivo (%1)").arg(file.errorString()));
    // A short count is how a full disk or a file-size limit shows in an unbuffered write.
    if (file.write(bytes) != bytes.size()) {
        // Read before cancelWriting(), so the message describes the failed write.
        const QString why = file.errorString();
        file.cancelWriting();
        return refuse(
            QStringLiteral("no hay lugar en el disco o no se pudo escribir (%1)").arg(why));
    }
    // Until this succeeds the target is untouched; without a commit QSaveFile discards its
    // temporary file.
    if (!file.commit())
        return refuse(
            QStringLiteral("no se pudo terminar de escribir (%1)").arg(file.errorString()));
    return true;
}

} // namespace SafeWriter
