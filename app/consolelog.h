#pragma once

#include <QLoggingCategory>

// The developer's console lines ("Found device @ ...", "Board type: ...", ...). A scan every
// five seconds would fill a desktop session's journal, so they are off unless the
// environment asks: ZELTA_LOG set (as for the serial trace), or QT_LOGGING_RULES with
// "zelta.console.info=true".
const QLoggingCategory &zeltaConsole();
