/*
 * Copies the contents of the region box, either stepped across, down or both, or mirrored once.
 * StepRegion and MirrorRegion keep the same order: save an undo step, mark the box's contents,
 * remember the ends of the record lists, copy, select what was added, clear the marks and grow the
 * region. Both copy through CopyMarkedObjects, which turns a target point into a Placement and
 * applies it to the marked records of the active pane's page. Errors come back as a status, and
 * the undo step then takes back the copies made so far.
 */
#include "schematic/region_commands.h"

#include <cstdint>

#include "circuit/attribute_kind.h"
#include "circuit/circuit_document.h"
#include "circuit/grid_text_ops.h"
#include "circuit/part_attributes.h"
#include "circuit/part_names.h"
#include "circuit/selection.h"
#include "core/format_text.h"
#include "core/message_reporter.h"
#include "core/status_codes.h"
#include "core/status_sink.h"
#include "schematic/box_selection.h"
#include "schematic/cir_draw.h"
#include "schematic/coupling_transfer.h"
#include "schematic/drag_selection.h"
#include "schematic/object_copy.h"
#include "schematic/region_edit.h"

namespace {

// Where a copy goes: moved by (dx, dy), or mirrored about sx or sy.
struct Placement {
  bool mirror = false;
  bool horizontal = true;
  int dx = 0;
  int dy = 0;
  // The sum of a coordinate and its mirror image. With a box from x 10 to 30 mirrored to the
  // right, sx is 30 + 30 = 60: x 10 goes to 50, and the edge at 30 stays.
  int sx = 0;
  int sy = 0;

  Point Place(int x, int y) const {
    if (!mirror) return {x + dx, y + dy};
    return horizontal ? Point{sx - x, y} : Point{x, sy - y};
  }
  int Orientation(int orientation) const {
    if (!mirror) return orientation;
    // Exclusive or is its own inverse, so mirroring twice restores the orientation: 1 becomes 7
    // across, and 7 becomes 1 again.
    return orientation ^ (horizontal ? 6 : 4);
  }
};

bool OutOfRange(Point p) { return p.x > kMaxGridCoordinate || p.y > kMaxGridCoordinate; }

int ReportObjectOutOfRange(const CircuitObject* object) {
  ReportMessage("dNE", nullptr, object, kCoordinatesOutOfRange);
  // The message is out, so callers only pass this status on.
  return status::kAlreadyReported;
}

int ReportTextOutOfRange(const GridText* text) {
  ReportMessage("dTE", nullptr, text, kCoordinatesOutOfRange);
  return status::kAlreadyReported;
}

int CopyObject(CircuitDocument& circuit, const Placement& placement, CircuitObject& source, bool couplings) {
  const Point first = placement.Place(source.x1, source.y1);
  // Tested before the new object is made, so a refused object adds no record.
  if (OutOfRange(first)) return ReportObjectOutOfRange(&source);
  const Point second = placement.Place(source.x2, source.y2);
  CircuitObject& copy = *circuit.NewCircuitObject();
  CopyCircuitObject(copy, source);
  // The copy must not count as marked, or the next block of a Step would copy it as well.
  copy.style.state = 0;
  copy.orientation = static_cast<std::int16_t>(copy.IsPart() ? placement.Orientation(copy.orientation)
                                                             : copy.orientation);
  copy.x1 = first.x;
  copy.y1 = first.y;
  copy.x2 = second.x;
  copy.y2 = second.y;
  // Mirroring reverses the order of the two points: with sx 60, x 10 and 20 become 50 and 40.
  if (placement.mirror && copy.IsGraphic()) ExchangePoints(copy);
  MarkStale(copy);
  if (couplings && source.IsPart()) {
    UnmarkCoupling(source);
    // Has to come before the renaming below, while the copy still carries the name of its source.
    NoteFormerInductorName(copy);
  }
  if (Attribute* name = FindPartAttribute(&copy, kAttrPart)) {
    SetAttributeValue(*name, NextPartName(circuit, copy.DeviceKindNumber()).name);
  }
  return status::kOk;
}

int CopyText(CircuitDocument& circuit, const Placement& placement, const GridText& source) {
  const Point at = placement.Place(source.x, source.y);
  if (OutOfRange(at)) return ReportTextOutOfRange(&source);
  GridText& copy = *circuit.NewTextObject();
  CopyGridText(copy, source);
  copy.style.state = 0;
  copy.x = at.x;
  copy.y = at.y;
  UpdateGridTextNodeFlag(copy);
  // Flags and node labels need a text of their own in the circuit; other texts are copied as they
  // are.
  if (source.IsFlag() || source.IsNodeLabel()) MakeGridTextUnique(circuit, copy);
  return status::kOk;
}

int CopyObjectsOfPage(CircuitDocument& circuit, const Placement& placement, int page) {
  const auto marked = [page](const CircuitObject& object) { return object.page == page && IsMarked(object.style); };
  const bool couplings = MarkTravellingCouplings(circuit.objects, marked);
  // New objects join the end of the list that is being walked. Stopping at the former tail keeps
  // the loop from running into its own copies; with an empty list it does not start.
  CircuitObject* const last = circuit.objects.Tail();
  int status = status::kOk;
  for (CircuitObject* object = circuit.objects.Head(); object != nullptr && status == status::kOk;
       object = object == last ? nullptr : object->next) {
    if (marked(*object)) status = CopyObject(circuit, placement, *object, couplings);
  }
  // Couplings can be rewired only when all the copies exist, since a coupling may stand before its
  // inductors in the list.
  if (couplings) RewireCouplings(circuit.objects);
  return status;
}

int CopyTextsOfPage(CircuitDocument& circuit, const Placement& placement, int page) {
  GridText* const last = circuit.gridTexts.Tail();
  for (GridText* text = circuit.gridTexts.Head(); text != nullptr; text = text == last ? nullptr : text->next) {
    if (text->page != page || !IsMarked(text->style)) continue;
    if (const int status = CopyText(circuit, placement, *text); status != status::kOk) return status;
  }
  return status::kOk;
}

// The copies of one Step: n blocks across, down, or down and then the whole
// column across; progress counted in 64 bits.
struct StepRun {
  CCirDraw& view;
  const RegionCopySettings& settings;
  Rect box;
  int n;
  // Counted in blocks, and never zero, because StepRegion refuses counts below 1.
  std::int64_t total;
  std::int64_t done = 0;

  int Copy(int x, int y, std::int64_t weight) {
    const int status = CopyMarkedObjects(view, {x, y}, settings, box, false);
    done += weight;
    // With a count of 3 in both directions the total is 15: the column's three copies reach 20%,
    // and the three copies across, of weight 4 each, show 46, 73 and 100%.
    ShowStatusText(FormatText("Copying %d%% complete.", static_cast<int>(done * 100 / total)));
    return status;
  }
  int Down(std::int64_t weight) {
    // Offsets are measured from the original box, whose contents stay the source: a box from y 10
    // to 30 is copied to 30, 50 and so on. Block 0 is the original.
    for (int k = 1; k <= n; ++k) {
      if (const int status = Copy(box.left, box.top + k * (box.bottom - box.top), weight)) return status;
    }
    return status::kOk;
  }
  int Across(std::int64_t weight) {
    for (int k = 1; k <= n; ++k) {
      if (const int status = Copy(box.left + k * (box.right - box.left), box.top, weight)) return status;
    }
    return status::kOk;
  }
};

// True for both directions as well, since only vertical is excluded.
bool Across(const RegionCopySettings& settings) { return settings.direction != kRegionVertical; }
bool Down(const RegionCopySettings& settings) {
  return settings.direction == kRegionVertical || settings.direction == kRegionBoth;
}

std::int64_t CopiesOfEach(const RegionCopySettings& settings) {
  const std::int64_t n = settings.count;
  // Both directions fill a square of n + 1 by n + 1 blocks, less the original: 3 gives 16 - 1 =
  // 15.
  return settings.direction == kRegionBoth ? (n + 1) * (n + 1) - 1 : n;
}

// Refuses a Step before it copies: the first marked object or text whose
// last copy would pass the limit, or the grown box, reports 13570; more than
// kMaxStepObjects new objects report 15002.
int CheckStepLimits(CCirDraw& view, const RegionCopySettings& settings, const Rect& box, int page) {
  const std::int64_t n = settings.count;
  // Copies go only right and down, so testing the farthest one covers those before it. A count of
  // 4 and a width of 20 give a reach of 80.
  const std::int64_t reachX = Across(settings) ? n * (box.right - box.left) : 0;
  const std::int64_t reachY = Down(settings) ? n * (box.bottom - box.top) : 0;
  const auto passes = [&](std::int64_t x, std::int64_t y) {
    return x + reachX > kMaxGridCoordinate || y + reachY > kMaxGridCoordinate;
  };
  std::int64_t marked = 0;
  for (const CircuitObject& object : view.Circuit().objects) {
    if (object.page != page || !IsMarked(object.style)) continue;
    ++marked;
    if (passes(object.x1, object.y1)) return ReportObjectOutOfRange(&object);
  }
  for (const GridText& text : view.Circuit().gridTexts) {
    if (settings.copyTexts == 0 || text.page != page || !IsMarked(text.style)) continue;
    ++marked;
    if (passes(text.x, text.y)) return ReportTextOutOfRange(&text);
  }
  // StepRegion grows the region by the same reach, so the box has to fit even where its contents
  // would.
  if (passes(box.right, box.bottom)) {
    ReportMessage("dE", nullptr, kCoordinatesOutOfRange);
    return status::kAlreadyReported;
  }
  // The product is formed in 64 bits, so a large count cannot wrap around below the limit.
  if (marked * CopiesOfEach(settings) > kMaxStepObjects) {
    ReportMessage("dE", nullptr, status::kInsufficientMemory);
    return status::kAlreadyReported;
  }
  return status::kOk;
}

bool AnyMarked(const CircuitDocument& circuit, const RegionCopySettings& settings, int page) {
  for (const CircuitObject& object : circuit.objects) {
    if (object.page == page && IsMarked(object.style)) return true;
  }
  for (const GridText& text : circuit.gridTexts) {
    if (settings.copyTexts != 0 && text.page == page && IsMarked(text.style)) return true;
  }
  return false;
}

// With nothing in the box there is nothing to copy, however large the count.
int RunStep(CCirDraw& view, const RegionCopySettings& settings, const Rect& box, int page) {
  if (!AnyMarked(view.Circuit(), settings, page)) return status::kOk;
  StepRun run{view, settings, box, settings.count, CopiesOfEach(settings)};
  if (settings.direction != kRegionBoth) return Across(settings) ? run.Across(1) : run.Down(1);
  // The column is copied first and marked only when it is complete. The pass across then takes the
  // original and its n copies together, hence the weight n + 1.
  const AddedRecords column = RememberLastRecords(view.Circuit());
  if (const int status = run.Down(1)) return status;
  MarkAddedRecords(view.Circuit(), column);
  return run.Across(settings.count + 1);
}

}  // namespace

bool OnUpdateClearCutWires(const CCirDraw& view) {
  // While the text area has the keyboard, the editing keys belong to it and not to the drawing.
  const bool textKeys = view.Host() != nullptr && view.Host()->TextAreaHasFocus();
  return !textKeys && !AnalysisActive() && view.dragState == kDragIdle &&
         CountSelected(view.Circuit(), kSelectObjects | kSelectGridTexts) > 0;
}

// A left edge of -1 means that there is no region.
bool OnUpdateRegionCommand(const CCirDraw& view) { return view.region.left != -1 && OnUpdateClearCutWires(view); }

int CopyMarkedObjects(CCirDraw& view, Point target, const RegionCopySettings& settings, const Rect& box,
                      bool mirror) {
  Placement placement;
  placement.mirror = mirror;
  placement.horizontal = settings.direction != kRegionVertical;
  // For a move the target is the new place of the box's top left corner; for a mirror it sets the
  // axis through sx and sy.
  placement.dx = target.x - box.left;
  placement.dy = target.y - box.top;
  placement.sx = target.x + box.right;
  placement.sy = target.y + box.bottom;
  CircuitDocument& circuit = view.Circuit();
  const int page = view.GetPanePage(view.GetActivePane());
  int status = CopyObjectsOfPage(circuit, placement, page);
  // Texts follow only when the objects succeeded, so the first error is the one returned.
  if (status == status::kOk && settings.copyTexts != 0) status = CopyTextsOfPage(circuit, placement, page);
  view.Interaction().MarkModified();
  return status;
}

int OnStepBox(CCirDraw& view, RegionDialogRunner& dialog) {
  if (AnalysisActive() || view.region.left == -1) return status::kOk;
  if (RunStepDialog(dialog) != kRegionDialogOk) return status::kOk;
  // The settings are read after the dialog has closed with OK, so they hold the user's choices.
  return StepRegion(view, StepSettings());
}

int OnMirror(CCirDraw& view, RegionDialogRunner& dialog) {
  if (AnalysisActive() || view.region.left == -1) return status::kOk;
  if (RunMirrorDialog(dialog) != kRegionDialogOk) return status::kOk;
  return MirrorRegion(view, MirrorSettings());
}

int StepRegion(CCirDraw& view, const RegionCopySettings& settings) {
  // Returns before an undo step is saved, and keeps a zero total out of the progress division.
  if (settings.count <= 0) return status::kOk;
  // A copy, because view.region grows below while the sizes must still be those of the original
  // box.
  const Rect box = view.region;
  const int page = view.GetPanePage(view.GetActivePane());
  view.SaveUndo("Step");
  const RegionWaitCursor wait(view);
  MarkRegion(view, box);
  // Taken before any copy, so the final selection covers the column and the blocks across alike.
  const AddedRecords added = RememberLastRecords(view.Circuit());
  int status = CheckStepLimits(view, settings, box, page);
  if (status == status::kOk) status = RunStep(view, settings, box, page);
  if (status != status::kOk) {
    // Takes back the undo step saved above, together with any blocks already copied.
    view.PopUndoStep(true);
    return status;
  }
  SelectAddedRecords(view.Circuit(), added);
  ClearMarks(view.Circuit(), page);
  // The region now spans the original and its copies: a box from 10 to 30 with a count of 3 ends
  // at 90.
  if (Across(settings)) view.region.right += settings.count * (box.right - box.left);
  if (Down(settings)) view.region.bottom += settings.count * (box.bottom - box.top);
  view.Redraw(kRedrawRegionCommand);
  return status::kOk;
}

int MirrorRegion(CCirDraw& view, const RegionCopySettings& settings) {
  const Rect box = view.region;
  const bool horizontal = settings.direction != kRegionVertical;
  const int page = view.GetPanePage(view.GetActivePane());
  view.SaveUndo("Mirror");
  const RegionWaitCursor wait(view);
  MarkRegion(view, box);
  const AddedRecords added = RememberLastRecords(view.Circuit());
  // The corner lies on the edge that serves as the axis, so the image touches the original along
  // it.
  const Point target = horizontal ? Point{box.right, box.top} : Point{box.left, box.bottom};
  // There is no check of the limits beforehand as in a Step: an object out of range is found while
  // copying, and the undo step removes the copies made before it.
  if (const int status = CopyMarkedObjects(view, target, settings, box, true); status != status::kOk) {
    view.PopUndoStep(true);
    return status;
  }
  SelectAddedRecords(view.Circuit(), added);
  ClearMarks(view.Circuit(), page);
  if (horizontal) {
    view.region.right += box.right - box.left;
  } else {
    view.region.bottom += box.bottom - box.top;
  }
  view.Redraw(kRedrawRegionCommand);
  return status::kOk;
}
