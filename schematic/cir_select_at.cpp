// The Select-mode click of the circuit view: what a press selects or toggles,
// and what its first move starts (a move of the selection, a handle drag, a
// wire-end drag or an area selection).

#include "analysis/analysis_kind.h"
#include "analysis/digital_switch_flip.h"
#include "circuit/selection.h"
#include "schematic/cir_draw.h"
#include "shell/frame_state.h"

namespace {

constexpr int kHitAttributes = 1;
constexpr int kTrackAreaStart = kTrackStart | kTrackBox | kTrackNormalize;

// A negative left edge stands for no region. All four edges count as inside, so a region from 2 to
// 5 contains both 2 and 5.
bool RegionContains(const Rect& region, Point grid) {
  return region.left >= 0 && grid.x >= region.left && grid.x <= region.right && grid.y >= region.top &&
         grid.y <= region.bottom;
}

// The kind is a field inside the style word and must be masked out before it is compared.
bool ResizableGraphic(const CircuitObject& object) {
  const int kind = object.styleWord & kObjectKindMask;
  return object.IsGraphic() && kind != kObjectPoly && kind != kObjectText;
}

}  // namespace

// A zero dragging value is the press itself, anything else the first move after it. The tests run
// from most to least specific: selected region, handle, digital switch, empty space, attribute
// text, then object or grid text.
void CCirDraw::SelectAt(bool extend, Point client, int dragging, int flags) {
  int pane = PaneFromPoint(client);
  if (pane < 0) pane = GetActivePane();
  if (pane < 0 || IsTextPane(pane)) return;
  // A move starts nothing while another drag runs.
  if (dragging != 0 && (IsAnalysisWindowActive() || dragState != kDragIdle)) return;
  const Point grid = ClientToGrid(ToPaneClient(client, pane), pane);
  const bool inRegion = RegionContains(region, grid);
  // The state is set before DragSelection is called, and a drag already under way is left alone.
  auto startMove = [&](int options) {
    if (dragState != kDragIdle) return;
    dragState = kDragSelection;
    DragSelection(ProgramDrag(), interaction_, client, flags, options, kDragStart);
  };
  if (dragging != 0 && !extend && inRegion) {
    startMove(kDragSaveUndo);
    return;
  }
  // Handles are tried before the ordinary hit test, because a handle lies on its object and would
  // otherwise start a move of the whole object. If StartHandleDrag declines, the move goes on as
  // usual.
  if (dragging != 0) {
    const ObjectHit handle = HitTestObject(client, 0, true);
    if (handle.object != nullptr && handle.onHandle && StartHandleDrag(*handle.object, handle.handle, pane)) return;
  }
  const ObjectHit hit = HitTestObject(client, kHitAttributes, false);
  // During a transient analysis a click flips a digital switch.
  if (dragging == 0 && CurrentAnalysisKind == kTransientAnalysis && hit.object != nullptr &&
      ToggleDigitalSwitchDuringRun(*hit.object)) {
    Redraw(kRedrawAll);
    return;
  }
  if (hit.object == nullptr && hit.text == nullptr) {
    if (CurrentAnalysisKind != kNoAnalysis && dragging == 0) return;
    // A press inside the region keeps it, so the move that follows can drag its contents.
    if (!extend && inRegion) return;
    if (extend) {
      region = {-1, -1, -1, -1};
    } else if (dragging == 0) {
      const bool hadRegion = region.left >= 0;
      region = {-1, -1, -1, -1};
      // SelectObjects stands first so that it runs even when a region was dropped; either change
      // calls for a redraw.
      if (SelectObjects(circuit_, kSelectObjects | kSelectGridTexts, false) || hadRegion) Redraw(kRedrawAll);
    }
    if (dragging != 0) {
      dragState = kDragArea;
      // The area starts with no size at the pointer. The tracker is given the address of the
      // region member itself, so that member must stay in place during the drag.
      region = {grid.x, grid.y, grid.x, grid.y};
      RubberBandTracker& tracker = ProgramRubberBand();
      TrackRubberBand(tracker, &region, kTrackAreaStart);
      TrackRubberBand(tracker, static_cast<TrackerOwner*>(&interaction_), kTrackSetOwner);
      TrackRubberBand(tracker, pane, kTrackSetPane);
    }
    return;
  }
  if (hit.attribute != nullptr) {
    if (dragging != 0) {
      startMove(kDragSaveUndo | kDragAttributeOnly);
      return;
    }
    SelectObjects(circuit_, kSelectObjects | kSelectGridTexts, false);
    circuit_.attributeTextSelected = true;
    currentAttributeState = kStateSelected;
    Redraw(kRedrawAll);
    return;
  }
  std::uint8_t& state = *hit.state;
  if (dragging != 0) {
    // Objects that are not selected are not dragged; normally the press before this move has
    // already selected the one under the pointer.
    if ((state & kStateSelected) != 0) startMove(kDragSaveUndo);
    return;
  }
  // Extending toggles this one object. A plain click on an object already selected changes
  // nothing, which keeps a multiple selection together for a following drag.
  if (extend) {
    state ^= kStateSelected;
  } else if ((state & kStateSelected) == 0) {
    SelectObjects(circuit_, kSelectObjects | kSelectGridTexts, false);
    state |= kStateSelected;
  }
  Redraw(kRedrawAll);
}

void CCirDraw::ClearSelection() {
  if (SelectObjects(circuit_, kSelectObjects | kSelectGridTexts | kSelectAttributeText, false)) Redraw(kRedrawAll);
}

// Returns false before saving undo or changing any state when the object can't be resized, so the
// caller can fall back to another action. Parts qualify when autoMacroPins is set.
bool CCirDraw::StartHandleDrag(CircuitObject& object, int handle, int pane) {
  RubberBandTracker& tracker = ProgramRubberBand();
  if (object.IsPart()) {
    if (!object.autoMacroPins) return false;
    SaveUndo("Resize");
    StartPartTracking(tracker, interaction_, object, pane, handle);
  } else if (object.IsWire() || ResizableGraphic(object)) {
    SaveUndo(object.IsWire() ? "Wire change" : "Resize");
    mouse.trackRect = {object.x1, object.y1, object.x2, object.y2};
    const int shape = object.IsWire() ? kTrackStraightWire : kTrackGraphic;
    // Bits 8 to 11 of the handle are passed on and the rest are dropped: 0x312 becomes 0x300. This
    // keeps the low bits from mixing with the tracker's other flags.
    TrackRubberBand(tracker, &mouse.trackRect, kTrackStart | shape | (handle & 0xF00) | kTrackEditInPlace);
    if (!object.IsWire()) TrackRubberBand(tracker, static_cast<int>(object.styleWord), kTrackSetSubKind);
    TrackRubberBand(tracker, static_cast<TrackerOwner*>(&interaction_), kTrackSetOwner);
    TrackRubberBand(tracker, pane, kTrackSetPane);
  } else {
    return false;
  }
  dragState = kDragResize;
  // The drag refers to the object by address, so the object must not be moved in memory or removed
  // while the drag lasts.
  mouse.resized = &object;
  return true;
}
