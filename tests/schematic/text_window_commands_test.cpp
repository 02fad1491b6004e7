// The text window's own commands without a screen: Revert, the font and
// colour commands with their undo steps, help from the text, the probe's
// clicks and the rules of Save.

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "analysis/analysis_kind.h"
#include "core/recent_files.h"
#include "shell/dialog_rules.h"
#include "shell/font_colour_choosers.h"
#include "shell/frame_state.h"
#include "shell/wait_cursor.h"
#include "tests/circuit/temp_folder.h"
#include "tests/schematic/text_window_fixture.h"

namespace {

// Runs the text window's commands directly on the view, with lambdas in place of the font and
// colour choosers and the help viewers, and checks the text, the undo steps and the messages.
// Those hooks, the analysis kind and the current circuit are global to the program, and some
// lambdas hold references to a test's locals. TearDown therefore clears them all before the
// fixture's own teardown. The Revert test works on a real file in a temporary folder.
class TextWindowCommands : public TextWindowTest {
 protected:
  void TearDown() override {
    SetFontChooser(nullptr);
    SetColourChooser(nullptr);
    SetHelpViewer(nullptr);
    SetHelpKeywordViewer(nullptr);
    SetWaitCursorDisplay(nullptr);
    CurrentAnalysisKind = kNoAnalysis;
    CCTDraw::ClearCurrentCircuit();
    TextWindowTest::TearDown();
  }
  // Binary mode keeps the CR LF pairs exactly as given, so the text read back can be compared byte
  // for byte.
  void WriteFile(const std::string& bytes) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
  }
  // The folder has to be declared before the path, since members are initialised in this order and
  // the path is built from it.
  TempFolder folder;
  std::string path = folder.Path("amp.ckt");
};

TEST_F(TextWindowCommands, RevertReadsTheFileAgainAndKeepsTheViewFlags) {
  WriteFile("* amp\r\nR1 1 0 1k\r\n");
  view.SetDocumentPath(path);
  ASSERT_EQ(view.ReadTextFile(), 0);
  Type("X");
  // The Help mode is expected to fall back to Select on a revert, while the flag set next has to
  // survive it.
  view.SetMode(kModeHelp);
  view.flags |= 0x08;
  std::vector<bool> cursor;
  SetWaitCursorDisplay([&cursor](bool shown) { cursor.push_back(shown); });

  // The answer No is tried first, on the same edit, and must leave the wait cursor untouched: the
  // list checked later holds only one showing and one hiding.
  messages.SetAnswer(kButtonNo);
  EXPECT_FALSE(view.RevertDocument());
  EXPECT_EQ(Text(), "X* amp\r\nR1 1 0 1k\r\n") << "No keeps the edit";
  EXPECT_EQ(messages.Last().text, "Revert to the disk version ?\n");

  messages.SetAnswer(kButtonYes);
  ASSERT_TRUE(view.RevertDocument());
  EXPECT_EQ(Text(), "* amp\r\nR1 1 0 1k\r\n");
  EXPECT_FALSE(view.IsModified());
  EXPECT_EQ(view.CurrentUndoStep(), nullptr);
  EXPECT_EQ(view.Mode(), kModeSelect);
  EXPECT_EQ(view.kindChanged, (std::array<bool, 3>{}));
  EXPECT_NE(view.flags & 0x08, 0);
  EXPECT_EQ(cursor, (std::vector<bool>{true, false}));

  std::remove(path.c_str());
  // The answer is still Yes, so only the count shows that no question was asked: the error is one
  // message, and a question would make two.
  const int before = MessageCount();
  EXPECT_FALSE(view.RevertDocument());
  EXPECT_EQ(MessageCount(), before + 1) << "the missing file, no question";
}

TEST_F(TextWindowCommands, FontAndColourChangesAreUndoneStepByStep) {
  EXPECT_FALSE(HasColourChooser());
  view.ChangeTextAreaColor();
  EXPECT_EQ(view.CurrentUndoStep(), nullptr) << "no chooser, nothing chosen";

  const std::uint8_t colour = view.textAreaFont.colour;
  // The chooser first hands back the current colour and reports success, so the missing undo step
  // comes from comparing colours, not from a cancel.
  std::uint8_t answer = colour;
  SetColourChooser([&answer](std::uint8_t& slot) {
    slot = answer;
    return true;
  });
  view.ChangeTextAreaColor();
  EXPECT_EQ(view.CurrentUndoStep(), nullptr) << "the same colour is no change";
  // Flipping one bit gives a colour that differs whatever the default is.
  answer = static_cast<std::uint8_t>(colour ^ 4);
  view.ChangeTextAreaColor();
  EXPECT_EQ(view.textAreaFont.colour, answer);
  EXPECT_EQ(view.UndoMenuText(), "&Undo Color Change\tCtrl+Z");

  const int height = view.textAreaFont.height;
  SetFontChooser([](FontSpec& font) {
    font.height = 20;
    return true;
  });
  view.ChangeTextAreaFont();
  EXPECT_EQ(view.textAreaFont.height, 20);
  EXPECT_EQ(view.textAreaFont.colour, answer) << "the font keeps the chosen colour";
  // The steps come back newest first: the font's height, then the colour.
  ASSERT_TRUE(view.ApplyUndo(1));
  EXPECT_EQ(view.textAreaFont.height, height);
  ASSERT_TRUE(view.ApplyUndo(1));
  EXPECT_EQ(view.textAreaFont.colour, colour);
}

TEST_F(TextWindowCommands, HelpTakesTheSelectedKeywordElseTheStatement) {
  std::vector<std::string> keywords;
  std::vector<int> topics;
  // The viewer's return value decides whether the statement's topic is opened too. It is captured
  // by reference, so changing it later changes the answer of the viewer already installed.
  bool known = false;
  SetHelpKeywordViewer([&](std::string_view word) {
    keywords.emplace_back(word);
    return known;
  });
  SetHelpViewer([&topics](int topic) { topics.push_back(topic); });
  Edit().SetText("* amp\r\n.TRAN 1n 1u\r\nR1 1 0 1k");
  view.SetMode(kModeHelp);
  Caret(9);  // in TRAN
  Edit().LButtonDblClk();
  EXPECT_EQ(keywords, std::vector<std::string>{".TRAN"});
  EXPECT_EQ(topics, std::vector<int>{7006}) << "not a keyword: the statement's topic";

  known = true;
  // R1 covers offsets 20 and 21, so 22 is the blank after it, which still takes the word before
  // it.
  Caret(22);
  Edit().LButtonDblClk();
  EXPECT_EQ(keywords.back(), "R1");
  EXPECT_EQ(topics.size(), 1u) << "a keyword's own topic";

  view.SetMode(kModeSelect);
  Caret(9);
  Edit().LButtonDblClk();
  EXPECT_EQ(keywords.size(), 2u) << "outside Help mode a double click only selects";
}

TEST_F(TextWindowCommands, ProbeClicksCarryTheKeyFlagsAndThePromptSaysSo) {
  std::vector<int> flags;
  view.probeClick = [&flags](std::string_view, std::string_view, bool, int keyFlags) { flags.push_back(keyFlags); };
  Edit().SetText("* probes\r\nR1 N1 N2 1k");
  // The point is in row 1, column 4, on N1. The callback receives Shift as 4 and Ctrl as 8.
  Edit().LButtonDown({4 * 8 + 1, 16 + 1}, kKeyShift);
  Edit().LButtonUp();
  Edit().LButtonDown({4 * 8 + 1, 16 + 1}, kKeyCtrl);
  Edit().LButtonUp();
  EXPECT_EQ(flags, (std::vector<int>{4, 8}));
  EXPECT_EQ(view.CursorPrompt(), "Click on a node or a part.");
  // Null arguments take the callback away, and the prompt goes back to its usual text with it.
  InstallTextProbe(view, nullptr, nullptr);
  EXPECT_FALSE(view.probeClick);
  EXPECT_EQ(view.CursorPrompt(), "Text area");
}

TEST_F(TextWindowCommands, SaveWaitsForTheAnalysisOfItsOwnText) {
  EXPECT_TRUE(view.SaveAllowed());
  // Zero is an analysis kind of its own; no analysis is kNoAnalysis. Saving is refused only once
  // this view is also the current circuit.
  CurrentAnalysisKind = 0;
  EXPECT_TRUE(view.SaveAllowed()) << "another circuit's analysis";
  view.SetCurrentCircuit();
  EXPECT_FALSE(view.SaveAllowed());
  EXPECT_FALSE(view.RevertAllowed());
  CurrentAnalysisKind = kNoAnalysis;
  EXPECT_TRUE(view.SaveAllowed());
  EXPECT_TRUE(view.IsUntitled());
  EXPECT_FALSE(view.RevertAllowed()) << "an untitled text has no file to go back to";
}

}  // namespace
