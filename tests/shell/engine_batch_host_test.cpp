#include <gtest/gtest.h>

#include "circuit/component_file.h"
#include "circuit/component_library_file.h"
#include "circuit/shape.h"
#include "circuit/shape_file.h"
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

TEST_F(EngineBatchHostTest, TextCircuitsRunTheirAnalyses) {
  WriteText("data/run.bat", "rc_step.ckt /T\nrc_filter.ckt /A /D\n");
  EngineBatchHost host;
  ASSERT_EQ(RunBatchFile(folder.Path("data/run.bat"), host), 0);
  const std::string log = FileText("data/run.DOC");
  ExpectRunLine(log, "rc_step.ckt        /T");
  ExpectRunLine(log, "rc_filter.ckt      /A");
  EXPECT_NE(log.find("rc_filter.ckt      /D"), std::string::npos) << log;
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
