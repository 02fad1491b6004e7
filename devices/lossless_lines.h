#pragma once
// The lossless transmission line by the method of characteristics: each
// port is Z0 in series with a source whose value is the other port's wave
// quantity one delay earlier. The line keeps a history of both ports'
// quantities, bounds the time step by half the delay and posts a
// breakpoint one delay after a point where a port's waveform bends.

#include "engine/coupling_devices.h"

int SetupTlines();
int LoadTlines();

// The delayed quantities of every line at the engine's present time, from
// the history (the source values pass calls it before the Newton iterations).
void UpdateTlineDelays();

// Before the time loop: the step at most half of every delay, and the
// first history point at the run's start. 0 or the failure of a breakpoint.
int LimitStepByTlineDelays(double& maxStep);
// After an accepted point: at most one stale entry dropped per line, and
// the point recorded as arriving one delay later. 0 or a failure.
int PruneTlineHistories();
// Records the present port quantities as arriving at `arrival`; posts a
// breakpoint when a port's waveform bends. 0 or the scheduling failure.
int AddTlineHistoryPoint(TlineRecord& line, double arrival);
void ClearTlineHistories();

// The wave quantity of a port: the port voltage plus Z0 times the current
// into it, from the present solution.
double TlineWaveQuantity(int plus, int minus, int internal);

// The AC rows: Z0 in series with a source of the far port's quantity
// delayed by e^(-j w TD).
int LoadLosslessLinesAc();
