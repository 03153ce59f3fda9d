#pragma once
// File cases of the disk the tests need (POSIX only):
// - FifoGuard: a FIFO where the user picks a file. Opening one blocks until another program opens
//   its other end; if the code under test does, the guard opens that end after a second, so the
//   test goes on and fails on what it sees (a message missing, the FIFO gone) instead of hanging.
// - FileSizeLimit: no file of this process may grow past a few bytes, as on a full disk (with
//   SIGXFSZ ignored, a write past the limit fails with EFBIG instead of ending the process).
// - SaveTarget: the file a failing save aims at, an old file on a full disk or a FIFO, and
//   whether it came through the failure as it was.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

class FifoGuard
{
public:
    explicit FifoGuard(const QString &path) : fifoPath(path)
    {
        made = mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
        watcher = std::thread([this] {
            std::unique_lock<std::mutex> lock(m);
            if (cv.wait_for(lock, std::chrono::seconds(1), [this] { return finished; }))
                return;
            // O_RDWR never blocks on a FIFO and stands for either end.
            const int fd = ::open(QFile::encodeName(fifoPath).constData(), O_RDWR | O_NONBLOCK);
            opened = fd >= 0;
            // Drain what a writer sends until the test is over, then let go.
            char buffer[4096];
            while (!finished) {
                if (fd >= 0)
                    while (::read(fd, buffer, sizeof buffer) > 0) {
                    }
                cv.wait_for(lock, std::chrono::milliseconds(20));
            }
            if (fd >= 0)
                ::close(fd);
        });
    }
    ~FifoGuard()
    {
        {
            const std::lock_guard<std::mutex> lock(m);
            finished = true;
        }
        cv.notify_all();
        watcher.join();
        QFile::remove(fifoPath);
    }

    bool isValid() const { return made; }
    // The code under test waited on the FIFO for a second (it should never open one).
    bool hadToOpen() const { return opened; }
    // Still a FIFO (nothing replaced it with a file).
    bool stillFifo() const
    {
        struct stat st
        {
        };
        return ::stat(QFile::encodeName(fifoPath).constData(), &st) == 0 && S_ISFIFO(st.st_mode);
    }
    QString path() const { return fifoPath; }

private:
    QString fifoPath;
    bool made = false;
    std::atomic<bool> opened{false};
    bool finished = false;
    std::mutex m;
    std::condition_variable cv;
    std::thread watcher;
};

class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &saved);
        rlimit small = saved;
        small.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &small);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previousHandler);
    }
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

private:
    rlimit saved{};
    void (*previousHandler)(int) = nullptr;
};

class SaveTarget
{
public:
    // An old file at `path` (its folder holds nothing else), or a FIFO when `fifo`.
    SaveTarget(const QString &path, bool fifo) : filePath(path)
    {
        if (fifo) {
            guard = std::make_unique<FifoGuard>(path);
            made = guard->isValid();
            return;
        }
        QFile f(path);
        made = f.open(QIODevice::WriteOnly) && f.write(old) == old.size();
    }
    bool isValid() const { return made; }
    // Runs `save` as on a full disk, or as it is for a FIFO.
    template <typename Save> void fail(Save save)
    {
        std::unique_ptr<FileSizeLimit> full;
        if (!guard)
            full = std::make_unique<FileSizeLimit>(8);
        save();
    }
    // The FIFO was never opened and is still one; the old file is byte for byte as it was and
    // nothing was left beside it.
    bool unchanged() const
    {
        if (guard)
            return !guard->hadToOpen() && guard->stillFifo();
        QFile f(filePath);
        const QFileInfo info(filePath);
        return f.open(QIODevice::ReadOnly) && f.readAll() == old &&
               info.dir().entryList(QDir::Files | QDir::Hidden) == QStringList{info.fileName()};
    }

private:
    const QByteArray old = "lo que había antes\n";
    QString filePath;
    std::unique_ptr<FifoGuard> guard;
    bool made = false;
};
