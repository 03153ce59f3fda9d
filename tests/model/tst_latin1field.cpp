// The gun's fixed text fields: read up to the first NUL or the whole field, stored cut so a NUL
// always ends them, Latin-1 on every platform.
#include "latin1field.h"
#include "testmain.h"

#include <QtTest>

#include <cstring>

class TestLatin1Field : public QObject
{
    Q_OBJECT

private slots:
    void text_data();
    void text();
    void store_data();
    void store();
    void storeClearsWhatWasThere();
};

void TestLatin1Field::text_data()
{
    QTest::addColumn<QByteArray>("bytes"); // the whole field
    QTest::addColumn<QString>("expected");
    QTest::newRow("empty") << QByteArray(8, '\0') << QString();
    // The length is passed explicitly because QByteArray would otherwise stop at the first NUL and
    // lose the "xyz" that the reader has to ignore.
    QTest::newRow("ends at the NUL")
        << QByteArray("Mi ZELTA\0xyz\0\0\0\0\0", 16) << QStringLiteral("Mi ZELTA");
    // Has no NUL among its 16 bytes, so the reader must stop at the given size.
    QTest::newRow("fills the field")
        << QByteArray("0123456789ABCDEF") << QStringLiteral("0123456789ABCDEF");
    // The "a" is written as \x61 because a plain one would be taken as another digit of the escape
    // before it.
    QTest::newRow("latin-1 bytes") << QByteArray("Pe\xF1\x61\0\0\0\0", 8) << QStringLiteral("Peña");
}

void TestLatin1Field::text()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, expected);
    QCOMPARE(Latin1Field::text(bytes.constData(), std::size_t(bytes.size())), expected);
}

void TestLatin1Field::store_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("expected"); // all 16 bytes
    QTest::newRow("short") << QStringLiteral("Sala")
                           << QByteArray("Sala\0\0\0\0\0\0\0\0\0\0\0\0", 16);
    // Fifteen characters are the most that fit, as the last of the 16 bytes is kept for the NUL.
    QTest::newRow("fifteen fit") << QStringLiteral("0123456789ABCDE")
                                 << QByteArray("0123456789ABCDE\0", 16);
    QTest::newRow("longer is cut")
        << QStringLiteral("0123456789ABCDEFGH") << QByteArray("0123456789ABCDE\0", 16);
    QTest::newRow("one byte per character")
        << QStringLiteral("ñandú") << QByteArray("\xF1\x61nd\xFA\0\0\0\0\0\0\0\0\0\0\0", 16);
}

void TestLatin1Field::store()
{
    QFETCH(QString, value);
    QFETCH(QByteArray, expected);
    char field[16];
    // Filling the field with a visible character first reveals any trailing byte that store()
    // leaves untouched.
    std::memset(field, 'x', sizeof field);
    Latin1Field::store(field, value);
    QCOMPARE(QByteArray(field, sizeof field), expected);
    QCOMPARE(Latin1Field::text(field), value.left(15));
}

void TestLatin1Field::storeClearsWhatWasThere()
{
    char field[16];
    Latin1Field::store(field, QStringLiteral("un nombre largo"));
    // A shorter name has to wipe the longer one: writing "otro" and a single NUL would leave "mbre
    // largo" behind it in the field.
    Latin1Field::store(field, QStringLiteral("otro"));
    QCOMPARE(QByteArray(field, sizeof field), QByteArray("otro\0\0\0\0\0\0\0\0\0\0\0\0", 16));
}

ZELTA_TEST_GUILESS_MAIN(TestLatin1Field)
#include "tst_latin1field.moc"
