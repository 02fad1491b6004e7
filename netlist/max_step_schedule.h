#pragma once
// The .TR statement: a schedule of maximum time steps, each applying up to
// its time (the last one also beyond), read by the transient time loop.

#include <string_view>

#include "engine/transient_run.h"

class SpiceCircuit;

// Empties the schedule of the run (MaxStepSchedule).
void ClearMaxStepSchedule();

// Reads ".TR step time [step time ...]" (commas allowed between values).
// 0, or 15055 after reporting with the statement: 10940 a second .TR, 10941
// no values or an odd count, 10944 a time below 0, 10942 times not in
// increasing order, 10943 a step not above 0, or a value's parse error.
int ReadTrStatement(SpiceCircuit& circuit, std::string_view line);
