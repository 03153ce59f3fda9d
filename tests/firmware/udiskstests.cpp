// UDisks2 mounting, against a stand-in for UDisks2 on a private D-Bus bus (a dbus-daemon of
// the test's own): which drives it mounts, that it never asks for a password, and what it says
// when mounting is refused. The stand-in answers from a thread of its own, as the real
// service answers from its process while the app waits for the reply.
#include "firmwaretests.h"
#include "testmain.h"
#include "udisksmount.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVirtualObject>
#include <QMutex>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <QtTest>

namespace {
using Interfaces = QMap<QString, QVariantMap>;
using Objects = QMap<QDBusObjectPath, Interfaces>;
const QString kRoot = QStringLiteral("/org/freedesktop/UDisks2");
const QString kBlock = QStringLiteral("org.freedesktop.UDisks2.Block");
const QString kFilesystem = QStringLiteral("org.freedesktop.UDisks2.Filesystem");

// A file system as UDisks2 describes it; `type` empty for a block device without one.
Interfaces device(const QString &label, const QString &type, const QList<QByteArray> &mountPoints)
{
    Interfaces i;
    i.insert(kBlock, {{QStringLiteral("IdLabel"), label},
                      {QStringLiteral("IdType"), type},
                      {QStringLiteral("HintIgnore"), false}});
    // UDisks2 puts the Filesystem interface only on devices that hold a file system. Leaving it
    // out for an empty type makes a device on which Mount cannot be called, as with sdf in init().
    if (!type.isEmpty())
        i.insert(kFilesystem, {{QStringLiteral("MountPoints"), QVariant::fromValue(mountPoints)}});
    return i;
}

// One virtual object plays the whole service, so devices are plain data in `objects` and calls are
// told apart by member and path. Calls are handled in the thread that serve() moves it to, while
// the test reads the results from its own thread. Hence the public fields are to be set before
// serve(), and what is recorded afterwards stays behind the mutex.
class FakeUDisks : public QDBusVirtualObject
{
public:
    Objects objects;
    QStringList refuse;  // object names whose Mount fails as polkit refuses it
    bool silent = false; // a service that never answers

    // Returns a copy made under the lock, so the test can compare it while the other thread may
    // still record.
    QStringList mounts() const
    {
        QMutexLocker lock(&mutex);
        return mounted;
    }
    QList<QVariantMap> optionsSeen() const
    {
        QMutexLocker lock(&mutex);
        return options;
    }

    QString introspect(const QString &) const override { return QString(); }
    // Returning true tells Qt that the message is dealt with; on false Qt answers the caller with
    // an error of its own.
    bool handleMessage(const QDBusMessage &m, const QDBusConnection &bus) override
    {
        // Tested before anything else, so even the first GetManagedObjects goes unanswered.
        // Returning false here would produce an immediate error reply, and the caller would never
        // have to wait out its timeout.
        if (silent)
            return true; // taken, never answered
        if (m.member() == QLatin1String("GetManagedObjects")) {
            bus.send(m.createReply(QVariant::fromValue(objects)));
            return true;
        }
        if (m.member() != QLatin1String("Mount") || m.interface() != kFilesystem)
            return false;
        // The last part of the path names the device:
        // "/org/freedesktop/UDisks2/block_devices/sdb1" gives "sdb1".
        const QString name = m.path().section(QLatin1Char('/'), -1);
        {
            // Recorded before any reply is sent, so a client that has its answer finds the call
            // already listed. Refused calls are recorded too.
            QMutexLocker lock(&mutex);
            mounted << name;
            // The options arrive as a packed D-Bus argument that qdbus_cast unpacks. If the caller
            // sent none, value(0) is invalid and an empty map is stored, which the password check
            // in the tests would catch.
            options << qdbus_cast<QVariantMap>(m.arguments().value(0));
        }
        if (refuse.contains(name)) {
            bus.send(
                m.createErrorReply(QStringLiteral("org.freedesktop.UDisks2.Error.NotAuthorized"),
                                   QStringLiteral("Not authorized to perform operation")));
            return true;
        }
        // The folder is built from the device name, not from the label, so drives that share the
        // label RPI-RP2 can be told apart in the result.
        bus.send(m.createReply(QStringLiteral("/media/seat/") + name));
        return true;
    }

private:
    // Mutable so that the const getters can lock it.
    mutable QMutex mutex;
    QStringList mounted;
    QList<QVariantMap> options;
};
} // namespace

class UDisksTests : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void mountsOnlyUnmountedBootDrives_data();
    void mountsOnlyUnmountedBootDrives();
    void refusalIsReported();
    void noServiceMountsNothing();
    void silentServiceIsReported();

private:
    QProcess daemon;
    QString address;
    QThread thread;
    std::unique_ptr<FakeUDisks> fake;
};

void UDisksTests::initTestCase()
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
    // Skipping in initTestCase() skips every test of the class.
    if (program.isEmpty())
        QSKIP("dbus-daemon is not installed (scripts/install-deps installs it)");
    // D-Bus can only carry these nested containers once they are registered; without this the
    // GetManagedObjects reply could not be built.
    qDBusRegisterMetaType<QList<QByteArray>>();
    qDBusRegisterMetaType<Interfaces>();
    qDBusRegisterMetaType<Objects>();
    // The daemon writes its address to standard output, descriptor 1, where QProcess picks it up.
    // With --nofork it stays the process that cleanupTestCase() can terminate.
    daemon.start(program, {QStringLiteral("--session"), QStringLiteral("--nofork"),
                           QStringLiteral("--print-address=1")});
    QVERIFY(daemon.waitForStarted());
    QTRY_VERIFY(daemon.canReadLine());
    address = QString::fromUtf8(daemon.readLine().trimmed());
    QVERIFY(!address.isEmpty());
    thread.start();
}

void UDisksTests::cleanupTestCase()
{
    // A QThread must have finished before it is destroyed. Both calls do nothing if the class was
    // skipped before the thread started, and the state check below likewise covers a daemon that
    // never ran.
    thread.quit();
    thread.wait();
    if (daemon.state() != QProcess::NotRunning) {
        daemon.terminate();
        daemon.waitForFinished(5000);
    }
}

// Each device differs from a mountable boot drive in at most one respect: sdc1 has a foreign
// label, sdd1 is already mounted, sde1 is not vfat and sdf has no file system.
void UDisksTests::init()
{
    fake = std::make_unique<FakeUDisks>();
    const auto dev = [](const char *name) {
        return QDBusObjectPath(kRoot + QStringLiteral("/block_devices/") + QLatin1String(name));
    };
    fake->objects.insert(dev("sdb1"),
                         device(QStringLiteral("RPI-RP2"), QStringLiteral("vfat"), {}));
    fake->objects.insert(dev("sdc1"), device(QStringLiteral("MYUSB"), QStringLiteral("vfat"), {}));
    // The text has 19 characters; the length 20 takes in the closing zero byte, since UDisks2
    // sends mount points as zero-terminated byte strings.
    fake->objects.insert(dev("sdd1"), device(QStringLiteral("RPI-RP2"), QStringLiteral("vfat"),
                                             {QByteArray("/media/seat/RPI-RP2", 20)}));
    fake->objects.insert(dev("sde1"),
                         device(QStringLiteral("RPI-RP2"), QStringLiteral("ext4"), {}));
    fake->objects.insert(dev("sdf"), device(QStringLiteral("RPI-RP2"), QString(), {}));
    fake->objects.insert(dev("sdg1"),
                         device(QStringLiteral("S3DKC1BOOT"), QStringLiteral("vfat"), {}));
    fake->objects.insert(dev("sdh1"), device(QStringLiteral("RP2350"), QStringLiteral("vfat"), {}));
    // An object without a Block interface, which the client has to pass over.
    fake->objects.insert(QDBusObjectPath(kRoot + QStringLiteral("/Manager")), Interfaces());
}

void UDisksTests::cleanup()
{
    // connectToBus() hands back an existing connection when the name is in use, so both names are
    // freed for the next test.
    QDBusConnection::disconnectFromBus(QStringLiteral("udisks-service"));
    QDBusConnection::disconnectFromBus(QStringLiteral("udisks-client"));
    fake.reset();
}

namespace {
// Puts the stand-in on the bus, answering from `thread`.
bool serve(FakeUDisks *fake, const QString &address, QThread *thread)
{
    QDBusConnection bus = QDBusConnection::connectToBus(address, QStringLiteral("udisks-service"));
    const bool served = bus.isConnected() &&
                        bus.registerService(QStringLiteral("org.freedesktop.UDisks2")) &&
                        bus.registerVirtualObject(kRoot, fake, QDBusConnection::SubPath);
    // Registered here, it answers there (with what the bus gave it).
    fake->moveToThread(thread);
    return served;
}
} // namespace

void UDisksTests::mountsOnlyUnmountedBootDrives_data()
{
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<QStringList>("mounted");
    QTest::newRow("RP2040") << QStringList{QStringLiteral("RPI-RP2")} << QStringList{"sdb1"};
    // The lists are compared in order. `objects` is sorted by path, so sdb1 comes before sdh1.
    QTest::newRow("RP2040 or RP2350")
        << QStringList{QStringLiteral("RPI-RP2"), QStringLiteral("RP2350")}
        << QStringList{"sdb1", "sdh1"};
    // The ESP32-S3's drives are named after the board: its bootloaders end them in BOOT.
    QTest::newRow("ESP32-S3") << QStringList() << QStringList{"sdg1"};
}

void UDisksTests::mountsOnlyUnmountedBootDrives()
{
    QFETCH(QStringList, labels);
    QFETCH(QStringList, mounted);
    QVERIFY(serve(fake.get(), address, &thread));
    const QDBusConnection client =
        QDBusConnection::connectToBus(address, QStringLiteral("udisks-client"));
    QString reason;
    const QStringList folders = UDisksMount::mountBootDrives(client, labels, &reason);
    QCOMPARE(reason, QString());
    // Checks the calls the service received, so an attempt on a wrong drive shows even if it left
    // no folder in the result.
    QCOMPARE(fake->mounts(), mounted);
    QStringList expected;
    for (const QString &m : mounted)
        expected << QStringLiteral("/media/seat/") + m;
    QCOMPARE(folders, expected);
    // Never a password prompt: polkit refuses instead.
    for (const QVariantMap &o : fake->optionsSeen())
        QCOMPARE(o.value(QStringLiteral("auth.no_user_interaction")), QVariant(true));
}

void UDisksTests::refusalIsReported()
{
    fake->refuse << QStringLiteral("sdb1");
    QVERIFY(serve(fake.get(), address, &thread));
    const QDBusConnection client =
        QDBusConnection::connectToBus(address, QStringLiteral("udisks-client"));
    QString reason;
    const QStringList folders =
        UDisksMount::mountBootDrives(client, {QStringLiteral("RPI-RP2")}, &reason);
    QCOMPARE(folders, QStringList());
    // The reason joins the drive's label, not its device name, with the service's own error text.
    QCOMPARE(reason, QStringLiteral("«RPI-RP2»: Not authorized to perform operation"));
}

void UDisksTests::noServiceMountsNothing()
{
    // serve() is not called, so nobody owns the UDisks2 name on the bus. That counts as nothing to
    // mount and leaves the reason empty, unlike a service that is there but stays silent.
    const QDBusConnection client =
        QDBusConnection::connectToBus(address, QStringLiteral("udisks-client"));
    // Without this check a dead connection could give the same empty result and pass.
    QVERIFY(client.isConnected());
    QString reason;
    QCOMPARE(UDisksMount::mountBootDrives(client, {QStringLiteral("RPI-RP2")}, &reason),
             QStringList());
    QCOMPARE(reason, QString());
}

void UDisksTests::silentServiceIsReported()
{
    fake->silent = true;
    QVERIFY(serve(fake.get(), address, &thread));
    const QDBusConnection client =
        QDBusConnection::connectToBus(address, QStringLiteral("udisks-client"));
    QString reason;
    // Blocks until the client gives up waiting, so this test lasts as long as that timeout.
    QCOMPARE(UDisksMount::mountBootDrives(client, {QStringLiteral("RPI-RP2")}, &reason),
             QStringList());
    QCOMPARE(reason, QStringLiteral("UDisks2 no respondió"));
}

int runUDisksTests(int argc, char **argv)
{
    UDisksTests t;
    return ZeltaTest::exec(&t, argc, argv);
}

#include "udiskstests.moc"
