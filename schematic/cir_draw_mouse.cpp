// The mouse and keys of the circuit view: which mode a click goes to, the
// drag kinds a pressed button starts, what each mouse phase keeps, and how a
// drag ends when the button is released.

#include <cmath>

#include "analysis/analysis_kind.h"
#include "analysis/run_state.h"
#include "circuit/component_file.h"
#include "circuit/device_kind.h"
#include "circuit/selection.h"
#include "circuit/wire_normalise.h"
#include "core/option_bits.h"
#include "netlist/dot_command.h"
#include "schematic/box_selection.h"
#include "schematic/cir_draw.h"
#include "schematic/part_definition.h"
#include "shell/accelerators.h"
#include "shell/dialog_rules.h"
#include "shell/frame_state.h"

namespace {

// Drag kinds beside the shell's.
constexpr int kDragPlacing = 1;
constexpr int kDragWire = 8;
constexpr int kDragSplitHorizontal = 0x400;
constexpr int kDragSplitVertical = 0x800;
constexpr int kDragSplitters = 0xC00;
constexpr int kDragSlider = 0x1000;
constexpr int kDragNodeLabel = 0x2000;
constexpr int kDragValueLabel = 0x4000;
// The sum of the slider, node label and value label bits (0x1000 + 0x2000 + 0x4000), so one AND
// finds these drags. They start no rubber band, and their release just sets the state back to
// idle.
constexpr int kDragLabels = 0x7000;
constexpr int kDragTrackers = 0x198;
// kDragTrackers and kDragSplitters together (0x198 | 0xC00): the drags whose final rectangle
// FinishMouseOperation fetches from the rubber band tracker.
constexpr int kDragTrackersOrSplitters = 0xD98;

constexpr int kOptionRevertToSelect = 0x80;
constexpr int kModeText = 17563;
constexpr int kModeWire = 17564;
constexpr int kModeDiagonalWire = 17565;
constexpr int kModeFlag = 17576;
constexpr int kModePathToEnd = 17582;
constexpr int kModePathToPoint = 17583;
constexpr int kCmdToggleSelect = 17672;
constexpr int kVkShift = 0x10;
constexpr int kVkControl = 0x11;

// The modes that DispatchModeClick refuses while the drawing is locked. It asks after Shift or
// Ctrl has turned the click into a Select click, so such a click still goes through.
bool ModeChangesDrawing(int mode) {
  return mode == kModeComponent || mode == kModeText || mode == kModeWire || mode == kModeDiagonalWire ||
         mode == kModeFlag;
}

bool DrawingLocked() { return IsAnalysisWindowActive(); }

// A move of d pixels as the logical distance that keeps the scroll on whole
// device pixels, each step truncated toward zero.
int PanDistance(int pixels, double zoom) {
  // At zoom 1.5 a move of 3 pixels gives 4.5, cut to 4; 4 / 1.5 is cut to 2 whole pixels, and 2 *
  // 1.5 gives 3. The result is the length of 2 device pixels, not 3, and OnMouseMove keeps what is
  // left over for the next move.
  return static_cast<int>(std::trunc(std::trunc(std::trunc(pixels * zoom) / zoom) * zoom));
}

// A cursor that is neither the both-ways nor the vertical one counts as horizontal, so the caller
// must first make sure that a splitter was hit at all.
int SplitterDragKind(int cursor) {
  if (cursor == kCursorSplitBoth) return kDragSplitters;
  return cursor == kCursorSplitVertical ? kDragSplitVertical : kDragSplitHorizontal;
}

}  // namespace

void CCirDraw::OnLButtonDown(int flags, Point client) {
  // An open in-place edit is ended before the press is looked at, and the view takes the focus
  // back, so the rest of the click acts on the view again.
  if (Hooks().InPlaceEditActive()) {
    Hooks().FinishInPlaceEdit();
    if (host_) host_->TakeFocus();
  }
  if (IsDigitalPathWindowOpen()) return;
  // With the capture held, moves and the release reach the view even when the pointer leaves its
  // window. OnLButtonUp gives it back, or ReleaseMouseForWindow does so earlier.
  if (host_) host_->SetCapture(true);
  // A press that comes while a drag is still running starts nothing new; it goes straight on to
  // the focus step.
  if (dragState == kDragIdle) {
    const int pane = PaneFromPoint(client);
    if (pane >= 0 && !IsTextPane(pane)) {
      // The active pane and the paste point are set before anything else is tried, because the
      // probe click, the region resize and DispatchModeClick all read them instead of taking a
      // grid point as an argument.
      view_.activePane = pane;
      FollowActivePage();
      SetPastePointFromClient(client, pane);
    }
    if (probeClick) {
      ProbeClick(flags, pane);
      return;
    }
    // Splitters are tried before the pane check below, so one can be grabbed even where the point
    // lies in a text pane or in no pane.
    if (const int splitter = SplitterAtPoint(client)) {
      dragState = SplitterDragKind(splitter);
      mouse.splitterAnchor = client;
      mouse.trackRect = {client.x, client.y, client.x, client.y};
      // One bit for each direction: 1 is horizontal, 2 is vertical and 3 is both, added to the
      // start code of the tracker.
      const int bands = dragState == kDragSplitters ? 3 : dragState == kDragSplitVertical ? 2 : 1;
      RubberBandTracker& tracker = ProgramRubberBand();
      TrackRubberBand(tracker, &mouse.trackRect, kTrackSplitterStart + bands);
      TrackRubberBand(tracker, static_cast<TrackerOwner*>(&interaction_), kTrackSetOwner);
      TrackRubberBand(tracker, pane, kTrackSetPane);
      return;
    }
    if (pane < 0 || IsTextPane(pane)) return;
    const Point grid = GetPastePoint();
    // A negative region.left means there is no region to grab. Otherwise a press that takes hold
    // of the region resizes it and never reaches the current mode.
    if (region.left >= 0 &&
        BeginResizeObject(ProgramRubberBand(), interaction_, grid, region, pane)) {
      dragState = kDragArea;
      return;
    }
    DispatchModeClick(flags, client);
    // oneShot remembers the press point so that OnMouseMove can drop a move that reports the same
    // place; down is where a delayed selection or a pan starts from.
    mouse.down = mouse.last = mouse.oneShot = client;
  }
  // These modes may just have opened a window from this click, and taking the focus would pull it
  // away from that window. While the drawing is locked the focus is left alone too.
  const bool focusStays =
      Mode() == kModeInfo || Mode() == kModePathToEnd || Mode() == kModePathToPoint || DrawingLocked();
  if (!focusStays && host_) host_->TakeFocus();
}

// In probe mode a click plots what lies under it (not while a run goes on);
// Help mode shows probe mode's help first.
void CCirDraw::ProbeClick(int flags, int pane) {
  constexpr int kProbeHelpTopic = 903;
  if (Mode() == kModeHelp) ShowHelpTopic(kProbeHelpTopic);
  if (AnalysisRun.Live() || pane < 0 || IsTextPane(pane)) return;
  // The point was set by OnLButtonDown just before this call. Of the flags only Shift and Ctrl are
  // passed on, so the callback sees no button bits.
  probeClick(GetPastePoint(), flags & (kMouseShift | kMouseControl));
}

namespace {

// Null, an object that is not a part and a part of unknown device kind all give false, so a hit
// test result can be passed in unchecked.
bool IsDigitalPart(const CircuitObject* object) {
  if (object == nullptr || !object->IsPart()) return false;
  const DeviceKind* kind = FindDeviceKind(object->DeviceKindNumber());
  return kind != nullptr && kind->digitalClass == kDigitalPrimitive;
}

}  // namespace

// The path modes pick digital parts: one opens its paths to every end; in
// point-to-point mode the first is kept (by its identity, it may be deleted
// before the second pick) and the second opens the paths between the two.
void CCirDraw::PickDelayPart(int mode, Point client) {
  if (CurrentAnalysisKind != kNoAnalysis) return;
  CircuitObject* part = HitTestObject(client, 0, false).object;
  if (!IsDigitalPart(part)) return;
  if (mode == kModePathToEnd) {
    Hooks().OpenDigitalPathWindow(*this, *part, nullptr);
    return;
  }
  // The kept identity is looked up among the objects that exist now. If part A was picked and then
  // deleted, a click on B finds no match, so B becomes the first part and the next pick is paired
  // with B.
  CircuitObject* first = nullptr;
  for (CircuitObject& object : circuit_.objects) {
    if (firstDelayPart_ != 0 && object.identity == firstDelayPart_) first = &object;
  }
  if (first == nullptr) {
    firstDelayPart_ = part->identity;
    return;
  }
  // Cleared before the window opens, so the next click begins a new pair.
  firstDelayPart_ = 0;
  Hooks().OpenDigitalPathWindow(*this, *first, part);
}

// Drops a half-finished pair, so a part picked during an earlier stay in point-to-point mode is
// not joined to one picked later.
void CCirDraw::ModeChanged() { firstDelayPart_ = 0; }

// A click that opens a window (a sheet, a dialog, a definition) does so in
// the middle of its press: the view lets the mouse go, or it would keep every
// click meant for that window.
void CCirDraw::ReleaseMouseForWindow() {
  if (host_) host_->SetCapture(false);
}

void CCirDraw::DispatchModeClick(int flags, Point client) {
  DrawComponentGhost(false);
  const Point grid = GetPastePoint();
  const int pane = GetActivePane();
  // Shift or Ctrl makes any click a Select click: a Shift-click in Wire mode selects and starts no
  // wire.
  const int mode = (flags & (kMouseShift | kMouseControl)) != 0 ? kModeSelect : Mode();
  if (ModeChangesDrawing(mode) && DrawingLocked()) return;
  RubberBandTracker& tracker = ProgramRubberBand();
  switch (mode) {
    case kModeSelect: {
      // Selecting has two phases: SelectAt runs with phase 0 at the press, and with phase 1 on the
      // first real move, using the press point and Shift state saved here. The release clears the
      // flag, so a plain click never gets phase 1.
      mouse.pendingSelect = true;
      mouse.shiftAtClick = (flags & kMouseShift) != 0;
      const Point logical = ClientToLogical(ToPaneClient(client, pane), pane);
      // What is drawn over the circuit is tried first: value labels, node labels, then sliders,
      // and only then the objects. A value index of 0 is a valid hit and -1 means none, while for
      // node labels 0 means none.
      if (const int value = valuePainter_ ? valuePainter_->HitValue(*this, client) : -1; value >= 0) {
        dragState = kDragValueLabel;
        valueLabelHit = value;
        return;
      }
      if (const int label = NodeLabelAtPoint(logical, GetPanePage(pane))) {
        dragState = kDragNodeLabel;
        nodeLabelHit = label;
        return;
      }
      if (valuePainter_ && valuePainter_->StartSliderAt(*this, client)) {
        dragState = kDragSlider;
        return;
      }
      SelectAt(mouse.shiftAtClick, client, 0, flags);
      return;
    }
    case kModeComponent:
      ClearSelection();
      StartPlacingComponent(grid, client);
      return;
    case kModeText:
    case kModeFlag:
      ClearSelection();
      ReleaseMouseForWindow();
      Hooks().AddGridText(*this, grid, mode == kModeFlag);
      return;
    case kModeWire:
    case kModeDiagonalWire:
      dragState = kDragWire;
      ClearSelection();
      // The band starts with no size at the grid point; the moves then stretch it.
      mouse.trackRect = {grid.x, grid.y, grid.x, grid.y};
      TrackRubberBand(tracker, &mouse.trackRect,
                      mode == kModeWire ? kTrackOrthogonalWireStart : kTrackStraightWireStart);
      TrackRubberBand(tracker, static_cast<TrackerOwner*>(&interaction_), kTrackSetOwner);
      TrackRubberBand(tracker, pane, kTrackSetPane);
      ResetPaintLists();
      return;
    case kModeHelp: {
      const ObjectHit hit = HitTestObject(client, 0, false);
      mouse.hitObject = hit.object;
      ShowPartHelp(hit);
      return;
    }
    case kModeInfo:
      mouse.hitObject = HitTestObject(client, 0, false).object;
      ReleaseMouseForWindow();
      if (mouse.hitObject != nullptr && mouse.hitObject->IsPart()) OpenPartDefinition(*this, *mouse.hitObject);
      return;
    case kModePathToEnd:
    case kModePathToPoint:
      PickDelayPart(mode, client);
      return;
    case kModePicture:
      StartRubberBand(kTrackPictureStart, kObjectPicture, grid);
      break;
    default:
      StartGraphicObject(mode, grid);
      break;
  }
  // Only a mode that really began a rubber band needs the shared start below. If the start above
  // left another drag state, there is nothing to hand to the tracker.
  if (dragState != kDragRubberBand) return;
  const TrackerStart& start = Tracker();
  mouse.trackRect = start.rect;
  TrackRubberBand(tracker, &mouse.trackRect, start.flags | kTrackStart);
  TrackRubberBand(tracker, start.kind, kTrackSetSubKind);
  if (mode == kModePicture) TrackRubberBand(tracker, std::string(), kTrackSetPicture);
  TrackRubberBand(tracker, static_cast<TrackerOwner*>(&interaction_), kTrackSetOwner);
  TrackRubberBand(tracker, pane, kTrackSetPane);
}

void CCirDraw::OnMouseMove(int flags, Point client) {
  const bool left = (flags & kMouseLeft) != 0;
  // A move can be reported without the pointer having moved. After a press at (100, 80) another
  // report of (100, 80) is dropped, so a click in place does not turn into a drag.
  if (left && client.x == mouse.oneShot.x && client.y == mouse.oneShot.y) return;
  // The first real move puts the point out of reach, so a drag that later comes back over its
  // press point is still followed.
  mouse.oneShot = {-1000, -1000};
  EraseCrossHair();
  if ((flags & (kMouseLeft | kMouseRight)) == 0) DrawComponentGhost(false);
  // Label and slider drags are complete within this block. They use neither the selection drag nor
  // the tracker, and leave pendingSelect and mouse.last as they were.
  if (left && (dragState & kDragLabels) != 0) {
    if (dragState == kDragNodeLabel) {
      const int pane = GetActivePane();
      MoveNodeLabel(nodeLabelHit, ClientToLogical(ToPaneClient(client, pane), pane));
    } else if (dragState == kDragValueLabel && valuePainter_) {
      valuePainter_->MoveValue(*this, valueLabelHit, client);
    } else if (dragState == kDragSlider && valuePainter_) {
      valuePainter_->MoveSlider(*this, client);
    }
    MoveCrossHair(client);
    return;
  }
  if (mouse.pendingSelect) {
    mouse.pendingSelect = false;
    // Phase 1 gets the press point, not the current one, so it acts on what was under the pointer
    // when the button went down.
    SelectAt(mouse.shiftAtClick, mouse.down, 1, flags);
  }
  if ((flags & kMouseRight) != 0 && dragState == kDragIdle) {
    // The pane comes from the press point, so a pan stays with the pane it began in even when the
    // pointer crosses into another one.
    const int pane = PaneFromPoint(mouse.down);
    if (pane >= 0 && !IsTextPane(pane)) {
      const double zoom = GetPaneScale(pane);
      const Point origin = PaneOrigin(pane);
      int dx = 0;
      int dy = 0;
      ScrollPaneTo(origin.x - PanDistance(client.x - mouse.last.x, zoom),
                   origin.y - PanDistance(client.y - mouse.last.y, zoom), pane, dx, dy);
      // The anchor moves on by the distance ScrollPaneTo reports, not to the pointer. Pixels that
      // were not scrolled stay in the difference and count in the next move; setting it to client
      // here would make the drawing lag behind the hand.
      mouse.last = {mouse.last.x + dx, mouse.last.y + dy};
      view_.activePane = pane;
      FollowActivePage();
      return;
    }
  }
  if (left) {
    const int pane = PaneFromPoint(client);
    if (pane >= 0 && !IsTextPane(pane)) SetPastePointFromClient(client, pane);
    const int shift = flags & kMouseShift;
    if (dragState == kDragPlacing || dragState == kDragSelection) {
      DragSelection(ProgramDrag(), interaction_, client, kMouseLeft | shift, 0, kDragStep);
    } else if ((dragState & kDragTrackers) != 0 && pane >= 0) {
      // The point is converted with the active pane, not the one under the pointer, so the band
      // keeps one coordinate system while the pointer is over a neighbouring pane.
      const Point grid = ClientToGrid(ToPaneClient(client, GetActivePane()), GetActivePane());
      TrackRubberBand(ProgramRubberBand(), grid, kTrackMove | (shift != 0 ? kTrackConstrained : 0));
    } else if ((dragState & kDragSplitters) != 0) {
      // Splitters lie between panes and belong to no grid, so their tracker gets plain client
      // points.
      TrackRubberBand(ProgramRubberBand(), client, kTrackMove);
    }
  }
  mouse.last = client;
  MoveCrossHair(client);
  if ((flags & (kMouseLeft | kMouseRight)) == 0) MoveComponentGhost(client, flags);
}

void CCirDraw::OnLButtonUp(int flags, Point client) {
  mouse.pendingSelect = false;
  // The flags tell which buttons are still down. The capture is kept until both are up, so
  // releasing the left button during a pan does not end the pan.
  if (host_ && (flags & (kMouseLeft | kMouseRight)) == 0) host_->SetCapture(false);
  if (IsDigitalPathWindowOpen()) return;
  FinishMouseOperation(client);
}

void CCirDraw::FinishMouseOperation(Point client) {
  // The kind is kept in a local because dragState goes back to idle before the follow-up work,
  // which may open a dialog or redraw and must not find the old drag still running.
  const int kind = dragState;
  if ((kind & kDragLabels) != 0) {
    dragState = kDragIdle;
  } else if (kind == kDragPlacing || kind == kDragSelection) {
    SelectionDrag& drag = ProgramDrag();
    // Shift comes from the drag itself, since this method gets no key flags; OnCaptureLost calls
    // it with nothing but a point.
    const int keys = kMouseLeft | (drag.shift ? kMouseShift : 0);
    // One more step brings the selection to the release point, which may differ from that of the
    // last move.
    DragSelection(drag, interaction_, client, keys, 0, kDragStep);
    // Asked after the last step, when the part is at its final place, and before the drag ends;
    // FinishPlacingComponent gets the answer.
    const bool pastEdge =
        kind == kDragPlacing && componentBeingPlaced && PartOffsetIntoView(interaction_, *componentBeingPlaced, nullptr, true);
    DragSelection(drag, interaction_, client, keys, 0, kDragEnd);
    dragState = kDragIdle;
    if (kind == kDragPlacing) {
      Redraw(drag.moved ? kRedrawAll : (kRedrawSelectedOnly | kRedrawWholeDocument | kRedrawPaint));
      FinishPlacingComponent(pastEdge);
    } else {
      // Moving only an attribute text leaves the connections alone, so the wires are not marked in
      // that case.
      if (!circuit_.attributeTextSelected) MarkWiresDirty(circuit_);
      Redraw(drag.moved ? (kRedrawDynamicDc | kRedrawLayout | kRedrawAll) : (kRedrawSelectedOnly | kRedrawPaint));
    }
  } else if ((kind & kDragTrackersOrSplitters) != 0) {
    dragState = kDragIdle;
    Rect rect;
    // A result of 0 means the band gave nothing to finish, and rect is then not used. The saved
    // kind is passed because dragState is already idle.
    if (TrackRubberBand(ProgramRubberBand(), &rect, kTrackEnd) != 0) FinishTrackerDrag(kind, rect);
  }
  // Only a press that ran a drag goes back to Select mode. A click that left the state idle, as in
  // Help mode, keeps its mode.
  if ((OptionBits & kOptionRevertToSelect) != 0 && kind != kDragIdle) SetMode(kModeSelect);
}

void CCirDraw::FinishTrackerDrag(int kind, const Rect& rect) {
  switch (kind) {
    case kDragArea: {
      region = rect;
      // Shift at the press makes the box toggle the objects in it; without Shift it selects them.
      const int flags = mouse.shiftAtClick ? kBoxToggle | kBoxRedraw : kBoxSelect | kBoxRedraw;
      const BoxMarkResult result = MarkObjectsInBox(
          circuit_, GetPanePage(GetActivePane()), rect, flags,
          [this](CircuitObject& object) { return GetObjectRect(object); },
          [this](GridText& text) { return GetGridTextRect(text); }, true);
      if (result.redrawFlags != 0) Redraw(result.redrawFlags);
      if (!mouse.shiftAtClick && CountSelected(circuit_, kSelectObjects | kSelectGridTexts) > 0) Redraw(kRedrawAll);
      MarkChanged();
      return;
    }
    case kDragRubberBand: {
      // The new object is at the head of the list.
      interaction_.MarkModified();
      Redraw(kRedrawWholeDocumentAfter | kRedrawPaint);
      return;
    }
    case kDragResize:
      if (CircuitObject* object = mouse.resized) {
        // Lines and shapes take both corners from the tracked rectangle. For a part no corners are
        // copied here; it only gets its bounds and text layout marked for renewal, as the others
        // do.
        if (!object->IsPart()) {
          object->x1 = mouse.trackRect.left;
          object->y1 = mouse.trackRect.top;
          object->x2 = mouse.trackRect.right;
          object->y2 = mouse.trackRect.bottom;
        }
        object->boundsPending = 1;
        object->textLayoutPending = 1;
        if (object->IsWire()) MarkWiresDirty(circuit_);
      }
      mouse.resized = nullptr;
      interaction_.MarkModified();
      Redraw(kRedrawDynamicDc | kRedrawLayout | kRedrawAll);
      return;
    case kDragWire:
      return;
    default:
      // Both tests run, so a drag at the crossing of the splitters (0xC00) moves the horizontal
      // one to rect.top and the vertical one to rect.left.
      if ((kind & kDragSplitHorizontal) != 0) SetHorizontalSplit(rect.top);
      if ((kind & kDragSplitVertical) != 0) SetVerticalSplit(rect.left);
      UpdateAllScrollBars();
      LayoutPanes(false);
      if (host_) host_->InvalidateAll(true);
      view_.activePane = GetActivePane();
      FollowActivePage();
      return;
  }
}

void CCirDraw::OnRButtonDown(int flags, Point client) {
  DrawComponentGhost(false);
  Hooks().FinishInPlaceEdit();
  mouse.down = mouse.last = client;
  const int pane = PaneFromPoint(client);
  // A right press during a left drag does not start a pan. It becomes a step of the running drag
  // with the right-button flag, or switches the corner of a wire.
  if (dragState == kDragPlacing || dragState == kDragSelection) {
    DragSelection(ProgramDrag(), interaction_, client, kMouseRight | (flags & kMouseShift), 0, kDragStep);
  } else if (dragState == kDragWire) {
    TrackRubberBand(ProgramRubberBand(), {}, kTrackSwitchCorner);
  } else if ((flags & kMouseShift) != 0 && pane >= 0 && !IsTextPane(pane)) {
    const Point grid = ClientToGrid(ToPaneClient(client, pane), pane);
    double& zoom = PaneView(pane).zoom[static_cast<std::size_t>(pane)];
    // Zoom 1 becomes 4 and anything else becomes 1, so 2 goes to 1 first and then to 4. The grid
    // point was worked out before the change, because afterwards the same client point would mean
    // another place.
    zoom = zoom == 1.0 ? 4.0 : 1.0;
    CenterPaneOn(grid, pane, true);
    UpdatePaneScrollBars(pane);
  }
  if (((flags & kMouseLeft) == 0 || DrawingLocked()) && host_) host_->SetCursor(kCursorSizeAll);
  // The left button is down on a selection that has not moved yet. The drag is started here, with
  // its undo step, and at once gets the same right-button step as a running drag.
  if ((flags & kMouseLeft) != 0 && dragState == kDragIdle && CountSelected(circuit_, kSelectObjects | kSelectGridTexts) > 0) {
    dragState = kDragSelection;
    DragSelection(ProgramDrag(), interaction_, client, flags, kDragSaveUndo, kDragStart);
    DragSelection(ProgramDrag(), interaction_, client, kMouseRight | (flags & kMouseShift), 0, kDragStep);
    // The drag is already running, so the next move must not run phase 1 of the selection as well.
    mouse.pendingSelect = false;
  }
  if (host_) host_->SetCapture(true);
}

// Windows sends the second of two quick right clicks as a double click in place of a press;
// passing it on makes each click count.
void CCirDraw::OnRButtonDblClk(int flags, Point client) { OnRButtonDown(flags, client); }

void CCirDraw::OnRButtonUp(int flags, Point client) {
  if (host_ && (flags & (kMouseLeft | kMouseRight)) == 0) host_->SetCapture(false);
  if (host_) host_->SetCursor(CursorForPoint(flags, client));
}

void CCirDraw::OnLButtonDblClk(int flags, Point client) {
  const bool modifiers = (flags & (kMouseShift | kMouseControl)) != 0;
  // As with a single click, Shift or Ctrl acts as Select mode. A double click that hits nothing,
  // or comes in another mode, opens the Window Properties.
  if (Mode() == kModeSelect || modifiers) {
    const ObjectHit hit = HitTestObject(client, 1, false);
    if (hit.object != nullptr || hit.text != nullptr) {
      const int pane = GetActivePane();
      EditObjectAt(hit, ClientToGrid(ToPaneClient(client, pane), pane));
      return;
    }
  }
  Hooks().RunWindowProperties(*this);
}

// Returns 0 only when the drawing is locked. A wire returns early; the other kinds go on to the
// dynamic DC run at the end, whether or not their dialog changed anything.
int CCirDraw::EditObjectAt(const ObjectHit& hit, Point grid) {
  if (DrawingLocked()) return 0;
  if (hit.text != nullptr) {
    Hooks().EditGridText(*this, hit.text, grid);
  } else if (hit.object != nullptr && hit.object->IsWire()) {
    Hooks().EditWire(*this, *hit.object);
    return 1;
  } else if (hit.object != nullptr && hit.object->IsPart()) {
    if (hit.attribute != nullptr) {
      Hooks().StartInPlaceEdit(*this, GridToClient(grid, GetActivePane()));
    } else {
      EditPartInDialog(*hit.object);
    }
  } else if (hit.object != nullptr) {
    SelectObjects(circuit_, kSelectObjects | kSelectGridTexts, false);
    Hooks().EditGraphicObject(*this, *hit.object);
  }
  Hooks().RunDynamicDc(*this, 1);
  return 1;
}

// A part shows the help topic of its device kind, a grid text that is a
// statement the help of that statement.
void CCirDraw::ShowPartHelp(const ObjectHit& hit) const {
  int topic = 0;
  if (hit.text != nullptr && hit.text->text.starts_with('.')) {
    topic = StatementHelpTopic(hit.text->text, kDotInSchematicText);
  } else if (hit.object != nullptr && hit.object->IsPart()) {
    const DeviceKind* kind = FindDeviceKind(hit.object->DeviceKindNumber());
    topic = kind != nullptr ? kind->helpContext : 0;
  }
  // Topic 0 stands for no help, so a hit on a wire, a plain text or empty space shows nothing.
  if (topic != 0) ShowHelpTopic(topic);
}

void CCirDraw::EditPartInDialog(CircuitObject& part) {
  SuspendCrossHair(true);
  if (OpenPartAttributes(part, nullptr, 0) == 1) {
    interaction_.MarkModified();
    // The panes are painted afresh, since the dialog's change (a value text,
    // a new shape) is drawn over what was there; a Tie also renumbers the
    // nodes.
    Redraw(part.DeviceKindNumber() == 23 ? (kRedrawLayout | kRedrawErase | kRedrawPaint) : (kRedrawErase | kRedrawPaint));
  }
  ResumeCrossHair();
}

int CCirDraw::OpenPartAttributes(CircuitObject& part, Attribute* /*attribute*/, int /*mode*/) {
  const int kind = part.DeviceKindNumber();
  // These two kinds never reach the dialog hook. EditPartInDialog takes the 0 as no change and
  // neither marks the circuit modified nor redraws.
  if (kind == 18 || kind == 20) return 0;
  return Hooks().EditPart(*this, part);
}

void CCirDraw::OnKeyDown(int key, int /*flags*/) {
  if (key == kCmdToggleSelect || key == kVkSpace) {
    if (dragState == kDragPlacing || dragState == kDragSelection) {
      // The space bar does what a right press does during a drag. A key event has no position, so
      // the last mouse point is used.
      DragSelection(ProgramDrag(), interaction_, mouse.last, kMouseRight, 0, kDragStep);
    } else {
      OnModeCommand(kToggleSelectMode);
    }
    return;
  }
  OnEscapeKey(key);
}

// Shift or Ctrl going down shows the selecting cursor without the ghost (the
// key is down now, whatever its own event's flags say); Esc goes back to
// Select mode and, unless a drag runs, drops the selection.
void CCirDraw::OnEscapeKey(int key) {
  if (key == kVkShift || key == kVkControl) {
    DrawComponentGhost(false);
    const int held = key == kVkShift ? kMouseShift : kMouseControl;
    if (host_) host_->SetCursor(CursorForPoint(held, host_->CursorPosition()));
  }
  if (key == kVkEscape && dragState == kDragIdle) ClearSelection();
  CCTDraw::OnEscapeKey(key);
}

void CCirDraw::OnKeyUp(int key, int flags) {
  if (key != kVkShift && key != kVkControl) return;
  // The flags show which keys are still held, so with Ctrl still down after Shift is let go the
  // cursor is chosen for Ctrl.
  if (host_) host_->SetCursor(CursorForPoint(flags, host_->CursorPosition()));
  MoveComponentGhostToCursor();
}

// The hover timer of a drag: while the pointer rests outside the active pane
// the drag goes on as if the mouse moved.
void CCirDraw::OnTimer(int id) {
  if (id != kAutoScrollTimer || !host_ || dragState == kDragIdle) return;
  const Point at = host_->CursorPosition();
  Rect rect = GetPaneRect(GetActivePane());
  if (at.x > rect.left && at.x < rect.right - 1 && at.y > rect.top && at.y < rect.bottom - 1) return;
  // A resting pointer may stand on the remembered press point, and OnMouseMove would then drop the
  // call.
  mouse.oneShot = {-1000, -1000};
  OnMouseMove(kMouseLeft, at);
}

void CCirDraw::OnCaptureLost() {
  // Another window took the mouse and no release may follow, so the drag is finished at the last
  // point seen instead of staying open.
  if (dragState != kDragIdle) FinishMouseOperation(mouse.last);
}
