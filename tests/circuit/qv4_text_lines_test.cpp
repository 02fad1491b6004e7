/*
 * Checks two edits on the command lines that a circuit holds as grid texts: turning unused defines
 * into comments and following a renamed part in .MUTUAL lines. A test adds lines to a fresh
 * document, runs one edit, and compares the returned count and the whole list of texts, so lines
 * that must stay as they were are checked too.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "circuit/qv4_text_lines.h"
#include "fake_component.h"

namespace {

using namespace circuit_test;

std::vector<std::string> Lines(const CircuitDocument& circuit) {
  std::vector<std::string> lines;
  for (const GridText& text : circuit.gridTexts) lines.push_back(text.text);
  return lines;
}

// GAIN is kept by the .MODEL line. The other four go: a use in a .MUTUAL line, after an @, inside
// a longer word or in a plain note does not count. The star takes the place of the dot, and a
// changed line becomes selected.
TEST(Qv4TextLines, UnusedDefinesBecomeSelectedComments) {
  CircuitDocument circuit;
  AddText(circuit, ".DEFINE GAIN 10", 1, 1);
  AddText(circuit, ".define unused 3", 1, 2);
  AddText(circuit, ".DEFINE ONLYMUTUAL 0.9", 1, 3);
  AddText(circuit, ".DEFINE ATONLY 2", 1, 4);
  AddText(circuit, ".DEFINE G 2", 1, 5);
  AddText(circuit, ".MODEL M1 NPN (BF=GAIN)", 1, 6);
  AddText(circuit, ".MUTUAL L1 L2 ONLYMUTUAL", 1, 7);
  AddText(circuit, ".PARAM X=@ATONLY GAIN2=1", 1, 8);
  AddText(circuit, "note G unused", 1, 9);
  EXPECT_EQ(CommentUnusedQv4Defines(circuit), 4);
  const std::vector<std::string> expected = {
      ".DEFINE GAIN 10",       "*define unused 3",        "*DEFINE ONLYMUTUAL 0.9",
      "*DEFINE ATONLY 2",      "*DEFINE G 2",             ".MODEL M1 NPN (BF=GAIN)",
      ".MUTUAL L1 L2 ONLYMUTUAL", ".PARAM X=@ATONLY GAIN2=1", "note G unused",
  };
  EXPECT_EQ(Lines(circuit), expected);
  EXPECT_FALSE(circuit.gridTexts.Head()->Selected());
  EXPECT_TRUE(circuit.gridTexts.Head()->next->Selected());
}

// A stands above B, so a single pass downwards would still find A in use by B. A goes as well once
// B is a comment.
TEST(Qv4TextLines, DefinesUsedOnlyByUnusedDefinesGoTogether) {
  CircuitDocument circuit;
  AddText(circuit, ".DEFINE A 1", 1, 1);
  AddText(circuit, ".DEFINE B A*2", 1, 2);
  AddText(circuit, ".DEFINE C 5", 1, 3);
  AddText(circuit, ".TRAN C", 1, 4);
  EXPECT_EQ(CommentUnusedQv4Defines(circuit), 2);
  const std::vector<std::string> expected = {"*DEFINE A 1", "*DEFINE B A*2", ".DEFINE C 5", ".TRAN C"};
  EXPECT_EQ(Lines(circuit), expected);
}

TEST(Qv4TextLines, MutualLinesFollowARenamedPart) {
  CircuitDocument circuit;
  AddText(circuit, ".MUTUAL L1 1 0.9", 1, 1);
  AddText(circuit, ".mutual 1 L3 1", 1, 2);
  AddText(circuit, ".MUTUAL L2 L3 0.5", 1, 3);
  AddText(circuit, ".DEFINE K 1", 1, 4);
  // In ".mutual 1 L3 1" the first 1 is the part and the last one the coupling, so replacing just
  // the first match keeps the number.
  EXPECT_EQ(RenameInQv4Mutuals(circuit, "1", "L4"), 2);
  const std::vector<std::string> expected = {".MUTUAL L1 L4 0.9", ".mutual L4 L3 1", ".MUTUAL L2 L3 0.5",
                                             ".DEFINE K 1"};
  EXPECT_EQ(Lines(circuit), expected) << "only the first whole word, only in .MUTUAL lines";
}

}  // namespace
