/*
 * Keeps small pieces of state between runs, a last folder for each kind of file and a window size,
 * in Qt's QSettings. Each access builds a default QSettings, so the application's organization and
 * application names must be set before the first call.
 */
#include "appmemory.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace {

// These strings are the stored names: changing one orphans the folder users already have saved
// under it.
QString key(AppMemory::Folder kind)
{
    switch (kind) {
    case AppMemory::Folder::Configuration:
        return QStringLiteral("folders/configuration");
    case AppMemory::Folder::Layout:
        return QStringLiteral("folders/layout");
    case AppMemory::Folder::Firmware:
        return QStringLiteral("folders/firmware");
    case AppMemory::Folder::Report:
        return QStringLiteral("folders/report");
    case AppMemory::Folder::AimCheck:
        return QStringLiteral("folders/aimcheck");
    }
    return QStringLiteral("folders/other");
}

const QString kWindowSize = QStringLiteral("window/size");

} // namespace

QString AppMemory::folder(Folder kind, const QString &fallback)
{
    const QString kept = QSettings().value(key(kind)).toString();
    // A folder since removed, or a USB stick no longer there, falls back.
    if (!kept.isEmpty() && QFileInfo(kept).isDir())
        return kept;
    return fallback;
}

QString AppMemory::fileIn(Folder kind, const QString &fallbackFolder, const QString &fileName)
{
    return QDir(folder(kind, fallbackFolder)).filePath(fileName);
}

void AppMemory::rememberFileFolder(Folder kind, const QString &filePath)
{
    if (filePath.isEmpty())
        return;
    const QFileInfo info(filePath);
    // A picked directory is stored itself, a file by its parent: "/a/b.uf2" stores "/a".
    QSettings().setValue(key(kind), info.isDir() ? info.absoluteFilePath() : info.absolutePath());
}

QSize AppMemory::windowSize()
{
    const QSize size = QSettings().value(kWindowSize).toSize();
    // A missing entry converts to an invalid QSize, which callers can test with isValid().
    return size.isValid() ? size : QSize();
}

void AppMemory::rememberWindowSize(const QSize &size)
{
    if (size.isValid())
        QSettings().setValue(kWindowSize, size);
}
