/*
 * Drives the DC analysis through a recording host and checks the values visited, the solved
 * voltages, the progress and the error texts. The host hands the sweep a pointer to the swept
 * quantity, the sweep writes each value through it and solves, and the host records the accepted
 * point. Two tests use hosts of their own: one replaces the source's storage at each preparation,
 * the other sweeps a model parameter. The engine, the options and the dialog are globals, so
 * circuits built in a loop go through Fresh, and the circuit must be complete before the vectors
 * are allocated.
 */
#include "engine/dc_sweep.h"

#include <fstream>
#include <sstream>

#include "core/message_sinks.h"
#include "engine/run_errors.h"
#include "engine/run_host.h"
#include "engine/sparse_matrix.h"
#include "engine_fixture.h"
#include "tests/engine/recording_run_host.h"

namespace {

class DcSweep : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    SetMessageDialog(&dialog_);
    RunErrorShown = 0;
    source_ = &AddSource(1, 0, 0.0);
    // The sweep writes its values straight into the source record through this pointer. A null
    // pointer means the name is unknown, which ends the run with "Source not found."
    host_.findSource = [this](std::string_view name) -> double* {
      return name == "V1" ? &source_->Voltage : nullptr;
    };
    run_.texts[kDcFirstName] = "V1";
    run_.texts[kDcMaxChange] = "5";
  }
  void TearDown() override {
    SetMessageDialog(nullptr);
    RunErrorShown = 0;
    EngineTest::TearDown();
  }

  // Gives a loop a clean start for each case. SetUp must come last, because it fills in the
  // callbacks and texts that the new host and run lack.
  void Fresh() {
    TearDown();
    host_ = RecordingRunHost();
    run_ = CDcRun();
    SetUp();
  }

  // A divider: V1 at node 1, 1k to node 2, 1k to ground.
  void Divider() {
    AddResistor(1, 2, 1000);
    AddResistor(2, 0, 1000);
    Engine.NodeCount = 2;
  }

  std::vector<double> Values() const {
    std::vector<double> xs;
    for (const auto& p : host_.points) xs.push_back(p.x);
    return xs;
  }

  // Fills only the first variable; a test with a second one sets var[1] and its texts before
  // calling.
  int Run(int method, const std::string& range) {
    run_.var[0].method = method;
    run_.texts[kDcFirstRange] = range;
    Engine.StateGroupCount = Devices.DiodeList.Count();
    AllocateEngineVectors(NumberBranchEquations());
    return RunDcAnalysis(run_, host_);
  }

  CapturingMessageDialog dialog_;
  RecordingRunHost host_;
  CDcRun run_;
  TestVoltageSource* source_ = nullptr;
};

TEST_F(DcSweep, DiodeSweepMatchesNgspice) {
  AddResistor(1, 2, 1000);
  // ngspice's constants, so that only the solvers differ.
  TestDiode& d = AddDiode(2, 0, 1e-14);
  d.ThermalVoltage = 1.38064852e-23 * 300.15 / 1.6021766208e-19;
  // Derived from the thermal voltage just set, so the two lines cannot change places.
  d.Vcrit = CriticalVoltage(d.ThermalVoltage, 1e-14);
  Engine.NodeCount = 2;
  // Tightened so that the error left by stopping Newton's iteration stays small against the 25 uV
  // allowed below.
  Options.RELTOL = 1e-6;
  Options.VNTOL = 1e-9;
  Options.ABSTOL = 1e-15;
  ASSERT_EQ(Run(kSweepLinear, "5,0,0.1"), 0);
  std::ifstream ref(std::string(QUARVEL_TEST_DATA) + "/runloops/diode_dc.ref");
  ASSERT_TRUE(ref);
  std::vector<std::pair<double, double>> expected;
  for (double x, v; ref >> x >> v;) expected.emplace_back(x, v);
  ASSERT_EQ(host_.points.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_NEAR(host_.points[i].x, expected[i].first, 1e-9) << i;
    EXPECT_NEAR(host_.points[i].solution[2], expected[i].second, 25e-6) << "at " << expected[i].first;
  }
}

TEST_F(DcSweep, LinearAndLogSweepsVisitTheirValues) {
  struct Case {
    int method;
    const char* range;  // high, low, step
    std::vector<double> values;
  };
  // The sweep runs from the second number to the first, so "0,10,1" counts down from 10. Equal
  // ends give a single point.
  const Case cases[] = {
      {kSweepLinear, "0,10,1", {10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0}},
      {kSweepLinear, "1,0,0.25", {0, 0.25, 0.5, 0.75, 1}},
      {kSweepLinear, "2,2,0.5", {2}},
      {kSweepLog, "1000,1,10", {1, 10, 100, 1000}},
      {kSweepLog, "1,1000,10", {1000, 100, 10, 1}},
      // A factor pointing away from the end is turned round.
      {kSweepLog, "1000,1,0.1", {1, 10, 100, 1000}},
      {kSweepLog, "1n,1p,10", {1e-12, 1e-11, 1e-10, 1e-9}},
      {kSweepList, "3,1,2", {3, 1, 2}},
  };
  for (const Case& c : cases) {
    Fresh();
    Divider();
    ASSERT_EQ(Run(c.method, c.range), 0) << c.range;
    const std::vector<double> xs = Values();
    ASSERT_EQ(xs.size(), c.values.size()) << c.range;
    for (size_t i = 0; i < xs.size(); ++i) {
      // The fixed 1e-15 is needed where the expected value is 0, since the relative part then
      // allows nothing.
      EXPECT_NEAR(xs[i], c.values[i], 1e-9 * std::fabs(c.values[i]) + 1e-15) << c.range << " point " << i;
      EXPECT_NEAR(host_.points[i].solution[2], xs[i] / 2, 1e-9 * std::fabs(xs[i]) + 1e-15) << c.range;
    }
    // The last value lands exactly on the end, and so does the progress.
    if (c.method != kSweepList) {
      // Compared exactly, without a tolerance: rounding gathered over the steps must not show in
      // the end value.
      EXPECT_EQ(xs.back(), c.values.back()) << c.range;
    }
    ASSERT_EQ(host_.progress.size(), xs.size()) << c.range;
    EXPECT_DOUBLE_EQ(host_.progress.back(), 1.0) << c.range;
  }
}

TEST_F(DcSweep, SecondVariableGivesOneRunPerValue) {
  Divider();
  run_.var[1].method = kSweepList;
  run_.texts[kDcSecondName] = "TEMP";
  run_.texts[kDcSecondRange] = "27,50";
  ASSERT_EQ(Run(kSweepLinear, "1,0,0.5"), 0);
  // Three voltages at each of two temperatures. The temperature of the last run, 50, is still set
  // afterwards.
  EXPECT_EQ(host_.points.size(), 6u);
  EXPECT_EQ(Engine.RunTemperature, 50);
}

// A temperature sweep prepares the circuit again at every point. Where that
// makes the netlist anew, the matrix of the sweep points is gone and the swept
// source is another record: each point solves with a matrix made anew and
// writes its value into the new source.
TEST_F(DcSweep, PointsAfterAPreparationFindTheNewNetlist) {
  class PreparingHost : public RecordingRunHost {
   public:
    // Imitates a rebuilt netlist: the matrix and its reservations go, and a new slot at the back
    // becomes the swept source.
    int PrepareAgain(const CDcRun&) override {
      DestroyMatrix(Engine.DcPair.Matrix);
      Engine.DcPair.Reservations.clear();
      sourceValues.push_back(0);
      return 0;
    }
    std::vector<double> sourceValues{0};
  } host;
  host.findSource = [&host](std::string_view name) -> double* {
    return name == "V1" ? &host.sourceValues.back() : nullptr;
  };
  // Copies the newest slot into the real source. A sweep still writing through an old pointer
  // would leave that slot at 0, and the divider check would fail.
  host.updateSources = [&host, this] {
    source_->Voltage = host.sourceValues.back();
    return 0;
  };
  // findSource hands out pointers into this vector, and growth beyond its capacity would move the
  // elements. With room for 16 the seven values never move.
  host.sourceValues.reserve(16);
  Divider();
  run_.var[0].method = kSweepLinear;
  run_.var[1].method = kSweepList;
  run_.texts[kDcFirstRange] = "1,0,0.5";
  run_.texts[kDcSecondName] = "TEMP";
  run_.texts[kDcSecondRange] = "27,50";
  AllocateEngineVectors(NumberBranchEquations());
  ASSERT_EQ(RunDcAnalysis(run_, host), 0);
  // The starting slot plus one for each of the 3 * 2 points.
  EXPECT_EQ(host.sourceValues.size(), 7u);
  ASSERT_EQ(host.points.size(), 6u);
  for (const RecordingRunHost::Point& p : host.points) EXPECT_NEAR(p.solution[2], p.x / 2, 1e-12) << p.x;
}

TEST_F(DcSweep, AutoSweepWithoutExtentReachesTheEnd) {
  Divider();
  host_.groupYSpan = 0;
  host_.groupY = [] { return Engine.Solution[2]; };
  ASSERT_EQ(Run(kSweepAuto, "1,0,0.1"), 0);
  ASSERT_FALSE(host_.points.empty());
  EXPECT_DOUBLE_EQ(host_.points.back().x, 1.0);
}

TEST_F(DcSweep, AutoSweepShrinksOnFastChange) {
  Divider();
  host_.groupYSpan = 1;
  host_.groupY = [] { return Engine.Solution[2]; };
  // With the span at 1 this allows a change of 0.01 per step. Fixed steps of 0.1 would give 11
  // points, while steps of 0.02 give about 50, so the bound of 30 separates the two.
  run_.texts[kDcMaxChange] = "1";
  ASSERT_EQ(Run(kSweepAuto, "1,0,0.1"), 0);
  // The curve moves 0.5 per volt: steps settle near 0.01 / 0.5 = 0.02 V.
  ASSERT_GT(host_.points.size(), 30u);
  EXPECT_DOUBLE_EQ(host_.points.back().x, 1.0);
}

TEST_F(DcSweep, NameAndRangeErrorsGiveTheirTexts) {
  struct Case {
    const char* name;
    int method;
    const char* range;
    const char* text;
  };
  // The log cases are ranges that multiplying cannot cover: a factor of 1 never advances, a
  // negative one flips the sign at each step, and no positive factor leads away from 0 or across
  // it.
  const Case cases[] = {
      {"V1(", kSweepLinear, "1,0,0.1", "Missing ')'."},
      {"TEMP X", kSweepLinear, "1,0,0.1", "Format error."},
      {"PARAM", kSweepLinear, "1,0,0.1", "Format error."},
      {"D DMOD", kSweepLinear, "1,0,0.1", "Format error."},
      {"NOSUCH", kSweepLinear, "1,0,0.1", "Source not found."},
      {"V1(X)", kSweepLinear, "1,0,0.1", "Format error."},
      {"V1", kSweepLog, "1000,1,1", "In log stepping, step can not be 0.0 or 1.0 and must be positive."},
      {"V1", kSweepLog, "1000,1,-2", "In log stepping, step can not be 0.0 or 1.0 and must be positive."},
      {"V1", kSweepLog, "1000,0,10", "In log stepping, from or to can not be 0.0."},
      {"V1", kSweepLog, "10,-1,2", "In log stepping, from and to must have the same sign."},
  };
  for (const Case& c : cases) {
    Fresh();
    Divider();
    // Must follow Fresh, whose SetUp puts "V1" back.
    run_.texts[kDcFirstName] = c.name;
    const size_t count = dialog_.Messages().size();
    EXPECT_EQ(Run(c.method, c.range), 15055) << c.name;
    ASSERT_EQ(dialog_.Messages().size(), count + 1) << c.name;
    EXPECT_NE(dialog_.Last().text.find(c.text), std::string::npos) << c.name << ": " << dialog_.Last().text;
    EXPECT_TRUE(host_.points.empty()) << c.name;
  }
}

class ModelHost : public RecordingRunHost {
 public:
  double value = 0;
  // Each level counts as known only if the one before it is. A known model with an unmatched
  // parameter gets no target, which the sweep reports as "Unknown model parameter."
  ModelParamLookup FindModelParam(std::string_view type, std::string_view model, std::string_view param) override {
    ModelParamLookup found;
    found.typeKnown = type == "D";
    found.modelKnown = found.typeKnown && model == "DMOD";
    if (found.modelKnown && param == "IS") found.target = &value;
    return found;
  }
  // The host puts the swept value into its models.
  int PrepareAgain(const CDcRun& run) override {
    // DcSweepValue[0] already holds the value of the coming point when the preparation is called,
    // so the model is written here.
    if (run.var[0].kind == DcVarModelParam) value = DcSweepValue[0];
    ++prepared;
    return 0;
  }
  int prepared = 0;
};

TEST_F(DcSweep, ModelParameterSweepWritesTheModelAndPreparesAgain) {
  Divider();
  ModelHost host;
  run_.var[0].method = kSweepLinear;
  run_.texts[kDcFirstName] = "D DMOD(IS)";
  run_.texts[kDcFirstRange] = "3,1,1";
  AllocateEngineVectors(NumberBranchEquations());
  ASSERT_EQ(RunDcAnalysis(run_, host), 0);
  EXPECT_EQ(host.points.size(), 3u);
  // The sweep visits 1, 2 and 3, prepares once for each and leaves the last value in the model.
  // The divider holds no diode, so the voltages do not depend on it.
  EXPECT_EQ(host.value, 3);
  EXPECT_EQ(host.prepared, 3);
  run_.texts[kDcFirstName] = "D DMOD(XYZ)";
  EXPECT_EQ(RunDcAnalysis(run_, host), 15055);
  EXPECT_NE(dialog_.Last().text.find("Unknown model parameter."), std::string::npos);
}

}  // namespace
