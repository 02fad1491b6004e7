/*
 * Runs small-signal sweeps over small linear circuits and checks the frequencies visited, the
 * complex node voltages, the noise, the error texts and when the operating point is reused. The
 * analysis calls back into a recording host, whose load callback LoadAc first reserves matrix
 * elements and later stamps them in the same order. The fixture's Run writes the range and point
 * texts, sizes the engine vectors and starts the analysis; each accepted point then lands in the
 * host. The engine, the device lists and the inductance map are shared globals, so a test that
 * builds several circuits has to tear down and set up between them.
 */
#include "engine/ac_analysis.h"

#include <complex>
#include <cstdint>
#include <functional>
#include <map>
#include <numbers>

#include "core/message_sinks.h"
#include "core/status_codes.h"
#include "engine/noise_sources.h"
#include "engine/run_errors.h"
#include "engine/run_host.h"
#include "engine/transient_run.h"
#include "engine_fixture.h"
#include "tests/engine/recording_run_host.h"

namespace {

// Small-signal loads of the test circuit: resistors, capacitors, sources
// (the first one drives 1 V) and sources standing for inductors (a branch
// with -j omega L on its diagonal). The set-up pass reserves what each stamps.
std::map<const TestVoltageSource*, double> inductance;

// Adds to the imaginary part of the element under the cursor and moves the cursor on by one. It
// names no row or column, so calls must come in the order in which the elements were reserved.
void StampImaginary(double value) { *ImaginaryPartOf(ActiveMatrix(), (Engine.ElementCursor++)->Value) += value; }

// While SetupDone is 0 the pass reserves elements and stamps nothing; afterwards it stamps through
// the cursor. Both passes must walk the lists alike, because one stamp too many or too few shifts
// every later value onto a wrong element. A failed reservation ends the pass with its status.
int LoadAc() {
  const bool reserve = Engine.SetupDone == 0;
  const double w = Engine.AcOmega;
  for (const ResistorRecord& r : Devices.ResistorList.As<ResistorRecord>()) {
    if (reserve) {
      if (const int s = ReserveConductanceElements(r.NodePlus, r.NodeMinus)) return s;
    } else {
      StampConductance(r.NodePlus, r.NodeMinus, 1 / r.Value);
    }
  }
  for (const CapacitorRecord& c : Devices.CapacitorList.As<CapacitorRecord>()) {
    if (reserve) {
      if (const int s = ReserveConductanceElements(c.NodePlus, c.NodeMinus)) return s;
      continue;
    }
    // Two off-diagonal elements come first with -omega C, then the two diagonals with +omega C,
    // matching the reservation. At omega = 1000, 1 uF stamps -1e-3 twice and then +1e-3 twice.
    for (double sign : {-1.0, -1.0, 1.0, 1.0}) StampImaginary(sign * w * c.Value);
  }
  bool first = true;
  for (const TestVoltageSource& v : Devices.SpiceSourceList.As<TestVoltageSource>()) {
    // The map is keyed by record address, so its entries must not outlive the circuit they were
    // made for; SetUp and TearDown both clear it.
    const auto l = inductance.find(&v);
    if (reserve) {
      if (const int s = ReserveBranchElements(v.BranchRow, v.NodePlus, v.NodeMinus)) return s;
      if (l != inductance.end())
        if (const int s = ReserveMatrixElement(v.BranchRow, v.BranchRow)) return s;
      continue;
    }
    for (double sign : {1.0, -1.0, 1.0, -1.0}) StampNext(sign);
    // Makes the branch equation v+ - v- - j omega L i = 0. The diagonal was reserved after the
    // four incidence elements, so it is stamped after them.
    if (l != inductance.end()) StampImaginary(-w * l->second);
    // Real and imaginary parts alternate in the vector, so the real part of a row sits at twice
    // its number. The source added first, V1, drives the circuit, and the others stay at 0 V.
    if (first) Engine.RightHandSide[2 * v.BranchRow] = 1.0;
    first = false;
  }
  return 0;
}

class NoiseHost : public RecordingRunHost {
 public:
  std::vector<double> outputNoise, gains;
  std::size_t pointLimit = SIZE_MAX;  // a run past it stops, as by Esc
  // The limit is tested before anything is stored, so a refused point leaves no trace. Noise and
  // gain are read here because they belong to the point being accepted and the next one replaces
  // them.
  int AcceptPoint(int kind, double x) override {
    if (points.size() >= pointLimit) return status::kStoppedByUser;
    outputNoise.push_back(OutputNoise());
    gains.push_back(NoiseInputGain());
    return RecordingRunHost::AcceptPoint(kind, x);
  }
};

class AcAnalysis : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    SetMessageDialog(&dialog_);
    RunErrorShown = 0;
    TransientRun = TransientRunValues();
    AcRun = AcRunValues();
    inductance.clear();
    host_.loadAc = LoadAc;
    // V1 has to be the first source added, since LoadAc drives the first record of the list.
    v1_ = &AddSource(1, 0, 0.0);
    // The branch row is read when the analysis asks for it, not when the callback is installed,
    // because Run numbers the branches later.
    host_.findNoiseInput = [this](std::string_view name, NoiseInputSource& s) {
      if (name != "V1") return false;
      s.node1 = 1;
      s.branchRow = v1_->BranchRow;
      return true;
    };
  }
  void TearDown() override {
    SetMessageDialog(nullptr);
    inductance.clear();
    EngineTest::TearDown();
  }

  // 10 ohm, 1 mH and 1 uF in series; the output across the capacitor (node 3).
  void Rlc() {
    AddResistor(1, 2, 10);
    inductance[&AddSource(2, 3, 0.0)] = 1e-3;
    AddCapacitor(3, 0, 1e-6);
    Engine.NodeCount = 3;
  }

  // The circuit and Engine.NodeCount must be complete before the call: the branch rows are
  // numbered after the nodes, and their total sizes the vectors.
  int Run(int method, const char* range, const char* points) {
    host_.optionWord = method;
    run_.texts[kAcRange] = range;
    run_.texts[kAcPoints] = points;
    Engine.StateGroupCount = Devices.CapacitorList.Count();
    AllocateEngineVectors(NumberBranchEquations());
    return RunAcAnalysis(run_, host_);
  }

  std::complex<double> V(size_t point, int node) const {
    const auto& x = host_.points[point].acSolution;
    return {x[2 * node], x[2 * node + 1]};
  }

  CapturingMessageDialog dialog_;
  NoiseHost host_;
  CAcRun run_;
  TestVoltageSource* v1_ = nullptr;
};

TEST_F(AcAnalysis, RlcAtTenKilohertz) {
  Rlc();
  ASSERT_EQ(Run(0x1000, "10k", "1"), 0);
  ASSERT_EQ(host_.points.size(), 1u);
  EXPECT_EQ(host_.points[0].x, 1e4);
  // Here omega^2 L C = 3.948 and omega R C = 0.628, so the output is 1 / (-2.948 + 0.628j), with
  // magnitude 1 / 3.014 = 0.3318.
  EXPECT_NEAR(std::abs(V(0, 3)), 0.3317784, 1e-6);
  EXPECT_NEAR(std::arg(V(0, 3)), -2.931590, 1e-6);
}

TEST_F(AcAnalysis, LogSweepStepsByItsFactor) {
  Rlc();
  // The range text gives the high limit first. Seven points make six steps over six decades, so
  // the factor is 10.
  ASSERT_EQ(Run(0x2000, "1Meg,1", "7"), 0);
  ASSERT_EQ(host_.points.size(), 7u);
  for (size_t i = 0; i < 7; ++i) EXPECT_NEAR(host_.points[i].x, std::pow(10.0, i), 1e-9 * std::pow(10.0, i)) << i;
  for (size_t i = 0; i < 7; ++i) {
    const double w = 2 * std::numbers::pi * host_.points[i].x;
    // The closed form of the series circuit, with L C = 1e-3 * 1e-6 = 1e-9 and R C = 10 * 1e-6 =
    // 1e-5.
    const std::complex<double> h = 1.0 / std::complex<double>(1 - w * w * 1e-9, w * 1e-5);
    EXPECT_NEAR(std::abs(V(i, 3) - h), 0, 1e-9 * std::abs(h) + 1e-12) << i;
  }
}

TEST_F(AcAnalysis, LinearSweepWithoutPointsTakesFiftyOne) {
  Rlc();
  ASSERT_EQ(Run(0x1000, "1k,100", "0"), 0);
  ASSERT_EQ(host_.points.size(), 51u);
  EXPECT_DOUBLE_EQ(host_.points.back().x, 1000);
  // The progress follows the frequency over the range.
  ASSERT_EQ(host_.progress.size(), 51u);
  EXPECT_EQ(host_.progress.front(), 0.0);
  // Fifty steps over 900 Hz are 18 Hz each, so point 10 is at 280 Hz and 180 / 900 = 0.2 of the
  // way.
  EXPECT_NEAR(host_.progress[10], 0.2, 1e-12);
  EXPECT_DOUBLE_EQ(host_.progress.back(), 1.0);
}

// A list run after a range that ends above the list's frequencies takes its
// range from the list alone.
TEST_F(AcAnalysis, ListAfterAHigherRangeVisitsItsFrequencies) {
  Rlc();
  ASSERT_EQ(Run(0x1000, "1Meg,100k", "3"), 0);
  // The host appends across runs, so the first run's points must go before the list's are counted.
  host_.points.clear();
  ASSERT_EQ(Run(0x3000, "10,30,20", "0"), 0) << dialog_.Messages().size();
  ASSERT_EQ(host_.points.size(), 3u);
  EXPECT_EQ(host_.points[0].x, 10);
  EXPECT_EQ(host_.points[1].x, 30);
  EXPECT_EQ(host_.points[2].x, 20);
}

// One point over a span steps across the whole span: both ends are
// visited and the run ends, linear or log.
TEST_F(AcAnalysis, OnePointOverASpanVisitsBothEndsAndEnds) {
  Rlc();
  // A sweep that failed to end would be stopped here and fail the status check instead of hanging
  // the test.
  host_.pointLimit = 100;
  for (const int method : {0x1000, 0x2000}) {
    host_.points.clear();
    ASSERT_EQ(Run(method, "10k,100", "1"), 0) << method;
    ASSERT_EQ(host_.points.size(), 2u) << method;
    EXPECT_DOUBLE_EQ(host_.points[0].x, 100) << method;
    EXPECT_DOUBLE_EQ(host_.points[1].x, 1e4) << method;
  }
}

TEST_F(AcAnalysis, AutoSweepWithoutExtentReachesTheEnd) {
  Rlc();
  host_.groupYSpan = 0;
  ASSERT_EQ(Run(0, "10k,10", "0"), 0);
  ASSERT_FALSE(host_.points.empty());
  EXPECT_DOUBLE_EQ(host_.points.back().x, 1e4);
}

TEST_F(AcAnalysis, DividerNoise) {
  AddResistor(1, 2, 1000);
  AddResistor(2, 0, 1000);
  Engine.NodeCount = 2;
  host_.curveClasses = {kNoiseClass, 0x1000};
  run_.texts[kAcNoiseInput] = "V1";
  run_.texts[kAcNoiseOutput] = "2";
  ASSERT_EQ(Run(0x1000, "1k", "1"), 0);
  ASSERT_EQ(host_.outputNoise.size(), 1u);
  EXPECT_EQ(NoiseSources.Count(), 2);
  // Seen from node 2 the two resistors are in parallel, 500 ohm, whose thermal noise sqrt(4kTR) is
  // about 2.88e-9 V per root hertz near 300 K.
  EXPECT_NEAR(host_.outputNoise[0], 2.878867e-9, 1e-15);
  // Input noise: the output noise over the gain 1/2.
  EXPECT_NEAR(host_.outputNoise[0] / host_.gains[0], 2 * 2.878867e-9, 2e-15);
}

TEST_F(AcAnalysis, LimitErrorsGiveTheirTexts) {
  struct Case {
    std::vector<unsigned> classes;
    const char* input;
    const char* output;
    const char* text;
    int method = 0x1000;
    const char* range = "1k";
  };
  // Expected both for a zero low limit under log stepping and for a high limit below the low one
  // under linear stepping.
  const char* const logLimits = "The high limit and low limit must be non-zero when using log stepping.";
  const Case cases[] = {
      {{kNoiseClass, 0x4}, "V1", "2", "Can't plot noise with other expressions."},
      {{kNoiseClass}, "NOSUCH", "2", "Source not found."},
      {{kNoiseClass}, "V1", "9", "Illegal node name."},
      {{}, "V1", "2", logLimits, 0x2000, "1k,0"},
      {{}, "V1", "2", logLimits, 0x1000, "10,1k"},
  };
  for (const Case& c : cases) {
    // The framework has already run SetUp once, so each case first undoes it. The host is replaced
    // before SetUp because SetUp installs the callbacks that the new host lacks.
    TearDown();
    host_ = NoiseHost();
    run_ = CAcRun();
    SetUp();
    AddResistor(1, 2, 1000);
    AddResistor(2, 0, 1000);
    Engine.NodeCount = 2;
    host_.curveClasses = c.classes;
    run_.texts[kAcNoiseInput] = c.input;
    run_.texts[kAcNoiseOutput] = c.output;
    // The dialog keeps its messages from case to case, so the check counts from here and demands
    // exactly one more.
    const size_t before = dialog_.Messages().size();
    EXPECT_EQ(Run(c.method, c.range, "1"), 15055) << c.text;
    ASSERT_EQ(dialog_.Messages().size(), before + 1) << c.text;
    EXPECT_NE(dialog_.Last().text.find(c.text), std::string::npos) << dialog_.Last().text;
    EXPECT_TRUE(host_.points.empty());
  }
}

}  // namespace

namespace {

// A second AC run of an unchanged circuit takes the operating point the first
// one left (the marker written into the solution stays); a new temperature, a
// pass of several runs, a new noise request or a failed engine start make it
// compute the operating point again (the divider's 1 V comes back).
TEST_F(AcAnalysis, SecondRunReusesTheOperatingPointWhileNothingChanged) {
  struct Case {
    const char* change;
    std::function<void()> apply;
    bool recomputed;
  };
  const Case cases[] = {
      {"nothing", [] {}, false},
      {"temperature", [] { Engine.RunTemperature = 50; }, true},
      {"several runs", [this] { host_.multipleRuns = true; }, true},
      {"noise request", [this] { host_.curveClasses = {kNoiseClass}; }, true},
      {"engine start", [] { Engine.AcOperatingPointValid = 0; }, true},
  };
  for (const Case& c : cases) {
    TearDown();
    host_ = NoiseHost();
    run_ = CAcRun();
    SetUp();
    // At 2 V the divider's operating point puts 1 V on node 2, the value that tells a recomputed
    // point from the marker.
    v1_->Voltage = 2;
    AddResistor(1, 2, 1000);
    AddResistor(2, 0, 1000);
    Engine.NodeCount = 2;
    run_.texts[kAcNoiseInput] = "V1";
    run_.texts[kAcNoiseOutput] = "2";
    ASSERT_EQ(Run(0x1000, "1k", "1"), 0) << c.change;
    ASSERT_NEAR(Engine.Solution[2], 1.0, 1e-9) << c.change;
    EXPECT_EQ(Engine.AcOperatingPoint, 0) << c.change;
    // The divider cannot produce 7 V here, so finding it after the second run proves that no
    // operating point was solved.
    Engine.Solution[2] = 7;
    c.apply();
    // Calls the analysis directly, since Run would number the branches and allocate the vectors
    // holding the marker once more.
    ASSERT_EQ(RunAcAnalysis(run_, host_), 0) << c.change;
    EXPECT_NEAR(Engine.Solution[2], c.recomputed ? 1.0 : 7.0, 1e-9) << c.change;
    EXPECT_EQ(host_.points.size(), 2u) << c.change;
  }
}

}  // namespace
