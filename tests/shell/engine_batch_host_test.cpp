#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>
#include <map>
#include <sstream>

#include "circuit/component_file.h"
#include "circuit/component_library_file.h"
#include "circuit/shape.h"
#include "circuit/shape_file.h"
#include "core/date_time.h"
#include "core/format_text.h"
#include "core/parse_number.h"
#include "devices/device_families.h"
#include "expr/expression_engine.h"
#include "netlist/model_limits.h"
#include "shell/batch_run.h"
#include "shell/engine_batch_host.h"
#include "shell/shell_flags.h"
#include "shell/shell_message_context.h"
#include "shell/title_macros.h"
#include "tests/shell/batch_run_fixture.h"

namespace {

class EngineBatchHostTest : public BatchRunFixture {
 protected:
  void SetUp() override {
    BatchRunFixture::SetUp();
    std::filesystem::copy(QUARVEL_SOURCE_DIR "/examples/rc_step.ckt", folder.Path("data/rc_step.ckt"));
    std::filesystem::copy(QUARVEL_SOURCE_DIR "/examples/rc_filter.ckt", folder.Path("data/rc_filter.ckt"));
    FixClock(0);
  }
  // Runs the circuit file (copied into the data folder as name) by a batch
  // with one transient line, with the program's part libraries loaded.
  void RunCircuitFile(const std::string& source, const std::string& name) {
    LoadPartLibraries();
    std::filesystem::copy(source, folder.Path("data/" + name));
    WriteText("data/run.bat", name + " /T\n");
    EngineBatchHost host;
    EXPECT_EQ(RunBatchFile(folder.Path("data/run.bat"), host), 0);
    FreeComponentFiles();
    FreeShapeLibraries();
  }
  // The numeric output of a run of the deck that saves its points and of
  // one that retrieves them (its "Run Options" line read as the saving
  // run's), and the retrieving run's iteration count.
  struct SavedAndRetrieved {
    std::string saved, retrieved;
    unsigned iterations = 1;
  };
  SavedAndRetrieved SaveAndRetrieve(const std::string& deck, const std::string& option) {
    WriteText("data/run.ckt", deck);
    const std::string output = "data/run." + option.substr(1) + "NO";
    SavedAndRetrieved result;
    EngineBatchHost host;
    WriteText("data/save.bat", "run.ckt " + option + " /S\n");
    EXPECT_EQ(RunBatchFile(folder.Path("data/save.bat"), host), 0);
    result.saved = FileText(output);
    WriteText("data/retrieve.bat", "run.ckt " + option + " /R\n");
    EXPECT_EQ(RunBatchFile(folder.Path("data/retrieve.bat"), host), 0);
    result.retrieved = FileText(output);
    if (const std::size_t mode = result.retrieved.find("Retrieve\n"); mode != std::string::npos)
      result.retrieved.replace(mode, 8, "Save");
    const std::string log = FileText("data/retrieve.DOC");
    unsigned nodes = 0;
    const std::string line = "run.ckt " + option + " %u %u";
    EXPECT_EQ(std::sscanf(log.c_str() + log.find("run.ckt"), line.c_str(), &nodes, &result.iterations), 2) << log;
    return result;
  }
  void LoadPartLibraries() {
    std::string commandLine;
    InitProgramFolders(commandLine, QUARVEL_PROGRAM_DIR "/quarvel");
    InitBuiltinShape();
    InitNullComponent();
    LoadShapeLibraries();
    ASSERT_EQ(LoadComponentLibraries(), 0);
    ResetFolderPaths();
    SetFolderList(kDataFolders, folder.Path("data/"));
  }
};

// The log line of an analysis: its node count and iteration total.
void ExpectRunLine(const std::string& log, const std::string& start) {
  const std::size_t at = log.find(start);
  ASSERT_NE(at, std::string::npos) << log;
  unsigned nodes = 0;
  unsigned long iterations = 0;
  ASSERT_EQ(std::sscanf(log.c_str() + at + 21, "%u %lu", &nodes, &iterations), 2) << log.substr(at);
  EXPECT_EQ(nodes, 2u) << log.substr(at);
  EXPECT_GT(iterations, 0u) << log.substr(at);
}

// The log with its run times and the elapsed time masked.
std::string MaskRunTimes(std::string log) {
  for (std::size_t line = 0; line < log.size(); line = log.find('\n', line) + 1) {
    const std::size_t end = log.find('\n', line);
    if (end - line == 73 && log[line + 19] == '/') log.replace(end - 11, 11, "      *.***");
    if (log.compare(line, 14, "Total run time") == 0) log.replace(line + 19, end - line - 19, "*");
    if (log.compare(line, 18, "Total elapsed time") == 0) log.replace(line + 19, end - line - 19, "*");
    if (log.find('\n', line) == std::string::npos) break;
  }
  return log;
}

TEST_F(EngineBatchHostTest, TextCircuitsRunTheirAnalyses) {
  WriteText("data/run.bat", "rc_step.ckt /T\nrc_filter.ckt /A\n");
  EngineBatchHost host;
  ASSERT_EQ(RunBatchFile(folder.Path("data/run.bat"), host), 0);
  const std::string log = FileText("data/run.DOC");
  ExpectRunLine(log, "rc_step.ckt        /T");
  ExpectRunLine(log, "rc_filter.ckt      /A");
  const std::vector<uint8_t> golden = ReadFileBytes(QUARVEL_TEST_DATA "/shell/rc_batch.doc");
  std::string masked = MaskRunTimes(log);
  ReplaceInText(masked, folder.Path(""), "<folder>/");
  EXPECT_EQ(masked, std::string(golden.begin(), golden.end()));
}

// The rows of the numeric output's value table of V(OUT): time and value,
// both printed in milli units.
std::vector<std::pair<double, double>> OutputRows(const std::string& text) {
  std::vector<std::pair<double, double>> rows;
  std::size_t at = text.find("V(OUT)\n");
  if (at == std::string::npos) return rows;
  at = text.find('\n', text.find('\n', at) + 1) + 1;  // past the scale line
  std::istringstream table(text.substr(at));
  std::string t, v;
  while (table >> t >> v) rows.push_back({ParseNumber(t + "m"), ParseNumber(v + "m")});
  return rows;
}

// ngspice's value of v(out) at each time, by .meas of the same deck.
std::map<double, double> NgspiceValues(const TempFolder& folder, const std::vector<double>& times) {
  std::string deck = "rc\nV1 IN 0 PULSE(0 1 0 1n 1n 1 2)\nR1 IN OUT 1k\nC1 OUT 0 1u\n.control\ntran 1u 3m\n";
  for (std::size_t i = 0; i < times.size(); ++i) deck += FormatText("meas tran m%d find v(out) at=%g\n", static_cast<int>(i), times[i]);
  deck += ".endc\n.end\n";
  WriteFileBytes(folder.Path("ng.cir"), std::vector<uint8_t>(deck.begin(), deck.end()));
  std::map<double, double> values;
  FILE* pipe = popen(("/usr/bin/ngspice -b " + folder.Path("ng.cir") + " 2>/dev/null").c_str(), "r");
  if (!pipe) return values;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, pipe)) {
    int index = -1;
    double value = 0;
    if (std::sscanf(buffer, " m%d = %lf", &index, &value) == 2 && index >= 0 &&
        index < static_cast<int>(times.size()))
      values[times[static_cast<std::size_t>(index)]] = value;
  }
  pclose(pipe);
  return values;
}

TEST_F(EngineBatchHostTest, TheTransientOutputAgreesWithNgspice) {
  WriteText("data/run.bat", "rc_step.ckt /T\n");
  EngineBatchHost host;
  ASSERT_EQ(RunBatchFile(folder.Path("data/run.bat"), host), 0);
  const auto rows = OutputRows(FileText("data/rc_step.TNO"));
  ASSERT_EQ(rows.size(), 301u) << FileText("data/rc_step.TNO");
  std::vector<double> times;
  for (std::size_t r = 50; r < rows.size(); r += 50) times.push_back(rows[r].first);
  if (!std::filesystem::exists("/usr/bin/ngspice")) GTEST_SKIP() << "ngspice is not installed";
  const std::map<double, double> ng = NgspiceValues(folder, times);
  ASSERT_EQ(ng.size(), times.size());
  for (std::size_t r = 50; r < rows.size(); r += 50) {
    const double expected = ng.at(rows[r].first);
    EXPECT_NEAR(rows[r].second, expected, 1e-3 * expected) << "at t=" << rows[r].first;
  }
}

// The cells of a numeric output table's line, split at the tab separator
// and without their blanks.
std::vector<std::string> TableCells(const std::string& line) {
  std::vector<std::string> cells;
  std::istringstream fields(line);
  for (std::string cell; std::getline(fields, cell, '\t');) {
    cell.erase(std::remove(cell.begin(), cell.end(), ' '), cell.end());
    cells.push_back(cell);
  }
  return cells;
}

// The value rows of the first table of a numeric output, each cell read as a
// number with the scale of its column ("(MEG)") applied.
std::vector<std::vector<double>> ScaledTableRows(const std::string& text, const std::string& heading) {
  std::istringstream lines(text.substr(text.find(heading)));
  std::string line;
  std::getline(lines, line);
  std::getline(lines, line);
  std::vector<std::string> scales = TableCells(line);
  for (std::string& scale : scales)
    scale = scale.size() > 2 ? scale.substr(1, scale.size() - 2) : std::string();
  std::vector<std::vector<double>> rows;
  while (std::getline(lines, line) && !line.empty()) {
    const std::vector<std::string> cells = TableCells(line);
    std::vector<double>& row = rows.emplace_back();
    for (std::size_t c = 0; c < cells.size() && c < scales.size(); ++c) row.push_back(ParseNumber(cells[c] + scales[c]));
  }
  return rows;
}

// ngspice's frequency, vdb(out) and vp(out) (in degrees) of an AC run of
// the RC low-pass.
std::vector<std::array<double, 3>> NgspiceLowPass(const TempFolder& folder, const std::string& sweep) {
  const std::string data = folder.Path("ng.txt");
  const std::string deck = "rc\nV1 IN 0 DC 0 AC 1\nR1 IN OUT 1k\nC1 OUT 0 1n\n.control\nac " + sweep +
                           "\nwrdata " + data + " vdb(out) vp(out)\n.endc\n.end\n";
  WriteFileBytes(folder.Path("ng.cir"), std::vector<uint8_t>(deck.begin(), deck.end()));
  std::vector<std::array<double, 3>> rows;
  // ngspice's batch mode ends with status 1 after a control section; its data
  // file tells whether it ran.
  (void)std::system(("/usr/bin/ngspice -b " + folder.Path("ng.cir") + " >/dev/null 2>&1").c_str());
  if (!std::filesystem::exists(data)) return rows;
  const std::vector<uint8_t> bytes = ReadFileBytes(data);
  std::istringstream table(std::string(bytes.begin(), bytes.end()));
  double f = 0, db = 0, f2 = 0, phase = 0;
  while (table >> f >> db >> f2 >> phase) rows.push_back({f, db, phase * 180 / std::numbers::pi});
  return rows;
}

// An AC run over seven decades writes every frequency, decibel and phase
// cell with its digits, whatever the column's common scale: read back they
// are the log-spaced frequencies and ngspice's vdb and vp.
TEST_F(EngineBatchHostTest, AnAcTableKeepsTheDigitsOfEveryCell) {
  WriteText("data/lowpass.ckt",
            "RC low-pass\nV1 IN 0 DC 0 AC 1\nR1 IN OUT 1k\nC1 OUT 0 1n\n.AC DEC 10 10 100MEG\n"
            ".PRINT AC VDB(OUT) VP(OUT)\n.END\n");
  WriteText("data/run.bat", "lowpass.ckt /A\n");
  EngineBatchHost host;
  ASSERT_EQ(RunBatchFile(folder.Path("data/run.bat"), host), 0);
  const std::string output = FileText("data/lowpass.ANO");
  const auto rows = ScaledTableRows(output, "DB(V(OUT))");
  ASSERT_EQ(rows.size(), 71u) << output;
  if (!std::filesystem::exists("/usr/bin/ngspice")) GTEST_SKIP() << "ngspice is not installed";
  const auto ng = NgspiceLowPass(folder, "dec 10 10 100meg");
  ASSERT_EQ(ng.size(), rows.size());
  for (std::size_t r = 0; r < rows.size(); ++r) {
    ASSERT_EQ(rows[r].size(), 4u) << r;
    const double f = std::pow(10.0, 1.0 + static_cast<double>(r) / 10);
    EXPECT_NEAR(rows[r][0], f, 1e-3 * f) << "row " << r;
    EXPECT_NEAR(rows[r][1], ng[r][1], 1e-3) << "at " << f << " Hz";
    EXPECT_NEAR(rows[r][3], ng[r][2], 0.01) << "at " << f << " Hz";
  }
}

TEST_F(EngineBatchHostTest, ASavedRunRetrievedGivesTheSameOutput) {
  EngineBatchHost host;
  WriteText("data/save.bat", "rc_step.ckt /T /S\n");
  ASSERT_EQ(RunBatchFile(folder.Path("data/save.bat"), host), 0);
  EXPECT_TRUE(std::filesystem::exists(folder.Path("data/rc_step_ckt.TSA"))) << FileText("data/save.DOC");
  const std::string saved = FileText("data/rc_step.TNO");
  WriteText("data/retrieve.bat", "rc_step.ckt /T /R\n");
  ASSERT_EQ(RunBatchFile(folder.Path("data/retrieve.bat"), host), 0);
  EXPECT_EQ(FileText("data/retrieve.DOC").find("Error"), std::string::npos) << FileText("data/retrieve.DOC");
  // The files differ only in the summary line that names the run's mode.
  std::string retrieved = FileText("data/rc_step.TNO");
  ASSERT_NE(retrieved.find("Run Options          Retrieve\n"), std::string::npos) << retrieved;
  ReplaceInText(retrieved, "Run Options          Retrieve\n", "Run Options          Save\n");
  EXPECT_EQ(OutputRows(saved).size(), 301u) << saved;
  EXPECT_EQ(retrieved, saved);
}

// A retrieved DC sweep reads its saved points in the sweep's own loops: a
// falling sweep, a list and a sweep under a second variable give back every
// table of the saved run and solve nothing. A list's table spans its lowest
// to its highest value.
TEST_F(EngineBatchHostTest, SavedDcSweepsRetrievedGiveTheSameOutput) {
  const std::string diode =
      "Diode\nV1 1 0 5\nV2 2 1 0\nR1 2 OUT 10k\nD1 OUT 0 DX\n.MODEL DX D(IS=1e-14 RS=10)\n.PRINT DC V(OUT)\n";
  struct Case {
    const char* sweep;
    std::size_t tables, rows;
    double first, last;
  };
  for (const Case c : {Case{".DC LIN V1 5 1 -1", 1, 5, 5, 1}, Case{".DC V1 LIST 1 2 2.5 4", 1, 51, 1, 4},
                       Case{".DC LIN V1 1 5 1 LIN V2 2 0 -1", 3, 5, 1, 5},
                       Case{".DC LIN V1 1 5 1 LIN TEMP 0 100 50", 3, 5, 1, 5}}) {
    const SavedAndRetrieved run = SaveAndRetrieve(diode + c.sweep + "\n.END\n", "/D");
    EXPECT_EQ(run.retrieved, run.saved) << c.sweep;
    EXPECT_EQ(run.iterations, 0u) << c.sweep << ": the retrieving run solves nothing";
    const std::string& saved = run.saved;
    std::size_t tables = 0;
    for (std::size_t at = saved.find("V(OUT)\n"); at != std::string::npos; at = saved.find("V(OUT)\n", at + 1)) ++tables;
    EXPECT_EQ(tables, c.tables) << c.sweep << "\n" << saved;
    // The first table, up to the blank line that ends it, its numbers read in milli.
    const auto rows = OutputRows(saved.substr(0, saved.find("\n\n", saved.find("V(OUT)\n"))));
    ASSERT_EQ(rows.size(), c.rows) << c.sweep << "\n" << saved;
    EXPECT_NEAR(rows.front().first, c.first * 1e-3, 1e-9) << c.sweep;
    EXPECT_NEAR(rows.back().first, c.last * 1e-3, 1e-9) << c.sweep;
  }
}

// A retrieved AC run finds its operating point and reads the saved complex
// solutions in its frequency loop: its operating point tables and its gain
// and noise tables are the saved run's.
TEST_F(EngineBatchHostTest, SavedAcRunsRetrievedGiveTheSameOutput) {
  const std::string stage =
      "Stage\nVCC 2 0 10\nV1 1 0 DC 0.7 AC 1\nR1 1 B 1k\nQ1 OUT B 0 QN\nRC 2 OUT 5k\n"
      ".MODEL QN NPN(IS=1e-15 BF=100 CJE=1p CJC=0.5p)\n.OPTIONS NUMDGT=7\n";
  for (const char* analysis : {".AC DEC 5 1k 1G\n.PRINT AC VDB(OUT) VP(OUT)\n",
                               ".AC DEC 5 10 1MEG\n.NOISE V(OUT) V1\n.PRINT NOISE ONOISE INOISE\n"}) {
    const SavedAndRetrieved run = SaveAndRetrieve(stage + analysis + ".END\n", "/A");
    EXPECT_EQ(run.retrieved, run.saved) << analysis;
    EXPECT_NE(run.saved.find("DC Operating Point"), std::string::npos) << run.saved;
  }
}

// A run of two points writes its table: a DC sweep of two values, and an AC
// run of one point over a span, which visits the span's two ends.
TEST_F(EngineBatchHostTest, ARunOfTwoPointsWritesItsTable) {
  struct Case {
    const char* analysis;
    const char* option;
    double first, last;
  };
  for (const Case c : {Case{".DC LIN V1 0 1 1\n.PRINT DC V(OUT)\n", "/D", 0, 0.5},
                       Case{".AC LIN 1 100 10k\n.PRINT AC V(OUT)\n", "/A", 0.5, 0.5}}) {
    WriteText("data/two.ckt", std::string("Two\nV1 1 0 DC 1 AC 1\nR1 1 OUT 1k\nR2 OUT 0 1k\n") + c.analysis + ".END\n");
    WriteText("data/two.bat", std::string("two.ckt ") + c.option + "\n");
    EngineBatchHost host;
    ASSERT_EQ(RunBatchFile(folder.Path("data/two.bat"), host), 0);
    const std::string output = FileText(std::string("data/two.") + (c.option + 1) + "NO");
    const auto rows = OutputRows(output);  // V(OUT) in milli
    ASSERT_GE(rows.size(), 2u) << c.analysis << output;
    EXPECT_NEAR(rows.front().second, c.first, 1e-6) << c.analysis;
    EXPECT_NEAR(rows.back().second, c.last, 1e-6) << c.analysis;
  }
}

TEST_F(EngineBatchHostTest, CircuitFilesAreNumberedAndBuilt) {
  RunCircuitFile(QUARVEL_SOURCE_DIR "/examples/divider.cir", "divider.cir");
  ExpectRunLine(FileText("data/run.DOC"), "divider.cir        /T");
}

// A drawn divider, 3 V over R1 (2k) and R2 (1k) with the label OUT between
// them: its curves name the node label, a part and a node number.
TEST_F(EngineBatchHostTest, CurvesOfACircuitFileNameItsLabelsPartsAndNodeNumbers) {
  RunCircuitFile(QUARVEL_TEST_DATA "/shell/divider_names.cir", "divider_names.cir");
  const std::string log = FileText("data/run.DOC");
  EXPECT_EQ(log.find("Error"), std::string::npos) << log;
  const std::string output = FileText("data/divider_names.TNO");
  const std::size_t heading = output.find("v(OUT)\t          T\t  I(R1)\t          T\t  V(2)\n");
  ASSERT_NE(heading, std::string::npos) << output;
  // Past the units line: time, V(OUT) in volts, time, I(R1) in mA, time, V(2).
  std::istringstream rows(output.substr(output.find('\n', output.find('\n', heading) + 1) + 1));
  int count = 0;
  std::string t1, out, t2, current, t3, node2;
  while (rows >> t1 >> out >> t2 >> current >> t3 >> node2) {
    EXPECT_NEAR(ParseNumber(out), 1.0, 1e-6);
    EXPECT_NEAR(ParseNumber(current), -1.0, 1e-6) << "(1 V - 3 V) / 2k into R1's first pin";
    EXPECT_NEAR(ParseNumber(node2), 3.0, 1e-6);
    ++count;
  }
  EXPECT_GT(count, 10) << output;
}

// A message about a part names it, with the subcircuit instance it lies in,
// and the file it was read from; a statement error names its statement.
TEST_F(EngineBatchHostTest, BatchMessagesNameTheirPartAndFile) {
  WriteText("data/clamp.ckt",
            "Clamp\nV1 A 0 1\nX1 A 0 CLAMP\n.SUBCKT CLAMP P Q\nR1 P M 1k\nD1 M Q NOPE\n.ENDS\n"
            ".DC LIN V1 0 1 0.5\n.PRINT DC V(A)\n.END\n");
  WriteText("data/open.ckt", "Open end\nV1 A 0 1\nR1 A B 1k\nC1 B C 1n\n.TRAN 1u 10u\n.PRINT TRAN V(B)\n.END\n");
  WriteText("data/typo.ckt", "Typo\nV1 A 0 1\nR1 A 0 1k\n.TRANN 1u 10u\n.END\n");
  WriteText("data/divide.ckt", "Divide\nV1 A 0 1\nR1 A 0 {1k/Z}\n.PARAM Z=0\n.TRAN 1u 10u\n.END\n");
  WriteText("data/run.bat", "clamp.ckt /D\nopen.ckt /T\ntypo.ckt /T\ndivide.ckt /T\n");
  EngineBatchHost host;
  ASSERT_EQ(RunBatchFile(folder.Path("data/run.bat"), host), 0);
  const std::string log = FileText("data/run.DOC");
  const struct {
    std::string file, lines;
  } cases[] = {
      {"clamp.ckt", "\tMissing model statement 'NOPE'.\n\tPart:\tX1.D1\n"},
      {"open.ckt", "\tNode C has no DC path to ground.\n\tPart:\tC1\n"},
      {"typo.ckt", "\tUnknown command.\n\tText:\t.TRANN\n"},
      {"divide.ckt", "\tFloating point 'division by zero'.\n\tPart:\tR1\n"},
  };
  for (const auto& c : cases) {
    const std::string path = folder.Path("data/" + c.file);
    EXPECT_NE(log.find(path + " QV7 Error\n" + c.lines + "\tFile:\t" + path + "\n"), std::string::npos)
        << c.file << "\n" << log;
  }
}

// Spellings that other simulators take and this reader does not: each is
// refused by a message that names the word, or, for a model parameter the
// model does not have, a warning that names it, and nothing else is dropped
// in silence. The level-8 model has LETA0 and WETA0 and takes them quietly.
TEST_F(EngineBatchHostTest, SpellingsTheReaderRefusesNameTheirWord) {
  const std::string divider = "V1 A 0 1\nR1 A B 1k\nR2 B 0 1k\n";
  const std::string run = ".TRAN 1u 10u\n.PRINT TRAN V(B)\n.END\n";
  const struct {
    std::string file, lines, expected;
    bool error;  // else a warning in the numeric output, or nothing
  } cases[] = {
      {"option", ".OPTION RELTOL=1E-4\n", "\tUnknown command.\n\tText:\t.OPTION\n", true},
      {"mod", "D1 B 0 MOD\n.MODEL MOD D\n", "\tIllegal use of reserved variable or symbol, 'MOD'.\n", true},
      {"and", "D1 B 0 AND\n.MODEL AND D\n", "\tIllegal use of reserved variable or symbol, 'AND'.\n", true},
      {"or", "D1 B 0 OR\n.MODEL OR D\n", "\tIllegal use of reserved variable or symbol, 'OR'.\n", true},
      {"pi", "D1 B 0 PI\n.MODEL PI D\n", "\tIllegal use of reserved variable or symbol, 'PI'.\n", true},
      {"temp", "D1 B 0 TEMP\n.MODEL TEMP D\n", "\tIllegal use of reserved variable or symbol, 'TEMP'.\n", true},
      {"time", "D1 B 0 TIME\n.MODEL TIME D\n", "\tIllegal use of reserved variable or symbol, 'TIME'.\n", true},
      {"e", "D1 B 0 E\n.MODEL E D\n", "\tIllegal use of reserved variable or symbol, 'E'.\n", true},
      {"disto", "V2 C 0 DC 1 AC 1 DISTOF1 0 DISTOF2 0\nR3 C 0 1k\n",
       "\tExtra text 'DISTOF1' found.\n\tPart:\tV2\n", true},
      {"bsim2", "M1 A B 0 0 B2 W=10u L=1u\n.MODEL B2 NMOS(LEVEL=5 LETA0=0.01 WETA0=0.02)\n",
       "\nWarning unknown parameter LETA0 in model B2.\nWarning unknown parameter WETA0 in model B2.\n", false},
      {"bsim3", "M1 A B 0 0 B3 W=10u L=1u\n.MODEL B3 NMOS(LEVEL=8 VERSION=3.3 LETA0=0.01 WETA0=0.02)\n", "", false},
  };
  std::string batch;
  for (const auto& c : cases) {
    WriteText("data/" + c.file + ".ckt", "Spelling\n" + divider + c.lines + run);
    batch += c.file + ".ckt /T\n";
  }
  WriteText("data/run.bat", batch);
  EngineBatchHost host;
  ASSERT_EQ(RunBatchFile(folder.Path("data/run.bat"), host), 0);
  const std::string log = FileText("data/run.DOC");
  for (const auto& c : cases) {
    const std::string path = folder.Path("data/" + c.file + ".ckt");
    if (c.error) {
      EXPECT_NE(log.find(path + " QV7 Error\n" + c.expected), std::string::npos) << c.file << "\n" << log;
      continue;
    }
    EXPECT_EQ(log.find(path + " QV7"), std::string::npos) << c.file << "\n" << log;
    const std::string output = FileText("data/" + c.file + ".TNO");
    EXPECT_NE(output.find("V(B)"), std::string::npos) << c.file << "\n" << output;
    if (c.expected.empty())
      EXPECT_EQ(output.find("Warning"), std::string::npos) << c.file << "\n" << output;
    else
      EXPECT_NE(output.find(c.expected), std::string::npos) << c.file << "\n" << output;
  }
}

// Models read for a run are checked: a parameter that breaks its rule stops
// the run with its message, and models that give nothing keep their defaults
// without a limit warning in the numeric output (the shipped limits admit
// every default: VAF 0 is no Early effect, a p-channel JFET's VTO is below 0).
TEST_F(EngineBatchHostTest, ModelsAreCheckedAgainstTheirRulesAndTheShippedLimits) {
  std::string commandLine;
  InitProgramFolders(commandLine, QUARVEL_PROGRAM_DIR "/quarvel");
  ASSERT_EQ(AllocModelLimits(), 0);
  ResetFolderPaths();
  SetFolderList(kDataFolders, folder.Path("data/"));
  WriteText("data/plain.ckt",
            "Defaults\nV1 A 0 1\nR1 A B 1k\nD1 B 0 DD\nQ1 B B 0 QN\nQ2 0 0 B QP\nJ1 B B 0 JN\nJ2 0 0 B JP\n"
            ".MODEL DD D\n.MODEL QN NPN\n.MODEL QP PNP\n.MODEL JN NJF\n.MODEL JP PJF\n"
            ".TRAN 1u 10u\n.PRINT TRAN V(B)\n.END\n");
  WriteText("data/bad.ckt", "Bad IS\nV1 A 0 1\nR1 A B 1k\nD1 B 0 DX\n.MODEL DX D(IS=-1)\n"
                            ".DC LIN V1 0 1 0.5\n.PRINT DC V(B)\n.END\n");
  WriteText("data/run.bat", "plain.ckt /T\nbad.ckt /D\n");
  EngineBatchHost host;
  ASSERT_EQ(RunBatchFile(folder.Path("data/run.bat"), host), 0);
  FreeModelLimits();
  const std::string log = FileText("data/run.DOC");
  EXPECT_EQ(log.find(folder.Path("data/plain.ckt") + " QV7"), std::string::npos) << log;
  const std::string output = FileText("data/plain.TNO");
  EXPECT_NE(output.find("V(B)"), std::string::npos) << output;
  EXPECT_EQ(output.find("Warning"), std::string::npos) << output;
  EXPECT_NE(log.find(folder.Path("data/bad.ckt") + " QV7 Error\n\tIS=-1 Value must be greater than zero.\n"),
            std::string::npos)
      << log;
}

}  // namespace
