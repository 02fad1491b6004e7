/*
 * Turns the coded fields of a QV4 file into the present analysis, stepping and font settings. The
 * functions are independent of each other and keep no state: option letters go through a table
 * into option bits, the other fields are decoded by direct rules, and unknown codes fall back to a
 * default or leave the text as it is. RenameQv4SteppedPart works on the slot that
 * ApplyQv4SteppedName fills, so it needs the name and flags to be set first.
 */
#include "circuit/qv4_layout_fields.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "circuit/qv4_expressions.h"
#include "circuit/qv4_text_lines.h"
#include "core/char_classes.h"
#include "core/text_compare.h"

namespace {

// One table row: where to look for the letters and which bit they set. The row for "1b" searches
// the field of every kind but sets its bit in kind 1 alone.
struct OptionLetter {
  std::string_view letters;
  int kind;  // the kind whose field is searched, -1 every kind
  int targetKind;  // the kind whose options get the bit, -1 the searched kind
  int bit;
};

constexpr int kTransient = 0;
constexpr int kAc = 1;

constexpr OptionLetter kOptionLetters[] = {
    {"D", -1, -1, 0x01}, {"R", -1, -1, 0x02}, {"T", -1, -1, 0x04}, {"X", -1, -1, 0x08},
    {"Y", -1, -1, 0x10}, {"Z", -1, -1, 0x20}, {"J", kTransient, kTransient, 0x40},
    {"K", kTransient, kTransient, 0x80}, {"2b", kTransient, kTransient, 0x04},
    {"2c", kTransient, kTransient, 0x08}, {"3b", kAc, kAc, 0x10}, {"3c", kAc, kAc, 0x20},
    {"1b", -1, kAc, 0x01}, {"1c", -1, kAc, 0x02},
};

// Style byte bits of a QV4 grid text and the font bits they become.
constexpr std::uint8_t kQv4StyleBold = 0x01;
constexpr std::uint8_t kQv4StyleItalic = 0x02;
constexpr std::uint8_t kQv4StyleUnderline = 0x04;
constexpr int kQv4SmallestSize = 8;
// The largest size whose height, negated and less two, an int16_t still holds.
constexpr int kQv4LargestSize = INT16_MAX - 2;

}  // namespace

void ApplyQv4OptionLetters(AnalysisState& analysis, const std::array<std::string, 3>& letters) {
  for (int kind = 0; kind < 3; ++kind) {
    const std::string& field = letters[static_cast<std::size_t>(kind)];
    for (const OptionLetter& row : kOptionLetters) {
      if (row.kind != -1 && row.kind != kind) continue;
      // The letters may stand anywhere in the field, and case counts.
      if (field.find(row.letters) == std::string::npos) continue;
      const int target = row.targetKind == -1 ? kind : row.targetKind;
      // Bits are only added, so the row order does not matter and two rows may share a bit: "X"
      // and "2c" in field 0 both set 0x08 in kind 0.
      analysis.kinds[static_cast<std::size_t>(target)].limits.options |= row.bit;
    }
  }
}

int Qv4MonteCarloDistribution(std::string_view code) {
  if (code.empty()) return 0;
  // A leading "1" is skipped if something follows it: "1c" is read as C and gives 2, while "1"
  // alone gives 0.
  const char letter = code[0] == '1' && code.size() > 1 ? code[1] : code[0];
  switch (ToUpperChar(letter)) {
    case 'B': return 1;
    case 'C': return 2;
    case 'D': return 3;
    default: return 0;
  }
}

void ApplyQv4SteppedName(StepSlot& slot, std::string_view steppedName, std::string_view method) {
  // The number of dots decides the form. "A" gives name "A" and parameter "Value"; "A.B" gives "A"
  // and "B" and steps a model; "A.B.C" is cut at the first dot into "A" and "B.C" and steps a
  // component.
  const std::size_t dots = static_cast<std::size_t>(std::count(steppedName.begin(), steppedName.end(), '.'));
  const std::size_t firstDot = steppedName.find('.');
  int kindBit = kStepComponent;
  if (dots == 0) {
    slot.name = steppedName;
    slot.param = "Value";
  } else {
    slot.name = steppedName.substr(0, firstDot);
    slot.param = steppedName.substr(firstDot + 1);
    if (dots == 1) kindBit = kStepModel;
  }
  // Must come before the flags are built, as an empty name is what leaves the slot disabled.
  if (SameTextNoCase(slot.name, "None")) slot.name.clear();
  slot.flags = (method == "1b" ? kStepLog : kStepLinear) | kindBit | (slot.name.empty() ? 0 : kStepEnabled);
}

FontSpec Qv4GridTextFont(int styleByte, int size, const FontSpec& defaultFont) {
  FontSpec font = defaultFont;
  font.style = 0;
  if ((styleByte & kQv4StyleBold) != 0) font.style |= kFontBold;
  if ((styleByte & kQv4StyleItalic) != 0) font.style |= kFontItalic;
  if ((styleByte & kQv4StyleUnderline) != 0) font.style |= kFontUnderline;
  // The height is stored negative with two added to the size: 12 gives -14, and 0 is first raised
  // to 8 and gives -10.
  font.height = static_cast<std::int16_t>(-std::clamp(size, kQv4SmallestSize, kQv4LargestSize) - 2);
  return font;
}

std::string Qv4GridTextText(std::string_view text) {
  std::string result(text);
  if (StartsWithKeyword(text, ".pin")) {
    std::string_view number = text.substr(4);
    // When nothing but blanks follow, the search returns npos and min cuts it to the length,
    // leaving an empty number.
    number.remove_prefix(std::min(number.size(), number.find_first_not_of(' ')));
    // At most two digits are let through, so stoi can neither throw nor overflow.
    const bool digits = !number.empty() && number.size() <= 2 &&
                        std::all_of(number.begin(), number.end(), [](char c) { return HasCharClass(c, CC_DIGIT); });
    if (digits) {
      const int n = std::stoi(std::string(number));
      // ".pin 3" becomes "PinC", as 3 + 64 is the code of "C". Numbers outside 1 to 26 keep the
      // original text.
      if (n >= 1 && n <= 26) return std::string("Pin") + static_cast<char>(n + 64);
    }
    return result;
  }
  if (StartsWithKeyword(text, ".define")) CaretToDoubleStar(result);
  return result;
}

bool RenameQv4SteppedPart(AnalysisState& analysis, std::string_view oldName, std::string_view newName) {
  StepSlot& slot = analysis.kinds[kTransient].stepSlots[0];
  // A slot that steps a model may hold the same name but is left alone, because it does not refer
  // to the part.
  if ((slot.flags & kStepComponent) == 0 || slot.name != oldName) return false;
  slot.name = newName;
  return true;
}
