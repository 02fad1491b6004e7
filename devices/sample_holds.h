#pragma once
// The analog sample-and-hold: a voltage source whose value is the last
// sample of its input expression, taken periodically or whenever its
// trigger expression is nonzero.

#include "engine/behavioural_devices.h"

int SetupSampleHolds();
// 0, or the evaluator's status of an input or trigger expression.
int LoadSampleHolds();

// The transient loop keeps the held values before a step and puts them back
// when it rejects the step.
void SaveSampleHoldStates();
void RestoreSampleHoldStates();
// A transient run starts with held values 0; a periodic device without a
// period samples every TSTOP/1000.
void InitSampleHoldPeriods();
// Breakpoints at every sampling instant and 10 RELTOL periods before it.
// 0 or the scheduling failure.
int ScheduleSampleHoldEvents();
