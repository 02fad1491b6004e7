// The grid-text property sheet without its window: new texts in rows and
// columns with automatic numbering, and edits with Apply and Cancel.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "circuit/circuit_settings.h"
#include "core/message_context.h"
#include "core/message_sinks.h"
#include "schematic/grid_text_sheet_rules.h"
#include "schematic/object_undo_step.h"
#include "schematic/text_edit_host.h"
#include "cir_view_fixture.h"
#include "tests/schematic/recording_text_edit_host.h"

namespace {

// The tests fill a sheet's fields in place of its controls, call OnOK, OnApply or OnCancel, and
// look at the grid texts and undo steps left in the view. A sheet built with a null text creates
// new ones, and one built with an existing text edits it. Texts() reads the result back in list
// order as plain values that can be compared as a whole. The fixture swaps in a capturing message
// dialog, so a refusal is recorded and can be checked, and puts the previous one back afterwards.
class GridTextSheet : public CirViewTest {
 protected:
  void SetUp() override {
    CirViewTest::SetUp();
    view.TextArea().AttachWindow(&textHost);  // undo steps are kept for views with a window
    previousDialog = SetMessageDialog(&messages);
    // The settings are global, so a value left by another test must not carry over into the sheet.
    GlobalCircuitSettings().globalSettings = 0;
  }
  void TearDown() override {
    // The messages member ends with the fixture, so the dialog set globally must stop referring to
    // it.
    SetMessageDialog(previousDialog);
    view.TextArea().AttachWindow(nullptr);
  }
  struct Placed {
    std::string text;
    int x;
    int y;
    // The defaulted comparison is what lets EXPECT_EQ compare whole vectors of Placed.
    bool operator==(const Placed&) const = default;
  };
  // Reading the texts also checks that they are selected, so a caller must expect the new texts to
  // be the selection.
  std::vector<Placed> Texts() {
    std::vector<Placed> placed;
    for (const GridText& text : view.Circuit().gridTexts) {
      EXPECT_TRUE(text.Selected()) << text.text;
      placed.push_back({text.text, text.x, text.y});
    }
    return placed;
  }

  RecordingTextEditHost textHost;
  CapturingMessageDialog messages;
  MessageDialog* previousDialog = nullptr;
};

TEST_F(GridTextSheet, StepPageRepeatsANumberedText) {
  CGridTextSheet sheet(view, nullptr, {10, 10}, false);
  EXPECT_EQ(sheet.Caption(), "Grid Text");
  EXPECT_TRUE(sheet.HasStepPage());
  EXPECT_FALSE(sheet.HasApply());
  sheet.fields.text = "A1";
  // The members are columns, rows, step across and step down: 3 columns 5 apart and 2 rows 2
  // apart. Numbering runs along a row first, so A4 starts the second row at 10, 12.
  sheet.step = {3, 2, 5, 2};
  ASSERT_TRUE(CGridTextSheet::AcceptStep(sheet.step));
  sheet.OnOK();
  std::vector<Placed> texts = Texts();
  std::reverse(texts.begin(), texts.end());  // new texts go to the head of the list
  EXPECT_EQ(texts, (std::vector<Placed>{{"A1", 10, 10}, {"A2", 15, 10}, {"A3", 20, 10},
                                        {"A4", 10, 12}, {"A5", 15, 12}, {"A6", 20, 12}}));
  EXPECT_EQ(view.UndoMenuText(), "&Undo Add Text\tCtrl+Z");
  EXPECT_TRUE(view.IsModified());
  // A single Undo has to remove all six texts, which shows that they were added as one step.
  view.Undo();
  EXPECT_EQ(view.Circuit().gridTexts.Count(), 0);
}

TEST_F(GridTextSheet, StepsBelowOneStopAtOne) {
  CGridTextSheet sheet(view, nullptr, {4, 3}, false);
  sheet.fields.text = "IN";
  // Across, 4 - 3 gives 1 and the next step would give -2, which is held at 1. Down, 3 - 5 gives
  // -2, also held at 1. Texts may therefore share a position, as IN1 and IN2 do.
  sheet.step = {3, 2, -3, -5};
  sheet.OnOK();
  std::vector<Placed> texts = Texts();
  std::reverse(texts.begin(), texts.end());
  EXPECT_EQ(texts, (std::vector<Placed>{{"IN", 4, 3}, {"IN1", 1, 3}, {"IN2", 1, 3},
                                        {"IN3", 4, 1}, {"IN4", 1, 1}, {"IN5", 1, 1}}));
}

TEST_F(GridTextSheet, HugeStepsStayInsideTheDrawing) {
  CGridTextSheet sheet(view, nullptr, {31990, 31995}, false);
  sheet.fields.text = "N";
  // Adding the largest int to 31990 would overflow an int, so the position has to be limited
  // without such a sum; both coordinates end at 32000.
  sheet.step = {2, 2, 2147483647, 2147483647};
  sheet.OnOK();
  std::vector<Placed> texts = Texts();
  std::reverse(texts.begin(), texts.end());
  EXPECT_EQ(texts, (std::vector<Placed>{{"N", 31990, 31995}, {"N1", 32000, 31995},
                                        {"N2", 31990, 32000}, {"N3", 32000, 32000}}));
}

TEST_F(GridTextSheet, InstanceCountsAreCheckedBeforeAnythingIsMade) {
  struct Case {
    std::uint32_t countX;
    std::uint32_t countY;
    bool accepted;
  };
  // 32 x 32 makes 1024 texts and is accepted, while 32 x 33 makes 1056 and is not. 65536 x 65536
  // wraps to 0 in 32 bits, so a product taken in that width would miss the limit.
  for (const Case& c : {Case{32, 32, true}, Case{32, 33, false}, Case{0, 4, false}, Case{4, 0, false},
                        Case{65536, 65536, false}}) {
    EXPECT_EQ(CGridTextSheet::AcceptStep({c.countX, c.countY, 5, 2}), c.accepted) << c.countX << " x " << c.countY;
  }
  // Four of the five cases are refused with one message apiece, and the accepted one adds none.
  ASSERT_EQ(messages.Messages().size(), 4U);
  EXPECT_EQ(messages.Last().code, kStepCountsRefused);
}

TEST_F(GridTextSheet, EmptyTextMakesNothingAndFlagsGetTheirBit) {
  CGridTextSheet empty(view, nullptr, {1, 1}, false);
  empty.OnOK();
  // OK with an empty text must not leave an undo step that would undo nothing.
  EXPECT_EQ(view.CurrentUndoStep(), nullptr);
  CGridTextSheet flag(view, nullptr, {2, 2}, true);
  EXPECT_EQ(flag.Caption(), "Flag");
  EXPECT_FALSE(flag.HasStepPage());
  flag.fields.text = "CLK";
  flag.OnApply();
  EXPECT_EQ(view.Circuit().gridTexts.Count(), 0) << "Apply does nothing for a new flag";
  flag.OnOK();
  ASSERT_EQ(view.Circuit().gridTexts.Count(), 1);
  EXPECT_TRUE(view.Circuit().gridTexts.begin()->IsFlag());
}

TEST_F(GridTextSheet, CancelAfterApplyRestoresTheText) {
  GridText& text = AddText("note", 3, 4);
  // These values differ from those typed into the sheet later, so a field that Cancel failed to
  // restore would show.
  text.font.height = 12;
  text.font.colour = 2;
  text.style.fillColour = kNoColour;
  CGridTextSheet sheet(view, &text, {}, false);
  EXPECT_TRUE(sheet.HasApply());
  EXPECT_EQ(sheet.fields.text, "note");
  sheet.fields.text = "VOUT";
  sheet.fields.font.height = 20;
  sheet.fields.font.colour = 5;
  sheet.fields.fillColor = 7;
  sheet.OnApply();
  EXPECT_EQ(text.text, "VOUT");
  EXPECT_TRUE(text.IsNodeLabel());
  sheet.fields.text = "VOUT2";
  // The second Apply must join the first one's undo step, which the single Undo below confirms by
  // leaving no step behind.
  sheet.OnApply();
  EXPECT_EQ(view.UndoMenuText(), "&Undo change text\tCtrl+Z");
  EXPECT_EQ(view.CurrentUndoStep()->kind, kUndoObject);
  view.Undo();
  EXPECT_EQ(view.CurrentUndoStep(), nullptr) << "both Applies are one step";
  // Redo puts the applied values back, so that Cancel has something to restore.
  view.Redo();

  sheet.OnCancel();
  // The record is read from the list again, so the checks do not depend on undo and redo keeping
  // the same object.
  const GridText& restored = *view.Circuit().gridTexts.begin();
  EXPECT_EQ(restored.text, "note");
  EXPECT_EQ(restored.font.height, 12);
  EXPECT_EQ(restored.font.colour, 2);
  EXPECT_EQ(restored.style.fillColour, kNoColour);

  // Without an Apply the text was not touched yet, and Cancel has just the typed field to drop.
  CGridTextSheet untouched(view, &*view.Circuit().gridTexts.begin(), {}, false);
  untouched.fields.text = "typed but cancelled";
  untouched.OnCancel();
  EXPECT_EQ(view.Circuit().gridTexts.begin()->text, "note");
}

TEST_F(GridTextSheet, NumberingAndOrientation) {
  struct Case {
    const char* text;
    const char* next;
  };
  // A text without digits gets 1, and leading zeros are dropped, so R007 becomes R8. The long runs
  // of nines exceed 32 and 64 bits, so the carry has to work without a fixed-width integer.
  for (const Case& c : {Case{"R1", "R2"}, Case{"IN", "IN1"}, Case{"R9", "R10"}, Case{"R007", "R8"},
                        Case{"R99999999999", "R100000000000"}, Case{"X99999999999999999999", "X100000000000000000000"},
                        Case{"", "1"}}) {
    EXPECT_EQ(NextNumberedText(c.text), c.next) << c.text;
  }
  // Both old rotation bits must be cleared before the new one is set, while the bold bit, which is
  // no rotation, stays.
  EXPECT_EQ(WithOrientation(kFontRotate90 | kFontRotate180 | kFontBold, kOrientationDown), kFontRotate270 | kFontBold);
  EXPECT_EQ(OrientationButton(kFontRotate270), kOrientationDown);
  EXPECT_EQ(OrientationButton(kFontItalic), kOrientationNormal);
}

}  // namespace
