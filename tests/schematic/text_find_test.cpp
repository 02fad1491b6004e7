// Find, Replace, statements and jumps in the text area.

#include <fstream>
#include <sstream>
#include <string>

#include "core/section_file.h"
#include "schematic/jump_target.h"
#include "schematic/text_find.h"
#include "shell/preferences_file.h"
#include "shell/window_list.h"
#include "tests/circuit/temp_folder.h"
#include "tests/schematic/text_window_fixture.h"

namespace {

// Find and Replace keep their texts, recent lists and the whole-word choice in TextSearch(), which
// outlives a test. SetUp fixes wholeWord explicitly, since several expectations need matches
// inside words, and TearDown replaces the whole record.
class TextFind : public TextWindowTest {
 protected:
  void SetUp() override {
    TextWindowTest::SetUp();
    TextSearch().wholeWord = false;
  }
  void TearDown() override {
    TextSearch() = TextSearchState{};
    TextWindowTest::TearDown();
  }
};

TEST_F(TextFind, MatchesIgnoreCaseAndHonourWholeWords) {
  struct Case {
    const char* text;
    bool wholeWord;
    int found;
  };
  // "XR10 R1 1" has its first "r1" at 1, inside XR10; as a whole word it is found at 5. An
  // underscore belongs to a word, so "r1_a" is passed over, but a bracket ends one. -1 stands for
  // no match.
  const Case cases[] = {
      {"R1 1 2", false, 0},  {"XR10 R1 1", false, 1}, {"XR10 R1 1", true, 5},
      {"R10 XR1", true, -1}, {"r1_a R1", true, 5},    {"(r1)", true, 1},
  };
  for (const Case& c : cases) {
    const std::optional<int> at = FindTextMatch(c.text, "r1", 0, c.wholeWord);
    EXPECT_EQ(at.value_or(-1), c.found) << c.text << (c.wholeWord ? " whole" : "");
  }
  // An empty search text yields no match at all, not one at offset 0.
  EXPECT_FALSE(FindTextMatch("abc", "", 0, false));
}

TEST_F(TextFind, FindNextWrapsAndReportsAMissOnce) {
  Edit().SetText("R1 1 2\r\nR2 2 0\r\nr1 x");
  Caret(0);
  // The match directly at the caret counts. Later calls go on behind the selection: each of the
  // first two lines takes 8 bytes with its break, so the next match, "r1" in lower case, is at 16.
  EXPECT_EQ(FindNext(view, "r1", nullptr, true), kTextFound);
  EXPECT_EQ(Selection(), std::make_pair(0, 2));
  FindNext(view, "r1", nullptr, true);
  EXPECT_EQ(Selection(), std::make_pair(16, 18));
  FindNext(view, "r1", nullptr, true);
  EXPECT_EQ(Selection(), std::make_pair(0, 2)) << "wraps to the first match";
  EXPECT_EQ(FindNext(view, "Q9", nullptr, true), kTextNotFound);
  ASSERT_EQ(MessageCount(), 1);
  EXPECT_EQ(messages.Last().code, 15049);
}

TEST_F(TextFind, ReplaceReplacesTheSelectedMatchAndSelectsTheNext) {
  Edit().SetText("a1 b a1 a1");
  const std::string replacement = "c22";
  // The matches are at 0, 5 and 8. Replace acts only on a match that is already selected, so the
  // first call from offset 3 just selects the one at 5. Since "c22" is one longer, the next match
  // then moves from 8 to 9.
  Caret(3);
  FindNext(view, "a1", &replacement, true);
  EXPECT_EQ(Text(), "a1 b a1 a1") << "a match not yet selected is selected";
  EXPECT_EQ(Selection(), std::make_pair(5, 7));
  FindNext(view, "a1", &replacement, true);
  EXPECT_EQ(Text(), "a1 b c22 a1");
  EXPECT_EQ(Selection(), std::make_pair(9, 11));
  FindNext(view, "a1", &replacement, true);
  EXPECT_EQ(Text(), "a1 b c22 c22");
  EXPECT_EQ(Selection(), std::make_pair(0, 2)) << "the search after it wraps";
  FindNext(view, "a1", &replacement, true);
  EXPECT_EQ(Text(), "c22 b c22 c22");
  EXPECT_EQ(MessageCount(), 0) << "the silent search after the last Replace reports nothing";
}

TEST_F(TextFind, ReplaceAllIsOneStep) {
  Edit().SetText("aaa");
  EXPECT_EQ(ReplaceAll(view, "a", "bb"), 3);
  EXPECT_EQ(Text(), "bbbbbb");
  EXPECT_EQ(ReplaceAllResultText(3), "3 occurrences changed.");
  EXPECT_EQ(view.CurrentUndoStep()->description, "Replace All");
  // All three changes go back in one step; ApplyUndo(0) then makes them again.
  view.ApplyUndo(1);
  EXPECT_EQ(Text(), "aaa");
  view.ApplyUndo(0);
  EXPECT_EQ(Text(), "bbbbbb");
  EXPECT_EQ(ReplaceAll(view, "", "x"), 0);
  EXPECT_EQ(Text(), "bbbbbb") << "an empty search text changes nothing";
  EXPECT_EQ(ReplaceAllResultText(0), "0 occurrences changed.");
}

TEST_F(TextFind, RepeatFindUsesTheSelectionWhenNoTextIsSet) {
  Edit().SetText("V1 1 0 5\r\nR1 1 0 1k\r\nV1 2 0");
  Edit().SetSel(0, 2);
  // No search text is stored, so the selected "V1" becomes it. The search continues behind the
  // selection: lines of 8 and 9 characters with their breaks put the next V1 at 21.
  FindText(view, false);
  EXPECT_EQ(TextSearch().searchText, "V1");
  EXPECT_EQ(Selection(), std::make_pair(21, 23));
}

TEST_F(TextFind, RecentSearchTextsGoToThePreferences) {
  StoreSearchTexts("R1", nullptr, true);
  const std::string replace = "R2";
  // The newest text moves to the front. A null replacement, as in the call before, adds nothing to
  // the replace list, so R2 is its first entry. The last argument becomes the whole-word choice.
  StoreSearchTexts("C1", &replace, false);
  EXPECT_EQ(TextSearch().recentSearch.Name(0), "C1");
  EXPECT_EQ(TextSearch().recentSearch.Name(1), "R1");
  EXPECT_EQ(TextSearch().recentReplace.Name(0), "R2");
  EXPECT_FALSE(TextSearch().wholeWord);

  TempFolder folder;
  PreferencesPath() = folder.Path("qvrl.dat");
  RegisterTextSearchPreferences();
  ASSERT_EQ(SavePreferences(), 0);
  std::ifstream file(PreferencesPath(), std::ios::binary);
  std::stringstream bytes;
  bytes << file.rdbuf();
  const std::string written = bytes.str();
  const std::size_t searchAt = written.find("[Last Used Text Area Search Text]\n");
  const std::size_t replaceAt = written.find("[Last Used Text Area Replace Text]\n");
  ASSERT_NE(searchAt, std::string::npos) << written;
  ASSERT_NE(replaceAt, std::string::npos) << written;
  // Searching from the section's header on makes sure that the entry stands after it, not
  // somewhere earlier in the file.
  EXPECT_NE(written.find("SEARCHTEXT_1=C1\n", searchAt), std::string::npos) << written;
  EXPECT_NE(written.find("REPLACETEXT_1=R2\n", replaceAt), std::string::npos) << written;
  // The lists are emptied first, so that what is found after loading can only come from the file.
  TextSearch() = TextSearchState{};
  LoadPreferences();
  EXPECT_EQ(TextSearch().recentSearch.Name(1), "R1") << "read back";
  PreferencesPath().clear();
}

TEST_F(TextFind, SelectStatementTakesItsContinuationLines) {
  Edit().SetText("* title\r\nB1 1 0\r\n+ V=1\r\n+ TC=0\r\nR1 1 0 1k");
  const int plusLine = 3;
  view.SelectStatement(plusLine);
  EXPECT_EQ(Edit().CopySelectedText(), "B1 1 0\r\n+ V=1\r\n+ TC=0");
}

TEST_F(TextFind, JumpToAnOffsetOfAnOpenWindow) {
  Edit().SetText("* title\r\nR1 1 0 1k\r\n+ TC=1\r\nC1 1 0 1u");
  WindowList::Get().Insert(&view);
  JumpTarget& target = JumpTarget::Get();
  // Offset 12 lies in the R1 line, which starts at 9. Without caretOnly the jump selects the whole
  // statement, its continuation line included.
  target = JumpTarget{.kind = JumpTarget::kTextOffset, .textOffset = 12, .window = &view};
  target.Go();
  EXPECT_EQ(Edit().CopySelectedText(), "R1 1 0 1k\r\n+ TC=1");
  EXPECT_EQ(target.kind, JumpTarget::kNone) << "the record is cleared";
  target = JumpTarget{.kind = JumpTarget::kTextOffset, .textOffset = 30, .window = &view, .caretOnly = true};
  target.Go();
  EXPECT_EQ(Selection(), std::make_pair(30, 30));
  WindowList::Get().Remove(&view);
  // The record still holds the address of view, but the view is no longer in the window list. Go
  // must consult the list before using the pointer; otherwise the caret would move from 30 to 0.
  target = JumpTarget{.kind = JumpTarget::kTextOffset, .textOffset = 0, .window = &view, .caretOnly = true};
  target.Go();
  EXPECT_EQ(Edit().CaretOffset(), 30) << "a closed window: nothing";
}

}  // namespace
