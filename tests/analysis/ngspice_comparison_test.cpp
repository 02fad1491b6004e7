// Small decks a user would write, run through analysis mode and through
// Debian's ngspice, compared at every point ngspice computed: DC sweeps, AC
// responses and transients of the device features, temperatures and
// statements that the device-specific comparisons leave out. Skipped when
// ngspice is not installed.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/devices/ngspice_oracle.h"
#include "text_circuit_fixture.h"

namespace {

// A quantity in both programs' names: our curve expression and ngspice's
// vector (in AC a complex one unless marked real, compared by its real and
// imaginary parts).
struct Quantity {
  const char* ours;
  const char* ngspice;
  bool real = false;  // a real vector in AC (a noise spectrum)
};

struct Comparison {
  const char* name;
  const char* circuit;  // the deck lines both programs read
  const char* analysis;  // the analysis statement, in the dialect both read
  int kind;
  std::vector<Quantity> quantities;
  // A point agrees within relative·|value| + absolute (in AC the complex
  // value's magnitude); a transient within relative·(full scale) +
  // absolute, since the two time grids differ.
  double relative;
  double absolute;
  double temperature = 27;  // the run's, in degrees Celsius
  double tnom = 27;
  const char* ngspiceCircuit = nullptr;  // where the dialects differ
};

// The deck lines of the run and nominal temperatures.
std::string OurTemperatures(const Comparison& c) {
  return ".TEMP " + std::to_string(c.temperature) + "\n.OPTIONS TNOM=" + std::to_string(c.tnom) + "\n";
}

class NgspiceComparison : public TextCircuitAnalysis {
 public:
  // The curve of each expression against the kind's scale, in one run.
  std::vector<std::vector<std::pair<double, double>>> Curves(const Comparison& c,
                                                             const std::vector<std::string>& expressions) {
    Deck(std::string(c.circuit) + c.analysis + "\n" + OurTemperatures(c));
    mode.RunAnalysis(c.kind, false);
    EXPECT_EQ(CurrentAnalysisKind, c.kind) << MessageText();
    if (CurrentAnalysisKind != c.kind) return {};
    std::vector<CurveRow>& rows = analysis().kinds[static_cast<std::size_t>(c.kind)].curveRows;
    const CurveRow model = rows.at(0);
    rows.clear();
    for (std::size_t i = 0; i < expressions.size(); ++i) {
      CurveRow row = model;
      row.xExpression = kScale[c.kind];
      row.yExpression = expressions[i];
      row.plotGroup = static_cast<char>('1' + i);
      rows.push_back(row);
    }
    EXPECT_EQ(mode.Run(), 0) << MessageText();
    std::vector<std::vector<std::pair<double, double>>> curves;
    for (const PlotGroup& g : view.plotGroups) {
      std::vector<std::pair<double, double>>& curve = curves.emplace_back();
      for (int p = 0; p <= g.LastPoint; ++p)
        curve.emplace_back(view.GetDataValue(g.Column[0], p), view.GetDataValue(g.Column[1], p));
    }
    mode.ExitAnalysis(true);
    return curves;
  }

  static constexpr const char* kScale[] = {"T", "F", "DCINPUT1"};
};

// The curve's value at x: linear between the points around it (the scale
// may rise or fall); NAN outside.
double ValueAt(const std::vector<std::pair<double, double>>& curve, double x) {
  for (std::size_t i = 0; i < curve.size(); ++i) {
    const auto [x1, y1] = curve[i];
    if (std::fabs(x1 - x) <= 1e-9 * std::fabs(x) + 1e-18) return y1;
    if (i == 0) continue;
    const auto [x0, y0] = curve[i - 1];
    if ((x - x0) * (x - x1) < 0) return y0 + (x - x0) / (x1 - x0) * (y1 - y0);
  }
  return NAN;
}

// Runs one comparison: our curves and ngspice's columns, point by point.
void Compare(NgspiceComparison& fixture, const Comparison& c, const NgspiceRows& rows) {
  // In AC our curves are the real and imaginary parts of each complex
  // vector (neighbouring columns of ngspice's rows); a noise spectrum is real.
  std::vector<std::string> expressions;
  std::vector<bool> complex;
  for (const Quantity& q : c.quantities) {
    if (c.kind == kAcAnalysis && !q.real) {
      expressions.push_back(std::string("RE(") + q.ours + ")");
      expressions.push_back(std::string("IM(") + q.ours + ")");
      complex.insert(complex.end(), {true, true});
    } else {
      expressions.push_back(q.ours);
      complex.push_back(false);
    }
  }
  const auto curves = fixture.Curves(c, expressions);
  ASSERT_EQ(curves.size(), expressions.size());
  ASSERT_GT(rows.size(), 3u);
  for (std::size_t column = 0; column < expressions.size(); ++column) {
    SCOPED_TRACE(expressions[column]);
    ASSERT_GT(rows.front().size(), column + 1);
    double scale = 0;
    for (const auto& row : rows) scale = std::max(scale, std::fabs(row[column + 1]));
    // The point farthest outside its tolerance (or nearest to it).
    double worst = -1, at = 0, ourWorst = 0, expectedWorst = 0, allowed = 0;
    for (const auto& row : rows) {
      const double expected = row[column + 1];
      const double ours = ValueAt(curves[column], row[0]);
      const double size = c.kind == kTransientAnalysis ? scale
                          : complex[column]            ? std::hypot(row[column + 1], row[(column ^ 1) + 1])
                                                       : std::fabs(expected);
      const double tolerance = c.relative * size + c.absolute;
      const double ratio = std::isnan(ours) ? INFINITY : std::fabs(ours - expected) / tolerance;
      if (ratio <= worst) continue;
      worst = ratio, at = row[0], ourWorst = ours, expectedWorst = expected, allowed = tolerance;
    }
    EXPECT_NEAR(ourWorst, expectedWorst, allowed) << "at " << at;
    std::printf("%-28s %-14s at %-10.4g ours %-13.6g ngspice %-13.6g (%.2g of the tolerance)\n", c.name,
                expressions[column].c_str(), at, ourWorst, expectedWorst, worst);
  }
}

std::string NgspiceVectors(const Comparison& c) {
  std::string vectors;
  for (const Quantity& q : c.quantities) vectors += std::string(" ") + q.ngspice;
  return vectors;
}

// Where the two programs differ by design, the decks leave the difference
// out and say so: ngspice's diode matches its breakdown current to IBV by
// moving BV (not when IBV is below IS·BV/vt, as here); its bipolar leakage
// currents ISE and ISC fall with the XTB factor that raises BF, ours keep no
// XTB factor; its JFET has no XTI term unless XTI is given, ours defaults to
// 3, and its JFET junctions keep the grading 0.5 whatever M says; its MOSFET bulk junctions saturate at IS in reverse, ours go on
// linearly (IS/vt·V, the Berkeley form), so the MOSFET decks keep IS small;
// its PNP's substrate junction sits at the base (lateral) unless SUBS=1,
// ours at the collector; and its base node carries GMIN across both
// junctions, which moves a base at 0 V by nanovolts. The transients are
// compared on a full-scale tolerance, as our points fall between ngspice's
// on the steep edges.
const Comparison kComparisons[] = {
    {"diode breakdown", "V1 1 0 0\nR1 1 2 1k\nD1 0 2 DZ\n.MODEL DZ D(IS=1e-14 BV=5.1 IBV=1e-13 RS=2)\n",
     ".DC V1 0 10 0.5", kDcAnalysis, {{"V(2)", "v(2)"}}, 1e-4, 1e-6},
    {"diode reverse recovery",
     "V1 1 0 PULSE(1 -1 20n 1n 1n 50n 100n)\nR1 1 2 100\nD1 2 0 DR\n"
     ".MODEL DR D(IS=1e-14 TT=20n CJO=5p VJ=0.7 M=0.4 RS=1)\n.OPTIONS RELTOL=1E-5\n",
     ".TRAN 0.2n 100n 0 0.2n", kTransientAnalysis, {{"V(2)", "v(2)"}}, 5e-3, 0},
    {"diode at 85 degrees", "V1 1 0 0\nR1 1 2 1k\nD1 2 0 DH\n.MODEL DH D(IS=1e-14 N=1.3 EG=1.11 XTI=3 RS=5)\n",
     ".DC V1 0 5 0.5", kDcAnalysis, {{"V(2)", "v(2)"}}, 1e-4, 1e-6, 85},
    {"diode with TNOM 50", "V1 1 0 0\nR1 1 2 1k\nD1 2 0 DH\n.MODEL DH D(IS=1e-14 N=1.3 EG=1.11 XTI=3 RS=5)\n",
     ".DC V1 0 5 0.5", kDcAnalysis, {{"V(2)", "v(2)"}}, 1e-4, 1e-6, 27, 50},
    {"bjt high current",
     "VCC 3 0 5\nVB 1 0 0\nRB 1 2 1k\nQ1 3 2 0 QH\n"
     ".MODEL QH NPN(IS=1e-15 BF=150 BR=3 VAF=60 VAR=10 IKF=20m IKR=5m ISE=1e-13 NE=1.6 ISC=1e-13 NC=1.8 "
     "RB=50 IRB=1m RBM=10 RE=0.5 RC=5 NF=1.02 NR=1.01)\n",
     ".DC VB 0 3 0.1", kDcAnalysis, {{"V(2)", "v(2)"}, {"I(VCC)", "i(vcc)"}}, 1e-4, 1e-8},
    {"bjt reverse mode",
     "VE 3 0 5\nVB 1 0 0\nRB 1 2 1k\nQ1 0 2 3 QH\n"
     ".MODEL QH NPN(IS=1e-15 BF=150 BR=3 VAF=60 VAR=10 IKF=20m IKR=5m ISE=1e-13 NE=1.6 ISC=1e-13 NC=1.8 "
     "RB=50 IRB=1m RBM=10 RE=0.5 RC=5 NF=1.02 NR=1.01)\n",
     ".DC VB 0 3 0.1", kDcAnalysis, {{"V(2)", "v(2)"}, {"I(VE)", "i(ve)"}}, 1e-4, 1e-8},
    {"bjt charges in AC",
     "VCC 4 0 10\nV1 1 0 DC 0.75 AC 1\nRB 1 2 1k\nQ1 3 2 5 QC\nRE 5 0 100\nRC 4 3 5k\n"
     ".MODEL QC NPN(IS=1e-15 BF=100 VAF=80 IKF=50m RB=100 RBM=20 IRB=0.5m RE=1 RC=10 CJE=2p VJE=0.8 "
     "MJE=0.4 CJC=1p VJC=0.6 MJC=0.35 XCJC=0.7 CJS=1.5p VJS=0.7 MJS=0.5 TF=0.4n XTF=4 VTF=3 ITF=20m "
     "PTF=25 TR=20n FC=0.6)\n",
     ".AC DEC 5 1k 1G", kAcAnalysis, {{"V(3)", "v(3)"}}, 1e-4, 1e-9},
    {"bjt beta at 100 degrees",
     "VCC 3 0 5\nVB 1 0 0\nRB 1 2 10k\nRC 3 4 1k\nQ1 4 2 0 QT\n"
     ".MODEL QT NPN(IS=1e-15 BF=120 BR=2 VAF=60 XTB=1.5 XTI=3.5 EG=1.12 CJE=1p)\n",
     ".DC VB 0 2 0.1", kDcAnalysis, {{"V(4)", "v(4)"}, {"V(2)", "v(2)"}}, 1e-4, 1e-6, 100},
    {"bjt leakage at 100 degrees",
     "VCC 3 0 5\nVB 1 0 0\nRB 1 2 10k\nRC 3 4 1k\nQ1 4 2 0 QT\n"
     ".MODEL QT NPN(IS=1e-15 BF=120 BR=2 VAF=60 ISE=1e-14 NE=1.5 ISC=1e-14 NC=1.8 XTI=3.5 EG=1.12)\n",
     ".DC VB 0 2 0.1", kDcAnalysis, {{"V(4)", "v(4)"}, {"V(2)", "v(2)"}}, 1e-4, 1e-6, 100},
    {"jfet stage in AC",
     "VDD 4 0 10\nV1 1 0 DC -0.5 AC 1\nRG 1 2 1k\nJ1 3 2 5 JC\nRS 5 0 100\nRD 4 3 2k\n"
     ".MODEL JC NJF(VTO=-2 BETA=1e-3 LAMBDA=0.01 RD=10 RS=10 CGS=3p CGD=1p PB=0.8 FC=0.5 IS=1e-14)\n",
     ".AC DEC 5 1k 1G", kAcAnalysis, {{"V(3)", "v(3)"}}, 1e-4, 1e-9},
    {"jfet switch transient",
     "VDD 4 0 10\nV1 1 0 PULSE(-3 0 5n 2n 2n 20n 50n)\nRG 1 2 1k\nJ1 3 2 0 JC\nRD 4 3 2k\n"
     ".MODEL JC NJF(VTO=-2 BETA=1e-3 LAMBDA=0.01 RD=10 RS=10 CGS=3p CGD=1p PB=0.8 FC=0.5 IS=1e-14)\n",
     ".TRAN 0.1n 50n 0 0.1n", kTransientAnalysis, {{"V(3)", "v(3)"}}, 3e-3, 0},
    {"p-channel jfet at 75 degrees",
     "VG 1 0 0\nVD 2 0 5\nRG 1 3 1k\nJ1 2 3 0 JT\n"
     ".MODEL JT PJF(VTO=2 BETA=2e-3 LAMBDA=0.02 IS=1e-12 PB=0.9 XTI=0)\n",
     ".DC VG -1 3 0.25", kDcAnalysis, {{"I(VD)", "i(vd)"}, {"V(3)", "v(3)"}}, 1e-4, 1e-12, 75},
    {"mos level 2 stage in AC",
     "VDD 4 0 5\nV1 1 0 DC 1.5 AC 1\nM1 3 1 0 0 N2 W=20U L=2U AD=40P AS=40P PD=24U PS=24U\nRD 4 3 10k\n"
     ".MODEL N2 NMOS(LEVEL=2 VTO=0.8 KP=5e-5 GAMMA=0.5 PHI=0.7 LAMBDA=0.02 TOX=2e-8 UCRIT=1e4 UEXP=0.1 "
     "CGSO=2e-10 CGDO=2e-10 CGBO=1e-10 CJ=2e-4 MJ=0.5 CJSW=1e-9 MJSW=0.33 PB=0.8)\n",
     ".AC DEC 5 1k 10G", kAcAnalysis, {{"V(3)", "v(3)"}}, 1e-4, 1e-9},
    // Without VMAX: with it ngspice's conductances miss the slope of its own
    // DC curve by 1 %, and ours are that slope (tests/netlist/
    // level3_small_signal_test.cpp).
    {"mos level 3 stage in AC",
     "VDD 4 0 5\nV1 1 0 DC 1.5 AC 1\nM1 3 1 0 0 N3 W=20U L=2U AD=40P AS=40P PD=24U PS=24U\nRD 4 3 10k\n"
     ".MODEL N3 NMOS(LEVEL=3 VTO=0.8 KP=5e-5 GAMMA=0.5 PHI=0.7 TOX=2e-8 THETA=0.1 ETA=0.02 KAPPA=0.2 "
     "CGSO=2e-10 CGDO=2e-10 CGBO=1e-10 CJ=2e-4 MJ=0.5 CJSW=1e-9 MJSW=0.33 PB=0.8)\n",
     ".AC DEC 5 1k 10G", kAcAnalysis, {{"V(3)", "v(3)"}}, 1e-4, 1e-9},
    {"mos level 3 at 100 degrees",
     "VG 1 0 0\nVD 2 0 3\nM1 2 1 0 0 N3 W=20U L=2U\n"
     ".MODEL N3 NMOS(LEVEL=3 VTO=0.8 KP=5e-5 GAMMA=0.5 PHI=0.7 TOX=2e-8 THETA=0.1 ETA=0.02 KAPPA=0.2 VMAX=1e5 "
     "IS=1e-20)\n",
     ".DC VG 0 5 0.25", kDcAnalysis, {{"I(VD)", "i(vd)"}}, 1e-4, 1e-12, 100},
    {"mos level 2 at 0 degrees",
     "VG 1 0 0\nVD 2 0 3\nM1 2 1 0 0 N2 W=20U L=2U\n"
     ".MODEL N2 NMOS(LEVEL=2 VTO=0.8 KP=5e-5 GAMMA=0.5 PHI=0.7 LAMBDA=0.02 TOX=2e-8 UCRIT=1e4 UEXP=0.1)\n",
     ".DC VG 0 5 0.25", kDcAnalysis, {{"I(VD)", "i(vd)"}}, 1e-4, 1e-12, 0},
    // Ngspice's temperatures, moved for its kT/q, differ by 1.4e-3 degrees.
    {"resistor temperature coefficients", "V1 1 0 0\nR1 1 2 1k TC=0.01,1e-4\nR2 2 0 2k TC=-2e-3\n",
     ".DC V1 0 10 2.5", kDcAnalysis, {{"V(2)", "v(2)"}}, 2e-5, 1e-9, 75, 27,
     "V1 1 0 0\nR1 1 2 1k TC1=0.01 TC2=1e-4\nR2 2 0 2k TC1=-2e-3\n"},
    // A smooth switch against ngspice's abrupt one, away from the span
    // between VOFF and VON where the smooth one moves between ROFF and RON.
    {"voltage switch on and off", "VC 3 0 0\nV1 1 0 5\nR1 1 2 1k\nS1 2 0 3 0 SW1\n"
     ".MODEL SW1 VSWITCH(RON=10 ROFF=1MEG VON=1 VOFF=0)\n",
     ".DC VC 1.5 3 0.5", kDcAnalysis, {{"V(2)", "v(2)"}}, 1e-6, 1e-9, 27, 27,
     "VC 3 0 0\nV1 1 0 5\nR1 1 2 1k\nS1 2 0 3 0 SW1\n.MODEL SW1 SW(VT=0.5 VH=0.5 RON=10 ROFF=1MEG)\n"},
    {"current switch off", "VC 3 0 0\nRC 3 4 1k\nVS 4 0 0\nV1 1 0 5\nR1 1 2 1k\nW1 2 0 VS SW2\n"
     ".MODEL SW2 ISWITCH(RON=10 ROFF=1MEG ION=1m IOFF=0)\n",
     ".DC VC -3 -0.5 0.5", kDcAnalysis, {{"V(2)", "v(2)"}}, 1e-6, 1e-9, 27, 27,
     "VC 3 0 0\nRC 3 4 1k\nVS 4 0 0\nV1 1 0 5\nR1 1 2 1k\nW1 2 0 VS SW2\n"
     ".MODEL SW2 CSW(IT=0.5m IH=0.5m RON=10 ROFF=1MEG)\n"},
    // Our side at the default RELTOL: the last iterations of this point
    // bypass the diode, and the small-signal values must still be those at the
    // reported solution (an iterate's values moved the gain by 1.5e-4).
    {"AC gain of a diode stage at 100 degrees",
     "V1 1 0 DC 5 AC 1\nR1 1 2 1k\nD1 2 0 DM\n.MODEL DM D(IS=1e-14 RS=20)\n",
     ".AC DEC 2 10 1k", kAcAnalysis, {{"V(2)", "v(2)"}}, 1e-6, 0, 100},
    {"noise of a diode at 100 degrees",
     "V1 1 0 DC 5 AC 1\nR1 1 2 1k\nD1 2 0 DM\n.MODEL DM D(IS=1e-14 RS=20 KF=1e-16 AF=1)\n",
     ".AC DEC 1 10 100k\n.NOISE V(2) V1 DEC 1 10 100k", kAcAnalysis,
     {{"ONOISE", "noise1.onoise_spectrum", true}, {"INOISE", "noise1.inoise_spectrum", true}}, 1e-4, 0, 100},
    {"diode capacitances at 85 degrees",
     "V1 1 0 DC 0.6 AC 1\nR1 1 2 1k\nD1 2 0 DC1\n.MODEL DC1 D(IS=1e-14 N=1.2 RS=5 CJO=20p VJ=0.7 M=0.4 TT=5n FC=0.5)\n"
     "V2 3 0 DC -2 AC 1\nR2 3 4 1k\nD2 0 4 DC1\n.OPTIONS RELTOL=1E-6\n",
     ".AC DEC 4 1k 1G", kAcAnalysis, {{"V(2)", "v(2)"}, {"V(4)", "v(4)"}}, 1e-4, 1e-9, 85},
    {"pnp stage in AC at 50 degrees",
     "VEE 4 0 -10\nV1 1 0 DC -0.75 AC 1\nRB 1 2 1k\nQ1 3 2 5 0 QP\nRE 5 0 100\nRC 4 3 5k\n"
     ".MODEL QP PNP(IS=2e-15 BF=80 BR=3 VAF=50 IKF=30m RB=80 RE=1 RC=10 CJE=3p VJE=0.75 MJE=0.35 CJC=2p "
     "VJC=0.65 MJC=0.4 CJS=1p TF=0.6n TR=30n XTI=3 EG=1.11)\n.OPTIONS RELTOL=1E-6\n",
     ".AC DEC 4 1k 1G", kAcAnalysis, {{"V(3)", "v(3)"}}, 1e-4, 1e-9, 50, 27,
     "VEE 4 0 -10\nV1 1 0 DC -0.75 AC 1\nRB 1 2 1k\nQ1 3 2 5 0 QP\nRE 5 0 100\nRC 4 3 5k\n"
     ".MODEL QP PNP(IS=2e-15 BF=80 BR=3 VAF=50 IKF=30m RB=80 RE=1 RC=10 CJE=3p VJE=0.75 MJE=0.35 CJC=2p "
     "VJC=0.65 MJC=0.4 CJS=1p TF=0.6n TR=30n XTI=3 EG=1.11 SUBS=1)\n.OPTIONS RELTOL=1E-6\n"},
    {"pmos level 2 at 75 degrees",
     "VG 1 0 0\nVD 2 0 -3\nVB 3 0 0.5\nM1 2 1 0 3 P2 W=20U L=2U\n"
     ".MODEL P2 PMOS(LEVEL=2 VTO=-0.8 KP=2e-5 GAMMA=0.4 PHI=0.7 LAMBDA=0.03 TOX=2e-8 UCRIT=1e4 UEXP=0.1 "
     "IS=1e-20)\n",
     ".DC VG 0 -5 -0.25", kDcAnalysis, {{"I(VD)", "i(vd)"}}, 1e-4, 1e-12, 75},
    {"mos level 1 stage in AC",
     "VDD 4 0 5\nV1 1 0 DC 1.5 AC 1\nM1 3 1 0 0 N1 W=20U L=2U AD=40P AS=40P PD=24U PS=24U\nRD 4 3 10k\n"
     ".MODEL N1 NMOS(LEVEL=1 VTO=0.8 KP=5e-5 GAMMA=0.5 PHI=0.7 LAMBDA=0.02 TOX=2e-8 "
     "CGSO=2e-10 CGDO=2e-10 CGBO=1e-10 CJ=2e-4 MJ=0.5 CJSW=1e-9 MJSW=0.33 PB=0.8)\n",
     ".AC DEC 5 1k 10G", kAcAnalysis, {{"V(3)", "v(3)"}}, 1e-4, 1e-9},
    // Ngspice's GaAsFET is the Z device, its Statz model NMF of level 1 with
    // PB for our VBI.
    {"gaasfet stage in AC",
     "VDD 4 0 5\nV1 1 0 DC -0.5 AC 1\nRG 1 2 1k\nB1 3 2 5 ZC\nRS 5 0 10\nRD 4 3 500\n"
     ".MODEL ZC GASFET(LEVEL=2 VTO=-2 BETA=1e-3 B=0.3 ALPHA=2 LAMBDA=0.01 RD=10 RS=10 CGS=0.5p CGD=0.1p "
     "VBI=0.8 FC=0.5)\n.OPTIONS RELTOL=1E-6\n",
     ".AC DEC 4 1k 100G", kAcAnalysis, {{"V(3)", "v(3)"}}, 1e-4, 1e-9, 27, 27,
     "VDD 4 0 5\nV1 1 0 DC -0.5 AC 1\nRG 1 2 1k\nZ1 3 2 5 ZC\nRS 5 0 10\nRD 4 3 500\n"
     ".MODEL ZC NMF(LEVEL=1 VTO=-2 BETA=1e-3 B=0.3 ALPHA=2 LAMBDA=0.01 RD=10 RS=10 CGS=0.5p CGD=0.1p "
     "PB=0.8 FC=0.5)\n"},
    {"jfet capacitances at 90 degrees",
     "VDD 4 0 10\nV1 1 0 DC -0.5 AC 1\nRG 1 2 1k\nJ1 3 2 5 JC\nRS 5 0 100\nRD 4 3 2k\n"
     ".MODEL JC NJF(VTO=-2 BETA=1e-3 LAMBDA=0.01 RD=10 RS=10 CGS=3p CGD=1p PB=0.8 FC=0.5 IS=1e-14 XTI=0)\n"
     ".OPTIONS RELTOL=1E-6\n",
     ".AC DEC 4 1k 1G", kAcAnalysis, {{"V(3)", "v(3)"}}, 1e-4, 1e-9, 90},
    {"bjt switch at 100 degrees",
     "VCC vcc 0 5\nVIN in 0 PULSE(0 5 10n 2n 2n 40n 100n)\nRB in b 10k\nRC vcc c 1k\nQ1 c b 0 NQ\n"
     ".MODEL NQ NPN(IS=1e-16 BF=100 BR=2 VAF=100 TF=0.3n TR=10n CJE=1p CJC=0.5p CJS=0.3p RB=50 RC=10 RE=1 "
     "XTB=1.5)\n.OPTIONS RELTOL=1E-5\n",
     ".TRAN 0.5n 100n 0 0.5n", kTransientAnalysis, {{"V(c)", "v(c)"}}, 3e-3, 0, 100},
    {"parameters in models",
     ".PARAM ISAT=2e-14 NEM={1+0.3}\nV1 1 0 0\nR1 1 2 {500*2}\nD1 2 0 DP\n.MODEL DP D(IS={ISAT} N={NEM})\n",
     ".DC V1 0 5 0.5", kDcAnalysis, {{"V(2)", "v(2)"}}, 1e-4, 1e-6},
    {"controlled sources in AC",
     "V1 1 0 AC 1\nR1 1 2 1k\nC1 2 0 1n\nE1 3 0 2 0 4\nR2 3 4 1k\nG1 0 4 2 0 1m\nR4 4 0 2k\n"
     "VS 4 5 0\nR5 5 0 1k\nF1 0 6 VS 3\nR6 6 0 1k\nH1 7 0 VS 500\nR7 7 0 1k\n",
     ".AC DEC 3 1k 10MEG", kAcAnalysis, {{"V(4)", "v(4)"}, {"V(6)", "v(6)"}, {"V(7)", "v(7)"}}, 1e-6, 1e-12},
};

// Runs ngspice on the comparison's deck and compares; false when ngspice is
// not installed.
bool RunComparison(NgspiceComparison& fixture, const Comparison& c) {
  SCOPED_TRACE(c.name);
  std::string log;
  const NgspiceRows rows = RunNgspiceDeck(std::string(c.ngspiceCircuit ? c.ngspiceCircuit : c.circuit) + c.analysis + "\n" + NgspiceMatchingOptions(c.temperature, c.tnom), NgspiceVectors(c), &log);
  if (rows.empty() && log.find("not found") != std::string::npos) return false;
  EXPECT_FALSE(rows.empty()) << log;
  if (!rows.empty()) Compare(fixture, c, rows);
  return true;
}

TEST_F(NgspiceComparison, DecksAgreeWithNgspiceAtEveryPoint) {
  for (const Comparison& c : kComparisons)
    if (!RunComparison(*this, c)) GTEST_SKIP() << "ngspice is not installed";
}

// BSIM3 devices of the published defaults at each temperature, both at a
// drain of 1 V with the gate swept from 0 to 1.5 V: M1 in weak inversion
// (its threshold is near 1.8 V), M2 with its gate 4 V above M1's in strong
// inversion, each within the tolerance of the BSIM3 comparisons of its
// region. Their junctions are kept tiny (JS with small areas), so that the
// channel current shows at VGS = 0. Our model takes the thermal voltage at
// the measurement temperature (k·TNOM/q) in the subthreshold swing, the gate
// drive and the saturation voltage's Vgsteff + 2·Vtm, where ngspice's takes
// it at the device temperature (k·T/q): away from TNOM that moves weak
// inversion by up to a factor of 30 at 160 degrees and strong inversion by
// 0.7 % at VGS = 4 V (1 % at 3.5 V), so M1 is compared at 27 degrees alone.
TEST_F(NgspiceComparison, Bsim3DefaultsAgreeFromWeakToStrongInversionAcrossTemperature) {
  constexpr const char* kDeck =
      "VG 1 0 0\nVD 2 0 1\nM1 2 1 0 0 N8 W=10u L=1u AD=10p AS=10p\n"
      "V2 3 1 4\nVD2 4 0 1\nM2 4 3 0 0 N8 W=10u L=1u AD=10p AS=10p\n"
      ".MODEL N8 NMOS(LEVEL=8 VERSION=3.3 JS=1e-14)\n";
  for (const double celsius : {-40.0, 27.0, 100.0, 160.0}) {
    const std::string name = "bsim3 defaults at " + std::to_string(celsius);
    const Comparison strong{name.c_str(), kDeck, ".DC VG 0 1.5 0.1", kDcAnalysis, {{"I(VD2)", "i(vd2)"}},
                            0.01, 0, celsius};
    if (!RunComparison(*this, strong)) GTEST_SKIP() << "ngspice is not installed";
  }
  const Comparison weak{"bsim3 defaults in weak inversion", kDeck, ".DC VG 0 1.5 0.1", kDcAnalysis,
                        {{"I(VD)", "i(vd)"}}, 0.02, 1e-16};
  RunComparison(*this, weak);
}

}  // namespace
