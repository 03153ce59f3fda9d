// The serial link against the substitute gun over a real pty: port scan, commands, the
// settings download and the settings upload. One program, one test class per concern.
// "tst_serial DownloadTests [QtTest options]" runs one class only.
#include "serialtests.h"

#include <QApplication>

#include <cstring>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const struct
    {
        const char *name;
        int (*run)(int, char **);
    } classes[] = {{"PortScanTests", runPortScanTests},
                   {"CommandTests", runCommandTests},
                   {"DownloadTests", runDownloadTests},
                   {"UploadTests", runUploadTests}};
    for (const auto &c : classes) {
        if (argc > 1 && strcmp(argv[1], c.name) == 0) {
            argv[1] = argv[0];
            return c.run(argc - 1, argv + 1);
        }
    }
    int status = 0;
    for (const auto &c : classes)
        status |= c.run(argc, argv);
    return status;
}
