#include "aimhistory.h"

#include "gunidentity.h"
#include "regularfile.h"
#include "safewriter.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>

namespace {

// A history file is a few kilobytes; anything far larger is not one of ours.
constexpr qint64 kMaxFileBytes = 1 << 20;

QJsonArray point(const QPointF &p)
{
    return QJsonArray{p.x(), p.y()};
}

// A figure of a check as the history keeps it: a percentage of the screen's diagonal (a shot
// can land past the screen, never ten times its size away), or a screen side in pixels.
std::optional<double> bounded(const QJsonValue &v, double highest)
{
    if (!v.isDouble() || !(v.toDouble() >= 0 && v.toDouble() <= highest))
        return std::nullopt;
    return v.toDouble();
}

constexpr double kMaxPercent = 1000;
constexpr double kMaxScreenSide = 65535;

std::optional<AimHistoryEntry> readEntry(const QString &path)
{
    // A FIFO named like a check would block the window.
    if (!RegularFile::readable(path))
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxFileBytes)
        return std::nullopt;
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(file.read(kMaxFileBytes), &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    const QJsonObject o = doc.object();
    const QDateTime when =
        QDateTime::fromString(o.value(QStringLiteral("when")).toString(), Qt::ISODateWithMs);
    const auto mean = bounded(o.value(QStringLiteral("meanErrorPercent")), kMaxPercent);
    const auto worst = bounded(o.value(QStringLiteral("worstErrorPercent")), kMaxPercent);
    const auto spread = bounded(o.value(QStringLiteral("spreadPercent")), kMaxPercent);
    const auto width = bounded(o.value(QStringLiteral("screenWidth")), kMaxScreenSide);
    const auto height = bounded(o.value(QStringLiteral("screenHeight")), kMaxScreenSide);
    // Anything out of bounds is a damaged file, not a check to compare with.
    if (!when.isValid() || !mean || !worst || !spread || !width || !height)
        return std::nullopt;
    AimHistoryEntry entry;
    entry.when = when;
    entry.meanErrorPercent = *mean;
    entry.worstErrorPercent = *worst;
    entry.spreadPercent = *spread;
    entry.screen = QSize(int(*width), int(*height));
    return entry;
}

} // namespace

AimHistory::AimHistory(const QString &gun, int profile)
{
    const QString safe = GunIdentity::historyFolderText(gun);
    const QString gunDir = safe.isEmpty() ? QStringLiteral("pistola") : safe;
    const QString profileDir =
        profile < 0 ? QStringLiteral("sin-perfil") : QStringLiteral("perfil-%1").arg(profile + 1);
    dir = root() + QLatin1Char('/') + gunDir + QLatin1Char('/') + profileDir;
}

QString AimHistory::root()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
           QStringLiteral("/aimcheck");
}

QString AimHistory::folder() const
{
    return dir;
}

std::optional<AimHistoryEntry> AimHistory::latest() const
{
    // File names are UTC time stamps and a counter, so the newest sorts last.
    const QStringList files =
        QDir(dir).entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name | QDir::Reversed);
    for (const QString &name : files)
        if (auto entry = readEntry(dir + QLatin1Char('/') + name))
            return entry;
    return std::nullopt;
}

bool AimHistory::add(const AimResult &result, const QDateTime &when)
{
    if (!QDir().mkpath(dir))
        return false;
    QJsonArray targets;
    for (const AimTargetResult &t : result.targets) {
        QJsonArray shots;
        for (const QPointF &s : t.shots)
            shots.append(point(s));
        targets.append(QJsonObject{{QStringLiteral("target"), point(t.target)},
                                   {QStringLiteral("shots"), shots}});
    }
    const QDateTime utc = when.toUTC();
    const QJsonObject o{
        {QStringLiteral("when"), utc.toString(Qt::ISODateWithMs)},
        {QStringLiteral("screenWidth"), result.screen.width()},
        {QStringLiteral("screenHeight"), result.screen.height()},
        {QStringLiteral("meanErrorPercent"), result.meanErrorPercent},
        {QStringLiteral("worstErrorPercent"), result.worstErrorPercent},
        {QStringLiteral("spreadPercent"), result.spreadPercent},
        {QStringLiteral("offset"), point(result.offset)},
        {QStringLiteral("targets"), targets},
    };
    // Two checks within one millisecond (or a clock set back) keep both files.
    const QString stamp =
        dir + QLatin1Char('/') + utc.toString(QStringLiteral("yyyyMMdd-HHmmsszzz"));
    QString path;
    for (int n = 0; n < 100 && (path.isEmpty() || QFile::exists(path)); ++n)
        path = stamp + QStringLiteral("-%1.json").arg(n, 2, 10, QLatin1Char('0'));
    return SafeWriter::write(path, QJsonDocument(o).toJson(QJsonDocument::Indented));
}
