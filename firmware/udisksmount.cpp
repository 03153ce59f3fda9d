#include "udisksmount.h"

#ifdef ZELTA_HAVE_DBUS
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QMap>
#include <QVariantMap>
#endif

namespace UDisksMount {

#ifdef ZELTA_HAVE_DBUS
namespace {
const char kService[] = "org.freedesktop.UDisks2";
const char kBlock[] = "org.freedesktop.UDisks2.Block";
const char kFilesystem[] = "org.freedesktop.UDisks2.Filesystem";
// A call that does not answer in this time is taken as no answer: the window waits for it.
constexpr int callMs = 5000;

using Interfaces = QMap<QString, QVariantMap>;
using Objects = QMap<QDBusObjectPath, Interfaces>;

// MountPoints is an array of byte strings; a mounted file system has at least one.
bool mounted(const QVariant &points)
{
    // A nested D-Bus array normally arrives still packed as a QDBusArgument and has to be
    // unpacked. A missing property is an invalid QVariant, gives an empty list here and so counts
    // as not mounted.
    if (!points.canConvert<QDBusArgument>())
        return !points.toList().isEmpty();
    const QDBusArgument arg = points.value<QDBusArgument>();
    QList<QByteArray> list;
    arg >> list;
    return !list.isEmpty();
}

bool wanted(const QString &label, const QStringList &labels)
{
    // Without a list any label ending in BOOT will do: "XYZBOOT" and "xyzboot" match, "BOOT1" does
    // not. With a list the whole label must match, ignoring case.
    if (labels.isEmpty())
        return label.endsWith(QLatin1String("BOOT"), Qt::CaseInsensitive);
    return labels.contains(label, Qt::CaseInsensitive);
}
} // namespace

QStringList mountBootDrives(const QDBusConnection &bus, const QStringList &labels, QString *reason)
{
    qDBusRegisterMetaType<Interfaces>();
    qDBusRegisterMetaType<Objects>();
    if (!bus.isConnected())
        return {};
    QDBusMessage list = QDBusMessage::createMethodCall(
        QString::fromLatin1(kService), QStringLiteral("/org/freedesktop/UDisks2"),
        QStringLiteral("org.freedesktop.DBus.ObjectManager"), QStringLiteral("GetManagedObjects"));
    // Blocks for up to 5 seconds, and each Mount call below may add as many: with three matching
    // drives the worst case is 20 seconds.
    const QDBusMessage reply = bus.call(list, QDBus::Block, callMs);
    // A service that does not answer in time is not asked again (see the flow's retries).
    if (reply.type() == QDBusMessage::ErrorMessage &&
        reply.errorName() == QLatin1String("org.freedesktop.DBus.Error.NoReply")) {
        if (reason)
            *reason = QStringLiteral("UDisks2 no respondió");
        return {};
    }
    // No UDisks2 on this system: nothing to mount, and nothing to say.
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return {};
    Objects objects;
    reply.arguments().first().value<QDBusArgument>() >> objects;
    QStringList done;
    for (auto it = objects.cbegin(); it != objects.cend(); ++it) {
        const Interfaces &ifaces = it.value();
        // Both interfaces are needed: label and type are read from Block, while Mount and
        // MountPoints belong to Filesystem.
        if (!ifaces.contains(QString::fromLatin1(kFilesystem)) ||
            !ifaces.contains(QString::fromLatin1(kBlock)))
            continue;
        const QVariantMap block = ifaces.value(QString::fromLatin1(kBlock));
        const QString label = block.value(QStringLiteral("IdLabel")).toString();
        if (block.value(QStringLiteral("IdType")).toString() != QLatin1String("vfat") ||
            block.value(QStringLiteral("HintIgnore")).toBool() || !wanted(label, labels) ||
            mounted(ifaces.value(QString::fromLatin1(kFilesystem))
                        .value(QStringLiteral("MountPoints"))))
            continue;
        QDBusMessage mount = QDBusMessage::createMethodCall(
            QString::fromLatin1(kService), it.key().path(), QString::fromLatin1(kFilesystem),
            QStringLiteral("Mount"));
        QVariantMap options;
        // Makes polkit refuse at once instead of opening a password dialog while this thread is
        // blocked.
        options.insert(QStringLiteral("auth.no_user_interaction"), true);
        mount << options;
        const QDBusMessage answer = bus.call(mount, QDBus::Block, callMs);
        if (answer.type() == QDBusMessage::ReplyMessage && !answer.arguments().isEmpty()) {
            // Mount replies with the folder it chose.
            done << answer.arguments().first().toString();
            continue;
        }
        // Each failure overwrites the one before, so the caller sees the last.
        if (reason)
            *reason = QStringLiteral("«%1»: %2")
                          .arg(label, answer.errorMessage().isEmpty() ? answer.errorName()
                                                                      : answer.errorMessage());
    }
    return done;
}

bool available()
{
    return true;
}

QStringList mountBootDrives(const QStringList &labels, QString *reason)
{
    return mountBootDrives(QDBusConnection::systemBus(), labels, reason);
}
#else
bool available()
{
    return false;
}

// Leaves the reason untouched, so an empty result here carries no explanation.
QStringList mountBootDrives(const QStringList &, QString *)
{
    return {};
}
#endif

} // namespace UDisksMount
