#pragma once
// Copies bytes into a file in chunks from the event loop, so that the window stays alive and
// shows its progress while a firmware goes onto the bootloader drive. Between chunks it looks
// whether the drive is still there; every chunk is synced to the drive before it counts, so
// the copy is done only once the whole file is on the drive.

#include <QByteArray>
#include <QDateTime>
#include <QFile>
#include <QObject>
#include <QString>

#include <functional>

class FirmwareCopy : public QObject
{
    Q_OBJECT

public:
    enum class Result
    {
        Done,
        NoSpace,
        WriteError,
        DriveGone,
    };
    Q_ENUM(Result)

    enum class Source
    {
        Same,
        Changed,
        Gone,
    };

    // What the file looked like when it was checked. The copy writes the bytes that were
    // checked, never the file as it is now; a file whose size or time changed since is refused,
    // so that the user gets the firmware they confirmed or a clear no.
    struct Stamp
    {
        qint64 size = -1;
        QDateTime modified;
    };
    static Stamp stampOf(const QString &path);
    static Source compareSource(const QString &path, const Stamp &checked);

    // The chunk written and synced per turn of the event loop: large enough to keep the copy
    // about as fast as a plain one, small enough that a slow USB drive (a bootloader writing
    // its flash takes a few hundred KiB a second) holds the window a fraction of a second.
    static constexpr int defaultChunkBytes = 64 * 1024;

    explicit FirmwareCopy(QObject *parent = nullptr);

    // Starts writing `data` to `target`; `driveThere` is asked between chunks.
    void start(const QByteArray &data, const QString &target, std::function<bool()> driveThere);
    void setChunkBytes(int bytes) { chunkBytes = qMax(512, bytes); }
    // How the written file is made to reach the drive (FileSync::toDevice unless replaced):
    // false with a reason fails the copy.
    using Sync = std::function<bool(QFile &file, QString *error)>;
    void setSync(Sync s) { sync = std::move(s); }
    QString errorText() const { return error; }

signals:
    void progress(qint64 written, qint64 total);
    void finished(FirmwareCopy::Result result);

private:
    void writeChunk();
    void finish(Result result, const QString &text = QString());

    QByteArray bytes;
    QFile file;
    std::function<bool()> driveCheck;
    Sync sync;
    qint64 written = 0;
    int chunkBytes = defaultChunkBytes;
    QString error;
};
