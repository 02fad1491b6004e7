/*
 * The texts of the limit fields are checked on their way from defaults to numbers: empty fields
 * are filled per analysis kind, comma lists are split and evaluated as expressions, and point
 * counts are brought into range. The expression engine has to be installed first, which the
 * fixture does.
 */
#include "analysis/limit_fields.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/analysis_kind.h"
#include "expr/expression_engine.h"

namespace {

class LimitFieldsTest : public ::testing::Test {
 protected:
  LimitFieldsTest() { InstallExpressionEngine(); }
};

TEST_F(LimitFieldsTest, NewDocumentDefaults) {
  // One row per analysis kind, in the order transient, AC, DC, since the kind is used as the
  // index.
  const std::vector<std::vector<std::string>> expected = {
      {"1u", "0", "51", "27"},
      {"1E8,1Meg", "51", "27", "5", "NONE", "2"},
      {"", "", "10,0,.5", "", "51", "27", "5"},
  };
  AnalysisState state;
  for (int kind = 0; kind < kAnalysisKindCount; ++kind) {
    AnalysisLimits& limits = state.kinds[static_cast<std::size_t>(kind)].limits;
    EXPECT_TRUE(FillDefaultLimitTexts(limits, kind)) << kind;
    EXPECT_EQ(limits.texts, expected[static_cast<std::size_t>(kind)]) << kind;
    EXPECT_FALSE(FillDefaultLimitTexts(limits, kind)) << "a filled record changes no more: " << kind;
  }
}

TEST_F(LimitFieldsTest, FilledTextsAreKeptEmptyOnesFilled) {
  AnalysisLimits limits;
  limits.texts = {"5m", "", "200", ""};
  EXPECT_TRUE(FillDefaultLimitTexts(limits, kTransientAnalysis));
  EXPECT_EQ(limits.texts, (std::vector<std::string>{"5m", "0", "200", "27"}));
}

TEST_F(LimitFieldsTest, FieldNamesAndPointCountIndex) {
  EXPECT_EQ(LimitFields(kTransientAnalysis)[0].name, "Time Range");
  EXPECT_EQ(LimitFields(kAcAnalysis)[5].name, "Noise Output");
  EXPECT_EQ(LimitFields(kDcAnalysis)[6].name, "Maximum Change %");
  EXPECT_TRUE(LimitFields(kNoAnalysis).empty());
  for (int kind = 0; kind < kAnalysisKindCount; ++kind)
    EXPECT_EQ(LimitFields(kind)[static_cast<std::size_t>(LimitPointCountIndex(kind))].name, "Number of Points");
  EXPECT_EQ(LimitPointCountIndex(3), -1);
}

// The values beyond the number asked for are not compared, and count is how many texts were really
// present.
struct ParseCase {
  const char* text;
  int asked;  // 1 to 3 values
  int status;
  double first, second, third;
  int count;
};

TEST_F(LimitFieldsTest, ParseLimitNumbers) {
  // Missing or empty places give 0 and are not counted: "10" asked for three values counts 1, and
  // "10,,2" gives 10, 0 and 2 but counts 2.
  const ParseCase cases[] = {
      {"10,0,.5", 3, 0, 10, 0, 0.5, 3},
      {"10", 3, 0, 10, 0, 0, 1},
      {"1E8,1Meg", 2, 0, 1e8, 1e6, 0, 2},
      {"1E8,1Meg", 3, 0, 1e8, 1e6, 0, 2},
      {"10,,2", 3, 0, 10, 0, 2, 2},
      {"max(2,3),4", 2, 0, 3, 4, 0, 2},  // commas inside parentheses do not separate
      {"2*3", 1, 0, 6, 0, 0, 1},
      {"1K", 1, 0, 1000, 0, 0, 1},
  };
  for (const ParseCase& c : cases) {
    double a = -1, b = -1, d = -1;
    int count = -1;
    // A null pointer tells the parser that this value is not wanted.
    const int status = ParseLimitNumbers(c.text, &a, c.asked > 1 ? &b : nullptr, c.asked > 2 ? &d : nullptr, &count);
    EXPECT_EQ(status, c.status) << c.text;
    EXPECT_DOUBLE_EQ(a, c.first) << c.text;
    if (c.asked > 1) {
      EXPECT_DOUBLE_EQ(b, c.second) << c.text;
    }
    if (c.asked > 2) {
      EXPECT_DOUBLE_EQ(d, c.third) << c.text;
    }
    EXPECT_EQ(count, c.count) << c.text;
  }
}

TEST_F(LimitFieldsTest, FailuresEndTheParse) {
  double a = 0, b = 0;
  int count = -1;
  EXPECT_NE(ParseLimitNumbers("10,0", &a), 0) << "one value asked: a comma fails as an expression";
  // The values before the bad one are kept: 10 is stored and counted before the second expression
  // fails.
  EXPECT_NE(ParseLimitNumbers("10,abc(", &a, &b, nullptr, &count), 0);
  EXPECT_DOUBLE_EQ(a, 10);
  EXPECT_EQ(count, 1);
  EXPECT_NE(ParseLimitNumbers("zz(", &a, &b, nullptr, &count), 0);
  EXPECT_EQ(count, 0);
}

TEST_F(LimitFieldsTest, PointCount) {
  // Anything below 5, empty or unreadable becomes 5, so "3" gives 5 and "6" stays 6; 1e12 is held
  // at the largest int.
  const std::pair<const char*, int> cases[] = {{"abc", 5}, {"3", 5}, {"5", 5}, {"6", 6}, {"200", 200}, {"1e12", 2147483647}, {"", 5}};
  for (const auto& [text, points] : cases) EXPECT_EQ(LimitPointCount(text), points) << text;
}

}  // namespace
