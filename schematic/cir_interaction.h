/*
 * Joins two interfaces in one object, so that the selection drag and the rubber-band tracker can
 * both work on a view without knowing its class. Almost every override is a short call into the
 * view, which holds the real state. The only data kept here is a scratch list for painting.
 */
#pragma once
// What a circuit view lends the selection drag and the rubber-band tracker:
// its lists, coordinates, repaints, scrolling and undo steps. The view owns
// one and hands it to DragSelection and TrackRubberBand.

#include "core/linked_list.h"
#include "schematic/drag_selection.h"
#include "schematic/rubber_band_tracker.h"

class CCirDraw;
class DrawContext;

// Holds a reference to the view, so it must not outlive it.
class CirInteraction : public DragView, public TrackerOwner {
 public:
  explicit CirInteraction(CCirDraw& view);

  // DragView.
  CircuitDocument& Circuit() override;
  Point DragPoint(Point client, bool attributeOnly) override;
  int PaneAt(Point client) override;
  int PageOfPane(int pane) override;
  void MoveObjects(int dx, int dy, int turns, bool all) override;
  void DuplicateSelection() override;
  void SaveUndo(std::string_view label) override;
  bool NodeValuesShown() override;
  void ResetPaintLists() override;
  void SetWaitCursor(bool on) override;
  void RedrawTwoPass() override;
  void DrawDragGhost() override;
  void StartHoverTimer() override;
  void StopHoverTimer() override;
  void AutoScrollPane(Point client, int pane, int filter) override;
  void MarkModified() override;
  void MarkChanged() override;
  bool SelectionBounds(Rect& bounds) override;
  Rect ObjectBounds(CircuitObject& object) override;
  Rect GridTextBounds(GridText& text) override;
  Rect* RegionBox() override;
  Attribute* SelectedAttribute() override;
  void ResumeAllCrossHair() override;
  void RedrawWire(CircuitObject& wire) override;
  // Works on the page of the active pane; the overload for the tracker names its pane, which need
  // not be the active one.
  void UpdatePageExtent() override;
  // Deliberately does nothing, so a drag that asks for formula texts to be updated has no effect
  // in this view.
  void UpdateFormulaTexts() override {}
  bool ValuesWantRefresh() override;
  int OperationalOptions() override;

  // TrackerOwner.
  bool HasWindow() const override;
  bool IsCircuitWindow() const override { return true; }
  void FinishInPlaceEdit() override;
  void CaptureMouse() override;
  void ReleaseMouse() override;
  void DrawTrackerOutline(const RubberBandTracker& tracker) override;
  void AutoScrollToGridPoint(Point grid, int pane, int filter) override;
  int AddGraphicObject(int objectKind, int styleWord, const Rect& rect, std::array<int, 2> value) override;
  void AddTrackedWires(const RubberBandTracker& tracker) override;
  void UpdatePageExtent(int pane) override;
  void PrepareResizeObject(Rect& rect) override;

 private:
  // Needs a context already in XOR mode, which DrawTrackerOutline sets up and undoes around the
  // call.
  void DrawGridOutline(DrawContext& context, const RubberBandTracker& tracker);
  void DrawBands(DrawContext& context, const RubberBandTracker& tracker);

  // Not owned; the drawing, panes, paint lists and host are all reached through it.
  CCirDraw& view_;
  // The one record a graphic outline is drawn from.
  LinkedList<CircuitObject> outline_;
};
