// The mouse of a 2D plot view: which group a point belongs to, the mode a
// press works in, what each mode hands to the plot tools, the run that
// keeps the mouse away, and the double click that opens the properties.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/run_state.h"
#include "core/format_text.h"
#include "plots/plot_hit_test.h"
#include "plots/plot_modes.h"
#include "plots/plot_mouse.h"
#include "shell/preference_values.h"

namespace {

// Two areas: area 1 holds a digital curve (rows 20-40) and an analog curve,
// area 2 a polar chart of radius 50 round (200, 300).
struct Scene {
  // Index i means the same curve in groups and in layout.groups, so both lists must have the same
  // length and order.
  Scene() {
    groups.resize(3);
    layout.groups.resize(3);
    groups[0].PlotNumber = 1;
    groups[0].Digital = 1;
    groups[1].PlotNumber = 1;
    groups[2].PlotNumber = 2;
    groups[2].ChartType = 1;
    // Curves of one area share its rectangle; the digital curve owns just a band of rows within
    // it.
    for (int i : {0, 1}) layout.groups[static_cast<std::size_t>(i)].plot = {100, 10, 500, 200};
    layout.groups[0].digitalRowTop = 20;
    layout.groups[0].digitalRowBottom = 40;
    // The bounding square of the circle: 200 - 50 to 200 + 50 across and 300 - 50 to 300 + 50
    // down.
    layout.groups[2].plot = {150, 250, 250, 350};
    layout.groups[2].chartCentre = {200, 300};
    layout.groups[2].chartRadius = 50;
  }
  // The view holds a pointer to this layout, so the scene must outlive it.
  PlotScene View() const { return {groups, &layout}; }
  std::vector<PlotGroup> groups;
  PlotLayout layout;
};

TEST(PlotHitTest, PointsFindTheirGroups) {
  const Scene scene;
  // Hits on the chart go by distance from its centre. (240, 330) is 40 and 30 away, which is
  // exactly the radius 50 and still counts; (248, 348) is 48 and 48 away, about 68.
  const struct {
    Point point;
    int selected;
    int group;
  } cases[] = {
      {{300, 30}, 0, 0},    // in the digital row
      {{300, 120}, 0, 1},   // between the rows: the area's analog curve
      {{200, 300}, 0, 2},   // the chart's centre
      {{240, 330}, 0, 2},   // inside the circle
      {{248, 348}, 0, -1},  // the square's corner lies outside the circle
      {{50, 50}, 0, -1},    // outside every plot
  };
  for (const auto& c : cases)
    EXPECT_EQ(PlotGroupAtPoint(scene.groups, scene.layout, c.point, c.selected), c.group)
        << c.point.x << "," << c.point.y;
  // 55 pixels from the centre equals the radius 50 plus the margin 5, so the limit itself is
  // included.
  EXPECT_TRUE(IsPointInPlot(scene.groups[2], scene.layout.groups[2], {255, 300}, 5)) << "the margin grows the circle";
}

// With two candidates in one area the selection breaks the tie. A selection in area 2 has no say
// in area 1, where the first group is then taken.
TEST(PlotHitTest, TheSelectedGroupWinsInItsOwnArea) {
  Scene scene;
  scene.groups[0].Digital = 0;  // two analog curves share area 1
  EXPECT_EQ(PlotGroupAtPoint(scene.groups, scene.layout, {300, 120}, 1), 1);
  EXPECT_EQ(PlotGroupAtPoint(scene.groups, scene.layout, {300, 120}, 2), 0) << "selected elsewhere: the first";
}

// Control depends on the current mode: it turns Cursor into Scale but Scale into Select. Shift
// gives Select from both.
TEST(PlotMouseTest, ThePressModeFollowsTheKeys) {
  const struct {
    int mode;
    int flags;
    int press;
  } cases[] = {
      {kModeCursor, 0, kModeCursor},
      {kModeCursor, kPlotMouseControl, kModeScale},
      {kModeCursor, kPlotMouseShift, kModeSelect},
      {kModeScale, kPlotMouseShift, kModeSelect},
      {kModeScale, kPlotMouseControl, kModeSelect},
      {kModeScale, 0, kModeScale},
  };
  for (const auto& c : cases) EXPECT_EQ(PlotPressMode(c.mode, c.flags), c.press) << c.mode << " " << c.flags;
}

// What reached the tools, one line each.
class RecordingTools : public PlotTools {
 public:
  void CursorClick(int flags, Point p) override { Log(FormatText("cursor %d %d,%d", flags, p.x, p.y)); }
  void CursorKey(int key, int cursor) override { Log(FormatText("key %d %d", key, cursor)); }
  void AlignCursorRuns() override { Log("align"); }
  void ZoomToBox(int group, Point a, Point b) override {
    Log(FormatText("zoom %d %d,%d %d,%d", group, a.x, a.y, b.x, b.y));
  }
  void SaveScaleUndo() override { Log("undo"); }
  bool PanByDrag(Point a, Point b) override {
    Log(FormatText("pan %d,%d %d,%d", a.x, a.y, b.x, b.y));
    return true;
  }
  // False reports that no object was hit.
  bool SelectObjectsAt(int, Point p) override {
    Log(FormatText("select %d,%d", p.x, p.y));
    return false;
  }
  // False means that no object was begun, so the move and the release that follow log nothing
  // more.
  bool StartObject(int mode, int group, Point) override {
    Log(FormatText("object %d %d", mode, group));
    return false;
  }
  // Logged before the answer, so "edit" appears even when nothing is there; objectThere decides
  // whether the properties may follow.
  bool EditObjectAt(Point) override {
    Log("edit");
    return objectThere;
  }
  void ShowProperties() override { Log("properties"); }
  void Log(const std::string& line) { lines.push_back(line); }
  std::vector<std::string> lines;
  bool objectThere = false;
};

class PlotMouseFixture : public ::testing::Test {
 protected:
  // The mouse is built on view and state, which are therefore declared before it. The tools are
  // declared after it and handed over here, when all members exist.
  PlotMouseFixture() {
    view.SetType(kPlotView);
    view.modeList = {kModeSelect, kModeScale, kModeCursor, 17563};
    view.SetMode(kModeSelect);
    mouse.SetTools(&tools);
  }
  // The run state is global: left set, it would keep the mouse away in the tests that follow.
  ~PlotMouseFixture() override { AnalysisRun = AnalysisRunState{}; }
  Scene scene;
  DocumentView view;
  PlotViewState state;
  PlotMouse mouse{view, state};
  RecordingTools tools;
};

TEST_F(PlotMouseFixture, EachModeHandsThePressToItsTool) {
  const struct {
    int mode;
    int flags;
    std::vector<std::string> lines;
  } cases[] = {
      {kModeSelect, 0, {"select 300,120"}},
      {kModeCursor, 0, {"cursor 1 300,120", "cursor 1 310,125"}},
      {kModeCursor, kPlotMouseControl, {"zoom 1 300,120 310,125"}},
      {kModeScale, 0, {"zoom 1 300,120 310,125"}},
      {17563, 0, {"object 17563 1"}},
  };
  // The drag goes from (300, 120) to (310, 125) inside area 1, below the digital row, hence group
  // 1. Cursor mode reports the press and the move as they come, while a zoom reports once, at the
  // release, with both corners.
  for (const auto& c : cases) {
    tools.lines.clear();
    view.SetMode(c.mode);
    mouse.LeftDown(scene.View(), kPlotMouseLeft | c.flags, {300, 120});
    mouse.Move(scene.View(), kPlotMouseLeft | c.flags, {310, 125});
    mouse.LeftUp(scene.View(), c.flags, {310, 125});
    EXPECT_EQ(tools.lines, c.lines) << c.mode << " " << c.flags;
    // The release must end the box in whatever mode the press began.
    EXPECT_FALSE(mouse.ZoomBoxActive());
  }
}

TEST_F(PlotMouseFixture, APressSelectsTheGroupUnderItAndScaleNeedsOne) {
  mouse.LeftDown(scene.View(), kPlotMouseLeft, {200, 300});
  EXPECT_EQ(state.selectedGroup, 2);
  view.SetMode(kModeScale);
  tools.lines.clear();
  // A press outside the plots leaves the selection as it was, on group 2.
  mouse.LeftDown(scene.View(), kPlotMouseLeft, {20, 20});
  EXPECT_FALSE(mouse.ZoomBoxActive()) << "no box outside the plots";
  mouse.LeftUp(scene.View(), 0, {30, 30});
  EXPECT_TRUE(tools.lines.empty());
  EXPECT_EQ(state.selectedGroup, 2);
}

TEST_F(PlotMouseFixture, ARightDragPans) {
  mouse.RightDown(scene.View(), {300, 100});
  mouse.Move(scene.View(), kPlotMouseRight, {320, 90});
  mouse.Move(scene.View(), kPlotMouseRight, {330, 95});
  mouse.RightUp();
  mouse.Move(scene.View(), kPlotMouseRight, {340, 95});
  // The undo is saved once, ahead of the first pan. Each pan runs from the previous mouse
  // position, not from the start of the drag, and a move after the release pans no more even with
  // the button flag set.
  EXPECT_EQ(tools.lines, (std::vector<std::string>{"undo", "pan 300,100 320,90", "pan 320,90 330,95"}));
}

TEST_F(PlotMouseFixture, ARunningAnalysisKeepsTheMouseAwayAndAPauseLetsItWork) {
  AnalysisRun.Running = 1;
  view.SetMode(kModeCursor);
  mouse.LeftDown(scene.View(), kPlotMouseLeft, {300, 120});
  mouse.DoubleClick(scene.View(), 0, {300, 120});
  EXPECT_TRUE(tools.lines.empty());
  // Running stays 1 during a pause; both flags together make a paused run.
  AnalysisRun.Paused = 1;
  mouse.LeftDown(scene.View(), kPlotMouseLeft, {300, 120});
  mouse.DoubleClick(scene.View(), 0, {300, 120});
  EXPECT_EQ(tools.lines, (std::vector<std::string>{"cursor 1 300,120"})) << "paused: cursors move, no sheet";
}

TEST_F(PlotMouseFixture, ADoubleClickEditsTheObjectThereOrOpensTheProperties) {
  const struct {
    int mode;
    int flags;
    bool object;
    std::vector<std::string> lines;
  } cases[] = {
      {kModeSelect, 0, false, {"edit", "properties"}},
      {kModeSelect, 0, true, {"edit"}},
      {kModeCursor, 0, true, {"properties"}},
      {kModeCursor, kPlotMouseShift, true, {"edit"}},
  };
  // Select mode tries the object first and opens the properties when there is none. Cursor mode
  // goes straight to the properties, unless Shift turns the press into a selecting one.
  for (const auto& c : cases) {
    tools.lines.clear();
    tools.objectThere = c.object;
    view.SetMode(c.mode);
    mouse.DoubleClick(scene.View(), c.flags, {300, 120});
    EXPECT_EQ(tools.lines, c.lines) << c.mode << " " << c.object;
  }
  tools.lines.clear();
  mouse.DoubleClick(PlotScene{}, 0, {300, 120});
  EXPECT_TRUE(tools.lines.empty()) << "no plotted curves, no sheet";
}

TEST_F(PlotMouseFixture, ModesAreOfferedWithDataAndOutsideARun) {
  EXPECT_TRUE(PlotModeEnabled(view, kModeCursor, true));
  EXPECT_FALSE(PlotModeEnabled(view, kModeCursor, false)) << "no data";
  EXPECT_FALSE(PlotModeEnabled(view, kModeLine, true)) << "not among the view's modes";
  AnalysisRun.Running = 1;
  EXPECT_FALSE(PlotModeEnabled(view, kModeScale, true));
  AnalysisRun.Paused = 1;
  EXPECT_TRUE(PlotModeEnabled(view, kModeScale, true)) << "a paused run lets the modes change";
  // Without data the command is ignored and the mode set by the fixture stays.
  PlotModeCommand(view, kModeCursor, false);
  EXPECT_EQ(view.Mode(), kModeSelect) << "Cursor mode needs points";
  PlotModeCommand(view, kModeScale, true);
  EXPECT_EQ(view.Mode(), kModeScale);
}

TEST_F(PlotMouseFixture, AJumpEntersCursorModeAndMovesTheLastMovedCursor) {
  state.lastCursorKey = 760;
  state.lastMovedCursor = 1;
  const struct {
    int command;
    std::string line;
  } cases[] = {{18672, "key 760 1"}, {18686, "key 0 1"}, {18685, "key 0 1"}};
  // Command 18672 repeats the last cursor key, 760, while the other two send key 0. Each addresses
  // cursor 1, the last one moved.
  for (const auto& c : cases) {
    tools.lines.clear();
    // Back to Select before each command, so that Cursor mode afterwards is the command's own
    // doing.
    view.SetMode(kModeSelect);
    PlotJumpCommand(view, state, tools, c.command, true);
    EXPECT_EQ(view.Mode(), kModeCursor);
    EXPECT_EQ(state.jumpMode, c.command);
    EXPECT_EQ(tools.lines, (std::vector<std::string>{c.line}));
  }
  tools.lines.clear();
  PlotJumpCommand(view, state, tools, 18672, false);
  EXPECT_TRUE(tools.lines.empty()) << "no data, no jump";
}

TEST_F(PlotMouseFixture, AlignZTogglesAndAlignsOnlyWhenItComesOnInCursorMode) {
  // The preferences are global, so the old value is kept and put back at the end.
  const int before = Prefs().alignZ;
  Prefs().alignZ = 0;
  view.SetMode(kModeCursor);
  EXPECT_TRUE(AlignZEnabled(view));
  // The first call turns the setting from 0 to 1 and aligns; the second turns it back and must not
  // align, which leaves one line.
  ToggleAlignZ(view, tools);
  ToggleAlignZ(view, tools);
  EXPECT_EQ(Prefs().alignZ, 0);
  EXPECT_EQ(tools.lines, (std::vector<std::string>{"align"}));
  view.SetMode(kModeSelect);
  EXPECT_FALSE(AlignZEnabled(view));
  Prefs().alignZ = before;
}

}  // namespace
