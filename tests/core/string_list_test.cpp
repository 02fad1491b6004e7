/*
 * Tokenizes lines into a StringList and checks the tokens, the entries behind them and the
 * storage. A list is reused from line to line: UsedCount covers the tokens of the current line,
 * EntryCount the entries that exist, and those past the tokens must read as empty. Several tests
 * therefore put a long line before a short one and look beyond UsedCount.
 */
#include "core/string_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Tokens = std::vector<std::string>;

Tokens UsedTokens(const StringList& list) {
  Tokens tokens;
  for (std::size_t i = 0; i < list.UsedCount(); ++i) tokens.push_back(list[i]);
  return tokens;
}

// Takes a fresh list for each call, so no case sees entries of the one before.
Tokens Tokenize(std::string_view line, int mode) {
  StringList list;
  EXPECT_EQ(list.Tokenize(line, mode), 0);
  return UsedTokens(list);
}

TEST(StringListTokenize, TokenRules) {
  struct Case {
    const char* line;
    // In the cases below, 0 splits "a+b-c" into five tokens, 2 leaves it whole but cuts "X1.R2:1"
    // after the colon, and 1 carries on over a line break followed by a +.
    int mode;
    Tokens tokens;
  } cases[] = {
      {"R1 N1 N2 10K", 0, {"R1", "N1", "N2", "10K"}},
      {"V(OUT)*2.5e-3", 0, {"V", "(", "OUT", ")", "*", "2.5e-3"}},
      {"C1 1 0 1u ; comment", 1, {"C1", "1", "0", "1u"}},
      {"C1 1 0 1u ; comment", 0, {"C1", "1", "0", "1u"}},
      {"T \"a b\" x", 0, {"T", "\"a b\"", "x"}},
      {"T \"open", 0, {"T", "\"open"}},
      {"X1.R2:1", 0, {"X1.R2:1"}},
      {"X1.R2:1", 2, {"X1.R2:", "1"}},
      {"import(file.txt, V(1))", 0, {"import", "(", "file.txt", ",", " V(1)", ")"}},
      {"IMPORT (a b, c) + 1", 0, {"IMPORT", "(", "a b", ",", " c", ")", "+", "1"}},
      {"import(f, (a)(b)) x", 0, {"import", "(", "f", ",", " (a)", "(", "b", ")", ")", "x"}},
      {"import(nocomma) y", 0, {"import", "(", "nocomma", ")", "y"}},
      {"import x", 0, {"import", "x"}},
      {"* comment", 0, {}},
      {"", 0, {}},
      {" * not a comment", 0, {"*", "not", "a", "comment"}},
      {"10K 1MEG 5NS 1e-3V 2.5% 3.3E+2 .5", 0, {"10K", "1MEG", "5NS", "1e-3V", "2.5%", "3.3E+2", ".5"}},
      {".MODEL Q1 NPN(BF=100)", 0, {".MODEL", "Q1", "NPN", "(", "BF", "=", "100", ")"}},
      {"$G_DPWR _x a.b:c", 0, {"$G_DPWR", "_x", "a.b:c"}},
      {"#1 ?x 'quoted", 0, {"#1", "?x", "'quoted"}},
      {"a+b-c", 2, {"a+b-c"}},
      {"a+b-c", 0, {"a", "+", "b", "-", "c"}},
      {"[a]<b>{c}=d,e", 0, {"[", "a", "]", "<", "b", ">", "{", "c", "}", "=", "d", ",", "e"}},
      {"R1 1\n+ 2 ; note\n* comment line\n+ 3K", 1, {"R1", "1", "2", "3K"}},
      {"a\tb", 0, {"a", "b"}},
  };
  for (const auto& c : cases) EXPECT_EQ(Tokenize(c.line, c.mode), c.tokens) << "'" << c.line << "' mode " << c.mode;
}

TEST(StringListTokenize, ALineAlwaysEndsWithEmptyEntries) {
  StringList list;
  list.Tokenize("a b c d e f g h i j k l m n o p q r s t u v w x y z", 0);
  ASSERT_EQ(list.UsedCount(), 26u);
  list.Tokenize("x y", 0);
  EXPECT_EQ(UsedTokens(list), (Tokens{"x", "y"}));
  // The first line left letters in entries 2 to 25; a reader that looks past the two tokens must
  // not find them.
  for (std::size_t i = 2; i < 40; ++i) EXPECT_EQ(list[i], "") << i;
  list.Tokenize("* comment", 0);
  EXPECT_EQ(list[0], "");
}

// Texts that a reader put into entries past a line's tokens, and the tokens
// of a long line before them, are gone after the next line.
TEST(StringListTokenize, EntriesFilledPastTheTokensAreEmptiedByTheNextLine) {
  StringList list;
  std::string longLine;
  for (int i = 0; i < 300; ++i) longLine += "t ";
  list.Tokenize(longLine, 0);
  list.Tokenize("a b", 0);
  // Fills entries in two ways outside Tokenize, one far past the two tokens and one among them;
  // the next line has to clear both.
  list.Entry(150).Set("far");
  list.InsertAt(1, "inserted");
  list.Tokenize("x", 0);
  EXPECT_EQ(UsedTokens(list), (Tokens{"x"}));
  for (std::size_t i = 1; i < list.EntryCount(); ++i) ASSERT_EQ(list[i], "") << i;
}

TEST(StringListTokenize, ManyTokensGrowTheArray) {
  std::string line;
  for (int i = 0; i < 500; ++i) line += "t" + std::to_string(i) + " ";
  StringList list;
  list.TokenizeLine(line, false);
  EXPECT_EQ(list.UsedCount(), 500u);
  EXPECT_EQ(list[499], "t499");
  // At least 10 entries remain beyond the 500 tokens, so list[500] to list[509] still lie within
  // the array.
  EXPECT_GE(list.EntryCount(), 510u);
}

TEST(StringList, InsertAndRemoveByIndex) {
  StringList list;
  list.Tokenize("A B C", 0);
  list.InsertAt(1, "new");
  EXPECT_EQ(UsedTokens(list), (Tokens{"A", "new", "B", "C"}));
  // An index past the end appends: with four tokens in the list, 99 makes the text the fifth.
  list.InsertAt(99, "end");
  EXPECT_EQ(UsedTokens(list), (Tokens{"A", "new", "B", "C", "end"}));
  list.RemoveAt(0);
  EXPECT_EQ(UsedTokens(list), (Tokens{"new", "B", "C", "end"}));
  list.RemoveAt(3);
  // Index 10 lies past the three tokens left and must change nothing; unlike in InsertAt, it is
  // not moved to the end.
  list.RemoveAt(10);
  EXPECT_EQ(UsedTokens(list), (Tokens{"new", "B", "C"}));
  list.Entry(1).Set("b");
  EXPECT_EQ(list[1], "b");
}

TEST(StringList, DigitTokens) {
  StringList list;
  list.Tokenize("12 1a x", 0);
  EXPECT_TRUE(IsDigitToken(list, 0));
  EXPECT_FALSE(IsDigitToken(list, 1));
  EXPECT_FALSE(IsDigitToken(list, 2));
  // Entries 3 and 500 lie past the three tokens and give false, so a caller may ask about a token
  // that is not there.
  EXPECT_FALSE(IsDigitToken(list, 3));
  EXPECT_FALSE(IsDigitToken(list, 500));
}

TEST(StringListEntry, SetPrefixAppendAndReserve) {
  StringListEntry entry;
  entry.SetPrefix("abcdef", 3);
  EXPECT_EQ(entry.text, "abc");
  // A negative length counts as 0, and one beyond the text, as the 10 below, stops at its end.
  entry.SetPrefix("abcdef", -2);
  EXPECT_EQ(entry.text, "");
  entry.SetPrefix("ab", 10);
  EXPECT_EQ(entry.text, "ab");
  entry.Append("cd");
  EXPECT_EQ(entry.text, "abcd");
  EXPECT_EQ(entry.Reserve(2), 0);
  EXPECT_EQ(entry.text, "abcd");
  // Reserving 2 kept "abcd", but reserving 500 empties the text, so a caller must reserve before
  // it fills the entry.
  EXPECT_EQ(entry.Reserve(500), 0);
  EXPECT_EQ(entry.text, "");
  EXPECT_GE(entry.text.capacity(), 500u);
}

TEST(StringList, ShrinkLongGivesUpLargeStorage) {
  StringList list;
  list.Tokenize(std::string(300, 'x') + " y", 0);
  list.Tokenize("a", 0);
  list.Entry(5).Set(std::string(200, 'z'));
  // Entry 0 once held 300 characters and now holds "a", while entry 5 has 200 in use. The first
  // must come down to a capacity of at most 100, the second must keep its text.
  list.ShrinkLong();
  EXPECT_EQ(list[0], "a");
  EXPECT_EQ(list.Entry(5).text, std::string(200, 'z'));
  for (std::size_t i = 0; i < list.EntryCount(); ++i) {
    if (i != 5) {
      EXPECT_LE(list.Entry(i).text.capacity(), 100u) << i;
    }
  }
}

}  // namespace
