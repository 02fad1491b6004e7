#pragma once
// The mouse of a 2D plot view. A press works in the view's mode, except that
// Shift or Ctrl select and Ctrl in Cursor mode zooms to a box; it first makes
// the group under it the selected one. Select mode picks graphic objects,
// Scale mode starts a zoom box in the group under the press that its release
// zooms to, Cursor mode moves a cursor (also while the left button drags),
// and the object modes start an object. A right drag pans. A double click
// edits the object under it or opens the plot's properties, as Properties
// (F10) does. Nothing happens while a run goes (a paused run lets the mouse
// work) or without plot groups.

#include <span>

#include "analysis/plot_group.h"
#include "plots/plot_layout.h"
#include "plots/plot_tools.h"
#include "plots/plot_view_state.h"
#include "shell/document_view.h"

// Key and button flags of a mouse event.
enum PlotMouseFlag : int {
  kPlotMouseLeft = 0x01,
  kPlotMouseRight = 0x02,
  kPlotMouseShift = 0x04,
  kPlotMouseControl = 0x08,
};

// The groups drawn and where the layout put them.
struct PlotScene {
  std::span<const PlotGroup> groups;
  const PlotLayout* layout = nullptr;
};

// The mode a press with these flags works in (also the mouse cursor's).
int PlotPressMode(int mode, int keyFlags);

// A double click opens the properties only when no run goes or waits and
// the view is not a thumbnail.
bool PlotPropertiesAllowed(const DocumentView& view);

// The status prompt over the plot: 17899 when there are groups, else 0.
int PlotMousePrompt(const PlotScene& scene);

class PlotMouse {
 public:
  PlotMouse(DocumentView& view, PlotViewState& state) : view_(view), state_(state) {}
  void SetTools(PlotTools* tools) { tools_ = tools != nullptr ? tools : &none_; }
  PlotTools& Tools() { return *tools_; }

  void LeftDown(const PlotScene& scene, int keyFlags, Point point);
  void Move(const PlotScene& scene, int keyFlags, Point point);
  void LeftUp(const PlotScene& scene, int keyFlags, Point point);
  void RightDown(const PlotScene& scene, Point point);
  void RightUp();
  void DoubleClick(const PlotScene& scene, int keyFlags, Point point);
  // Properties (F10): the plot's properties sheet, when it may open.
  void ShowProperties();

  // A zoom box is being dragged from its anchor in its start group.
  bool ZoomBoxActive() const { return zoomBox_; }
  Point Anchor() const { return anchor_; }
  int ZoomStartGroup() const { return zoomStartGroup_; }

 private:
  bool Blocked(const PlotScene& scene) const;
  void SelectGroupAt(const PlotScene& scene, Point point);
  int GroupAt(const PlotScene& scene, Point point) const;

  DocumentView& view_;
  PlotViewState& state_;
  PlotTools none_;
  PlotTools* tools_ = &none_;
  Point anchor_;
  Point last_;
  int zoomStartGroup_ = 0;
  bool zoomBox_ = false;
  bool objectDrag_ = false;
  bool rightArmed_ = false;
};
