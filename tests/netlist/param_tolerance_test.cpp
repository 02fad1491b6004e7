/*
 * Checks the three steps that read a toleranced parameter: splitting a DEV or LOT word into its
 * parts, turning the value text into a tolerance on a nominal value, and cutting one value out of
 * a statement. The keyword step hands on the index as text, and the range of that index is judged
 * only when the value is parsed. The cases are mostly tables, so a new spelling is added as a row.
 */
#include "netlist/param_tolerance.h"

#include <gtest/gtest.h>

#include "netlist/value_token.h"

namespace {

TEST(ParamValueSpec, FreshRecordHoldsNoTolerance) {
  const ParamValueSpec spec;
  EXPECT_EQ(spec.lot, 0.0);
  EXPECT_EQ(spec.dev, -1.0);
  EXPECT_EQ(spec.lotIndex, 255);
  EXPECT_EQ(spec.devIndex, 255);
  EXPECT_EQ(spec.lotDistribution, 0);
  EXPECT_EQ(spec.devDistribution, 0);
}

TEST(ParseToleranceSpec, KeywordIndexAndDistribution) {
  struct Case {
    std::string_view word;
    bool isTolerance;
    bool isLot;
    std::string_view index;
    int distribution;
    bool extra;
  } cases[] = {
      {"DEV", true, false, "", 0, false},
      {"lot", true, true, "", 0, false},
      {"DEV/GAUSS", true, false, "", 1, false},
      {"LOT/2/UNIFORM", true, true, "2", 2, false},
      {"dev/9/wcase", true, false, "9", 3, false},
      {"DEV/12", true, false, "12", 0, false},
      {"DEV/GAUS", true, false, "", 0, true},
      {"DEVX", true, false, "", 0, true},
      {"BF", false, false, "", 0, false},
      {"DE", false, false, "", 0, false},
  };
  for (const auto& c : cases) {
    const auto spec = ParseToleranceSpec(c.word);
    ASSERT_EQ(spec.has_value(), c.isTolerance) << c.word;
    if (!spec) continue;
    EXPECT_EQ(spec->isLot, c.isLot) << c.word;
    EXPECT_EQ(spec->indexText, c.index) << c.word;
    EXPECT_EQ(spec->distribution, c.distribution) << c.word;
    EXPECT_EQ(spec->extraText, c.extra) << c.word;
  }
}

TEST(ParseParamValue, AbsoluteRelativeAndIndexed) {
  ParamValueSpec spec;
  EXPECT_EQ(ParseParamValue(spec, 200, "5% ", false, "", kDistributionGauss), 0);
  // A percentage is taken of the nominal value: 5% of 200 is 10. The blank after the percent sign
  // does no harm.
  EXPECT_EQ(spec.dev, 10.0);
  EXPECT_EQ(spec.devDistribution, kDistributionGauss);
  EXPECT_EQ(ParseParamValue(spec, 200, "-3", false, "4", 0), 0);
  EXPECT_EQ(spec.dev, 3.0);  // DEV is held as an absolute value
  EXPECT_EQ(spec.devIndex, 4);
  EXPECT_EQ(ParseParamValue(spec, 200, "-3", true, "", 0), 0);
  EXPECT_EQ(spec.lot, -3.0);  // LOT as given
  EXPECT_EQ(ParseParamValue(spec, 0, "10%", true, "", 0), 0);
  // 10% of a nominal 0 is 0, which replaces the -3 stored by the call before.
  EXPECT_EQ(spec.lot, 0.0);
  EXPECT_EQ(ParseParamValue(spec, 1, "1", true, "10", 0), kToleranceIndexRange);
  EXPECT_EQ(ParseParamValue(spec, 1, "1", true, "9999999999", 0), kToleranceIndexRange);
  // The second index does not fit a 32-bit integer and must be refused like 10, not wrapped into
  // range. Neither refused call changes the stored index.
  EXPECT_EQ(spec.lotIndex, kNoToleranceIndex);
}

TEST(ScanValueToken, OneValueOfAStatement) {
  struct Case {
    std::string_view text;
    bool operators;
    std::string_view token;
  } cases[] = {
      {"1k*(2+V(1)) TC=1m", true, "1k*(2+V(1))"},
      {"-5 OFF", false, "-5"},
      {"  1E-15 BF=100", true, "1E-15"},
      {"{RVAL*2} X", false, "{RVAL*2}"},
      {"(1+2", true, "(1+2"},
      {"-2.5E+3", true, "-2.5E+3"},
      {"SQRT(4) IS=1", true, "SQRT(4)"},
      {"", true, ""},
  };
  for (const auto& c : cases) {
    std::string token;
    const std::size_t length = ScanValueToken(c.text, &token, c.operators);
    EXPECT_EQ(token, c.token) << c.text;
    // The returned length also counts the blanks skipped before the token, so the consumed text
    // ends with the token but need not equal it.
    EXPECT_EQ(c.text.substr(0, length).ends_with(c.token), true) << c.text;
  }
}

}  // namespace
