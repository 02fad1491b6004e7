/*
 * Holds FormatText and its bounded and buffer-writing variants to printf's results where the
 * values fit the conversions, and to fixed results of their own where printf would be undefined.
 * Fixed rows go through ExpectCases, which compares texts that were already formatted when the row
 * was built. Two seeded random tests follow: one compares with snprintf, the other feeds arbitrary
 * formats and values and checks only that the call returns a text of limited size.
 */
#include "core/format_text.h"

#include "core/random_numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// The result is a finished string, so a whole list is formatted before its first comparison; a
// crash in one row therefore hides the outcome of the others.
struct FormatCase {
  const char* name;
  std::string result;
  const char* expected;
};

// A mismatch doesn't stop the loop. Failures are all reported from this one place, so the name is
// what leads back to the row.
void ExpectCases(std::initializer_list<FormatCase> cases) {
  for (const auto& c : cases) EXPECT_EQ(c.result, c.expected) << c.name;
}

// A star takes its value before the one it formats: in the star row 4 is the width for 7, 2 the
// precision for 3.14159 and 3 the width for "a". Size prefixes can be ignored because each
// argument brings its own type. 2.25 with one decimal gives 2.2, since it is an exact binary half
// and rounds to the even digit.
TEST(FormatText, ConversionsMatchPrintf) {
  ExpectCases({
      {"plain text", FormatText("no conversions"), "no conversions"},
      {"percent", FormatText("100%% sure"), "100% sure"},
      {"d", FormatText("%d|%i", -42, 7), "-42|7"},
      {"width and flags", FormatText("[%5d][%-5d][%05d][%+d][% d]", 42, 42, 42, 42, 42),
       "[   42][42   ][00042][+42][ 42]"},
      {"precision on integers", FormatText("%.3d", 7), "007"},
      {"u o x X", FormatText("%u %o %x %X %#x %#o", 300u, 8, 255, 255, 255, 8), "300 10 ff FF 0xff 010"},
      {"c", FormatText("[%c][%3c][%-3c]", 'a', 'b', 'c'), "[a][  b][c  ]"},
      {"s", FormatText("[%s][%6s][%-6s][%.2s]", "abc", "abc", "abc", "abc"), "[abc][   abc][abc   ][ab]"},
      {"std::string and view", FormatText("%s-%s", std::string("one"), std::string_view("two")), "one-two"},
      {"e E", FormatText("%e %.2E", 12345.678, 0.000123), "1.234568e+04 1.23E-04"},
      {"f", FormatText("%f %.1f %8.3f %-8.1f|", 3.14159, 2.25, 3.14159, 1.5), "3.141590 2.2    3.142 1.5     |"},
      {"g G", FormatText("%g %G %g %#g", 1e-10, 1e20, 100.0, 1.0), "1e-10 1E+20 100 1.00000"},
      {"star width and precision", FormatText("[%*d][%.*f][%-*s]", 4, 7, 2, 3.14159, 3, "a"), "[   7][3.14][a  ]"},
      {"negative star width left-justifies", FormatText("[%*d]", -4, 7), "[7   ]"},
      {"negative star precision is none", FormatText("[%.*f]", -1, 1.5), "[1.500000]"},
      {"size prefixes ignored", FormatText("%ld %lld %hd %hhd %Lf %zu %jd %td %lu %lf", 1L, 2LL, 3, 4, 5.0, std::size_t{6},
                                           7, 8, 9ul, 1.5),
       "1 2 3 4 5.000000 6 7 8 9 1.500000"},
      {"F and N prefixes", FormatText("%Fs %Ns", "far", "near"), "far near"},
      {"n consumes a value and writes nothing", FormatText("a%nb%d", 99, 5), "ab5"},
      {"bool", FormatText("%d %d", true, false), "1 0"},
      {"null text", FormatText("[%s]", static_cast<const char*>(nullptr)), "[(null)]"},
      {"nullptr", FormatText("[%s]", nullptr), "[(null)]"},
      {"unsigned long long", FormatText("%llu", 18446744073709551615ull), "18446744073709551615"},
  });
}

TEST(FormatText, PointerPrintsLikePrintf) {
  int value = 0;
  char expected[64];
  // The text of %p differs between platforms, so the expected value comes from the local printf.
  std::snprintf(expected, sizeof expected, "%p", static_cast<const void*>(&value));
  EXPECT_EQ(FormatText("%p", static_cast<const void*>(&value)), expected);
  // An int pointer without the cast must also arrive as a pointer and not turn into a bool.
  EXPECT_EQ(FormatText("%p", &value), expected);
}

// With no value left, a conversion vanishes together with its width, so "[%*d]" leaves "[]". The
// literal text around it and %% still print.
TEST(FormatText, MissingValuesPrintNothing) {
  ExpectCases({
      {"d", FormatText("a%db"), "ab"},
      {"s", FormatText("[%s|%s]", "x"), "[x|]"},
      {"star without value", FormatText("[%*d]"), "[]"},
      {"float", FormatText("%f%g%e"), ""},
      {"c and p", FormatText("%c%p"), ""},
      {"percent still prints", FormatText("%d%%"), "%"},
  });
}

// The argument's own type decides how it is read, and the conversion then adapts it. -1 fills 8
// hex digits as an int, 4 as a short and 16 as a long long. A double outside the 64-bit range
// stops at the limit, and a text gives the number it starts with, or 0.
TEST(FormatText, MismatchedValuesConvert) {
  ExpectCases({
      {"d of a double truncates", FormatText("%d %d", 3.9, -3.9), "3 -3"},
      {"d of a huge double clamps", FormatText("%d", 1e300), "9223372036854775807"},
      {"d of NaN", FormatText("%d", std::nan("")), "0"},
      {"s of an int", FormatText("%s", 42), "42"},
      {"s of a double", FormatText("%s", 0.5), "0.5"},
      {"s of a char", FormatText("%s", 'q'), "q"},
      {"g of an int", FormatText("%g %f", 3, 2), "3 2.000000"},
      {"d of a text reads its number", FormatText("%d %g", "12abc", "2.5"), "12 2.5"},
      {"d of a text without number", FormatText("%d", "abc"), "0"},
      {"x of a negative int wraps at 32 bits", FormatText("%x %u", -1, -1), "ffffffff 4294967295"},
      {"x of a negative short wraps at 16 bits", FormatText("%x", static_cast<short>(-1)), "ffff"},
      {"x of a negative long long", FormatText("%x", -1LL), "ffffffffffffffff"},
      {"d of an unsigned", FormatText("%d", 4000000000u), "4000000000"},
      {"c of an int", FormatText("%c", 65), "A"},
      {"c of a text takes its first character", FormatText("%c", "xyz"), "x"},
      {"c of zero writes nothing", FormatText("[%c]", 0), "[]"},
  });
}

// An unrecognised sequence is copied as it stands and uses up no value, so in "%y %d" the 5 is
// still there for %d.
TEST(FormatText, MalformedFormatsAreCopied) {
  ExpectCases({
      {"unknown conversion", FormatText("%y %d", 5), "%y 5"},
      {"trailing percent", FormatText("50%"), "50%"},
      {"trailing flags", FormatText("x%-5"), "x%-5"},
      {"positional is not a conversion", FormatText("%1$d", 3), "%1$d"},
  });
}

// Width and precision stop at 65535, whether they come from digits in the format or from a star
// value. The first width doesn't even fit an int, so reading its digits must not overflow.
TEST(FormatText, HugeFieldsAreLimited) {
  EXPECT_EQ(FormatText("%999999999999d", 1).size(), 65535u);
  EXPECT_EQ(FormatText("%*d", 2000000000, 1).size(), 65535u);
  // The two extra characters are the "1" and the point in front of 65535 decimals.
  EXPECT_EQ(FormatText("%.99999999f", 1.0).size(), 65535u + 2);
}

// The size counts a terminating zero, as in snprintf: 5 leaves room for "abcd". Size 0 has to give
// an empty text too, although 0 - 1 would wrap in an unsigned type.
TEST(FormatText, BoundedOutputKeepsSizeMinusOne) {
  ExpectCases({
      {"cut", FormatTextBounded(5, "%s", "abcdefgh"), "abcd"},
      {"fits", FormatTextBounded(9, "%s", "abcdefgh"), "abcdefgh"},
      {"one cuts everything", FormatTextBounded(1, "%d", 12), ""},
      {"zero", FormatTextBounded(0, "%d", 12), ""},
      {"with conversions", FormatTextBounded(6, "%d-%d", 123, 456), "123-4"},
  });
}

TEST(FormatText, FormatToBufferStaysInsideTheBuffer) {
  char buffer[8];
  std::memset(buffer, 'x', sizeof buffer);
  // The full text "abcd-12345" has ten characters. Five and the terminating zero fill the span,
  // and the result is the count stored, not the ten that snprintf would return.
  EXPECT_EQ(FormatToBuffer(std::span<char>(buffer, 6), "%s-%d", "abcd", 12345), 5u);
  EXPECT_STREQ(buffer, "abcd-");
  // The first byte after the six-byte span must keep its filler.
  EXPECT_EQ(buffer[6], 'x');
  EXPECT_EQ(FormatToBuffer(buffer, "%d", 7), 1u);
  EXPECT_STREQ(buffer, "7");
  // An empty span has no room even for the terminating zero, so the "7" from the call before
  // survives.
  EXPECT_EQ(FormatToBuffer(std::span<char>(buffer, 0), "%d", 7), 0u);
  EXPECT_STREQ(buffer, "7");
}

// Random well-typed conversions must print exactly as printf prints them.
TEST(FormatText, AgreesWithPrintfOnWellTypedConversions) {
  // A fixed seed repeats the same sequence, so a failing round can be run again.
  SeedRandomNumbers(2024);
  const std::string conversions = "dixXoufeEgGs";
  for (int i = 0; i < 3000; ++i) {
    const char conversion = conversions[RandomNumber() % conversions.size()];
    std::string spec = "%";
    // Each flag joins independently in about one round of four, which also produces combinations
    // such as "-" with "0".
    for (char flag : std::string("-+ #0"))
      if (RandomNumber() % 4 == 0) spec += flag;
    // '#' and '0' are undefined for some conversions in printf itself.
    if (std::string("dius").find(conversion) != std::string::npos) std::erase(spec, '#');
    if (conversion == 's') std::erase(spec, '0');
    if (RandomNumber() % 2) spec += std::to_string(RandomNumber() % 20);
    if (RandomNumber() % 2) spec += "." + std::to_string(RandomNumber() % 12);
    // The long long factor makes the product 64 bits wide before the subtraction, which yields
    // negative numbers as well.
    const long long integer = RandomNumber() * 100003LL - 1600000000LL;
    // The power of ten runs from -10 to 10, so %g meets values for both its fixed and its exponent
    // form.
    const double real = (RandomNumber() - 16384) * 1.0e-3 * std::pow(10.0, RandomNumber() % 21 - 10);
    char expected[256];
    std::string actual;
    switch (conversion) {
      case 'd':
      case 'i':
        // Only printf needs the "ll", because it can't see the type of a variadic argument;
        // FormatText gets the bare conversion.
        std::snprintf(expected, sizeof expected, (spec + "ll" + conversion).c_str(), integer);
        actual = FormatText(spec + conversion, integer);
        break;
      case 'x':
      case 'X':
      case 'o':
      case 'u':
        std::snprintf(expected, sizeof expected, (spec + "ll" + conversion).c_str(),
                      static_cast<unsigned long long>(integer));
        actual = FormatText(spec + conversion, static_cast<unsigned long long>(integer));
        break;
      case 's':
        std::snprintf(expected, sizeof expected, (spec + conversion).c_str(), "text value");
        actual = FormatText(spec + conversion, "text value");
        break;
      default:
        std::snprintf(expected, sizeof expected, (spec + conversion).c_str(), real);
        actual = FormatText(spec + conversion, real);
    }
    EXPECT_EQ(actual, expected) << spec + conversion;
  }
}

// Whatever a format holds, formatting stays defined (the sanitizer build checks).
TEST(FormatText, RandomFormatsAndValuesStayDefined) {
  SeedRandomNumbers(99);
  // Four percent signs make conversions frequent, and the star, dollar and digits build broken or
  // unusual ones.
  const std::string alphabet = "%%%%dsxfgcpn*.-+ #0123456789hlLzjtq$ab";
  // These are eight values of mixed types, null included, in an order unrelated to the format.
  const FormatArg values[] = {1, -7, 2.5, "text", nullptr, 'c', 0u, static_cast<const void*>(alphabet.data())};
  for (int i = 0; i < 3000; ++i) {
    std::string format;
    const int length = RandomNumber() % 16;
    for (int j = 0; j < length; ++j) format += alphabet[RandomNumber() % alphabet.size()];
    // The remainder is 0 to 8, so the span never reaches past the eight values; small counts leave
    // conversions without a value.
    const std::size_t count = RandomNumber() % 9;
    const std::string text = FormatText(format, std::span<const FormatArg>(values, count));
    // At most 15 characters hold at most seven conversions, each limited to about 65535
    // characters, so eight times 65536 can't be exceeded.
    EXPECT_LE(text.size(), 8u * 65536u) << format;
  }
}

TEST(FormatText, SpanOfValues) {
  // Ready-made values passed as a span must print as separate arguments would.
  const FormatArg args[] = {1, "two", 3.5};
  EXPECT_EQ(FormatText("%d %s %g", std::span<const FormatArg>(args)), "1 two 3.5");
}

}  // namespace
