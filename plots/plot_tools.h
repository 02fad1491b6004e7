#pragma once
// What the mouse, the mode and the jump commands of a 2D plot view hand to
// the tools that act on the plot: the cursors, zooming and panning, the
// graphic objects and the plot's properties sheet. The plot view calls these
// at the points where its rules say so; each one does nothing here, and the
// tool that owns it overrides it.

#include <span>

#include "shell/document_view.h"

struct BranchLabel;

class PlotTools {
 public:
  virtual ~PlotTools() = default;
  // Cursor mode: a click, or a left drag, moves a cursor to the point.
  virtual void CursorClick(int /*keyFlags*/, Point /*point*/) {}
  // A cursor key (760-763, 0 for the top and bottom jumps) for a cursor.
  virtual void CursorKey(int /*key*/, int /*cursor*/) {}
  // AlignZ came on in Cursor mode: each right cursor joins its left one's run.
  virtual void AlignCursorRuns() {}
  // Scale mode: the box dragged from start in the start group's plot.
  virtual void ZoomToBox(int /*startGroup*/, Point /*start*/, Point /*end*/) {}
  // A right press before a pan keeps the scales for Undo.
  virtual void SaveScaleUndo() {}
  // A right drag moves the plot with the mouse; true when it moved.
  virtual bool PanByDrag(Point /*previous*/, Point /*point*/) { return false; }
  // Select mode: select (Shift: toggle) the graphic objects at the point;
  // true when the selection is dragged, the mouse's moves and release going
  // on to TrackObject and EndObject.
  virtual bool SelectObjectsAt(int /*keyFlags*/, Point /*point*/) { return false; }
  // Text, drawing, measure and tag modes: a new object in the group begins;
  // true when it is dragged out, the mouse's moves and release going on to
  // TrackObject and EndObject.
  virtual bool StartObject(int /*mode*/, int /*group*/, Point /*point*/) { return false; }
  virtual void TrackObject(Point /*point*/) {}
  virtual void EndObject(Point /*point*/) {}
  // A polygon being drawn is finished (a double click, Esc, another mode);
  // true when there was one.
  virtual bool FinishObject() { return false; }
  // A double click on a graphic object edits it; true when one was there.
  virtual bool EditObjectAt(Point /*point*/) { return false; }
  // The plot's properties sheet.
  virtual void ShowProperties() {}
  // Label Branches: one label object per branch in the group (an undo step
  // "Label Waveform" first when asked), each marking the circuit modified;
  // the new labels are selected and shown. Stops at a label not made.
  virtual void AddBranchLabels(int /*group*/, std::span<const BranchLabel> /*labels*/, bool /*saveUndo*/) {}
};
