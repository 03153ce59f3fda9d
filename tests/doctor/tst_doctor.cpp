// The connection doctor against substitute guns on real ptys: why a port would not open, the
// diagnosis window's verdicts, guns that present one identity, the device watch and the
// support report. "tst_doctor ReportTests [QtTest options]" runs one class only.
#include "doctortests.h"
#include "rootrights.h"
#include "testclasses.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <cstdio>

int main(int argc, char **argv)
{
    // Before any thread starts: threads inherit the rights they are started with.
    if (!RootRights::dropOverrides())
        std::fprintf(stderr, "tst_doctor: could not give up root's overrides\n");
    // This process's guns publish their USB descriptors, and its windows their instance
    // locks, in folders of its own: tests running beside it have theirs. The runtime folder
    // is the scratch folder itself, private to this user as the system makes one.
    QTemporaryDir scratch;
    QDir(scratch.path()).mkpath(QStringLiteral("usb"));
    qputenv("ZELTA_SIM_USB", (scratch.path() + QStringLiteral("/usb")).toLocal8Bit());
    qputenv("XDG_RUNTIME_DIR", scratch.path().toLocal8Bit());
    QApplication app(argc, argv);

    return runTestClasses(argc, argv,
                          {{"OpenFailureTests", runOpenFailureTests},
                           {"VerdictTests", runVerdictTests},
                           {"HolderTests", runHolderTests},
                           {"ProbeTests", runProbeTests},
                           {"RefreshTests", runRefreshTests},
                           {"IdentityTests", runIdentityTests},
                           {"ReportTests", runReportTests},
                           {"SecondCopyLogTests", runSecondCopyLogTests}});
}