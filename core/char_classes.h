#pragma once
// The program-wide character classes: one set of class bits for each of the 256
// byte values, and the upper- and lower-case maps. Only ASCII letters change
// case; bytes 128-255 map to themselves and carry no class bits. White space
// everywhere means CC_SPACE; a blank is the character 32 alone.
//
// Byte 0 stands for the end of a text. It belongs to the three delimiter sets
// (CC_LIST_DELIM, CC_VALUE_DELIM, CC_EXPR_DELIM), so a scan that stops at the
// first delimiter also stops at the end; ClassAt gives its bits at the end of a
// string_view.
//
// The tables are built at compile time, so they are ready before anything runs.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

using CharClassBits = std::uint32_t;

constexpr CharClassBits CC_WORD = 0x1;            // letters, digits and _ $ / - + * %
constexpr CharClassBits CC_IDENT = 0x2;           // letters, digits and _
constexpr CharClassBits CC_IDENT_START = 0x4;     // letters and _
constexpr CharClassBits CC_WORD_DOT = 0x8;        // CC_WORD and the point
constexpr CharClassBits CC_NUMBER_E = 0x10;       // digits, + - . e E
constexpr CharClassBits CC_END_OR_OPEN = 0x20;    // white space, the end, (
constexpr CharClassBits CC_NUMBER = 0x40;         // digits, + - .
constexpr CharClassBits CC_SEPARATOR = 0x80;      // blank , = ( ) " { } |
constexpr CharClassBits CC_ALNUM = 0x100;         // letters and digits
// 0x200 is given to no character.
constexpr CharClassBits CC_DOT = 0x400;           // .
constexpr CharClassBits CC_DIGIT = 0x800;         // 0-9
constexpr CharClassBits CC_OPERATOR = 0x1000;     // * / + - ~ & ^ |
constexpr CharClassBits CC_RELATION = 0x2000;     // < > = !
constexpr CharClassBits CC_LOGIC_STATE = 0x4000;  // 0 1 R F X
constexpr CharClassBits CC_CLOSE_PAREN = 0x8000;  // )
constexpr CharClassBits CC_LIST_DELIM = 0x10000;  // , = ( ) [ ] < > and the end
constexpr CharClassBits CC_VALUE_DELIM = 0x20000; // , = ( ) [ ] < > % blank and the end
constexpr CharClassBits CC_SPACE = 0x40000;       // tab, LF, VT, FF, CR and blank
constexpr CharClassBits CC_TERMINATOR = 0x80000;  // the end
constexpr CharClassBits CC_HEX = 0x100000;        // 0-9 a-f A-F
constexpr CharClassBits CC_OPEN_PAREN = 0x200000; // (
constexpr CharClassBits CC_EQUALS = 0x400000;     // =
constexpr CharClassBits CC_LOWER = 0x800000;      // a-z
constexpr CharClassBits CC_UPPER = 0x1000000;     // A-Z
constexpr CharClassBits CC_PRINTABLE = 0x2000000; // 32-126
constexpr CharClassBits CC_EXPR_DELIM = 0x4000000;  // blank , = ( ) [ ] < > ^ ~ * / + - ' ! | & and the end
constexpr CharClassBits CC_BLANK = 0x8000000;       // blank
constexpr CharClassBits CC_COMMA = 0x10000000;      // ,
constexpr CharClassBits CC_OPEN_BRACE = 0x20000000; // {
constexpr CharClassBits CC_CLOSE_BRACE = 0x40000000; // }
constexpr CharClassBits CC_OCTAL = 0x80000000;       // 0-7

namespace char_classes_detail {

struct ClassRow {
  CharClassBits bits;
  std::string_view characters;  // listed characters; ranges are added below
};

constexpr bool IsUpper(int c) { return c >= 'A' && c <= 'Z'; }
constexpr bool IsLower(int c) { return c >= 'a' && c <= 'z'; }
constexpr bool IsDigit(int c) { return c >= '0' && c <= '9'; }
constexpr bool IsLetter(int c) { return IsUpper(c) || IsLower(c); }

// Bits given by the kind of character: letters, digits, white space, ranges.
constexpr CharClassBits RangeBits(int c) {
  CharClassBits bits = 0;
  if (IsLetter(c)) bits |= CC_WORD | CC_IDENT | CC_IDENT_START | CC_WORD_DOT | CC_ALNUM;
  if (IsDigit(c)) bits |= CC_WORD | CC_IDENT | CC_WORD_DOT | CC_NUMBER_E | CC_NUMBER | CC_ALNUM | CC_DIGIT | CC_HEX;
  if (IsLower(c)) bits |= CC_LOWER;
  if (IsUpper(c)) bits |= CC_UPPER;
  if ((c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')) bits |= CC_HEX;
  if (c >= '0' && c <= '7') bits |= CC_OCTAL;
  if ((c >= 9 && c <= 13) || c == ' ') bits |= CC_SPACE | CC_END_OR_OPEN;
  if (c >= 32 && c <= 126) bits |= CC_PRINTABLE;
  if (c == 0) bits |= CC_END_OR_OPEN | CC_LIST_DELIM | CC_VALUE_DELIM | CC_TERMINATOR | CC_EXPR_DELIM;
  return bits;
}

// Bits given to listed punctuation characters.
constexpr ClassRow kClassRows[] = {
    {CC_WORD | CC_WORD_DOT, "_$/-+*%"},
    {CC_IDENT, "_"},
    {CC_IDENT_START, "_"},
    {CC_WORD_DOT, "."},
    {CC_NUMBER_E, "+-.eE"},
    {CC_END_OR_OPEN, "("},
    {CC_NUMBER, "+-."},
    {CC_SEPARATOR, " ,=()\"{}|"},
    {CC_DOT, "."},
    {CC_OPERATOR, "*/+-~&^|"},
    {CC_RELATION, "<>=!"},
    {CC_LOGIC_STATE, "01RFX"},
    {CC_CLOSE_PAREN, ")"},
    {CC_LIST_DELIM, ",=()[]<>"},
    {CC_VALUE_DELIM, ",=()[]<>% "},
    {CC_OPEN_PAREN, "("},
    {CC_EQUALS, "="},
    {CC_EXPR_DELIM, " ,=()[]<>^~*/+-='!|&"},
    {CC_BLANK, " "},
    {CC_COMMA, ","},
    {CC_OPEN_BRACE, "{"},
    {CC_CLOSE_BRACE, "}"},
};

constexpr std::array<CharClassBits, 256> BuildClassTable() {
  std::array<CharClassBits, 256> table{};
  for (int c = 0; c < 256; ++c) table[static_cast<std::size_t>(c)] = RangeBits(c);
  for (const ClassRow& row : kClassRows)
    for (char c : row.characters) table[static_cast<unsigned char>(c)] |= row.bits;
  return table;
}

constexpr std::array<unsigned char, 256> BuildCaseMap(bool upper) {
  std::array<unsigned char, 256> map{};
  for (int c = 0; c < 256; ++c) {
    int mapped = c;
    if (upper && IsLower(c)) mapped = c - 'a' + 'A';
    if (!upper && IsUpper(c)) mapped = c - 'A' + 'a';
    map[static_cast<std::size_t>(c)] = static_cast<unsigned char>(mapped);
  }
  return map;
}

}  // namespace char_classes_detail

inline constexpr std::array<CharClassBits, 256> CharClassTable = char_classes_detail::BuildClassTable();
inline constexpr std::array<unsigned char, 256> UpperCaseMap = char_classes_detail::BuildCaseMap(true);
inline constexpr std::array<unsigned char, 256> LowerCaseMap = char_classes_detail::BuildCaseMap(false);

constexpr CharClassBits CharClass(char c) { return CharClassTable[static_cast<unsigned char>(c)]; }
constexpr bool HasCharClass(char c, CharClassBits bits) { return (CharClass(c) & bits) != 0; }
// The bits at a position of a text; the end of the text reads as byte 0.
constexpr CharClassBits ClassAt(std::string_view text, std::size_t pos) {
  return pos < text.size() ? CharClass(text[pos]) : CharClassTable[0];
}
constexpr char ToUpperChar(char c) { return static_cast<char>(UpperCaseMap[static_cast<unsigned char>(c)]); }
constexpr char ToLowerChar(char c) { return static_cast<char>(LowerCaseMap[static_cast<unsigned char>(c)]); }
