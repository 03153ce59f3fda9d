// The hostile-gun soak as a program: bench_soak [--count N] [--seed S] [--only KIND].
// Prints the counts as "name: value unit" lines and one "FAIL seed ..." line per failure;
// exits 1 when anything failed.
#include "soakrun.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QTemporaryDir>

#include <cstdio>

int main(int argc, char **argv)
{
    // The connected window's backups go to a scratch folder, not into the user's data.
    QTemporaryDir userData;
    qputenv("XDG_DATA_HOME", userData.path().toLocal8Bit());
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption countOpt(QStringLiteral("count"),
                                      QStringLiteral("Runs of each kind (default 1000)."),
                                      QStringLiteral("n"), QStringLiteral("1000"));
    const QCommandLineOption seedOpt(QStringLiteral("seed"),
                                     QStringLiteral("Seed of the first run (default 1)."),
                                     QStringLiteral("seed"), QStringLiteral("1"));
    const QCommandLineOption onlyOpt(QStringLiteral("only"),
                                     QStringLiteral("download, upload or burst."),
                                     QStringLiteral("kind"));
    parser.addOptions({countOpt, seedOpt, onlyOpt});
    parser.process(app);

    SoakOptions options;
    options.count = parser.value(countOpt).toInt();
    options.firstSeed = parser.value(seedOpt).toUInt();
    options.only = parser.value(onlyOpt);
    const SoakReport report = runSoak(
        options, [](const QString &line) { std::fprintf(stderr, "%s\n", qPrintable(line)); });
    printSoakReport(options, report);
    return report.failures.isEmpty() ? 0 : 1;
}
