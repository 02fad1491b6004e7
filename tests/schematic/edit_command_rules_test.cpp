// When the circuit window offers its Edit commands, and where they act while
// the in-place attribute edit runs.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/analysis_kind.h"
#include "analysis/run_state.h"
#include "core/analysis_kinds.h"
#include "schematic/cir_clipboard.h"
#include "schematic/edit_command_rules.h"
#include "schematic/graphics_menu.h"
#include "schematic/page_commands.h"
#include "schematic/region_commands.h"
#include "schematic/selection_style.h"
#include "schematic/stack_order.h"
#include "schematic/text_edit_host.h"
#include "cir_view_fixture.h"
#include "tests/schematic/recording_text_edit_host.h"

namespace {

// The tests arrange a selection, clipboard contents, focus or a running analysis on a view without
// a real window, then ask the rule functions what they offer. Most Edit command checks go through
// Offered(), which folds five answers into one string, while the later tests call the stack order,
// page, region, style and graphics menu rules directly. The analysis state and the internal
// clipboard are globals, so the fixture resets them around a test. The order of this array matters
// twice: Offered() pairs it with its letters, and the in-place test compares it with the commands
// recorded by the hooks.
constexpr int kCommands[] = {kCmdEditCut, kCmdEditCopy, kCmdEditPaste, kCmdEditClear, kCmdSelectAll};

class EditCommandRules : public CirViewTest {
 protected:
  void SetUp() override {
    CirViewTest::SetUp();
    // The recording host lets a test set the clipboard text through a plain member.
    view.TextArea().AttachWindow(&textHost);
    FreeClipboardLists();
  }
  void TearDown() override {
    // textHost belongs to this class and is destroyed before the inherited view, so the view must
    // let go of it here.
    view.TextArea().AttachWindow(nullptr);
    // The analysis kind and DynamicDcMode outlive the fixture; left set, they would grey the
    // commands in whichever test runs next.
    CurrentAnalysisKind = kNoAnalysis;
    AnalysisRun.DynamicDcMode = 0;
    FreeClipboardLists();
  }
  // Which of Cut, Copy, Paste, Clear, Select All are offered, as "XCPDA"
  // with '-' for a greyed one.
  std::string Offered() const {
    // A selected wire with nothing to paste gives "XC-DA", so a failed comparison shows at once
    // which command differs.
    std::string shown;
    const char letters[] = "XCPDA";
    // The bound comes from kCommands, because letters also holds a terminating null and has one
    // element more.
    for (std::size_t i = 0; i < std::size(kCommands); ++i) {
      shown += CanRunEditCommand(view, kCommands[i]) ? letters[i] : '-';
    }
    return shown;
  }

  RecordingTextEditHost textHost;
};

TEST_F(EditCommandRules, TheDrawingNeedsASelectionSomethingToPasteAndObjectsOnThePage) {
  EXPECT_EQ(Offered(), "-----") << "an empty page offers nothing";
  CircuitObject& wire = AddSegment(kWire, 0, 0, 10, 0);
  EXPECT_EQ(Offered(), "----A");
  // Selecting the wire adds Cut, Copy and Clear; Select All needed just an object on the page.
  wire.style.state = kStateSelected;
  EXPECT_EQ(Offered(), "XC-DA");
  view.EditCopy();
  EXPECT_EQ(Offered(), "XCPDA") << "the internal clipboard holds the wire";
  // Paste would stay offered from the internal clipboard and spoil the empty result expected
  // below.
  FreeClipboardLists();
  // The wire stays selected but now lies on a page that is not shown, so neither its selection nor
  // its presence counts.
  wire.page = 1;
  EXPECT_EQ(Offered(), "-----") << "only the page shown counts";

  // The noted text and the host's clipboard must be equal for the text to count as the program's
  // own; changing the clipboard alone brings Paste back.
  NoteClipboardText("\nR1 1 2 1k");
  textHost.clipboard = "\nR1 1 2 1k";
  EXPECT_EQ(Offered(), "-----") << "the program's own text is what it copied, not something to paste";
  textHost.clipboard = "C1 2 0 1u";
  EXPECT_EQ(Offered(), "--P--") << "another program's text pastes as grid texts";
}

TEST_F(EditCommandRules, NothingOnTheDrawingWhileAnAnalysisWindowLeads) {
  AddText("note", 3, 3).style.state = kStateSelected;
  // Filling the internal clipboard makes all five commands available, so the greying that follows
  // can come from the analysis alone.
  view.EditCopy();
  EXPECT_EQ(Offered(), "XCPDA");
  CurrentAnalysisKind = kTransientAnalysis;
  EXPECT_EQ(Offered(), "-----");
  // The analysis kind stays transient here; the mode flag by itself gives the commands back.
  AnalysisRun.DynamicDcMode = 1;
  EXPECT_EQ(Offered(), "XCPDA") << "dynamic DC mode edits the drawing";
}

TEST_F(EditCommandRules, TheTextAreaNeedsSelectedTextClipboardTextAndWritability) {
  // This wire would offer Cut and Copy on the drawing. Their absence below shows that the text
  // area's focus decides, not the drawing's selection.
  AddSegment(kWire, 0, 0, 10, 0).style.state = kStateSelected;
  host.textFocus = true;
  EXPECT_EQ(Offered(), "---D-") << "an empty text area";
  view.TextArea().SetText("* title\r\nabc");
  EXPECT_EQ(Offered(), "---DA");
  // Characters 0 to 3 select "* t", which enables Cut and Copy; the clipboard text set next
  // enables Paste.
  view.TextArea().SetSel(0, 3);
  textHost.clipboard = "xyz";
  EXPECT_EQ(Offered(), "XCPDA");
  // Selection and clipboard are unchanged, so the loss of Cut, Paste and Clear comes from the
  // read-only state.
  view.TextArea().SetReadOnly(true);
  EXPECT_EQ(Offered(), "-C--A") << "a read-only text copies only";
}

TEST_F(EditCommandRules, TheInPlaceEditOffersItsOwnTextCommands) {
  // The page holds no objects and the text area no text, so Clear and Select All come from the
  // in-place edit itself.
  hooks.inPlaceActive = true;
  EXPECT_EQ(Offered(), "---DA");
  hooks.inPlaceSelection = true;
  textHost.clipboard = "2k2";
  EXPECT_EQ(Offered(), "XCPDA");
}

TEST_F(EditCommandRules, EditCommandsActOnTheInPlaceEditWhileItRuns) {
  CircuitObject& wire = AddSegment(kWire, 0, 0, 10, 0);
  wire.style.state = kStateSelected;
  // With the wire on the internal clipboard, a paste that reached the drawing would add a second
  // object and fail the count below.
  view.EditCopy();
  // This text would change if Cut, Paste or Clear reached the text area, which also claims the
  // focus.
  view.TextArea().SetText("abc");
  hooks.inPlaceActive = true;
  host.textFocus = true;  // the edit box comes before the text area
  // The five calls follow the order of kCommands, since the recorded commands are compared with
  // that array as a sequence.
  view.EditCut(1);
  view.EditCopy();
  view.EditPaste();
  view.EditClear();
  view.EditSelectAll();
  EXPECT_EQ(hooks.inPlaceCommands, std::vector<int>(std::begin(kCommands), std::end(kCommands)));
  EXPECT_EQ(view.Circuit().objects.Count(), 1);
  EXPECT_TRUE(wire.Selected());
  EXPECT_EQ(view.CurrentUndoStep(), nullptr);
  EXPECT_EQ(view.TextArea().CopyText(), "abc");
}

TEST_F(EditCommandRules, BringToFrontAndSendToBackMoveTheOneSelectedRecordAsOneStep) {
  CircuitObject& first = AddSegment(kWire, 0, 0, 10, 0);
  CircuitObject& second = AddSegment(kWire, 0, 5, 10, 5);
  CircuitObject& third = AddSegment(kWire, 0, 9, 10, 9);
  GridText& text = AddText("note", 3, 3);
  // A second text is needed: with one alone, the Tail() check below would pass without any move.
  AddText("other", 6, 6);
  EXPECT_FALSE(CanChangeStackOrder(view)) << "nothing selected";
  first.style.state = kStateSelected;
  text.style.state = kStateSelected;
  EXPECT_FALSE(CanChangeStackOrder(view)) << "two selected";
  text.style.state = 0;
  ASSERT_TRUE(CanChangeStackOrder(view));
  // The order first, second, third becomes second, third, first.
  OnBringToFrontOrBack(view, kCmdBringToFront);
  EXPECT_EQ(view.Circuit().objects.Tail(), &first) << "drawn last, on top";
  EXPECT_EQ(view.Circuit().objects.Head(), &second);
  EXPECT_EQ(view.UndoMenuText(), "&Undo To Front\tCtrl+Z");
  EXPECT_TRUE(view.IsModified());
  first.style.state = 0;
  text.style.state = kStateSelected;
  // Grid texts are kept in a list of their own, so the text moves to the end of that list and not
  // behind the objects.
  OnBringToFrontOrBack(view, kCmdBringToFront);
  EXPECT_EQ(view.Circuit().gridTexts.Tail(), &text);
  text.style.state = 0;
  third.style.state = kStateSelected;
  // From second, third, first the order becomes third, second, first; the count check then shows
  // that the moves neither lost nor doubled a record.
  OnBringToFrontOrBack(view, kCmdSendToBack);
  EXPECT_EQ(view.Circuit().objects.Head(), &third);
  EXPECT_EQ(view.Circuit().objects.Count(), 3);
  // The third wire is still the single selection, so the running analysis is what refuses the
  // command.
  CurrentAnalysisKind = kTransientAnalysis;
  EXPECT_FALSE(CanChangeStackOrder(view));
}

// A command run while the mouse still drags would record the records where
// the drag has them, which may lie outside the drawing until the button is
// released: the commands that change the drawing wait for it.
TEST_F(EditCommandRules, DrawingCommandsWaitForAMouseDragToEnd) {
  // Deleting a page and stepping to the next tab both need a second page to be possible at all.
  view.Circuit().SetPageCount(2);
  AddSegment(kWire, 0, 0, 10, 0);
  AddText("note", 3, 3).style.state = kStateSelected;
  view.region = {0, 0, 12, 4};
  // The lambdas capture nothing and so convert to plain function pointers; a further command takes
  // one more row in the table.
  struct Rule {
    const char* name;
    bool (*offered)(CCirDraw& view);
  };
  const Rule rules[] = {
      {"Step, Mirror, Rotate, Flip, Make Macro", [](CCirDraw& v) { return OnUpdateRegionCommand(v); }},
      {"Clear cut wires", [](CCirDraw& v) { return OnUpdateClearCutWires(v); }},
      {"Bring to Front, Send to Back", [](CCirDraw& v) { return CanChangeStackOrder(v); }},
      {"Add Page", [](CCirDraw& v) { return CanAddPage(v); }},
      {"Delete Page", [](CCirDraw& v) { return CanDeletePages(v); }},
      {"Color, Font", [](CCirDraw& v) { return CanChangeSelectionStyle(v); }},
  };
  // Every rule must hold before the drag starts, or its refusal during the drag would prove
  // nothing.
  for (const Rule& rule : rules) EXPECT_TRUE(rule.offered(view)) << rule.name;
  view.dragState = kDragSelection;
  for (const Rule& rule : rules) EXPECT_FALSE(rule.offered(view)) << rule.name << " during a drag";
  const int page = view.GetPanePage(view.GetActivePane());
  view.OnPaneCommand(kCmdNextTab);
  EXPECT_EQ(view.GetPanePage(view.GetActivePane()), page) << "the next page's key during a drag";
  view.dragState = kDragIdle;
  // The same command works once the drag state is idle, so the drag alone held it back.
  view.OnPaneCommand(kCmdNextTab);
  EXPECT_NE(view.GetPanePage(view.GetActivePane()), page);
}

TEST_F(EditCommandRules, TheGraphicsMenuListsTheDrawingModesOfTheModeListInItsOrder) {
  // Select, the popup itself and Help are mixed in to show that they are left out: six modes give
  // three menu items.
  view.modeList = {kModeSelect, kModeGraphicsPopup, kModePicture, kModeLine, kModeHelp, kModeRectangle};
  view.SetMode(kModeRectangle);
  const std::vector<GraphicsMenuItem> items = GraphicsMenuItems(view);
  // This must stop the test on a wrong size, because the loop indexes the three expected texts by
  // item number.
  ASSERT_EQ(items.size(), 3U);
  const std::string texts[] = {"Pic&ture", "&Line", "&Rectangle"};
  for (std::size_t i = 0; i < items.size(); ++i) {
    EXPECT_EQ(items[i].text, texts[i]);
    EXPECT_TRUE(items[i].enabled) << texts[i];
    EXPECT_EQ(items[i].checked, items[i].command == kModeRectangle) << texts[i];
  }
  EXPECT_TRUE(GraphicsModeChosen(view)) << "the button is checked";
  view.SetMode(kModeHelp);
  EXPECT_FALSE(GraphicsModeChosen(view));
  CurrentAnalysisKind = kTransientAnalysis;
  EXPECT_FALSE(GraphicsMenuItems(view).front().enabled) << "only Select and Help during an analysis";
}

}  // namespace
