#include "core/message_text.h"

#include <gtest/gtest.h>

#include "core/message_args.h"
#include "core/message_table.h"

namespace {

class MessageTextTest : public testing::Test {
 protected:
  void TearDown() override { ClearMessageArgs(); }
};

}  // namespace

TEST(MessageTable, TextsByNumber) {
  EXPECT_EQ(FindMessageText(15002), "%EInsufficient memory.");
  EXPECT_EQ(FindMessageText(5356), "Quarvel");
  EXPECT_EQ(FindMessageText(17902), "Processing macros.");
  EXPECT_EQ(FindMessageText(15000), "");
  EXPECT_EQ(LoadText(15022), "#EFile not found '%s'.");
  EXPECT_EQ(LoadTextRaw(15022), "%EFile not found '%s'.");
  EXPECT_EQ(LoadText(15047), "Missing Quotes in %s.");
}

TEST_F(MessageTextTest, TextsAndSeverities) {
  SetMessageFileName("/w/A.CIR");
  struct Case {
    int code;
    const char* text;
    std::string_view severity;
    int codeAfter;
  } cases[] = {
      {15002, "Insufficient memory.", kSeverityError, 15002},
      {5355, "This File is not a recognizable format.", kSeverityError, 5355},
      {5356, "Quarvel", "", 5356},
      {15000, "", "", 15000},
      {16000, "", "", 16000},
      {16099999, "", "", 16099999},
      {16028, "No space left on device", kSeverityError, 16028},
      {16002, "No such file or directory /w/A.CIR", kSeverityError, 16002},
      {16013, "Permission denied /w/A.CIR", kSeverityError, 16013},
      {16024, "Too many open files /w/A.CIR", kSeverityError, 16024},
  };
  for (const Case& c : cases) {
    int code = c.code;
    std::string text;
    EXPECT_EQ(GetMessageText(text, 1371, code), c.severity) << c.code;
    EXPECT_EQ(text, c.text) << c.code;
    EXPECT_EQ(code, c.codeAfter) << c.code;
  }
}

TEST_F(MessageTextTest, FileRelatedCodesTakeAndClearThePendingArguments) {
  SetMessageFileName("/w/A.CIR");
  int code = 15007;
  std::string text;
  EXPECT_EQ(GetMessageText(text, 1371, code), kSeverityError);
  EXPECT_EQ(text, "Error in loading file /w/A.CIR.");
  EXPECT_EQ(PendingMessageArg(0), "");
  code = 15047;
  SetMessageArg("\"x.lib");
  EXPECT_EQ(GetMessageText(text, 1371, code), "");
  EXPECT_EQ(text, "Missing Quotes in \"x.lib.");
}

TEST_F(MessageTextTest, FileNamesAreNeverUsedAsFormats) {
  SetMessageFileName("/w/%s%n%d.cir");
  int code = 15022;
  MessageText message = LoadMessageText(code);
  EXPECT_EQ(message.text, "File not found '/w/%s%n%d.cir'.");
  EXPECT_TRUE(message.literal);
  code = 15002;
  EXPECT_FALSE(LoadMessageText(code).literal);
}

TEST_F(MessageTextTest, PendingTextShowsOnceWithItsCode) {
  SetPendingMessage(15022, "%s");
  EXPECT_EQ(PendingMessageCode(), 15022);
  int code = 15060;
  std::string text;
  EXPECT_EQ(GetMessageText(text, 1371, code), kSeverityError);
  EXPECT_EQ(text, "File not found '%s'.");
  EXPECT_EQ(code, 15022);
  code = 15060;
  GetMessageText(text, 1371, code);
  EXPECT_EQ(text, "");
  EXPECT_EQ(code, 0);
}

TEST_F(MessageTextTest, SetMessageArgClearsThePendingCode) {
  SetPendingMessage(15002);
  EXPECT_EQ(SetMessageArg("next.cir"), "next.cir");
  EXPECT_EQ(PendingMessageCode(), 0);
}

TEST_F(MessageTextTest, TextIsCutToTheBuffer) {
  int code = 15002;
  std::string text;
  GetMessageText(text, 6, code);
  EXPECT_EQ(text, "Insuf");
}
