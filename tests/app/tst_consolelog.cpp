// The developer's console lines go through the logging category "zelta.console": off by
// default (a scan every five seconds must not fill a desktop session's journal), on with
// ZELTA_LOG or QT_LOGGING_RULES. Their text is as it was. The program runs once per way of
// turning them on (ZELTA_CONSOLE_EXPECTED tells the run whether they should show).
#include "appserial.h"
#include "consolelog.h"
#include "portsource.h"
#include "testmain.h"

#include <QApplication>
#include <QStringList>
#include <QTest>

namespace {

QStringList captured;
QtMessageHandler previous = nullptr;

void capture(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (qstrcmp(context.category, "zelta.console") == 0)
        captured.append(message);
    else
        previous(type, context, message);
}

PortInfo port(const QString &location, quint16 vendor)
{
    PortInfo p;
    p.portName = p.systemLocation = location;
    p.hasVendor = true;
    p.vendorId = vendor;
    return p;
}

} // namespace

class tst_ConsoleLog : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        captured.clear();
        previous = qInstallMessageHandler(capture);
    }
    void cleanup() { qInstallMessageHandler(previous); }

    void scanLines()
    {
        const bool expected = qEnvironmentVariableIntValue("ZELTA_CONSOLE_EXPECTED") == 1;
        QCOMPARE(zeltaConsole().isInfoEnabled(), expected);
        AppSerial serial;
        serial.setPortSource([] {
            return QList<PortInfo>{port(QStringLiteral("/dev/ttyACM0"), PortSources::gunVendorId),
                                   port(QStringLiteral("/dev/ttyS0"), 0x1234),
                                   port(QStringLiteral("COM-dummy"), 0x1234)};
        });
        QVERIFY(serial.SearchPorts());
        const QStringList lines =
            expected ? QStringList{QStringLiteral("Deleting dummy device COM-dummy"),
                                   QStringLiteral("Found device @ /dev/ttyACM0"),
                                   QStringLiteral("Current ports list does not match new list, "
                                                  "overriding...")}
                     : QStringList{};
        QCOMPARE(captured, lines);
    }
};

int main(int argc, char *argv[])
{
    QApplication app(argc, argv); // the serial link owns a message box
    tst_ConsoleLog t;
    return ZeltaTest::exec(&t, argc, argv);
}

#include "tst_consolelog.moc"
