#include "expr/define_table.h"

#include <gtest/gtest.h>

#include "expr/statement_keyword.h"
#include "fake_define_circuit.h"

namespace {

const char kSource[] = "a text line";

struct ParsedCase {
  const char* text;
  int keyword;
  int level;  // where the entry is stored
  const char* name;
  const char* value;
  const char* signature;
  std::vector<std::string> argNames;
  bool emptyArgs;
  int bracedKind;
};

TEST_F(DefineTest, ParseDefineFillsTheEntry) {
  const ParsedCase cases[] = {
      {".define R1VAL 1k", kKeywordDefine, 1, "R1VAL", "1K", "R1VAL", {}, false, 0},
      {".define F(a, b) a*b+1", kKeywordDefine, 1, "F", "A*B+1", "F(A, B)", {"A", "B"}, false, 0},
      {".define G() 5", kKeywordDefine, 1, "G", "5", "G()", {}, true, 0},
      // A blank before the parenthesis makes a plain define.
      {".define H (a) a", kKeywordDefine, 1, "H", "(A) A", "H", {}, false, 0},
      {".DEFINE   PI 3.14", kKeywordDefine, 1, "PI", "3.14", "PI", {}, false, 0},
      {".define SIN 5", kKeywordDefine, 1, "SIN", "5", "SIN", {}, false, 0},
      {".define EMPTY", kKeywordDefine, 1, "EMPTY", "", "EMPTY", {}, false, 0},
      {".define _X2 a  +  b", kKeywordDefine, 1, "_X2", "A + B", "_X2", {}, false, 0},
      // .FUNC entries of the circuit are stored at the global level.
      {".func sq(x) x*x", kKeywordFunc, 0, "SQ", "X*X", "SQ(X)", {"X"}, false, 1},
  };
  for (const ParsedCase& c : cases) {
    circuit.table.Clear();
    ASSERT_EQ(circuit.table.ParseDefine(c.text, 1, kSource, define_source::kTextLine, c.keyword), 0)
        << c.text;
    EXPECT_TRUE(dialog.Messages().empty()) << c.text;
    ASSERT_EQ(circuit.table.Count(c.level), 1) << c.text;
    const DefineEntry& entry = circuit.table.Level(c.level)[0];
    EXPECT_EQ(entry.name, c.name) << c.text;
    ASSERT_TRUE(entry.value) << c.text;
    EXPECT_EQ(*entry.value, c.value) << c.text;
    EXPECT_EQ(entry.signature, c.signature) << c.text;
    EXPECT_EQ(entry.argNames, c.argNames) << c.text;
    EXPECT_EQ(entry.argCount, static_cast<int>(c.argNames.size())) << c.text;
    EXPECT_EQ(entry.emptyArgs, c.emptyArgs) << c.text;
    EXPECT_EQ(entry.bracedKind, c.bracedKind) << c.text;
    EXPECT_EQ(entry.level, c.level) << c.text;
    EXPECT_EQ(entry.movedToGlobal, c.level == 0) << c.text;
    EXPECT_EQ(entry.scopedName, c.name) << c.text << ": a moved entry keeps the circuit's scoped name";
    EXPECT_EQ(entry.source, kSource) << c.text;
    EXPECT_EQ(circuit.table.EntryCount(), 1) << c.text;
  }
}

TEST_F(DefineTest, ToleranceBracesAreKept) {
  ASSERT_EQ(circuit.table.ParseDefine(".define {LOT=5%} RX 10", 1, nullptr, 1, kKeywordDefine), 0);
  const DefineEntry& entry = circuit.table.Level(1)[0];
  EXPECT_EQ(entry.name, "RX");
  ASSERT_TRUE(entry.toleranceText);
  EXPECT_EQ(*entry.toleranceText, "LOT=5%");
  EXPECT_EQ(circuit.table.FinishLevel(1), 0);
  ASSERT_EQ(circuit.toleranceLines.size(), 1u);
  EXPECT_EQ(circuit.toleranceLines[0], ".define {LOT=5%} RX 10");
}

TEST_F(DefineTest, OtherStatementsAreNoDefines) {
  for (const char* text : {".model Q1 NPN", ".defined X 1", ".DEFINEX 1", "R1 1 2 1k"}) {
    EXPECT_EQ(circuit.table.ParseDefine(text, 1, nullptr, 1, kKeywordDefine), 0) << text;
  }
  EXPECT_EQ(circuit.table.EntryCount(), 0);
  EXPECT_TRUE(dialog.Messages().empty());
}

struct ErrorCase {
  const char* text;
  int code;
  const char* message;
};

TEST_F(DefineTest, ParseDefineErrors) {
  const ErrorCase cases[] = {
      {".define", 10882, "Missing identifier in define."},
      {".define   ", 10882, "Missing identifier in define."},
      {".define {LOT=5%}", 10882, "Missing identifier in define."},
      {".define 1abc 2", 19893, "Illegal identifier in .define or .param statement."},
      {".define {LOT=5% R 1", 10890, "Missing '}' in define."},
      {".define F(a 1", 11900, "Expecting ')'."},
      {".define TEMP 5", 10889, "Illegal use of reserved variable or symbol, 'TEMP'."},
      {".define SIN(x) x", 10889, "Illegal use of reserved variable or symbol, 'SIN'."},
      {".define F(a, T) a", 10889, "Illegal use of reserved variable or symbol, 'T'."},
      {".define F(a, 1b) a", 10886, "Illegal character '1B' in .define."},
      {".define F(a,,b) a", 10886, "Illegal character '' in .define."},
  };
  for (const ErrorCase& c : cases) {
    circuit.table.Clear();
    CapturingMessageDialog fresh;
    SetMessageDialog(&fresh);
    EXPECT_EQ(circuit.table.ParseDefine(c.text, 1, kSource, 1, kKeywordDefine), 15055) << c.text;
    ASSERT_EQ(fresh.Messages().size(), 1u) << c.text;
    EXPECT_EQ(fresh.Last().code, c.code) << c.text;
    EXPECT_EQ(fresh.Last().workText, c.message) << c.text;
  }
  SetMessageDialog(&dialog);
}

TEST_F(DefineTest, FaultyFormalNameLeavesAnEmptyEntry) {
  EXPECT_EQ(circuit.table.ParseDefine(".define F(a, T) a", 1, nullptr, 1, kKeywordDefine), 15055);
  ASSERT_EQ(circuit.table.Count(1), 1);
  EXPECT_TRUE(circuit.table.Level(1)[0].name.empty());
  EXPECT_FALSE(circuit.table.Level(1)[0].value);
}

TEST_F(DefineTest, DuplicateNamesInOneLevel) {
  ASSERT_EQ(circuit.table.ParseDefine(".define R1VAL 1k", 1, nullptr, 1, kKeywordDefine), 0);
  EXPECT_EQ(circuit.table.ParseDefine(".define r1val 2k", 1, nullptr, 1, kKeywordDefine), 15055);
  ExpectOneMessage(10885, "Duplicate .define 'R1VAL'.", "second R1VAL");
  // The same name in another scope is another symbol.
  EXPECT_EQ(circuit.table.ParseDefine(".define R1VAL 3k", 2, nullptr, 1, kKeywordDefine), 0);
  EXPECT_EQ(circuit.table.EntryCount(), 2);
}

TEST_F(DefineTest, DuplicateWhileRefreshingIsNotReported) {
  circuit.refreshing = true;
  ASSERT_EQ(circuit.table.Add("A", std::nullopt, "1", 1, nullptr, 1, 0, std::nullopt), 0);
  EXPECT_EQ(circuit.table.Add("A", std::nullopt, "2", 1, nullptr, 1, 0, std::nullopt), 15055);
  EXPECT_TRUE(dialog.Messages().empty());
}

TEST_F(DefineTest, RepeatedSpiceParamAddsASecondEntry) {
  ASSERT_EQ(circuit.table.Add("P", std::nullopt, "1", 1, nullptr, define_source::kSpiceParam, 1,
                              std::nullopt), 0);
  ASSERT_EQ(circuit.table.Add("P", std::nullopt, "2", 1, nullptr, define_source::kSpiceParam, 1,
                              std::nullopt), 0);
  EXPECT_EQ(circuit.table.Count(0), 2);
  EXPECT_EQ(*circuit.table.FindForExpansion("P", 1, 0)->value, "1") << "the first one stays in effect";
  EXPECT_TRUE(dialog.Messages().empty());
}

TEST_F(DefineTest, RunOverrideReplacesTheValueText) {
  circuit.overrides["RLOAD"] = "2000";
  ASSERT_EQ(circuit.table.ParseDefine(".define RLOAD 1k", 1, nullptr, 1, kKeywordDefine), 0);
  const DefineEntry& entry = circuit.table.Level(1)[0];
  EXPECT_EQ(*entry.value, "2000");
  EXPECT_EQ(entry.declaredValue, "1K");
}

TEST_F(DefineTest, RollBackFreesTheEntriesAddedAfterACount) {
  ASSERT_EQ(circuit.table.Add("A", std::nullopt, "1", 2, nullptr, 1, 0, std::nullopt), 0);
  const int remembered = circuit.table.Count(2);
  ASSERT_EQ(circuit.table.Add("B", std::nullopt, "2", 2, nullptr, 1, 0, std::nullopt), 0);
  ASSERT_EQ(circuit.table.Add("C", std::nullopt, "3", 2, nullptr, 1, 0, std::nullopt), 0);
  ASSERT_EQ(circuit.table.Add("D", std::nullopt, "4", 1, nullptr, 1, 0, std::nullopt), 0);
  circuit.table.FreeEntriesAbove(2, remembered);
  EXPECT_EQ(circuit.table.Count(2), 1);
  EXPECT_EQ(circuit.table.EntryCount(), 2);
  EXPECT_EQ(circuit.table.FindIndex(2, "b"), -1);
  EXPECT_EQ(circuit.table.FindIndex(2, "a"), 0);
  // A name freed again may be defined again.
  EXPECT_EQ(circuit.table.Add("B", std::nullopt, "5", 2, nullptr, 1, 0, std::nullopt), 0);
  circuit.table.FreeEntriesAbove(7, 0);  // a level that does not exist
  EXPECT_EQ(circuit.table.EntryCount(), 3);
}

TEST_F(DefineTest, Lookups) {
  ASSERT_EQ(circuit.table.Add("R1", std::nullopt, "1K", 1, nullptr, 1, 0, std::nullopt), 0);
  ASSERT_EQ(circuit.table.Add("F", "(A)", "A", 1, nullptr, 1, 0, std::nullopt), 0);
  EXPECT_EQ(circuit.table.FindIndex(1, "r1"), 0);
  EXPECT_EQ(circuit.table.FindIndex(1, "f"), 1);
  EXPECT_EQ(circuit.table.FindIndex(0, "R1"), -1);
  EXPECT_EQ(circuit.table.FindIndex(9, "R1"), -1);
  EXPECT_NE(circuit.table.Find("R1", 1), nullptr);
  EXPECT_EQ(circuit.table.Find("r1", 1), nullptr) << "Find compares exactly";
  EXPECT_EQ(FindParamDefinition("r1"), circuit.table.Find("R1", 1));
  EXPECT_EQ(FindParamDefinition("F"), nullptr) << "an entry with arguments is no parameter";
}

TEST_F(DefineTest, BracedEntriesAreVisibleOnlyInsideBraces) {
  ASSERT_EQ(circuit.table.Add("P", std::nullopt, "2", 2, nullptr, 1, 1, std::nullopt), 0);
  EXPECT_EQ(circuit.table.FindForExpansion("P", 0, 2), nullptr);
  EXPECT_NE(circuit.table.FindForExpansion("P", 1, 2), nullptr);
  circuit.exportMode = true;
  EXPECT_EQ(circuit.table.FindForExpansion("P", 1, 2), nullptr);
}

TEST_F(DefineTest, AddFormattedDefinesAnUpperCasePlainEntry) {
  DefineTable local;
  local.Init(nullptr);
  ASSERT_EQ(local.AddFormatted("u", "(pi*2*j*%d)", 1000), 0);
  const DefineEntry* entry = local.Find("U", 1);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(*entry->value, "(PI*2*J*1000)");
  EXPECT_EQ(entry->sourceKind, define_source::kNoObject);
  EXPECT_EQ(entry->bracedKind, 0);
}

TEST_F(DefineTest, ErrorLocationFollowsTheSourceKind) {
  const char line[] = "line";
  circuit.table.ParseDefine(".define 1", 1, line, define_source::kTextLine, kKeywordDefine);
  ASSERT_EQ(circuit.jumpTargets.size(), 1u);
  EXPECT_EQ(circuit.jumpTargets[0], line);
  ClearErrorLocation();
  circuit.table.ParseDefine(".define 1", 3, line, define_source::kSpiceText, kKeywordDefine);
  ASSERT_EQ(circuit.fileJumpTargets.size(), 1u);
  EXPECT_EQ(circuit.fileJumpTargets[0], std::make_pair(3, static_cast<const void*>(line)));
  ClearErrorLocation();
  circuit.table.ParseDefine(".define 1", 3, line, define_source::kIncludeFile, kKeywordDefine);
  EXPECT_EQ(circuit.jumpTargets.size() + circuit.fileJumpTargets.size(), 2u);
}

}  // namespace
