#include "core/message_log.h"

#include <gtest/gtest.h>

#include "core/message_context.h"
#include "core/message_sinks.h"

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

TEST(FileTextSink, AppendsToAFile) {
  const std::string path = testing::TempDir() + "quarvel-batch-log.txt";
  std::remove(path.c_str());
  {
    FileTextSink sink(path);
    ASSERT_TRUE(sink.IsOpen());
    sink.Write("AMP QV7 Error\n");
    EXPECT_EQ(sink.Close(), 0);
    EXPECT_FALSE(sink.IsOpen());
  }
  FileTextSink again(path);
  again.Write("\tmore\n");
  again.Close();
  std::FILE* file = std::fopen(path.c_str(), "r");
  ASSERT_NE(file, nullptr);
  char buffer[64] = {};
  const std::size_t read = std::fread(buffer, 1, sizeof buffer - 1, file);
  std::fclose(file);
  EXPECT_EQ(std::string(buffer, read), "AMP QV7 Error\n\tmore\n");
  std::remove(path.c_str());
  FileTextSink missingFolder("/nonexistent-folder/log.txt");
  EXPECT_FALSE(missingFolder.IsOpen());
  EXPECT_EQ(missingFolder.Close(), 16002);
}
