#pragma once
// Every test program runs its test classes through ZeltaTest::exec() (or the two main macros
// below, in place of QTEST_MAIN and QTEST_GUILESS_MAIN): it runs them as QTest::qExec does,
// and a Qt warning then fails the test function it happens in, unless the test expects it
// (QTest::ignoreMessage) or it is the offscreen platform's note that it lacks a feature.
// A connection by name to a signal that is gone, for one, only prints a warning.

#include <QApplication>
#include <QCoreApplication>
#include <QObject>
#include <QString>
#include <QTest>

namespace ZeltaTest {

int exec(QObject *testObject, int argc, char **argv);

// True for what the offscreen platform says of a window feature it does not have.
bool isPlatformNote(const QString &message);

} // namespace ZeltaTest

#define ZELTA_TEST_MAIN(TestObject)                                                                \
    int main(int argc, char *argv[])                                                               \
    {                                                                                              \
        QApplication app(argc, argv);                                                              \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                   \
        TestObject tc;                                                                             \
        return ZeltaTest::exec(&tc, argc, argv);                                                   \
    }

#define ZELTA_TEST_GUILESS_MAIN(TestObject)                                                        \
    int main(int argc, char *argv[])                                                               \
    {                                                                                              \
        QCoreApplication app(argc, argv);                                                          \
        TestObject tc;                                                                             \
        return ZeltaTest::exec(&tc, argc, argv);                                                   \
    }
