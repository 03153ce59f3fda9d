#pragma once
// Named faults the substitute gun can be told to show, for tests and for trying the app.

#include <QList>
#include <QString>
#include <QStringList>

enum class SimFault
{
    None,
    NoReply,             // ignore `command` (0: every command)
    MalformedDock,       // dock line with fewer than three fields
    AbortMidBatch,       // 0xFA in place of record `count` of batch `command` (0: any)
    StallMidRecord,      // record `count` of batch `command` stops after its key
    StallBetweenRecords, // batch `command` falls silent after `count` records, no 0xFE
    WrongEcho,           // the first `count` upload echoes (of `command`) are corrupted; 0: all
    SplitWrites,         // every reply goes out in 1-byte writes
    Vanish,              // the pty closes at the `count`-th `command` (counted from 0); for a
                         // read command: after `count` of its records
    CrossReply,          // `command` (0: any) is answered with another command's reply
    NoUploadAck,         // CmdBeginUpload is never answered with 0xAA (only the echo)
    NoSaveConfirm,       // CmdSave is answered with FC 00
    Hostile,             // seeded random and mutated bytes (seed in `count`)
    LiveFirst,           // every answer to `command` (0: any) comes after a button press (of
                         // button 3) and a stick reading (x 0x123, y 0x456)
    EndlessBatch,        // batch `command` never ends: after its last record it starts over
    Trickle,             // the records of batch `command` go out one byte every `count` ms
};

struct SimFaultSpec
{
    SimFault kind = SimFault::None;
    quint8 command = 0; // the command the fault waits for; 0 = any
    int count = 0;      // records or replies before it strikes, or how many times
    quint32 seed = 0;   // Hostile only
    int seen = 0;       // kept by the engine: how often it struck
};

QString simFaultName(SimFault f);
// Accepts the names of simFaultNames() (case-insensitive); false for an unknown name.
bool simFaultFromName(const QString &name, SimFault *out);
QStringList simFaultNames();
