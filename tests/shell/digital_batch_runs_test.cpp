// Digital and mixed circuits run through the batch program: the states and
// event times the numeric output shows for D() and bus curves, the digital
// warnings it collects, and the analog curves beside them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "core/parse_number.h"
#include "devices/device_families.h"
#include "expr/expression_engine.h"
#include "shell/batch_run.h"
#include "shell/engine_batch_host.h"
#include "shell/shell_flags.h"
#include "shell/shell_message_context.h"
#include "tests/netlist/interface_library_deck.h"
#include "tests/shell/batch_run_fixture.h"

namespace {

std::vector<std::string> Cells(const std::string& line) {
  std::vector<std::string> cells;
  std::istringstream in(line);
  for (std::string cell; std::getline(in, cell, '\t');) {
    const std::size_t first = cell.find_first_not_of(' ');
    cells.push_back(first == std::string::npos ? std::string() : cell.substr(first, cell.find_last_not_of(' ') - first + 1));
  }
  return cells;
}

// One column of the numeric output's value table: per row the time (from the
// column before it, with its scale) and the cell text.
std::vector<std::pair<double, std::string>> Column(const std::string& output, const std::string& name) {
  std::vector<std::pair<double, std::string>> rows;
  std::istringstream in(output);
  std::string line;
  std::size_t column = 0;
  for (;;) {
    if (!std::getline(in, line)) return rows;
    const std::vector<std::string> names = Cells(line);
    const auto found = std::find(names.begin(), names.end(), name);
    if (found == names.end() || found == names.begin()) continue;
    column = static_cast<std::size_t>(found - names.begin());
    break;
  }
  std::getline(in, line);
  const std::vector<std::string> scales = Cells(line);
  std::string scale = column - 1 < scales.size() ? scales[column - 1] : std::string();
  if (scale.size() > 2) scale = scale.substr(1, scale.size() - 2);
  while (std::getline(in, line) && !line.empty()) {
    const std::vector<std::string> cells = Cells(line);
    if (cells.size() <= column) break;
    rows.push_back({ParseNumber(cells[column - 1] + scale), cells[column]});
  }
  return rows;
}

// The changes of a digital column: "text@ns" for the first row and for every
// row whose text differs from the row before.
std::string Changes(const std::string& output, const std::string& name) {
  std::string changes;
  std::string last = "#";
  for (const auto& [time, text] : Column(output, name)) {
    if (text == last) continue;
    last = text;
    if (!changes.empty()) changes += ' ';
    changes += text + "@" + std::to_string(std::lround(time * 1e9));
  }
  return changes;
}

class DigitalBatchRuns : public BatchRunFixture {
 protected:
  // Runs the deck's analysis (transient, AC or DC by its letter) through a
  // batch file; the log, then the numeric output.
  std::string Run(const std::string& deck, char analysis = 'T') {
    WriteText("data/deck.ckt", "digital deck\n" + deck + ".END\n");
    WriteText("data/run.bat", std::string("deck.ckt /") + analysis + "\n");
    EngineBatchHost host;
    EXPECT_EQ(RunBatchFile(folder.Path("data/run.bat"), host), 0);
    log = FileText("data/run.DOC");
    return FileText(std::string("data/deck.") + analysis + "NO");
  }
  std::string log;
};

constexpr const char* kGateModels =
    ".MODEL DG UGATE (TPLHMN=2n TPLHTY=4n TPLHMX=6n TPHLMN=1n TPHLTY=3n TPHLMX=5n)\n"
    ".MODEL TRI UTGATE (TPLHTY=4n TPHLTY=3n TPLZTY=6n TPHZTY=7n TPZLTY=8n TPZHTY=9n)\n"
    ".MODEL DFM UEFF (TPCLKQLHTY=5n TPCLKQHLTY=7n)\n"
    ".MODEL IOM UIO\n.MODEL IOW UIO (DRVH=5k DRVL=5k)\n";

// A buffer, an inverter and an AND of the input and the inverter's output
// (a glitch at each rising input), at each delay selection.
std::string GateChain(const std::string& mode) {
  const std::string select = mode.empty() ? "" : " MNTYMXDLY=" + mode;
  return "U9 STIM(1,1) $G_DPWR $G_DGND IN 0 0 +100n 1 +100n 0 +100n 1\n"
         "U1 BUF $G_DPWR $G_DGND IN A DG IOM" + select + "\n"
         "U2 INV $G_DPWR $G_DGND A B DG IOM" + select + "\n"
         "U3 AND(2) $G_DPWR $G_DGND IN B C DG IOM" + select + "\n" +
         kGateModels + ".TRAN 1n 400n\n.PRINT TRAN D(IN) D(A) D(B) D(C)\n";
}

struct DigitalCase {
  std::string name;
  std::string deck;
  std::vector<std::pair<std::string, std::string>> changes;  // column, Changes()
};

void PrintTo(const DigitalCase& c, std::ostream* out) { *out << c.name; }

class DigitalDecks : public DigitalBatchRuns, public ::testing::WithParamInterface<DigitalCase> {};

TEST_P(DigitalDecks, ShowTheirStatesAtTheirEventTimes) {
  const std::string output = Run(GetParam().deck);
  EXPECT_EQ(log.find("QV7"), std::string::npos) << log;
  for (const auto& [column, changes] : GetParam().changes) EXPECT_EQ(Changes(output, column), changes) << column << "\n" << output;
}

INSTANTIATE_TEST_SUITE_P(
    Batch, DigitalDecks,
    ::testing::Values(
        // The operating point settles the gates of a circuit without analog
        // nodes; each change shows on the row of its own time.
        DigitalCase{"TypicalDelays", GateChain(""),
                    {{"D(IN)", "0@0 1@100 0@200 1@300"},
                     {"D(A)", "0@0 1@104 0@203 1@304"},
                     {"D(B)", "1@0 0@107 1@207 0@307"},
                     {"D(C)", "0@0 1@104 0@110 1@304 0@310"}}},
        DigitalCase{"MinimumDelays", GateChain("1"), {{"D(A)", "0@0 1@102 0@201 1@302"}, {"D(C)", "0@0 1@102 0@104 1@302 0@304"}}},
        DigitalCase{"MaximumDelays", GateChain("3"), {{"D(A)", "0@0 1@106 0@205 1@306"}, {"D(C)", "0@0 1@106 0@116 1@306 0@316"}}},
        // Worst case: R from the minimum to the maximum delay; the AND's
        // rise meets the falling inverter and becomes X.
        DigitalCase{"WorstCaseDelays", GateChain("4"),
                    {{"D(A)", "0@0 R@102 1@106 F@201 0@205 R@302 1@306"}, {"D(C)", "0@0 R@102 X@105 0@116 R@302 X@305 0@316"}}},
        DigitalCase{"RingOscillator",
                    "U9 STIM(1,1) $G_DPWR $G_DGND EN 0 0 +100n 1\n"
                    "U1 NAND(2) $G_DPWR $G_DGND EN C A DG IOM\n"
                    "U2 INV $G_DPWR $G_DGND A B DG IOM\nU3 INV $G_DPWR $G_DGND B C DG IOM\n" +
                        std::string(kGateModels) + ".TRAN 1n 170n\n.PRINT TRAN D(A) D(C)\n",
                    {{"D(A)", "1@0 0@103 1@114 0@124 1@135 0@145 1@156 0@166"},
                     {"D(C)", "1@0 0@110 1@121 0@131 1@142 0@152 1@163"}}},
        DigitalCase{"RippleCounterOnAHexBus",
                    "U9 STIM(1,1) $G_DPWR $G_DGND CLK 0 0 REPEAT FOREVER +50n 1 +50n 0 ENDREPEAT\n"
                    "U0 DFF(1) $G_DPWR $G_DGND $D_HI $D_HI CLK QB0 Q0 QB0 DFM IOM\n"
                    "U1 DFF(1) $G_DPWR $G_DGND $D_HI $D_HI QB0 QB1 Q1 QB1 DFM IOM\n"
                    "U2 DFF(1) $G_DPWR $G_DGND $D_HI $D_HI QB1 QB2 Q2 QB2 DFM IOM\n" +
                        std::string(kGateModels) + ".TRAN 1n 500n\n.PRINT TRAN HEX(Q2,Q1,Q0) BIN(Q1,Q0)\n",
                    {{"HEX(Q2,Q1,Q0)", "0@0 1@55 0@157 2@160 3@255 2@357 0@362 4@365 5@455"},
                     {"BIN(Q1,Q0)", "00@0 01@55 00@157 10@160 11@255 10@357 00@362 01@455"}}},
        // Two three-state drivers on one node: Z while both are off (the
        // operating point settles), X while they disagree. The buffer that
        // reads the node drops its X when 0 follows within its delay.
        DigitalCase{"ThreeStateDrivers",
                    "U9 STIM(2,11) $G_DPWR $G_DGND EA EB 0 00 +100n 10 +100n 01 +100n 11 +100n 00\n"
                    "U1 BUF3 $G_DPWR $G_DGND $D_HI EA Y TRI IOM\nU2 BUF3 $G_DPWR $G_DGND $D_LO EB Y TRI IOM\n"
                    "U3 BUF $G_DPWR $G_DGND Y Z1 DG IOM\n" +
                        std::string(kGateModels) + ".TRAN 1n 500n\n.PRINT TRAN D(Y) D(Z1)\n",
                    {{"D(Y)", "Z@0 1@109 Z@207 0@208 X@309 1@406 Z@407"}, {"D(Z1)", "X@0 1@113 0@211 X@313"}}},
        // Open drains on a node that a weak pull-up (its I/O model on the
        // line, as PSpice writes it) keeps high; the stimulus names its I/O
        // model too.
        DigitalCase{"WiredNodeWithAPullUp",
                    "U9 STIM(2,11) $G_DPWR $G_DGND EA EB IOM 0 00 +100n 10 +100n 01 +100n 11 +100n 00\n"
                    "U1 BUF3 $G_DPWR $G_DGND $D_LO EA Y TRI IOM\nU2 BUF3 $G_DPWR $G_DGND $D_LO EB Y TRI IOM\n"
                    "U3 PULLUP(1) $G_DPWR $G_DGND Y IOW\n" +
                        std::string(kGateModels) + ".TRAN 1n 500n\n.PRINT TRAN D(Y)\n",
                    {{"D(Y)", "1@0 0@108 1@206 0@208 1@406"}}}),
    [](const ::testing::TestParamInfo<DigitalCase>& info) { return info.param.name; });

TEST_F(DigitalBatchRuns, TimingViolationsAreWrittenIntoTheNumericOutput) {
  const std::string output =
      Run("U9 STIM(2,11) $G_DPWR $G_DGND CLK D 0 00 +97n 01 +3n 11 +50n 10 +50n 00 +50n 10\n"
          "U1 DFF(1) $G_DPWR $G_DGND $D_HI $D_HI CLK D Q QB DSU IOM\n"
          ".MODEL DSU UEFF (TPCLKQLHTY=5n TPCLKQHLTY=7n TSUDCLKTY=5n)\n.MODEL IOM UIO\n"
          "U2 CONSTRAINT(2) $G_DPWR $G_DGND CLK D IOM\n"
          "+ SETUP_HOLD: CLOCK LH = CLK DATA(1) = D SETUPTIME = 10n\n"
          "+ WIDTH: NODE = CLK MIN_LO = 200n\n"
          ".TRAN 1n 300n\n.PRINT TRAN D(Q)\n");
  EXPECT_NE(output.find("\nDigital Warning\nD input setup time violation at t=1e-07\nDevice U1\n"
                        "D input changed at 9.7e-08\nRequired D input setup time is 5e-09\n"
                        "Measured D input setup time is 3e-09\n"),
            std::string::npos)
      << output;
  EXPECT_NE(output.find("\nDigital Warning\nSetup time violation at t=1e-07\nDevice U2\nMinimum setup time is 1e-08\n"
                        "Node D, measured setup time was 3e-09\n\n"),
            std::string::npos)
      << output;
  EXPECT_NE(output.find("\nDigital Warning\nWidth low violation at t=2.5e-07\nDevice U2\nMinimum low width is 2e-07\n"
                        "Node CLK, measured width was 5e-08\n\n"),
            std::string::npos)
      << output;
  // The operating point lists the circuit's nodes, not the node the
  // CONSTRAINT keeps for itself.
  const std::size_t table = output.find("DC Operating Point Digital States");
  ASSERT_NE(table, std::string::npos) << output;
  std::istringstream lines(output.substr(output.find("Node", table)));
  std::string names;
  for (std::string line; std::getline(lines, line) && !line.empty();) {
    const std::vector<std::string> cells = Cells(line);
    for (std::size_t i = 0; i + 1 < cells.size(); i += 2) names += cells[i] + " ";
  }
  EXPECT_EQ(names, "Node Node Node Node Node CLK D $D_HI Q QB ") << output;
}

// A ring of three zero-delay gates never settles once it is enabled.
TEST_F(DigitalBatchRuns, AZeroDelayRingFailsWithTheTimeOfItsTimePoint) {
  Run("U9 STIM(1,1) $G_DPWR $G_DGND EN 0 0 +10n 1\n"
      "U1 NAND(2) $G_DPWR $G_DGND EN C A D0 IOM\nU2 INV $G_DPWR $G_DGND A B D0 IOM\n"
      "U3 INV $G_DPWR $G_DGND B C D0 IOM\n.MODEL D0 UGATE\n.MODEL IOM UIO\n.TRAN 1n 100n\n.PRINT TRAN D(A)\n");
  EXPECT_NE(log.find(" QV7 Error\n\tFailed to converge in specified number of iterations at time=1e-08.\n"),
            std::string::npos)
      << log;
}

// An AtoD input between two windows takes the nearer window's state once it
// is past the middle; the run neither cuts its step for ever nor loses the
// hazard message.
TEST_F(DigitalBatchRuns, AnAtodInputBetweenWindowsReportsItsHazardAndRunsOn) {
  const std::string output =
      Run("V1 IN 0 PWL(0 0 1u 5 2u 0)\nR1 IN 0 1k\nO1 IN 0 DGAP DGTLNET=D IOM\n"
          "U1 BUF $G_DPWR $G_DGND D Y DG IOM\n"
          ".MODEL DGAP DOUTPUT (S0NAME=0 S0VLO=-1 S0VHI=1 S1NAME=1 S1VLO=3 S1VHI=7)\n" +
          std::string(kGateModels) + ".TRAN 10n 2u\n.PRINT TRAN D(D)\n");
  EXPECT_NE(output.find("\nDigital Warning\nInput voltage hazard on ATOD interface device O1.\n"
                        "Analog input node IN is at 1.014e+00 volts at T=2.028e-07\n"),
            std::string::npos)
      << output;
  EXPECT_EQ(Changes(output, "D(D)"), "0@0 1@510 0@1510");
}

// An RC whose node is a gate input and one that a gate output drives, both
// through the interface subcircuits.
TEST_F(DigitalBatchRuns, InterfacesMeetTheRcAtItsThresholdCrossing) {
  const std::string output = Run(std::string(kInterfaceLibrary) +
                                 "V1 IN 0 PULSE(0 5 0 1n 1n 3u 6u)\nR1 IN RC 1k\nC1 RC 0 1n\n"
                                 "U1 INV $G_DPWR $G_DGND RC OUT DLY IOM\n"
                                 "R2 OUT RC2 1k\nC2 RC2 0 1n\n"
                                 ".TRAN 0.25n 1u\n.PRINT TRAN D(RC$ATOD) D(OUT$DTOA) V(RC) V(RC2)\n");
  EXPECT_EQ(log.find("QV7"), std::string::npos) << log;
  // 1.5 V is crossed at 1 us x ln(5 / 3.5) after the middle of the rise.
  const double crossing = 1e-6 * std::log(5 / 3.5) + 0.5e-9;
  const auto rows = Column(output, "D(RC$ATOD)");
  const auto high = std::find_if(rows.begin(), rows.end(), [](const auto& row) { return row.second == "1"; });
  ASSERT_NE(high, rows.end()) << output;
  EXPECT_NEAR(high->first, crossing, 0.5e-9);
  // The inverter's 10 ns and the 0.2 ns its output load adds (3 pF at 104 ohm).
  const auto rowsOut = Column(output, "D(OUT$DTOA)");
  const auto low = std::find_if(rowsOut.begin(), rowsOut.end(), [](const auto& row) { return row.second == "0"; });
  ASSERT_NE(low, rowsOut.end()) << output;
  EXPECT_NEAR(low->first, high->first + 10.2e-9, 0.5e-9);
  // The analog curves keep their own values at the digital event times.
  for (const auto& [time, text] : Column(output, "V(RC)")) {
    const double expected = time < 0.5e-9 ? 0 : 5 * (1 - std::exp(-(time - 0.5e-9) / 1e-6));
    ASSERT_NEAR(ParseNumber(text), expected, 0.01) << time;
  }
  // The driven RC starts from the gate's high level and falls from the
  // switch on (its 1k against the interface's 10 ohm low side).
  for (const auto& [time, text] : Column(output, "V(RC2)")) {
    if (time < high->first + 20e-9) continue;
    const double start = 5 * 100e3 / (100e3 + 10);
    const double expected = start * std::exp(-(time - high->first - 10.7e-9) / 1.01e-6);
    ASSERT_NEAR(ParseNumber(text), expected, 0.02) << time;
  }
}

// A gate output's change after a digital-only event time: the analog solve
// at the change spans the whole interval since the last analog point.
TEST_F(DigitalBatchRuns, AnAnalogStepAfterDigitalEventTimesSpansTheirInterval) {
  const std::string output = Run(std::string(kInterfaceLibrary) +
                                 "U9 STIM(1,1) $G_DPWR $G_DGND CLK 0 0 +1u 1 +2u 0\n"
                                 "U1 BUF $G_DPWR $G_DGND CLK OUT DLY IOM\nR1 OUT RC 1k\nC1 RC 0 1n\n"
                                 ".TRAN 10n 5u\n.PRINT TRAN V(RC)\n");
  EXPECT_EQ(log.find("QV7"), std::string::npos) << log;
  const double start = 5 * 100e3 / (100e3 + 10);
  for (const auto& [time, text] : Column(output, "V(RC)")) {
    if (time < 1.02e-6 || (time > 2.99e-6 && time < 3.02e-6)) continue;
    const double charged = start * (1 - std::exp(-(std::min(time, 3.0105e-6) - 1.0105e-6) / 1.01e-6));
    const double expected = time < 3.0105e-6 ? charged : charged * std::exp(-(time - 3.0105e-6) / 1.01e-6);
    ASSERT_NEAR(ParseNumber(text), expected, 0.02) << time;
  }
}

// A DC sweep through an inverter between two analog nodes: each point's
// operating point settles the gate from the input's state and solves the
// load with the output interface's new resistances.
TEST_F(DigitalBatchRuns, ADcSweepSettlesTheGatesAtEveryPoint) {
  const std::string output = Run(std::string(kInterfaceLibrary) +
                                     "V1 IN 0 0\nR1 IN 0 1k\nU1 INV $G_DPWR $G_DGND IN OUT DLY IOM\nR2 OUT 0 10k\n"
                                     ".DC LIN V1 0 3 0.5\n.PRINT DC D(IN$ATOD) V(OUT)\n",
                                 'D');
  EXPECT_EQ(log.find("QV7"), std::string::npos) << log;
  // The input reads 1 from 1.5 V on (the X column holds volts here).
  EXPECT_EQ(Changes(output, "D(IN$ATOD)"), "0@0 1@1500000000");
  // The output's 10 ohm to the supply or to ground against 100k the other
  // way, loaded by 10k.
  const auto parallel = [](double a, double b) { return a * b / (a + b); };
  const double high = 5 * parallel(1e5, 1e4) / (parallel(1e5, 1e4) + 10);
  const double low = 5 * parallel(10, 1e4) / (parallel(10, 1e4) + 1e5);
  const std::vector<double> expected = {high, high, high, low, low, low, low};
  const auto rows = Column(output, "V(OUT)");
  ASSERT_EQ(rows.size(), expected.size()) << output;
  for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_NEAR(ParseNumber(rows[i].second), expected[i], 1e-3) << rows[i].first;
}

// A 4-bit DAC of a 5 V reference into 1k: its output is the code times
// 5 V / 16 once the 5 ns switching time has passed, 0 V for code 0.
TEST_F(DigitalBatchRuns, ADacDrivesItsOutputByItsCode) {
  const std::string output = Run(
      "VR REF 0 5\n"
      "U5 STIM(1,1) $G_DPWR $G_DGND D3 IOM 0 0\nU6 STIM(1,1) $G_DPWR $G_DGND D2 IOM 0 0 +200n 1\n"
      "U7 STIM(1,1) $G_DPWR $G_DGND D1 IOM 0 0\nU8 STIM(1,1) $G_DPWR $G_DGND D0 IOM 0 0 +400n 1\n"
      "U2 DAC(4) $G_DPWR $G_DGND OUT REF 0 D3 D2 D1 D0 DACT IOM\nR1 OUT 0 1k\n"
      ".MODEL DACT UDAC (TSWTY=5n)\n.MODEL IOM UIO\n.TRAN 10n 600n\n.PRINT TRAN V(OUT)\n");
  EXPECT_EQ(log.find("QV7"), std::string::npos) << log;
  const auto rows = Column(output, "V(OUT)");
  ASSERT_GT(rows.size(), 50u) << output;
  for (const auto& [time, text] : rows) {
    if ((time > 195e-9 && time < 210e-9) || (time > 395e-9 && time < 410e-9)) continue;
    const double expected = time < 200e-9 ? 0.0 : time < 400e-9 ? 4 * 5.0 / 16 : 5 * 5.0 / 16;
    EXPECT_NEAR(ParseNumber(text), expected, 1e-3) << time;
  }
  // In AC the output is a source of no AC value: the output node is held at
  // its operating point.
  const std::string ac = Run(
      "VR REF 0 5 AC 1\nU6 STIM(1,1) $G_DPWR $G_DGND D0 IOM 0 1\n"
      "U2 DAC(1) $G_DPWR $G_DGND OUT REF 0 D0 DACT IOM\nR1 OUT 0 1k\n"
      ".MODEL DACT UDAC (TSWTY=5n)\n.MODEL IOM UIO\n.AC DEC 1 10 100\n.PRINT AC VM(OUT) VM(REF)\n",
      'A');
  EXPECT_EQ(log.find("QV7"), std::string::npos) << log;
  EXPECT_NE(ac.find("OUT     \t     2.500"), std::string::npos) << ac;  // its operating point: code 1 of 1 bit
  const auto magnitudes = Column(ac, "MAG(V(OUT))");
  ASSERT_FALSE(magnitudes.empty()) << ac << log;
  for (const auto& [frequency, text] : magnitudes) EXPECT_NEAR(ParseNumber(text), 0, 1e-9) << frequency;
}

// An AC run starts its stimuli and settles the gates at its operating point.
TEST_F(DigitalBatchRuns, AnAcOperatingPointTakesTheStimuliStartValues) {
  const std::string output = Run(std::string(kInterfaceLibrary) +
                                     "U9 STIM(1,1) $G_DPWR $G_DGND EN 0 1\nU1 BUF $G_DPWR $G_DGND EN OUT DLY IOM\n"
                                     "R1 OUT A 1k\nC1 A 0 1u\n.AC DEC 1 10 100\n.PRINT AC V(A)\n",
                                 'A');
  EXPECT_EQ(log.find("QV7"), std::string::npos) << log;
  EXPECT_NE(output.find("EN      \t1    \tOUT$DTOA\t1    "), std::string::npos) << output;
}

}  // namespace
