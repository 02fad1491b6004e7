// The characteristic curves of a part's model: a test circuit built around a
// copy of the part and run for real, its curve read back against ngspice's
// sweep of the same model; the limits each graph keeps.

#include "schematic/model_plot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>

#include "analysis/run_state.h"
#include "circuit/attribute_kind.h"
#include "circuit/component_file.h"
#include "circuit/component_library_file.h"
#include "circuit/part_attributes.h"
#include "circuit/shape_file.h"
#include "core/program_folders.h"
#include "tests/devices/ngspice_oracle.h"
#include "tests/shell/batch_run_fixture.h"

namespace {

constexpr const char* kDiodeModel =
    ".MODEL D1N4148 D (IS=2.7N N=1.85 RS=0.55 BV=100 IBV=1U CJO=2P VJ=0.7 M=0.33\n"
    "+ TT=5.5N EG=1.11 XTI=3)\n";
constexpr const char* kNpnModel =
    ".MODEL Q2N3904 NPN (IS=7F BF=300 NF=1 VAF=90 IKF=60M ISE=10F NE=1.5 BR=4\n"
    "+ NR=1 VAR=20 IKR=0.1 RB=10 RE=0.3 RC=1 CJE=4.5P VJE=0.7 MJE=0.35\n"
    "+ CJC=3.6P VJC=0.75 MJC=0.3 TF=0.3N TR=200N XTB=1.5 EG=1.11 XTI=3)\n";

class ModelPlotTest : public BatchRunFixture {
 protected:
  void SetUp() override {
    BatchRunFixture::SetUp();
    BatchMode = 0;
    LoadProgramLibraries();
    ResetFolderPaths();
    SetFolderList(kDataFolders, folder.Path("data/"));
    SetFolderList(kLibraryFolders, QUARVEL_PROGRAM_DIR "/library/");
  }
  void TearDown() override {
    plot.reset();
    FreeComponentFiles();
    FreeShapeLibraries();
    BatchRunFixture::TearDown();
  }
  // The edited part: a part of the component named, with its attributes.
  ModelPlotSubject Subject(const char* component, const char* name, const char* value, const char* model,
                           const char* modelText) {
    part = source.NewCircuitObject();
    part->kind = kPart;
    part->component = FindComponent(component, nullptr, false);
    EXPECT_NE(part->component, nullptr) << component;
    SetPartAttribute(&source, *part, kAttrPart, name);
    SetPartAttribute(&source, *part, kAttrValue, value);
    if (model[0] != '\0') SetPartAttribute(&source, *part, kAttrModel, model);
    ModelPlotSubject subject;
    subject.part = part;
    subject.deviceKind = part->component ? part->component->kind : 0;
    subject.modelName = model;
    subject.modelText = modelText;
    return subject;
  }
  std::string Message() const { return dialog.Messages().empty() ? "" : dialog.Messages()[0].text; }
  // The Y of run `run` of the first curve where its X is nearest x.
  double YAt(double x, int run = 0, double* foundX = nullptr) {
    AnalysisView& view = plot->View();
    PlotGroup& g = view.plotGroups[0];
    const int count = g.RunLastPoint[static_cast<std::size_t>(run)] - g.RunFirstPoint[static_cast<std::size_t>(run)] + 1;
    int best = 0;
    for (int p = 0; p < count; ++p)
      if (std::fabs(view.GetRunPointValue(g.Column[0], g, p, run) - x) <
          std::fabs(view.GetRunPointValue(g.Column[0], g, best, run) - x))
        best = p;
    if (foundX) *foundX = view.GetRunPointValue(g.Column[0], g, best, run);
    return view.GetRunPointValue(g.Column[1], g, best, run);
  }

  CircuitDocument source;
  CircuitObject* part = nullptr;
  std::unique_ptr<ModelPlotView> plot = std::make_unique<ModelPlotView>();
};

TEST_F(ModelPlotTest, GraphsOfEachDeviceKindInComboOrder) {
  EXPECT_TRUE(CharacteristicGraphs(3).empty());  // a resistor has none
  EXPECT_EQ(CharacteristicGraphs(6), (std::vector<std::string>{"Ic vs. Vce", "DC Current Gain",
                                                                "Vce Saturation Voltage", "Beta vs. Frequency"}));
  EXPECT_EQ(CharacteristicGraphs(5), std::vector<std::string>{"If vs. Vf"});
  EXPECT_EQ(CharacteristicGraphs(9), std::vector<std::string>{"Vds vs. Id"});
  EXPECT_EQ(CharacteristicGraphs(1), std::vector<std::string>{"Voltage vs. Time"});
  EXPECT_EQ(CharacteristicGraphs(11), std::vector<std::string>{"Current vs. Time"});
}

// ngspice's DC sweep of the same diode across the same battery.
TEST_F(ModelPlotTest, DiodeCurrentAgainstVoltageFollowsNgspice) {
  ASSERT_EQ(plot->PrepareData(Subject("Diode", "D1", "", "D1N4148", kDiodeModel), 0), 0) << Message();
  ASSERT_GT(plot->View().plottedCount, 0) << Message();
  const NgspiceRows rows = RunNgspiceDeck(NgspiceMatchingOptions() + "V1 1 0 10\nD1 1 0 D1N4148\n" + kDiodeModel +
                                              ".DC V1 0.4 2 0.0001\n",
                                          "i(V1)");
  ASSERT_FALSE(rows.empty());
  for (double v : {0.4, 0.4 * std::pow(1.1, 5), 0.4 * std::pow(1.1, 10), 0.4 * std::pow(1.1, 16)}) {
    double x = 0;
    const double current = YAt(v, 0, &x);
    EXPECT_NEAR(x, v, 1e-6 * v);  // V(D) is the battery's value at each point
    const double reference = -NgspiceAt(rows, v);
    EXPECT_NEAR(current, reference, 0.01 * reference) << v;
  }
  EXPECT_EQ(plot->View().Document().plots[kDcAnalysis].title, "If vs. Vf");
  EXPECT_EQ(plot->View().Document().LimitText(kDcAnalysis, "I1Range"), "2,.4,1.1");
}

// Collector current at VCE 5 V for base currents of 0.5 mA and 1 mA.
TEST_F(ModelPlotTest, TransistorOutputCurvesFollowNgspice) {
  ASSERT_EQ(plot->PrepareData(Subject("NPN", "Q1", "", "Q2N3904", kNpnModel), 0), 0) << Message();
  ASSERT_GT(plot->View().plottedCount, 0) << Message();
  EXPECT_EQ(plot->View().Document().plots[kDcAnalysis].title, "Ic vs. Vce $Temperature $DCSource2");
  const NgspiceRows rows = RunNgspiceDeck(NgspiceMatchingOptions() +
                                              "VCC c 0 5\nIB 0 b 1m\nQ1 c b 0 Q2N3904\n" + kNpnModel +
                                              ".DC IB 0.5m 1m 0.5m\n",
                                          "i(VCC)");
  ASSERT_EQ(rows.size(), 2u);
  ASSERT_GE(plot->View().RunCount(), 3);
  for (int run : {1, 2}) {
    double x = 0;
    const double ic = YAt(5, run, &x);
    EXPECT_NEAR(x, 5, 1e-9);
    const double reference = -rows[static_cast<std::size_t>(run - 1)][1];
    EXPECT_NEAR(ic, reference, 0.01 * reference) << run;
  }
}

TEST_F(ModelPlotTest, EachGraphKeepsItsLimitsAndDefaultWritesThemAgain) {
  const ModelPlotSubject subject = Subject("NPN", "Q1", "", "Q2N3904", kNpnModel);
  ASSERT_EQ(plot->PrepareData(subject, 0), 0) << Message();
  AnalysisState& state = plot->View().Document();
  state.LimitText(kDcAnalysis, "I1Range") = "4,0,1";
  ASSERT_EQ(plot->PrepareData(subject, 0), 0);
  EXPECT_EQ(plot->GraphKind(0), kDcAnalysis);
  EXPECT_EQ(state.LimitText(kDcAnalysis, "I1Range"), "4,0,1");
  // Beta vs. Frequency runs AC, the current gain another DC sweep.
  ASSERT_EQ(plot->PrepareData(subject, 3), 0) << Message();
  EXPECT_EQ(plot->GraphKind(3), kAcAnalysis);
  EXPECT_EQ(state.LimitText(kAcAnalysis, "FRange"), "1E9,1e3");
  ASSERT_EQ(plot->PrepareData(subject, 1), 0) << Message();
  EXPECT_EQ(state.LimitText(kDcAnalysis, "I1Range"), "100m,1u,1.2");
  plot->SelectGraph(0);
  ASSERT_EQ(plot->PrepareData(subject, 0), 0);
  EXPECT_EQ(state.LimitText(kDcAnalysis, "I1Range"), "4,0,1");
  plot->ResetGraphLimits(0);
  ASSERT_EQ(plot->PrepareData(subject, 0), 0);
  EXPECT_EQ(state.LimitText(kDcAnalysis, "I1Range"), "5v,0,1");
}

// A sine source of 1 kHz shows two periods, stepped at most one pixel's time.
TEST_F(ModelPlotTest, SourcePlotsTwoPeriodsOverThePlotWidth) {
  const struct {
    int width;
    const char* step;
  } cases[] = {{1, "0.002"}, {400, "5e-06"}};
  for (const auto& c : cases) {
    plot = std::make_unique<ModelPlotView>();
    plot->plotWidth = c.width;
    ASSERT_EQ(plot->PrepareData(Subject("VSpice", "V1", "SIN 0 1 1k", "", ""), 0), 0) << Message();
    AnalysisState& state = plot->View().Document();
    EXPECT_EQ(state.LimitText(kTransientAnalysis, "TRange"), "0.002");
    EXPECT_EQ(state.LimitText(kTransientAnalysis, "TStep"), c.step);
    ASSERT_GT(plot->View().plottedCount, 0);
    double t = 0;
    const double v = YAt(0.25e-3, 0, &t);
    EXPECT_NEAR(v, std::sin(2 * M_PI * 1e3 * t), 2e-3);
  }
}

// A PWL source shows its table to the last point; the run's own end time is
// not what decides.
TEST_F(ModelPlotTest, APwlSourcePlotsItsWholeTable) {
  ASSERT_EQ(plot->PrepareData(Subject("VSpice", "V1", "PWL 0 0 1m 1 3m 0", "", ""), 0), 0) << Message();
  EXPECT_EQ(plot->View().Document().LimitText(kTransientAnalysis, "TRange"), "0.003");
  ASSERT_GT(plot->View().plottedCount, 0);
  double t = 0;
  const double v = YAt(2e-3, 0, &t);
  EXPECT_NEAR(v, t < 1e-3 ? t / 1e-3 : (3e-3 - t) / 2e-3, 1e-3);
}

// A build asked for while one runs (from a window refreshed by the build) is
// refused and changes nothing.
TEST_F(ModelPlotTest, ABuildDuringABuildIsRefused) {
  const ModelPlotSubject subject = Subject("Diode", "D1", "", "D1N4148", kDiodeModel);
  std::vector<int> nested;
  plot->buildState = [&](bool building) {
    if (building) nested.push_back(plot->PrepareData(subject, 0));
  };
  ASSERT_EQ(plot->PrepareData(subject, 0), 0) << Message();
  EXPECT_EQ(nested, std::vector<int>{kModelPlotBusy});
  EXPECT_GT(plot->View().plottedCount, 0);
}

TEST_F(ModelPlotTest, AKindWithoutGraphsBuildsNothing) {
  EXPECT_EQ(plot->PrepareData(Subject("Resistor", "R1", "1k", "", ""), 0), 0);
  EXPECT_EQ(plot->View().plottedCount, 0);
  EXPECT_TRUE(plot->TestCircuit().objects.Empty());
}

}  // namespace

namespace {

TEST_F(ModelPlotTest, GraphsOfTheOtherDeviceKinds) {
  const struct {
    int kind;
    std::vector<std::string> graphs;
  } cases[] = {{19, {"Bode Plot"}},        {31, {"Bode", "Step Response"}}, {46, {"Bode", "Step Response"}},
               {134, {"Bode", "Step Response"}}, {35, {"Plot"}}, {37, {"Plot"}},
               {117, {"State vs. Time"}},  {130, {"State vs. Time"}},       {123, {"BH"}},
               {16, {"Voltage vs. Time"}}};
  for (const auto& c : cases) EXPECT_EQ(CharacteristicGraphs(c.kind), c.graphs) << c.kind;
  EXPECT_EQ(PlotZeroedParam(19), 6);  // VOFF
  EXPECT_EQ(PlotZeroedParam(5), -1);
}

// A function source plots its own expression over time: a voltage source its
// voltage, a current source (across a 1-ohm load, alone it would have no path
// to ground) its current.
TEST_F(ModelPlotTest, AFunctionSourcePlotsItsExpression) {
  for (const char* component : {"NFV", "NFI"}) {
    plot = std::make_unique<ModelPlotView>();
    ASSERT_EQ(plot->PrepareData(Subject(component, "E1", "2*sin(2*pi*1e6*t)", "", ""), 0), 0) << Message();
    AnalysisState& state = plot->View().Document();
    EXPECT_EQ(state.LimitText(kTransientAnalysis, "TRange"), "3u");
    ASSERT_GT(plot->View().plottedCount, 0) << Message();
    EXPECT_EQ(state.kinds[kTransientAnalysis].curveRows[0].yExpression,
              std::string(component) == "NFI" ? "I(E1)" : "V(E1)");
    for (double at : {0.2e-6, 1.3e-6, 2.6e-6}) {
      double t = 0;
      const double v = YAt(at, 0, &t);
      EXPECT_NEAR(v, 2 * std::sin(2 * M_PI * 1e6 * t), 2e-3) << component << " " << at;
    }
  }
}

// A first-order low pass of each input and output: the Bode plot against
// |H(jf)| = 1 / |1 + jf/fc|, the step response its input and output.
TEST_F(ModelPlotTest, ATransferFunctionFollowsItsAnalyticResponse) {
  const double fc = 1e6;
  const struct {
    const char* component;
    const char* gain;
    const char* input;
    const char* output;
    bool step;  // the run's expressions know the output in a transient run
  } cases[] = {{"LFVofV", "dB(V(OUT))", "V(IN)", "V(OUT)", true},
               {"LFIofV", "dB(I(OUT))", "V(IN)", "I(OUT)", false},
               {"LFVofI", "dB(V(OUT))", "I(IN)", "V(OUT)", true}};
  for (const auto& c : cases) {
    plot = std::make_unique<ModelPlotView>();
    ModelPlotSubject subject = Subject(c.component, "E1", "", "", "");
    SetPartAttribute(&source, *part, kAttrLaplace, "1/(1+s/6.283185307e6)");
    ASSERT_EQ(plot->PrepareData(subject, 0), 0) << Message();
    ASSERT_GT(plot->View().plottedCount, 0) << c.component << Message();
    EXPECT_EQ(plot->View().Document().kinds[kAcAnalysis].curveRows[0].yExpression, c.gain);
    for (double f : {1e4, 1e6, 1e8}) {
      double x = 0;
      const double db = YAt(f, 0, &x);
      EXPECT_NEAR(db, -10 * std::log10(1 + (x / fc) * (x / fc)), 0.02) << c.component << " " << f;
    }
    if (!c.step) continue;
    ASSERT_EQ(plot->PrepareData(subject, 1), 0) << Message();
    ASSERT_GT(plot->View().plottedCount, 0) << c.component << Message();
    AnalysisState& state = plot->View().Document();
    EXPECT_EQ(state.LimitText(kTransientAnalysis, "TRange"), "1u");
    EXPECT_EQ(state.kinds[kTransientAnalysis].curveRows[0].yExpression, c.input);
    EXPECT_EQ(state.kinds[kTransientAnalysis].curveRows[1].yExpression, c.output);
    // The input has risen to 1 by 100 ns; the output lags it by tau = 159 ns.
    double t = 0;
    EXPECT_NEAR(YAt(0.3e-6, 0, &t), 1, 1e-3) << c.component;
  }
}

// A digital state part alone: its one pin plotted as a state from start to
// end.
TEST_F(ModelPlotTest, ADigitalPartPlotsTheStateOfEachPin) {
  ASSERT_EQ(plot->PrepareData(Subject("Digital_State", "U1", "1", "", ""), 0), 0) << Message();
  AnalysisState& state = plot->View().Document();
  EXPECT_EQ(state.LimitText(kTransientAnalysis, "TRange"), "10u");
  ASSERT_EQ(state.kinds[kTransientAnalysis].curveRows.size(), 1u);
  EXPECT_EQ(state.kinds[kTransientAnalysis].curveRows[0].yExpression, "D(1)");
  ASSERT_GT(plot->View().plottedCount, 0) << Message();
  EXPECT_TRUE(plot->View().plotGroups[0].Digital);
}

// An op-amp of level 1 is its open-loop gain A at every frequency.
TEST_F(ModelPlotTest, AnOpampPlotsItsOpenLoopGain) {
  ASSERT_EQ(plot->PrepareData(Subject("Opamp", "X1", "", "OA", ".MODEL OA OPA (LEVEL=1 A=1E5 ROUTAC=75 ROUTDC=125)\n"), 0),
            0)
      << Message();
  ASSERT_GT(plot->View().plottedCount, 0) << Message();
  EXPECT_EQ(plot->View().Document().LimitText(kAcAnalysis, "FRange"), "1E9,.1");
  for (double f : {1.0, 1e3, 1e6}) EXPECT_NEAR(YAt(f), 100, 0.01) << f;
}

// A K part whose inductors are not in the test circuit: one report, no plot.
TEST_F(ModelPlotTest, ACoreNamingOtherInductorsReportsOnceAndPlotsNothing) {
  ModelPlotSubject subject = Subject("K", "K1", "", "", "");
  SetPartAttribute(&source, *part, kAttrInductors, "LX LY");
  SetPartAttribute(&source, *part, kAttrCoupling, "1");
  plot->PrepareData(subject, 0);
  EXPECT_EQ(dialog.Messages().size(), 1u) << Message();
  EXPECT_EQ(plot->View().plottedCount, 0);
}

// A user source plays the waveform of its file: a triangle of 2 V at 1 us.
TEST_F(ModelPlotTest, AUserSourcePlotsItsFilesWaveform) {
  const std::string path = folder.Path("data/triangle.usr");
  std::ofstream(path, std::ios::binary) << "[Main]\nFileType=USR\nVersion=2.00\nProgram=Quarvel\n\n[Menu]\n"
                                           "[Waveform]\nLabel=A\nMainX=T\nLabelX=T\nLabelY=V(1)\nFormat=Simple\n"
                                           "Data Point Count=3\n0,0,0\n1e-6,1e-6,2\n3e-6,3e-6,0\n";
  ModelPlotSubject subject = Subject("User_source", "U1", "", "", "");
  SetPartAttribute(&source, *part, kAttrFile, path);
  SetPartAttribute(&source, *part, kAttrExpression, "A");
  ASSERT_EQ(plot->PrepareData(subject, 0), 0) << Message();
  EXPECT_EQ(plot->View().Document().LimitText(kTransientAnalysis, "TRange"), "3u");
  ASSERT_GT(plot->View().plottedCount, 0) << Message();
  for (double at : {0.5e-6, 2e-6}) {
    double t = 0;
    const double v = YAt(at, 0, &t);
    EXPECT_NEAR(v, t < 1e-6 ? 2 * t / 1e-6 : 2 * (3e-6 - t) / 2e-6, 1e-3) << at;
  }
}

}  // namespace
