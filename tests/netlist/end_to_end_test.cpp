// A text circuit from the deck through the build and the transient loop.

#include <cmath>
#include <fstream>
#include <iterator>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "core/program_folders.h"
#include "deck_run_fixture.h"
#include "devices/diode.h"
#include "devices/mosfet_instance.h"
#include "engine/matrix_reservation.h"
#include "netlist/scoped_spice_circuit.h"
#include "tests/core/temp_folder.h"
#include "tests/devices/ngspice_oracle.h"

namespace {

using EndToEnd = DeckRun;
// A text circuit that expands its subcircuit calls, as the program builds one.
using ScopedEndToEnd = DeckRunOf<TestTextCircuit<ScopedSpiceCircuit>>;

TEST_F(EndToEnd, RcStepDeckFollowsTheExponential) {
  ASSERT_EQ(Run("V1 1 0 PULSE(0 1 0 1n 1n 1 2)\n"
                "R1 1 2 1k\n"
                "C1 2 0 1u\n"
                ".TRAN 10u 3m\n"),
            status::kOk)
      << MessageText();
  const int out = Node("2");
  ASSERT_GT(out, 0);
  ASSERT_GT(host.points.size(), 20u);
  EXPECT_EQ(host.points.front().x, 0.0);
  EXPECT_NEAR(At(1e-3, out), 0.632121, 1e-3);
  EXPECT_DOUBLE_EQ(host.points.back().x, 3e-3);
  EXPECT_NEAR(host.points.back().solution[static_cast<std::size_t>(out)], 0.950213, 1e-3);
}

// A subcircuit defined in an included file is found there, whether the
// include names the file by its full path, beside the including file or in a
// library folder; a second instance reads the known place again.
TEST_F(ScopedEndToEnd, SubcircuitOfAnIncludedFileExpands) {
  TempFolder folder;
  const std::string divider = ".SUBCKT HALF a b\nR1 a b 1k\nR2 b 0 1k\n.ENDS\n";
  const std::string clamp = folder.Write("parts/Clamp.lib", "* parts\n.include Inner.lib\n.END\n");
  folder.Write("parts/Inner.lib", "* the divider\n" + divider);
  folder.Write("lib/Shelf.lib", divider);
  SetFolderList(kLibraryFolders, folder.File("lib") + "/");
  const std::string tail = "V1 1 0 10\nX1 1 2 HALF\nX2 1 3 HALF\n.OP\n.END\n";
  const std::string includes[] = {".INCLUDE " + clamp, ".inc \"" + clamp + "\"", ".INCLUDE Shelf.lib"};
  for (const std::string& include : includes) {
    SCOPED_TRACE(include);
    ResetSimulationData();
    ASSERT_EQ(Build(include + "\n" + tail), 0) << MessageText();
    EXPECT_NEAR(OperatingPoint(Node("2")), 5.0, 1e-9);
    EXPECT_NEAR(OperatingPoint(Node("3")), 5.0, 1e-9);
  }
  ResetFolderPaths();
}

// DC values and waveform arguments in braces are expressions over the deck's
// parameters.
TEST_F(EndToEnd, BracedWaveformArgumentsAreEvaluated) {
  const struct {
    std::string_view source;
    double t;
    double expected;
  } cases[] = {
      {"DC {VL*2}", 1e-6, 2.0},
      {"PULSE({VL} {VL*5} {TD} 1N 1N 5U 20U)", 1e-6, 1.0},
      {"PULSE({VL} {VL*5} {TD} 1N 1N 5U 20U)", 4e-6, 5.0},
      {"SIN({VL} {VL*2} {FR})", 2.5e-6, 3.0},
      {"EXP(0 {VL*5} 0 {TAU} 50U 1U)", 3e-6, 5.0 * (1.0 - std::exp(-3.0))},
      {"SFFM({VL} {VL*2} {FR} 0 1K)", 2.5e-6, 3.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.source);
    ResetSimulationData();
    host.points.clear();
    ASSERT_EQ(Run(".PARAM VL=1 TD=2U FR=100K TAU=1U\nV1 1 0 " + std::string(c.source) + "\nR1 1 0 1k\n"
                  ".TRAN 0.05U 5U\n"),
              status::kOk)
        << MessageText();
    EXPECT_NEAR(At(c.t, Node("1")), c.expected, 0.02);
  }
}

// An .IC statement holds its node at the value in the operating point (no
// UIC), so the capacitor charges from there instead of starting charged.
TEST_F(EndToEnd, IcStatementStartsTheTransientFromItsValue) {
  for (const char* ic : {".IC V(2)=0\n", ".IC V(2,1)=-1\n"}) {
    ResetSimulationData();
    host.points.clear();
    ASSERT_EQ(Run(std::string("V1 1 0 DC 1\nR1 1 2 1k\nC1 2 0 1u\n") + ic + ".TRAN 10u 3m\n"), status::kOk)
        << MessageText();
    const int out = Node("2");
    ASSERT_GT(out, 0);
    EXPECT_NEAR(host.points.front().solution[static_cast<std::size_t>(out)], 0.0, 1e-5) << ic;
    EXPECT_NEAR(At(1e-3, out), 0.632121, 1e-3) << ic;
  }
}

// A PWL source has its first value at the operating point and follows its
// points through a transient; an AC run's operating point reads it too.
TEST_F(EndToEnd, PwlSourcesDriveTheOperatingPointAndTheTransient) {
  const std::string divider = "R1 1 2 1k\nR2 2 0 1k\n";
  ASSERT_EQ(Run("V1 1 0 PWL(0 4 1m 4 2m 0)\n" + divider + ".TRAN 10u 3m\n"), status::kOk) << MessageText();
  const int out = Node("2");
  ASSERT_GT(out, 0);
  EXPECT_NEAR(host.points.front().solution[static_cast<std::size_t>(out)], 2.0, 1e-9);
  EXPECT_NEAR(At(1.5e-3, out), 1.0, 1e-6);
  EXPECT_NEAR(Final(out), 0.0, 1e-9);

  Reset();
  InstallDeviceFamilies();
  host.points.clear();
  ASSERT_EQ(RunAc("V1 1 0 PWL(0 6 1m 0) AC 1\n" + divider, "1k"), status::kOk) << MessageText();
  ASSERT_EQ(host.points.size(), 1u);
  EXPECT_NEAR(Final(Node("2")), 3.0, 1e-9) << "the operating point under the AC run";
}

// A REPEAT FOR 2 block runs its points twice, the second pass from the time
// the first one ended; after it the last value holds.
TEST_F(EndToEnd, PwlRepeatBlockRunsItsPointsTheGivenTimes) {
  ASSERT_EQ(Run("V1 1 0 PWL 0 0 REPEAT FOR 2 1m 1 2m 0 ENDREPEAT\nR1 1 0 1k\n.TRAN 10u 6m\n"), status::kOk)
      << MessageText();
  const int node = Node("1");
  ASSERT_GT(node, 0);
  struct Case {
    double time;
    double value;
  };
  for (const Case c : {Case{0.5e-3, 0.5}, Case{1e-3, 1.0}, Case{2.5e-3, 0.5}, Case{3e-3, 1.0}, Case{4e-3, 0.0},
                       Case{5e-3, 0.0}})
    EXPECT_NEAR(At(c.time, node), c.value, 1e-6) << c.time;
}

// A resistor or capacitor that names a model takes the model's multiplier:
// R = 2 doubles the lower resistor of a 10 V divider (6.667 V), C = 2 the
// time constant of an RC step (1 - e^-0.5 at 1 ms).
TEST_F(EndToEnd, PassiveModelsScaleTheirPartsValues) {
  const struct {
    const char* deck;
    double time, expected;
  } cases[] = {
      {"V1 1 0 DC 10\nR1 1 2 1k\nR2 2 0 RMOD 1k\n.MODEL RMOD RES (R=2)\n.TRAN 10u 1m\n", 1e-3, 20.0 / 3.0},
      {"V1 1 0 PULSE(0 1 0 1n 1n 1 2)\nR1 1 2 1k\nC1 2 0 CMOD 1u\n.MODEL CMOD CAP (C=2)\n.TRAN 10u 3m\n", 1e-3,
       0.393469},
  };
  for (const auto& c : cases) {
    ResetSimulationData();
    host.points.clear();
    ASSERT_EQ(Run(c.deck), status::kOk) << MessageText();
    EXPECT_NEAR(At(c.time, Node("2")), c.expected, 1e-3) << c.deck;
  }
}

// Junction devices go through the same road: their own arithmetic (an
// exponential that underflows at reverse bias) must not fail the load pass.
TEST_F(EndToEnd, BjtInverterSwitchesBetweenTheRails) {
  ASSERT_EQ(Run("VCC vcc 0 5\n"
                "VIN in 0 PULSE(0 5 1u 10n 10n 2u 4u)\n"
                "RB in b 10k\n"
                "RC vcc c 1k\n"
                "Q1 c b 0 NPN1\n"
                "D1 0 in DCLAMP\n"
                ".MODEL NPN1 NPN(IS=1e-16 BF=100 CJE=1p CJC=0.5p TF=0.1n)\n"
                ".MODEL DCLAMP D(IS=1e-14)\n"
                ".TRAN 10n 4u\n"),
            status::kOk)
      << MessageText();
  const int out = Node("C");
  ASSERT_GT(out, 0);
  EXPECT_NEAR(At(0.5e-6, out), 5.0, 1e-3);  // base off: no collector current
  EXPECT_LT(At(2.5e-6, out), 0.3);          // base driven: saturated
}

// A level-5 (BSIM2) MOSFET with its model's defaults through the whole road:
// the drain of a resistor-loaded inverter settles where ngspice puts it.
TEST_F(EndToEnd, Level5MosfetRunsLikeNgspice) {
  ASSERT_EQ(Run("VDD vdd 0 5\n"
                "VG g 0 2\n"
                "RD vdd d 10k\n"
                "M1 d g 0 0 N5 W=10u L=2u\n"
                ".MODEL N5 NMOS(LEVEL=5)\n"
                ".TRAN 1n 10n\n"),
            status::kOk)
      << MessageText();
  std::ifstream ref(std::string(QUARVEL_TEST_DATA) + "/bsim2/level5_inverter.ref");
  double expected = 0;
  ASSERT_TRUE(ref >> expected);
  EXPECT_NEAR(Final(Node("D")), expected, 0.005 * expected);
}

// T_REL_LOCAL counts only through an AKO base that gives T_ABS itself: the
// base's T_ABS is not inherited, and the model's own T_REL_GLOBAL wins. A
// MOSFET, whose values are a private copy, follows the same rule.
TEST_F(EndToEnd, RelativeLocalTemperatureGoesThroughTheAkoBase) {
  const struct {
    const char* base;
    const char* model;
    double expected;
  } cases[] = {
      {"T_ABS=100", "T_REL_LOCAL=-50", 50.0},
      {"", "T_REL_LOCAL=-50", 27.0},
      {"T_ABS=100", "", 27.0},
      {"T_ABS=100", "T_REL_LOCAL=-50 T_REL_GLOBAL=10", 37.0},
  };
  for (const auto& c : cases) {
    ResetSimulationData();
    const std::string base = c.base, model = c.model;
    ASSERT_EQ(Build("V1 1 0 1\nR1 1 2 1k\nD1 2 0 DK\nM1 1 2 0 0 MK\n"
                    ".MODEL DB D(IS=1e-14 " + base + ")\n.MODEL DK AKO:DB D(" + model + ")\n"
                    ".MODEL MB NMOS(LEVEL=1 " + base + ")\n.MODEL MK AKO:MB NMOS(" + model + ")\n"),
              status::kOk)
        << MessageText();
    const DiodeRecord& diode = *Devices.DiodeList.As<DiodeRecord>().begin();
    EXPECT_EQ(diode.ModelValues[diode_model::kDeviceTemperature], c.expected) << model << " / " << base;
    const MosfetInstance& mosfet = *Devices.MosfetList.As<MosfetInstance>().begin();
    EXPECT_EQ(mosfet.ModelValues[mos_model::kDeviceTemperature], c.expected) << model << " / " << base;
  }
}

// Every device holds a private copy of its model, yet a model whose TOX is
// not positive is reported once, and the run does not start.
TEST_F(EndToEnd, MosfetModelCheckReportsOncePerModel) {
  EXPECT_EQ(Run("VDD 1 0 5\n"
                "M1 1 1 0 0 MX W=10u L=1u\n"
                "M2 1 1 0 0 MX W=20u L=1u\n"
                ".MODEL MX NMOS(LEVEL=2 TOX=-1e-7)\n"
                ".TRAN 1n 10n\n"),
            status::kAlreadyReported);
  ASSERT_EQ(dialog.Messages().size(), 1u) << MessageText();
  EXPECT_EQ(MessageText(), "TOX must be > 0.0 in the MOSFET model.\n");
}

// A level-1 MOSFET in saturation through a 1k drain resistor: the geometry
// of the device line and the model's KP and VTO set the drain current
// KP/2 W/L (Vgs - VTO)^2 = 0.845 mA, of either channel type.
struct SquareLawCase {
  std::string supply, gate, device, model;
  double drainVoltage;
};

void PrintTo(const SquareLawCase& c, std::ostream* os) { *os << c.model << ' ' << c.device; }

class LevelOneMosfet : public DeckRun, public ::testing::WithParamInterface<SquareLawCase> {};

TEST_P(LevelOneMosfet, DrainCurrentFollowsTheSquareLawAndNgspice) {
  const SquareLawCase& c = GetParam();
  const std::string deck = "VDD vdd 0 " + c.supply + "\nVG g 0 " + c.gate + "\nRD vdd d 1k\nM1 d g 0 0 MX " +
                           c.device + "\n.MODEL MX " + c.model + "\n.TRAN 1n 10n\n";
  ASSERT_EQ(Run(deck), status::kOk) << MessageText();
  const double ours = Final(Node("D"));
  EXPECT_NEAR(ours, c.drainVoltage, 1e-4);
  const NgspiceRows rows = RunNgspiceDeck(deck, "v(d)");
  ASSERT_FALSE(rows.empty());
  EXPECT_NEAR(ours, rows.back()[1], 1e-4);
}

INSTANTIATE_TEST_SUITE_P(EndToEnd, LevelOneMosfet,
                         ::testing::Values(SquareLawCase{"5", "2", "W=10u L=1u", "NMOS(LEVEL=1 VTO=0.7 KP=100u)",
                                                         5 - 0.845},
                                           SquareLawCase{"-5", "-2", "L=2u W=20u",
                                                         "PMOS(LEVEL=1 VTO=-0.7 KP=100u)", -5 + 0.845}));

}  // namespace

namespace {

// A second AC run of an unchanged circuit takes the stored operating point;
// the temperature update that every run makes first must leave the state the
// AC loads read as that point left it. The NMOS conducts from its drain pin
// to its source pin the wrong way round (the source is the higher node).
TEST_F(EndToEnd, SecondAcRunOfAReversedMosfetGivesTheSameResponse) {
  const std::string deck =
      "VDD 1 0 DC 5 AC 1\nR1 1 2 1k\nM1 0 3 2 0 NM\nVG 3 0 DC 3\n"
      ".MODEL NM NMOS (LEVEL=1 VTO=1 KP=1e-4 CGSO=1n CGDO=0.1n)\n";
  std::complex<double> first;
  for (int run = 0; run < 2; ++run) {
    if (run == 0) {
      ASSERT_EQ(RunAc(deck, "1MEG"), status::kOk) << MessageText();
    } else {
      ASSERT_EQ(UpdateModelTemperatures(27.0), status::kOk);
      ASSERT_EQ(UpdateInstanceTemperatures(27.0), status::kOk);
      CAcRun again;
      again.texts[kAcRange] = "1MEG";
      ASSERT_EQ(RunAcAnalysis(again, host), status::kOk) << MessageText();
    }
    const std::complex<double> v = AcAt(host.points.size() - 1, Node("2"));
    if (run == 0) first = v;
    else EXPECT_NEAR(std::abs(v - first), 0, 1e-9 * std::abs(first)) << v << " after " << first;
  }
}

// A deck with a device of every family whose stamps name their elements:
// in debug builds each stamp checks that it lands on the element its set-up
// reserved, so a stamp out of step stops the run at once. The transient runs
// through the operating point and time steps, and every load consumes the
// reservations exactly. The sample-and-hold, which no deck line makes, is
// added to the built deck: its branch sizes the engine's vectors again under
// the deck's compiled VALUE expressions, which must go on reading the moved
// solution. The op-amps have a test of their own beside their other tests.
TEST_F(EndToEnd, EveryFamilyStampsTheElementsItsSetupReserved) {
  const std::string deck =
      "V1 1 0 PULSE(0 5 1n 1n 1n 5n 10n)\nV2 2 0 SIN(0 1 100MEG)\nI1 0 3 1m\nR1 1 3 1k\nC1 3 0 1p\n"
      "L1 3 4 1u\nL2 5 0 1u\nK1 L1 L2 0.5\nR2 4 0 50\nR3 5 0 50\n"
      "D1 3 6 DM\nR4 6 0 1k\n.MODEL DM D(RS=2 CJO=1p)\n"
      "Q1 7 3 8 QN\nR5 1 7 1k\nR6 8 0 100\n.MODEL QN NPN(RB=10 RC=5 RE=1 CJE=1p TF=0.1n)\n"
      "J1 7 2 0 JN\n.MODEL JN NJF(RD=10 RS=5 CGS=1p)\n"
      "M1 7 3 0 0 MN W=10U L=2U\n.MODEL MN NMOS(LEVEL=1 VTO=0.7 KP=1E-4 CGSO=1N)\n"
      "B1 7 2 0 GX\n.MODEL GX GASFET(LEVEL=2 VTO=-1.2 BETA=5m RG=4 CGS=0.2p CDS=0.1p)\n"
      "E1 9 0 3 0 2\nR7 9 0 1k\nF1 0 10 V1 3\nR8 10 0 1k\nG1 0 11 3 0 1m\nR9 11 0 1k\n"
      "H1 12 0 V2 100\nR10 12 0 1k\n"
      "E2 13 0 POLY(2) 3 0 2 0 0.1 2 -1 0.5\nR11 13 0 1k\nF2 0 14 POLY(2) V1 V2 0 3 1m\nR12 14 0 1k\n"
      "E3 15 0 VALUE = {V(3)*V(2)}\nR13 15 0 1k\nG2 0 16 VALUE = {I(V2)*1k}\nR14 16 0 1k\n"
      "E4 17 0 TABLE {V(3)} = (0,0) (1,5) (2,6)\nR15 17 0 1k\n"
      "E5 18 0 LAPLACE {V(3)} = {1/(1+S/6283.185)}\nR16 18 0 1k\n"
      "T1 3 0 19 0 Z0=50 TD=1n\nR17 19 0 50\n"
      "S1 20 0 3 0 SW\nR18 1 20 1k\nW1 21 0 V2 WS\nR19 1 21 1k\n"
      ".MODEL SW VSWITCH(RON=1 ROFF=1MEG VON=1 VOFF=0)\n.MODEL WS ISWITCH(RON=1 ROFF=1MEG ION=1m IOFF=0)\n"
      "T2 3 0 22 0 LEN=1 R=5 L=250n C=100p\nR20 22 0 50\nT3 3 0 25 0 LEN=1 R=100 C=100p\nR23 25 0 50\n"
      "T4 3 0 26 0 LEN=1 L=250n C=100p\nR24 26 0 50\n"
      "M2 7 3 0 0 M4 W=10U L=2U\n.MODEL M4 NMOS(LEVEL=4 VFB=-0.8 PHI=0.75 K1=0.9 MUZ=600 TOX=0.02 VDD=5)\n"
      "M3 7 3 0 0 M5 W=10U L=2U\n.MODEL M5 NMOS(LEVEL=5)\n"
      "M4 7 3 0 0 M8 W=10U L=2U\n.MODEL M8 NMOS(LEVEL=8)\nM5 7 3 0 0 M8Q W=10U L=2U\n.MODEL M8Q NMOS(LEVEL=8 NQSMOD=1)\n"
      "U1 STIM(1,1) $G_DPWR $G_DGND D0 IOM 0 1\nU2 DAC(1) $G_DPWR $G_DGND 23 1 0 D0 DACT IOM\nR21 23 0 1k\n"
      ".MODEL DACT UDAC (TSWTY=5n)\n.MODEL IOM UIO\n"
      "R25 27 0 1k\n"
      ".TRAN 0.1n 3n 0 0.1n\n";
  ASSERT_EQ(Build(deck), status::kOk) << MessageText();
  ASSERT_EQ(AddSampleHold(Node("27"), "V(15)", "", 1e-9), status::kOk) << MessageText();
  for (const DeviceList* list : {&Devices.LtraList, &Devices.MosfetList, &Devices.DacList, &Devices.SampleHoldList})
    EXPECT_FALSE(list->Empty());
  host.limits = circuit.document.analysis.kinds[0].limits.texts;
  ASSERT_EQ(RunTransientAnalysis(host), status::kOk) << MessageText();
  EXPECT_GT(host.points.size(), 10u);
  EXPECT_EQ(ReservationsConsumed(), static_cast<int>(Engine.ActivePair->Reservations.size()));
}

// An RTL ring of 101 stages with its first node held at 0 V by .IC
// (tests/data/transients/rtl_ring101.cir): a chain of inverters in alternate
// states, which Newton, source stepping and plain GMIN stepping do not reach
// from the junction start values. The deck with the given .TRAN line.
std::string RingDeck(std::string_view transient) {
  std::ifstream in(std::string(QUARVEL_TEST_DATA) + "/transients/rtl_ring101.cir");
  std::string deck, line;
  while (std::getline(in, line))
    if (!line.starts_with(".TRAN")) deck += line + "\n";
  return deck + std::string(transient) + "\n";
}

// The adaptive GMIN stepping reaches the operating point, and the run notes
// it; the states are ngspice's (the bases 2.7e-5 relative off by the thermal
// voltage's constants).
TEST_F(EndToEnd, RingWithAnInitialConditionReachesItsOperatingPoint) {
  ASSERT_EQ(Run(RingDeck(".TRAN 1N 1N 0 1N")), status::kOk) << MessageText();
  ASSERT_FALSE(host.points.empty());
  const std::vector<double>& op = host.points.front().solution;
  const struct {
    const char* node;
    double ngspice;
  } expected[] = {{"N0", 0.0},           {"N1", 4.623321292661}, {"B1", 0.8565343117386},
                  {"N2", 0.07522496556}, {"N100", 0.07522496554}, {"B100", 0.07522496401}};
  for (const auto& e : expected)
    EXPECT_NEAR(op[static_cast<std::size_t>(Node(e.node))], e.ngspice, 1e-4 * e.ngspice + 1e-6) << e.node;
  ASSERT_EQ(host.notes.size(), 1u);
  EXPECT_EQ(host.notes[0], "Relaxed options: GMIN stepping");
}

// The RTL ring of the given stages with .IC V(N0)=0 (without it
// when initialCondition is false) and the given .TRAN line: a 10k base
// resistor, an NPN with its base resistance and junction capacitances, a 1k
// collector resistor and 10p per stage.
std::string RingDeckOf(int stages, std::string_view transient, bool initialCondition = true) {
  std::string deck = "* An RTL ring oscillator\n.MODEL QN NPN(BF=80 RB=100 CJE=3P CJC=2P TF=0.3N TR=6N VAF=50 "
                     "IS=1E-16)\nVCC VCC 0 5\n";
  for (int i = 0; i < stages; ++i) {
    const std::string a = "N" + std::to_string(i), b = "N" + std::to_string((i + 1) % stages), k = std::to_string(i);
    deck += "RB" + k + " " + a + " B" + k + " 10K\nQ" + k + " " + b + " B" + k + " 0 QN\nRC" + k + " VCC " + b +
            " 1K\nC" + k + " " + b + " 0 10P\n";
  }
  return deck + (initialCondition ? ".IC V(N0)=0\n" : "") + std::string(transient) + "\n";
}

// The ring's high collector minus its low one at the operating point.
constexpr double kRingSwing = 4.623321292661 - 0.07522496556;

// The same ring of 1001 stages reaches ngspice's operating point by the
// adaptive GMIN stepping of the first attempt. Newton's first iterate from
// the junction start values, and some of the stepping's, overflow the
// factors (each stage amplifies about 7 times, and the ring closes over all
// of them), which counts as a singular matrix: the stepping retries such a
// step with a smaller factor, as it retries one that does not converge,
// instead of ending in the relaxed options (whose GMIN of 1e-6 on every
// junction would then shape the whole transient).
TEST_F(EndToEnd, LongRingReachesItsOperatingPointByGminStepping) {
  ASSERT_EQ(Run(RingDeckOf(1001, ".TRAN 1N 1N 0 1N")), status::kOk) << MessageText();
  ASSERT_FALSE(host.points.empty());
  const std::vector<double>& op = host.points.front().solution;
  const struct {
    const char* node;
    double ngspice;
  } expected[] = {{"N1", 4.623321292661}, {"B1", 0.8565343117386}, {"N2", 0.07522496556}, {"N1000", 0.07522496554}};
  for (const auto& e : expected)
    EXPECT_NEAR(op[static_cast<std::size_t>(Node(e.node))], e.ngspice, 1e-4 * e.ngspice + 1e-6) << e.node;
  ASSERT_EQ(host.notes.size(), 1u);
  EXPECT_EQ(host.notes[0], "Relaxed options: GMIN stepping");
}

// Without the .IC the ring's operating point is the state where every stage
// sits at its switching point. The first order that the relative threshold
// gives the junction start values pivots on each stage's small diagonal
// beside the entry that drives the next stage, so the factors grow by the
// stage gain of about 7 around the whole ring and the first solve is noise;
// chosen again under a stricter threshold, Newton converges at once, with no
// rescue, to ngspice's solution.
class RingWithoutInitialCondition : public EndToEnd, public ::testing::WithParamInterface<int> {};

TEST_P(RingWithoutInitialCondition, ReachesItsOperatingPointWithoutRescue) {
  const std::string deck = RingDeckOf(GetParam(), ".TRAN 1N 1N 0 1N", false);
  ASSERT_EQ(Run(deck), status::kOk) << MessageText();
  ASSERT_FALSE(host.points.empty());
  EXPECT_TRUE(host.notes.empty()) << host.notes.front();
  const NgspiceRows rows = RunNgspiceDeck(deck, "v(n0) v(n1) v(b1)");
  if (rows.empty()) GTEST_SKIP() << "ngspice is not installed";
  const std::vector<double>& op = host.points.front().solution;
  const char* const nodes[] = {"N0", "N1", "B1"};
  for (int i = 0; i < 3; ++i) {
    const double ngspice = rows.front()[static_cast<std::size_t>(i) + 1];
    EXPECT_NEAR(op[static_cast<std::size_t>(Node(nodes[i]))], ngspice, 1e-4 * std::fabs(ngspice) + 1e-6) << nodes[i];
  }
}

INSTANTIATE_TEST_SUITE_P(EndToEnd, RingWithoutInitialCondition, ::testing::Values(101, 301));

// Released from the .IC, the first node's edge stays within a bound of the
// swing of the waveform converged in time (ngspice with RELTOL 1e-6 and
// 0.05 ns steps), at every 10 ns of the first microsecond: 1e-3 at the
// default tolerances (ngspice's own run there misses that waveform by 3.6e-3
// of the swing at 20 ns, so it cannot be the reference), 1e-4 at RELTOL 1e-6
// with ABSTOL 1e-15, where ngspice at the same options is 5.8e-5 off. The
// tight run takes steps below a picosecond, at which the base currents'
// charge terms are resolved only to about 3e-15 A, above ABSTOL.
struct RingTolerances {
  const char* options;
  double bound;  // of the swing
};
class RingFirstEdge : public EndToEnd, public ::testing::WithParamInterface<RingTolerances> {};

TEST_P(RingFirstEdge, FollowsTheConvergedWaveform) {
  ASSERT_EQ(Run(RingDeck(std::string(GetParam().options) + ".TRAN 1N 1U 0 1N")), status::kOk) << MessageText();
  const NgspiceRows rows = ReadNgspiceRows(std::string(QUARVEL_TEST_DATA) + "/transients/rtl_ring101.ref");
  ASSERT_EQ(rows.size(), 101u);
  const int n0 = Node("N0");
  for (const std::vector<double>& row : rows)
    EXPECT_NEAR(At(row[0], n0), row[1], GetParam().bound * kRingSwing) << "t=" << row[0];
}

INSTANTIATE_TEST_SUITE_P(EndToEnd, RingFirstEdge,
                         ::testing::Values(RingTolerances{"", 1e-3},
                                           RingTolerances{".OPTIONS RELTOL=1E-6 ABSTOL=1E-15\n", 1e-4}));

// A ring long enough that Newton's first iterates overflow the factors runs
// through its operating point and first microsecond like ngspice: the first
// node within 1e-3 of the swing at the 100 times 10 ns apart. ngspice runs
// at RELTOL 1e-5, within 2e-4 of the swing of the waveform converged in time
// (at its default tolerances it misses that waveform by 3.6e-3 on the first
// edge); Quarvel at its defaults.
TEST_F(EndToEnd, LongRingFollowsNgspice) {
  const std::string deck = RingDeckOf(501, ".TRAN 1N 1U 0 1N");
  const NgspiceRows rows = RunNgspiceDeck(deck + ".OPTIONS RELTOL=1E-5\n", "v(n0)");
  if (rows.empty()) GTEST_SKIP() << "ngspice is not installed";
  ASSERT_EQ(Run(deck), status::kOk) << MessageText();
  const int n0 = Node("N0");
  for (int k = 1; k <= 100; ++k) {
    const double t = k * 1e-8;
    EXPECT_NEAR(At(t, n0), NgspiceAt(rows, t), 1e-3 * kRingSwing) << "t=" << t;
  }
}

}  // namespace

namespace {

// A 4-bit CMOS ripple adder (BSIM3 defaults, every PMOS with its bulk at the
// supply, no load capacitors) switches its sums and its carry between the
// rails as ngspice's does, within a thousandth of the supply at every point
// ngspice computed, both runs converged in time; before its inputs first
// move the outputs hold their levels.
TEST_F(ScopedEndToEnd, CmosRippleAdderFollowsNgspice) {
  std::ifstream file(std::string(QUARVEL_TEST_DATA) + "/spice/cmos_ripple_adder.cir");
  std::stringstream text;
  text << file.rdbuf();
  const std::string deck = text.str() + ".OPTIONS RELTOL=1E-5\n.TRAN 0.02N 16N 0 0.002N\n";
  std::string log;
  const NgspiceRows rows = RunNgspiceDeck(deck, "v(s0) v(s1) v(s2) v(s3) v(cout)", &log);
  if (rows.empty() && log.find("not found") != std::string::npos) GTEST_SKIP() << "ngspice is not installed";
  ASSERT_GT(rows.size(), 1000u) << log;
  ASSERT_EQ(Run(deck), status::kOk) << MessageText();
  constexpr double kSupply = 3.3;
  const char* outputs[] = {"S0", "S1", "S2", "S3", "COUT"};
  for (std::size_t k = 0; k < std::size(outputs); ++k) {
    const int node = Node(outputs[k]);
    ASSERT_GT(node, 0) << outputs[k];
    const double rest = host.points.front().solution[static_cast<std::size_t>(node)];
    EXPECT_TRUE(std::fabs(rest) < 1e-3 || std::fabs(rest - kSupply) < 1e-3) << outputs[k] << " at rest " << rest;
    for (const std::vector<double>& row : rows) {
      const double t = row[0];
      if (t < 1e-9) {
        EXPECT_NEAR(At(t, node), rest, 1e-6) << outputs[k] << " before the inputs move, t=" << t;
      }
      EXPECT_NEAR(At(t, node), row[k + 1], 1e-3 * kSupply) << outputs[k] << " t=" << t;
    }
  }
}

}  // namespace
