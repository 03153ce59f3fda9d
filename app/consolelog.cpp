#include "consolelog.h"

const QLoggingCategory &zeltaConsole()
{
    // Info and debug off by default; the rules of QT_LOGGING_RULES apply on construction.
    static QLoggingCategory category("zelta.console", QtWarningMsg);
    static const bool fromEnvironment = [] {
        const bool asked = qEnvironmentVariableIsSet("ZELTA_LOG");
        if (asked)
            category.setEnabled(QtInfoMsg, true);
        return asked;
    }();
    Q_UNUSED(fromEnvironment);
    return category;
}
