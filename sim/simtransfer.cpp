// SimEngine: the dock line, the record batches of a download, and the upload.

#include "simengine.h"

#include "simhostile.h"
#include "simkeys.h"
#include "simrecords.h"

#include <QString>

namespace {
QString hex(quint8 b)
{
    return QStringLiteral("%1").arg(b, 2, 16, QLatin1Char('0'));
}

// A wrong echo still has the right length: it is the content the app must check.
QByteArray corrupt(QByteArray echo)
{
    if (!echo.isEmpty())
        echo[echo.size() - 1] = char(quint8(echo[echo.size() - 1]) ^ 0x5A);
    return echo;
}
// Under WrongEcho the first `count` echoes (all of them for 0) come back corrupted.
QByteArray wrongEcho(SimFaultSpec *f, const QByteArray &echo)
{
    if (!f || (f->count > 0 && f->seen >= f->count))
        return echo;
    ++f->seen;
    return corrupt(echo);
}
} // namespace

void SimEngine::dock()
{
    // A new session starts from what is stored: what the last one uploaded without saving
    // is gone, as with a gun that only keeps what it was told to save.
    working = stored;
    isDocked = true;
    note(QStringLiteral("docked"));
    const QByteArray sep(1, SimWire::FieldSep);
    QByteArray line = working.version + sep + working.board;
    if (!fault(SimFault::MalformedDock, SimCmd::Dock)) {
        // The identity goes out raw: its bytes may well include 0x0A or 0xFE.
        line += sep + working.usbIdentity();
        if (working.cameraFailed)
            line += sep + SimWire::CameraFailed;
    }
    if (vanishes(SimCmd::Dock))
        return;
    reply(line + SimWire::LineEnd);
}

void SimEngine::startBatch(quint8 cmd)
{
    note(QStringLiteral("sending batch %1").arg(hex(cmd)));
    batchState = Batch();
    batchState.active = true;
    batchState.cmd = cmd;
    batchState.records = SimRecords::batch(cmd, working);
    sendNextRecord();
}

void SimEngine::sendNextRecord()
{
    Batch &b = batchState;
    const int i = b.next;
    const auto at = [&](SimFault kind) {
        const SimFaultSpec *f = fault(kind, b.cmd);
        return f && f->count == i;
    };
    if (at(SimFault::Vanish)) {
        b.active = false;
        hangUp();
        return;
    }
    if (i >= b.records.size() && fault(SimFault::EndlessBatch, b.cmd) && !b.records.isEmpty()) {
        b.next = 0;
        sendNextRecord();
        return;
    }
    if (i >= b.records.size()) {
        b.active = false;
        reply(QByteArray(1, SimWire::FieldSep));
        return;
    }
    if (at(SimFault::AbortMidBatch)) {
        b.active = false;
        note(QStringLiteral("aborting batch %1 at record %2").arg(hex(b.cmd)).arg(i));
        out(QByteArray(1, SimWire::Abort));
        return;
    }
    if (at(SimFault::StallBetweenRecords)) {
        b.active = false;
        note(QStringLiteral("falling silent in batch %1 after %2 records").arg(hex(b.cmd)).arg(i));
        return;
    }
    const QByteArray &rec = b.records[i];
    if (at(SimFault::StallMidRecord)) {
        b.active = false;
        note(QStringLiteral("stalling inside record %1 of batch %2").arg(i).arg(hex(b.cmd)));
        out(rec.left(rec.indexOf('\0') + 1));
        return;
    }
    b.expected = rec;
    b.next = i + 1;
    liveFirst(b.cmd);
    if (const SimFaultSpec *trickle = fault(SimFault::Trickle, b.cmd)) {
        for (int k = 0; k < rec.size(); ++k)
            outbox.append({rec.mid(k, 1), trickle->count, false});
    } else if (hostile) {
        out(hostile->flood());
        out(hostile->record(rec));
    } else {
        out(rec);
    }
}

bool SimEngine::takeEcho()
{
    const int want = int(batchState.expected.size());
    // A hostile gun does not count: whatever came is taken as the echo.
    if (in.size() < want && !hostile)
        return false;
    in.remove(0, qMin(want, int(in.size())));
    sendNextRecord();
    return true;
}

void SimEngine::beginUpload()
{
    note(QStringLiteral("upload begins"));
    if (vanishes(SimCmd::BeginUpload))
        return;
    // Some answer comes, but without the 0xAA the app looks for.
    if (fault(SimFault::NoUploadAck, SimCmd::BeginUpload))
        reply(QByteArrayLiteral("Ready\r\n"));
    else
        reply(QByteArray(1, char(SimCmd::BeginUpload)));
}

bool SimEngine::put(quint8 cmd)
{
    SimRecords::Put rec;
    switch (SimRecords::parsePut(in, &rec)) {
    case SimRecords::Parse::Incomplete:
        return false;
    case SimRecords::Parse::Bad:
        in.remove(0, 1);
        return true;
    case SimRecords::Parse::Ok:
        break;
    }
    QByteArray echo = in.mid(1, rec.size);
    in.remove(0, rec.size + 1);
    if (vanishes(cmd))
        return true;
    if (fault(SimFault::NoReply, cmd) || crossReply(cmd))
        return true;
    if (!SimRecords::apply(cmd, rec, &working))
        note(QStringLiteral("upload record %1 \"%2\" not stored")
                 .arg(hex(cmd), QString::fromLatin1(rec.key)));
    reply(wrongEcho(fault(SimFault::WrongEcho, cmd), echo));
    return true;
}

bool SimEngine::putUsbId()
{
    const int size = 1 + SimWire::UsbIdBytes;
    if (in.size() < size)
        return false;
    QByteArray echo = in.mid(1, SimWire::UsbIdBytes);
    in.remove(0, size);
    if (vanishes(SimCmd::PutUsbId))
        return true;
    if (fault(SimFault::NoReply, SimCmd::PutUsbId) || crossReply(SimCmd::PutUsbId))
        return true;
    working.setUsbIdentity(echo);
    reply(wrongEcho(fault(SimFault::WrongEcho, SimCmd::PutUsbId), echo));
    return true;
}

void SimEngine::save()
{
    if (vanishes(SimCmd::Save))
        return;
    if (fault(SimFault::NoSaveConfirm, SimCmd::Save)) {
        note(QStringLiteral("save refused"));
        reply(QByteArray::fromHex("fc00"));
        return;
    }
    stored = working;
    ++commits;
    note(QStringLiteral("settings committed"));
    reply(QByteArray::fromHex("fc01"));
}
