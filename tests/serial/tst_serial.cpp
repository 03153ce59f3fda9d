// The serial link against the substitute gun over a real pty: port scan, commands, the
// settings download and the settings upload. One program, one test class per concern.
// "tst_serial DownloadTests [QtTest options]" runs one class only.
#include "serialtests.h"
#include "testclasses.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    return runTestClasses(argc, argv,
                          {{"PortScanTests", runPortScanTests},
                           {"CommandTests", runCommandTests},
                           {"DownloadTests", runDownloadTests},
                           {"UploadTests", runUploadTests}});
}
