// The package's MIME types as a file manager sees them: Qt's MIME database reads the package's
// file beside the system's types, as the desktop does once the package is installed.
#include "testmain.h"

#include <QDir>
#include <QFile>
#include <QMimeDatabase>
#include <QTemporaryDir>
#include <QTest>

class TestMimeTypes : public QObject
{
    Q_OBJECT

    QTemporaryDir m_data;

private slots:
    void initTestCase()
    {
        // A data folder with only the package's file, ahead of the system's, which brings the
        // types ours derive from. Read before the first lookup: the database reads it once.
        QVERIFY(m_data.isValid());
        QVERIFY(QDir(m_data.path()).mkpath(QStringLiteral("mime/packages")));
        QVERIFY(QFile::copy(QStringLiteral(ZELTA_MIME_XML),
                            m_data.filePath(QStringLiteral("mime/packages/zelta.xml"))));
        qputenv("XDG_DATA_DIRS",
                (m_data.path() + QStringLiteral(":/usr/local/share:/usr/share")).toLocal8Bit());
    }

    void typeOfFileName_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("type");
        const QString config = QStringLiteral("application/x-zelta-config+json");
        const QString layout = QStringLiteral("text/x-sarvik-layout");
        QTest::newRow("exported configuration") << "ZELTA P1.zelta.json" << config;
        QTest::newRow("backup") << "20260101-120000-000-connection.zelta.json" << config;
        QTest::newRow("upper case") << "COPIA.ZELTA.JSON" << config;
        QTest::newRow("layout") << "mi distribución.svl" << layout;
        QTest::newRow("plain JSON stays JSON") << "ajustes.json"
                                               << "application/json";
        QTest::newRow("no dot before zelta") << "zelta.json"
                                             << "application/json";
        QTest::newRow("zelta.json inside the name") << "x.zelta.json.txt"
                                                    << "text/plain";
    }
    void typeOfFileName()
    {
        QFETCH(QString, fileName);
        QFETCH(QString, type);
        QCOMPARE(QMimeDatabase().mimeTypeForFile(fileName, QMimeDatabase::MatchExtension).name(),
                 type);
    }

    // What a file manager offers for them besides this app: JSON and text editors.
    void typesDeriveFromTheirFormats()
    {
        const QMimeDatabase db;
        const QMimeType config =
            db.mimeTypeForName(QStringLiteral("application/x-zelta-config+json"));
        QVERIFY(config.isValid());
        QVERIFY(config.inherits(QStringLiteral("application/json")));
        QCOMPARE(config.iconName(), QStringLiteral(ZELTA_APP_ID));
        const QMimeType layout = db.mimeTypeForName(QStringLiteral("text/x-sarvik-layout"));
        QVERIFY(layout.isValid());
        QVERIFY(layout.inherits(QStringLiteral("text/plain")));
    }
};

ZELTA_TEST_GUILESS_MAIN(TestMimeTypes)
#include "tst_mimetypes.moc"
