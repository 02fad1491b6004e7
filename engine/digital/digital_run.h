#pragma once
// Run-level entry points of the digital simulator for the transient loop
// and for runs without analog devices.

#include <cstdint>

// The start of a transient run's digital side: time base, delays in ticks,
// an empty event list, the start states, flip-flop states and check states,
// the stimuli and their start events. The journals are forgotten, so that
// nothing scheduled here is ever undone. 0, or the status of the failing step.
int StartDigitalRun(double tmin, double tmax);

// The tick of the next digital time point, false when none is pending.
bool NextDigitalTick(uint32_t& tick);

// A run without an analog side: every digital time point up to and including
// `lastTick` is processed and accepted at once.
int AdvanceDigitalTo(uint32_t lastTick);

// The digital step inside the Newton routine (engine DigitalPhase 1): the
// four coupling flags cleared, the time point at the engine's CurrentTick
// processed; when an interface device changed, `analogAgain` is set and
// DigitalPhase becomes 2: the routine then shortens the step to
// CurrentTime - LastAcceptedTime when smaller, recomputes the integration
// coefficients and iterates again. A net of gates alone never asks for that.
int DigitalNewtonStep(bool& analogAgain);

// Accepting and rejecting the analog point (the digital parts of the
// transient loop's acceptance and rejection).
void AcceptDigitalPoint();
void RejectDigitalPoint(double rejectedTime);
