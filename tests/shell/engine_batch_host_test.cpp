#include <gtest/gtest.h>

#include <cstdio>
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
#include "shell/batch_run.h"
#include "shell/engine_batch_host.h"
#include "shell/shell_flags.h"
#include "shell/shell_message_context.h"
#include "shell/title_macros.h"
#include "tests/shell/shell_fixture.h"

namespace {

class EngineBatchHostTest : public ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    InstallExpressionEngine();
    InstallDeviceFamilies();
    InstallShellMessageContext();
    BatchMode = kBatchNormal;
    std::filesystem::create_directories(folder.Path("data"));
    std::filesystem::copy(QUARVEL_SOURCE_DIR "/examples/rc_step.ckt", folder.Path("data/rc_step.ckt"));
    std::filesystem::copy(QUARVEL_SOURCE_DIR "/examples/rc_filter.ckt", folder.Path("data/rc_filter.ckt"));
    FixClock(0);
  }
  void TearDown() override {
    BatchMode = 0;
    SetMessageContext(nullptr);
    ShellFixture::TearDown();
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
  EXPECT_EQ(MaskRunTimes(log), std::string(golden.begin(), golden.end()));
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

TEST_F(EngineBatchHostTest, CircuitFilesAreNumberedAndBuilt) {
  std::string commandLine;
  InitProgramFolders(commandLine, QUARVEL_PROGRAM_DIR "/quarvel");
  InitBuiltinShape();
  InitNullComponent();
  LoadShapeLibraries();
  ASSERT_EQ(LoadComponentLibraries(), 0);
  ResetFolderPaths();
  SetFolderList(kDataFolders, folder.Path("data/"));
  std::filesystem::copy(QUARVEL_SOURCE_DIR "/examples/divider.cir", folder.Path("data/divider.cir"));
  WriteText("data/run.bat", "divider.cir /T\n");
  EngineBatchHost host;
  ASSERT_EQ(RunBatchFile(folder.Path("data/run.bat"), host), 0);
  ExpectRunLine(FileText("data/run.DOC"), "divider.cir        /T");
  FreeComponentFiles();
  FreeShapeLibraries();
}

}  // namespace
