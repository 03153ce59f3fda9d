#include "testmain.h"

#include <QMutex>
#include <QMutexLocker>
#include <QRegularExpression>

namespace {

QtMessageHandler qtestHandler = nullptr;
QMutex handlerMutex; // warnings also come from the substitute gun's thread
int warningsBetweenFunctions = 0;

// QTest clears its fail-on-warning patterns after each test function (and data row), so each
// unexpected warning arms one for itself just before QTest sees it. QTest looks at its ignore
// list first: a warning the test expects stays harmless. A warning while no test function runs
// (between two, or from a thread after the last) fails the program instead.
void failOnUnexpectedWarning(QtMsgType type, const QMessageLogContext &context,
                             const QString &message)
{
    const QMutexLocker lock(&handlerMutex);
    if (type == QtWarningMsg && !ZeltaTest::isPlatformNote(message)) {
        if (QTest::currentTestFunction())
            QTest::failOnWarning(QRegularExpression(
                QLatin1Char('^') + QRegularExpression::escape(message) + QLatin1Char('$')));
        else
            ++warningsBetweenFunctions;
    }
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
    int failures = QTest::qRun();
    qInstallMessageHandler(qtestHandler);
    if (warningsBetweenFunctions > 0) {
        qInfo("FAIL: %d Qt warning(s) while no test function ran", warningsBetweenFunctions);
        ++failures;
    }
    QTest::qCleanup();
    return failures;
}

} // namespace ZeltaTest
