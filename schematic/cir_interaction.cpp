/*
 * Passes the requests of the selection drag and the rubber-band tracker on to the view, converting
 * between client, pane, grid and logical coordinates on the way. Tracking outlines are drawn
 * straight on the window in XOR mode, while finished wires go into the circuit and are painted
 * through the view's paint lists. Both a graphic outline and a single-wire repaint borrow the same
 * scratch list, so each must empty it before the other runs. Calls that need the host first check
 * that there is a window, so the rest still works without one.
 */
#include "schematic/cir_interaction.h"

#include <vector>

#include "circuit/shape_drawing.h"
#include "circuit/wire_normalise.h"
#include "core/option_bits.h"
#include "schematic/auto_macro_box.h"
#include "schematic/copy_objects.h"
#include "schematic/cir_draw.h"
#include "schematic/graphic_object_painter.h"
#include "schematic/object_copy.h"
#include "schematic/shape_context_adapter.h"

namespace {

constexpr int kHoverMilliseconds = 500;
constexpr int kXorSlot = 15;
constexpr int kOptionSnapWireEnds = 0x40;
constexpr int kBandWidth = 5;

DrawPoint ToLogical(Point grid) { return {grid.x * kLogicalPerGrid, grid.y * kLogicalPerGrid}; }

}  // namespace

// The painter is set through a free function rather than on this object, so each new view simply
// installs the same one again.
CirInteraction::CirInteraction(CCirDraw& view) : view_(view) { SetAutoMacroBoxPainter(&DrawAutoMacroBox); }

CircuitDocument& CirInteraction::Circuit() { return view_.Circuit(); }

// The unit depends on the flag: logical units for an attribute text, which can move in finer
// steps, and grid points otherwise. The active pane is used even when the pointer is over another
// one.
Point CirInteraction::DragPoint(Point client, bool attributeOnly) {
  const int pane = view_.GetActivePane();
  const Point pixel = view_.ToPaneClient(client, pane);
  return attributeOnly ? view_.ClientToLogical(pixel, pane) : view_.ClientToGrid(pixel, pane);
}

// A point outside all panes falls back to the active pane, so a drag that leaves the panes still
// has one to work with.
int CirInteraction::PaneAt(Point client) {
  const int pane = view_.PaneFromPoint(client);
  return pane >= 0 ? pane : view_.GetActivePane();
}

int CirInteraction::PageOfPane(int pane) { return view_.GetPanePage(pane); }

void CirInteraction::MoveObjects(int dx, int dy, int turns, bool all) {
  view_.CopyObjects(dx, dy, turns, kFromDrawing | kToDrawing | (all ? kTransferAll : 0), kStateSelected);
}

// The shift is zero, so the duplicates start out exactly on top of the originals.
void CirInteraction::DuplicateSelection() {
  view_.CopyObjects(0, 0, 0, kFromDrawing | kToDrawing | kTransferDuplicate, kStateSelected);
}

void CirInteraction::SaveUndo(std::string_view label) { view_.SaveUndo(label); }
bool CirInteraction::NodeValuesShown() { return view_.Shows(kShowNodeValues); }
void CirInteraction::ResetPaintLists() { view_.ResetPaintLists(); }

void CirInteraction::SetWaitCursor(bool on) {
  if (!view_.HasWindow()) return;
  CirViewHost& host = *view_.Host();
  // Switching the wait cursor off picks the cursor that suits the pointer's present position, not
  // the one shown before.
  host.SetCursor(on ? kCursorWait : view_.CursorForPoint(0, host.CursorPosition()));
}

// The selection leaves the picture: erased, and what lay under it drawn again.
void CirInteraction::RedrawTwoPass() {
  // The erase must come first, since it would otherwise wipe out parts of the unselected objects
  // just redrawn. The pass goes back to normal between the two redraws, and the flag is cleared
  // only after both.
  view_.nodeMarksInEraseOnly = true;
  view_.paintPass = kPassErase;
  view_.Redraw(kRedrawSelectedOnly | kRedrawPaint);
  view_.paintPass = kPassNormal;
  view_.Redraw(kRedrawUnselectedOnly | kRedrawPaint);
  view_.nodeMarksInEraseOnly = false;
}

void CirInteraction::DrawDragGhost() { view_.DrawDragGhost(); }

void CirInteraction::StartHoverTimer() {
  if (view_.HasWindow()) view_.Host()->SetTimer(kAutoScrollTimer, kHoverMilliseconds);
}

void CirInteraction::StopHoverTimer() {
  // Uses the same timer number as StartHoverTimer, with an interval of 0 to stop it.
  if (view_.HasWindow()) view_.Host()->SetTimer(kAutoScrollTimer, 0);
}

void CirInteraction::AutoScrollPane(Point client, int pane, int filter) { view_.AutoScrollPane(client, pane, filter); }

void CirInteraction::MarkModified() {
  // This is what sets the call apart from MarkChanged: the circuit's nodes are marked stale too.
  view_.Circuit().nodesStale = true;
  view_.Circuit().MarkModified();
  view_.MarkChanged();
}

void CirInteraction::MarkChanged() { view_.MarkChanged(); }

bool CirInteraction::SelectionBounds(Rect& bounds) {
  Rect grid;
  if (!view_.GetObjectsBounds(grid, nullptr, 1, view_.GetPanePage(view_.GetActivePane()))) return false;
  // Right and bottom come down by one, so a grid range of 10 to 21 is reported as 10 to 20. On
  // failure the caller's rectangle is left untouched.
  bounds = {grid.left, grid.top, grid.right - 1, grid.bottom - 1};
  return true;
}

Rect CirInteraction::ObjectBounds(CircuitObject& object) { return view_.GetObjectRect(object); }
Rect CirInteraction::GridTextBounds(GridText& text) { return view_.GetGridTextRect(text); }
// A negative left means that there is no region. The pointer leads to the view's own rectangle, so
// changes made through it take effect there.
Rect* CirInteraction::RegionBox() { return view_.region.left >= 0 ? &view_.region : nullptr; }

Attribute* CirInteraction::SelectedAttribute() {
  return view_.Circuit().attributeTextSelected ? view_.currentAttribute : nullptr;
}

void CirInteraction::ResumeAllCrossHair() { view_.ResumeAllCrossHair(); }

// Painted on its own through a copy: a record is in one list only.
void CirInteraction::RedrawWire(CircuitObject& wire) {
  CopyCircuitObject(*outline_.AddNew(kObjectListId), wire);
  view_.SetPaintLists(&outline_, nullptr);
  view_.Redraw(kRedrawWholeDocumentAfter | kRedrawBothLayers | kRedrawPaint);
  // The view must let go of the scratch list before it is emptied, or its paint lists would still
  // refer to the removed record.
  view_.ResetPaintLists();
  outline_.Clear();
}

void CirInteraction::UpdatePageExtent() { view_.UpdatePageExtent(view_.GetPanePage(view_.GetActivePane())); }

bool CirInteraction::ValuesWantRefresh() {
  return view_.showCurrents || view_.showPowers || view_.showConditions || view_.changedInDynamicDc;
}

int CirInteraction::OperationalOptions() { return OptionBits; }

bool CirInteraction::HasWindow() const { return view_.HasWindow(); }

void CirInteraction::FinishInPlaceEdit() {
  if (view_.Hooks().InPlaceEditActive()) view_.Hooks().FinishInPlaceEdit();
}

void CirInteraction::CaptureMouse() {
  if (view_.HasWindow()) view_.Host()->SetCapture(true);
}

void CirInteraction::ReleaseMouse() {
  if (view_.HasWindow()) view_.Host()->SetCapture(false);
}

void CirInteraction::DrawBands(DrawContext& context, const RubberBandTracker& tracker) {
  CirViewHost& host = *view_.Host();
  // Keeps the bands clear of the scroll bars at the right and bottom edges.
  const int right = host.ClientWidth() - host.ScrollBarWidth() - 2;
  const int bottom = host.ClientHeight() - host.ScrollBarWidth() - 2;
  const DrawBrush kept = context.SelectBrush(PatternBrush());
  // The band follows the pointer (the moving corner), so the user sees where
  // the splitter will go.
  if (tracker.shape != kTrackVerticalBand) {
    // The band starts one pixel before the pointer: with currentY at 100 it fills rows 99 to 103.
    // Each test excludes the opposite band, so the shape for both bands draws the two.
    context.FillRect({0, tracker.currentY - 1, right, tracker.currentY - 1 + kBandWidth}, PatternBrush());
  }
  if (tracker.shape != kTrackHorizontalBand) {
    context.FillRect({tracker.currentX - 1, 0, tracker.currentX - 1 + kBandWidth, bottom}, PatternBrush());
  }
  context.SelectBrush(kept);
}

void CirInteraction::DrawGridOutline(DrawContext& context, const RubberBandTracker& tracker) {
  PaneContext pc;
  pc.Init(context, view_, tracker.pane);
  pc.pass = kPassGhost;
  // Paired with the Apply at the end; the pen and brush are put back before that second call.
  pc.Apply(kApplyBefore);
  const DrawPen keptPen = context.SelectPen(kXorSlot);
  const DrawBrush keptBrush = context.SelectBrush(NullBrush());
  if (tracker.shape == kTrackGraphic) {
    CircuitObject& outline = *outline_.AddNew(kObjectListId);
    outline.kind = kGraphicObject;
    // While it is tracked, a polyline is shown as one straight line from the anchor to the
    // pointer.
    outline.styleWord = static_cast<std::uint16_t>((tracker.subKind & kObjectKindMask) == kObjectPoly
                                                        ? kObjectLine
                                                        : tracker.subKind);
    outline.style.colour = kXorSlot;
    outline.x1 = tracker.anchorX;
    outline.y1 = tracker.anchorY;
    outline.x2 = tracker.currentX;
    outline.y2 = tracker.currentY;
    GraphicPaint paint;
    paint.pass = kPassGhost;
    DrawGraphicObject(context, outline, paint);
    outline_.Clear();
  } else if (tracker.shape == kTrackAutoMacro && tracker.part != nullptr) {
    ShapeInks inks;
    inks.pass = kPassGhost;
    DrawContextShapes shapes(context, inks);
    ShapeDrawer drawer;
    InitShapeDrawContext(drawer, kDrawTracking, shapes);
    DrawAutoMacroBox(drawer, *tracker.part);
  } else {
    std::vector<DrawPoint> points;
    // The tracker works in grid points, while the context draws in logical units once the pane
    // context is applied.
    for (const Point& p : TrackerOutlinePath(tracker)) points.push_back(ToLogical(p));
    if (points.size() > 1) context.Polyline(points);
  }
  context.SelectPen(keptPen);
  context.SelectBrush(keptBrush);
  pc.Apply(kApplyAfter);
}

void CirInteraction::DrawTrackerOutline(const RubberBandTracker& tracker) {
  if (!view_.HasWindow()) return;
  CirViewHost& host = *view_.Host();
  DrawContext* context = host.AcquireDrawContext();
  if (context == nullptr) return;
  // XOR lets a second drawing of the same outline remove the first, so the tracker must not change
  // between the two. The former mode is restored before the context is released.
  const RasterOp kept = context->SetRasterOp(RasterOp::kXor);
  // Relies on the band shapes having consecutive values, from the horizontal band to both bands.
  if (tracker.shape >= kTrackHorizontalBand && tracker.shape <= kTrackBothBands) {
    DrawBands(*context, tracker);
  } else {
    DrawGridOutline(*context, tracker);
  }
  context->SetRasterOp(kept);
  host.ReleaseDrawContext();
}

void CirInteraction::AutoScrollToGridPoint(Point grid, int pane, int filter) {
  const Rect rect = view_.GetPaneRect(pane);
  const Point pixel = view_.GridToClient(grid, pane);
  // GridToClient gives a point within the pane, but scrolling expects one within the view, so the
  // pane's corner is added: 30 in a pane starting at 200 becomes 230.
  view_.AutoScrollPane({pixel.x + rect.left, pixel.y + rect.top}, pane, filter);
}

// The requested kind and the value pair are ignored; the object is added as a graphic whatever was
// asked for.
int CirInteraction::AddGraphicObject(int /*objectKind*/, int styleWord, const Rect& rect, std::array<int, 2>) {
  return view_.AddGraphicObject(kGraphicObject, styleWord, rect);
}

void CirInteraction::AddTrackedWires(const RubberBandTracker& tracker) {
  CircuitDocument& circuit = view_.Circuit();
  const std::vector<WireSegment> segments =
      TrackedWireSegments(tracker, circuit, (OptionBits & kOptionSnapWireEnds) != 0);
  // Saved once before the first segment is added, so a single undo takes back the whole tracked
  // path.
  view_.SaveUndo("Wire");
  for (const WireSegment& segment : segments) {
    CircuitObject* wire = AddWireSegment(circuit, segment.from.x, segment.from.y, segment.to.x, segment.to.y);
    // A segment may yield no wire; the remaining ones are still added.
    if (wire == nullptr) continue;
    wire->page = static_cast<std::int16_t>(view_.GetPanePage(tracker.pane));
    RedrawWire(*wire);
  }
  view_.rerunDynamicDc = true;
  // New wires can change the node numbering, so visible numbers call for a new layout and a full
  // repaint; otherwise redrawing the selection is enough.
  if (view_.Shows(kShowNodeNumbers)) {
    view_.Redraw(kRedrawLayout | kRedrawWholeDocument | kRedrawPaint);
  } else {
    view_.ResetPaintLists();
    view_.Redraw(kRedrawSelectedOnly | kRedrawPaint);
  }
}

void CirInteraction::UpdatePageExtent(int pane) { view_.UpdatePageExtent(view_.GetPanePage(pane)); }

// The rectangle's object is left out of a full repaint, so that only the
// tracker's outline shows it while it is dragged.
void CirInteraction::PrepareResizeObject(Rect& rect) {
  view_.SaveUndo("Resize Object");
  const int left = rect.left;
  // The left edge is made negative only during the redraw and must be put back afterwards. The
  // undo step is saved first, so it never records the temporary value.
  rect.left = -1;
  view_.Redraw(kRedrawAll);
  rect.left = left;
}
