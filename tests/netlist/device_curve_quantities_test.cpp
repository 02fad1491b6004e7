// Device quantities in the curve expressions of a transient run: the deck is
// read and built, the curves compiled against the built netlist and read at
// every accepted point.

#include <string>
#include <vector>

#include "circuit/attribute_kind.h"
#include "circuit/part_attributes.h"
#include "deck_run_fixture.h"
#include "drawn_kind_parts.h"
#include "expr/compile_request.h"
#include "expr/expression_evaluator.h"
#include "netlist/run_expression_circuit.h"

namespace {

// Evaluates the curves at each accepted point and keeps the last values.
class CurveHost : public DeviceSourceHost {
 public:
  std::vector<CompiledExpression>* curves = nullptr;
  std::vector<double> last;
  int AcceptPoint(int analysisKind, double x) override {
    last.clear();
    for (CompiledExpression& curve : *curves) {
      ComplexValue value;
      EXPECT_EQ(EvaluateExpression(curve, &value), 0);
      last.push_back(value.re);
    }
    return DeviceSourceHost::AcceptPoint(analysisKind, x);
  }
};

class DeviceCurveQuantities : public DeckRun {
 protected:
  // Builds the deck, compiles the texts as transient curves and runs it; the
  // curves' values at the run's last point.
  std::vector<double> RunCurves(const std::string& deck, const std::vector<std::string>& texts) {
    EXPECT_EQ(Build(deck), status::kOk) << MessageText();
    return RunBuiltCurves(texts);
  }
  // The same for the circuit as built, with its transient limits.
  std::vector<double> RunBuiltCurves(const std::vector<std::string>& texts) {
    curves_.resize(texts.size());
    {
      const RunExpressionCircuitScope scope(0);
      for (std::size_t i = 0; i < texts.size(); ++i) {
        CompileRequest request;
        CompileRequest::Init(request, texts[i], &curves_[i], 1, 0x800);
        EXPECT_EQ(CompileExpression(request), status::kOk) << texts[i] << ": " << MessageText();
      }
    }
    CurveHost curveHost;
    curveHost.curves = &curves_;
    curveHost.limits = circuit.document.analysis.kinds[0].limits.texts;
    EXPECT_EQ(RunTransientAnalysis(curveHost), status::kOk) << MessageText();
    return curveHost.last;
  }

  // The compile's status for one text, after building the deck.
  int CompileStatus(const std::string& deck, const std::string& text) {
    EXPECT_EQ(Build(deck), status::kOk) << MessageText();
    return CompileStatus(text);
  }
  static int CompileStatus(const std::string& text) {
    const RunExpressionCircuitScope scope(0);
    CompiledExpression target;
    CompileRequest request;
    CompileRequest::Init(request, text, &target, 1, 0x800);
    return CompileExpression(request);
  }

  std::vector<CompiledExpression> curves_;
};

// Drawn four-terminal sources, each driving a resistor, with the transient
// limits of a short run: pins output +, output -, control +, control -. The
// current-controlled ones sense the current of a resistor from node 1 (at
// 2 V) into their control pins.
class DrawnSourceCurrents : public DeviceCurveQuantities {
 protected:
  static constexpr int kResistor = 2, kGround = 18, kVoltageSource = 30;
  static constexpr int kLaplaceIofV = 31, kLaplaceIofI = 32, kLaplaceVofI = 34, kTableIofI = 40, kTableVofI = 42;

  void SetUp() override {
    circuit.text = nullptr;
    circuit.title = "drawn.cir";
    parts_.Add(circuit.document, kVoltageSource, "V1", {1, 0}, "DC 2");
    parts_.Add(circuit.document, kGround, "GND", {0});
    std::vector<std::string>& limits = circuit.document.analysis.kinds[0].limits.texts;
    limits = {"1u", "10n"};
  }
  // A source of the kind with its gain or table attribute, its load to
  // ground at the output and, current-controlled, the resistor feeding its
  // control from node 1.
  void AddSource(int kind, const std::string& name, int attribute, const std::string& value, int output,
                 const std::string& load, int control = 0, const std::string& sense = {}) {
    SetPartAttribute(&circuit.document, parts_.Add(circuit.document, kind, name, {output, 0, control, 0}), attribute,
                     value);
    parts_.Add(circuit.document, kResistor, "RL" + name, {output, 0}, load);
    if (!sense.empty()) parts_.Add(circuit.document, kResistor, "RS" + name, {1, control}, sense);
  }
  int BuildDrawn() {
    NetlistBuildSettings settings;
    settings.windowType = 1;
    return BuildAtNominalTemperature(settings);
  }

  DrawnKindParts parts_;
};

// A diode fed through a resistor, with a capacitor before it and a current
// source after it.
constexpr const char* kDiodeDeck =
    "V1 IN 0 PULSE(0 5 0 1u 1u 1 2)\nR1 IN A 1k\nC1 A 0 1n\nD1 A B DX\nR2 B 0 1k\nI1 0 B 1m\n"
    ".MODEL DX D\n.TRAN 10n 2u\n";

TEST_F(DeviceCurveQuantities, CurrentsOfTheFamiliesMatchNgspiceAtTheRunsEnd) {
  const std::vector<std::string> texts = {"I(C1)", "I(D1)", "I(R1)", "I(I1)", "I(A,0)", "I(0,A)", "I(B,A)"};
  const std::vector<double> v = RunCurves(kDiodeDeck, texts);
  ASSERT_EQ(v.size(), texts.size());
  // ngspice at 2 us; our thermal voltage lies 2.8e-5 relative below its.
  struct Case {
    std::size_t curve;
    double expected;
  };
  for (auto [curve, expected] : {Case{0, 4.120285e-4}, {1, 1.461519e-3}, {2, 1.873548e-3}, {3, 1e-3},
                                 {4, 4.120285e-4}, {5, -4.120285e-4}, {6, -1.461519e-3}})
    EXPECT_NEAR(v[curve], expected, 1e-3 * std::fabs(expected)) << texts[curve];
  // The node's currents balance: what R1 brings the capacitor and diode take.
  EXPECT_NEAR(v[2], v[0] + v[1], 1e-6 * v[2]);
}

TEST_F(DeviceCurveQuantities, PowersAreTheRecordsFigures) {
  const std::vector<double> v = RunCurves(kDiodeDeck, {"PD(R2)", "I(R2)", "PD(D1)", "I(D1)*(V(A)-V(B))"});
  ASSERT_EQ(v.size(), 4u);
  EXPECT_NEAR(v[0], v[1] * v[1] * 1e3, 1e-9);
  // The diode's dissipation leaves out its capacitive current, which is
  // nothing without junction capacitance.
  EXPECT_NEAR(v[2], v[3], 1e-6 * v[3]);
}

TEST_F(DeviceCurveQuantities, TransistorPinCurrentsFollowThePinLetter) {
  const std::string deck =
      "VC C 0 5\nVB BB 0 1\nRB BB B 10k\nQ1 C B 0 QN\n.MODEL QN NPN(BF=100)\n"
      "VD D 0 2\nVG G 0 2\nM1 D G 0 0 MN\n.MODEL MN NMOS(VTO=1 KP=1e-4)\n.TRAN 10n 1u\n";
  const std::vector<double> v = RunCurves(deck, {"IC(Q1)", "IB(Q1)", "IE(Q1)", "I(VC)", "ID(M1)", "I(VD)"});
  ASSERT_EQ(v.size(), 6u);
  // Currents into the pins: the collector's is what VC delivers, the emitter
  // returns both; the drain's is what VD delivers.
  EXPECT_GT(v[0], 0);
  EXPECT_NEAR(v[0], -v[3], 1e-6 * v[0]);
  EXPECT_NEAR(v[0] / v[1], 100, 1);
  EXPECT_NEAR(v[2], -(v[0] + v[1]), 1e-6 * v[0]);
  EXPECT_NEAR(v[4], 0.5e-4, 1e-6);
  EXPECT_NEAR(v[4], -v[5], 1e-6 * v[4]);
}

TEST_F(DeviceCurveQuantities, PinLetteredVoltagesReadTheNamedPins) {
  const std::string deck =
      "VC C 0 5\nVB BB 0 1\nRB BB B 10k\nQ1 C B E QN\nRE E 0 100\n.MODEL QN NPN(BF=100)\n"
      "VD D 0 3\nVG G 0 2\nM1 D G S 0 MN\nRS S 0 10k\n.MODEL MN NMOS(VTO=1 KP=1e-4)\n"
      "VJ JD 0 4\nJ1 JD 0 JS JX\nRJ JS 0 1k\n.MODEL JX NJF\n.TRAN 10n 1u\n";
  const std::vector<std::string> texts = {"VBE(Q1)", "V(B)-V(E)", "VCE(Q1)", "V(C)-V(E)", "VB(Q1)", "V(B)",
                                          "VEB(Q1)", "VDS(M1)", "V(D)-V(S)", "VGS(M1)", "V(G)-V(S)", "VS(M1)",
                                          "V(S)", "VDS(J1)", "V(JD)-V(JS)", "VGS(J1)", "-V(JS)"};
  const std::vector<double> v = RunCurves(deck, texts);
  ASSERT_EQ(v.size(), texts.size());
  // Every pin carries its own voltage: the junction conducts, the sources
  // sit above ground.
  EXPECT_GT(v[0], 0.5);
  EXPECT_GT(v[12], 0.1);
  EXPECT_GT(v[13], 0.1);
  EXPECT_LT(v[16], -0.1);
  for (std::size_t i : {0u, 2u, 4u, 7u, 9u, 11u, 13u, 15u})
    EXPECT_NEAR(v[i], v[i + 1], 1e-12) << texts[i];
  EXPECT_NEAR(v[6], -v[0], 1e-12);
}

TEST_F(DeviceCurveQuantities, LineVoltagesReadAPortOrOneTerminal) {
  const std::string deck =
      "V1 1 0 2\nR1 1 AP 50\nT1 AP AM BP BM Z0=50 TD=1n\nRAM AM 0 10\nR2 BP BM 50\nRBM BM 0 20\n"
      ".TRAN 0.1n 5n\n";
  const std::vector<std::string> texts = {"VA(T1)", "V(AP)-V(AM)", "VB(T1)", "V(BP)-V(BM)", "VAM(T1)", "V(AM)",
                                          "VBM(T1)", "V(BM)"};
  const std::vector<double> v = RunCurves(deck, texts);
  ASSERT_EQ(v.size(), texts.size());
  EXPECT_GT(v[5], 0.01);
  EXPECT_GT(v[3], 0.01);
  for (std::size_t i = 0; i < texts.size(); i += 2) EXPECT_NEAR(v[i], v[i + 1], 1e-12) << texts[i];
}

TEST_F(DeviceCurveQuantities, ChargeFluxAndValuesOfThePassiveParts) {
  const std::string deck =
      "V1 IN 0 PULSE(0 5 0 1u 1u 1 2)\nR1 IN A 1k\nC1 A 0 1n\nR2 IN L 2k\nL1 L 0 1m\n.TRAN 10n 2u\n";
  const std::vector<std::string> texts = {"Q(C1)", "V(C1)", "C(C1)", "X(L1)", "I(L1)", "L(L1)",
                                          "R(R1)", "R(R2)", "Q(A,0)", "X(L,0)"};
  const std::vector<double> v = RunCurves(deck, texts);
  ASSERT_EQ(v.size(), texts.size());
  EXPECT_GT(v[1], 1);
  EXPECT_GT(v[4], 1e-4);
  EXPECT_DOUBLE_EQ(v[2], 1e-9);
  EXPECT_DOUBLE_EQ(v[5], 1e-3);
  EXPECT_DOUBLE_EQ(v[6], 1e3);
  EXPECT_DOUBLE_EQ(v[7], 2e3);
  // The states hold the last load's values, which for a linear circuit are
  // the solution's.
  EXPECT_NEAR(v[0], 1e-9 * v[1], 1e-9 * v[0]);
  EXPECT_NEAR(v[3], 1e-3 * v[4], 1e-9 * v[3]);
  EXPECT_EQ(v[8], v[0]);
  EXPECT_EQ(v[9], v[3]);
}

TEST_F(DeviceCurveQuantities, TwoNodeSearchNeedsExactlyOnePart) {
  EXPECT_EQ(CompileStatus(kDiodeDeck, "I(IN,B)"), status::kAlreadyReported);
  EXPECT_EQ(MessageText(), "Can't find device between nodes IN and B.\n");
  EXPECT_EQ(CompileStatus("V1 1 0 1\nR1 1 0 1k\nR2 0 1 2k\n.TRAN 1u 10u\n", "I(1,0)"), status::kAlreadyReported);
  EXPECT_EQ(dialog.Messages().back().text, "More than one device found between nodes 1 and 0.\n");
}

// A part's current is its output's: a current-controlled voltage-output
// source's own branch (after its control branch), a table current source's
// output; the frequency-domain current sources keep none outside AC.
TEST_F(DrawnSourceCurrents, AreTheOutputsNotTheControls) {
  // H1: 2 mA control through 1k, 1000 V/A into 500 ohms; F1: 1 mA through
  // 2k, gain 2 into 1k; HL: 2 mA through 1k, 1000 V/A at low frequencies.
  AddSource(kTableVofI, "H1", kAttrTable, "(-10m,-10) (10m,10)", 3, "500", 2, "1k");
  AddSource(kTableIofI, "F1", kAttrTable, "(-10m,-20m) (10m,20m)", 4, "1k", 5, "2k");
  AddSource(kLaplaceVofI, "HL", kAttrLaplace, "1000/(1+S/1e9)", 6, "1k", 7, "1k");
  AddSource(kLaplaceIofI, "FL", kAttrLaplace, "2/(1+S/1e9)", 8, "1k", 9, "2k");
  AddSource(kLaplaceIofV, "GL", kAttrLaplace, "1m/(1+S/1e9)", 10, "1k");
  ASSERT_EQ(BuildDrawn(), status::kOk) << MessageText();
  const std::vector<std::string> texts = {"I(H1)", "-V(3)/500", "I(F1)", "-V(4)/1k", "I(HL)", "-V(6)/1k"};
  const std::vector<double> v = RunBuiltCurves(texts);
  ASSERT_EQ(v.size(), texts.size());
  EXPECT_NEAR(v[1], -4e-3, 1e-9);
  EXPECT_NEAR(v[3], 2e-3, 1e-9);
  EXPECT_LT(v[5], -1e-3);
  for (std::size_t i = 0; i < texts.size(); i += 2) EXPECT_NEAR(v[i], v[i + 1], 1e-12) << texts[i];
  for (const char* text : {"I(FL)", "I(GL)"}) {
    EXPECT_EQ(CompileStatus(text), status::kAlreadyReported) << text;
    EXPECT_EQ(dialog.Messages().back().text, std::string("Illegal expression using I(") + (text + 2) + ".\n");
  }
}

}  // namespace
