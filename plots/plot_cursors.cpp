/*
 * Moves the two cursors of a 2D plot, index 0 the left and 1 the right, and keeps the curves of an
 * area on a common X. Keys and clicks are turned into a target point, often with an exact X, by
 * the search helpers; MoveCursor then erases, places through SetCursorPoint and redraws.
 * SetCursorPoint hands each curve concerned to PlaceInGroup, which stores the position in the plot
 * group itself. The selected curve, jump mode and last moved cursor sit in the shared view state.
 * ResetCursors places without drawing.
 */
#include "plots/plot_cursors.h"

#include <algorithm>

#include "analysis/level_crossing.h"
#include "plots/cursor_search.h"
#include "plots/normalize_curve.h"
#include "plots/plot_hit_test.h"
#include "plots/plot_modes.h"
#include "plots/plot_mouse.h"
#include "shell/preference_values.h"

namespace {

constexpr int kShiftedArrows = 4;  // 764-767 are 760-763 with Shift

bool Rectangular(const PlotGroup& group) { return group.ChartType == 0; }

// The first point of the group's largest (smallest) stored X.
int ExtremeXPoint(PlotView& view, const PlotGroup& group, bool largest) {
  // The comparison is exact, so the extreme must equal a stored X; when no point matches, point 0
  // is returned. Of several points at the extreme the lowest index wins.
  const double target = largest ? group.DataMax[0] : group.DataMin[0];
  for (int i = 0; i <= group.LastPoint; ++i)
    if (view.GetDataValue(group.Column[0], i) == target) return i;
  return 0;
}

}  // namespace

std::span<PlotGroup> PlotCursors::Groups() const {
  // The view's count is not taken on trust: with 5 announced and 3 groups stored the span holds 3,
  // and a negative count gives an empty span.
  const auto count = static_cast<std::size_t>(
      std::clamp<int>(view_.plottedCount, 0, static_cast<int>(view_.plotGroups.size())));
  return {view_.plotGroups.data(), count};
}

bool PlotCursors::InCursorMode() const { return modes_.Mode() == kModeCursor && !Groups().empty(); }

// Without curves this still returns 0, so callers check that there are groups before they index
// with it.
int PlotCursors::Selected() const {
  return std::clamp(state_.selectedGroup, 0, std::max(static_cast<int>(Groups().size()) - 1, 0));
}

void PlotCursors::SelectCurve(int group) { SelectPlotGroup(state_, group, static_cast<int>(Groups().size())); }

const PlotGroup* PlotCursors::SelectedCurve() const {
  return Groups().empty() ? nullptr : &Groups()[static_cast<std::size_t>(Selected())];
}

// A negative CursorRun means the cursor is on no run yet; both cursors must have one.
bool PlotCursors::CursorsPlaced() const {
  if (Groups().empty()) return false;
  const PlotGroup& group = Groups()[static_cast<std::size_t>(Selected())];
  return group.CursorRun[0] >= 0 && group.CursorRun[1] >= 0;
}

void PlotCursors::Draw(bool show, int plotNumber) {
  if (surface_ != nullptr) surface_->DrawCursors(show, plotNumber);
}

// One curve of the area takes the cursor at the source's X (through the
// analysis variable between a rectangular and a chart curve). A rectangular
// curve's cursor lies at that X with the Y there, clamped to the curve's
// stored X range; a chart's on the point where its analysis variable
// reaches it.
void PlotCursors::PlaceInGroup(int index, const PlotGroup& source, int cursor, int point, double x) {
  // The stored data decides the result, not the order of curves: each curve is placed from the
  // source's point and X, never from a neighbour already placed.
  PlotGroup& group = Groups()[static_cast<std::size_t>(index)];
  if (group.LastPoint < 0) return;
  const auto c = static_cast<std::size_t>(cursor);
  // Starts as the source's X, which also serves unchanged when both curves are of the same kind.
  double at = x;
  if (Rectangular(group) != Rectangular(source))
    FindLevelCrossing(view_, at, x, false, source.Column[0], group.Column[0], group.LastPoint, point, 0);
  // The source curve searches onward from the given point itself. The others, and a digital
  // source, start from the beginning of that point's run.
  const bool own = &group == &source && group.Digital == 0;
  const int start = own ? point : view_.RunStartOfPoint(index, point);
  bool clamped = false;
  int q = 0;
  // Beyond the stored range there is no crossing to look for. With X stored from 0 to 5 and a
  // request of 7, the cursor goes to X 5 on the first point that has it, and the search below is
  // skipped.
  if (at > group.DataMax[0]) {
    at = group.DataMax[0];
    q = ExtremeXPoint(view_, group, true);
    clamped = true;
  } else if (at < group.DataMin[0]) {
    at = group.DataMin[0];
    q = ExtremeXPoint(view_, group, false);
    clamped = true;
  }
  // Gives a one-point curve its Y: the search needs at least two points, so q stays 0 and this
  // value stands.
  double y = view_.GetDataValue(group.Column[1], 0);
  if (!clamped && group.LastPoint >= 1) q = FindCrossingInGroup(view_, group, at, start, y);
  if (!Rectangular(group)) {
    group.CursorZ[c] = at;
    group.CursorX[c] = view_.GetDataValue(group.DrawnColumn(0), q);
    group.CursorY[c] = view_.GetDataValue(group.DrawnColumn(1), q);
  } else {
    group.CursorX[c] = at;
    // A clamped cursor has no interpolated Y, and a digital curve must not show a value between
    // two levels, so both take the stored Y of point q.
    group.CursorY[c] = clamped || group.Digital != 0 ? view_.GetDataValue(group.Column[1], q) : y;
  }
  SetCursorPointIndex(view_, group, cursor, q);
}

// The source is placed in the loop like the rest. Returns 0 for a group out of range, which looks
// the same as point 0.
int PlotCursors::SetCursorPoint(int group, int cursor, int point, std::optional<double> x) {
  const std::span<PlotGroup> groups = Groups();
  if (group < 0 || group >= static_cast<int>(groups.size())) return 0;
  PlotGroup& source = groups[static_cast<std::size_t>(group)];
  const double at = x ? *x : view_.GetDataValue(source.Column[0], point);
  SetCursorPointIndex(view_, source, cursor, point);
  const bool everyArea = Prefs().alignCursors != 0;
  int last = 0;
  for (int i = 0; i < static_cast<int>(groups.size()); ++i) {
    const PlotGroup& g = groups[static_cast<std::size_t>(i)];
    if (!everyArea && g.PlotNumber != source.PlotNumber) continue;
    PlaceInGroup(i, source, cursor, point, at);
    last = CursorPointIndex(g, cursor);
  }
  return last;
}

// The erase must come before the placing, because exclusive-or drawing removes the cursors only
// while their stored positions are still those on the screen.
void PlotCursors::MoveCursor(int group, int cursor, int point, std::optional<double> x) {
  const std::span<PlotGroup> groups = Groups();
  if (group < 0 || group >= static_cast<int>(groups.size())) return;
  const int plotNumber = groups[static_cast<std::size_t>(group)].PlotNumber;
  Draw(false, plotNumber);
  SetCursorPoint(group, cursor, point, x);
  Draw(true, plotNumber);
  state_.lastMovedCursor = cursor;
}

bool PlotCursors::NormalizeSelected() {
  const int g = Selected();
  if (g < 0 || g >= static_cast<int>(Groups().size())) return false;
  PlotGroup& group = Groups()[static_cast<std::size_t>(g)];
  // Kept aside because MoveCursor below overwrites lastMovedCursor, and a later call has to divide
  // by the same cursor's value.
  const int last = state_.lastMovedCursor;
  if (!NormalizeCurve(group, view_.store, group.CursorY[static_cast<std::size_t>(last & 1)])) return false;
  // The other cursor goes first and the last moved one second: with last 1 the order is 0, 1. A
  // cursor without a run is left alone.
  for (const int cursor : {1 - (last & 1), last & 1}) {
    const auto c = static_cast<std::size_t>(cursor);
    if (group.CursorRun[c] >= 0) MoveCursor(g, cursor, CursorPointIndex(group, cursor), group.CursorX[c]);
  }
  state_.lastMovedCursor = last;
  return true;
}

bool PlotCursors::SetCursorAtValue(int group, double value, int cursor, int slot, int offset, int run) {
  if (group < 0 || group >= static_cast<int>(Groups().size())) return false;
  double x = value;
  const int point = FindValueInRun(view_, Groups()[static_cast<std::size_t>(group)], value, slot, offset, run, x);
  if (point < 0) return false;
  MoveCursor(group, cursor, point, x);
  return true;
}

// Expects cursor mode with at least one curve, which CursorKeyStep has checked.
void PlotCursors::NextInterpolated(int cursor, int key) {
  const int g = Selected();
  const PlotGroup& group = Groups()[static_cast<std::size_t>(g)];
  const auto c = static_cast<std::size_t>(cursor);
  int run = group.CursorRun[c];
  const int runs = view_.RunCount();
  // Up and Down change the run and wrap around: with 3 runs, Up from run 2 gives 0 and Down from
  // run 0 gives 2. Other keys stay on the run.
  if (key == kCursorKeyUp) run = run + 1 >= runs ? 0 : run + 1;
  if (key == kCursorKeyDown) run = run - 1 < 0 ? runs - 1 : run - 1;
  const std::optional<double> x = NextInterpolatedX(group, group.CursorX[c], key, minorLogGrids);
  if (x) SetCursorAtValue(g, *x, cursor, 0, group.CursorOffset[c], run);
}

// The run with the largest (Top) or smallest (Bottom) Y at the cursor's X,
// the first of equal ones; the cursor lands on it at that X.
void PlotCursors::TopOrBottom(int cursor, int key, bool top) {
  const int g = Selected();
  const PlotGroup& group = Groups()[static_cast<std::size_t>(g)];
  int point = CursorPointIndex(group, cursor);
  // The run is chosen by Y here, so Up and Down have no run to step to and act as Right and Left.
  // Key 0 keeps the present X and just picks the run again.
  if (key == kCursorKeyUp) key = kCursorKeyRight;
  if (key == kCursorKeyDown) key = kCursorKeyLeft;
  if (key != 0) point = FindJumpPoint(view_, group, point, key, kJumpNextDataPoint);
  if (point < 0) return;
  const double x = view_.GetDataValue(group.Column[0], point);
  int kept = -1, keptPoint = 0;
  double keptY = 0;
  for (int run = 0; run < view_.RunCount(); ++run) {
    double atX = x;
    const int crossing = FindValueInRun(view_, group, x, 0, 0, run, atX);
    if (crossing < 0) continue;
    double y = 0;
    FindCrossingInGroup(view_, group, x, crossing, y);
    // The strict comparison keeps the first of equal runs: for Top, Y values of 3, 7 and 7 leave
    // run 1.
    if (kept >= 0 && !(top ? y > keptY : y < keptY)) continue;
    kept = run;
    keptPoint = crossing;
    keptY = y;
  }
  if (kept < 0) return;
  // Backs up five points from the crossing but not out of the run: crossing 12 in a run that
  // starts at 10 gives 10. The X is passed along, so placing searches forward to it from there.
  MoveCursor(g, cursor, std::max(keptPoint - 5, group.FirstPointOfRun(kept)), x);
}

void PlotCursors::CursorKeyStep(int cursor, int key, int mode) {
  if (!InCursorMode()) return;
  if (mode == kJumpBottom || mode == kJumpTop) return TopOrBottom(cursor, key, mode == kJumpTop);
  if (mode == kJumpNextInterpolated) return NextInterpolated(cursor, key);
  const int g = Selected();
  const PlotGroup& group = Groups()[static_cast<std::size_t>(g)];
  const int point = FindJumpPoint(view_, group, CursorPointIndex(group, cursor), key, mode);
  if (point >= 0) MoveCursor(g, cursor, point, std::nullopt);
}

void PlotCursors::CursorKey(int key, int cursor) {
  const bool runKey = key == kCursorKeyUp || key == kCursorKeyDown || key == 0;
  const bool byRun = state_.jumpMode == kJumpBottom || state_.jumpMode == kJumpTop;
  // The other cursor follows run changes first, by a plain data point step. Top and Bottom choose
  // the run themselves, so it is not stepped then.
  if (Prefs().alignZ != 0 && runKey && !byRun) CursorKeyStep(1 - cursor, key, kJumpNextDataPoint);
  CursorKeyStep(cursor, key, state_.jumpMode);
  // Set here again because the step may have moved nothing, or the other cursor alone.
  state_.lastMovedCursor = cursor;
}

void PlotCursors::CursorArrowCommand(int command) {
  if (command < kFirstCursorArrow || command > kLastCursorArrow) return;
  // Command 765 becomes key 761 for the right cursor. Shifted commands return before lastCursorKey
  // is stored, so it holds unshifted keys.
  if (command >= kFirstCursorArrow + kShiftedArrows) return CursorKey(command - kShiftedArrows, 1);
  state_.lastCursorKey = command;
  CursorKey(command, 0);
}

void PlotCursors::CursorClick(int keyFlags, Point point) {
  const PlotLayout* layout = surface_ != nullptr ? surface_->Layout() : nullptr;
  const std::span<PlotGroup> groups = Groups();
  // The layout dates from the last paint; unless it has as many groups as the view now has, index
  // g could mean different curves in the two.
  if (!InCursorMode() || layout == nullptr || layout->groups.size() != groups.size()) return;
  int buttons = keyFlags & (kPlotMouseLeft | kPlotMouseRight);
  if (buttons == (kPlotMouseLeft | kPlotMouseRight)) buttons = kPlotMouseLeft;
  const int g = Selected();
  // A click that belongs to another curve moves nothing here.
  if (buttons == 0 || PlotGroupAtPoint(groups, *layout, point, g) != g) return;
  const PlotGroup& group = groups[static_cast<std::size_t>(g)];
  const int cursor = buttons - 1;
  // A chart's cursor goes to the curve's point nearest the click.
  if (!Rectangular(group)) {
    const int nearest = NearestPointOfGroup(view_, group, layout->groups[static_cast<std::size_t>(g)], {point.x, point.y});
    if (nearest >= 0) MoveCursor(g, cursor, nearest, view_.GetDataValue(group.Column[0], nearest));
    return;
  }
  const double x = PixelToAxisValue(layout->groups[static_cast<std::size_t>(g)].mapping[kAxisX], point.x);
  const auto c = static_cast<std::size_t>(cursor);
  SetCursorAtValue(g, x, cursor, 0, group.CursorOffset[c], group.CursorRun[c]);
}

// Brings the right cursor onto the left one's run at its present X. It stays where it is when that
// run does not reach the X.
void PlotCursors::AlignCursorRuns() {
  const std::span<PlotGroup> groups = Groups();
  for (int g = 0; g < static_cast<int>(groups.size()); ++g) {
    const PlotGroup& group = groups[static_cast<std::size_t>(g)];
    if (group.AreaIndex == 0 && group.CursorRun[0] >= 0 && group.CursorRun[1] != group.CursorRun[0])
      SetCursorAtValue(g, group.CursorX[1], 1, 0, 0, group.CursorRun[0]);
  }
}

void PlotCursors::ResetCursors() {
  const std::span<PlotGroup> groups = Groups();
  for (int g = 0; g < static_cast<int>(groups.size()); ++g) {
    const PlotGroup& group = groups[static_cast<std::size_t>(g)];
    if (group.AreaIndex != 0 || group.LastPoint < 0) continue;
    // With the first run starting at point 0 and SkipPoints 3, the left cursor goes to point 3.
    // The other curves of the area follow through SetCursorPoint.
    SetCursorPoint(g, 0, std::max(group.FirstPointOfRun(0), 0) + group.SkipPoints, std::nullopt);
    SetCursorPoint(g, 1, std::max(group.LastPointOfRun(0), 0), std::nullopt);
  }
}
