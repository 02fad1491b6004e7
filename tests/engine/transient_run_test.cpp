#include "engine/transient_run.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/message_sinks.h"
#include "engine/breakpoints.h"
#include "engine/digital/digital_setup.h"
#include "engine/digital/event_list.h"
#include "engine/run_errors.h"
#include "engine/run_host.h"
#include "engine/sparse_matrix.h"
#include "engine/time_step_loop.h"
#include "engine_fixture.h"
#include "tests/engine/recording_run_host.h"

namespace {

int loadCount = 0;
// The inductor and AtoD loads run in every pass and lift the step factors
// that the pass set to 1.0; these stand in for them.
int InductorLoad() {
  ++loadCount;
  Engine.CoreStepFactor = 1e30;
  return 0;
}
int AtodLoad() {
  Engine.DigitalStepFactor = 1e30;
  return 0;
}

// Keeps, at every accepted point, the loads and factorisations made so far.
class CountingHost : public RecordingRunHost {
 public:
  std::vector<std::pair<int, int>> counts;
  int AcceptPoint(int kind, double x) override {
    const SparseMatrix* m = Engine.DynamicPair.Matrix.get();
    counts.emplace_back(loadCount, m ? DescribeMatrix(m).factorCount : 0);
    return RecordingRunHost::AcceptPoint(kind, x);
  }
};

double Pulse(double t, const double* p) {
  if (t <= p[2]) return p[0];
  const double u = t - p[2];
  if (u < p[3]) return p[0] + (p[1] - p[0]) * u / p[3];
  if (u < p[3] + p[5]) return p[1];
  if (u < p[3] + p[5] + p[4]) return p[1] + (p[0] - p[1]) * (u - p[3] - p[5]) / p[4];
  return p[0];
}

// The breakpoints of a SPICE PULSE given all seven of its values.
int ScheduleFullPulse(double* params) {
  SpiceSourceBreakpoints b;
  b.waveform = kSpicePulse;
  b.params = params;
  b.lastGiven = 6;
  return ScheduleSpiceSourceBreakpoints(b);
}

class Transient : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    SetMessageDialog(&dialog_);
    RunErrorShown = 0;
    TransientRun = TransientRunValues();
    TimeLoop = TimeLoopCounts();
    Events.Clear();
    loadCount = 0;
    SetFamilyHooks(FamilySlot::Inductors, nullptr, InductorLoad);
    SetFamilyHooks(FamilySlot::AtodCrossings, nullptr, AtodLoad);
  }
  void TearDown() override {
    SetMessageDialog(nullptr);
    Events.Clear();
    Engine.TickLength = 0;
    TimeBase = EventTimeBase();
    EngineTest::TearDown();
  }

  // V1 (a PULSE 0 -> 1 V with 1 ns edges) at node 1, 1k to node 2, 1u to ground.
  void RcStep() {
    source_ = &AddSource(1, 0, 0.0);
    AddResistor(1, 2, 1000);
    AddCapacitor(2, 0, 1e-6);
    Engine.NodeCount = 2;
    host_.updateSources = [this] {
      source_->Voltage = Pulse(Engine.CurrentTime, params_);
      return 0;
    };
    host_.scheduleBreakpoints = [this] { return ScheduleFullPulse(params_); };
  }

  int Run(std::vector<std::string> limits) {
    host_.limits = std::move(limits);
    Engine.StateGroupCount = Devices.CapacitorList.Count();
    AllocateEngineVectors(NumberBranchEquations());
    return RunTransientAnalysis(host_);
  }

  // v(node) at time t, linear between the two points around it.
  double At(double t, int node) const {
    const auto& p = host_.points;
    for (size_t i = 1; i < p.size(); ++i) {
      if (p[i].x < t) continue;
      const double f = (t - p[i - 1].x) / (p[i].x - p[i - 1].x);
      return p[i - 1].solution[node] + f * (p[i].solution[node] - p[i - 1].solution[node]);
    }
    return NAN;
  }

  CapturingMessageDialog dialog_;
  CountingHost host_;
  TestVoltageSource* source_ = nullptr;
  double params_[7] = {0, 1, 0, 1e-9, 1e-9, 10, 20};
};

TEST_F(Transient, RcStepFollowsTheExponential) {
  RcStep();
  ASSERT_EQ(Run({"3m", "0"}), 0);
  ASSERT_GT(host_.points.size(), 20u);
  EXPECT_NEAR(At(1e-3, 2), 0.632121, 1e-3);
  EXPECT_EQ(host_.points.front().x, 0.0);
  EXPECT_DOUBLE_EQ(host_.points.back().x, 3e-3);
  EXPECT_NEAR(host_.points.back().solution[2], 0.950213, 1e-3);
  // The progress follows the time from 0 to the whole span.
  ASSERT_EQ(host_.progress.size(), host_.points.size());
  EXPECT_TRUE(std::is_sorted(host_.progress.begin(), host_.progress.end()));
  EXPECT_EQ(host_.progress.front(), 0.0);
  EXPECT_DOUBLE_EQ(host_.progress.back(), 1.0);
}

// ITL4 1 lets no time point converge: the too small step restarts the case
// once with ITL4 50. The curves then hold the restarted case alone, the same
// as a run that needed no restart.
TEST_F(Transient, ARestartedCaseDropsThePointsOfTheFailedAttempt) {
  RcStep();
  Options.ITL4 = 50;
  ASSERT_EQ(Run({"3m", "0"}), 0);
  const std::vector<RecordingRunHost::Point> reference = host_.points;
  host_.points.clear();
  Options.ITL4 = 1;
  ASSERT_EQ(Run({"3m", "0"}), 0);
  EXPECT_EQ(TransientRun.StepRetryDone, 1);
  EXPECT_EQ(Options.ITL4, 1);  // put back at the end and noted
  ASSERT_EQ(host_.notes.size(), 1u);
  EXPECT_EQ(host_.notes[0], "Relaxed options: ITL4=50");
  ASSERT_EQ(host_.points.size(), reference.size());
  for (size_t i = 0; i < reference.size(); ++i) {
    EXPECT_DOUBLE_EQ(host_.points[i].x, reference[i].x) << i;
    EXPECT_NEAR(host_.points[i].solution[2], reference[i].solution[2], 1e-12) << i;
  }
}

// A resistive load (no storage: the step is at most the print step of 80 us)
// and a pulse rising from 1 ms to 1.001 ms. The step after each breakpoint is
// a tenth of the smaller of the distance to the next breakpoint and the step
// that was cut to land on it; the very first one a further tenth.
TEST_F(Transient, FirstStepAfterABreakpointIsCut) {
  source_ = &AddSource(1, 0, 0.0);
  AddResistor(1, 0, 1000);
  Engine.NodeCount = 1;
  double pulse[7] = {0, 1, 1e-3, 1e-6, 1e-6, 10, 20};
  host_.updateSources = [&] {
    source_->Voltage = Pulse(Engine.CurrentTime, pulse);
    return 0;
  };
  host_.scheduleBreakpoints = [&] { return ScheduleFullPulse(pulse); };
  ASSERT_EQ(Run({"4m", "0"}), 0);
  const auto& p = host_.points;
  ASSERT_GT(p.size(), 3u);
  EXPECT_NEAR(p[1].x, 0.01 * 80e-6, 1e-11);
  const auto after = [&](double t) -> double {
    for (size_t i = 0; i + 1 < p.size(); ++i)
      if (std::fabs(p[i].x - t) < 1e-11) return p[i + 1].x - p[i].x;
    return NAN;
  };
  // Landed from a step of 80 us, 1 us before the end of the rise.
  EXPECT_NEAR(after(1e-3), 0.1 * 1e-6, 2e-11);
  // The rise was reached by a step cut from 0.8 us (0.1 + 0.2 + 0.4 us after
  // 1 ms, then doubling).
  EXPECT_NEAR(after(1.001e-3), 0.1 * 0.8e-6, 2e-11);
}

TEST_F(Transient, LinearPointTakesTwoLoadsAndTwoSolves) {
  RcStep();
  ASSERT_EQ(Run({"3m", "0"}), 0);
  ASSERT_EQ(TimeLoop.RejectedPointCount, 0);
  // From the third point on: each time point is a predicted load, a
  // factorisation and solve, the load that confirms convergence and the
  // solve whose solution is reported.
  for (size_t i = 3; i < host_.counts.size(); ++i) {
    EXPECT_EQ(host_.counts[i].first - host_.counts[i - 1].first, 2) << i;
    EXPECT_EQ(host_.counts[i].second - host_.counts[i - 1].second, 2) << i;
  }
}

TEST_F(Transient, FirstStepAfterTheStartIsCut) {
  RcStep();
  ASSERT_EQ(Run({"3m", "0"}), 0);
  ASSERT_GT(host_.points.size(), 2u);
  // The next breakpoint is the end of the rise at 1 ns: 0.1 x 1 ns, and a
  // further tenth at the very first point.
  // (1 ns is 334 ticks of 3 ps.)
  EXPECT_NEAR(host_.points[1].x, 1.002e-11, 1e-16);
}

TEST_F(Transient, RunStartingAfterZeroEndsOnTheStopTime) {
  RcStep();
  ASSERT_EQ(Run({"3m,1m", "0"}), 0);
  ASSERT_GT(host_.points.size(), 2u);
  EXPECT_DOUBLE_EQ(host_.points.front().x, 1e-3);
  EXPECT_DOUBLE_EQ(host_.points.back().x, 3e-3);
}

TEST_F(Transient, RangeErrorsGiveTheirTexts) {
  struct Case {
    const char* range;
    bool digital;
    const char* text;
    const char* temperature = "27";
  };
  const Case cases[] = {
      {"0", false, "Illegal time range."},
      {"1m,1m", false, "Illegal time range."},
      {"1m,2m", false, "Illegal time range."},
      {"-1m", false, "Illegal time range."},
      {"1m,1u", true, "Tmin must be 0 when using digital components."},
      {"1m", false, "Illegal temperature.", "10001"},
      {"1m", false, "Illegal temperature.", "-10001"},
  };
  for (const Case& c : cases) {
    TearDown();
    host_ = CountingHost();
    SetUp();
    RcStep();
    host_.digitalParts = c.digital;
    const size_t before = dialog_.Messages().size();
    EXPECT_EQ(Run({c.range, "0", "", c.temperature}), 15055) << c.range;
    ASSERT_EQ(dialog_.Messages().size(), before + 1) << c.range;
    EXPECT_NE(dialog_.Last().text.find(c.text), std::string::npos) << c.range << ": " << dialog_.Last().text;
    EXPECT_TRUE(host_.points.empty()) << c.range;
  }
}

// A .TR schedule of 1 us up to 1 ms and 10 us up to 2 ms: each step taken
// from a point holds the maximum of the pair that point falls under, and the
// last pair's maximum holds beyond its time.
TEST_F(Transient, MaxStepScheduleBoundsTheStepsByTime) {
  source_ = &AddSource(1, 0, 1.0);
  AddResistor(1, 0, 1000);
  Engine.NodeCount = 1;
  MaxStepSchedule() = {{1e-3, 1e-6}, {2e-3, 10e-6}};
  const int st = Run({"3m", "0"});
  MaxStepSchedule().clear();
  ASSERT_EQ(st, 0);
  double widestAfterFirst = 0;
  const auto& p = host_.points;
  for (size_t i = 1; i < p.size(); ++i) {
    const double step = p[i].x - p[i - 1].x;
    const double bound = p[i - 1].x < 1e-3 * (1 - 1e-9) ? 1e-6 : 10e-6;
    EXPECT_LE(step, bound * (1 + 1e-9)) << "after " << p[i - 1].x;
    if (p[i - 1].x > 1.1e-3) widestAfterFirst = std::max(widestAfterFirst, step);
  }
  EXPECT_GT(widestAfterFirst, 9e-6);
  EXPECT_GT(p.size(), 1000u);
  EXPECT_DOUBLE_EQ(p.back().x, 3e-3);
}

// With .LOADOP the operating point starts from the saved state variables; a
// failed read ends the run before any point.
TEST_F(Transient, LoadopReadsTheSavedStateBeforeTheOperatingPoint) {
  for (const int readStatus : {0, 15055}) {
    TearDown();
    host_ = CountingHost();
    SetUp();
    RcStep();
    int reads = 0;
    host_.loadsOperatingPoint = true;
    host_.readStateVariables = [&] {
      ++reads;
      return readStatus;
    };
    EXPECT_EQ(Run({"3m", "0"}), readStatus);
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(host_.points.empty(), readStatus != 0) << readStatus;
  }
}

TEST_F(Transient, TooManyStepsAsksAndNoEndsQuietly) {
  RcStep();
  host_.answer = kAnswerNo;
  EXPECT_EQ(Run({"1", "1e-7"}), 0);
  ASSERT_EQ(host_.questions.size(), 1u);
  EXPECT_EQ(host_.questions[0].message, 13546);
  EXPECT_TRUE(host_.points.empty());
  EXPECT_TRUE(dialog_.Messages().empty());
}

// A load that never converges.
int NeverConverges() {
  ++Engine.NonConvergenceCount;
  return 0;
}

TEST_F(Transient, FailedOperatingPointEndsTheCaseAndRestoresOptions) {
  enum class Fault { kNeverConverges, kParallelSources, kFloatingNode };
  struct Case {
    Fault fault;
    bool gminStepping;
    const char* text;
    const char* unknown;  // the unknown a singular matrix names
  };
  const Case cases[] = {
      {Fault::kNeverConverges, false, "Failed to converge in specified number of iterations at time=0.", ""},
      // Two sources in parallel that disagree: singular at every source
      // fraction, with GMIN stepping off as well.
      {Fault::kParallelSources, false, "Matrix is singular.", "branch "},
      // A node reached only through a capacitor, open at DC: singular still
      // after GMIN stepping, whose last solve is without extra conductances.
      {Fault::kFloatingNode, true, "Matrix is singular.", "node 2"},
  };
  for (const Case& c : cases) {
    TearDown();
    host_ = CountingHost();
    SetUp();
    AddSource(1, 0, 1.0);
    AddResistor(1, 0, 1000);
    if (c.fault == Fault::kNeverConverges) SetFamilyHooks(FamilySlot::Bjts, nullptr, NeverConverges);
    if (c.fault == Fault::kParallelSources) AddSource(1, 0, 2.0);
    if (c.fault == Fault::kFloatingNode) AddCapacitor(1, 2, 1e-6);
    Engine.NodeCount = c.fault == Fault::kFloatingNode ? 2 : 1;
    TransientRun.GminSteppingPreference = c.gminStepping ? 1 : 0;
    EXPECT_EQ(Run({"1m", "0"}), 15055) << c.text;
    ASSERT_FALSE(dialog_.Messages().empty()) << c.text;
    EXPECT_NE(dialog_.Last().text.find(c.text), std::string::npos) << dialog_.Last().text;
    EXPECT_NE(dialog_.Last().text.find(c.unknown), std::string::npos) << dialog_.Last().text;
    EXPECT_TRUE(host_.points.empty()) << c.text;
    // Relaxed twice on the way, put back at the end and noted.
    EXPECT_EQ(Options.ITL1, 100);
    EXPECT_EQ(Options.GMIN, 1e-12);
    EXPECT_EQ(Options.PIVREL, 1e-3);
    ASSERT_EQ(host_.notes.size(), 1u) << c.text;
    EXPECT_EQ(host_.notes[0], "Relaxed options: ITL1=250 PIVREL=1 GMIN=1e-06");
  }
}

class Breakpoints : public Transient {
 protected:
  void Base(double tmin, double tmax, int points) {
    SetDigitalTimeBase(tmin, tmax);
    TimeBase.StartTick = static_cast<uint32_t>(tmin / TickSeconds());
    TransientRun.Tmin = tmin;
    TransientRun.Tmax = tmax;
    TransientRun.TimeSpan = tmax - tmin;
    TransientRun.PrintStep = (tmax - tmin) / (points - 1);
    Events.Clear();
  }
  std::vector<double> Times() const {
    std::vector<double> t;
    for (const EventEntry* e = Events.Head(); e; e = e->next) t.push_back(TickToTime(e->Tick));
    return t;
  }
};

TEST_F(Breakpoints, PulseGivenOnlyItsLevelsTakesTheRunsDefaults) {
  Base(0, 1e-6, 51);
  double p[7] = {0, 5, 0, 0, 0, 0, 0};
  SpiceSourceBreakpoints b;
  b.waveform = kSpicePulse;
  b.params = p;
  b.lastGiven = 1;
  ASSERT_EQ(ScheduleSpiceSourceBreakpoints(b), 0);
  EXPECT_DOUBLE_EQ(p[2], 2e-8);
  EXPECT_DOUBLE_EQ(p[3], 2e-8);
  EXPECT_DOUBLE_EQ(p[4], 2e-8);
  EXPECT_DOUBLE_EQ(p[5], 1e-6);
  EXPECT_DOUBLE_EQ(p[6], 1e-6 + 4e-8);
  const std::vector<double> t = Times();
  ASSERT_EQ(t.size(), 2u);
  EXPECT_NEAR(t[0], 2e-8, 1e-15);
  EXPECT_NEAR(t[1], 4e-8, 1e-15);
}

TEST_F(Breakpoints, GivenValuesStay) {
  Base(0, 1e-6, 51);
  double p[7] = {0, 5, 1e-7, 1e-9, 2e-9, 1e-7, 3e-7};
  ASSERT_EQ(ScheduleFullPulse(p), 0);
  EXPECT_EQ(p[2], 1e-7);
  EXPECT_EQ(p[6], 3e-7);
  // Four corners in each of the three periods that end within 1 us, and the
  // start of the fourth rise on 1 us itself.
  EXPECT_EQ(Times().size(), 13u);
}

TEST_F(Breakpoints, CloseBreakpointsMergeAndOutsideOnesAreDropped) {
  Base(0, 1e-3, 51);
  const double tick = TickSeconds();
  ASSERT_EQ(ScheduleBreakpointAt(1000 * tick, false), 0);
  ASSERT_EQ(ScheduleBreakpointAt(1005 * tick, false), 0);
  ASSERT_EQ(ScheduleBreakpointAt(1011 * tick, false), 0);
  ASSERT_EQ(ScheduleBreakpointAt(-1e-6, false), 0);
  ASSERT_EQ(ScheduleBreakpointAt(5e-3, false), 0);
  ASSERT_EQ(ScheduleBreakpointAt(1e300, false), 0);
  ASSERT_EQ(Events.Count(), 2);
  EXPECT_EQ(Events.Head()->Tick, 1000u);
  EXPECT_EQ(Events.Head()->next->Tick, 1011u);
}

TEST_F(Breakpoints, PwlForeverStopsAtTheEndOrReportsAWalkThatDoesNotAdvance) {
  Base(0, 1e-3, 51);
  const std::vector<PwlBreakItem> items = {{1, 0, -1}, {3, 1e-4, 0}, {3, 2e-4, 0}, {2, 0, 0}};
  ASSERT_EQ(SchedulePwlBreakpoints(items, 1.0), 0);
  EXPECT_EQ(Events.Count(), 10);  // 0.1 ms apart up to 1 ms
  // A negative time scale walks backwards, a block without points stands
  // still: both would repeat for ever.
  const std::vector<PwlBreakItem> empty = {{3, 1e-4, 0}, {1, 0, -1}, {2, 0, 0}};
  for (const auto& [walk, scale] : {std::pair{items, -1.0}, std::pair{empty, 1.0}}) {
    Events.Clear();
    const size_t before = dialog_.Messages().size();
    EXPECT_EQ(SchedulePwlBreakpoints(walk, scale), 15055) << scale;
    ASSERT_EQ(dialog_.Messages().size(), before + 1) << scale;
    EXPECT_NE(dialog_.Last().text.find("Empty REPEAT ENDREPEAT block in PWL."), std::string::npos);
  }
}

TEST_F(Breakpoints, UserSourcePointsAreBreakpointsWhereTheyRise) {
  Base(0, 1e-3, 51);
  ASSERT_EQ(ScheduleUserSourceBreakpoints({0, 1e-4, 2e-4, 3e-4, 4e-4}, {0, 1, 0.5, 0.5, 1}), 0);
  const std::vector<double> t = Times();
  // 1e-4 falls afterwards, 2e-4 stays level: neither is a breakpoint.
  ASSERT_EQ(t.size(), 3u);
  EXPECT_NEAR(t[1], 3e-4, 1e-12);
  EXPECT_NEAR(t[2], 4e-4, 1e-12);
}

TEST_F(Breakpoints, ManyPulsePeriodsAskFirst) {
  Base(0, 1e-3, 51);
  RecordingRunHost host;
  host.answer = kAnswerNo;
  const double corners[4] = {0, 1e-13, 2e-13, 3e-13};
  EXPECT_EQ(SchedulePulseCorners(&host, corners, 1e-12), 15056);
  ASSERT_EQ(host.questions.size(), 1u);
  EXPECT_EQ(host.questions[0].message, 13544);
}

// A period within the 10-tick merge window (1e-11 s here) cannot land its
// corners apart: the pulse source asked about, and the SPICE pulse of 1e-15 s
// that would walk 1e12 periods, are refused at once; 11 ticks lands.
TEST_F(Breakpoints, PeriodsWithinTheMergeWindowAreRefused) {
  Base(0, 1e-3, 51);
  const double corners[4] = {0, 1e-13, 2e-13, 3e-13};
  host_.scheduleBreakpoints = [&] { return SchedulePulseCorners(&host_, corners, 1e-12); };
  EXPECT_EQ(ScheduleRunBreakpoints(host_), 15055);
  EXPECT_EQ(host_.questions.size(), 1u);
  ASSERT_EQ(dialog_.Messages().size(), 1u);
  EXPECT_NE(dialog_.Last().text.find("Internal time step too small in transient analysis."), std::string::npos);
  double p[7] = {0, 1, 0, 1e-16, 1e-16, 1e-16, 1e-15};
  host_.scheduleBreakpoints = [&] { return ScheduleFullPulse(p); };
  EXPECT_EQ(ScheduleRunBreakpoints(host_), 15055);
  EXPECT_EQ(dialog_.Messages().size(), 2u);
  host_.scheduleBreakpoints = [&] { return SchedulePulseCorners(nullptr, corners, 11e-12); };
  EXPECT_EQ(ScheduleRunBreakpoints(host_), 0);
  EXPECT_GT(Events.Count(), 900);
}

// 100,000 periods of 10 ns on a 1 ms run (ticks of 1 ps): the list holds at
// most 1,500 periods at a time (a thousand more once the run is halfway
// through a thousand), and taking the breakpoints off as the time loop does
// brings every corner of every period in order.
TEST_F(Breakpoints, ManyPeriodsAreScheduledAsTheRunReachesThem) {
  Base(0, 1e-3, 51);
  const double corners[4] = {0, 1e-9, 5e-9, 6e-9};
  host_.scheduleBreakpoints = [&] { return SchedulePulseCorners(nullptr, corners, 1e-8); };
  ASSERT_EQ(ScheduleRunBreakpoints(host_), 0);
  const long long offsets[4] = {0, 1000, 5000, 6000};
  long long next = 0;  // the next corner: period x 4 + corner
  int largest = 0;
  while (!Events.Empty()) {
    largest = std::max(largest, Events.Count());
    const uint32_t tick = Events.Head()->Tick;
    const long long corner = offsets[next % 4] + next / 4 * 10000;
    ASSERT_LE(std::llabs(static_cast<long long>(tick) - corner), 1) << next;
    ++next;
    while (!Events.Empty() && Events.Head()->Tick == tick) Events.PopEvent();
    ASSERT_EQ(ScheduleNextPulsePeriods(tick), 0);
  }
  // The start of period 100,000 is the end of the run.
  EXPECT_EQ(next, 400001);
  EXPECT_LE(largest, 6002);
}

// A pulse of 1,500 periods, more than are scheduled at set-up: the run lands
// a point on the corners of the last period too.
TEST_F(Transient, PulseOfManyPeriodsLandsOnItsLastCorners) {
  source_ = &AddSource(1, 0, 0.0);
  AddResistor(1, 0, 1000);
  Engine.NodeCount = 1;
  double pulse[7] = {0, 1, 0, 1e-7, 1e-7, 3e-7, 1e-6};
  host_.updateSources = [&] {
    source_->Voltage = Pulse(std::fmod(Engine.CurrentTime, pulse[6]), pulse);
    return 0;
  };
  host_.scheduleBreakpoints = [&] { return ScheduleFullPulse(pulse); };
  ASSERT_EQ(Run({"1.5m", "0"}), 0);
  const auto landed = [&](double t) {
    return std::any_of(host_.points.begin(), host_.points.end(),
                       [&](const auto& point) { return std::fabs(point.x - t) < 3e-12; });
  };
  for (const double corner : {1e-7, 4e-7, 5e-7})
    EXPECT_TRUE(landed(1.499e-3 + corner)) << corner;
  EXPECT_NEAR(host_.points.back().solution[1], 0, 1e-9);
}

}  // namespace
