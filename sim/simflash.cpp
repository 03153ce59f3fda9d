// SimEngine: what a new firmware does to the gun when it comes in through the bootloader.
#include "simengine.h"

#include <QString>

void SimEngine::flashFirmware(const QByteArray &version, const QByteArray &board, bool wiped)
{
    if (!version.isEmpty())
        stored.version = version;
    if (!board.isEmpty())
        stored.board = board;
    note(QStringLiteral("firmware %1 flashed").arg(QString::fromLatin1(stored.version)));
    if (wiped)
        wipe(); // its report goes nowhere: the gun is rebooting
    powerCycle();
}
