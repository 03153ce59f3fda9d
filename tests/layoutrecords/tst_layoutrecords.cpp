// The records of a custom layout file after its board line, without a window or a gun: what
// LayoutRecordParser keeps, and that how the bytes are cut into chunks changes nothing.
#include "app_common.h"
#include "layoutrecords.h"
#include "testmain.h"

#include <QtTest>

namespace {
using Records = QList<QPair<int, int>>;

int input(const char *key)
{
    return App_Common::SVPresets.inputsIndex.value(QByteArray(key), -2);
}

QByteArray rec(const char *key, int pin)
{
    return QByteArray(key) + '\0' + char(pin);
}

Records parsedInChunks(const QByteArray &bytes, qsizetype chunk)
{
    LayoutRecordParser parser;
    for (qsizetype at = 0; at < bytes.size(); at += chunk)
        parser.feed(bytes.mid(at, chunk));
    return parser.records();
}
} // namespace

class TestLayoutRecords : public QObject
{
    Q_OBJECT

private slots:
    void parse_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<Records>("expected");
        const int trigger = input("Trigger");
        const int buttonA = input("Button A");
        QVERIFY(trigger >= 0 && buttonA >= 0);

        QTest::newRow("no records") << QByteArray() << Records{};
        QTest::newRow("one record") << rec("Trigger", 5) << Records{{trigger, 5}};
        QTest::newRow("pin byte is signed") << rec("Button A", -1) << Records{{buttonA, -1}};
        QTest::newRow("file order, repeats kept")
            << rec("Button A", 3) + rec("Trigger", 5) + rec("Button A", 7)
            << Records{{buttonA, 3}, {trigger, 5}, {buttonA, 7}};
        QTest::newRow("Unmapped is input -1")
            << rec("Unmapped", 5) << Records{{input("Unmapped"), 5}};
        QTest::newRow("unknown key carries no pin byte")
            << QByteArray("Laser\0", 6) + rec("Trigger", 5) << Records{{trigger, 5}};
        QTest::newRow("final name without its NUL")
            << rec("Trigger", 5) + "Button A" << Records{{trigger, 5}};
        QTest::newRow("final key without its pin byte")
            << rec("Trigger", 5) + QByteArray("Button A\0", 9) << Records{{trigger, 5}};
        QTest::newRow("over-long name skipped up to its NUL")
            << QByteArray(300, 'x') + '\0' + rec("Trigger", 5) << Records{{trigger, 5}};
        // The key is the whole name: "Trigger" at the end of a name too long to keep is none.
        QTest::newRow("key at the end of an over-long name")
            << QByteArray(60, 'x') + rec("Trigger", 5) << Records{};
    }

    void parse()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(Records, expected);
        LayoutRecordParser whole;
        whole.feed(bytes);
        QCOMPARE(whole.records(), expected);
        for (const qsizetype chunk : {1, 2, 3, 7})
            QCOMPARE(parsedInChunks(bytes, chunk), expected);
    }
};

ZELTA_TEST_GUILESS_MAIN(TestLayoutRecords)
#include "tst_layoutrecords.moc"
