#pragma once
// The gun's side of a calibration: the stage it is in and the values it reports. The
// trigger steps through the five targets, then confirms; A or B restart; C cancels.

#include "simconfig.h"

#include <QByteArray>

class SimCalibration
{
public:
    struct Result
    {
        qint32 top = 14;
        qint32 bottom = -9;
        qint32 left = 22;
        qint32 right = -17;
        float tlLed = 497.5f;
        float trLed = 1422.25f;
    };

    bool active() const { return stage >= 0; }
    int profile() const { return active() ? prof : -1; }
    void setResult(const Result &r) { result = r; }

    // Each returns the messages the gun sends.
    QByteArray start(int profile, quint8 layoutAndSens);
    QByteArray trigger(SimConfig *pending); // stores the results when it finishes
    QByteArray restart();
    QByteArray cancel();

private:
    int stage = -1;
    int prof = 0;
    quint8 param = 0;
    Result result;
};
