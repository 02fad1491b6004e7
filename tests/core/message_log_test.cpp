#include "core/message_log.h"

#include <gtest/gtest.h>

#include "core/message_context.h"
#include "core/message_sinks.h"
#include "core/text_stream.h"
#include "tests/core/temp_folder.h"

namespace {

class SensitivityContext : public MessageContext {
 public:
  std::optional<SensitivityCase> CurrentSensitivityCase() const override { return SensitivityCase{"Q1", "BF"}; }
};

class MessageLogTest : public testing::Test {
 protected:
  void SetUp() override { SetMessageLog(&log); }
  void TearDown() override {
    SetMessageLog(nullptr);
    SetLimitsReport(nullptr);
    SetMessageContext(nullptr);
  }
  StringTextSink log;
};

}  // namespace

TEST_F(MessageLogTest, LineFormsWithAndWithoutASensitivityCase) {
  struct Case {
    const char* text;
    const char* logged;
    const char* left;
  } cases[] = {
      {"Bad value.\nPart:\tR1\nFile:\t/w/a.cir", "QV7 Error, Bad value.\nPart:\tR1\n", "Bad value.\nPart:\tR1"},
      {"Bad value.\n\nFile:\t/w/a.cir", "QV7 Error, Bad value.\n", "Bad value."},
      {"File:\tfirst\nBad %s value.\n", "QV7 Error, Bad %s value.\n", "Bad %s value."},
      {"Only text", "QV7 Error, Only text\n", "Only text"},
  };
  for (const Case& c : cases) {
    std::string text = c.text;
    StringTextSink fresh;
    SetMessageLog(&fresh);
    LogMessageToFile("QV7 Error", text);
    EXPECT_EQ(fresh.Text(), c.logged) << c.text;
    EXPECT_EQ(text, c.left) << c.text;
  }
  SetMessageLog(&log);
  SensitivityContext context;
  SetMessageContext(&context);
  std::string text = "Bad value.";
  LogMessageToFile("QV7 Warning", text);
  EXPECT_EQ(log.Text(), "Q1.BF: QV7 Warning, Bad value.\n");
}

TEST_F(MessageLogTest, LimitsReportLinesBehindTabs) {
  StringTextSink report;
  SetLimitsReport(&report);
  LogMessageLines("first\nsecond\n");
  LogMessageLines("third");
  EXPECT_EQ(report.Text(), "\tfirst\n\tsecond\n\tthird\n");
}

TEST(TextStreamSink, BatchLogAppendsToItsFile) {
  TempFolder temp;
  const std::string path = temp.Write("batch.log", "earlier run\n");
  TextStream stream;
  ASSERT_EQ(stream.OpenFileWrite(path, "a"), 0);
  TextStreamSink sink(stream);
  EXPECT_TRUE(sink.IsOpen());
  SetBatchLog(&sink);
  LogMessageToBatchFile({}, "QV7 Error", "Bad value.\nPart:\tR1");
  SetBatchLog(nullptr);
  EXPECT_EQ(stream.Close(), 0);
  EXPECT_FALSE(sink.IsOpen());
  EXPECT_EQ(TempFolder::Read(path), "earlier run\n QV7 Error\n\tBad value.\n\tPart:\tR1\n");
}

// A message whose detail rows follow an empty line (a statement error with
// only a file) is logged without the empty line.
TEST(BatchLog, DoubleLineBreaksAreCollapsed) {
  StringTextSink log;
  SetBatchLog(&log);
  LogMessageToBatchFile({}, "QV7 Error", "Missing .ENDS for .SUBCKT S.\n\nFile:\t/w/a.ckt");
  LogMessageToBatchFile({}, "QV7 Error", "Too few nodes.\n\n\nMacro File:\t/w/b.ckt\n");
  SetBatchLog(nullptr);
  EXPECT_EQ(log.Text(),
            " QV7 Error\n\tMissing .ENDS for .SUBCKT S.\n\tFile:\t/w/a.ckt\n"
            " QV7 Error\n\tToo few nodes.\n\tMacro File:\t/w/b.ckt\n");
}
