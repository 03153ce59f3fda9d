#pragma once
// Times one kind of transfer over several runs: the median, and its round trips. Every write
// of a transfer waits for the gun's answer, so the app's writes are its round trips.

#include <QElapsedTimer>
#include <QList>
#include <QSerialPort>

#include <algorithm>

struct Timing
{
    double medianMs = 0;
    int roundTrips = 0;
};

inline double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

// False as soon as one run fails.
template <typename Transfer>
bool timeTransfer(QSerialPort &port, int runs, Transfer transfer, Timing *out)
{
    QList<double> times;
    for (int run = 0; run < runs; ++run) {
        int writes = 0;
        const QMetaObject::Connection counting =
            QObject::connect(&port, &QSerialPort::bytesWritten, [&writes](qint64) { ++writes; });
        QElapsedTimer clock;
        clock.start();
        const bool ok = transfer();
        const double ms = double(clock.nsecsElapsed()) / 1e6;
        QObject::disconnect(counting);
        if (!ok)
            return false;
        times << ms;
        out->roundTrips = writes;
    }
    out->medianMs = median(times);
    return true;
}
