#include "backupnames.h"

#include "configsnapshot.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <algorithm>
#include <functional>
#include <limits>

namespace BackupNames {

namespace {

const QString stampFormat = QStringLiteral("yyyyMMdd-HHmmss-zzz");
constexpr int stampLength = 19;
const QString keepMark = QStringLiteral("-keep");

const QRegularExpression &pattern()
{
    static const QRegularExpression re(
        QStringLiteral(R"(^\d{8}-\d{6}-\d{3}-(connection|save|file|other)(-[0-9a-f]{8})?)"
                       R"((-keep)?\.zelta\.json$)"));
    return re;
}

// The time a name of ours starts with, in ms since the epoch; -1 when it is not a valid time.
qint64 stampMs(const QString &name)
{
    const QString s = name.left(stampLength);
    // "20261230-090000-000" as ISO 8601 in UTC.
    const QString iso = QStringLiteral("%1-%2-%3T%4:%5:%6.%7Z")
                            .arg(s.mid(0, 4), s.mid(4, 2), s.mid(6, 2), s.mid(9, 2), s.mid(11, 2),
                                 s.mid(13, 2), s.mid(16, 3));
    const QDateTime t = QDateTime::fromString(iso, Qt::ISODateWithMs);
    return t.isValid() ? t.toMSecsSinceEpoch() : -1;
}

QString suffixText()
{
    return QString::fromLatin1(ConfigSnapshot::fileSuffix);
}

} // namespace

bool isBackup(const QString &name)
{
    return pattern().match(name).hasMatch();
}

bool isKept(const QString &name)
{
    return name.endsWith(keepMark + suffixText());
}

bool listAtMost(const QString &folder, int most, QStringList *names)
{
    names->clear();
    // QDir::Files without QDir::System leaves FIFOs, sockets and devices out. An iterator rather
    // than QDir::entryList: no sorting of its own, and it can stop early.
    QDirIterator it(folder, {QLatin1Char('*') + suffixText()}, QDir::Files);
    while (it.hasNext()) {
        it.next();
        const QString name = it.fileName();
        if (!isBackup(name))
            continue;
        if (names->size() >= most) {
            names->clear();
            return false;
        }
        names->append(name);
    }
    std::sort(names->begin(), names->end(), std::greater<QString>());
    return true;
}

QStringList list(const QString &folder)
{
    QStringList names;
    listAtMost(folder, std::numeric_limits<int>::max(), &names);
    return names;
}

QString make(qint64 takenMs, const QString &newest, const QString &originKey, bool keep)
{
    // The last time the format can write (a newest backup dated 9999 keeps that time).
    static const qint64 lastMs =
        QDateTime::fromString(QStringLiteral("9999-12-31T23:59:59.999Z"), Qt::ISODateWithMs)
            .toMSecsSinceEpoch();
    const qint64 after = newest.isEmpty() ? -1 : stampMs(newest);
    qint64 ms = takenMs;
    if (after >= 0 && ms <= after)
        ms = std::min(after + 1, lastMs);
    ms = std::clamp<qint64>(ms, 0, lastMs);
    const QString token =
        QStringLiteral("%1").arg(QRandomGenerator::system()->generate(), 8, 16, QLatin1Char('0'));
    return QDateTime::fromMSecsSinceEpoch(ms).toUTC().toString(stampFormat) + QLatin1Char('-') +
           originKey + QLatin1Char('-') + token + (keep ? keepMark : QString()) + suffixText();
}

QString kept(const QString &name)
{
    if (isKept(name))
        return name;
    QString out = name;
    out.insert(out.size() - suffixText().size(), keepMark);
    return out;
}

} // namespace BackupNames
