/*
 * Covers the small parsers behind a file of "key = value" lines: splitting a line or list into
 * parts, turning words and numbers into codes, and limiting numbers to a range. The splitters move
 * a cursor through the text, so their calls depend on the order. A recurring rule is that input
 * which can't be read yields a fixed value or leaves the target as it was.
 */
#include "core/key_values.h"

#include <gtest/gtest.h>

#include <climits>
#include <cfloat>
#include <string>

#include "core/key_line_split.h"
#include "core/text_to_number.h"
#include "core/version_word.h"

namespace {

TEST(VersionWordTest, ParsesAndFormats) {
  // The major number sits in the upper 16 bits and hundredths in the lower. One decimal digit
  // counts as tens, so "5.3" equals "5.30"; a third digit is dropped, so "6.123" gives 12. A major
  // number above 16 bits is cut: 70000 & 0xFFFF is 4464.
  const std::pair<std::string, int> parsed[] = {
      {"5.3", 5 << 16 | 30}, {"5.30", 5 << 16 | 30}, {"7.00", 7 << 16}, {"7.05", 7 << 16 | 5},
      {"7", 7 << 16},        {"6.123", 6 << 16 | 12}, {"", 0},           {"70000.5", (70000 & 0xFFFF) << 16 | 50},
  };
  for (const auto& [text, version] : parsed) EXPECT_EQ(ParseVersion(text), version) << text;
  EXPECT_EQ(FormatVersion(7 << 16 | 5), "7.05");
  EXPECT_EQ(FormatVersion(5 << 16 | 30), "5.30");
  EXPECT_EQ(FormatVersion(7 << 16), "7.00");
}

TEST(KeyValuesTest, WordsAndNumbers) {
  EXPECT_EQ(ParseTrue("TRUE"), 1);
  // Each of these parsers accepts just its own word, in either case; "Yes" is not true for
  // ParseTrue.
  EXPECT_EQ(ParseTrue("Yes"), 0);
  EXPECT_EQ(ParseYes("yes"), 1);
  EXPECT_EQ(ParseOn("oN"), 1);
  EXPECT_EQ(ParseOn("Off"), 0);

  // 0 to 63 stand for themselves and 74 means NONE. 70 comes out as 70 - 64 = 6, while negative
  // numbers and words give 0.
  const std::pair<std::string, int> colors[] = {{"NONE", 74}, {"none", 74}, {"74", 74}, {"-3", 0},
                                                {"70", 6},    {"63", 63},   {"64", 0},  {"x", 0}};
  for (const auto& [text, color] : colors) EXPECT_EQ(ParseColorIndex(text), color) << text;

  // Counts are limited to 1 to 20 instead of being rejected.
  const std::pair<std::string, int> counts[] = {{"0", 1}, {"25", 20}, {"5", 5}, {"20", 20}};
  for (const auto& [text, count] : counts) EXPECT_EQ(ParseSmallCount(text), count) << text;

  EXPECT_EQ(ParseSlopeName("db/decade"), 2);
  EXPECT_EQ(ParseSlopeName("steep"), 0);
  EXPECT_EQ(ParseAnalysisName("transient"), 0);
  EXPECT_EQ(ParseAnalysisName("DC"), 2);
  EXPECT_EQ(ParseAnalysisName("Noise"), -1);
  EXPECT_EQ(ParsePatternName("dashdot"), 3);
  EXPECT_EQ(ParsePatternName("Solid"), 0);
  // Starts at 2 because "Solid" is code 0 in ParsePatternName; a refused name that still wrote 0
  // would be noticed.
  int pattern = 2;
  EXPECT_FALSE(ParseLineStyle(pattern, "Solid"));
  EXPECT_EQ(pattern, 2);
}

TEST(KeyValuesTest, PlacementCountsAsSavedOnlyWithAWidth) {
  WindowPlacement placement;
  ParsePlacementValue("0,1, -1,-1, -8,-8, 10,20,300,400", placement);
  EXPECT_EQ(placement.length, WindowPlacement::kRecordLength);
  EXPECT_EQ(placement.showCommand, 1);
  EXPECT_EQ(placement.maximizedY, -8);
  EXPECT_EQ(placement.normal.bottom, 400);
  // Left and right are both 10, so the width is zero and the placement doesn't count as saved,
  // despite its height of 380.
  ParsePlacementValue("0,1, 0,0, 0,0, 10,20,10,400", placement);
  EXPECT_FALSE(placement.IsSaved());
}

TEST(KeyValuesTest, LineStyleAndFontKeepMissingParts) {
  // Just the second, fifth and last members change, to 9, 2 and 1; parts the text doesn't mention
  // keep their values.
  CurveStyle style{1, 2, 3, 0, 4, 0};
  ParseLineStyleValue("Line=9, LinePattern=dot,Rainbow=yes", style);
  EXPECT_EQ(style, (CurveStyle{1, 9, 3, 0, 2, 1}));
  FontSpec font;
  font.height = 12;
  font.colour = 5;
  ParseFontValue("FStyle=2,Color=NONE", font);
  EXPECT_EQ(font.height, 12);
  EXPECT_EQ(font.style, 2);
  EXPECT_EQ(font.colour, 74);
}

TEST(KeyLineSplitTest, KeysAndValues) {
  struct Case {
    std::string line, key, value;
  };
  // Keys are trimmed and put in upper case. Only the first equals sign separates, so the value may
  // contain more of them.
  const Case cases[] = {{"height = 12", "HEIGHT", "12"},
                        {" a=b=c ", "A", "b=c"},
                        {"\tBare\t", "BARE", ""},
                        {"Empty=", "EMPTY", ""}};
  for (const Case& c : cases) {
    std::string key, value;
    SplitKeyValue(c.line, key, value);
    EXPECT_EQ(key, c.key) << c.line;
    EXPECT_EQ(value, c.value) << c.line;
  }
}

TEST(KeyLineSplitTest, Fields) {
  std::string_view cursor = " 1, 2 ,,x";
  EXPECT_EQ(NextCommaField(cursor), "1");
  // Blanks before a field are skipped but those after it stay, and two commas in a row give an
  // empty field.
  EXPECT_EQ(NextCommaField(cursor), "2 ");
  EXPECT_EQ(NextCommaField(cursor), "");
  EXPECT_EQ(NextCommaField(cursor), "x");
  EXPECT_TRUE(cursor.empty());

  EXPECT_EQ(FindSubKeyValue("Height=12, fstyle = 3 ,Name=Arial", "FStyle"), "3");
  EXPECT_EQ(FindSubKeyValue("Height=12", "Color"), std::nullopt);

  // The byte 0xFE needs an ordinary literal between the raw ones, since raw strings don't
  // interpret escapes.
  std::string_view list = R"( "one, two" , ,"a)" "\xFE" R"(b" unquoted)";
  std::string buffer;
  NextQuotedField(buffer, list);
  EXPECT_EQ(buffer, "one, two");
  NextQuotedField(buffer, list);
  EXPECT_EQ(buffer, "");
  NextQuotedField(buffer, list);
  EXPECT_EQ(buffer, "a\r\nb");
  NextQuotedField(buffer, list);
  // An unquoted text gives an empty field and stays in the list for the caller.
  EXPECT_EQ(buffer, "");
  EXPECT_EQ(list, "unquoted");
}

TEST(KeyLineSplitTest, IndexedKeysMatchTheWholeName) {
  // The failed calls below must not touch the index, which is why it still holds 3 at the end.
  int index = -1;
  EXPECT_EQ(ParseIndexedKey("CURVE[3]", "CURVE", index), 0);
  EXPECT_EQ(index, 3);
  EXPECT_EQ(ParseIndexedKey("CURVE", "CURVE", index), -1);
  EXPECT_NE(ParseIndexedKey("CUR[4]", "CURVE", index), 0);
  // A name that is merely the beginning of the wanted one must not match.
  EXPECT_NE(ParseIndexedKey("PLOT[4]", "PLOTGROUP", index), 0);
  EXPECT_NE(ParseIndexedKey("CURVE[x]", "CURVE", index), 0);
  EXPECT_EQ(index, 3);
}

TEST(KeyLineSplitTest, LineBreaksAreStoredAsOneByte) {
  // CR LF and a lone CR each become one 0xFE, and a lone LF disappears. The literals are split
  // because "b" and "d" would otherwise be read as further hex digits.
  EXPECT_EQ(StoreLineBreaks("a\r\nb\nc\rd"), "a\xFE" "bc\xFE" "d");
  std::string text = "a\xFE" "b";
  RestoreLineBreaks(text);
  EXPECT_EQ(text, "a\r\nb");
}

TEST(TextToNumberTest, PlainConversionsNeverOverflow) {
  EXPECT_EQ(TextToInt("  -12abc"), -12);
  EXPECT_EQ(TextToInt("+7"), 7);
  EXPECT_EQ(TextToInt("x"), 0);
  EXPECT_EQ(TextToInt("99999999999"), INT_MAX);
  EXPECT_EQ(TextToInt("-99999999999"), INT_MIN);
  EXPECT_EQ(TextToDouble(" 2.5e-3V"), 2.5e-3);
  // No unit suffixes here: "1m" is 1, not a thousandth.
  EXPECT_EQ(TextToDouble("1m"), 1.0);
  EXPECT_EQ(TextToDouble("1e999"), DBL_MAX);
  EXPECT_EQ(TextToDouble("-1e999"), -DBL_MAX);
  EXPECT_EQ(TextToDouble("1e-999"), 0.0);
}

// A number outside its range takes the fallback, however far outside: the
// reader never hands on a value that arithmetic could overflow.
TEST(TextToNumberTest, RangeCheckedIntegersTakeTheirFallback) {
  struct Case {
    const char* text;
    int low, high, fallback, expected;
  };
  // Both limits belong to the range: 1 and 20 are kept, 0 and 21 take the fallback.
  const Case cases[] = {
      {"5", 1, 20, 1, 5},          {"1", 1, 20, 7, 1},       {"20", 1, 20, 7, 20},
      {"0", 1, 20, 7, 7},          {"21", 1, 20, 7, 7},      {"-2147483649", 1, 20, 7, 7},
      {"99999999999", 1, 20, 7, 7}, {"x", 1, 20, 7, 7},      {" -3 ", -5, 5, 0, -3},
      {"2147483647", 0, INT_MAX, 0, INT_MAX},
  };
  for (const Case& c : cases) EXPECT_EQ(TextToIntInRange(c.text, c.low, c.high, c.fallback), c.expected) << c.text;
  EXPECT_EQ(IntInRange(-40000, -32768, 32767, 0), 0);
  // 536870912 is 2 to the power of 29, the largest coordinate accepted; one more gives 0.
  EXPECT_EQ(TextToCoordinate("536870912"), 536870912);
  EXPECT_EQ(TextToCoordinate("536870913"), 0);
  EXPECT_EQ(TextToCoordinate("-2147483648"), 0);
}

}  // namespace
