#pragma once

#include <functional>

#include "plots/plot_cursors.h"
#include "plots/plot_scale_tools.h"

// The tools a 2D plot view hands its mouse: the cursors take the Cursor-mode
// hooks, the scale tools the zoom and pan ones, the object tools the
// selection of graphic objects, the window its properties sheet.
class PlotToolSet : public PlotTools {
 public:
  PlotToolSet(PlotCursors& cursors, PlotScaleTools& scale, PlotTools& objects)
      : cursors_(cursors), scale_(scale), objects_(objects) {}

  void CursorClick(int keyFlags, Point point) override { cursors_.CursorClick(keyFlags, point); }
  void CursorKey(int key, int cursor) override { cursors_.CursorKey(key, cursor); }
  void AlignCursorRuns() override { cursors_.AlignCursorRuns(); }
  void ZoomToBox(int startGroup, Point start, Point end) override { scale_.ZoomToBox(startGroup, start, end); }
  void SaveScaleUndo() override { scale_.SaveScaleUndo(); }
  bool PanByDrag(Point previous, Point point) override { return scale_.PanByDrag(previous, point); }
  void ShowProperties() override {
    if (showProperties) showProperties();
  }
  bool SelectObjectsAt(int keyFlags, Point point) override { return objects_.SelectObjectsAt(keyFlags, point); }
  bool StartObject(int mode, int group, Point point) override { return objects_.StartObject(mode, group, point); }
  void TrackObject(Point point) override { objects_.TrackObject(point); }
  void EndObject(Point point) override { objects_.EndObject(point); }
  bool FinishObject() override { return objects_.FinishObject(); }
  bool EditObjectAt(Point point) override { return objects_.EditObjectAt(point); }
  void AddBranchLabels(int group, std::span<const BranchLabel> labels, bool saveUndo) override {
    objects_.AddBranchLabels(group, labels, saveUndo);
  }

  std::function<void()> showProperties;

 private:
  PlotCursors& cursors_;
  PlotScaleTools& scale_;
  PlotTools& objects_;
};
