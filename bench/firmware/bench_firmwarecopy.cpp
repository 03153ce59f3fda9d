// bench_firmwarecopy [MiB] [rounds]: the update's copy step (the file looked at again to see
// that it is the one checked, then the checked bytes written and synced in chunks from the event
// loop) against plain copies of the same file into the same folder: a read/write loop with a
// 1 MiB buffer synced once at the end (the floor: a copy that is on the drive when it is done),
// and, unsynced, that loop and QFile::copy as a file manager leaves them in the cache. Prints
// the median speed of each; the ratio is against the synced plain copy.
#include "filesync.h"
#include "firmwarecopy.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// As the update does it: the source looked at again, then the chunked copy.
qint64 flowCopyNs(const QString &source, const QByteArray &checked, const QString &target)
{
    const FirmwareCopy::Stamp stamp = FirmwareCopy::stampOf(source);
    QElapsedTimer t;
    t.start();
    if (FirmwareCopy::compareSource(source, stamp) != FirmwareCopy::Source::Same)
        return -1;
    FirmwareCopy copy;
    QEventLoop loop;
    FirmwareCopy::Result result = FirmwareCopy::Result::WriteError;
    QObject::connect(&copy, &FirmwareCopy::finished, [&](FirmwareCopy::Result r) {
        result = r;
        loop.quit();
    });
    copy.start(checked, target, [] { return true; });
    loop.exec();
    return result == FirmwareCopy::Result::Done ? t.nsecsElapsed() : -1;
}

qint64 qfileCopyNs(const QString &source, const QString &target)
{
    QElapsedTimer t;
    t.start();
    return QFile::copy(source, target) ? t.nsecsElapsed() : -1;
}

qint64 loopCopyNs(const QString &source, const QString &target, bool synced)
{
    QElapsedTimer t;
    t.start();
    QFile in(source);
    QFile out(target);
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly))
        return -1;
    QByteArray buffer(1024 * 1024, Qt::Uninitialized);
    for (;;) {
        const qint64 n = in.read(buffer.data(), buffer.size());
        if (n < 0)
            return -1;
        if (n == 0)
            break;
        if (out.write(buffer.constData(), n) != n)
            return -1;
    }
    QString error;
    if (synced && (!FileSync::toDevice(out, &error) ||
                   !FileSync::folderToDevice(QFileInfo(target).absolutePath(), &error)))
        return -1;
    out.close();
    return out.error() == QFileDevice::NoError ? t.nsecsElapsed() : -1;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int mib = argc > 1 ? qMax(1, atoi(argv[1])) : 4;
    const int rounds = argc > 2 ? qMax(1, atoi(argv[2])) : 15;
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("source.uf2"));
    const QString drive = dir.filePath(QStringLiteral("RPI-RP2"));
    QDir().mkpath(drive);
    QByteArray bytes(mib * 1024 * 1024, Qt::Uninitialized);
    QRandomGenerator gen(1);
    gen.fillRange(reinterpret_cast<quint32 *>(bytes.data()), bytes.size() / 4);
    QFile out(source);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size())
        return 1;
    out.close();

    std::vector<double> flow, qfile, loop, syncedLoop;
    const double mb = double(bytes.size()) / 1e6;
    const auto speed = [mb](qint64 ns) {
        return mb / (double(ns) / 1e9);
    };
    for (int r = 0; r < rounds; ++r) {
        // Interleaved, so that the disk's and the cache's moods fall on all of them alike.
        const QString a = QDir(drive).filePath(QStringLiteral("flow.uf2"));
        const QString b = QDir(drive).filePath(QStringLiteral("qfile.uf2"));
        const QString c = QDir(drive).filePath(QStringLiteral("loop.uf2"));
        const QString d = QDir(drive).filePath(QStringLiteral("synced.uf2"));
        const qint64 f = flowCopyNs(source, bytes, a);
        const qint64 q = qfileCopyNs(source, b);
        const qint64 l = loopCopyNs(source, c, false);
        const qint64 s = loopCopyNs(source, d, true);
        for (const QString &path : {a, b, c, d})
            QFile::remove(path);
        if (f <= 0 || q <= 0 || l <= 0 || s <= 0)
            return 1;
        flow.push_back(speed(f));
        qfile.push_back(speed(q));
        loop.push_back(speed(l));
        syncedLoop.push_back(speed(s));
    }
    const double f = median(flow);
    const double sl = median(syncedLoop);
    std::printf("firmware_copy_%dMiB: %.0f MB/s (%.2f x)\n", mib, f, f / sl);
    std::printf("plain_synced_copy_%dMiB: %.0f MB/s\n", mib, sl);
    std::printf("plain_qfile_copy_%dMiB (unsynced): %.0f MB/s\n", mib, median(qfile));
    std::printf("plain_loop_copy_%dMiB (unsynced): %.0f MB/s\n", mib, median(loop));
    return 0;
}
