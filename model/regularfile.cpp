#include "regularfile.h"

#include <QFileInfo>

namespace RegularFile {

bool readable(const QString &path)
{
    return QFileInfo(path).isFile();
}

bool replaceable(const QString &path)
{
    const QFileInfo info(path);
    // A dangling link would be replaced by a file where the link was: refused like a FIFO.
    return info.isFile() || (!info.exists() && !info.isSymLink());
}

QString refusal(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
        return QStringLiteral("el archivo no existe");
    if (info.isDir())
        return QStringLiteral("es una carpeta, no un archivo");
    return QStringLiteral("no es un archivo común (puede ser una tubería o un dispositivo)");
}

} // namespace RegularFile
