#include "fontwarmup.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QThreadPool>

void FontWarmUp::start()
{
    // The application's font as the window's first texts use it: plain and bold.
    const QFont plain = QGuiApplication::font();
    QThreadPool::globalInstance()->start([plain] {
        QFontDatabase::families();
        QFont bold = plain;
        bold.setBold(true);
        for (const QFont &font : {plain, bold})
            QFontMetrics(font).height();
    });
}
