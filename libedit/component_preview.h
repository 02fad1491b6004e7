#pragma once
// The component editor's three preview panes: the part in orientation 0 and
// 1 with its attribute labels, which the user drags to where they should
// show, and the part with its pins, which the user drags to grid points. One
// preview part at (0, 0) stands for the selected entry. Points are pixels
// inside a pane; part units are 8 per grid step.

#include <vector>

#include "circuit/circuit_object.h"
#include "circuit/shape_geometry.h"

struct ComponentEntry;

class ComponentEditor;
class DrawContext;

struct PaneSize {
  int width = 0;  // the pane's client size in pixels
  int height = 0;
};

class ComponentPreview {
 public:
  explicit ComponentPreview(ComponentEditor& editor);

  // Part units per pixel: the preview scale, twice that in the label panes.
  double Scale(int paneId) const;
  // The origin in part units that centres the part in the pane (never
  // negative; the pin pane's pan added).
  ShapePoint Origin(int paneId, PaneSize size);
  // A pixel of the pane in part units.
  ShapePoint ToPartUnits(int paneId, PaneSize size, int x, int y);
  // The sunken edge, the background of colour slot 64, the part.
  void Paint(DrawContext& dc, int paneId, PaneSize size);

  // Mouse gestures; each returns true when the panes must be painted again.
  bool Press(int paneId, PaneSize size, int x, int y);
  // On a pin of a kind that names its pins: the pin dialog edits or deletes
  // it; of another kind: 13625.
  bool DoubleClick(int paneId, PaneSize size, int x, int y);
  bool Move(int paneId, PaneSize size, int x, int y);
  void Release();
  void RightPress(int paneId, int x, int y);
  bool RightMove(int paneId, int x, int y);
  void RightRelease() { panning_ = false; }
  CircuitObject& Part() { return part_; }

 private:
  // The preview part stands for the selected entry in the pane's orientation.
  bool Prepare(int paneId);
  void MoveLabel(int paneId, ShapePoint at);
  // The pin dialog for pin i (-1: a new pin at the grid point).
  bool EditPin(int i, ShapePoint gridPoint);
  // The press in the pin pane: a pin, a pin's label, a handle of an
  // AutoMacro box, else a new pin.
  bool PressPinPane(ComponentEntry& entry, ShapePoint at);
  bool DragPin(ComponentEntry& entry, ShapePoint at);
  bool DragPinLabel(ComponentEntry& entry, ShapePoint at);
  bool DragBox(ComponentEntry& entry, ShapePoint at);

  ComponentEditor& editor_;
  CircuitObject part_;
  // The pin labels as the pin pane painted them last, in part units: a press
  // finds the label it was drawn under.
  std::vector<ShapeRect> pinLabels_;
  int draggedPin_ = -1;
  int draggedLabel_ = -1;
  ShapePoint labelGrab_{};  // the label's bottom-left less the press point
  int boxEdges_ = 0;        // the edges of the AutoMacro box a handle moves
  char nextPinType_ = 0;  // the type the last new pin was given
  bool firstMove_ = false;
  bool panning_ = false;
  int panAnchorX_ = 0;
  int panAnchorY_ = 0;
};

inline constexpr double kMinPreviewScale = 0.125;
inline constexpr double kMaxPreviewScale = 2.0;
