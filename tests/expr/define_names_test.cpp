#include "expr/define_names.h"

#include <gtest/gtest.h>

#include "expr/define_tokenizer.h"
#include "expr/statement_keyword.h"
#include "fake_define_circuit.h"

namespace {

TEST(MatchParen, ClosingPosition) {
  const std::pair<const char*, std::size_t> cases[] = {
      {"(a)", 2},   {"(a(b)c)d", 6}, {"((x)", 0}, {"x(a)", 0},
      {"", 0},      {"()", 1},       {"([)]", 2}, {"(\"(\")", 0},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(MatchParen(text), expected) << text;
}

TEST(SplitArgumentList, Pieces) {
  struct Case {
    const char* text;
    int count;
    std::vector<std::string> pieces;
  };
  const Case cases[] = {
      {"A, B)", 2, {"A", "B"}},
      {" 2 ,  X+1 )  ", 2, {"2", "X+1"}},
      {"F(1,2), 3)", 2, {"F(1,2)", "3"}},
      {")", 0, {}},
      {" )", 0, {}},
      {",)", 2, {"", ""}},
      {"A, B", -1, {}},
      {"A) B", -1, {}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> pieces;
    EXPECT_EQ(SplitArgumentList(pieces, c.text), c.count) << c.text;
    if (c.count >= 0) {
      EXPECT_EQ(pieces, c.pieces) << c.text;
    }
  }
}

TEST_F(DefineTest, ScopedNames) {
  circuit.scopes[2] = {kMacroScopeKind, "X1", "/lib/amp.mac", 1};
  circuit.scopes[3] = {kSubcircuitScopeKind, "X1.x2", "/lib/sub.lib", 2};
  const std::pair<int, const char*> cases[] = {
      {0, "'QVRLINC'.R1"}, {1, "R1"}, {-1, "R1"}, {2, "X1.R1"}, {3, "X1.X2.R1"}, {7, "R1"},
  };
  for (const auto& [level, expected] : cases) EXPECT_EQ(ScopedName("r1", level), expected) << level;
  SetActiveDefineCircuit(nullptr);
  EXPECT_EQ(ScopedName("r1", 2), "R1") << "no active circuit";
}

TEST_F(DefineTest, ScopedNameOfAnEntry) {
  circuit.scopes[2] = {kMacroScopeKind, "X1", "/lib/amp.mac", 1};
  ASSERT_EQ(circuit.table.Add("R1", std::nullopt, "1", 2, nullptr, 1, 0, std::nullopt), 0);
  ASSERT_EQ(circuit.table.Add("R1", std::nullopt, "1", 0, nullptr, 1, 0, std::nullopt), 0);
  EXPECT_EQ(circuit.table.Level(2)[0].scopedName, "X1.R1");
  EXPECT_EQ(circuit.table.Level(0)[0].scopedName, "'QVRLINC'.R1");
  EXPECT_EQ(FindParamDefinition("x1.r1"), &circuit.table.Level(2)[0]);
}

TEST_F(DefineTest, CheckDefineName) {
  struct Case {
    const char* name;
    bool hasArgs;
    int result;
  };
  const Case cases[] = {
      {"PI", false, 0},   {"pi", true, 0},   {"SIN", false, 0}, {"SIN", true, 1},
      {"sin", true, 1},   {"TEMP", false, 1}, {"temp", false, 1}, {"F", false, 1},
      {"F", true, 0},     {"V", true, 1},    {"GMIN", false, 1}, {"R_1", false, 0},
      {"1R", false, 1},   {"A-B", false, 1}, {"", false, 1},
  };
  int refused = 0;
  for (const Case& c : cases) {
    EXPECT_EQ(CheckDefineName(c.name, 1, nullptr, 1, c.hasArgs), c.result) << c.name;
    refused += c.result;
  }
  EXPECT_EQ(static_cast<int>(dialog.Messages().size()), refused);
}

TEST(DefineTokenizer, Tokens) {
  std::vector<std::string> tokens;
  std::optional<std::string_view> token = NextDefineCandidate("A1+{B_2}*sin( x )\t/c ");
  while (token) {
    tokens.emplace_back(*token);
    token = NextDefineCandidate(std::nullopt);
  }
  const std::vector<std::string> expected = {"A1", "{", "B_2", "}", "sin", "x", "\t", "c", ""};
  EXPECT_EQ(tokens, expected);
  EXPECT_FALSE(NextDefineCandidate(""));
}

TEST(DefineTokenizer, QuickTest) {
  EXPECT_TRUE(HasDefineQuickTestChar("A+B"));
  EXPECT_TRUE(HasDefineQuickTestChar("{X}"));
  EXPECT_FALSE(HasDefineQuickTestChar("1E3"));
  EXPECT_TRUE(HasDefineQuickTestChar("A/B"));
  SetDefineTokenMode(DefineTokenMode::kPlain);
  EXPECT_FALSE(HasDefineQuickTestChar("A/B"));
  SetDefineTokenMode(DefineTokenMode::kFull);
}

TEST(StatementKeyword, Matching) {
  struct Case {
    const char* text;
    int index;
    std::size_t length;
  };
  const Case cases[] = {
      {".define X 1", kKeywordDefine, 7}, {".DEFINE(X)", kKeywordDefine, 7},
      {".DEFINE", kKeywordDefine, 7},     {".DEFINEX 1", kKeywordDefine, 0},
      {".inc a.lib", kKeywordInclude, 4}, {".include a", kKeywordInclude, 8},
      {".func f(x) x", kKeywordParam, 5}, {".opt reltol=1", kKeywordOptions, 4},
      {".lib x", kKeywordLibrary, 4},     {".func f(x) x", kKeywordFunc, 5},
      {".param p=1", kKeywordFunc, 0},    {".model q npn", kKeywordModel, 6},
      {".sens v(1)", kKeywordSens, 5},    {"x", 25, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(MatchStatementKeyword(c.text, c.index), c.length) << c.text;
  EXPECT_EQ(MatchStatementKeywordCase(".model q", kKeywordModel), 0u);
  EXPECT_EQ(MatchStatementKeywordCase(".MODEL q", kKeywordModel), 6u);
}

}  // namespace
