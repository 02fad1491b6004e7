#pragma once
// Cursor mode's two cursors on a 2D plot view: placing a cursor on a point
// (every curve of its plot area follows to the same X, every area with
// Align Cursors), moving it with the cursor keys in the view's jump mode, by
// Next Interpolated steps, to the top or bottom run, to a clicked X, and
// putting both back on the first run's ends. A move erases the area's
// cursors, places the cursor and draws them again with their read-outs;
// outside Cursor mode the keys do nothing.

#include <optional>
#include <span>

#include "analysis/plot_view.h"
#include "plots/plot_layout.h"
#include "plots/plot_tools.h"
#include "plots/plot_view_state.h"
#include "shell/document_view.h"

// Where the cursors are drawn: exclusive-or on the view's buffer, so drawing
// an area's cursors twice removes them.
class CursorSurface {
 public:
  virtual ~CursorSurface() = default;
  // The cursors of a plot area (-1: every area), with their read-outs when
  // shown.
  virtual void DrawCursors(bool show, int plotNumber) = 0;
  // Where the last paint put the groups; null before one.
  virtual const PlotLayout* Layout() const = 0;
};

// The commands of the cursor keys: the arrows move the left cursor, Shift
// with an arrow the right one.
inline constexpr int kFirstCursorArrow = 760;
inline constexpr int kLastCursorArrow = 767;

class PlotCursors : public PlotTools {
 public:
  PlotCursors(PlotView& view, const DocumentView& modes, PlotViewState& state)
      : view_(view), modes_(modes), state_(state) {}
  void SetSurface(CursorSurface* surface) { surface_ = surface; }
  // The "Minor Log Grids" option of the analysis shown: every 1 ... 9 of a
  // decade is a Next Interpolated stop.
  bool minorLogGrids = false;

  // Places the cursor of the group and its area's curves at point (at X x
  // when given, else the point's X); returns the point of the last group
  // placed.
  int SetCursorPoint(int group, int cursor, int point, std::optional<double> x);
  void MoveCursor(int group, int cursor, int point, std::optional<double> x);
  // Moves the cursor to where the run reaches the value in the slot; false
  // (nothing moves) when it never does.
  bool SetCursorAtValue(int group, double value, int cursor, int slot, int offset, int run);
  // The selected curve's cursor one step with the key in the mode.
  void CursorKeyStep(int cursor, int key, int mode);
  // An arrow command (760-767).
  void CursorArrowCommand(int command);
  // The left cursor on each leading curve's first shown point, the right on
  // the first run's last point.
  void ResetCursors();
  // True once the selected curve's cursors sit on a run.
  bool CursorsPlaced() const;
  // The selected curve (Tab, clicks), whose cursors the keys move; the
  // curve itself is null without curves.
  int Selected() const;
  // Makes the group the selected curve (Go To Performance measures there).
  void SelectCurve(int group);
  const PlotGroup* SelectedCurve() const;
  // Normalize: the selected curve divided by (in decibels: less) its value at
  // the last moved cursor, or given back when it is normalized; both cursors
  // go onto their points again. False when nothing changed.
  bool NormalizeSelected();

  void CursorKey(int key, int cursor) override;
  void CursorClick(int keyFlags, Point point) override;
  void AlignCursorRuns() override;

 private:
  std::span<PlotGroup> Groups() const;
  bool InCursorMode() const;
  void PlaceInGroup(int index, const PlotGroup& source, int cursor, int point, double x);
  void NextInterpolated(int cursor, int key);
  void TopOrBottom(int cursor, int key, bool top);
  void Draw(bool show, int plotNumber);

  PlotView& view_;
  const DocumentView& modes_;
  PlotViewState& state_;
  CursorSurface* surface_ = nullptr;
};
