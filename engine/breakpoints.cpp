#include "engine/breakpoints.h"
#include "core/message_codes.h"
#include "engine/transient_device_hooks.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "core/status_codes.h"
#include "engine/digital/event_list.h"
#include "engine/run_errors.h"
#include "engine/run_host.h"
#include "engine/run_keys.h"
#include "engine/transient_run.h"

namespace {

constexpr int kManyPeriods = 13544;
constexpr double kPeriodLimit = 1e6;
// The periods of a pulse scheduled at a time; the next ones follow once the
// run has landed halfway through them, so that a pulse of millions of
// periods never fills the event list at once.
constexpr int kPeriodsAhead = 1000;

bool pulseQuestionAsked = false;

// A pulse whose periods go on past those scheduled so far.
struct PulseTrain {
  double corners[4];
  double period;
  double base;          // the start of the next period to schedule, summed period by period
  uint32_t refillTick;  // a landing at or after it schedules the next periods
};
std::vector<PulseTrain> pulseTrains;

// A pulse delayed far before the run starts its walk at the last period that
// ends before the run, not period by period from the delay.
void SkipPeriodsBeforeRun(PulseTrain& train) {
  if (!(train.period > 0)) return;
  const double lastCorner = *std::max_element(std::begin(train.corners), std::end(train.corners));
  const double periodsBefore = std::floor((TimeBase.TickOrigin - (train.base + lastCorner)) / train.period);
  if (periodsBefore > 1) train.base += (periodsBefore - 1) * train.period;
}

// Schedules the corners of the train's next kPeriodsAhead periods within the
// run; `ended` tells whether the train's walk reached the end of the run. A
// host polls the keys before every period: Esc ends the walk with 0.
int ScheduleTrainPeriods(PulseTrain& train, RunHost* host, bool& ended) {
  ended = true;
  SkipPeriodsBeforeRun(train);
  int periods = 0;  // periods with a corner within the run
  for (;; train.base += train.period) {
    if (host && PollRunKeys(nullptr, 6) == kEscapeKey) return 0;
    // A period below the rounding of the time it is added to never moves on.
    if (train.base + train.period == train.base) return 0;
    bool within = false;
    for (const double corner : train.corners) {
      const double time = train.base + corner;
      uint32_t tick = 0;
      if (!RunTick(time, true, tick)) {
        if (time >= TimeBase.TickOrigin) return 0;  // beyond the end
        continue;
      }
      if (!within && periods == kPeriodsAhead / 2) train.refillTick = tick;
      within = true;
      if (const int st = Events.ScheduleEvent(tick, 0, 0, 0, 0, 0, 0)) return st;
    }
    if (!(train.period > 0)) return 0;
    if (within && ++periods == kPeriodsAhead) {
      train.base += train.period;
      ended = false;
      return 0;
    }
  }
}

}  // namespace

uint32_t LastRunTick() { return TimeBase.EndTick - TimeBase.StartTick; }

bool RunTick(double time, bool roundUp, uint32_t& tick) {
  const double ticks = (time - TimeBase.TickOrigin) / TickSeconds();
  const double whole = roundUp ? std::ceil(ticks) : std::trunc(ticks);
  if (!(whole >= 0) || whole > static_cast<double>(LastRunTick())) return false;
  tick = static_cast<uint32_t>(whole);
  return true;
}

int ScheduleBreakpointAt(double time, bool roundUp) {
  uint32_t tick = 0;
  if (!RunTick(time, roundUp, tick)) return 0;
  return Events.ScheduleEvent(tick, 0, 0, 0, 0, 0, 0);
}

void SetDefaultSourceParam(double* params, double lastGiven, int index, double value) {
  if (index > lastGiven) params[index] = value;
}

int SchedulePulseCorners(RunHost* host, const double corners[4], double period) {
  if (host && period > 0 && TransientRun.TimeSpan / period > kPeriodLimit && !pulseQuestionAsked) {
    pulseQuestionAsked = true;
    if (host->Ask(kManyPeriods, "") != kAnswerYes) return status::kStoppedByUser;
  }
  // A period within the merge window cannot land its periods apart: each
  // would merge into the one before, the run would take a point every few
  // ticks regardless of the pulse, and below a tick the walk through the
  // periods would all but never end.
  if (period > 0 && period <= kMergeTicks * TickSeconds()) {
    ReportRunError(3, 0, -1, "", kStepTooSmall);
    return status::kAlreadyReported;
  }
  PulseTrain train{{corners[0], corners[1], corners[2], corners[3]}, period, 0, 0};
  bool ended = true;
  if (const int st = ScheduleTrainPeriods(train, host, ended)) return st;
  if (!ended) pulseTrains.push_back(train);
  return 0;
}

int ScheduleNextPulsePeriods(uint32_t reachedTick) {
  for (auto train = pulseTrains.begin(); train != pulseTrains.end();) {
    bool ended = false;
    if (reachedTick >= train->refillTick)
      if (const int st = ScheduleTrainPeriods(*train, nullptr, ended)) return st;
    train = ended ? pulseTrains.erase(train) : train + 1;
  }
  return 0;
}

int ScheduleSpiceSourceBreakpoints(SpiceSourceBreakpoints& s) {
  const TransientRunValues& run = TransientRun;
  double* p = s.params;
  switch (s.waveform) {
    case kSpicePulse: {
      for (int index : {2, 3, 4}) SetDefaultSourceParam(p, s.lastGiven, index, run.PrintStep);
      for (int index : {5, 6}) SetDefaultSourceParam(p, s.lastGiven, index, run.Tmax);
      p[6] = std::max(p[6], p[3] + p[4] + p[5]);
      const double corners[4] = {p[2], p[2] + p[3], p[2] + p[3] + p[5], p[2] + p[3] + p[5] + p[4]};
      return SchedulePulseCorners(nullptr, corners, p[6]);
    }
    case kSpiceSin:
      SetDefaultSourceParam(p, s.lastGiven, 2, 1 / run.Tmax);
      return ScheduleBreakpointAt(run.Tmin + p[3], false);
    case kSpiceExp:
      SetDefaultSourceParam(p, s.lastGiven, 2, 0);
      SetDefaultSourceParam(p, s.lastGiven, 3, run.PrintStep);
      SetDefaultSourceParam(p, s.lastGiven, 4, p[2] + run.PrintStep);
      SetDefaultSourceParam(p, s.lastGiven, 5, run.PrintStep);
      if (const int st = ScheduleBreakpointAt(run.Tmin + p[2], false)) return st;
      return ScheduleBreakpointAt(run.Tmin + p[4], false);
    case kSpicePwl:
      return s.pwl ? SchedulePwlBreakpoints(*s.pwl, s.timeScale) : 0;
    case kSpiceSffm:
      SetDefaultSourceParam(p, s.lastGiven, 2, 1 / run.Tmax);
      SetDefaultSourceParam(p, s.lastGiven, 3, 1 / run.Tmax);
      return 0;
    default:
      return 0;
  }
}

int SchedulePwlBreakpoints(const std::vector<PwlBreakItem>& items, double timeScale) {
  struct Level {
    size_t repeatItem;
    int remaining;
    double base;
    double passStart;  // the last point time when the pass began
  };
  std::vector<Level> levels;
  double base = 0, lastPoint = 0;
  for (size_t i = 0; i < items.size(); ++i) {
    const PwlBreakItem& item = items[i];
    if (item.kind == 1) {
      levels.push_back({i, item.repeatCount, 0, lastPoint});
      continue;
    }
    if (item.kind == 2) {
      if (levels.empty()) continue;
      Level& level = levels.back();
      if (level.remaining > 0) --level.remaining;
      if (level.remaining > 0 || level.remaining == -1) {
        // A pass that moves no point later (a zero or negative time scale, or
        // no points) would repeat for ever.
        if (level.remaining == -1 && !(lastPoint * timeScale > level.passStart * timeScale)) {
          ReportRunError(3, 0, -1, "", kEmptyRepeat);
          return status::kAlreadyReported;
        }
        if (PollRunKeys(nullptr, 6) == kEscapeKey) return 0;
        level.passStart = lastPoint;
        level.base = base = lastPoint;
        i = level.repeatItem;
        continue;
      }
      levels.pop_back();
      base = levels.empty() ? 0 : levels.back().base;
      continue;
    }
    const double t = base + item.time;
    lastPoint = t;
    const double scaled = t * timeScale;
    if (timeScale == 0 || scaled > TransientRun.Tmax) return 0;
    if (scaled < TransientRun.Tmin) continue;
    if (const int st = ScheduleBreakpointAt(scaled, false)) return st;
  }
  return 0;
}

int ScheduleUserSourceBreakpoints(const std::vector<double>& times, const std::vector<double>& values) {
  const size_t n = std::min(times.size(), values.size());
  for (size_t i = 0; i < n; ++i) {
    bool breakpoint = i == 0 || i + 1 == n;
    if (!breakpoint) {
      const double a = std::fabs(values[i]), b = std::fabs(values[i + 1]);
      breakpoint = (b - a) / std::max({a, b, 1e-50}) > 1e-5;
    }
    if (breakpoint)
      if (const int st = ScheduleBreakpointAt(times[i], false)) return st;
  }
  return 0;
}

int ScheduleRunBreakpoints(RunHost& host) {
  pulseQuestionAsked = false;
  pulseTrains.clear();
  Events.Clear();
  // The end lands on the stop time also when the run starts after 0.
  int st = Events.ScheduleEvent(0, 0, 0, 0, 0, 0, 0);
  if (st == 0) st = Events.ScheduleEvent(LastRunTick(), 0, 0, 0, 0, 0, 0);
  if (st == 0) st = host.ScheduleSourceBreakpoints();
  if (st == 0 && TransientHooks().ScheduleBreakpoints) st = TransientHooks().ScheduleBreakpoints();
  return st;
}
