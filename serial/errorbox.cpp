#include "appserial.h"

void AppSerial::ShowError(const char *title, const char *text, QMessageBox::Icon icon)
{
    // One box for every error. A new error while it is open joins it, newest first, and
    // brings it forward; the same error again only brings it forward, so a gun that repeats
    // a fault cannot bury the user under boxes or text.
    const QString message = QString::fromUtf8(text);
    if (!errorBox.isVisible())
        errorBox.setText(message);
    else if (!errorBox.text().contains(message))
        errorBox.setText(message + QStringLiteral("<hr>") + errorBox.text());
    errorBox.setWindowTitle(QString::fromUtf8(title));
    errorBox.setIcon(icon);
    errorBox.show();
    errorBox.raise();
    errorBox.activateWindow();
}
