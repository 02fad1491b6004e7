#include <gtest/gtest.h>

#include "circuit/component_file.h"
#include "circuit/component_library_file.h"
#include "circuit/shape.h"
#include "circuit/shape_file.h"
#include "core/date_time.h"
#include "devices/device_families.h"
#include "expr/expression_engine.h"
#include "shell/batch_run.h"
#include "shell/engine_batch_host.h"
#include "shell/shell_flags.h"
#include "shell/shell_message_context.h"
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
    SetLocalTimeSource([] {
      std::tm t{};
      t.tm_year = 126;
      t.tm_mon = 11;
      t.tm_mday = 19;
      return t;
    });
  }
  void TearDown() override {
    BatchMode = 0;
    SetLocalTimeSource(nullptr);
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

TEST_F(EngineBatchHostTest, SavedRunsAreRetrieved) {
  WriteText("data/run.bat", "rc_step.ckt /T /S\nrc_step.ckt /T /R\n");
  EngineBatchHost host;
  ASSERT_EQ(RunBatchFile(folder.Path("data/run.bat"), host), 0);
  const std::string log = FileText("data/run.DOC");
  EXPECT_TRUE(std::filesystem::exists(folder.Path("data/rc_step_ckt.TSA"))) << log;
  EXPECT_EQ(log.find("Error"), std::string::npos) << log;
  ExpectRunLine(log, "rc_step.ckt        /T");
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
