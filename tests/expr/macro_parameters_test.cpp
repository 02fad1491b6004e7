/*
 * Checks the steps that turn a macro call into parameter values. SplitMacroFileText cuts text such
 * as AMP(1K,2) into a MacroCall, ReadParametersStatement gathers parameters into a declaration
 * over several statements, and BindMacroParameters joins the two, with a lookup function for named
 * attributes. ParameterCountMismatch takes the finished binding, so it is called last.
 */
#include "expr/macro_parameters.h"

#include <gtest/gtest.h>

#include <map>

namespace {

TEST(MacroParameters, FileTextSplits) {
  // A comma inside nested parentheses does not split, so F(2,3) stays one argument. Empty
  // parentheses give no arguments, while a trailing comma gives an empty last one.
  const struct {
    const char* text;
    int status;
    const char* fileName;
    bool positional;
    std::vector<std::string> arguments;
  } cases[] = {
      {"AMP", 0, "AMP", false, {}},
      {"AMP(1K,2)", 0, "AMP", true, {"1K", "2"}},
      {"AMP( 1K , F(2,3) )", 0, "AMP", true, {"1K", "F(2,3)"}},
      {"AMP()", 0, "AMP", true, {}},
      {"AMP(1K,)", 0, "AMP", true, {"1K", ""}},
      {"AMP(1K", 10874, "AMP", true, {}},
      {"AMP(1K) X", 10874, "AMP", true, {}},
  };
  for (const auto& c : cases) {
    MacroCall call;
    EXPECT_EQ(SplitMacroFileText(c.text, call), c.status) << c.text;
    EXPECT_EQ(call.fileName, c.fileName) << c.text;
    EXPECT_EQ(call.positional, c.positional) << c.text;
    // A failed split still has to deliver the file name and the positional flag; only the
    // arguments are left unchecked.
    if (c.status == 0) {
      EXPECT_EQ(call.arguments, c.arguments) << c.text;
    }
  }
}

TEST(MacroParameters, DeclarationReads) {
  // One declaration takes all the statements, since accepted lists accumulate in it. The refused
  // lines and the other keyword must leave nothing behind: only R, G and C are found at the end.
  MacroParameterDeclaration declaration;
  EXPECT_EQ(ReadParametersStatement(".PARAMETERS R", declaration), 10872) << "a stray line";
  EXPECT_EQ(ReadParametersStatement(".PARAMETERS(R, G=1)", declaration), 0);
  EXPECT_EQ(ReadParametersStatement(".PARAMETERS", declaration), 0) << "accepted after a first";
  EXPECT_EQ(ReadParametersStatement(".parameters (C = 1n)", declaration), 0);
  EXPECT_EQ(ReadParametersStatement(".PARAMETERS(D", declaration), 10872) << "not closed";
  EXPECT_EQ(ReadParametersStatement(".PARAM X=1", declaration), 0) << "another keyword";
  ASSERT_EQ(declaration.parameters.size(), 3u);
  EXPECT_EQ(declaration.parameters[0].name, "R");
  EXPECT_FALSE(declaration.parameters[0].defaultValue);
  EXPECT_EQ(declaration.parameters[1].name, "G");
  EXPECT_EQ(declaration.parameters[1].defaultValue, "1");
  EXPECT_EQ(declaration.parameters[2].name, "C");
  EXPECT_EQ(declaration.parameters[2].defaultValue, "1n");
  EXPECT_EQ(declaration.text, "(R, G=1) (C = 1n)");
}

TEST(MacroParameters, BindingTakesArgumentsAttributesAndDefaults) {
  MacroParameterDeclaration declaration;
  ASSERT_EQ(ReadParametersStatement(".PARAMETERS(R, G=1)", declaration), 0);
  const struct {
    const char* fileText;
    std::map<std::string, std::string> attributes;
    int status;
    std::string r, g, missing;
    bool mismatch;
  } cases[] = {
      {"AMP(1K,2)", {}, 0, "1K", "2", "", false},
      {"AMP(1K)", {}, 0, "1K", "1", "", false},
      {"AMP(1K,)", {}, 0, "1K", "1", "", false},
      {"AMP()", {}, 10871, "", "", "R", false},
      {"AMP(,2)", {}, 10871, "", "", "R", false},
      {"AMP(1,2,3)", {}, 0, "1", "2", "", true},
      {"AMP", {{"R", "5K"}}, 0, "5K", "1", "", false},
      {"AMP", {{"R", ""}}, 10871, "", "", "R", false},
      {"AMP(1K)", {{"G", "9"}}, 0, "1K", "1", "", false},  // a list ignores the attributes
  };
  for (const auto& c : cases) {
    MacroCall call;
    ASSERT_EQ(SplitMacroFileText(c.fileText, call), 0) << c.fileText;
    // Tells an absent attribute (nullopt) from an empty one, yet an empty R, which has no default,
    // still counts as missing.
    const auto named = [&](std::string_view name) -> std::optional<std::string> {
      const auto found = c.attributes.find(std::string(name));
      if (found == c.attributes.end()) return std::nullopt;
      return found->second;
    };
    MacroParameterBinding binding;
    EXPECT_EQ(BindMacroParameters(declaration, call, named, binding), c.status) << c.fileText;
    EXPECT_EQ(binding.missing, c.missing) << c.fileText;
    if (c.status != 0) continue;
    // Stops before the indexing below if the count is off. AMP(1,2,3) also binds two values: the
    // third argument shows up only as a mismatch.
    ASSERT_EQ(binding.values.size(), 2u) << c.fileText;
    EXPECT_EQ(binding.values[0].value, c.r) << c.fileText;
    EXPECT_EQ(binding.values[1].value, c.g) << c.fileText;
    EXPECT_EQ(ParameterCountMismatch(declaration, call, binding), c.mismatch) << c.fileText;
  }
}

TEST(MacroParameters, ListWithoutDeclarationMismatches) {
  const MacroParameterDeclaration none;
  MacroCall call;
  ASSERT_EQ(SplitMacroFileText("AMP(1K)", call), 0);
  MacroParameterBinding binding;
  ASSERT_EQ(BindMacroParameters(none, call, nullptr, binding), 0);
  EXPECT_TRUE(ParameterCountMismatch(none, call, binding));
  // Reuses the call, so this split must clear the positional flag that the first one set.
  ASSERT_EQ(SplitMacroFileText("AMP", call), 0);
  EXPECT_FALSE(ParameterCountMismatch(none, call, binding)) << "named mode has no count";
}

}  // namespace
