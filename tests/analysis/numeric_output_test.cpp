// The numeric output file of runs through analysis mode: its name, the
// golden transient output of an RC step against the exponential and against
// ngspice, and the operating point tables of a diode and a bipolar circuit
// against ngspice's .op.

#include "analysis/numeric_output.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

#include "analysis/operating_point_tables.h"
#include "analysis/simulation_save_file.h"
#include "core/page_header_lines.h"
#include "core/parse_number.h"
#include "core/program_folders.h"
#include "core/program_version.h"
#include "core/report_width.h"
#include "core/text_edits.h"
#include "core/text_stream.h"
#include "engine/device_lists.h"
#include "engine/transient_run.h"
#include "tests/devices/ngspice_oracle.h"
#include "text_circuit_fixture.h"

namespace {

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The values ngspice prints for the deck (batch mode, a control block that
// prints "name = value" lines).
std::map<std::string, double> NgspiceValues(const TempFolder& folder, const std::string& deck) {
  const std::string path = folder.Write("ng.cir", deck);
  std::map<std::string, double> values;
  FILE* pipe = popen(("/usr/bin/ngspice -b " + path + " 2>/dev/null").c_str(), "r");
  if (!pipe) return values;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, pipe)) {
    std::string line(buffer);
    const std::size_t eq = line.find(" = ");
    if (eq == std::string::npos) continue;
    std::string name = line.substr(0, eq);
    TrimSpaces(name);
    values[name] = std::strtod(line.c_str() + eq + 3, nullptr);
  }
  pclose(pipe);
  return values;
}

// The value of a report row: the first number after the label.
double ReportValue(const std::string& report, const std::string& label) {
  for (const std::string& line : Lines(report)) {
    if (line.rfind(label, 0) != 0) continue;
    std::string rest = line.substr(label.size());
    for (char& c : rest)
      if (c == '\t') c = ' ';
    TrimSpaces(rest);
    return ParseNumber(rest.substr(0, rest.find(' ')));
  }
  ADD_FAILURE() << "no row " << label;
  return NAN;
}

class NumericOutputTest : public TextCircuitAnalysis {
 protected:
  NumericOutputTest() {
    view.expandGlobalMacros = [](std::string& text, std::string_view) {
      ReplaceInText(text, "$qv", kProgramVersionText);
      ReplaceInText(text, "$user", "Test User");
      ReplaceInText(text, "$company", "Test Lab");
      ReplaceInText(text, "$name", "deck");
    };
    analysis().window.numOutDelimiter = ' ';
  }
  // Enters transient analysis, gives the first row V(2) with numeric output
  // and runs; the file's bytes.
  std::string RunTransient(const std::string& points) {
    Deck(kRcDeck);
    mode.RunAnalysis(kTransientAnalysis, false);
    EXPECT_EQ(CurrentAnalysisKind, kTransientAnalysis);
    CurveRow& row = analysis().kinds[0].curveRows[0];
    row.yExpression = "V(2)";
    row.options |= kRowOutput;
    analysis().kinds[0].limits.texts[2] = points;
    EXPECT_EQ(mode.Run(), 0) << (dialog.Messages().empty() ? "" : dialog.Messages()[0].text);
    return ReadAll(mode.NumericOutputPath());
  }
  // Enters DC analysis with the deck, V(2) in the first row with numeric
  // output.
  void EnterDc(const std::string& deck) {
    Deck(deck);
    mode.RunAnalysis(kDcAnalysis, false);
    ASSERT_EQ(CurrentAnalysisKind, kDcAnalysis);
    CurveRow& row = analysis().kinds[2].curveRows.at(0);
    row.yExpression = "V(2)";
    row.options |= kRowOutput;
  }
  std::string RunOperatingPoint(const std::string& deck) {
    Deck(deck);
    mode.RunAnalysis(kTransientAnalysis, false);
    EXPECT_EQ(CurrentAnalysisKind, kTransientAnalysis);
    analysis().kinds[0].limits.options |= kOptionOperatingPoint | kOptionOperatingPointOnly;
    EXPECT_EQ(mode.Run(), 0) << (dialog.Messages().empty() ? "" : dialog.Messages()[0].text);
    return ReadAll(mode.NumericOutputPath());
  }
};

TEST_F(NumericOutputTest, FileNamesFollowTheCircuitIntoTheDataFolder) {
  SetFolderList(kDataFolders, "");
  EXPECT_EQ(NumericOutputFileName(files.File("Amp.cir"), kTransientAnalysis), files.File("Amp.TNO"));
  EXPECT_EQ(NumericOutputFileName(files.File("Amp.cir"), kDcAnalysis), files.File("Amp.DNO"));
  files.Write("filter.ano");
  EXPECT_EQ(NumericOutputFileName(files.File("Filter.cir"), kAcAnalysis), files.File("filter.ano"))
      << "an existing file of another case is reused";
  const std::string data = files.Folder("data");
  SetFolderList(kDataFolders, data);
  EXPECT_EQ(NumericOutputFileName("../../elsewhere/Amp.cir", kTransientAnalysis), data + "/Amp.TNO");
  SetFolderList(kDataFolders, "");
}

TEST_F(NumericOutputTest, RcStepTableFollowsTheExponentialAndNgspice) {
  const std::string text = RunTransient("7");
  const std::vector<std::string> lines = Lines(text);
  ASSERT_GT(lines.size(), 20u) << text;
  // The default header: its centre lines centred in the 80-column report.
  EXPECT_EQ(lines[0], std::string(33, ' ') + "Quarvel 7.0.0");
  EXPECT_EQ(lines[1], std::string(35, ' ') + "Test User");
  EXPECT_EQ(lines[2], std::string(36, ' ') + "Test Lab");
  EXPECT_EQ(lines[3], std::string(27, ' ') + "Transient Analysis of deck");
  EXPECT_EQ(lines[4], "") << "the header's last line break";
  EXPECT_EQ(lines[5], "Time Range           3m");
  EXPECT_EQ(lines[6], "Maximum Time Step    0");
  EXPECT_EQ(lines[7], "Number of Points     7");
  EXPECT_EQ(lines[8], "Temperature          Linear 27");
  EXPECT_EQ(lines[9], "Run Options          Normal");
  EXPECT_EQ(lines[12], "Operating Point Only Off");

  const std::map<std::string, double> ng =
      NgspiceValues(files, "rc\nV1 1 0 PULSE(0 1 0 1n 1n 1 2)\nR1 1 2 1k\nC1 2 0 1u\n"
                            ".control\ntran 1u 3m\n"
                            "meas tran v5 find v(2) at=0.5m\nmeas tran v10 find v(2) at=1m\nmeas tran v15 find v(2) at=1.5m\n"
                            "meas tran v20 find v(2) at=2m\nmeas tran v25 find v(2) at=2.5m\nmeas tran v30 find v(2) at=3m\n"
                            ".endc\n.end\n");
  // The table: two header lines, then seven rows at 0, 0.5m ... 3m.
  std::size_t at = 0;
  while (at < lines.size() && lines[at].find("V(2)") == std::string::npos) ++at;
  ASSERT_LT(at + 8, lines.size()) << text;
  std::istringstream scales(lines[at + 1]);
  std::string timeScale, valueScale;  // "(m)": the columns' common scales
  scales >> timeScale >> valueScale;
  ASSERT_EQ(timeScale, "(m)") << text;
  ASSERT_EQ(valueScale, "(m)");
  for (int r = 0; r < 7; ++r) {
    std::istringstream row(lines[at + 2 + static_cast<std::size_t>(r)]);
    std::string t, v;
    row >> t >> v;
    const double time = ParseNumber(t + "m"), value = ParseNumber(v + "m");
    EXPECT_NEAR(time, r * 0.5e-3, 1e-9) << lines[at + 2 + static_cast<std::size_t>(r)];
    EXPECT_NEAR(value, 1 - std::exp(-time / 1e-3), 1e-3) << t;
    const auto found = ng.find("v" + std::to_string(r * 5));
    if (r > 0 && found != ng.end()) {
      EXPECT_NEAR(value, found->second, 1e-3) << "ngspice at " << t;
    }
  }
  EXPECT_GE(ng.size(), 6u) << "ngspice measured every row";
  mode.ExitAnalysis(false);
  EXPECT_EQ(RunTransient("7"), text) << "the file is the same over two runs";
}

TEST_F(NumericOutputTest, DiodeOperatingPointAgreesWithNgspice) {
  OperatingPointFormat().Set("6");
  const std::string deck = "V1 1 0 5\nR1 1 2 1k\nD1 2 0 DMOD\n.MODEL DMOD D(IS=1e-14)\n";
  const std::string report = RunOperatingPoint(deck);
  EXPECT_NE(report.find("DC Operating Point Values"), std::string::npos) << report;
  EXPECT_NE(report.find("DC Operating Point Voltages"), std::string::npos);
  EXPECT_NE(report.find("Diodes"), std::string::npos);
  EXPECT_NE(report.find("Resistor Devices"), std::string::npos);
  EXPECT_NE(report.find("SPICE Source Devices"), std::string::npos);
  // ngspice at tightened tolerances: at its defaults its stored diode current
  // belongs to the iterate before its reported solution, 1.3e-4 off KCL.
  const auto ng = NgspiceValues(files, "d\n" + deck + NgspiceMatchingOptions() + ".control\nop\nprint v(2) @d1[id] i(v1)\n.endc\n.end\n");
  ASSERT_EQ(ng.count("@d1[id]"), 1u);
  EXPECT_NEAR(ReportValue(report, "ID     "), ng.at("@d1[id]"), 1e-4 * ng.at("@d1[id]"));
  EXPECT_NEAR(ReportValue(report, "VD     "), ng.at("v(2)"), 1e-4 * ng.at("v(2)"));
  // ngspice's diode current carries its GMIN share; the resistor's is the source's.
  EXPECT_NEAR(ReportValue(report, "Ir     "), -ng.at("i(v1)"), 1e-4 * -ng.at("i(v1)"));
  EXPECT_NE(report.find("ON"), std::string::npos) << "the conducting diode's condition";
  OperatingPointFormat() = NumberFormat();
}

// At the default RELTOL the last iterations of this point bypass the diode,
// whose stored values then belong to an earlier iterate (6e-4 off). The
// report gives the values at the reported solution: the diode's current is
// the resistor's, as KCL holds there.
TEST_F(NumericOutputTest, DiodeCurrentBelongsToTheReportedSolution) {
  OperatingPointFormat().Set("6");
  const std::string report =
      RunOperatingPoint("V1 1 0 5\nR1 1 2 1k\nD1 2 0 DM\n.MODEL DM D(IS=1e-14 RS=20)\n.TEMP 100\n");
  const double resistorCurrent = ReportValue(report, "Ir     ");
  EXPECT_NEAR(ReportValue(report, "ID     "), resistorCurrent, 1e-5 * resistorCurrent) << report;
  OperatingPointFormat() = NumberFormat();
}

TEST_F(NumericOutputTest, BipolarOperatingPointAgreesWithNgspice) {
  OperatingPointFormat().Set("6");
  const std::string deck = "VCC vcc 0 5\nRB vcc b 100k\nRC vcc c 500\nQ1 c b 0 NPN1\n.MODEL NPN1 NPN(IS=1e-16 BF=100)\n";
  const std::string report = RunOperatingPoint(deck);
  EXPECT_NE(report.find("Bipolar Junction Transistors"), std::string::npos) << report;
  EXPECT_NE(report.find("Node          Voltage  Node          Voltage  Node          Voltage \n"), std::string::npos)
      << "three node cells a line in 80 columns";
  EXPECT_NE(report.find("\nModel "), std::string::npos);
  EXPECT_NE(report.find("\n\nPower Terms:\nPD     "), std::string::npos);
  EXPECT_NE(report.find("\n\nPin Currents:\nIb     "), std::string::npos);
  // ngspice at tightened tolerances: at its defaults its stored currents and
  // conductances lag its reported solution by 1.6e-4.
  const auto ng = NgspiceValues(files, "q\n" + deck + NgspiceMatchingOptions() + ".control\nop\nprint v(b) v(c) @q1[ic] @q1[ib] @q1[gm]\n.endc\n.end\n");
  ASSERT_EQ(ng.count("@q1[gm]"), 1u);
  const auto near = [&](const char* label, double expected) {
    EXPECT_NEAR(ReportValue(report, label), expected, 1e-4 * std::fabs(expected)) << label;
  };
  near("IC     ", ng.at("@q1[ic]"));
  near("IB     ", ng.at("@q1[ib]"));
  near("GM     ", ng.at("@q1[gm]"));
  near("VBE    ", ng.at("v(b)"));
  near("VCE    ", ng.at("v(c)"));
  near("BETADC ", ng.at("@q1[ic]") / ng.at("@q1[ib]"));
  OperatingPointFormat() = NumberFormat();
}

// Every node of the voltage table has one name: the inner nodes behind the
// transistors' series resistances are named after the transistor and the
// terminal, never by a bare number that a node of the deck (here 11) may
// carry; a device without resistances adds no inner node.
TEST_F(NumericOutputTest, InnerNodesHaveNamesOfTheirOwn) {
  const std::string report = RunOperatingPoint(
      "VCC 5 0 12\nVEE 6 0 -12\nVIN 1 0 0\nQ1 3 1 4 QR\nQ2 7 0 4 QR\nRC1 5 3 10k\nRC2 5 7 10k\nRE 4 6 10k\n"
      "V11 11 0 1\nR11 11 0 1k\nD1 11 12 DR\nR12 12 0 1k\nM1 5 1 13 0 MR\nR13 13 6 10k\n"
      ".MODEL QR NPN(BF=100 RB=100 RC=10 RE=1)\n.MODEL DR D(RS=5)\n.MODEL MR NMOS(RD=10 RS=10)\n");
  const std::vector<std::string> lines = Lines(report);
  std::size_t at = 0;
  while (at < lines.size() && lines[at].find("DC Operating Point Voltages") == std::string::npos) ++at;
  std::vector<std::string> names;
  for (std::size_t i = at + 3; i < lines.size() && !lines[i].empty(); ++i) {
    std::istringstream cells(lines[i]);
    for (std::string name, value; cells >> name >> value;) names.push_back(name);
  }
  const std::vector<std::string> inner = {"Q1:C", "Q1:B", "Q1:E", "Q2:C", "Q2:B", "Q2:E", "D1:A", "M1:D", "M1:S"};
  for (const std::string& name : inner)
    EXPECT_EQ(std::count(names.begin(), names.end(), name), 1) << name << "\n" << report;
  for (const std::string& name : names) EXPECT_EQ(std::count(names.begin(), names.end(), name), 1) << name;
  EXPECT_EQ(names.size(), 9u + inner.size()) << report;
}

TEST_F(NumericOutputTest, JfetOperatingPointAgreesWithNgspice) {
  OperatingPointFormat().Set("6");
  const std::string deck =
      "VDD d 0 10\nVG g 0 -1\nJ1 d g 0 JMOD\n.MODEL JMOD NJF(VTO=-2 BETA=1e-3)\nVS s 0 SIN(2 0.5 1k)\nRS s 0 1k\n";
  const std::string report = RunOperatingPoint(deck);
  EXPECT_NE(report.find("JFET Devices"), std::string::npos) << report;
  const auto ng = NgspiceValues(files, "j\n" + deck + ".control\nop\nprint @j1[id] @j1[gm] i(vdd)\n.endc\n.end\n");
  ASSERT_EQ(ng.count("@j1[id]"), 1u);
  EXPECT_NEAR(ReportValue(report, "ID     "), ng.at("@j1[id]"), 1e-4 * ng.at("@j1[id]"));
  EXPECT_NEAR(ReportValue(report, "GM     "), ng.at("@j1[gm]"), 1e-4 * ng.at("@j1[gm]"));
  // The first source is VDD, whose branch current feeds the drain.
  EXPECT_NEAR(ReportValue(report, "ISource"), ng.at("i(vdd)"), 1e-4 * std::fabs(ng.at("i(vdd)")));
  OperatingPointFormat() = NumberFormat();
}

// A level-2 and a level-3 device with body effect, saturated: the report's
// small-signal rows, threshold and saturation voltage against ngspice's.
TEST_F(NumericOutputTest, MosfetOperatingPointAgreesWithNgspice) {
  OperatingPointFormat().Set("6");
  for (const char* level : {"2", "3"}) {
    SCOPED_TRACE(level);
    const std::string deck = std::string("VDD d 0 5\nVG g 0 2\nVB b 0 -1\nM1 d g 0 b NM W=20U L=2U\n") +
                             ".MODEL NM NMOS(LEVEL=" + level +
                             " VTO=0.8 KP=5e-5 GAMMA=0.5 PHI=0.7 LAMBDA=0.02 TOX=2e-8 THETA=0.1 ETA=0.02 KAPPA=0.2)\n";
    const std::string report = RunOperatingPoint(deck);
    const auto ng = NgspiceValues(
        files, "m\n" + deck + ".control\nop\nprint @m1[id] @m1[gm] @m1[gds] @m1[gmbs] @m1[von] @m1[vdsat]\n.endc\n.end\n");
    ASSERT_EQ(ng.count("@m1[vdsat]"), 1u);
    for (const auto& [label, name] : {std::pair{"ID     ", "@m1[id]"}, {"GM     ", "@m1[gm]"}, {"GDS    ", "@m1[gds]"},
                                      {"GMB    ", "@m1[gmbs]"}, {"VTH    ", "@m1[von]"}, {"VDSAT  ", "@m1[vdsat]"}}) {
      const double expected = ng.at(name);
      EXPECT_NEAR(ReportValue(report, label), expected, 1e-4 * std::fabs(expected)) << label;
    }
  }
  OperatingPointFormat() = NumberFormat();
}

TEST_F(NumericOutputTest, MosfetTableCarriesItsRows) {
  OperatingPointFormat().Set("6");
  const std::string report = RunOperatingPoint("VDD d 0 5\nVG g 0 2\nM1 d g 0 0 NM\n.MODEL NM NMOS(LEVEL=1 VTO=1 KP=2e-5)\n");
  EXPECT_NE(report.find("MOSFET Devices"), std::string::npos) << report;
  // The model row names the device's model in the device's column, whose
  // width follows the widest value.
  const std::size_t row = report.find("\nModel ");
  ASSERT_NE(row, std::string::npos) << report;
  const std::string line = report.substr(row + 1, report.find('\n', row + 1) - row - 1);
  EXPECT_EQ(line.substr(line.find_first_not_of(' ', 5)), "NM") << line;
  // Saturated at the default 100u by 100u: KP/2 (VGS - VTO)^2.
  EXPECT_NEAR(ReportValue(report, "ID     "), 10e-6, 1e-10);
  EXPECT_DOUBLE_EQ(ReportValue(report, "VGS    "), 2);
  EXPECT_DOUBLE_EQ(ReportValue(report, "VDS    "), 5);
  for (const char* label : {"VTH    ", "VDSAT  ", "CGSOVL ", "CGBOVL ", "CGB    ", "Ib     "})
    EXPECT_NE(report.find(std::string("\n") + label), std::string::npos) << label;
  OperatingPointFormat() = NumberFormat();
}

// The transient loop reports its operating point when it has one, ahead of
// the run's table, also when no curve asks for output.
TEST_F(NumericOutputTest, ATransientOperatingPointIsReportedBeforeTheTable) {
  Deck(kRcDeck);
  mode.RunAnalysis(kTransientAnalysis, false);
  ASSERT_EQ(mode.Run(), 0);
  const std::string withTable = ReadAll(mode.NumericOutputPath());
  const std::size_t report = withTable.find("DC Operating Point Values");
  ASSERT_NE(report, std::string::npos) << withTable;
  EXPECT_LT(report, withTable.find("V(2)", report)) << withTable;
  for (CurveRow& row : analysis().kinds[0].curveRows) row.options &= ~kRowOutput;
  ASSERT_EQ(mode.Run(), 0);
  EXPECT_NE(ReadAll(mode.NumericOutputPath()).find("DC Operating Point Values"), std::string::npos);
  mode.ExitAnalysis(false);
}

// An AC run with log stepping (the .AC statement's DEC): its rows are
// geometric from the first frequency with the ratio of the first two stored
// points, and the low-pass response at each follows -10 log10(1 + (f/fc)^2).
TEST_F(NumericOutputTest, AcTableOfALowPassHasGeometricRows) {
  Deck("V1 1 0 DC 0 AC 1\nR1 1 2 10k\nC1 2 0 1u\n.AC DEC 10 1 100\n");
  mode.RunAnalysis(kAcAnalysis, false);
  ASSERT_EQ(CurrentAnalysisKind, kAcAnalysis);
  analysis().kinds[1].limits.texts[1] = "5";  // five points over two decades
  CurveRow& row = analysis().kinds[1].curveRows.at(0);
  row.xExpression = "F";
  row.yExpression = "DB(V(2))";
  row.options |= kRowOutput;
  ASSERT_EQ(mode.Run(), 0) << (dialog.Messages().empty() ? "" : dialog.Messages()[0].text);
  const std::string text = ReadAll(mode.NumericOutputPath());
  const std::vector<std::string> lines = Lines(text);
  EXPECT_NE(text.find("Frequency Step   Log"), std::string::npos) << text;
  std::size_t at = 0;
  while (at < lines.size() && lines[at].find("DB(V(2))") == std::string::npos) ++at;
  ASSERT_LT(at + 2 + 5, lines.size() + 1) << text;
  EXPECT_EQ(lines[at + 1].find_first_not_of(' '), std::string::npos) << "no column needs a scale";
  const double fc = 1 / (2 * M_PI * 1e4 * 1e-6);
  for (std::size_t r = 0; r < 5; ++r) {
    const std::string& line = lines[at + 2 + r];
    std::istringstream cells(line);
    std::string f, y;
    cells >> f >> y;
    const double frequency = ParseNumber(f), db = ParseNumber(y);
    EXPECT_NEAR(frequency, std::pow(10.0, 0.5 * static_cast<double>(r)), 1e-3) << line;
    EXPECT_NEAR(db, -10 * std::log10(1 + (frequency / fc) * (frequency / fc)), 2e-3) << line;
  }
  mode.ExitAnalysis(false);
}

// A linear AC sweep of N points writes N rows at N distinct frequencies:
// one frequency gives one row, and a sweep from DC starts at 0 Hz with the
// DC response (a low-pass at 1, 2 and 3 kHz: 1/sqrt(1 + (f/fc)^2)).
TEST_F(NumericOutputTest, LinearAcSweepWritesOneRowPerPoint) {
  struct Case {
    const char* statement;
    std::vector<double> frequencies;
  };
  const Case cases[] = {
      {".AC LIN 1 1K 1K", {1e3}},
      {".AC LIN 2 0 1K", {0, 1e3}},
      {".AC LIN 3 1K 3K", {1e3, 2e3, 3e3}},
  };
  const double fc = 1 / (2 * M_PI * 1e3 * 1e-6);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.statement);
    Deck(std::string("V1 1 0 DC 0 AC 1\nR1 1 2 1k\nC1 2 0 1u\n") + c.statement + "\n.PRINT AC VM(2)\n");
    mode.RunAnalysis(kAcAnalysis, false);
    ASSERT_EQ(CurrentAnalysisKind, kAcAnalysis);
    ASSERT_EQ(mode.Run(), 0) << (dialog.Messages().empty() ? "" : dialog.Messages()[0].text);
    const std::vector<std::string> lines = Lines(ReadAll(mode.NumericOutputPath()));
    mode.ExitAnalysis(false);
    std::size_t at = 0;
    while (at < lines.size() && lines[at].find("MAG(V(2))") == std::string::npos) ++at;
    ASSERT_LE(at + 2 + c.frequencies.size(), lines.size());
    // Each column's scale sits under its header's end: "(K)", "(m)" or none.
    const std::string& header = lines[at];
    const std::string& scales = lines[at + 1];
    auto scaleOf = [&](std::string_view name) {
      const std::size_t end = header.find(name) + name.size();
      const std::size_t open = scales.rfind('(', end);
      if (open == std::string::npos || scales.find(')', open) + 1 != end) return 1.0;
      return ParseNumber("1" + scales.substr(open + 1, end - open - 2));
    };
    const double fScale = scaleOf("F"), yScale = scaleOf("MAG(V(2))");
    for (std::size_t r = 0; r < c.frequencies.size(); ++r) {
      const std::string& line = lines[at + 2 + r];
      std::istringstream cells(line);
      std::string f, y;
      cells >> f >> y;
      const double frequency = ParseNumber(f) * fScale, magnitude = ParseNumber(y) * yScale;
      EXPECT_NEAR(frequency, c.frequencies[r], 1e-3 * c.frequencies.back()) << line;
      const double ratio = c.frequencies[r] / fc;
      EXPECT_NEAR(magnitude, 1 / std::sqrt(1 + ratio * ratio), 2e-3) << line;
    }
    EXPECT_TRUE(at + 2 + c.frequencies.size() == lines.size() || lines[at + 2 + c.frequencies.size()].empty())
        << "no more rows than points";
  }
}

TEST_F(NumericOutputTest, AnAnalysisWithoutOutputLeavesNoFile) {
  Deck(kRcDeck);
  mode.RunAnalysis(kTransientAnalysis, false);
  for (CurveRow& row : analysis().kinds[0].curveRows) row.options &= ~kRowOutput;
  analysis().kinds[0].limits.options = kDefaultOptionWord & ~kOptionOperatingPoint;
  ASSERT_EQ(mode.Run(), 0);
  const std::string path = mode.NumericOutputPath();
  EXPECT_EQ(ReadAll(path), "");
  mode.ExitAnalysis(false);
  EXPECT_FALSE(std::ifstream(path).good()) << "the empty file is removed when analysis mode ends";
}

// A second DC variable makes a run per value: each run writes its legend and
// its own table.
TEST_F(NumericOutputTest, ATwoVariableDcSweepWritesATablePerValue) {
  EnterDc("V1 1 0 0\nR1 1 2 1k\nV2 3 0 0\nR2 3 2 1k\nR3 2 0 1k\n.DC LIN V1 0 1 0.25 V2 1 2 1\n");
  ASSERT_EQ(mode.Run(), 0) << (dialog.Messages().empty() ? "" : dialog.Messages()[0].text);
  const std::string text = ReadAll(mode.NumericOutputPath());
  const std::vector<std::string> lines = Lines(text);
  std::vector<std::size_t> legends, tables;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].find("V2 = ") != std::string::npos) legends.push_back(i);
    if (lines[i].find("V(2)") != std::string::npos) tables.push_back(i);
  }
  ASSERT_EQ(legends.size(), 2u) << text;
  ASSERT_EQ(tables.size(), 2u) << text;
  for (std::size_t run = 0; run < 2; ++run) {
    EXPECT_LT(legends[run], tables[run]) << text;
    if (run == 0) {
      EXPECT_LT(tables[0], legends[1]) << "the first value's table before the second legend";
    }
    const double v2 = 1.0 + static_cast<double>(run);
    for (std::size_t r = 0; r < 5; ++r) {
      std::istringstream cells(lines.at(tables[run] + 2 + r));
      std::string x, y;
      cells >> x >> y;
      const double v1 = 0.25 * static_cast<double>(r);
      EXPECT_NEAR(ParseNumber(x), v1, 1e-9) << lines[tables[run] + 2 + r];
      EXPECT_NEAR(ParseNumber(y + (lines[tables[run] + 1].find("(m)") != std::string::npos ? "m" : "")), (v1 + v2) / 3, 1e-3)
          << lines[tables[run] + 2 + r];
    }
  }
  mode.ExitAnalysis(false);
}

// A DC sweep of the temperature names no temperature in its legends, only
// the stepped value of each run.
TEST_F(NumericOutputTest, ADcSweepOfTheTemperatureLegendsItsRunsWithoutATemperature) {
  EnterDc("V1 1 0 5\nR1 1 2 1k\nD1 2 0 DX\n.MODEL DX D(IS=1e-14)\n.DC TEMP 0 100 50\n");
  analysis().kinds[2].stepSlots[0] = StepSlot{kStepComponent | kStepList | kStepEnabled, 0, "R1", "Value", "1k,2k", "", ""};
  ASSERT_EQ(mode.Run(), 0) << (dialog.Messages().empty() ? "" : dialog.Messages()[0].text);
  const std::string text = ReadAll(mode.NumericOutputPath());
  std::vector<std::string> legends;
  for (const std::string& line : Lines(text))
    if (line.find("R1=") != std::string::npos) legends.push_back(line.substr(line.find_first_not_of(' ')));
  EXPECT_EQ(legends, (std::vector<std::string>{"R1=1K", "R1=2K"})) << text;
  mode.ExitAnalysis(false);
}

// A run retrieved from its save file writes the numeric output that the
// simulated run wrote; only the summary's run option names the other mode.
TEST_F(NumericOutputTest, ARetrievedRunWritesTheSimulatedRunsOutput) {
  for (const bool operatingPoint : {false, true}) {
    SCOPED_TRACE(operatingPoint ? "with the operating point" : "table only");
    Deck("V1 1 0 PULSE(0.5 1 0 1n 1n 1 2)\nR1 1 2 1k\nC1 2 0 1u\n.TRAN 10u 3m\n");
    mode.RunAnalysis(kTransientAnalysis, false);
    ASSERT_EQ(CurrentAnalysisKind, kTransientAnalysis);
    AnalysisKindState& kind = analysis().kinds[0];
    kind.curveRows[0].yExpression = "V(2)";
    kind.curveRows[0].options |= kRowOutput;
    kind.limits.options = (kind.limits.options & ~0x3C0) | (operatingPoint ? kOptionOperatingPoint : 0);
    kind.limits.options |= kSaveModeSave << 8;
    ASSERT_EQ(mode.Run(), 0) << (dialog.Messages().empty() ? "" : dialog.Messages()[0].text);
    std::string simulated = ReadAll(mode.NumericOutputPath());
    kind.limits.options ^= (kSaveModeSave ^ kSaveModeRetrieve) << 8;
    TransientRun = TransientRunValues();
    Engine.Solution.assign(Engine.Solution.size(), 0.0);
    ASSERT_EQ(mode.Run(), 0) << (dialog.Messages().empty() ? "" : dialog.Messages()[0].text);
    std::string retrieved = ReadAll(mode.NumericOutputPath());
    ReplaceInText(simulated, "Run Options          Save\n", "Run Options          Retrieve\n");
    EXPECT_EQ(retrieved, simulated);
    EXPECT_NE(retrieved.find("V(2)"), std::string::npos) << retrieved;
    mode.ExitAnalysis(false);
  }
}

}  // namespace

// The report from the family's title on: its rows are the first of their
// label after the title.
std::string FamilyTable(const std::string& report, const std::string& title) {
  const std::size_t at = report.find(title);
  EXPECT_NE(at, std::string::npos) << title << " missing in\n" << report;
  return at == std::string::npos ? std::string() : report.substr(at);
}

// Each controlled source shows the current its kind keeps: E and H their
// branch rows, G its own output; a lossless line at DC passes its input
// current through and generates nothing.
TEST_F(NumericOutputTest, SourcesAndLinesReportTheirCurrents) {
  OperatingPointFormat().Set("6");
  const std::string report = RunOperatingPoint(
      "V1 1 0 2\nR1 1 0 1k\n"
      "E1 2 0 1 0 3\nRE 2 0 1k\n"
      "G1 3 0 1 0 1m\nRG 3 0 1k\n"
      "H1 4 0 V1 100\nRH 4 0 1k\n"
      "C1 1 0 1u\n"
      "VT 10 0 1\nRT 10 8 50\nT1 8 0 9 0 Z0=50 TD=1n\nRL 9 0 50\n");
  const std::string poly = FamilyTable(report, "SPICE Poly Devices");
  const std::string names = poly.substr(poly.find('\n') + 1, poly.find('\n', poly.find('\n') + 1) - poly.find('\n') - 1);
  EXPECT_LT(names.find("E1"), names.find("G1")) << names;
  EXPECT_LT(names.find("G1"), names.find("H1")) << names;
  const std::vector<std::string> currents = Lines(poly.substr(poly.find("\nISource")));
  std::istringstream cells(currents[1]);
  std::string label, e, g, h;
  cells >> label >> e >> g >> h;
  EXPECT_NEAR(ParseNumber(e), -6e-3, 1e-9);
  EXPECT_NEAR(ParseNumber(g), 2e-3, 1e-9);
  EXPECT_NEAR(ParseNumber(h), 200e-6, 1e-10);
  // A source of a kind the table does not know shows 0, not the column
  // before it.
  ASSERT_EQ(Devices.PolySourceList.Count(), 3);
  Devices.PolySourceList.Records.Tail()->Kind = 0;
  const std::string path = files.File("unknown.TNO");
  ASSERT_EQ(OpenNumericOutputFile(view, path), 0);
  WriteOperatingPointTables(view);
  NumericOutputStream().Close();
  const std::string unknown = FamilyTable(ReadAll(path), "SPICE Poly Devices");
  std::istringstream changed(Lines(unknown.substr(unknown.find("\nISource")))[1]);
  changed >> label >> e >> g >> h;
  EXPECT_NEAR(ParseNumber(g), 2e-3, 1e-9);
  EXPECT_EQ(ParseNumber(h), 0.0) << h;
  const std::string line = FamilyTable(report, "TransmissionLine Devices");
  EXPECT_NEAR(ReportValue(line, "Input "), 10e-3, 1e-9);
  EXPECT_NEAR(ReportValue(line, "Output"), -10e-3, 1e-9);
  EXPECT_NEAR(ReportValue(line, "PG     "), 0, 1e-9);
  EXPECT_NEAR(ReportValue(FamilyTable(report, "Capacitor Devices"), "Ic     "), 0, 1e-12);
  // Families without devices write no title.
  for (const char* title : {"GaAsFET Devices", "Opamp Devices", "Ltra Devices", "Inductor Devices"})
    EXPECT_EQ(report.find(title), std::string::npos) << title;
  OperatingPointFormat() = NumberFormat();
}

// An S switch on its control voltage and a W switch on its source's
// current, both past their on thresholds.
TEST_F(NumericOutputTest, SwitchesReportTheirCurrentAndState) {
  OperatingPointFormat().Set("6");
  const std::string report = RunOperatingPoint(
      "V1 1 0 2\nR1 1 2 1k\nVC 2 0 0\n"
      "VS 7 0 1\nRS 7 6 1k\nS1 6 0 1 0 SW\nR3 7 8 1k\nW1 8 0 VC WS\n"
      ".MODEL SW VSWITCH(RON=1 ROFF=1MEG VON=1 VOFF=0)\n.MODEL WS ISWITCH(RON=1 ROFF=1MEG ION=1m IOFF=0)\n");
  for (const char* title : {"S Devices", "W Devices"}) {
    const std::string table = FamilyTable(report, title);
    EXPECT_NEAR(ReportValue(table, "ISource"), 1.0 / 1001, 1e-9) << title;
    EXPECT_NEAR(ReportValue(table, "PD     "), 1.0 / (1001.0 * 1001.0), 1e-10) << title;
    EXPECT_NE(table.find("\nState  "), std::string::npos);
    const std::string state = Lines(table.substr(table.find("\nState  ") + 1))[0];
    EXPECT_NE(state.find("ON"), std::string::npos) << state;
  }
  OperatingPointFormat() = NumberFormat();
}
