#pragma once
// A bare QSerialPort client of the substitute gun, for testing the gun itself: no app code.

#include <QByteArray>
#include <QSerialPort>
#include <QString>

class SimClient
{
public:
    bool open(const QString &path); // 9600 baud, DTR raised (which a pty refuses)
    void write(const QByteArray &bytes);
    // Reads until `n` bytes have come or `ms` passed without any; returns what came.
    QByteArray read(int n, int ms = 1000);
    QByteArray readLine(int ms = 1000); // up to and including '\n'
    // Plays the app's side of one batch: echoes every record back; returns the records.
    QList<QByteArray> batch(quint8 command, bool *ended);
    // Nothing arrives within `ms`.
    bool silent(int ms);

    QSerialPort port;
    int pieces = 0; // reads that returned data
};
