#include "appserial.h"

AppSerial::AppSerial(QObject *parent) : QObject(parent), portSource(PortSources::systemPorts)
{
    // Errors must not block the event loop: the box is shown and left to the user.
    errorBox.setWindowModality(Qt::NonModal);
}

AppSerial::~AppSerial() = default;
