// The circuit window's page, flag, display-position, colour, font and
// attribute-display commands.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/analysis_kind.h"
#include "core/analysis_kinds.h"
#include "circuit/attribute_kind.h"
#include "circuit/object_kinds.h"
#include "circuit/part_attributes.h"
#include "core/message_context.h"
#include "core/message_sinks.h"
#include "schematic/all_paths.h"
#include "shell/frame_state.h"
#include "schematic/attr_display_rules.h"
#include "schematic/display_positions.h"
#include "schematic/flag_commands.h"
#include "schematic/page_commands.h"
#include "schematic/selection_style.h"
#include "schematic/text_edit_host.h"
#include "schematic/value_records.h"
#include "shell/font_colour_choosers.h"
#include "cir_view_fixture.h"
#include "tests/schematic/recording_text_edit_host.h"

namespace {

// Stands in for the page list dialog: it notes what was offered and answers with a prepared choice
// of page indexes.
class ChoosingRunner : public DeletePagesDialogRunner {
 public:
  bool Run(const DeletePagesRequest& request, std::vector<int>& chosen) override {
    shownNames = request.names;
    preselected = request.initialSelection;
    chosen = answer;
    // The result is whatever the request's own Accept says of the choice, so the runner adds no
    // rule of its own.
    return request.Accept(chosen);
  }
  std::vector<int> answer;
  std::vector<std::string> shownNames;
  int preselected = -1;
};

// The message dialog, the font and colour choosers and the analysis kind are shared by the whole
// process. The fixture catches messages and puts these settings back after each test.
class CircuitStyleCommands : public CirViewTest {
 protected:
  void SetUp() override {
    CirViewTest::SetUp();
    view.TextArea().AttachWindow(&textHost);  // undo steps are kept for views with a window
    previousDialog = SetMessageDialog(&messages);
  }
  void TearDown() override {
    SetMessageDialog(previousDialog);
    // The choosers set by the tests capture local variables by reference. Left in place, they
    // would refer to variables that no longer exist once the test body has returned.
    SetFontChooser(nullptr);
    SetColourChooser(nullptr);
    view.TextArea().AttachWindow(nullptr);
    CurrentAnalysisKind = kNoAnalysis;
  }
  GridText& AddFlag(const std::string& text, int x, int y, int page = 0) {
    GridText& flag = AddText(text, x, y);
    flag.textFlags = kGridTextFlag;
    flag.page = static_cast<std::int16_t>(page);
    return flag;
  }
  // Both attributes start as shown, so a test can tell a display row that was switched off from
  // one that was left alone.
  CircuitObject& AddValuedPart(int page) {
    CircuitObject& part = AddPart(box, 10, 10);
    part.page = static_cast<std::int16_t>(page);
    SetPartAttribute(nullptr, part, kAttrPart, "R1").flags = kAttrShowValue;
    SetPartAttribute(nullptr, part, kAttrValue, "1k").flags = kAttrShowValue;
    return part;
  }

  RecordingTextEditHost textHost;
  CapturingMessageDialog messages;
  MessageDialog* previousDialog = nullptr;
};

TEST_F(CircuitStyleCommands, DeletePageNeedsTwoPagesAndKeepsOne) {
  view.Circuit().SetPageCount(1);
  EXPECT_FALSE(CanDeletePages(view));
  view.Circuit().SetPageCount(3);
  view.Circuit().pages[0].name = "A";
  view.Circuit().pages[1].name = "B";
  view.Circuit().pages[2].name = "C";
  EXPECT_TRUE(CanDeletePages(view));
  CurrentAnalysisKind = kTransientAnalysis;
  EXPECT_FALSE(CanDeletePages(view)) << "an analysis window leads";
  CurrentAnalysisKind = kNoAnalysis;

  ChoosingRunner runner;
  // Choosing all three pages must end in the message alone, with the pages intact and no undo step
  // recorded.
  runner.answer = {0, 1, 2};
  OnDeletePages(view, runner);
  ASSERT_EQ(messages.Messages().size(), 1U);
  EXPECT_EQ(messages.Last().code, kMustKeepOnePage);
  EXPECT_EQ(view.Circuit().pages.size(), 3U);
  EXPECT_EQ(view.CurrentUndoStep(), nullptr);

  // The indexes refer to the list as it was shown, so A and C go and B stays. Removing index 0
  // first would shift C to index 1, so the order of removal matters.
  runner.answer = {2, 0};
  OnDeletePages(view, runner);
  EXPECT_EQ(runner.shownNames, (std::vector<std::string>{"A", "B", "C"}));
  ASSERT_EQ(view.Circuit().pages.size(), 1U);
  EXPECT_EQ(view.Circuit().pages[0].name, "B");
  EXPECT_EQ(view.UndoMenuText(), "&Undo Delete Page\tCtrl+Z");
  // Both pages were removed in one step, so a single Undo returns to three.
  view.Undo();
  EXPECT_EQ(view.Circuit().pages.size(), 3U);
}

// The number in the new name is the page's position: the second page becomes "Page 2" although the
// first is called "Main".
TEST_F(CircuitStyleCommands, AddPageAppendsANamedPageWithOneUndoStep) {
  view.Circuit().SetPageCount(1);
  view.Circuit().pages[0].name = "Main";
  OnAddPage(view);
  ASSERT_EQ(view.Circuit().pages.size(), 2U);
  EXPECT_EQ(view.Circuit().pages[1].name, "Page 2");
  EXPECT_EQ(view.UndoMenuText(), "&Undo Add Page\tCtrl+Z");
}

// Ids run on from 22000 in list order, counting listed flags only. The 21st flag therefore has id
// 22020 and, with twenty to a column, opens the second one.
TEST_F(CircuitStyleCommands, FlagMenuListsTwentyFlagsToAColumn) {
  AddText("plain", 1, 1);
  AddFlag("", 2, 2);
  for (int i = 0; i < 21; ++i) AddFlag("F" + std::to_string(i), 10 + i, 10);
  EXPECT_TRUE(HasListedFlag(view.Circuit()));
  const std::vector<FlagMenuItem> items = FlagMenuItems(view.Circuit());
  ASSERT_EQ(items.size(), 21U) << "texts that are not flags and empty flags are not listed";
  EXPECT_EQ(items[0].id, 22000);
  EXPECT_EQ(items[0].text, "F0");
  for (int i = 0; i < 20; ++i) EXPECT_FALSE(items[static_cast<std::size_t>(i)].startsColumn) << i;
  EXPECT_EQ(items[20].id, 22020);
  EXPECT_TRUE(items[20].startsColumn);

  // There are now 600 flags, but the menu stops at 500. With ids counted from 22000 the last one
  // is 22499.
  for (int i = 21; i < 600; ++i) AddFlag("F" + std::to_string(i), 10, 10);
  EXPECT_EQ(FlagMenuItems(view.Circuit()).size(), 500U);
  EXPECT_EQ(FlagMenuItems(view.Circuit()).back().id, kLastFlagMenuId);
}

// Id 22001 is the second flag, OUT, which lies on page 1. The command must end a running in-place
// edit, turn the pane to that page and scroll there. Id 22002 has no flag behind it and is
// refused.
TEST_F(CircuitStyleCommands, FlagMenuItemShowsItsFlagsPageCentred) {
  view.Circuit().SetPageCount(2);
  view.LayoutPanes(false);
  AddFlag("IN", 5, 5);
  AddFlag("OUT", 150, 100, 1);
  view.menuPane = view.GetActivePane();
  hooks.inPlaceActive = true;
  EXPECT_TRUE(OnFlagMenuCommand(view, 22001));
  EXPECT_EQ(hooks.Count("finish in-place"), 1);
  EXPECT_EQ(view.GetPanePage(view.menuPane), 1);
  const auto pane = static_cast<std::size_t>(view.menuPane);
  EXPECT_EQ(view.PaneView(view.menuPane).scrollX[pane], view.ComputeCenteredOrigin({150, 100}, view.menuPane).x);
  // Rules out that the comparison above holds merely because both positions are 0.
  EXPECT_GT(view.PaneView(view.menuPane).scrollX[pane], 0);
  EXPECT_FALSE(OnFlagMenuCommand(view, 22002));
}

TEST_F(CircuitStyleCommands, NodeSelectionTakesItsWiresNamesAndLabel) {
  CircuitObject& wire = AddSegment(kWire, 0, 0, 10, 0);
  wire.wireNode = 4;
  wire.page = 1;
  CircuitObject& other = AddSegment(kWire, 0, 5, 10, 5);
  other.wireNode = 5;
  GridText& name = AddText("VOUT", 3, 0);
  name.textFlags = kGridTextNodeLabel;
  name.node = 4;
  // Three entries for two labels: labels are counted from 1, so entries 1 and 2 are in use.
  view.Circuit().nodeLabels.resize(3);
  view.Circuit().labelCount = 2;
  view.Circuit().nodeLabels[2].node = 4;
  view.FlagObjectsMatching(4);
  EXPECT_TRUE(wire.Selected()) << "wires of every page";
  EXPECT_FALSE(other.Selected());
  EXPECT_TRUE(name.Selected());
  EXPECT_EQ(view.Circuit().nodeLabels[2].selected, 1);
  EXPECT_EQ(view.Circuit().nodeLabels[1].selected, 0);
}

// Acquiring a draw context on the host is the sign of a repaint. The count must stay 0 while no
// label is off its place and be 1 after the reset that moved one.
TEST_F(CircuitStyleCommands, ResetDisplayPositionsRepaintsOnlyWhenALabelMoved) {
  view.Circuit().nodeLabels.resize(3);
  view.Circuit().labelCount = 2;
  EXPECT_FALSE(ResetDisplayPositions(view));
  EXPECT_EQ(host.Count("acquire"), 0);
  view.Circuit().nodeLabels[2].offsetX = 12;
  view.Circuit().nodeLabels[2].offsetY = -4;
  EXPECT_TRUE(ResetDisplayPositions(view));
  EXPECT_EQ(view.Circuit().nodeLabels[2].offsetX, 0);
  EXPECT_EQ(view.Circuit().nodeLabels[2].offsetY, 0);
  EXPECT_EQ(host.Count("acquire"), 1);
}

TEST_F(CircuitStyleCommands, ResetDisplayPositionsBringsValueLabelsBackAndShowsHiddenOnes) {
  CircuitObject& part = AddValuedPart(0);
  view.valueRecords = {ValueRecord{kValueCurrent}, ValueRecord{kValueDissipatedPower}, ValueRecord{kValueCondition}};
  for (ValueRecord& record : view.valueRecords) record.part = &part;
  EXPECT_FALSE(ResetDisplayPositions(view));
  view.valueRecords[0].offsetX = 40;
  // The off bits are added to the record's kind bit in the same word. The reset has to remove all
  // three and leave the kind, as the check for the plain kind value shows.
  view.valueRecords[1].flags |= kValuePowerOff | kValueCurrentOff | kValueConditionOff;
  EXPECT_TRUE(ResetDisplayPositions(view));
  EXPECT_EQ(view.valueRecords[0].offsetX, 0);
  EXPECT_EQ(view.valueRecords[1].flags, kValueDissipatedPower);
  EXPECT_EQ(view.valueRecords[2].flags, kValueCondition);
  EXPECT_FALSE(ResetDisplayPositions(view)) << "nothing left to reset";
}

// Nodes must exist, no path window may be open and no analysis window may lead. OnAllPaths tests
// this again itself, so calling it while the command is unavailable runs no hook.
TEST_F(CircuitStyleCommands, AllPathsNeedsNodesAndNoAnalysisWindowOrOpenPathWindow) {
  EXPECT_FALSE(CanShowAllPaths(view)) << "a circuit without nodes";
  view.Circuit().labelCount = 3;
  EXPECT_TRUE(CanShowAllPaths(view));
  DigitalPathOpen = true;
  EXPECT_FALSE(CanShowAllPaths(view));
  // TearDown does not reset this flag, so it is put back here before the next check and the next
  // test.
  DigitalPathOpen = false;
  CurrentAnalysisKind = kTransientAnalysis;
  EXPECT_FALSE(CanShowAllPaths(view));
  OnAllPaths(view);
  EXPECT_EQ(hooks.Count("all paths"), 0);
  CurrentAnalysisKind = kNoAnalysis;
  OnAllPaths(view);
  EXPECT_EQ(hooks.Count("all paths"), 1);
}

TEST_F(CircuitStyleCommands, TheFlagDropDownShowsItsChoiceInThePaneItOpenedFrom) {
  view.Circuit().SetPageCount(2);
  view.LayoutPanes(false);
  AddFlag("IN", 5, 5);
  AddFlag("OUT", 150, 100, 1);
  // Starts from no valid pane, so the check below proves that opening the menu itself stores the
  // active pane for the later choice.
  view.menuPane = -1;
  const std::vector<FlagMenuItem> items = OpenFlagMenu(view);
  ASSERT_EQ(items.size(), 2U);
  EXPECT_EQ(view.menuPane, view.GetActivePane());
  EXPECT_TRUE(OnFlagMenuCommand(view, items[1].id));
  EXPECT_EQ(view.GetPanePage(view.menuPane), 1);
}

TEST_F(CircuitStyleCommands, ColorAndFontNeedMoreThanAWire) {
  CircuitObject& wire = AddSegment(kWire, 0, 0, 10, 0);
  wire.style.state = kStateSelected;
  EXPECT_FALSE(CanChangeSelectionStyle(view)) << "wires alone";
  host.textFocus = true;
  EXPECT_TRUE(CanChangeSelectionStyle(view)) << "the text area";
  // Taken back so that the last check rests on the selected grid text and not on the focus.
  host.textFocus = false;
  AddText("note", 1, 1).style.state = kStateSelected;
  EXPECT_TRUE(CanChangeSelectionStyle(view)) << "a grid text";
}

// The chosen colour must reach the selected objects, the part's attributes, an existing fill and
// the grid text. The line has no fill and must not gain one, and the unselected object keeps
// colour 0.
TEST_F(CircuitStyleCommands, ColorGoesToSelectedObjectsTheirAttributesFillsAndTexts) {
  CircuitObject& part = AddValuedPart(0);
  part.style.state = kStateSelected;
  CircuitObject& rectangle = AddSegment(kGraphicObject, 0, 0, 5, 5, 0x300);
  rectangle.style.state = kStateSelected;
  rectangle.style.fillColour = 3;
  CircuitObject& line = AddSegment(kGraphicObject, 0, 0, 5, 5, 0x100);
  line.style.state = kStateSelected;
  CircuitObject& untouched = AddSegment(kGraphicObject, 0, 0, 5, 5, 0x100);
  GridText& text = AddText("note", 1, 1);
  text.style.state = kStateSelected;
  text.font.colour = 7;
  int offered = -1;
  // The slot holds the offered colour on entry and the chosen one on return; true accepts the
  // choice.
  SetColourChooser([&offered](std::uint8_t& slot) {
    offered = slot;
    slot = 12;
    return true;
  });
  ChangeSelectionColor(view);
  EXPECT_EQ(offered, 7) << "the last selected grid text's colour is offered";
  EXPECT_EQ(part.style.colour, 12);
  EXPECT_EQ(FindPartAttribute(&part, kAttrValue)->font.colour, 12);
  EXPECT_EQ(rectangle.style.fillColour, 12);
  EXPECT_EQ(line.style.fillColour, kNoColour) << "no fill stays no fill";
  EXPECT_EQ(untouched.style.colour, 0);
  EXPECT_EQ(text.font.colour, 12);
  EXPECT_EQ(view.UndoMenuText(), "&Undo Color Change\tCtrl+Z");
  EXPECT_TRUE(view.IsModified());
  view.Undo();
  EXPECT_EQ(view.Circuit().gridTexts.begin()->font.colour, 7);
}

// The rotation is kept apart from the choice. Italic plus a quarter turn is offered as italic, the
// chooser answers bold, and the text ends up bold and still turned.
TEST_F(CircuitStyleCommands, FontKeepsATurnedGridTextTurned) {
  GridText& text = AddText("turned", 1, 1);
  text.style.state = kStateSelected;
  text.font.height = 10;
  text.font.style = kFontRotate90 | kFontItalic;
  // Starts at a value the chooser would not be offered, so the check also fails if the chooser is
  // never called.
  std::uint8_t offeredStyle = 0xFF;
  SetFontChooser([&offeredStyle](FontSpec& font) {
    offeredStyle = font.style;
    font.height = 14;
    font.style = kFontBold;
    return true;
  });
  ChangeSelectionFont(view);
  EXPECT_EQ(offeredStyle, kFontItalic) << "the dialog gets no rotation bits";
  EXPECT_EQ(text.font.height, 14);
  EXPECT_EQ(text.font.style, kFontBold | kFontRotate90);
  EXPECT_EQ(view.UndoMenuText(), "&Undo Font Change\tCtrl+Z");

  SetFontChooser([](FontSpec&) { return false; });
  view.ClearUndo();
  ChangeSelectionFont(view);
  EXPECT_EQ(view.CurrentUndoStep(), nullptr) << "a cancelled font records nothing";
}

// OK on untouched rows records a step but leaves the circuit unmodified. Switched rows must then
// reach the parts on both pages, and one Undo must show the values again.
TEST_F(CircuitStyleCommands, AttributeDisplayRowsSwitchEveryPartOnEveryPage) {
  view.Circuit().SetPageCount(2);
  CircuitObject& first = AddValuedPart(0);
  CircuitObject& second = AddValuedPart(1);
  CircuitObject& wire = AddSegment(kWire, 0, 0, 10, 0);
  CAttrDisplayDialog dialog(view);
  dialog.OnInitDialog();
  EXPECT_EQ(dialog.OnOK(), 1);
  EXPECT_NE(view.CurrentUndoStep(), nullptr) << "no change still records a step";
  EXPECT_FALSE(view.IsModified());
  EXPECT_EQ(FindPartAttribute(&first, kAttrValue)->flags, kAttrShowValue);

  // The rows are filled afresh from the circuit. Those not set below keep their state, which is
  // why the part names are still shown afterwards.
  dialog.OnInitDialog();
  dialog.rows[1] = kRowOff;    // "VALUE"
  dialog.rows[3] = kRowOn;     // "TIMING MODEL": none of the parts has one
  dialog.rows[6] = kRowOn;     // "Pin Names"
  dialog.rows[8] = kRowOff;    // "Currents"
  dialog.OnOK();
  for (CircuitObject* part : {&first, &second}) {
    EXPECT_EQ(FindPartAttribute(part, kAttrValue)->flags & kAttrShowValue, 0);
    EXPECT_EQ(FindPartAttribute(part, kAttrPart)->flags & kAttrShowValue, kAttrShowValue);
    EXPECT_EQ(FindPartAttribute(part, kAttrTimingModel), nullptr);
    EXPECT_NE(part->styleWord & kStyleShowPinText, 0);
  }
  EXPECT_EQ(wire.showCurrent, 0) << "the display rows reach every object";
  EXPECT_TRUE(view.IsModified());
  view.Undo();
  for (const CircuitObject& part : view.Circuit().objects) {
    // The wire is in the same list and has no attributes to look at, so it is passed over.
    if (!part.IsPart()) continue;
    EXPECT_EQ(FindPartAttribute(&part, kAttrValue)->flags & kAttrShowValue, kAttrShowValue);
  }
}

}  // namespace
