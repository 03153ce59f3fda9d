#include "filesync.h"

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
} // namespace
#endif

bool folderToDevice(const QString &path, QString *error)
{
#if defined(Q_OS_UNIX)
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
#else
    Q_UNUSED(path)
    Q_UNUSED(error)
    return true;
#endif
}

bool toDevice(QFile &file, QString *error)
{
    if (!file.flush()) {
        *error = file.errorString();
        return false;
    }
    // A device without a descriptor of its own has nothing more to sync than the flush did.
    if (file.handle() < 0)
        return true;
#if defined(Q_OS_WIN)
    // Qt hands out a C runtime descriptor for its native handle: _commit flushes that handle.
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
    return true;
#else
    return true;
#endif
}

} // namespace FileSync
