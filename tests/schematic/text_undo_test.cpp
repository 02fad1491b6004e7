// Undo and Redo of the text area: typed edits grouped into steps, and the
// steps that hold a copy of the text.

#include <string>

#include "tests/schematic/text_window_fixture.h"

namespace {

using TextUndo = TextWindowTest;

// Types into the editor, then steps back and forth with Ctrl+Z and Ctrl+Y and compares the whole
// text after each step. The view holds one list of steps for typed edits, font changes and edits
// made through the circuit text area, so a step of one sort ends the typing group before it.
// CurrentUndoStep is null once everything has been undone.
TEST_F(TextUndo, TypingIsOneStep) {
  Type("abc");
  Key('Z', kKeyCtrl);
  EXPECT_EQ(Text(), "");
  Key('Y', kKeyCtrl);
  EXPECT_EQ(Text(), "abc");
  EXPECT_EQ(view.CurrentUndoStep()->description, "Text change");
}

TEST_F(TextUndo, EachBackspaceStartsAStepAndTypingJoinsIt) {
  Type("ab\b\bc");
  EXPECT_EQ(Text(), "c");
  // The steps are: ab typed, the first backspace, then the second backspace together with c.
  // Undoing the last one therefore gives a, not the empty text between.
  const char* expected[] = {"a", "ab", ""};
  for (const char* text : expected) {
    Key('Z', kKeyCtrl);
    EXPECT_EQ(Text(), text);
  }
  Key('Z', kKeyCtrl);
  EXPECT_EQ(Text(), "") << "nothing left to undo";
}

TEST_F(TextUndo, DeleteAtOnePlaceIsOneStep) {
  Edit().SetText("abcdef");
  Caret(1);
  // The offset stays at 1 for each Delete, which is what lets the three join, unlike backspaces.
  for (int i = 0; i < 3; ++i) Key(kVkDelete);
  EXPECT_EQ(Text(), "aef");
  Key('Z', kKeyCtrl);
  EXPECT_EQ(Text(), "abcdef");
}

TEST_F(TextUndo, EnterIsOneEdit) {
  Edit().SetText("ab");
  Caret(1);
  // The single CR typed is stored as CR LF, and one undo has to take both away.
  Type("\r");
  EXPECT_EQ(Text(), "a\r\nb");
  Key('Z', kKeyCtrl);
  EXPECT_EQ(Text(), "ab");
  Key('Y', kKeyCtrl);
  EXPECT_EQ(Text(), "a\r\nb");
}

TEST_F(TextUndo, AFullStepDropsItsOldestQuarter) {
  Type(std::string(5000, 'x'));
  Key('Z', kKeyCtrl);
  // A step is full at 4096 edits and then drops 1024, leaving 3072; the remaining 904 make 3976.
  // Undo takes back 3976 of the 5000, and the dropped ones stay in the text.
  EXPECT_EQ(Text(), std::string(1024, 'x'));
}

TEST_F(TextUndo, AnotherStepBetweenTypingSplitsIt) {
  Type("ab");
  // The font step comes between the two runs of typing, so cd cannot join the step of ab.
  view.Zoom(kCmdZoomIn);
  Type("cd");
  EXPECT_EQ(view.CurrentUndoStep()->description, "Text change");
  Key('Z', kKeyCtrl);
  EXPECT_EQ(Text(), "ab");
  EXPECT_EQ(view.CurrentUndoStep()->description, "Font Change");
  Key('Z', kKeyCtrl);
  Key('Z', kKeyCtrl);
  EXPECT_EQ(Text(), "");
  EXPECT_EQ(view.CurrentUndoStep(), nullptr) << "three steps";
}

TEST_F(TextUndo, TypingAfterUndoDropsTheRedo) {
  Type("ab");
  Key('Z', kKeyCtrl);
  Type("x");
  // The typed x replaced the undone step, so there is nothing for Ctrl+Y to bring back.
  Key('Y', kKeyCtrl);
  EXPECT_EQ(Text(), "x");
  Key('Z', kKeyCtrl);
  EXPECT_EQ(Text(), "");
}

TEST_F(TextUndo, ZoomStepsWithinItsRange) {
  struct Case {
    int height;
    int command;
    int after;
  };
  // Heights stop at 2 and 72. A negative height grows away from zero, so zooming in takes -12 to
  // -13.
  const Case cases[] = {
      {12, kCmdZoomIn, 13}, {12, kCmdZoomOut, 11}, {72, kCmdZoomIn, 72},
      {2, kCmdZoomOut, 2},  {-12, kCmdZoomIn, -13},
  };
  for (const Case& c : cases) {
    // A new view for each case keeps the modified flag from carrying over: a zoom held at a limit
    // must leave it clear.
    CTxtDraw fresh;
    fresh.textAreaFont.height = static_cast<std::int16_t>(c.height);
    fresh.Zoom(c.command);
    EXPECT_EQ(fresh.textAreaFont.height, c.after) << c.height;
    EXPECT_EQ(fresh.IsModified(), c.after != c.height) << c.height;
  }
}

TEST_F(TextUndo, ReadOnlyIgnoresEdits) {
  Edit().SetText("abc");
  Edit().SetReadOnly(true);
  Caret(0);
  Type("x");
  Key(kVkDelete);
  Key('V', kKeyCtrl);
  EXPECT_EQ(Text(), "abc");
  Key(kVkRight);
  EXPECT_EQ(Edit().CaretOffset(), 1) << "arrows still move";
}

}  // namespace

namespace {

TEST_F(TextUndo, CircuitTextEditsAreOneStepEach) {
  Edit().SetText("* amp\r\nR1 1 0 1k\r\n.END");
  Caret(3);
  CircuitTextArea& area = view.CircuitText();
  EXPECT_EQ(area.InsertLine(), 2) << "before .END";
  // The new text ends in a bare LF, which the editor stores as CR LF.
  area.InsertLines(area.InsertLine(), ".OPTIONS GMIN=1p\n", text_insert::kInPlace);
  EXPECT_EQ(Text(), "* amp\r\nR1 1 0 1k\r\n.OPTIONS GMIN=1p\r\n.END");
  EXPECT_EQ(Edit().CaretOffset(), 3) << "the caret stays";
  area.ReplaceLines(1, 1, "R1 1 0 2k\n");
  // The last line has no line end, so the insert has to add one after .END, and its undo has to
  // take that away as well.
  area.InsertLines(area.LineCount(), "* end\n", text_insert::kCaretAfter);
  EXPECT_EQ(Text(), "* amp\r\nR1 1 0 2k\r\n.OPTIONS GMIN=1p\r\n.END\r\n* end\r\n");
  const char* before[] = {"* amp\r\nR1 1 0 2k\r\n.OPTIONS GMIN=1p\r\n.END", "* amp\r\nR1 1 0 1k\r\n.OPTIONS GMIN=1p\r\n.END",
                          "* amp\r\nR1 1 0 1k\r\n.END"};
  for (const char* text : before) {
    Key('Z', kKeyCtrl);
    EXPECT_EQ(Text(), text);
  }
  EXPECT_EQ(view.Text(), Text()) << "readers see the editor's text";
}

}  // namespace
