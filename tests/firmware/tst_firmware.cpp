// The firmware update: the UF2 reader, the substitute gun's bootloader side, and the whole
// update through the main window against the substitute gun over a real pty. One program,
// one test class per concern; "tst_firmware UpdateTests [QtTest options]" runs one class.
#include "firmwaretests.h"
#include "rootrights.h"
#include "testclasses.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char **argv)
{
    // A read-only drive refuses the copy as it refuses a user; root would write anyway.
    // Before any thread starts: threads inherit the rights they are started with.
    if (!RootRights::dropOverrides())
        std::fprintf(stderr, "tst_firmware: could not give up root's overrides\n");
    QApplication app(argc, argv);
    return runTestClasses(argc, argv,
                          {
                              {"Uf2Tests", runUf2Tests},
                              {"Uf2FixtureTests", runUf2FixtureTests},
                              {"SimBootTests", runSimBootTests},
                              {"UpdateTests", runUpdateTests},
                              {"DriveTests", runDriveTests},
                              {"CloseTests", runCloseTests},
#ifdef ZELTA_HAVE_DBUS
                              {"UDisksTests", runUDisksTests},
#endif
                          });
}
