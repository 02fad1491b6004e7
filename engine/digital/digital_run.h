#pragma once
// Run-level entry points of the digital simulator for the transient loop
// and for runs without analog devices.

#include <cstdint>

// The start of a transient run's digital side: time base, delays in ticks,
// the start states, flip-flop states and check states,
// the stimuli and their start events. The journals are forgotten, so that
// nothing scheduled here is ever undone. The event list keeps what the run
// scheduled before (its breakpoints). 0, or the status of the failing step.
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

// The digital side of the transient loop. All of them do nothing for a
// circuit without digital devices.

// A case's start, after the run's breakpoints are scheduled: StartDigitalRun,
// the Newton routine's digital hooks and the engine's DigitalOnly flag.
int StartDigitalCase(double tmin, double tmax);
// The digital side of an AC run or a DC sweep, where only the start states
// count: the start of StartDigitalCase on the time base of 0 to 1 s, so that
// each operating point settles the gates from the stimuli's start values
// and the interfaces start from their default states.
int StartDigitalSweep();
bool DigitalRunActive();
// A digital event is due at the tick of the event list's head.
bool DigitalDueAtHead();
// True while OutputDigitalChanges hands out its points: the analog solution
// then belongs to the point being accepted, not to the change's time.
bool ReplayingDigitalChanges();
// The digital changes since the last output, handed to `store` one by one at
// their own times (DigitalPhase 1 and CurrentTime set for each, node states
// as they were just after the change); then the journals are forgotten.
int OutputDigitalChanges(int (*store)(void*), void* context);
// The digital bookkeeping of an accepted analog point: the AtoD states from
// the accepted voltages (and the ADCs after a digital step), their changes
// output through `store`, the journals forgotten. A failure stops the loop.
int AcceptAnalogPointDigitally(int (*store)(void*), void* context);
// Per time point: the DtoA transitions started; the step bound they put on
// the next step (1e30 when none); the text devices keep their accepted values.
int PrepareDigitalTimePoint(double& stepLimit);
