#pragma once

#include <QString>

// The app's command line, read before any window system is reached: --help and --version
// print and end there (a terminal, a packaging check or a script has no display to offer).
// Qt's own options (-platform, -style, -session, ...) pass through to the application object.
struct AppCommandLine
{
    QString configFile;      // a configuration file (.zelta.json) to open in the import dialog
    bool secondCopy = false; // run a full copy even when one is already running
    bool exitNow = false;    // help, version or a bad option: end with exitCode
    int exitCode = 0;

    static AppCommandLine parse(int argc, char **argv);
    // "App de Calibración ZELTA Lightgun (Vevo) 3.0.3": the application's name and version.
    static QString versionText();
};
