/*
 * Translates faults to their text names and back through one table that the three functions scan
 * from top to bottom. A fault without a row here has no name, cannot be chosen by name and is
 * missing from the list, so a new enumerator needs its row as well.
 */
#include "simfaults.h"

namespace {
struct Named
{
    SimFault fault;
    const char *name;
};

const Named names[] = {
    {SimFault::None, "none"},
    {SimFault::NoReply, "no-reply"},
    {SimFault::MalformedDock, "malformed-dock"},
    {SimFault::AbortMidBatch, "abort-mid-batch"},
    {SimFault::StallMidRecord, "stall-mid-record"},
    {SimFault::StallBetweenRecords, "stall-between-records"},
    {SimFault::WrongEcho, "wrong-echo"},
    {SimFault::SplitWrites, "split-writes"},
    {SimFault::Vanish, "vanish"},
    {SimFault::CrossReply, "cross-reply"},
    {SimFault::NoUploadAck, "no-upload-ack"},
    {SimFault::NoSaveConfirm, "no-save-confirm"},
    {SimFault::Hostile, "hostile"},
    {SimFault::LiveFirst, "live-first"},
    {SimFault::EndlessBatch, "endless-batch"},
    {SimFault::Trickle, "trickle"},
};
} // namespace

QString simFaultName(SimFault f)
{
    for (const Named &n : names) {
        if (n.fault == f)
            return QString::fromLatin1(n.name);
    }
    return QString();
}

bool simFaultFromName(const QString &name, SimFault *out)
{
    for (const Named &n : names) {
        if (name.compare(QLatin1String(n.name), Qt::CaseInsensitive) == 0) {
            *out = n.fault;
            return true;
        }
    }
    // `*out` keeps its old value here, so only a true result makes it worth reading.
    return false;
}

QStringList simFaultNames()
{
    QStringList list;
    for (const Named &n : names)
        list.append(QString::fromLatin1(n.name));
    return list;
}
