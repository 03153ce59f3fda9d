#include "filesync.h"

#include <QFileInfo>

#if defined(Q_OS_WIN)
#include <io.h>
#elif defined(Q_OS_UNIX)
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace FileSync {

#if defined(Q_OS_UNIX)
namespace {
QString systemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

// A new file's name lives in its folder: that must reach the drive too.
bool syncFolder(const QString &path, QString *error)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY);
    if (fd < 0)
        return true; // a folder that cannot be opened for reading cannot be synced either
    const int done = ::fsync(fd);
    const int saved = errno;
    ::close(fd);
    // Some file systems (and some FUSE drives) do not sync folders: the file's sync stands.
    if (done == 0 || saved == EINVAL || saved == ENOTSUP)
        return true;
    errno = saved;
    *error = systemError();
    return false;
}
} // namespace
#endif

bool toDevice(QFile &file, QString *error)
{
    if (!file.flush()) {
        *error = file.errorString();
        return false;
    }
#if defined(Q_OS_WIN)
    if (_commit(file.handle()) != 0) {
        *error = QStringLiteral("no se pudo terminar de escribir en la unidad");
        return false;
    }
    return true;
#elif defined(Q_OS_UNIX)
    if (::fsync(file.handle()) != 0) {
        *error = systemError();
        return false;
    }
    return syncFolder(QFileInfo(file.fileName()).absolutePath(), error);
#else
    return true;
#endif
}

} // namespace FileSync
