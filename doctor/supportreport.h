#pragma once
// The plain-text report a user may hand to support: what the app and the system are, which
// ports there are, what the connected gun holds. Nothing else is collected and nothing is sent
// anywhere; the user decides what to share.

#include "portverdicts.h"

#include <QString>
#include <QStringList>

namespace SupportReport {

// The section headings, in the order the report has them.
QStringList sections();

// `gunConnected`: the settings model holds a downloaded gun. The diagnostic log is read from
// its file when the log is on.
QString build(const QList<PortFinding> &ports, bool gunConnected);

// The last `count` lines of the diagnostic log file (empty when the log is off).
QStringList logTail(int count = 200);

} // namespace SupportReport
