/*
 * Checks the small converters that turn letter codes and texts of an older layout into the current
 * fields. Some return a value, such as a distribution number, a font or a text. Others write into
 * an AnalysisState or StepSlot passed to them, where RenameQv4SteppedPart later looks for the name
 * that ApplyQv4SteppedName stored.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "circuit/qv4_layout_fields.h"

namespace {

// The three strings and the three results belong to analysis kinds 0 to 2. A code may count for
// one kind only, or set bits of another kind: 1b under kind 0 and 1c under kind 2 together give
// 0x03 in kind 1.
TEST(Qv4LayoutFields, OptionLettersSetTheKindsBits) {
  struct Case {
    const char* name;
    std::array<std::string, 3> letters;
    std::array<int, 3> options;
  };
  const Case cases[] = {
      {"common letters per kind", {"DZ", "R", "TXY"}, {0x21, 0x02, 0x1c}},
      {"transient only letters", {"JK2b2c", "JK2b", ""}, {0xcc, 0, 0}},
      {"AC only letters", {"3b", "3b3c", "3c"}, {0, 0x30, 0}},
      {"1b and 1c of any kind go to AC", {"1b", "", "1c"}, {0, 0x03, 0}},
      {"nothing", {"", "", ""}, {0, 0, 0}},
  };
  for (const Case& row : cases) {
    AnalysisState analysis;
    ApplyQv4OptionLetters(analysis, row.letters);
    // All kinds are checked for each row, since letters given for one may end up in another.
    for (std::size_t kind = 0; kind < 3; ++kind) {
      EXPECT_EQ(analysis.kinds[kind].limits.options, row.options[kind]) << row.name << ", kind " << kind;
    }
  }
}

// B, C and D give 1, 2 and 3. A leading 1 is skipped, and whatever has no such letter gives 0.
TEST(Qv4LayoutFields, MonteCarloLetterCodes) {
  EXPECT_EQ(Qv4MonteCarloDistribution("B"), 1);
  EXPECT_EQ(Qv4MonteCarloDistribution("c"), 2) << "any case";
  EXPECT_EQ(Qv4MonteCarloDistribution("1d"), 3) << "second letter after a 1";
  EXPECT_EQ(Qv4MonteCarloDistribution("1"), 0);
  EXPECT_EQ(Qv4MonteCarloDistribution(""), 0);
  EXPECT_EQ(Qv4MonteCarloDistribution("A"), 0);
}

// The name is split at its first dot. No dot means a component's Value, one dot a model parameter,
// and two dots a component again, with the rest, R2.Value, as the parameter. An empty name or
// "none" leaves the slot without a name and not enabled. Method 1b steps logarithmically, 1a or
// nothing linearly.
TEST(Qv4LayoutFields, SteppedNames) {
  struct Case {
    const char* name;
    const char* stepped;
    const char* method;
    const char* slotName;
    const char* param;
    int flags;
  };
  const Case cases[] = {
      {"component value", "R1", "1a", "R1", "Value", kStepLinear | kStepComponent | kStepEnabled},
      {"model parameter", "Q1.BF", "1b", "Q1", "BF", kStepLog | kStepModel | kStepEnabled},
      {"component with two dots", "X1.R2.Value", "", "X1", "R2.Value",
       kStepLinear | kStepComponent | kStepEnabled},
      {"none in any case", "nOnE", "1b", "", "Value", kStepLog | kStepComponent},
      {"empty", "", "", "", "Value", kStepLinear | kStepComponent},
  };
  for (const Case& row : cases) {
    StepSlot slot;
    ApplyQv4SteppedName(slot, row.stepped, row.method);
    EXPECT_EQ(slot.name, row.slotName) << row.name;
    EXPECT_EQ(slot.param, row.param) << row.name;
    EXPECT_EQ(slot.flags, row.flags) << row.name;
  }
}

TEST(Qv4LayoutFields, GridTextFonts) {
  FontSpec defaultFont;
  defaultFont.face = 3;
  defaultFont.colour = 5;
  // Set to show that the default's style is not carried over: the results below hold only the bits
  // of the style number, 1 bold, 2 italic and 4 underline.
  defaultFont.style = kFontStrikeOut;
  const FontSpec bold = Qv4GridTextFont(1, 12, defaultFont);
  EXPECT_EQ(bold.style, kFontBold);
  EXPECT_EQ(bold.height, -14);
  EXPECT_EQ(bold.face, 3) << "the default font's face";
  EXPECT_EQ(Qv4GridTextFont(2, 10, defaultFont).style, kFontItalic);
  EXPECT_EQ(Qv4GridTextFont(4, 10, defaultFont).style, kFontUnderline);
  EXPECT_EQ(Qv4GridTextFont(7, 10, defaultFont).style, kFontBold | kFontItalic | kFontUnderline);
  EXPECT_EQ(Qv4GridTextFont(0, 5, defaultFont).height, -10) << "sizes below 8 count as 8";
}

// Pin numbers 1 to 26 become the letters A to Z; 27 has no letter, so the text stays. Carets are
// converted in a .define line but not in a plain note.
TEST(Qv4LayoutFields, GridTextTexts) {
  struct Case {
    const char* input;
    const char* expected;
  };
  const Case cases[] = {
      {".pin1", "PinA"},
      {".PIN 26", "PinZ"},
      {".pin", ".pin"},
      {".pin27", ".pin27"},
      {".pinx", ".pinx"},
      {".define gain 10^2", ".define gain 10**2"},
      {"Note 2^3", "Note 2^3"},
  };
  for (const Case& row : cases) EXPECT_EQ(Qv4GridTextText(row.input), row.expected) << row.input;
}

TEST(Qv4LayoutFields, SteppedPartFollowsItsNewName) {
  AnalysisState analysis;
  // A reference into the analysis, so it shows what the renaming below does.
  StepSlot& slot = analysis.kinds[0].stepSlots[0];
  ApplyQv4SteppedName(slot, "1", "");
  EXPECT_FALSE(RenameQv4SteppedPart(analysis, "2", "R2")) << "another part";
  EXPECT_TRUE(RenameQv4SteppedPart(analysis, "1", "R1"));
  EXPECT_EQ(slot.name, "R1");
  ApplyQv4SteppedName(slot, "1.RS", "");
  // The slot's name is "1" here too, so only its model flag keeps it from being renamed.
  EXPECT_FALSE(RenameQv4SteppedPart(analysis, "1", "R1")) << "a model parameter is not a part";
  EXPECT_EQ(slot.name, "1");
}

}  // namespace
