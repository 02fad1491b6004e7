#pragma once
// Moving the selection of a circuit window with the mouse: the start of a
// drag (undo step "Move", a copy with Ctrl), every mouse step (ghost, the
// coordinate limit, the Shift axis lock, a turn by the right button or Space,
// scrolling the pane), the wires that stay attached to moved parts and wire
// segments (rubber-banding), the end (node snap, shifting back into the
// drawing area) and the drag of one attribute text. One drag runs at a time.

#include <vector>

#include "core/rect.h"
#include "shell/document_view.h"

class Attribute;
class CircuitDocument;
class CircuitObject;
class GridText;

// Options of the start.
inline constexpr int kDragSaveUndo = 0x01;     // the undo step "Move"; rubber-banding allowed
inline constexpr int kDragAttributeOnly = 0x02;  // the attribute text selected on its own

// Phases.
inline constexpr int kDragStart = 1;
inline constexpr int kDragStep = 2;
inline constexpr int kDragEnd = 3;

// Bits of the "Operational Options" preference word read here.
inline constexpr int kOptionNodeSnap = 0x40;
inline constexpr int kOptionRubberbanding = 0x2000;

// The coordinate limit of the drawing, in grid units.
inline constexpr int kMaxGridCoordinate = 32000;

// One wire end that follows the drag.
struct DragWireRecord {
  int x = 0;
  int y = 0;
  int page = 0;
  CircuitObject* wire = nullptr;
  bool makeNewWire = false;
  bool newWire = false;  // made for the drag, of length 0 at the start
  std::uint8_t savedFlags = 0;
  int movingEnd = 0;  // 1 or 2: the end of the wire that moves
  bool xFixed = false;
  bool yFixed = false;
  int otherEnd = 0;  // 1 or 2 for a selected wire moved whole; 0 none
  CircuitObject* selectedWire = nullptr;
};

// What a drag asks of the circuit view.
class DragView {
 public:
  virtual ~DragView() = default;
  virtual CircuitDocument& Circuit() = 0;
  // The drag's point for a client point: the grid point of the pane under
  // it, or, for an attribute text, the logical point.
  virtual Point DragPoint(Point client, bool attributeOnly) = 0;
  virtual int PaneAt(Point client) = 0;
  virtual int PageOfPane(int pane) = 0;
  // Moves (or turns by one step) the selected objects of the drawing, or
  // every object with all set.
  virtual void MoveObjects(int dx, int dy, int turns, bool all) = 0;
  virtual void DuplicateSelection() = 0;
  virtual void SaveUndo(std::string_view label) = 0;
  virtual bool NodeValuesShown() = 0;
  virtual void ResetPaintLists() = 0;
  virtual void SetWaitCursor(bool on) = 0;
  virtual void RedrawTwoPass() = 0;
  virtual void DrawDragGhost() = 0;
  virtual void StartHoverTimer() = 0;
  virtual void StopHoverTimer() = 0;
  virtual void AutoScrollPane(Point client, int pane, int filter) = 0;
  virtual void MarkModified() = 0;
  virtual void MarkChanged() = 0;
  // The selection's bounds in grid units; false when nothing is selected.
  virtual bool SelectionBounds(Rect& bounds) = 0;
  // An object's bounds and a grid text's rectangle, in logical units.
  virtual Rect ObjectBounds(CircuitObject& object) = 0;
  virtual Rect GridTextBounds(GridText& text) = 0;
  // The region box, null when there is none.
  virtual Rect* RegionBox() = 0;
  // The attribute text selected on its own.
  virtual Attribute* SelectedAttribute() = 0;
  virtual void ResumeAllCrossHair() = 0;
  virtual void RedrawWire(CircuitObject& wire) = 0;
  virtual void UpdatePageExtent() = 0;
  virtual void UpdateFormulaTexts() = 0;
  // Currents, powers or conditions are shown, or the circuit changed in
  // dynamic DC mode: the values want a refresh after the drag.
  virtual bool ValuesWantRefresh() = 0;
  virtual int OperationalOptions() = 0;
};

struct SelectionDrag {
  DragView* view = nullptr;
  int pane = 0;
  int page = 0;
  Point start;
  Rect bounds;
  bool boundsValid = false;
  Point axisAnchor{-10000, -10000};
  bool shift = false;
  bool rubberBanding = false;
  bool attributeOnly = false;
  int attributeStartX = 0;
  int attributeStartY = 0;
  int lastDx = 0;
  int lastDy = 0;
  // Some step moved or turned the selection.
  bool moved = false;
  std::vector<DragWireRecord> wires;
};

// The record of the program's one drag.
SelectionDrag& ProgramDrag();

// Key state: kMouse* bits of the mouse messages (left button moves, right
// button alone turns, Shift locks an axis, Ctrl copies at the start). Phase 2
// returns 0 when nothing moved; phase 3 returns 1 when objects were shifted
// into view or the values want a refresh.
int DragSelection(SelectionDrag& drag, DragView& view, Point client, int keys, int options, int phase);

// The rubber-band records of the selection on the drag's page.
void CollectDragWires(SelectionDrag& drag, CircuitDocument& circuit);

// Moves everything on the active page so that its top-left lies at grid 2
// (after a drag, only when something lies left of or above 0) or at grid 6.
// After a drag it also lifts the selected records' own points to 1 or more (a
// point at 0 would read back from the file as (10, 10)). Returns 1 when it moved.
int ShiftPartsIntoView(DragView& view, int page, bool afterDrag);
// The object's bounds' left and top in grid units (rounded toward minus
// infinity) lower the minimum; after a drag only a negative left or top
// counts. Without a minimum: whether the left or top is negative.
int PartOffsetIntoView(DragView& view, CircuitObject& object, Point* minimum, bool afterDrag);
