/*
 * Enters defines, functions and parameters at numbered scope levels, then expands texts against
 * them and compares the upper-cased result. The fake circuit of the fixture supplies scopes, part
 * attributes and saved values. A failed expansion returns 15055 and leaves one message in the
 * dialog, whose code tells the cause. The last tests cover the passes that run over a finished
 * table: one expands the stored values, the other computes their numbers.
 */
#include <gtest/gtest.h>

#include "expr/define_table.h"
#include "expr/define_tokenizer.h"
#include "expr/statement_keyword.h"
#include "fake_define_circuit.h"

namespace {

class DefineExpansionTest : public DefineTest {
 protected:
  void Define(const char* statement, int level = 1, int keyword = kKeywordDefine) {
    ASSERT_EQ(circuit.table.ParseDefine(statement, level, nullptr, 1, keyword), 0) << statement;
  }
  void AddParam(const char* name, const char* value, int level) {
    ASSERT_EQ(circuit.table.Add(name, std::nullopt, value, level, nullptr, define_source::kSpiceParam,
                                define_braced::kInBraces, std::nullopt),
              0);
  }
  std::string Expanded(std::string_view text, int level = 1, bool insideBraces = false) {
    // The old content shows that Expand replaces the output and does not append to it.
    std::string out = "old text";
    EXPECT_EQ(circuit.table.Expand(out, level, text, insideBraces), 0) << text;
    return out;
  }
};

struct ExpansionCase {
  const char* text;
  const char* expected;
};

TEST_F(DefineExpansionTest, PlainAndFunctionDefines) {
  Define(".define R1VAL 1k");
  Define(".define F(A,B) A*B+1");
  Define(".define G() 5");
  Define(".define TWICE(x) 2*x");
  Define(".define A B+1");
  Define(".define B 2");
  // Arguments and values go in without parentheses, so precedence can change: A*A becomes 2+1*2+1,
  // which is 5 and not 9. The value of A is itself expanded, from B+1 to 2+1.
  const ExpansionCase cases[] = {
      {"r1val*2", "1K*2"},
      {"XR1VAL", "XR1VAL"},          // whole tokens only
      {"V(R1VAL)", "V(R1VAL)"},      // circuit-quantity calls stay
      {"V (R1VAL)+I(R1VAL,2)", "V (R1VAL)+I(R1VAL,2)"},
      {"SIN(R1VAL)", "SIN(1K)"},
      {"1e3", "1E3"},
      {"R1VAL/R1VAL", "1K/1K"},
      {"F(2, X+1)", "2*X+1+1"},  // a .DEFINE inserts its arguments as written
      {"F(R1VAL,G())", "1K*5+1"},
      {"TWICE (TWICE(3))", "2*2*3"},
      {"A*A", "2+1*2+1"},
      {"{R1VAL}", "{1K}"},
      {"V(1)\n+R1VAL", "V(1) +1K"},
  };
  for (const ExpansionCase& c : cases) EXPECT_EQ(Expanded(c.text), c.expected) << c.text;
}

TEST_F(DefineExpansionTest, FuncArgumentsAreParenthesised) {
  Define(".func F(A,B) A*B+1", 1, kKeywordFunc);
  Define(".func SQ(X) X*X", 1, kKeywordFunc);
  // Parentheses are added only where an argument is more than a single name or number: X+1 gets
  // them, but 2, R_2 and 1.5K go in bare.
  const ExpansionCase cases[] = {
      {"{F(2, X+1)}", "{2*(X+1)+1}"},
      {"{SQ(1-Y)}", "{(1-Y)*(1-Y)}"},
      {"{SQ(R_2)+SQ(1.5K)}", "{R_2*R_2+1.5K*1.5K}"},
      {"F(2, X+1)", "F(2, X+1)"},  // a .FUNC outside braces is not replaced
  };
  for (const ExpansionCase& c : cases) EXPECT_EQ(Expanded(c.text), c.expected) << c.text;
}

TEST_F(DefineExpansionTest, ParamsOnlyInsideBraces) {
  AddParam("P", "2", 1);
  EXPECT_EQ(Expanded("{P*2}"), "{2*2}");
  EXPECT_EQ(Expanded("P*2"), "P*2");
  // The last argument says that the text already stands inside braces, so P is replaced without
  // any in the text.
  EXPECT_EQ(Expanded("P*2", 1, true), "2*2");
  EXPECT_EQ(Expanded("{P}+P+{{P}}"), "{2}+P+{{2}}");
  EXPECT_EQ(Expanded("{P}", 4), "{2}") << "a circuit's .PARAM is global, seen from every scope";
}

TEST_F(DefineExpansionTest, BracesOnlyMode) {
  Define(".define R1VAL 1k");
  circuit.table.SetBracesOnly(true);
  EXPECT_EQ(Expanded("R1VAL+{R1VAL}"), "R1VAL+{1K}");
  circuit.table.SetBracesOnly(false);
  EXPECT_EQ(Expanded("R1VAL+{R1VAL}"), "1K+{1K}");
}

TEST_F(DefineExpansionTest, ScopeLibrariesAreLoadedForBracedNames) {
  AddParam("P", "2", 3);
  // Without braces a parameter is not looked up, so nothing is loaded either.
  EXPECT_EQ(Expanded("P", 3), "P");
  EXPECT_TRUE(circuit.librariesLoaded.empty());
  EXPECT_EQ(Expanded("{P}", 3), "{2}");
  EXPECT_EQ(circuit.librariesLoaded, std::vector<int>{3});
}

TEST_F(DefineExpansionTest, LookupOrderOfScopes) {
  Define(".define W global", 0);
  Define(".define W scope2", 2);
  Define(".define Q global", 0);
  Define(".define M macro", 2);
  // Level 2 sees its own W first. Levels 1 and 3 have none and fall back to level 0, not to the W
  // of level 2.
  EXPECT_EQ(Expanded("W", 2), "SCOPE2");
  EXPECT_EQ(Expanded("W", 3), "GLOBAL");
  EXPECT_EQ(Expanded("W", 1), "GLOBAL");
  // A subcircuit parameter of the instance keeps the global name away.
  circuit.instanceAttributes.insert({3, "$Param Q"});
  EXPECT_EQ(Expanded("Q", 3), "Q");
  EXPECT_EQ(Expanded("Q", 4), "GLOBAL");
  // A subcircuit instance inside a macro read from the same file sees the
  // macro's names; from another file it does not.
  circuit.scopes[2] = {kMacroScopeKind, "X1", "/lib/amp.mac", 1};
  // The path differs from that of scope 2 only in case and still counts as the same file.
  circuit.scopes[4] = {kSubcircuitScopeKind, "X1.XS", "/LIB/AMP.MAC", 2};
  circuit.scopes[5] = {kSubcircuitScopeKind, "X1.XT", "/lib/other.lib", 2};
  EXPECT_EQ(Expanded("M", 4), "MACRO");
  EXPECT_EQ(Expanded("M", 5), "M");
}

TEST_F(DefineExpansionTest, UsedEntriesAreMarked) {
  Define(".define R1VAL 1k");
  Define(".define OTHER 2");
  Expanded("R1VAL");
  EXPECT_TRUE(circuit.table.Find("R1VAL", 1)->used);
  EXPECT_FALSE(circuit.table.Find("OTHER", 1)->used);
}

TEST_F(DefineExpansionTest, PlainTokenModeKeepsSlashNames) {
  Define(".define A 1");
  // In full mode the slash ends a name; in plain mode A/B is one token.
  EXPECT_EQ(Expanded("A/B"), "1/B");
  SetDefineTokenMode(DefineTokenMode::kPlain);
  const std::string plain = Expanded("A/B");
  // The mode is not part of the table, so it is restored before the comparison, for the tests that
  // follow.
  SetDefineTokenMode(DefineTokenMode::kFull);
  EXPECT_EQ(plain, "A/B");
}

TEST_F(DefineExpansionTest, ExpandsInPlace) {
  Define(".define R1VAL 1k");
  std::string text = "r1val+x";
  // The input view points into the output string, so the result must not be written there until
  // the input has been read.
  EXPECT_EQ(circuit.table.Expand(text, 1, text, false), 0);
  EXPECT_EQ(text, "1K+X");
}

TEST_F(DefineExpansionTest, TextWithoutNamesIsCopied) {
  DefineTable empty;
  empty.Init(nullptr);
  std::string out;
  EXPECT_EQ(empty.Expand(out, 1, "r1val*2", false), 0);
  EXPECT_EQ(out, "R1VAL*2");
  EXPECT_EQ(empty.Expand(out, 1, "{x}", false), 0);
  EXPECT_EQ(out, "{X}");
}

struct ExpansionErrorCase {
  const char* text;
  int code;
  const char* message;
};

TEST_F(DefineExpansionTest, Errors) {
  Define(".define F(A,B) A*B+1");
  Define(".define LOOPA LOOPB");
  Define(".define LOOPB LOOPA");
  // LOOPA and LOOPB name each other; the expansion gives up with 10881 instead of running on for
  // ever.
  const ExpansionErrorCase cases[] = {
      {"LOOPA", 10881, "'.Define' too complex."},
      {"F+1", 10880, "Expecting '(' to follow 'F'."},
      {"F(1)", 10884, "Parameter count mismatch."},
      {"F(1,2,3)", 10884, "Parameter count mismatch."},
      {"F(1,2", 11900, "Expecting ')'."},
  };
  for (const ExpansionErrorCase& c : cases) {
    // A dialog of its own for each case lets the count of one message hold.
    CapturingMessageDialog fresh;
    SetMessageDialog(&fresh);
    std::string out;
    EXPECT_EQ(circuit.table.Expand(out, 1, c.text, false), 15055) << c.text;
    ASSERT_EQ(fresh.Messages().size(), 1u) << c.text;
    EXPECT_EQ(fresh.Last().code, c.code) << c.text;
    EXPECT_EQ(fresh.Last().workText, c.message) << c.text;
  }
  // The last case's dialog no longer exists, so the fixture's one is put back.
  SetMessageDialog(&dialog);
}

TEST_F(DefineExpansionTest, ErrorNamesTheDefineAndItsFiles) {
  Define(".define F(A,B) A*B+1", 0);
  circuit.scopes[0] = {kSubcircuitScopeKind, "'QVRLINC'", "/prog/QVRL.INC", -1};
  circuit.scopes[1] = {kMacroScopeKind, "", "/w/amp.cir", -1};
  std::string out;
  EXPECT_EQ(circuit.table.Expand(out, 1, "f(1)", false), 15055);
  ASSERT_EQ(dialog.Messages().size(), 1u);
  // The define sits at level 0 and the text at level 1, so both files are listed. The expanded
  // text appears as written, in lower case.
  const std::vector<DetailRow> expected = {{"Define:", "F(A,B)"},
                                           {"Taken From:", "/prog/QVRL.INC"},
                                           {"Expanding:", "f(1)"},
                                           {"Used in File:", "/w/amp.cir"}};
  ASSERT_EQ(dialog.Last().rows.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(dialog.Last().rows[i].label, expected[i].label);
    EXPECT_EQ(dialog.Last().rows[i].value, expected[i].value);
  }
}

TEST_F(DefineExpansionTest, ErrorAtTheSameLevelNamesOneFile) {
  Define(".define F(A,B) A*B+1");
  std::string out;
  EXPECT_EQ(circuit.table.Expand(out, 1, "F(1)", false), 15055);
  ASSERT_EQ(dialog.Last().rows.size(), 3u);
  EXPECT_EQ(dialog.Last().rows[1].label, "File:");
  EXPECT_EQ(dialog.Last().rows[1].value, "AMP.CIR") << "the document title without a scope table";
}

TEST_F(DefineExpansionTest, ExpandingAnEntrysOwnValueIsRecursive) {
  Define(".define X X+1");
  DefineEntry* entry = circuit.table.Find("X", 1);
  std::string out;
  // The text is the stored value of X itself, so replacing X would put it inside itself. That has
  // its own code, 10883, apart from the 10881 for a loop through other entries.
  EXPECT_EQ(circuit.table.Expand(out, 1, *entry->value, false), 15055);
  ExpectOneMessage(10883, "'.Define' is recursive.", "X");
}

TEST_F(DefineExpansionTest, PartAttributesAtThePartsLevel) {
  // Only two distinct addresses are needed, as keys of the fake's maps; the test itself never
  // reads through the pointers.
  alignas(8) static const char parts[2] = {};
  const auto* r1 = reinterpret_cast<const CircuitObject*>(&parts[0]);
  const auto* r2 = reinterpret_cast<const CircuitObject*>(&parts[1]);
  constexpr int kValue = 2;
  Define(".define RV 1k");
  Define(".define RV 2k", 3);
  Define(".define F(A,B) A*B+1");
  circuit.scopes[3] = {kMacroScopeKind, "X1", "/lib/amp.mac", 1};
  circuit.attributes[{r1, 1}] = "r1";
  circuit.attributes[{r1, kValue}] = "rv*2";
  circuit.attributes[{r2, kValue}] = "F(1)";
  circuit.partLevels[r1] = 3;
  int error = 0;
  // r1 is at level 3, so RV is 2k there and not the 1k of level 1.
  EXPECT_EQ(circuit.table.ExpandAttribute(r1, kValue, error), "2K*2");
  EXPECT_EQ(ExpandPartAttribute(circuit, r1, 1, error), "R1");
  EXPECT_EQ(circuit.table.ExpandAttribute(r2, 1, error), "") << "no attribute";
  EXPECT_EQ(error, 0);
  // A failure gives no value at all and sets error, while a missing attribute is an empty text
  // without error.
  EXPECT_EQ(circuit.table.ExpandAttribute(r2, kValue, error), std::nullopt);
  EXPECT_EQ(error, 15055);
  EXPECT_EQ(PartScopedName(r1), "X1.R1");
  EXPECT_EQ(PartScopedName(r2), "");
  EXPECT_EQ(PartScopedName(nullptr), "");
}

TEST_F(DefineExpansionTest, FinishLevelExpandsValues) {
  Define(".define A B*2");
  Define(".define B 3");
  Define(".define X X+1");
  Define(".define F(Q) Q+B");
  EXPECT_EQ(circuit.table.FinishLevel(1), 0);
  EXPECT_EQ(*circuit.table.Find("A", 1)->value, "3*2");
  // The value is left alone without an error, unlike the direct call above, which reports 10883.
  EXPECT_EQ(*circuit.table.Find("X", 1)->value, "X+1") << "not replaced inside itself";
  EXPECT_EQ(*circuit.table.Find("F", 1)->value, "Q+B") << "function bodies stay";
  EXPECT_TRUE(dialog.Messages().empty());
}

TEST_F(DefineExpansionTest, FinishLevelStopsAtTheFirstError) {
  // LOOPA leads into the loop of LOOPB and LOOPC. The pass stops at the first failure, so one
  // message appears although the other entries would fail as well.
  Define(".define LOOPA LOOPB");
  Define(".define LOOPB LOOPC");
  Define(".define LOOPC LOOPB");
  EXPECT_EQ(circuit.table.FinishLevel(1), 15055);
  ExpectOneMessage(10881, "'.Define' too complex.", "loop");
  EXPECT_TRUE(circuit.table.Find("LOOPA", 1)->value) << "the entry keeps its partial value";
}

TEST_F(DefineExpansionTest, NetlistExportMode) {
  circuit.exportMode = true;
  ASSERT_EQ(circuit.table.ParseDefine(".define\n+ r1val\n+ 1k\n", 1, nullptr, define_source::kSpiceText,
                                      kKeywordDefine),
            0);
  ASSERT_EQ(circuit.table.ParseDefine(".define RB R1VAL", 1, nullptr, 1, kKeywordDefine), 0);
  AddParam("P", "2", 1);
  const DefineEntry* entry = circuit.table.Find("R1VAL", 1);
  ASSERT_NE(entry, nullptr) << "continuation lines of SPICE text are skipped";
  EXPECT_EQ(*entry->value, "1K");
  ASSERT_EQ(circuit.table.ParseDefine(".define X a*\n+ b ; note\n", 1, nullptr, define_source::kSpiceText,
                                      kKeywordDefine),
            0);
  EXPECT_EQ(*circuit.table.Find("X", 1)->value, "A* B ") << "continuation lines joined";
  // Outside export mode the line break would become a blank, as in the V(1) case above.
  EXPECT_EQ(Expanded("R1VAL \n+{P}"), "1K \n+{P}") << "line breaks stay; params are kept";
  EXPECT_EQ(circuit.table.FinishLevel(1), 0);
  EXPECT_EQ(*circuit.table.Find("RB", 1)->value, "R1VAL") << "values are not expanded in place";
}

TEST_F(DefineExpansionTest, ApplyParamsComputesNumbers) {
  Define(".define R1VAL 1k");
  Define(".define RB R1VAL");
  Define(".define F(A) A");
  circuit.table.ApplyParamsToCircuit();
  EXPECT_EQ(circuit.table.Find("R1VAL", 1)->number, 1000.0);
  EXPECT_EQ(circuit.table.Find("RB", 1)->number, 1000.0);
  circuit.running = true;
  // While running, numbers come from values saved under level and name. RB is not computed again
  // from the new R1VAL: it keeps 1000 instead of 2200.
  circuit.savedValues["1:R1VAL"] = 2200.0;
  circuit.table.ApplyParamsToCircuit();
  EXPECT_EQ(circuit.table.Find("R1VAL", 1)->number, 2200.0);
  EXPECT_EQ(circuit.table.Find("RB", 1)->number, 1000.0) << "no saved value: unchanged";
}

}  // namespace
