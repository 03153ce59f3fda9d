#pragma once

class QApplication;
class QTranslator;

// The steps of start-up between building the application object and showing the main
// window: names, window icon, theme and translation, first log line. main() and the tests
// that start the app as a user would both go through here.
namespace AppStartup {
// The names the command line, the settings and the data folders go by (main() sets the
// version). Needs no application object.
void identify();
void configure(QApplication &app, QTranslator &translator);
} // namespace AppStartup
