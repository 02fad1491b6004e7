/*
 * Turns mouse events on a plot into calls on the plot tools and mode changes of the view. A left
 * press picks the working mode from the view's mode and the keys, and leaves either an object drag
 * or a zoom box pending; moves feed the drag and the release ends it. The right button keeps its
 * own armed flag for panning. Anchor, last point and start group carry the gesture from one event
 * to the next.
 */
#include "plots/plot_mouse.h"

#include "analysis/run_state.h"
#include "core/option_bits.h"
#include "plots/plot_hit_test.h"

namespace {

constexpr int kModeText = 17563;
constexpr int kPromptDoubleClick = 17899;
constexpr int kOptionRevertToSelect = 0x80;

bool RunGoing() { return AnalysisRun.Running != 0 && AnalysisRun.Paused == 0; }

bool Reverts() { return (OptionBits & kOptionRevertToSelect) != 0; }

}  // namespace

int PlotPressMode(int mode, int keyFlags) {
  // Tested before the select rule, so Ctrl with Shift in Cursor mode still zooms; in other modes
  // either key selects.
  if ((keyFlags & kPlotMouseControl) != 0 && mode == kModeCursor) return kModeScale;
  if ((keyFlags & (kPlotMouseShift | kPlotMouseControl)) != 0) return kModeSelect;
  return mode;
}

bool PlotPropertiesAllowed(const DocumentView& view) {
  return AnalysisRun.Running == 0 && AnalysisRun.Paused == 0 && view.Type() != kThumbnailView;
}

int PlotMousePrompt(const PlotScene& scene) { return scene.groups.empty() ? 0 : kPromptDoubleClick; }

bool PlotMouse::Blocked(const PlotScene& scene) const {
  return RunGoing() || scene.groups.empty() || scene.layout == nullptr;
}

int PlotMouse::GroupAt(const PlotScene& scene, Point point) const {
  return PlotGroupAtPoint(scene.groups, *scene.layout, point, state_.selectedGroup);
}

void PlotMouse::SelectGroupAt(const PlotScene& scene, Point point) {
  const int group = GroupAt(scene, point);
  // A point outside the groups gives a negative index and leaves the selection as it was.
  if (group >= 0) SelectPlotGroup(state_, group, static_cast<int>(scene.groups.size()));
}

void PlotMouse::LeftDown(const PlotScene& scene, int keyFlags, Point point) {
  // Blocked must pass before GroupAt, which dereferences the layout. A press during a zoom box is
  // ignored, so the box keeps its anchor and start group.
  if (Blocked(scene) || zoomBox_) return;
  SelectGroupAt(scene, point);
  anchor_ = last_ = point;
  const int mode = PlotPressMode(view_.Mode(), keyFlags);
  if (mode == kModeSelect) {
    objectDrag_ = tools_->SelectObjectsAt(keyFlags, point);
  } else if (mode == kModeScale) {
    zoomStartGroup_ = GroupAt(scene, point);
    if (zoomStartGroup_ < 0) return;
    view_.ClearSelection();
    zoomBox_ = true;
  } else if (mode == kModeCursor) {
    tools_->CursorClick(keyFlags, point);
  } else {
    objectDrag_ = tools_->StartObject(mode, GroupAt(scene, point), point);
    if (mode == kModeText && Reverts()) view_.SetMode(kModeSelect);
  }
}

void PlotMouse::Move(const PlotScene& scene, int keyFlags, Point point) {
  if (Blocked(scene)) return;
  const bool right = (keyFlags & kPlotMouseRight) != 0;
  if (right && rightArmed_) tools_->PanByDrag(last_, point);
  if (objectDrag_ && (keyFlags & kPlotMouseLeft) != 0) tools_->TrackObject(point);
  // A Ctrl press in Cursor mode starts a zoom box without changing the view's mode, so the box is
  // tested here to keep the cursor still.
  if ((keyFlags & kPlotMouseLeft) != 0 && !zoomBox_ && view_.Mode() == kModeCursor) tools_->CursorClick(keyFlags, point);
  // Each pan step starts where the previous one ended: a right drag over x 100, 110, 125 pans from
  // 100 to 110, then from 110 to 125.
  if (!zoomBox_ && (right || view_.Mode() != kModeScale)) last_ = point;
}

void PlotMouse::LeftUp(const PlotScene& scene, int, Point point) {
  if (RunGoing()) return;
  if (objectDrag_) {
    objectDrag_ = false;
    tools_->EndObject(point);
    return;
  }
  if (!zoomBox_) return;
  zoomBox_ = false;
  if (!scene.groups.empty()) tools_->ZoomToBox(zoomStartGroup_, anchor_, point);
  // A box drawn with Ctrl from Cursor mode leaves that mode on, even when the option reverts to
  // Select.
  if (Reverts() && view_.Mode() != kModeCursor) view_.SetMode(kModeSelect);
}

void PlotMouse::RightDown(const PlotScene& scene, Point point) {
  if (Blocked(scene)) return;
  // The scale is saved once at the press, before any pan step, so the whole drag shares one undo
  // state.
  tools_->SaveScaleUndo();
  rightArmed_ = true;
  last_ = point;
}

void PlotMouse::RightUp() { rightArmed_ = false; }

void PlotMouse::DoubleClick(const PlotScene& scene, int keyFlags, Point point) {
  if (RunGoing() || scene.groups.empty()) return;
  // An object still being built takes the double click first; editing and the properties come only
  // after that.
  if (tools_->FinishObject()) return;
  const bool objects = (keyFlags & (kPlotMouseShift | kPlotMouseControl)) != 0 || view_.Mode() == kModeSelect;
  if (objects && tools_->EditObjectAt(point)) return;
  ShowProperties();
}

void PlotMouse::ShowProperties() {
  if (PlotPropertiesAllowed(view_)) tools_->ShowProperties();
}
