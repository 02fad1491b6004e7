/*
 * Runs three in-place trimming functions for number text over small tables, through one helper
 * that takes the function as a pointer and trims a copy of the input.
 */
#include "core/number_text_trim.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct TrimCase {
  const char* text;
  const char* trimmed;
};

void ExpectTrims(void (*trim)(std::string&), const char* name, std::initializer_list<TrimCase> cases) {
  for (const TrimCase& c : cases) {
    std::string text = c.text;
    trim(text);
    EXPECT_EQ(text, c.trimmed) << name << " of \"" << c.text << "\"";
  }
}

// At most one leading zero of the exponent goes, and only from three digits: 005 becomes 05, but
// 05 stays.
TEST(NumberTextTrim, ExponentOnce) {
  ExpectTrims(TrimExponentOnce, "TrimExponentOnce",
              {{"1.5E+005", "1.5E05"},
               {"1.5E-005", "1.5E-05"},
               {"1.5e+123", "1.5e123"},
               {"1.5E05", "1.5E05"},
               {"4.7K", "4.7K"},
               {"1.23MEG", "1.23MEG"},
               {"1E", "1E"}});
}

TEST(NumberTextTrim, Exponent) {
  ExpectTrims(TrimExponent, "TrimExponent",
              {{"1.5E+005", "1.5E5"},
               {"1.5E-005", "1.5E-5"},
               {"1E+010", "1E10"},
               {"1E+000", "1E0"},
               {"1E-100", "1E-100"},
               {"2.5e+05", "2.5e5"},
               {"123", "123"}});
}

// Zeros at the end go only behind a decimal point, so 100 stays, and an exponent after the
// mantissa is left alone. Empty text becomes 0.
TEST(NumberTextTrim, MantissaZeros) {
  ExpectTrims(TrimMantissaZeros, "TrimMantissaZeros",
              {{"0.5", ".5"},
               {"007", "7"},
               {"0", "0"},
               {"000", "0"},
               {"1.500", "1.5"},
               {"2.000", "2"},
               {"0.0", "0"},
               {"100", "100"},
               {"1.500E+003", "1.5E+003"},
               {"0.250e-5", ".25e-5"},
               {"", "0"}});
}

}  // namespace
