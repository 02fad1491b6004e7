#pragma once
// The DC transfer analysis: the first variable swept over its range (Linear,
// Log, List or Auto) for every value of the second one, a Newton solution at
// every point (source stepping when it fails), each point handed to the host.

#include "engine/sweep_variables.h"

class RunHost;

// The sweep helpers of variable i (0 first, 1 second).
int ReadDcSweepRange(CDcRun& run, int i);
// Default step, log checks (13585, 13586, 13587 reported on the range text)
// and the step turned towards the end value. 0 or 15055.
int PrepareDcSweepVariable(CDcRun& run, int i);
void CountDcSweepPoints(CDcRun& run, int i);
void RestoreDcStep(CDcRun& run, int i);
void InitDcSweepValue(CDcRun& run, int i);
void NextDcSweepValue(CDcRun& run, int i);
bool MoreDcSweepValues(const CDcRun& run, int i);
void ClampDcSweepValue(CDcRun& run, int i);

// The whole run. 0, 15055 after a reported error, 15002; a run stopped by
// Esc ends after its present point with 0.
int RunDcAnalysis(CDcRun& run, RunHost& host);
