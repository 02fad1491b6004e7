/*
 * Turns each independent source into a value for the present time and stamps that value into the
 * circuit equations. ScheduleSourceBreakpoints first unrolls the PWL tables that PwlValue later
 * reads, then schedules the waveform corners. UpdateSourceValues stores a Value in each record,
 * and LoadIndependentSources stamps it without computing it again, so a load shows the values of
 * the last update. SetupIndependentSources has to reserve the branch elements before the loads
 * stamp them.
 */
#include "devices/independent_sources.h"

#include <algorithm>
#include <cmath>

#include "core/message_reporter.h"
#include "core/parse_value.h"
#include "core/physical_constants.h"
#include "core/status_codes.h"
#include "devices/dac_outputs.h"
#include "devices/lossless_lines.h"
#include "devices/lossy_lines.h"
#include "devices/source_waveforms.h"
#include "engine/breakpoints.h"
#include "engine/matrix_reservation.h"
#include "engine/node_values.h"
#include "engine/transient_run.h"
#include "expr/run_variables.h"

namespace {

// Passed where a sine source passes its kRp, a repeat time so large that the SPICE waveforms do
// not restart within a run.
constexpr double kNoRepeat = 1e30;

// The first waveform parameter in a transient run, the DC value otherwise.
double WaveformBase(const SpiceSourceRecord& s) {
  // Outside a transient run the rest of the waveform still applies, with the DC value in place of
  // the first parameter.
  return Engine.CurrentAnalysisKind == 0 ? s.Parameters[0] : s.DcValue;
}

// p[4] is a damping rate, while SineWaveValue takes a time constant, hence the reciprocal: 1000
// per second becomes 1 ms. A rate of 0 is passed on as 0, since 1 / 0 would give infinity. The
// phase p[5] is converted from degrees to radians.
double SpiceSineValue(const SpiceSourceRecord& s, double base, double time) {
  const double* p = s.Parameters;
  const double decayTime = p[4] == 0 ? 0 : 1 / p[4];
  return SineWaveValue(kSineMode, base, p[2], p[1], decayTime, kNoRepeat, p[3], p[5] * kRadiansPerDegree, 0, 0,
                       time);
}

double SffmValue(const SpiceSourceRecord& s, double base, double time) {
  const double* p = s.Parameters;
  return SineWaveValue(kSffmMode, base, p[2], p[1], 0, kNoRepeat, 0, 0, p[3], p[4], time);
}

double SineSourceValue(const SineSourceRecord& s, double time) {
  using namespace sine_model;
  const double* m = s.ModelValues;
  return SineWaveValue(kSineMode, m[kDc], m[kF], m[kA], m[kTau], m[kRp], 0, m[kPh], 0, 0, time);
}

double PulseSourceValue(const PulseSourceRecord& s, double time) {
  using namespace pulse_model;
  const double* m = s.ModelValues;
  return PulseWaveValue(time, m[kVzero], m[kVone], m[kP1], m[kP2], m[kP3], m[kP4], m[kP5]);
}

// Picks the run quantity that the X column of a user source table is compared with. An analysis
// kind outside 0 to 2 reads the table at 0.
double UserSourceAbscissa() {
  switch (Engine.CurrentAnalysisKind) {
    case 0: return Engine.CurrentTime;
    case 1: return gRunVariables.frequency;
    case 2: return gRunVariables.dcInput1;
    default: return 0;
  }
}

// Keeps the power of the one source and also adds it to the run's total, so a second call for the
// same source in one pass would count it twice.
void AddSourcePower(double& kept, double power) {
  kept = power;
  Engine.GeneratedPower += power;
}

// One open repeat of the PWL unrolling.
struct RepeatLevel {
  // Index of the kRepeat entry itself. Jumping back to it and letting the loop step on lands on
  // the first entry of the body.
  std::size_t start = 0;
  // Passes still to run, counting the present one; -1 stands for FOREVER and is not counted down.
  int remaining = 0;
  double timeBase = 0;
};

constexpr int kPreviewPointLimit = 2000;
constexpr int kPreviewForeverRuns = 3;

}  // namespace

// Sums the durations in the order the pulse runs through them, so the width p[5] comes in before
// the fall time p[4]. A delay of 1, rise of 2, fall of 3 and width of 4 give EndRise 3, EndWidth 7
// and EndFall 10.
PulseSpec PulseSpec::FromSource(const SpiceSourceRecord& source) {
  const double* p = source.Parameters;
  PulseSpec spec;
  spec.V1 = p[0];
  spec.V2 = p[1];
  spec.Delay = p[2];
  spec.EndRise = p[2] + p[3];
  spec.EndWidth = spec.EndRise + p[5];
  spec.EndFall = spec.EndWidth + p[4];
  spec.Period = p[6];
  return spec;
}

// The inverse of FromSource: durations are differences of neighbouring corners, so moving EndRise
// alone changes both the rise time and the width. Corners out of order would be stored as negative
// durations.
void SetPulse(SpiceSourceRecord& source, const PulseSpec& spec) {
  double* p = source.Parameters;
  p[0] = spec.V1;
  p[1] = spec.V2;
  p[2] = spec.Delay;
  p[3] = spec.EndRise - spec.Delay;
  p[4] = spec.EndFall - spec.EndWidth;
  p[5] = spec.EndWidth - spec.EndRise;
  p[6] = spec.Period;
}

// Walks the entries with a stack of open repeats and writes absolute, scaled points. For a repeat
// of 2 around points at 1 and 2, the first pass stores 1 and 2, the end moves timeBase to 2, and
// the second pass stores 3 and 4. Then timeBase falls back to 0, so a point after the repeat
// counts from zero again. A body is written at least once, even with a count of 0.
int PreparePwlTable(SpiceSourceRecord& record, double stopTime, bool previewLimits) {
  record.PwlTimes.clear();
  record.PwlValues.clear();
  std::vector<RepeatLevel> levels;
  std::vector<int> foreverRuns;
  double timeBase = 0;
  double lastAbsolute = 0;
  const std::vector<PwlEntry>& items = record.PwlEntries;
  for (std::size_t i = 0; i < items.size(); ++i) {
    const PwlEntry& item = items[i];
    if (item.EntryKind == PwlEntry::kRepeat) {
      levels.push_back({i, item.RepeatCount, 0});
      foreverRuns.push_back(0);
    } else if (item.EntryKind == PwlEntry::kPoint) {
      // lastAbsolute stays in the unscaled units of the entries because it becomes the next
      // timeBase. The scale is applied to the stored time alone.
      lastAbsolute = timeBase + item.Time;
      const double stored = lastAbsolute * record.TimeScale;
      record.PwlTimes.push_back(stored);
      record.PwlValues.push_back(ParseValue(item.ValueText) * record.ValueScale);
      // The test comes after the point is stored, so the table holds an interval that reaches past
      // stopTime and PwlValue can interpolate up to the end.
      if (stored > stopTime) break;
      if (previewLimits && record.PwlTimes.size() > kPreviewPointLimit) break;
    } else if (item.EntryKind == PwlEntry::kEndRepeat && !levels.empty()) {
      RepeatLevel& level = levels.back();
      if (level.remaining > 0) --level.remaining;
      const bool forever = level.remaining == -1;
      // Leaves the whole unrolling, not just this repeat, so entries behind the FOREVER body are
      // not reached.
      if (forever && ++foreverRuns.back() >= kPreviewForeverRuns && previewLimits) break;
      // A body that does not advance in time would repeat without end.
      const bool advances = lastAbsolute > level.timeBase || !forever;
      if ((level.remaining > 0 || forever) && advances) {
        // The next pass counts its times from the last point of this one. An inner repeat met
        // again in that pass is pushed afresh with its full count.
        level.timeBase = timeBase = lastAbsolute;
        i = level.start;
        continue;
      }
      levels.pop_back();
      foreverRuns.pop_back();
      // Points behind an inner repeat count from the base of the enclosing repeat's present pass.
      timeBase = levels.empty() ? 0 : levels.back().timeBase;
    }
  }
  return 0;
}

int PreparePwlSources() {
  // The table reaches the first point beyond the transient run's end.
  for (SpiceSourceRecord& s : Devices.SpiceSourceList.As<SpiceSourceRecord>())
    if (s.WaveformKind == kWavePwl)
      if (const int status = PreparePwlTable(s, TransientRun.Tmax, false)) return status;
  return 0;
}

namespace {

// The breakpoints of every SPICE source's waveform. 0 or the failed
// scheduling's status.
int ScheduleSpiceSources() {
  for (SpiceSourceRecord& source : Devices.SpiceSourceList.As<SpiceSourceRecord>()) {
    // Holds the entries as written, with their repeat marks, not the unrolled table. It lives for
    // one pass of the loop, so the pointer in breakpoints is valid just for the scheduling call
    // below.
    std::vector<PwlBreakItem> items;
    for (const PwlEntry& entry : source.PwlEntries) items.push_back({entry.EntryKind, entry.Time, entry.RepeatCount});
    SpiceSourceBreakpoints breakpoints;
    breakpoints.waveform = source.WaveformKind;
    breakpoints.params = source.Parameters;
    breakpoints.lastGiven = source.LastParameterIndex;
    breakpoints.pwl = &items;
    breakpoints.timeScale = source.TimeScale;
    if (const int st = ScheduleSpiceSourceBreakpoints(breakpoints)) return st;
  }
  return 0;
}

}  // namespace

int ScheduleSourceBreakpoints(RunHost& host) {
  if (const int st = PreparePwlSources()) return st;
  if (const int st = ScheduleSpiceSources()) return st;
  for (PulseSourceRecord& source : Devices.PulseSourceList.As<PulseSourceRecord>()) {
    const double* m = source.ModelValues;
    // A pulse source without model values has no corners and is passed over.
    if (!m) continue;
    using namespace pulse_model;
    const double corners[4] = {m[kP1], m[kP2], m[kP3], m[kP4]};
    if (const int st = SchedulePulseCorners(&host, corners, m[kP5])) return st;
  }
  for (UserSourceRecord& source : Devices.UserSourceList.As<UserSourceRecord>()) {
    std::vector<double> values;
    for (const auto& pair : source.Values) values.push_back(pair[0]);
    if (const int st = ScheduleUserSourceBreakpoints(source.X, values)) return st;
  }
  return 0;
}

// Interpolates linearly between the points around the time and holds the first and last values
// outside them. An empty table gives 0. With points (0, 0) and (2, 4), time 1 gives 2.
int PwlValue(const SpiceSourceRecord& record, double& value, double time) {
  const std::vector<double>& t = record.PwlTimes;
  const std::vector<double>& v = record.PwlValues;
  value = 0;
  if (t.empty()) return 0;
  if (time <= t[0]) {
    value = v[0];
    return 0;
  }
  for (std::size_t i = 1; i < t.size(); ++i) {
    // The order is checked only as far as the scan gets, so a misplaced point late in the table is
    // reported once the time reaches it.
    if (t[i] < t[i - 1]) {
      ReportMessage("NE", record.Part, 10631);
      value = 0;
      return status::kAlreadyReported;
    }
    // A time equal to a point ends the scan at that point. Where two points share a time, that
    // time itself gives the earlier value and any later time starts from the second one.
    if (time > t[i]) continue;
    const double width = t[i] - t[i - 1];
    value = width == 0 ? (v[i] + v[i - 1]) / 2 : v[i - 1] + (v[i] - v[i - 1]) * (time - t[i - 1]) / width;
    return 0;
  }
  value = v.back();
  return 0;
}

int UpdateSourceRecordValue(SpiceSourceRecord& s) {
  const double time = Engine.CurrentTime;
  const double base = WaveformBase(s);
  const double* p = s.Parameters;
  switch (s.WaveformKind) {
    case kWavePulse: s.Value = SpicePulseValue(time, base, p[1], p[2], p[3], p[4], p[5], p[6]); return 0;
    case kWaveSin: s.Value = SpiceSineValue(s, base, time); return 0;
    case kWaveExp: s.Value = ExpWaveValue(time, base, p[1], p[2], p[3], p[4], p[5]); return 0;
    // PWL uses neither base nor the DC value; its table is read at the engine's time in the other
    // analyses too.
    case kWavePwl: return PwlValue(s, s.Value, time);
    case kWaveSffm: s.Value = SffmValue(s, base, time); return 0;
    default: s.Value = s.DcValue; return 0;
  }
}

// Interpolates both columns at the abscissa. Points before SearchStart are not used: an abscissa
// at or below X[SearchStart] gets that point's pair, and one beyond the last point gets the last
// pair. X has to ascend and Values must have as many rows. With X of 0, 1 and 3 and SearchStart 0,
// abscissa 2 finds interval 1 with f = 0.5.
std::array<double, 2> LookupUserSourceTable(UserSourceRecord& r) {
  const int n = static_cast<int>(r.X.size());
  if (n == 0) return {0, 0};
  const double x = UserSourceAbscissa();
  if (r.SearchStart > n - 1 || x > r.X[n - 1]) return r.Values[n - 1];
  if (x <= r.X[r.SearchStart]) return r.Values[r.SearchStart];
  // The search needs no end test, because x is at most X[n - 1] here.
  int i = r.SearchStart;
  while (r.X[i + 1] < x) ++i;
  // Written only when an interval is found; the returns above leave the earlier index standing.
  r.LastFound = i;
  const double width = r.X[i + 1] - r.X[i];
  if (width == 0) return r.Values[i];
  const double f = (x - r.X[i]) / width;
  return {r.Values[i][0] + f * (r.Values[i + 1][0] - r.Values[i][0]),
          r.Values[i][1] + f * (r.Values[i + 1][1] - r.Values[i][1])};
}

int UpdateSourceValues() {
  const double time = Engine.CurrentTime;
  // T in the expressions of the device families reads the present time.
  gRunVariables.time = time;
  for (SineSourceRecord& s : Devices.SineSourceList.As<SineSourceRecord>()) s.Value = SineSourceValue(s, time);
  for (PulseSourceRecord& s : Devices.PulseSourceList.As<PulseSourceRecord>()) s.Value = PulseSourceValue(s, time);
  int result = 0;
  for (SpiceSourceRecord& s : Devices.SpiceSourceList.As<SpiceSourceRecord>()) {
    const int status = UpdateSourceRecordValue(s);
    // The first failure is kept and the loop goes on, so the remaining sources, the user tables
    // and the line delays are still brought up to the present time.
    if (status && !result) result = status;
  }
  for (UserSourceRecord& s : Devices.UserSourceList.As<UserSourceRecord>()) s.Value = LookupUserSourceTable(s)[0];
  UpdateTlineDelays();
  return result;
}

// SPICE current sources reserve nothing, since their load touches the right-hand side alone.
int SetupIndependentSources() {
  for (const SineSourceRecord& s : Devices.SineSourceList.As<SineSourceRecord>())
    if (const int status = ReserveBranchElements(s.BranchRow, s.BranchNode, s.NodeMinus)) return status;
  for (const PulseSourceRecord& s : Devices.PulseSourceList.As<PulseSourceRecord>())
    if (const int status = ReserveBranchElements(s.BranchRow, s.NodePlus, s.NodeMinus)) return status;
  for (const UserSourceRecord& s : Devices.UserSourceList.As<UserSourceRecord>())
    if (const int status = ReserveBranchElements(s.BranchRow, s.NodePlus, s.NodeMinus)) return status;
  for (const SpiceSourceRecord& s : Devices.SpiceSourceList.As<SpiceSourceRecord>())
    if (s.IsVoltageSource())
      if (const int status = ReserveBranchElements(s.BranchRow, s.NodePlus, s.NodeMinus)) return status;
  return SetupDacOutputs();
}

int LoadIndependentSources() {
  const double scale = Engine.SourceFactor;
  std::vector<double>& rhs = Engine.RightHandSide;
  const std::vector<double>& x = Engine.Solution;
  for (SineSourceRecord& s : Devices.SineSourceList.As<SineSourceRecord>()) {
    StampBranchSource(s.BranchRow, s.BranchNode, s.NodeMinus, scale * s.Value);
    // Generated power is counted positive, hence the minus sign: a 5 V source with a branch
    // current of -0.1 A delivers 0.5 W. The value enters without the source factor.
    if (Devices.SineSourceList.PowerRequest) AddSourcePower(s.Power, -x[s.BranchRow] * s.Value);
  }
  for (PulseSourceRecord& s : Devices.PulseSourceList.As<PulseSourceRecord>()) {
    StampBranchSource(s.BranchRow, s.NodePlus, s.NodeMinus, scale * s.Value);
    if (Devices.PulseSourceList.PowerRequest) AddSourcePower(s.Power, -x[s.BranchRow] * s.Value);
  }
  for (UserSourceRecord& s : Devices.UserSourceList.As<UserSourceRecord>()) {
    StampBranchSource(s.BranchRow, s.NodePlus, s.NodeMinus, scale * s.Value);
    if (Devices.UserSourceList.PowerRequest)
      AddSourcePower(s.Power, -VoltageAcross(s.NodePlus, s.NodeMinus) * x[s.BranchRow]);
  }
  for (SpiceSourceRecord& s : Devices.SpiceSourceList.As<SpiceSourceRecord>()) {
    if (s.IsVoltageSource()) {
      StampBranchSource(s.BranchRow, s.NodePlus, s.NodeMinus, scale * s.Value);
    } else {
      // The current leaves the plus node and enters the minus node through the source. With a
      // factor of 0.5 and a value of 2 A, the plus row drops by 1 and the minus row rises by 1.
      rhs[s.NodePlus] -= scale * s.Value;
      rhs[s.NodeMinus] += scale * s.Value;
    }
    if (!Devices.SpiceSourceList.PowerRequest) continue;
    const double current = s.IsVoltageSource() ? x[s.BranchRow] : s.Value;
    AddSourcePower(s.Power, -VoltageAcross(s.NodePlus, s.NodeMinus) * current);
  }
  return LoadDacOutputs();
}

// Allows a tenth of the shortest period, so 1 kHz bounds the step to 0.1 ms. A frequency of 0 sets
// no bound.
double MaxStepFromSources() {
  double bound = 1e30;
  auto lower = [&bound](double frequency) {
    if (frequency != 0) bound = std::min(bound, 0.1 / frequency);
  };
  for (const SineSourceRecord& s : Devices.SineSourceList.As<SineSourceRecord>())
    lower(s.ModelValues[sine_model::kF]);
  for (const SpiceSourceRecord& s : Devices.SpiceSourceList.As<SpiceSourceRecord>()) {
    if (s.WaveformKind == kWaveSin) lower(s.Parameters[2]);
    if (s.WaveformKind != kWaveSffm) continue;
    // An SFFM source has two frequencies, the carrier p[2] and the signal p[4], and the faster one
    // decides.
    lower(s.Parameters[2]);
    lower(s.Parameters[4]);
  }
  // A lossy line with a delay never lets a step pass over it.
  for (const LossyLineRecord& line : Devices.LtraList.As<LossyLineRecord>()) {
    const int kind = LtraKindOf(line);
    if (kind == kLtraRlc || kind == kLtraLc) bound = std::min(bound, LtraDelayOf(line));
  }
  return bound;
}

int CheckPulseCorners(std::span<double, 5> corners) {
  // Values closer than this, relative to the larger of the two, count as equal.
  constexpr double kPulseTolerance = 1e-14;
  constexpr int kPulseOrder = 11851;
  auto p = [&corners](int n) -> double& { return corners[static_cast<std::size_t>(n - 1)]; };
  if (p(2) >= 0 && p(4) >= 0) {
    for (int n = 2; n <= 5; ++n) {
      const double larger = std::max(std::fabs(p(n)), std::fabs(p(n - 1)));
      // Writes into the caller's corners. Going upwards lets equality carry along a chain, and a
      // pair reversed by rounding alone passes the order test: 1e-6 and a value 5e-21 below it
      // become equal, as the limit there is 1e-20.
      if (std::fabs(p(n) - p(n - 1)) < kPulseTolerance * larger) p(n) = p(n - 1);
    }
    const bool ordered = p(1) <= p(2) && p(2) <= p(3) && p(3) <= p(4) && p(4) <= p(5);
    return ordered ? 0 : kPulseOrder;
  }
  // With a negative P2 or P4 both are left out of the test, and no corner is changed.
  return p(1) <= p(3) && p(3) <= p(5) ? 0 : kPulseOrder;
}
