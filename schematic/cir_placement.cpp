// Placing a part in Component mode: the outline that follows the mouse, the
// part made by a click and dragged until the release, and its naming, its
// attribute dialog and its undo step "Add", which a cancel drops again.

#include "circuit/auto_macro_pins.h"
#include "circuit/component_file.h"
#include "circuit/part_attributes.h"
#include "circuit/part_names.h"
#include "circuit/recent_components.h"
#include "circuit/selection.h"
#include "circuit/shape.h"
#include "schematic/cir_draw.h"
#include "shell/preference_values.h"

namespace {

constexpr int kPartsOnlyToggle = 128;

}  // namespace

// Paints a temporary list holding one part through the normal PaintPane. With show false it is
// still painted once more, and only then is ghost.pane cleared.
void CCirDraw::DrawComponentGhost(bool show) {
  if (ghost.pane >= 0 && host_ && CurrentComponent != nullptr && !IsTextPane(ghost.pane) &&
      IsPaneVisible(ghost.pane)) {
    LinkedList<CircuitObject> record;
    CircuitObject& part = *record.AddNew(kObjectListId);
    part.component = CurrentComponent;
    part.x1 = ghost.x;
    part.y1 = ghost.y;
    part.page = static_cast<std::int16_t>(GetPanePage(ghost.pane));
    part.orientation = static_cast<std::int16_t>(DefaultOrientationOfMask(CurrentComponent->mask));
    if (CurrentComponent->shape == AutoMacroShape) BuildAutoMacroPins(part);
    if (DrawContext* context = host_->AcquireDrawContext()) {
      const int pass = paintPass;
      paintPass = kPassGhost;
      SetPaintFilter(kPartsOnlyToggle);
      SetPaintLists(&record, nullptr);
      PaintPane(*context, ghost.pane, GetPaneRect(ghost.pane));
      // The record is a local, so the pointer to it must be withdrawn before this function
      // returns.
      ResetPaintLists();
      SetPaintFilter(kPartsOnlyToggle);
      paintPass = pass;
      host_->ReleaseDrawContext();
    }
  }
  if (!show) ghost.pane = -1;
}

void CCirDraw::MoveComponentGhost(Point client, int flags) {
  const bool wanted = Prefs().componentCursor != 0 && Mode() == kModeComponent &&
                      (flags & (kMouseLeft | kMouseRight | kMouseShift | kMouseControl)) == 0 &&
                      dragState == kDragIdle;
  // The ghost's last position is kept when the mode, a button or a drag rules it out; over the
  // text pane or outside the panes it is forgotten.
  if (!wanted) return;
  const int pane = PaneFromPoint(client);
  if (pane < 0 || IsTextPane(pane)) {
    ghost.pane = -1;
    return;
  }
  const Point grid = ClientToGrid(ToPaneClient(client, pane), pane);
  ghost = {grid.x, grid.y, pane};
  DrawComponentGhost(true);
}

void CCirDraw::MoveComponentGhostToCursor() {
  // Passes no buttons or keys, so their current state does not suppress the ghost.
  if (host_) MoveComponentGhost(host_->CursorPosition(), 0);
}

bool CCirDraw::StartPlacingComponent(Point grid, Point client) {
  if (CurrentComponent == nullptr) return false;
  // The step is saved before the part exists, so it holds the drawing without it; a failed
  // creation drops the step again.
  SaveUndo("Add");
  CircuitObject* part = CreatePartAt(circuit_, *CurrentComponent, grid.x, grid.y);
  if (part == nullptr) {
    PopUndoStep(false);
    return false;
  }
  part->page = static_cast<std::int16_t>(GetPanePage(GetActivePane()));
  // Set before the drag starts; FinishPlacingComponent takes the part from here.
  componentBeingPlaced = part;
  dragState = 1;
  DragSelection(ProgramDrag(), interaction_, client, kMouseLeft, 0, kDragStart);
  return true;
}

bool CCirDraw::FinishPlacingComponent(bool pastEdge) {
  CircuitObject* part = componentBeingPlaced;
  // Cleared first, so that a second call finds nothing to finish and returns false.
  componentBeingPlaced = nullptr;
  if (part == nullptr) return false;
  SuspendCrossHair(true);
  const ComponentEntry* component = part->component;
  // Past the edge PlaceNewComponent is not run, which is why the branch below removes the part
  // itself in that case only.
  const bool stays = !pastEdge && PlaceNewComponent(circuit_, *part, &Hooks());
  if (stays) {
    // The attribute texts the dialog left shown stand beside the symbol.
    LayoutPartAttributes(*part, [this](const FontSpec& font, std::string_view text) {
      return MeasureAttributeText(font, text);
    });
    AddRecentComponent(component->name.View());
    circuit_.nodesStale = true;
    MarkChanged();
  } else {
    if (pastEdge) circuit_.objects.Remove(part);
    // The step holds the drawing as it was before the click.
    PopUndoStep(true);
    circuit_.nodesStale = true;
    // Must follow the removal of the part, so that its name no longer counts.
    RecountPartNames(circuit_);
  }
  Redraw(kRedrawLayout | kRedrawAll);
  ResumeCrossHair();
  return stays;
}
