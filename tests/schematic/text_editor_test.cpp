// The editor's buffer, line model and commands.

#include <string>

#include "tests/schematic/text_window_fixture.h"

namespace {

using EditorBuffer = TextWindowTest;

// The buffer ends in a CR LF of its own that the text length does not count. An empty editor thus
// has length 0 and one line, and asking for the start of a second line gives -1.
TEST_F(EditorBuffer, EmptyEditorHasOneLine) {
  EXPECT_EQ(Edit().GetTextLength(), 0);
  EXPECT_EQ(Edit().GetLineCount(), 1);
  EXPECT_EQ(Edit().LineIndex(0), 0);
  EXPECT_EQ(Edit().LineIndex(1), -1);
  EXPECT_STREQ(Edit().GetTextBuffer(), "\r\n");
}

TEST_F(EditorBuffer, LineModelOfCrLfText) {
  Edit().SetText("R1 1 2 1k\r\n\r\nV1 1 0 10");
  EXPECT_EQ(Edit().GetLineCount(), 3);
  // The first line has 9 characters and its break 2, so the empty line starts at 11 and the third
  // at 13.
  EXPECT_EQ(Edit().LineIndex(2), 13);
  EXPECT_EQ(Edit().GetLine(0), "R1 1 2 1k");
  EXPECT_EQ(Edit().GetLine(1), "");
  EXPECT_EQ(Edit().GetLine(3), "");
  EXPECT_EQ(Edit().LineFromChar(13), 2);
  // The argument is an offset, not a line number, and the count runs from there to the end of the
  // line: 9 - 3 = 6.
  EXPECT_EQ(Edit().LineLength(3), 6);
  EXPECT_EQ(Edit().GetCharAt(0), 0) << "offset 0 reads as 0 even in a text";
  EXPECT_EQ(Edit().GetCharAt(1), '1');
  EXPECT_EQ(Edit().GetCharAt(99), 0);
}

TEST_F(EditorBuffer, EveryLineEndBecomesCrLf) {
  struct Case {
    const char* text;
    const char* stored;
  };
  // CR LF is one break, a lone CR or LF another. In the last case CR LF, CR and LF are therefore
  // three breaks, and the CR after the LF does not join it.
  const Case cases[] = {
      {"a\nb\nc", "a\r\nb\r\nc"},
      {"a\rb", "a\r\nb"},
      {"\na", "\r\na"},
      {"a\r\n\rb\n", "a\r\n\r\nb\r\n"},
  };
  for (const Case& c : cases) {
    Edit().SetText(c.text);
    EXPECT_EQ(Text(), c.stored) << c.text;
  }
  Edit().SetText("a\nb\nc");
  EXPECT_EQ(Edit().GetLineCount(), 3);
}

TEST_F(EditorBuffer, SelectionRunsForwardFromStart) {
  Edit().SetText(std::string(40, 'x'));
  // An end that lies before the start is added to it: 10 + 4 = 14. The second call, with a true
  // end, selects the same range.
  Edit().SetSel(10, 4);
  EXPECT_EQ(Selection(), std::make_pair(10, 14)) << "not 4 to 10";
  Edit().SetSel(10, 14);
  EXPECT_EQ(Selection(), std::make_pair(10, 14));
}

TEST_F(EditorBuffer, OffsetsStayOnCharacterBoundaries) {
  // Offsets count bytes: a is 0, é takes 1 and 2, z is 3, CR 4, LF 5 and b 6. One press of Right
  // therefore goes from 1 to 3.
  Edit().SetText("a\xC3\xA9z\r\nb");  // a é z
  Edit().SetSel(2, 2);
  EXPECT_EQ(Edit().CaretOffset(), 1) << "inside é goes back to its start";
  Edit().SetSel(5, 5);
  EXPECT_EQ(Edit().CaretOffset(), 4) << "between CR and LF goes back to the CR";
  Caret(1);
  Key(kVkRight);
  EXPECT_EQ(Edit().CaretOffset(), 3);
  Key(kVkLeft);
  EXPECT_EQ(Edit().CaretOffset(), 1);
}

TEST_F(EditorBuffer, GrowsByAPageOrByTheShortfall) {
  struct Case {
    int inserted;
    int growth;
  };
  // 4000 bytes are free. Inserting 5000 leaves 1000 short, less than a page, so the buffer grows
  // by 4096; inserting 10000 leaves 6000 short and it grows by that plus 2.
  for (const Case c : {Case{5000, 4096}, Case{10000, 6002}}) {
    // A fresh editor for each case, because the growth is measured from the initial capacity of
    // 4096.
    CTxtDraw fresh;
    fresh.TextArea().SetText(std::string(96, 'a'));
    ASSERT_EQ(fresh.TextArea().Capacity() - fresh.TextArea().GetTextLength(), 4000);
    fresh.TextArea().SetSel(96, 96);
    fresh.TextArea().ReplaceSel(std::string(static_cast<std::size_t>(c.inserted), 'b'));
    EXPECT_EQ(fresh.TextArea().Capacity(), 4096 + c.growth) << c.inserted;
  }
}

TEST_F(EditorBuffer, DeleteAtLineEndJoinsTheLines) {
  Edit().SetText("ab\r\ncd");
  Caret(2);
  // At the end of a line Delete takes CR and LF together. Removing one byte would leave half a
  // break in the text.
  Key(kVkDelete);
  EXPECT_EQ(Text(), "abcd");
  EXPECT_EQ(Edit().GetLineCount(), 1);
  Caret(2);
  Type("\r");
  EXPECT_EQ(Text(), "ab\r\ncd");
  Caret(4);
  Type("\b");
  EXPECT_EQ(Text(), "abcd") << "Backspace at a line start removes the break before it";
}

TEST_F(EditorBuffer, LineCommands) {
  Edit().SetText("R1 1 2 1k\r\nC1 2 0 1u\r\nL1");
  Caret(3);
  Edit().OnCommand(kCmdDeleteToLineEnd);
  EXPECT_EQ(Text(), "R1 \r\nC1 2 0 1u\r\nL1") << "the break stays";
  // The first line now takes 5 bytes with its break, so offset 6 is inside the C1 line, not at its
  // start. The whole line is cut all the same, and its break with it.
  Caret(6);
  Edit().OnCommand(kCmdCutLine);
  EXPECT_EQ(Text(), "R1 \r\nL1");
  EXPECT_EQ(host.clipboard, "C1 2 0 1u\n") << "the clipboard carries LF";
  Caret(0);
  Key('U', kKeyShift | kKeyCtrl);
  EXPECT_EQ(Text(), "R1 \r\nL1") << "no such accelerator";
}

TEST_F(EditorBuffer, MatchingBracket) {
  Edit().SetText("(a(b)c)");
  Caret(0);
  Edit().OnCommand(kCmdMatchBracket);
  // The inner pair is nested and has to be counted: the bracket at 0 belongs to the one at 6, not
  // to the one at 4. From the closing bracket the same command leads back.
  EXPECT_EQ(Edit().CaretOffset(), 6);
  Edit().OnCommand(kCmdMatchBracket);
  EXPECT_EQ(Edit().CaretOffset(), 0);
  Caret(2);
  Key(kVkCloseBracket, kKeyCtrl);
  EXPECT_EQ(Edit().CaretOffset(), 4);
  Edit().SetText("(a");
  Caret(0);
  Edit().OnCommand(kCmdMatchBracket);
  EXPECT_EQ(Edit().CaretOffset(), 0) << "no partner: nothing";
}

TEST_F(EditorBuffer, CaseCommandsAreOneStepEach) {
  Edit().SetText("r1 n1 0 1k");
  Edit().SetSel(0, 5);
  Key('U', kKeyCtrl);
  EXPECT_EQ(Text(), "R1 N1 0 1k");
  ASSERT_NE(view.CurrentUndoStep(), nullptr);
  EXPECT_EQ(view.CurrentUndoStep()->description, "Upper case");
  EXPECT_TRUE(view.IsModified());
  // ApplyUndo(1) takes the step back and ApplyUndo(0) applies it again. One call restores both
  // words, so the command recorded a single step for the whole selection.
  view.ApplyUndo(1);
  EXPECT_EQ(Text(), "r1 n1 0 1k");
  view.ApplyUndo(0);
  EXPECT_EQ(Text(), "R1 N1 0 1k");
}

TEST_F(EditorBuffer, SelectAllAndClipboard) {
  Edit().SetText("a\r\nb");
  Key('A', kKeyCtrl);
  EXPECT_EQ(Selection(), std::make_pair(0, 4));
  Key('C', kKeyCtrl);
  EXPECT_EQ(host.clipboard, "a\nb");
  // Everything is still selected, so the paste replaces the whole text, and the clipboard's LF
  // becomes CR LF on the way in.
  host.clipboard = "x\ny";
  Key('V', kKeyCtrl);
  EXPECT_EQ(Text(), "x\r\ny");
  host.clipboard.reset();
  Key('V', kKeyCtrl);
  EXPECT_EQ(Text(), "x\r\ny") << "a clipboard without text changes nothing";
}

}  // namespace
