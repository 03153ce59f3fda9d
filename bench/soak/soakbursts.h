#pragma once

#include "soakrun.h"

// Live-stream bursts: the hostile gun's floods of live messages, sent unasked to a main window
// connected to it, with no calibration window, a calibration or the IR test open in turn.
void runBursts(const SoakOptions &options, SoakReport &report, const SoakLog &log);
