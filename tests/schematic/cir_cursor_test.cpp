// Cursors of the circuit view and its cross-hair.

#include <gtest/gtest.h>

#include "analysis/run_state.h"
#include "circuit/selection.h"
#include "cir_view_fixture.h"
#include "schematic/cir_cursors.h"

// Checks the cross-hair by the lines it leaves in a recording context, and the cursors and status
// prompts by the values the view returns. The cross-hair fixture hands its recorder to the host
// before a test moves anything, and Lines() is a running total that no test resets: drawing the
// cross-hair adds two, erasing it adds two more. The other tests use the plain view fixture and
// change mode, selection, panes or run state between queries at the same few client points.
class CrossHairTest : public CirViewTest {
 protected:
  void SetUp() override {
    CirViewTest::SetUp();
    host.context = &screen;
    view.Circuit().viewOptions |= kShowCrossHair;
  }
  int Lines() const {
    int n = 0;
    for (const DrawRecord& record : screen.Records()) n += record.primitive == "LineTo" ? 1 : 0;
    return n;
  }
  RecordingDrawContext screen;
};

TEST_F(CrossHairTest, FollowsTheGridAndStaysForSmallMoves) {
  view.MoveCrossHair({81, 82});
  EXPECT_EQ(Lines(), 2);
  EXPECT_EQ(view.crossHair.client.x, 80);
  EXPECT_EQ(view.crossHair.client.y, 80);
  // With a grid step of 8, 83 / 8 = 10.4 and 78 / 8 = 9.75 both round to 10, so the cross-hair
  // stays at (80, 80) and nothing is redrawn.
  view.MoveCrossHair({83, 78});  // under half a grid step
  EXPECT_EQ(Lines(), 2);
  view.MoveCrossHair({85, 80});
  EXPECT_EQ(Lines(), 6);  // erased and drawn again
  EXPECT_EQ(view.crossHair.client.x, 88);
}

TEST_F(CrossHairTest, TwoSuspensionsNeedTwoResumes) {
  view.MoveCrossHair({80, 80});
  view.SuspendCrossHair(true);
  view.SuspendCrossHair(true);
  // The first suspension erases the cross-hair, 2 + 2 lines; the second finds nothing left to
  // erase.
  EXPECT_EQ(Lines(), 4);
  view.MoveCrossHair({160, 160});
  EXPECT_EQ(Lines(), 4);
  view.ResumeCrossHair();
  // Suspensions are counted, so one is still in force here and the host is not yet called.
  EXPECT_EQ(host.Count("move cursor"), 0);
  view.ResumeCrossHair();
  EXPECT_EQ(host.Count("move cursor"), 1);
  view.MoveCrossHair({160, 160});
  // Only two lines are added, because the suspension had already erased the old cross-hair.
  EXPECT_EQ(Lines(), 6);
}

TEST_F(CrossHairTest, NoneOverTheTextPaneOrOutsideThePanes) {
  view.Panes().textQuad = 3;
  view.MoveCrossHair({80, 80});
  // Hiding the text pane leaves the point's place outside the panes as the only reason to draw
  // nothing.
  view.Panes().textQuad = 3 | kTextPaneHidden;
  view.MoveCrossHair({795, 595});
  EXPECT_EQ(Lines(), 0);
}

TEST_F(CirViewTest, CursorsFollowModesKeysAndSplitters) {
  view.SetMode(kModeLine);
  EXPECT_EQ(view.CursorForPoint(0, {100, 100}), kCursorLine);
  EXPECT_EQ(view.CursorForPoint(kMouseControl, {100, 100}), kCursorSelect);
  EXPECT_EQ(view.CursorForPoint(0, {795, 100}), kCursorArrow);
  view.Panes().splitterX = 400;
  EXPECT_EQ(view.CursorForPoint(0, {401, 100}), kCursorSplitVertical);
  // A run overrides the mode: this same point gave the line cursor above.
  view.runInProgress = true;
  EXPECT_EQ(view.CursorForPoint(0, {100, 100}), kCursorWait);
}

TEST_F(CirViewTest, PromptsNameThePartOfTheWindowUnderTheMouse) {
  EXPECT_EQ(view.StatusPromptAt({100, 100}), 17887);
  EXPECT_EQ(view.StatusPromptAt({795, 595}), 0);
  view.Panes().splitterX = 400;
  EXPECT_EQ(view.StatusPromptAt({401, 100}), 17889);
  view.Panes().textQuad = 3;
  EXPECT_EQ(view.StatusPromptAt({600, 100}), 17886);
  view.TabBar(3).SetSize(300, 16);
  EXPECT_EQ(view.TabBar(3).PromptAt({2, 5}), 19200);
  // Tabs are 15 wide, so x = 47 falls in tab 47 / 15 = 3 and the prompt is 19200 + 3.
  EXPECT_EQ(view.TabBar(3).PromptAt({3 * 15 + 2, 5}), 19203);
  EXPECT_EQ(view.TabBar(3).PromptAt({200, 5}), 12363);
}

// Probe mode asks for a node or a part; dynamic DC mode names the sliders,
// or the arrow keys when the one selected part has a slider.
TEST_F(CirViewTest, ProbeAndDynamicDcPromptsAndTheProbeClick) {
  ComponentEntry battery = box;
  battery.kind = 1;
  CircuitObject& part = AddPart(battery, 10, 10);
  CircuitObject& wire = AddSegment(kWire, 30, 10, 40, 10);
  // The mode is global, so it is put back below; a failed EXPECT does not leave the test early.
  const int dynamicDc = AnalysisRun.DynamicDcMode;
  AnalysisRun.DynamicDcMode = 1;
  EXPECT_EQ(view.StatusPromptAt({100, 100}), 17900);
  part.style.state |= kStateSelected;
  EXPECT_EQ(view.StatusPromptAt({100, 100}), 17901);
  // A second selected object, even a wire, brings back the general prompt.
  wire.style.state |= kStateSelected;
  EXPECT_EQ(view.StatusPromptAt({100, 100}), 17900);
  AnalysisRun.DynamicDcMode = dynamicDc;
  std::vector<std::array<int, 3>> clicks;
  view.probeClick = [&](Point grid, int keys) { clicks.push_back({grid.x, grid.y, keys}); };
  EXPECT_EQ(view.StatusPromptAt({100, 100}), 17910);
  const int selected = CountSelected(view.Circuit(), kSelectObjects);
  view.OnLButtonDown(kMouseLeft | kMouseShift, {12 * 8, 11 * 8});
  view.OnLButtonUp(0, {12 * 8, 11 * 8});
  // The press reports grid (96 / 8, 88 / 8) without the left button's flag, and the release adds
  // no second click.
  EXPECT_EQ(clicks, (std::vector<std::array<int, 3>>{{12, 11, kMouseShift}}));
  EXPECT_EQ(CountSelected(view.Circuit(), kSelectObjects), selected);  // probing edits nothing
  // The callback holds a reference to the local clicks, which the view outlives.
  view.probeClick = nullptr;
}
