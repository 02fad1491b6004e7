// Navigation keys, the screen and the mouse.

#include <string>

#include "tests/schematic/text_window_fixture.h"

namespace {

using TextKeys = TextWindowTest;

// Drives the text editor with keys, scroll calls and mouse points, then checks the caret, the
// selection, the scrolling and the probe callbacks that result. The fixture's window of 800 by 400
// pixels holds 100 columns of 8 pixels and 25 rows of 16, and the expected cells and pixel points
// follow from that. Offsets count CR and LF as one each, so a line of nine characters puts the
// next line's start at 11.
std::string Lines(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += "line " + std::to_string(i) + "\r\n";
  return text;
}

TEST_F(TextKeys, ShiftDownKeepsTheColumn) {
  Edit().SetText("R1 1 2 1k\r\nC1 2 0 1u");
  Caret(4);
  Key(kVkDown, kKeyShift);
  // The second line starts at 11, so column 4 there is 11 + 4 = 15. The anchor stays at 4, and the
  // plain Up afterwards moves from the caret's end and drops the selection.
  EXPECT_EQ(Selection(), std::make_pair(4, 15));
  EXPECT_TRUE(Edit().HasSelection());
  Key(kVkUp);
  EXPECT_FALSE(Edit().HasSelection());
  EXPECT_EQ(Edit().CaretOffset(), 4);
}

TEST_F(TextKeys, WordKeys) {
  Edit().SetText("R1 N1 (N2) 1k\r\nnext");
  struct Case {
    int from;
    int key;
    int to;
  };
  // The opening parenthesis at 6 is a stop of its own, while the closing one at 9 is passed over
  // with the blank, so 7 goes to 11. From a line's start at 15, Left stops at 13, before the CR of
  // the line above.
  const Case cases[] = {
      {0, kVkRight, 3}, {3, kVkRight, 6}, {6, kVkRight, 7},  {7, kVkRight, 11},
      {11, kVkRight, 13},  // the last word stops before the CR
      {13, kVkLeft, 11},   {11, kVkLeft, 7}, {7, kVkLeft, 6}, {15, kVkLeft, 13},
  };
  for (const Case& c : cases) {
    Caret(c.from);
    Key(c.key, kKeyCtrl);
    EXPECT_EQ(Edit().CaretOffset(), c.to) << c.from;
  }
}

TEST_F(TextKeys, HomeEndAndEmptyLines) {
  Edit().SetText("ab\r\n\r\ncd\r\nef");
  struct Case {
    int from;
    int key;
    int modifiers;
    int to;
  };
  // The lines start at 0, 4, 6 and 10, and the text ends at 12. Ctrl with Up or Down goes to the
  // empty line at 4; from 6 no empty line follows, so Down runs to the end. Left at 0 and Right at
  // 12 stay put.
  const Case cases[] = {
      {7, kVkHome, 0, 6},          {6, kVkEnd, 0, 8},         {7, kVkEnd, kKeyCtrl, 12},
      {7, kVkHome, kKeyCtrl, 0},   {10, kVkUp, kKeyCtrl, 4},  {0, kVkDown, kKeyCtrl, 4},
      {6, kVkDown, kKeyCtrl, 12},  {0, kVkLeft, 0, 0},        {12, kVkRight, 0, 12},
  };
  for (const Case& c : cases) {
    Caret(c.from);
    Key(c.key, c.modifiers);
    EXPECT_EQ(Edit().CaretOffset(), c.to) << c.from << " key " << c.key;
  }
}

TEST_F(TextKeys, PageDownNeedsAScreenBelow) {
  // Each line ends in CR LF, so this makes 21 lines with the empty last one, fewer than the 25
  // rows.
  Edit().SetText(Lines(20));
  ASSERT_EQ(Edit().Rows(), 25);
  Key(kVkPageDown);
  EXPECT_EQ(Edit().GetFirstVisibleLine(), 0) << "less than a screen below the top";
  Edit().SetText(Lines(60));
  Key(kVkPageDown);
  EXPECT_EQ(Edit().GetFirstVisibleLine(), 25);
  EXPECT_EQ(Edit().CaretCell().row, 0) << "the caret keeps its cell";
  EXPECT_EQ(Edit().LineFromChar(Edit().CaretOffset()), 25);
}

TEST_F(TextKeys, CaretNearTheRightEdgeScrolls) {
  Edit().SetText(std::string(300, 'x'));
  ASSERT_EQ(Edit().Columns(), 100);
  // Column 94 leaves five columns to its right and does not scroll. Column 95 leaves four, and the
  // scroll then gives it ten cells up to the edge.
  Caret(94);
  EXPECT_EQ(Edit().HorizontalScroll(), 0);
  Caret(95);
  EXPECT_EQ(Edit().HorizontalScroll(), 5) << "95 - 100 + 10";
  EXPECT_EQ(Edit().CaretCell().column, 90);
}

TEST_F(TextKeys, ScreenImageAndCommentRows) {
  Edit().SetText("R1 1 2 10k ; load of the output stage\r\n  * note\r\n\tx\r\n\xE2\x86\x92");
  EXPECT_FALSE(Edit().IsCommentRow(0));
  EXPECT_TRUE(Edit().IsCommentRow(1));
  EXPECT_EQ(Edit().CellAt(2, 3), U'x') << "a TAB runs to column 3";
  EXPECT_EQ(Edit().CellAt(3, 0), U'\u2192');
  EXPECT_EQ(Edit().CellAt(3, 1), U' ');
  // Ten columns make the row wider than the window, so it can scroll. The semicolon is in column
  // 11, and a scroll of 12 puts it just off the left edge.
  Edit().OnSize(80, 400);
  Edit().OnHScroll(kScrollThumbTrack, 12);
  ASSERT_EQ(Edit().HorizontalScroll(), 12);
  EXPECT_TRUE(Edit().IsCommentRow(0)) << "scrolled past the ';'";
}

TEST_F(TextKeys, ScrollScaleKeepsTheBarInRange) {
  // A bare LF ends a line too. Scale 3 brings 70000 lines down to about 23333 bar positions.
  Edit().SetText(std::string(69999, '\n'));
  EXPECT_EQ(Edit().GetLineCount(), 70000);
  EXPECT_EQ(Edit().ScrollScale(), 3);
}

TEST_F(TextKeys, MouseSelectsAndDoubleClickTakesAWord) {
  Edit().SetText("R1 N1 N2 1k\r\nC1");
  Edit().LButtonDown({4 * 8, 5});
  Edit().LButtonUp();
  // The double click carries no point; it takes the word at the caret that the click before it
  // left at offset 4.
  Edit().LButtonDblClk();
  EXPECT_EQ(Selection(), std::make_pair(3, 5));
  Edit().LButtonDown({3 * 8 + 2, 5});
  EXPECT_EQ(Edit().CaretOffset(), 3);
  // Row 1 holds only C1, so column 8 is held to the line's end, offset 15.
  Edit().MouseMove({8 * 8, 20}, true);
  EXPECT_EQ(Selection(), std::make_pair(3, 15));
  Edit().MouseMove({8 * 8, 500}, true);
  Edit().LButtonUp();
  EXPECT_EQ(host.Count("capture"), 4);
  EXPECT_EQ(Edit().GetFirstVisibleLine(), 1) << "dragging below the window scrolls";
}

TEST_F(TextKeys, ControlCharactersBeepAndUnicodeIsTyped) {
  Edit().Char(2);
  EXPECT_EQ(host.Count("beep"), 1);
  Edit().Char(U'\u2192');
  Edit().Char(U'\t');
  EXPECT_EQ(Text(), "\xE2\x86\x92\t");
  // The arrow is three bytes in UTF-8 and the tab one, so the second Left has to cross the whole
  // arrow to reach 0.
  Key(kVkLeft);
  Key(kVkLeft);
  EXPECT_EQ(Edit().CaretOffset(), 0);
}

}  // namespace

namespace {

TEST_F(TextKeys, ProbeClicksNameThePartAndTheWord) {
  std::vector<std::string> probes;
  view.probeClick = [&probes](std::string_view part, std::string_view word, bool isPart, int) {
    probes.push_back(std::string(part) + " " + std::string(word) + (isPart ? " part" : ""));
  };
  Edit().SetText("* probes\r\nR1 N1 N2 1k\r\n+ TC=1\r\n.SUBCKT AMP A B\r\nR9 A B 1k\r\n.ENDS\r\nC1 N2 0 1u");
  // One pixel inside the cell's corner is enough, as the editor divides by the cell size.
  const auto click = [&](int row, int column) {
    Edit().LButtonDown({column * 8 + 1, row * 16 + 1});
    Edit().LButtonUp();
  };
  click(1, 4);   // N1
  click(1, 0);   // R1
  click(1, 5);   // the blank after N1 takes N1
  click(2, 3);   // a continuation line names its statement's part
  click(4, 3);   // inside the subcircuit: not handled
  click(5, 1);   // its .ENDS line too
  click(6, 3);   // after it again
  // Seven clicks give five records: comparing the whole list also proves that the two inside the
  // subcircuit called nothing.
  const std::vector<std::string> expected = {"R1 N1", "R1 R1 part", "R1 N1", "R1 TC=1", "C1 N2"};
  EXPECT_EQ(probes, expected);
}

}  // namespace
