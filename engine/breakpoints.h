#pragma once
// The breakpoints of a transient case: the run's start and end and the
// instants at which a source changes slope abruptly, scheduled into the event
// list so that the time loop lands a point on each. The source records live
// with the device families; they schedule themselves through these helpers
// (RunHost::ScheduleSourceBreakpoints).

#include <cstdint>
#include <vector>

class RunHost;

// The tick of a time of the present run, range-checked in double before the
// conversion: false for a time before the start or beyond the end of the run
// (such breakpoints are dropped). roundUp takes the next whole tick.
bool RunTick(double time, bool roundUp, uint32_t& tick);
// The tick of the run's stop time (the end breakpoint).
uint32_t LastRunTick();
// An analog breakpoint at the time; nothing for a time outside the run.
// 0 or 15002.
int ScheduleBreakpointAt(double time, bool roundUp);

// params[index] := value unless the value at index was given (index <=
// lastGiven, the position of the last value given; -1 when none).
void SetDefaultSourceParam(double* params, double lastGiven, int index, double value);

// The four corners of the first period (start and end of the rise, start and
// end of the fall, absolute times) repeated every period (once for a period of
// 0) up to the end of the run. A pulse source polls the keys before every
// period (Esc ends the scheduling with 0) and asks once per scheduling about
// more than 1,000,000 periods (13544; No gives 15056). A period no longer than
// the event list's merge window is refused with 13542 reported (15055). The
// periods are scheduled a thousand at a time: ScheduleNextPulsePeriods adds
// the next ones as the run reaches them.
int SchedulePulseCorners(RunHost* host, const double corners[4], double period);
// The next periods of the pulses whose scheduled periods the run, now landed
// on reachedTick, has passed halfway. 0 or 15002.
int ScheduleNextPulsePeriods(uint32_t reachedTick);

// SPICE waveform kinds.
enum SpiceWaveform : int { kSpiceDc = 0, kSpicePulse = 1, kSpiceSin = 2, kSpiceExp = 3, kSpicePwl = 4, kSpiceSffm = 5 };

struct PwlBreakItem {
  int kind = 3;  // 1 REPEAT, 2 ENDREPEAT, 3 point
  double time = 0;
  int repeatCount = 0;  // -1 FOREVER
};

// A SPICE source as its breakpoints see it: params in SPICE order (the
// defaults are written back into them).
struct SpiceSourceBreakpoints {
  int waveform = kSpiceDc;
  double* params = nullptr;  // 7 values
  double lastGiven = -1;
  const std::vector<PwlBreakItem>* pwl = nullptr;
  double timeScale = 1;
};

// Defaults of the run's time range, then the breakpoints of the waveform.
int ScheduleSpiceSourceBreakpoints(SpiceSourceBreakpoints& source);
// The PWL points within the run; a FOREVER pass that adds no time ends the
// walk with 10632 reported (15055).
int SchedulePwlBreakpoints(const std::vector<PwlBreakItem>& items, double timeScale);
// A user source's first and last point and every point whose next value is
// larger in magnitude by more than 1e-5 relative.
int ScheduleUserSourceBreakpoints(const std::vector<double>& times, const std::vector<double>& values);

// Empties the event list and schedules the start, the end and every source's
// breakpoints. 0, 15002, 15055 or 15056.
int ScheduleRunBreakpoints(RunHost& host);
