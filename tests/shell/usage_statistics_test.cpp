#include <gtest/gtest.h>

#include "circuit/demo_playing.h"
#include "core/date_time.h"
#include "shell/shell_flags.h"
#include "shell/usage_statistics.h"
#include "tests/shell/shell_fixture.h"

namespace {

class UsageStatisticsTest : public ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    FixClock(0);
    ReadUsageFile();
  }
  static int Count(int command) {
    for (const UsageRow& row : UsageTable())
      if (row.command == command) return row.count;
    return -1;
  }
};

TEST_F(UsageStatisticsTest, CommandsAreFoldedAndCounted) {
  EXPECT_EQ(UsageTable().size(), 215u);
  CountCommandUse(14207);
  CountCommandUse(57618);
  CountCommandUse(17549);  // the ninth user palette has no row
  CountCommandUse(11400);
  EXPECT_EQ(Count(14200), 1);
  EXPECT_EQ(Count(57616), 1);
  EXPECT_EQ(Count(11400), 1);
  BatchMode = kBatchNormal;
  CountCommandUse(11400);
  BatchMode = 0;
  DemoPlaying = true;
  CountCommandUse(11400);
  DemoPlaying = false;
  EXPECT_EQ(Count(11400), 1);
}

TEST_F(UsageStatisticsTest, TheFileComesBack) {
  CountCommandUse(13400);
  CountCommandUse(13400);
  RecordRunStatistics(10, 0, 1);
  RecordRunStatistics(20, 4, 3);
  WriteUsageFile();
  const std::string text = FileText("use.qv7");
  EXPECT_TRUE(text.starts_with("Version=Quarvel 7.0.0\nUserName=\nCompanyName=\nCreationDate=12/19/26\n"
                               "LastDate=12/19/26\nExeDate=Sep 10 2001\n"))
      << text;
  EXPECT_NE(text.find("\nRuns=2\nMaxAnalogNode=20\nAvgAnalogNode=15\nMaxDigitalNode=4\nAvgDigitalNode=2\n"
                      "CompRuns=2\nMaxComponentLevel0=3\nAvgComponentLevel0=2\nQVRL=2\n"),
            std::string::npos)
      << text;
  ReadUsageFile();
  EXPECT_EQ(Count(13400), 2);
  EXPECT_EQ(UsageRunStatistics().maxAnalogNode, 20);
  EXPECT_EQ(UsageRunStatistics().avgAnalogNode, 15);
}

// A good netlist build counts its parts by kind and its sizes, outside
// batch runs and demos.
TEST_F(UsageStatisticsTest, ABuiltCircuitCountsItsPartsAndSizes) {
  BuildStatistics build;
  build.analogNodes = 12;
  build.digitalNodes = 3;
  build.analogParts = 5;
  build.partsByKind[2] = 4;
  CountBuiltCircuit(build);
  BatchMode = kBatchNormal;
  CountBuiltCircuit(build);
  BatchMode = 0;
  EXPECT_EQ(ComponentKindCounts()[2], 4);
  EXPECT_EQ(UsageRunStatistics().runs, 1);
  EXPECT_EQ(UsageRunStatistics().maxAnalogNode, 12);
  EXPECT_EQ(UsageRunStatistics().maxDigitalNode, 3);
  EXPECT_EQ(UsageRunStatistics().maxComponentLevel0, 5);
  WriteUsageFile();
  EXPECT_NE(FileText("use.qv7").find("COMP_Resistor=4\n"), std::string::npos);
}

TEST_F(UsageStatisticsTest, OlderAndRepeatedKeys) {
  WriteText("use.qv7", "QV5=7\nModel=3\nModel=5\nno equals sign\nCOMP_Resistor=4\nCOMP_Unknown=9\nRuns=x\n"
                       "CreationDate=01/02/99\n");
  ReadUsageFile();
  EXPECT_EQ(Count(13400), 7);
  EXPECT_EQ(Count(12913), 5);
  EXPECT_EQ(Count(17502), 0);
  EXPECT_EQ(UsageRunStatistics().runs, 0);
  WriteUsageFile();
  EXPECT_NE(FileText("use.qv7").find("CreationDate=01/02/99\n"), std::string::npos);
  EXPECT_NE(FileText("use.qv7").find("COMP_Resistor=4\n"), std::string::npos);
}

}  // namespace
