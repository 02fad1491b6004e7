/*
 * Pins down the character class table by sampling: for each class bit, some characters that must
 * have it and some that must not. Further tests cover the whole byte range, the class reported at
 * the end of a text and the upper and lower case maps. The scanners depend on these classes, so a
 * changed bit here changes how text is split.
 */
#include "core/char_classes.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct ClassCase {
  const char* name;
  CharClassBits bit;
  std::string members;
  std::string nonMembers;
};

TEST(CharClasses, EachBitHoldsItsCharacters) {
  // Rows that include the zero byte append it to a std::string, since a plain literal would be cut
  // at its first zero. The non-members are mostly near misses, such as '%' for CC_EXPR_DELIM,
  // which CC_VALUE_DELIM does hold.
  const ClassCase cases[] = {
      {"CC_WORD", CC_WORD, "aZ9_$/-+*%", ".,( \t#"},
      {"CC_IDENT", CC_IDENT, "aZ09_", "$.-+ "},
      {"CC_IDENT_START", CC_IDENT_START, "aZ_", "0$. "},
      {"CC_WORD_DOT", CC_WORD_DOT, "aZ9_$/-+*%.", ",( ="},
      {"CC_NUMBER_E", CC_NUMBER_E, "09+-.eE", "dfx "},
      {"CC_END_OR_OPEN", CC_END_OR_OPEN, std::string("\t\n\v\f\r (") + '\0', ")a,"},
      {"CC_NUMBER", CC_NUMBER, "09+-.", "eE "},
      {"CC_SEPARATOR", CC_SEPARATOR, " ,=()\"{}|", "\t[]<>;"},
      {"CC_ALNUM", CC_ALNUM, "azAZ09", "_$."},
      {"CC_DOT", CC_DOT, ".", ",0"},
      {"CC_DIGIT", CC_DIGIT, "0123456789", "aA."},
      {"CC_OPERATOR", CC_OPERATOR, "*/+-~&^|", "=<!%"},
      {"CC_RELATION", CC_RELATION, "<>=!", "+|"},
      {"CC_LOGIC_STATE", CC_LOGIC_STATE, "01RFX", "2rfxZ"},
      {"CC_CLOSE_PAREN", CC_CLOSE_PAREN, ")", "(]"},
      {"CC_LIST_DELIM", CC_LIST_DELIM, std::string(",=()[]<>") + '\0', " %{}"},
      {"CC_VALUE_DELIM", CC_VALUE_DELIM, std::string(",=()[]<>% ") + '\0', "\t{}a"},
      {"CC_SPACE", CC_SPACE, "\t\n\v\f\r ", std::string("\b_") + '\0'},
      {"CC_TERMINATOR", CC_TERMINATOR, std::string(1, '\0'), " \n"},
      {"CC_HEX", CC_HEX, "09afAF", "gG."},
      {"CC_OPEN_PAREN", CC_OPEN_PAREN, "(", ")["},
      {"CC_EQUALS", CC_EQUALS, "=", "!<"},
      {"CC_LOWER", CC_LOWER, "az", "AZ0"},
      {"CC_UPPER", CC_UPPER, "AZ", "az0"},
      {"CC_PRINTABLE", CC_PRINTABLE, " ~a0", std::string("\t\x7f") + '\0'},
      {"CC_EXPR_DELIM", CC_EXPR_DELIM, std::string(" ,=()[]<>^~*/+-'!|&") + '\0', "{}%\t."},
      {"CC_BLANK", CC_BLANK, " ", "\t"},
      {"CC_COMMA", CC_COMMA, ",", ";"},
      {"CC_OPEN_BRACE", CC_OPEN_BRACE, "{", "}("},
      {"CC_CLOSE_BRACE", CC_CLOSE_BRACE, "}", "{)"},
      {"CC_OCTAL", CC_OCTAL, "07", "89"},
  };
  for (const auto& c : cases) {
    // The byte is printed as a number because zero and control characters would not be readable in
    // a failure message.
    for (char m : c.members) EXPECT_TRUE(HasCharClass(m, c.bit)) << c.name << " should hold byte " << int(m);
    for (char n : c.nonMembers) EXPECT_FALSE(HasCharClass(n, c.bit)) << c.name << " should not hold byte " << int(n);
  }
}

TEST(CharClasses, NoCharacterHasBit0x200AndHighBytesHaveNoBits) {
  for (int c = 0; c < 256; ++c) EXPECT_EQ(CharClassTable[c] & 0x200u, 0u) << c;
  for (int c = 128; c < 256; ++c) EXPECT_EQ(CharClassTable[c], 0u) << c;
}

// Index 2 is just past "ab", where ClassAt reports the classes of a zero byte. A scan for a
// delimiter therefore stops there without a separate length check, but a scan over spaces does not
// run on.
TEST(CharClasses, TheEndOfATextIsADelimiter) {
  const std::string_view text = "ab";
  for (CharClassBits bit : {CC_LIST_DELIM, CC_VALUE_DELIM, CC_EXPR_DELIM, CC_TERMINATOR, CC_END_OR_OPEN})
    EXPECT_NE(ClassAt(text, 2) & bit, 0u) << bit;
  EXPECT_EQ(ClassAt(text, 2) & CC_SPACE, 0u);
  EXPECT_EQ(ClassAt(text, 0), CharClass('a'));
}

// '_' and '@' lie right beside the letter ranges, so they catch a map whose range is one character
// too wide or that shifts by 32 blindly.
TEST(CharClasses, CaseMapsChangeOnlyAsciiLetters) {
  EXPECT_EQ(ToUpperChar('a'), 'A');
  EXPECT_EQ(ToUpperChar('z'), 'Z');
  EXPECT_EQ(ToUpperChar('A'), 'A');
  EXPECT_EQ(ToLowerChar('Q'), 'q');
  EXPECT_EQ(ToUpperChar('_'), '_');
  EXPECT_EQ(ToLowerChar('@'), '@');
  for (int c = 128; c < 256; ++c) {
    EXPECT_EQ(UpperCaseMap[c], c);
    EXPECT_EQ(LowerCaseMap[c], c);
  }
}

}  // namespace
