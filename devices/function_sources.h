#pragma once
// Function sources: a current (NFI) or voltage (NFV) output that is an
// expression of node voltages, branch currents, time and other quantities.
// The load linearises the expression with its partial derivatives by every
// solution variable it reads.

#include "engine/behavioural_devices.h"

int SetupFunctionSources();
// 0, or 15055 after the evaluator's message for the source's part; a
// derivative that cannot be evaluated returns its own status.
int LoadFunctionSources();

// The AC rows: the terms the operating point left, or for a source with an
// AC expression (its FREQ attribute) that expression linearised at the
// present AC solution, which asks the AC run to solve again until the
// solution holds. Mode 1 keeps each NFI's current in the AC solution. 0 or a
// status.
int LoadFunctionSourcesAc(int mode);
