// AppQuitSignals where there are no POSIX signals (Windows): it never fires. The session
// manager's commit request (logoff, shutdown) reaches the app there.
#include "quitsignals.h"

AppQuitSignals::AppQuitSignals(QObject *parent) : QObject(parent)
{}
AppQuitSignals::~AppQuitSignals() = default;
void AppQuitSignals::readPipe()
{}
