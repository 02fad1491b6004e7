/*
 * Makes test inputs by damaging known texts. Next copies a random seed and runs one to four
 * mutations over it, drawn from a table of member pointers, so one mutation can be drawn twice and
 * later ones work on what earlier ones left. Each rewrites the string in place; those that work on
 * lines split the text with the line ends kept, change the list and join it again. All choices
 * come from the one random engine, so within one build the same seeds, random seed and order of
 * calls repeat the same inputs.
 */
#include "tools/fuzz/input_mutator.h"

#include <array>
#include <cctype>
#include <iterator>
#include <string_view>

#include "tools/fuzz/text_pieces.h"

namespace {

std::vector<std::string> SplitLines(const std::string& text) { return SplitKeepingEnds(text, "\n"); }

// The last line of a text may have no line end; without one added here, a line put after it would
// run on in the same line.
std::string WithLineEnd(std::string line) {
  if (line.empty() || line.back() != '\n') line += '\n';
  return line;
}

// In bytes, 4194304. Next cuts the text to this after each mutation, not just at the end, so the
// next one starts from a bounded text.
constexpr std::size_t kLargestInput = 4u << 20;

constexpr std::array<std::string_view, 14> kHugeNumbers = {
    "1e308", "-1e308", "1e999", "1e-320", "99999999999999999999999", "-0", "0", "1e38", "4294967296",
    "2147483648", "-2147483649", "NaN", "1e+", "1.#INF"};

// The array size must match the number of entries: a larger one would leave empty views at the
// end, and InsertKeyword calls back() on whichever entry it draws.
constexpr std::array<std::string_view, 30> kKeywords = {
    ".SUBCKT X 1 2\n", ".ENDS\n", ".INCLUDE ", ".LIB ", ".PARAM A={", ".DEFINE F(X) X*", ".MODEL M D(",
    ".TRAN 1n 1u\n", ".AC DEC 10 1 1MEG\n", ".DC V1 0 1 0.1\n", ".OPTIONS ", ".IC V(1)=", ".NODESET ", ".END\n",
    "+ ", "{", "}", "(", ")", "'", "\"", "PWL(", "TABLE(", "POLY(", "SIN(", "PULSE(", "X1 1 2 ", "B1 1 0 V=",
    ".STEP ", ".MACRO "};

}  // namespace

InputMutator::InputMutator(std::vector<std::string> seeds, std::uint64_t randomSeed)
    : seeds_(std::move(seeds)), random_(randomSeed) {
  // AnySeed indexes the list without a check, so there must be at least one entry. With no seeds
  // given, mutations start from an empty text and SeedCount returns 1.
  if (seeds_.empty()) seeds_.emplace_back();
}

std::string InputMutator::Next(const std::string& includeName) {
  static constexpr std::array<Mutation, 15> kMutations = {
      &InputMutator::FlipBytes,      &InputMutator::Truncate,        &InputMutator::DuplicateLine,
      &InputMutator::DeleteLine,     &InputMutator::SpliceLine,      &InputMutator::HugeNumber,
      &InputMutator::EmptyToken,     &InputMutator::LongToken,       &InputMutator::Unbalance,
      &InputMutator::InsertKeyword,  &InputMutator::NestExpression,  &InputMutator::NestSubcircuits,
      &InputMutator::SelfInclude,    &InputMutator::NonUtf8,         &InputMutator::LineEnds};
  includeName_ = includeName;
  std::string text = AnySeed();
  for (std::size_t n = 1 + Below(4); n > 0; --n) {
    (this->*kMutations[Below(kMutations.size())])(text);
    // Mutations of mutations grow without bound; the readers are fed no
    // more than a few megabytes.
    if (text.size() > kLargestInput) text.resize(kLargestInput);
  }
  return text;
}

void InputMutator::FlipBytes(std::string& text) {
  if (text.empty()) return;
  for (std::size_t n = 1 + Below(8); n > 0; --n) {
    const std::size_t at = Below(text.size());
    // Flips a single bit of the byte; a later round that draws the same byte and bit turns it
    // back.
    text[at] = static_cast<char>(text[at] ^ (1u << Below(8)));
  }
}

// The bound is one more than the size, so the result can be anything from empty to the unchanged
// text.
void InputMutator::Truncate(std::string& text) { text.resize(Below(text.size() + 1)); }

void InputMutator::DuplicateLine(std::string& text) {
  std::vector<std::string> lines = SplitLines(text);
  if (lines.empty()) return;
  const std::size_t at = Below(lines.size());
  const std::string line = WithLineEnd(lines[at]);
  lines[at] = WithLineEnd(lines[at]);
  // 200 copies are made one time in four, and just for lines under 20971 bytes (4194304 / 200), so
  // that the copies alone stay below the size limit.
  const bool many = line.size() < kLargestInput / 200 && Below(4) == 0;
  lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), many ? 200 : 1 + Below(3), line);
  text = JoinPieces(lines);
}

void InputMutator::DeleteLine(std::string& text) {
  std::vector<std::string> lines = SplitLines(text);
  if (lines.empty()) return;
  const std::size_t at = Below(lines.size());
  // Removes one to three lines, stopping at the end of the list: with 10 lines, at 9 and a draw of
  // 2, the end is min(10, 12) = 10 and one line goes.
  lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(at),
              lines.begin() + static_cast<std::ptrdiff_t>(std::min(lines.size(), at + 1 + Below(3))));
  text = JoinPieces(lines);
}

void InputMutator::SpliceLine(std::string& text) {
  const std::vector<std::string> donor = SplitLines(AnySeed());
  if (donor.empty()) return;
  std::vector<std::string> lines = SplitLines(text);
  const std::size_t at = Below(lines.size() + 1);
  // An insertion at the very end follows a line that may lack its line end.
  if (at > 0) lines[at - 1] = WithLineEnd(lines[at - 1]);
  lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), WithLineEnd(donor[Below(donor.size())]));
  text = JoinPieces(lines);
}

// A number of the text (a digit run with its sign, point and exponent)
// becomes a huge, tiny or malformed one.
void InputMutator::HugeNumber(std::string& text) {
  const std::string_view number = kHugeNumbers[Below(kHugeNumbers.size())];
  std::size_t digits = 0;
  for (char c : text) digits += std::isdigit(static_cast<unsigned char>(c)) != 0;
  if (digits == 0) {
    text.insert(Below(text.size() + 1), number);
    return;
  }
  // Picks by digit rather than by number, so each digit is equally likely and long numbers are hit
  // more often. In the loop, pick counts down on digits alone, because && skips the decrement for
  // other characters.
  std::size_t pick = Below(digits);
  std::size_t at = 0;
  for (; at < text.size(); ++at) {
    if (std::isdigit(static_cast<unsigned char>(text[at])) && pick-- == 0) break;
  }
  // Widens the picked digit to the left over digits and points, and to the right over letters as
  // well, so a unit suffix goes too: in "R1 a b 1.5k" with the 5 picked, "1.5k" is replaced, while
  // picking the 1 of "R1" keeps the R. A sign stops both scans.
  std::size_t begin = at, end = at;
  while (begin > 0 && (std::isdigit(static_cast<unsigned char>(text[begin - 1])) || text[begin - 1] == '.')) --begin;
  while (end < text.size() && (std::isalnum(static_cast<unsigned char>(text[end])) || text[end] == '.')) ++end;
  text.replace(begin, end - begin, number);
}

// A blank-separated token is removed, or becomes a pair of quotes.
void InputMutator::EmptyToken(std::string& text) {
  if (text.empty()) return;
  // A position inside a token, or on the blank right after it, moves back to the token's start. On
  // a blank that follows another blank the token is empty, and the replacement is a plain
  // insertion.
  std::size_t begin = Below(text.size());
  while (begin > 0 && !std::isspace(static_cast<unsigned char>(text[begin - 1]))) --begin;
  std::size_t end = begin;
  while (end < text.size() && !std::isspace(static_cast<unsigned char>(text[end]))) ++end;
  text.replace(begin, end - begin, Below(2) == 0 ? "" : "\"\"");
}

void InputMutator::LongToken(std::string& text) {
  static constexpr std::string_view kFill = "A9.(+-_*eE,'";
  const std::size_t length = 100 + Below(100000);
  std::string token(length, kFill[Below(kFill.size())]);
  text.insert(Below(text.size() + 1), token);
}

void InputMutator::Unbalance(std::string& text) {
  static constexpr std::string_view kMarks = "(){}[]\"'";
  const char mark = kMarks[Below(kMarks.size())];
  text.insert(Below(text.size() + 1), std::string(Below(5) == 0 ? 5000 : 1, mark));
}

void InputMutator::InsertKeyword(std::string& text) {
  const std::string_view word = kKeywords[Below(kKeywords.size())];
  std::vector<std::string> lines = SplitLines(text);
  const std::size_t at = Below(lines.size() + 1);
  // Entries without a line end are fragments and go in at any byte, even inside a word. Whole
  // lines do so half the time and otherwise become a line of their own.
  if (Below(2) == 0 || word.back() != '\n') {
    text.insert(Below(text.size() + 1), word);
    return;
  }
  if (at > 0) lines[at - 1] = WithLineEnd(lines[at - 1]);
  lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), std::string(word));
  text = JoinPieces(lines);
}

// An expression nested thousands of brackets deep, as a parameter or as a
// value in the text.
void InputMutator::NestExpression(std::string& text) {
  static constexpr std::array<std::string_view, 4> kOpeners = {"(", "-(", "SIN(", "{"};
  const std::string_view opener = kOpeners[Below(kOpeners.size())];
  // Brackets stay balanced here, so a reader has to follow the nesting down to the 1 in the
  // middle; the depth is 50 to 20049.
  const std::string_view closer = opener == "{" ? "}" : ")";
  const std::size_t depth = 50 + Below(20000);
  std::string nested;
  for (std::size_t i = 0; i < depth; ++i) nested += opener;
  nested += "1";
  for (std::size_t i = 0; i < depth; ++i) nested += closer;
  text.insert(Below(text.size() + 1), Below(2) == 0 ? ".PARAM DEEP=" + nested + "\n" : nested);
}

// A chain of subcircuits each calling the next, or one calling itself.
void InputMutator::NestSubcircuits(std::string& text) {
  std::string chain;
  // One time in three the depth is 1 and S0 calls itself without end. Otherwise 2 to 401
  // subcircuits form a chain whose last one has just its resistor: with depth 2, S0 calls S1 and
  // S1 calls nothing.
  const std::size_t depth = Below(3) == 0 ? 1 : 2 + Below(400);
  for (std::size_t i = 0; i < depth; ++i) {
    const std::size_t next = depth == 1 ? i : i + 1;
    chain += ".SUBCKT S" + std::to_string(i) + " A B\n";
    if (next < depth || depth == 1) chain += "X" + std::to_string(i) + " A B S" + std::to_string(next) + "\n";
    chain += "R" + std::to_string(i) + " A B 1k\n.ENDS\n";
  }
  chain += "XTOP 1 0 S0\n";
  std::vector<std::string> lines = SplitLines(text);
  // In a text that has lines the chain goes after one of them, never ahead of the first.
  const std::size_t at = lines.empty() ? 0 : 1 + Below(lines.size());
  if (at > 0) lines[at - 1] = WithLineEnd(lines[at - 1]);
  lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), chain);
  text = JoinPieces(lines);
}

void InputMutator::SelfInclude(std::string& text) {
  const std::string line = (Below(2) == 0 ? ".INCLUDE " : ".LIB ") + includeName_ + "\n";
  std::vector<std::string> lines = SplitLines(text);
  const std::size_t at = Below(lines.size() + 1);
  if (at > 0) lines[at - 1] = WithLineEnd(lines[at - 1]);
  lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), line);
  text = JoinPieces(lines);
}

void InputMutator::NonUtf8(std::string& text) {
  for (std::size_t n = 1 + Below(6); n > 0; --n) {
    // One byte in eight is a zero, which ends the text early for code that reads it as a C string;
    // the others are 0x80 to 0xFF.
    const char byte = Below(8) == 0 ? '\0' : static_cast<char>(0x80 + Below(0x80));
    text.insert(Below(text.size() + 1), 1, byte);
  }
}

// Every line end becomes a lone CR, CR LF or LF CR, or the text loses its
// last line end.
void InputMutator::LineEnds(std::string& text) {
  static constexpr std::array<std::string_view, 3> kEnds = {"\r", "\r\n", "\n\r"};
  if (Below(4) == 0) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    return;
  }
  const std::string_view end = kEnds[Below(kEnds.size())];
  std::string converted;
  for (char c : text) {
    // Only LF is replaced and a CR already there stays, so CR LF converted to CR LF becomes CR CR
    // LF.
    if (c == '\n') converted += end;
    else converted += c;
  }
  text = std::move(converted);
}
