#include "serial/appserial.h"

void AppSerial::ShowError(const char *title, const char *text, QMessageBox::Icon icon)
{
    // One box for every error: a second error while it is open is dropped, so a gun that
    // repeats a fault cannot bury the user under boxes.
    if (errorBox.isVisible())
        return;
    errorBox.setWindowTitle(QString::fromUtf8(title));
    errorBox.setText(QString::fromUtf8(text));
    errorBox.setIcon(icon);
    errorBox.show();
}
