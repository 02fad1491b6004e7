// Device currents in the curves of an AC analysis run through the analysis
// view: the currents the device records keep (capacitors, diodes, transistor
// pins, current sources and current-output controlled sources) are complex,
// computed from every AC solution, against ngspice and against 0 V sources
// in series with the parts.

#include <gtest/gtest.h>

#include <complex>
#include <string>
#include <vector>

#include "../netlist/drawn_kind_parts.h"
#include "analysis/simulation_save_file.h"
#include "deck_view_fixture.h"
#include "devices/circuit_temperatures.h"
#include "devices/diode.h"
#include "engine/ac_analysis.h"
#include "engine/device_lists.h"
#include "engine/linear_devices.h"
#include "expr/compile_request.h"
#include "netlist/run_expression_circuit.h"

namespace {

using Complex = std::complex<double>;

// A curve, the 0 V source in series with the part (none for a part without
// one) with the sign that makes its current the one into the pin, and
// ngspice's value (or a closed form) at the two frequencies of the run.
struct CurrentCase {
  const char* curve;
  const char* sense;
  double sign;
  Complex expected[2];
};

class AcDeviceCurrents : public DeckViewFixture {
 protected:
  static CurveRow FrequencyRow(std::string y) {
    CurveRow row = TimeRow(std::move(y));
    row.xExpression = "F";
    row.xRange = "100Meg,100";
    row.options = 0x80;  // log X
    return row;
  }

  // Builds the deck and runs its .AC with one curve per text; 0 or the
  // run's status.
  int RunCurves(const std::string& deck, const std::vector<std::string>& texts) {
    circuit.deck.SetText("ac currents\n" + deck);
    circuit.title = "deck.cir";
    if (const int st = BuildNetlist(circuit, {})) return st;
    // As the run preparation does: models and devices at 27 degrees.
    if (const int st = UpdateModelTemperatures(27.0)) return st;
    if (const int st = UpdateInstanceTemperatures(27.0)) return st;
    std::vector<CurveRow>& rows = analysis().kinds[1].curveRows;
    rows.clear();
    for (const std::string& text : texts) rows.push_back(FrequencyRow(text));
    return view.RunAnalysisOfKind(kAcAnalysis);
  }

  // The complex value of curve c at point p.
  Complex At(std::size_t c, int p) {
    const PlotGroup& g = view.plotGroups.at(c);
    return {view.GetDataValue(g.Column[4], p), view.GetDataValue(g.Column[5], p)};
  }

  // Runs every case's curve and its series source's current, and compares
  // them with each other and with ngspice at both points.
  void ExpectCases(const std::string& deck, const std::vector<CurrentCase>& cases, double tolerance) {
    std::vector<std::string> texts;
    for (const CurrentCase& c : cases) {
      texts.push_back(c.curve);
      texts.push_back(c.sense ? std::string("I(") + c.sense + ")" : "0");
    }
    ASSERT_EQ(RunCurves(deck, texts), status::kOk) << MessageText();
    ASSERT_EQ(view.plotGroups.size(), texts.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
      const CurrentCase& c = cases[i];
      ASSERT_EQ(view.plotGroups[2 * i].LastPoint, 1) << c.curve;
      for (int p = 0; p < 2; ++p) {
        const Complex value = At(2 * i, p);
        if (c.sense) {
          const Complex series = c.sign * At(2 * i + 1, p);
          EXPECT_LT(std::abs(value - series), 1e-9 * std::abs(series)) << c.curve << " at point " << p;
        }
        const Complex expected = c.expected[p];
        EXPECT_LT(std::abs(value - expected), tolerance * std::abs(expected))
            << c.curve << " at point " << p << ": " << value << " against " << expected;
      }
    }
  }
};

// An RC low-pass, a current source at 45 degrees, and a VCCS, a CCCS, a
// POLY VCCS, a B current source, a Laplace and a table VCCS driven by the
// capacitor's node, each in series with a 0 V source.
constexpr const char* kSourcesDeck =
    "V1 IN 0 AC 1\nR1 IN A 1k\nVSC A X 0\nC1 X 0 1u\n"
    "I1 0 B AC 1m 45\nRB B 0 1k\n"
    "VSG1 OG X1 0\nG1 X1 0 A 0 0.01\nRG OG 0 100\n"
    "VSF1 OF X2 0\nF1 X2 0 VSC 3\nRF OF 0 100\n"
    "VSG2 OP X3 0\nG2 X3 0 POLY(1) A 0 0 0.02\nRP OP 0 100\n"
    "VSB1 OB X4 0\nB1 X4 0 I=0.005*V(A)\nRBB OB 0 100\n"
    "VSL OL X5 0\nGL X5 0 LAPLACE {V(A)} = {1m*(1+S/6283.185)}\nRL OL 0 100\n"
    "VST OT X6 0\nGT X6 0 TABLE {V(A)} = (-1,-2m) (1,2m)\nRT OT 0 100\n"
    ".AC LIN 1 100 1000\n";

TEST_F(AcDeviceCurrents, CapacitorAndSourceCurrentsMatchNgspice) {
  const Complex source = std::polar(1e-3, 0.25 * 3.141592653589793);
  ExpectCases(kSourcesDeck,
              {{"I(C1)", "VSC", 1, {{2.830432e-04, 4.504772e-04}, {9.752955e-04, 1.552231e-04}}},
               {"I(G1)", "VSG1", 1, {{7.169568e-03, -4.50477e-03}, {2.470452e-04, -1.55223e-03}}},
               {"I(F1)", "VSF1", 1, {{8.491296e-04, 1.351432e-03}, {2.925886e-03, 4.656693e-04}}},
               {"I(G2)", "VSG2", 1, {{1.433914e-02, -9.00954e-03}, {4.940905e-04, -3.10446e-03}}},
               {"I(B1)", "VSB1", 1, {{3.584784e-03, -2.25239e-03}, {1.235226e-04, -7.76115e-04}}},
               {"I(I1)", nullptr, 0, {source, source}},
               // Closed forms: 1m (1 + S/6283.185) and the table's slope 2m,
               // times V(A) = 1 / (1 + j w RC).
               {"I(GL)", "VSL", 1, {{7.620045e-04, -3.787816e-04}, {1.799276e-04, -1.305186e-04}}},
               {"I(GT)", "VST", 1, {{1.433914e-03, -9.009545e-04}, {4.940905e-05, -3.104462e-04}}},
               // The part between two nodes, either way round.
               {"I(X,0)", "VSC", 1, {{2.830432e-04, 4.504772e-04}, {9.752955e-04, 1.552231e-04}}},
               {"I(0,X)", "VSC", -1, {{-2.830432e-04, -4.504772e-04}, {-9.752955e-04, -1.552231e-04}}}},
              1e-5);
}

// A diode with junction capacitance and series resistance, a bipolar
// transistor with its capacitances and resistances, a level-1 MOSFET with a
// biased bulk and a JFET, every pin in series with a 0 V source.
constexpr const char* kSemiconductorDeck =
    "VA 1 0 DC 0.65 AC 1\nRA 1 A 100\nVSD A A2 0\nD1 A2 0 DX\n"
    ".MODEL DX D(IS=1e-14 CJO=10p TT=1n RS=2)\n"
    "VCC VC 0 5\nRC VC C0 1k\nVSC C0 C 0\nVBB VBB 0 DC 0.75 AC 1\nRB VBB B0 10k\nVSB B0 B 0\nVSE E 0 0\n"
    "Q1 C B E QN\n.MODEL QN NPN(BF=100 CJE=2p CJC=1p TF=0.1n RB=10 RC=5 RE=1 VAF=50)\n"
    "VDD VD 0 5\nRD VD D0 1k\nVSDR D0 D 0\nVGG G0 0 DC 2 AC 1\nVSG G0 G 0\nVSS S 0 0\nVBS BB 0 -1\n"
    "VSBK BB BK 0\nM1 D G S BK MN L=1u W=10u\n"
    ".MODEL MN NMOS(VTO=1 KP=1e-4 CGSO=1e-9 CGDO=1e-9 CBD=1p CBS=1p LAMBDA=0.02 TOX=2e-8)\n"
    "VJD JV 0 10\nRJ JV JD0 1k\nVSJD JD0 JD 0\nVJG JG0 0 DC -0.5 AC 1\nVSJG JG0 JG 0\nVSJS JS 0 0\n"
    "J1 JD JG JS JX\n.MODEL JX NJF(VTO=-2 BETA=1e-3 CGS=5p CGD=2p LAMBDA=0.01 RD=10 RS=10)\n"
    ".AC LIN 1 1Meg 100Meg\n";

TEST_F(AcDeviceCurrents, SemiconductorPinCurrentsMatchNgspice) {
  ExpectCases(kSemiconductorDeck,
              {{"I(D1)", "VSD", 1, {{5.111063e-03, 3.821265e-05}, {6.981878e-03, 2.297912e-03}}},
               {"IC(Q1)", "VSC", 1, {{4.077170e-03, -1.32978e-03}, {-2.29326e-05, -1.35652e-04}}},
               {"IB(Q1)", "VSB", 1, {{4.734770e-05, 1.691552e-05}, {9.951599e-05, 1.829086e-06}}},
               {"IE(Q1)", "VSE", -1, {{-4.124517e-03, 1.31287e-03}, {-7.658338e-05, 1.33823e-04}}},
               {"ID(M1)", "VSDR", 1, {{1.078320e-03, -2.52825e-06}, {1.023380e-03, -2.40260e-04}}},
               {"IG(M1)", "VSG", 1, {{1.588544e-10, 2.657390e-07}, {1.509600e-06, 2.622870e-05}}},
               {"IS(M1)", "VSS", -1, {{-1.078326e-03, -1.604368e-07}, {-1.078875e-03, -1.591804e-05}}},
               {"IB(M1)", "VSBK", 1, {{5.681951e-09, 2.422944e-06}, {5.398557e-05, 2.299496e-04}}},
               {"ID(J1)", "VSJD", 1, {{3.014803e-03, -1.72198e-05}, {2.407553e-03, -1.47219e-03}}},
               {"IG(J1)", "VSJG", 1, {{7.851575e-08, 4.150727e-05}, {6.800050e-04, 3.893812e-03}}},
               {"IS(J1)", "VSJS", -1, {{-3.014882e-03, -2.428745e-05}, {-3.087558e-03, -2.421623e-03}}}},
              1e-3);
}

// A curve that reads no current a record keeps leaves the records alone:
// the currents are computed only for the runs that read them.
TEST_F(AcDeviceCurrents, RunsThatReadNoneLeaveThemUncomputed) {
  ASSERT_EQ(RunCurves(kSourcesDeck, {"V(A)", "I(VSC)"}), status::kOk) << MessageText();
  EXPECT_EQ(AcRun.AcDeviceCurrentsNeeded, 0);
  const auto& c1 = static_cast<const CapacitorRecord&>(*Devices.CapacitorList.Records.Head());
  EXPECT_EQ(c1.AcCurrent.re, 0);
  EXPECT_EQ(c1.AcCurrent.im, 0);
  ASSERT_EQ(RunCurves(kSourcesDeck, {"V(A)", "I(C1)"}), status::kOk) << MessageText();
  EXPECT_EQ(AcRun.AcDeviceCurrentsNeeded, 1);
}

// Whatever compiles an AC expression against the netlist (the optimizer and
// the rebuilds between steps compile in scopes of their own), reading a
// record's AC current has the run compute them; a new build starts without.
TEST_F(AcDeviceCurrents, AnyCompileThatReadsThemNeedsThem) {
  ASSERT_EQ(RunCurves(kSourcesDeck, {"V(A)"}), status::kOk) << MessageText();
  ASSERT_EQ(AcRun.AcDeviceCurrentsNeeded, 0);
  {
    const RunExpressionCircuitScope scope(kAcAnalysis);
    CompiledExpression goal;
    CompileRequest request;
    CompileRequest::Init(request, "MAG(I(C1))", &goal, 1 << kAcAnalysis, 0x800);
    ASSERT_EQ(CompileExpression(request), status::kOk) << MessageText();
  }
  EXPECT_EQ(AcRun.AcDeviceCurrentsNeeded, 1);
  ASSERT_EQ(BuildNetlist(circuit, {}), status::kOk) << MessageText();
  EXPECT_EQ(AcRun.AcDeviceCurrentsNeeded, 0);
}

// A saved AC run writes the semiconductors' AC currents into its points
// though its curves read none, and a replay of the saved solutions gives
// every family's currents as the simulated run did.
TEST_F(AcDeviceCurrents, ASavedRunReplaysThem) {
  const struct {
    const char* deck;
    std::vector<std::string> currents;
  } cases[] = {
      {kSemiconductorDeck, {"I(D1)", "IC(Q1)", "IB(Q1)", "ID(M1)", "IB(M1)", "IG(J1)"}},
      {kSourcesDeck, {"I(C1)", "I(G1)", "I(F1)", "I(G2)", "I(B1)", "I(I1)", "I(GL)", "I(GT)"}},
  };
  int& options = analysis().kinds[1].limits.options;
  for (const auto& c : cases) {
    options &= ~0x300;
    ASSERT_EQ(RunCurves(c.deck, c.currents), status::kOk) << MessageText();
    std::vector<Complex> simulated;
    for (std::size_t k = 0; k < c.currents.size(); ++k)
      for (int p = 0; p < 2; ++p) simulated.push_back(At(k, p));
    options |= kSaveModeSave << 8;
    ASSERT_EQ(RunCurves(c.deck, {"V(A)"}), status::kOk) << MessageText();
    if (c.deck == kSemiconductorDeck) {
      const auto& d1 = static_cast<const DiodeRecord&>(*Devices.DiodeList.Records.Head());
      EXPECT_EQ(Complex(d1.AcCurrent.re, d1.AcCurrent.im), simulated[1]) << "the last point's record";
    }
    options = (options & ~0x300) | (kSaveModeRetrieve << 8);
    ASSERT_EQ(RunCurves(c.deck, c.currents), status::kOk) << MessageText();
    for (std::size_t k = 0; k < c.currents.size(); ++k) {
      ASSERT_EQ(view.plotGroups.at(k).LastPoint, 1) << c.currents[k];
      for (int p = 0; p < 2; ++p) {
        const Complex expected = simulated[2 * k + static_cast<std::size_t>(p)];
        EXPECT_LT(std::abs(At(k, p) - expected), 1e-12 * std::abs(expected)) << c.currents[k] << " at point " << p;
      }
    }
  }
}

// A drawn function source whose AC expression reads the capacitor's current
// of an RC low-pass: the curves read only its output, and the AC run still
// computes the current, solving each frequency again until it holds.
TEST_F(AcDeviceCurrents, AnAcExpressionThatReadsThemHasThemComputed) {
  constexpr int kResistor = 2, kCapacitor = 4, kGround = 18, kVoltageSource = 30, kFunctionVoltage = 37;
  circuit.text = nullptr;
  circuit.title = "drawn.cir";
  DrawnKindParts parts;
  parts.Add(circuit.document, kVoltageSource, "V1", {1, 0}, "DC 0 AC 1");
  parts.Add(circuit.document, kResistor, "R1", {1, 2}, "1k");
  parts.Add(circuit.document, kCapacitor, "C1", {2, 0}, "1u");
  CircuitObject& e1 = parts.Add(circuit.document, kFunctionVoltage, "E1", {3, 0}, "0");
  SetPartAttribute(&circuit.document, e1, kAttrFreq, "1k*I(C1)");
  parts.Add(circuit.document, kResistor, "R3", {3, 0}, "1k");
  parts.Add(circuit.document, kGround, "GND", {0});
  AnalysisKindState& ac = analysis().kinds[1];
  ac.limits.texts[0] = "1k,100";
  ac.limits.texts[1] = "2";
  ac.limits.sweep1Type = kSweepLinear;
  ac.curveRows = {FrequencyRow("V(3)")};
  // Only an AC build reads the FREQ attributes.
  Engine.CurrentAnalysisKind = kAcAnalysis;
  NetlistBuildSettings settings;
  settings.windowType = 1;
  ASSERT_EQ(BuildNetlist(circuit, settings), status::kOk) << MessageText();
  ASSERT_EQ(view.RunAnalysisOfKind(kAcAnalysis), status::kOk) << MessageText();
  EXPECT_EQ(AcRun.AcDeviceCurrentsNeeded, 1);
  ASSERT_EQ(view.plotGroups.at(0).LastPoint, 1);
  for (int p = 0; p < 2; ++p) {
    const double f = p == 0 ? 100 : 1000;
    const Complex jwc(0, 2 * 3.141592653589793 * f * 1e-6);
    const Complex expected = 1e3 * jwc / (1.0 + 1e3 * jwc);
    EXPECT_LT(std::abs(At(0, p) - expected), 1e-6 * std::abs(expected)) << "at " << f << " Hz: " << At(0, p);
  }
}

}  // namespace
