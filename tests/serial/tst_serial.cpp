// The serial link against the substitute gun over a real pty: port scan, commands, the
// settings download and the settings upload. One program, one test class per concern.
#include "serialtests.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    int status = 0;
    status |= runPortScanTests(argc, argv);
    status |= runCommandTests(argc, argv);
    status |= runDownloadTests(argc, argv);
    status |= runUploadTests(argc, argv);
    return status;
}
