#include "testmain.h"

#include <QMutex>
#include <QMutexLocker>
#include <QRegularExpression>

namespace {

QtMessageHandler qtestHandler = nullptr;
QMutex handlerMutex; // warnings also come from the substitute gun's thread

// QTest clears its fail-on-warning patterns after each test function (and data row), so each
// unexpected warning arms one for itself just before QTest sees it. QTest looks at its ignore
// list first: a warning the test expects stays harmless.
void failOnUnexpectedWarning(QtMsgType type, const QMessageLogContext &context,
                             const QString &message)
{
    const QMutexLocker lock(&handlerMutex);
    if (type == QtWarningMsg && !ZeltaTest::isPlatformNote(message))
        QTest::failOnWarning(QRegularExpression(
            QLatin1Char('^') + QRegularExpression::escape(message) + QLatin1Char('$')));
    qtestHandler(type, context, message);
}

} // namespace

namespace ZeltaTest {

bool isPlatformNote(const QString &message)
{
    return message.startsWith(QLatin1String("This plugin does not support "));
}

int exec(QObject *testObject, int argc, char **argv)
{
    // QTest::qExec is these three calls; QTest installs its message handler in qInit().
    QTest::qInit(testObject, argc, argv);
    qtestHandler = qInstallMessageHandler(failOnUnexpectedWarning);
    const int failures = QTest::qRun();
    qInstallMessageHandler(qtestHandler);
    QTest::qCleanup();
    return failures;
}

} // namespace ZeltaTest
