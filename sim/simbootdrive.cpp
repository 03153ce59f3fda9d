/*
 * Plays a board's bootloader drive with an ordinary folder that a timer polls. show() writes the
 * info file and starts the timer; scan() reads the .uf2 files until one holds a complete image,
 * removes the folder and emits what the image says of itself. A non-empty folder path is what
 * marks the drive as shown, and the destructor hides it too.
 */
#include "simbootdrive.h"

#include "simuf2.h"

#include <QDir>
#include <QFile>
#include <QTimer>

namespace {
constexpr int ScanMs = 20;
} // namespace

SimBootDrive::SimBootDrive(QObject *parent) : QObject(parent)
{
    timer = new QTimer(this);
    timer->setInterval(ScanMs);
    connect(timer, &QTimer::timeout, this, &SimBootDrive::scan);
}

SimBootDrive::~SimBootDrive()
{
    hide();
}

QString SimBootDrive::labelOf(const QByteArray &board)
{
    if (board.contains("esp32"))
        return QStringLiteral("S3BOOT");
    // Tested before the fallback, which gives every other board, unknown ones included, the
    // RPI-RP2 label. infoOf() makes the same choices and has to be changed along with this.
    if (board.startsWith("rpipico2") || board.contains("rp2350"))
        return QStringLiteral("RP2350");
    return QStringLiteral("RPI-RP2");
}

QByteArray SimBootDrive::infoOf(const QByteArray &board)
{
    if (board.contains("esp32"))
        return "TinyUF2 Bootloader 0.18.2\r\nModel: ESP32-S3 DevKitC-1\r\nBoard-ID: "
               "ESP32-S3-DevKitC-1\r\n";
    if (board.startsWith("rpipico2") || board.contains("rp2350"))
        return "UF2 Bootloader v1.0\r\nModel: Raspberry Pi RP2350\r\nBoard-ID: RP2350\r\n";
    return "UF2 Bootloader v3.0\r\nModel: Raspberry Pi RP2\r\nBoard-ID: RPI-RP2\r\n";
}

bool SimBootDrive::show(const QString &mediaFolder, const QByteArray &board, QString *error)
{
    // An earlier drive goes first: its label may differ, and its path is lost once folder is
    // overwritten.
    hide();
    boardId = board;
    const QString dir = QDir(mediaFolder).filePath(labelOf(board));
    QDir().mkpath(dir);
    QFile info(QDir(dir).filePath(QStringLiteral("INFO_UF2.TXT")));
    if (!info.open(QIODevice::WriteOnly | QIODevice::Truncate) || info.write(infoOf(board)) < 0) {
        if (error)
            *error = info.errorString();
        return false;
    }
    info.close();
    // Set once the info file is written, so a failed show() leaves shown() false.
    folder = dir;
    emit note(QStringLiteral("bootloader drive at %1").arg(folder));
    timer->start();
    return true;
}

void SimBootDrive::hide()
{
    timer->stop();
    if (folder.isEmpty())
        return;
    QDir(folder).removeRecursively();
    folder.clear();
}

void SimBootDrive::scan()
{
    if (folder.isEmpty())
        return;
    const QList<quint32> families = SimUf2::familiesOf(boardId);
    const QStringList files =
        QDir(folder).entryList({QStringLiteral("*.uf2"), QStringLiteral("*.UF2")}, QDir::Files);
    for (const QString &name : files) {
        QFile f(QDir(folder).filePath(name));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const SimUf2::Image image = SimUf2::read(f.readAll(), families);
        if (!image.complete)
            continue; // still coming in, or nothing of this chip: a bootloader waits
        const QByteArray version = SimUf2::marker(image.flash, "ZELTA_FW_VERSION=");
        const QByteArray board = SimUf2::marker(image.flash, "ZELTA_FW_BOARD=");
        emit note(QStringLiteral("flashed %1 blocks from %2").arg(image.received).arg(name));
        // Hidden before the signal, so a listener finds the drive gone and may call show() again
        // without its new folder being removed here.
        hide();
        emit flashed(version, board);
        return;
    }
}
