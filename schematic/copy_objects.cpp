/*
 * Transfers circuit objects and grid texts between two pairs of lists, or edits them in place.
 * CopyObjects resolves the flags to a Route, then builds a Walk with the offsets and derived
 * decisions, which the object pass and after it the text pass consult for each element. Parts
 * copied into the drawing from the drawing or the clipboard get a new name when theirs is taken.
 * Couplings are marked before the object pass, and their inductor lists are rewritten once that
 * pass has named the copies.
 */
#include "schematic/copy_objects.h"

#include "circuit/attribute_kind.h"
#include "circuit/circuit_document.h"
#include "circuit/component_file.h"
#include "circuit/grid_text_ops.h"
#include "circuit/part_kinds.h"
#include "circuit/part_names.h"
#include "core/text_search.h"
#include "schematic/coupling_transfer.h"
#include "schematic/object_copy.h"
#include "circuit/object_kinds.h"

namespace {

// Bits 8 to 10 of a component's mask hold the orientation, so orientation 3 is stored as 0x0300.
constexpr int kOrientationMask = 0x0700;

// Later rows win when several are given.
struct ListRow {
  int sourceFlag;
  int destinationFlag;
  TransferLists TransferContext::*lists;  // null: the drawing
};
constexpr ListRow kListRows[] = {
    {kFromDrawing, kToDrawing, nullptr},
    {kFromSnapshot, kToSnapshot, &TransferContext::snapshot},
    {kFromClipboard, kToClipboard, &TransferContext::clipboard},
    {kFromUndo, kToUndo, &TransferContext::undo},
};

struct Route {
  TransferLists source;
  TransferLists destination;
  bool fromDrawing = false;
  bool fromUndo = false;
  bool toDrawing = false;
  bool sameLists = false;
};

TransferLists ListsOf(TransferContext& context, const ListRow& row) {
  if (row.lists == nullptr) return {&context.circuit->objects, &context.circuit->gridTexts};
  return context.*row.lists;
}

// A matching row overwrites the lists together with their flags, so both describe the same row.
// For 0x20 | 0x400 the first row makes the drawing the source and the last makes the undo lists
// the destination. Without a source or destination bit the pointers stay null and CopyObjects does
// nothing.
Route ChooseRoute(TransferContext& context, int flags) {
  Route route;
  for (const ListRow& row : kListRows) {
    if ((flags & row.sourceFlag) != 0) {
      route.source = ListsOf(context, row);
      route.fromDrawing = row.lists == nullptr;
      route.fromUndo = row.sourceFlag == kFromUndo;
    }
    if ((flags & row.destinationFlag) != 0) {
      route.destination = ListsOf(context, row);
      route.toDrawing = row.lists == nullptr;
    }
  }
  // Compares addresses, not flags. Equal lists mean an edit in place unless kTransferDuplicate is
  // given.
  route.sameLists = route.source.objects == route.destination.objects;
  return route;
}

// Refers to the context and the route instead of owning them, so it must not outlive the
// CopyObjects call that builds it.
struct Walk {
  TransferContext& context;
  const Route& route;
  int dx;
  int dy;
  int turns;
  int flags;
  int mask;
  bool newNames;
  bool copying;  // to other lists, or a duplicate in place
  bool couplingsMarked = false;

  // The active page restricts just what leaves the drawing; elements of the other lists pass
  // whatever page they name.
  bool OnPage(int page) const {
    if (!route.fromDrawing || (flags & kTransferAllPages) != 0) return true;
    return page == context.activePage;
  }
  // One shared bit is enough: state 0x02 passes mask 0x03. A mask of 0 without kTransferAll
  // selects nothing.
  bool Selected(std::uint8_t state) const { return (flags & kTransferAll) != 0 || (state & mask) != 0; }
  bool Takes(const CircuitObject& object) const { return OnPage(object.page) && Selected(object.style.state); }
  bool Takes(const GridText& text) const { return OnPage(text.page) && Selected(text.style.state); }
  bool MovesPage() const { return route.toDrawing && !route.fromUndo && (flags & kTransferKeepPage) == 0; }
};

// The library's own entry, so that its default orientation can follow a turn.
ComponentEntry* MutableComponent(const ComponentEntry* component) {
  if (component == nullptr) return nullptr;
  if (component == CurrentComponent) return CurrentComponent;
  // Matches by address, so an equal entry elsewhere is not touched. If nothing matches, the result
  // is null and Turn leaves the library alone.
  for (ComponentFile& file : ComponentFiles) {
    for (ComponentEntry& entry : file.entries) {
      if (&entry == component) return &entry;
    }
  }
  return nullptr;
}

// The remainder of a negative number is negative or zero in C++, hence the added 8: -1 gives 7,
// and 9 gives 1.
int NormalOrientation(int orientation) { return ((orientation % 8) + 8) % 8; }

void Offset(CircuitObject& object, int dx, int dy) {
  object.x1 += dx;
  object.y1 += dy;
  if (object.IsWire() || object.IsGraphic()) {
    object.x2 += dx;
    object.y2 += dy;
  }
  // A zero offset leaves the pending flags as they were, which is why CopyObject sets
  // boundsPending itself.
  if (dx != 0 || dy != 0) {
    object.boundsPending = 1;
    object.textLayoutPending = 1;
  }
}

// Wires, and graphics other than pictures, are left unchanged. Two turns on a part with
// orientation 7 give 9, normalised to 1, and the orientation bits of its library entry become
// 0x0100.
void Turn(TransferContext& context, CircuitObject& object, int turns) {
  const bool picture = object.IsGraphic() && (object.styleWord & kObjectKindMask) == kObjectPicture;
  if (!object.IsPart() && !picture) return;
  object.orientation = static_cast<std::int16_t>(NormalOrientation(object.orientation + turns));
  object.boundsPending = 1;
  object.textLayoutPending = 1;
  if (!object.IsPart()) return;
  if (context.measure) LayoutPartAttributes(object, context.measure);
  if (ComponentEntry* component = MutableComponent(object.component)) {
    component->mask = static_cast<std::uint16_t>((component->mask & ~kOrientationMask) | (object.orientation << 8));
  }
}

void NameCopiedPart(Walk& walk, CircuitObject& source, CircuitObject& copy) {
  CircuitDocument& circuit = *walk.context.circuit;
  if (walk.couplingsMarked) {
    // The copy exists by now and keeps the mark for RewireCouplings, so the source can lose its
    // own. The former name must be noted here, before the PART attribute changes below.
    UnmarkCoupling(source);
    NoteFormerInductorName(copy);
  }
  if (copy.DeviceKindNumber() == kKindTie) return;
  Attribute* name = FindPartAttribute(&copy, kAttrPart);
  if (name == nullptr) return;
  // A pasted R1 keeps its name while no other part has it and is merely counted; otherwise it
  // takes the next name for its device kind.
  if (IsPartNameTaken(circuit, copy)) {
    SetAttributeValue(*name, NextPartName(circuit, copy.DeviceKindNumber()).name);
  } else {
    CountPartName(circuit, copy);
  }
}

void CopyObject(Walk& walk, CircuitObject& source) {
  CircuitObject& copy = *walk.route.destination.objects->AddNew(kObjectListId);
  CopyCircuitObject(copy, source);
  // Cleared after the copy is made, so that CopyCircuitObject still sees the source's state.
  if ((walk.flags & kTransferDuplicate) != 0) source.style.state = 0;
  Offset(copy, walk.dx, walk.dy);
  copy.boundsPending = 1;
  if (walk.MovesPage()) copy.page = static_cast<std::int16_t>(walk.context.activePage);
  if (!walk.newNames) return;
  if (copy.IsPart()) NameCopiedPart(walk, source, copy);
  const bool picture = copy.IsGraphic() && (copy.styleWord & kObjectKindMask) == kObjectPicture;
  if (picture && walk.context.loadPicture) walk.context.loadPicture(copy);
}

int WalkObjects(Walk& walk) {
  LinkedList<CircuitObject>& source = *walk.route.source.objects;
  // The tail is fixed before the loop because a duplicate adds its copies to this same list. With
  // A, B and C, the copies stand behind C, and the walk stops at C instead of copying copies
  // without end.
  CircuitObject* const last = source.Tail();
  int count = 0;
  CircuitObject* object = source.Head();
  while (object != nullptr) {
    // Both values are read before the object is processed, since Remove may take it away and its
    // link can't be used afterwards.
    const bool lastOne = object == last;
    CircuitObject* following = object->next;
    if (walk.Takes(*object)) {
      ++count;
      if (walk.copying) {
        CopyObject(walk, *object);
        if ((walk.flags & kTransferRemove) != 0) source.Remove(object);
      } else if ((walk.flags & kTransferRemove) != 0) {
        source.Remove(object);
      } else {
        Offset(*object, walk.dx, walk.dy);
        if (walk.turns != 0) Turn(walk.context, *object, walk.turns);
      }
    }
    if (lastOne) break;
    object = following;
  }
  return count;
}

void CopyText(Walk& walk, GridText& source) {
  GridText& copy = *walk.route.destination.texts->AddNew(kGridTextListId);
  CopyGridText(copy, source);
  if ((walk.flags & kTransferDuplicate) != 0) source.style.state = 0;
  copy.x += walk.dx;
  copy.y += walk.dy;
  if (walk.MovesPage()) copy.page = static_cast<std::int16_t>(walk.context.activePage);
  // Flags and node labels are the texts made unique; other grid texts are copied unchanged even if
  // the same text exists.
  const bool named = copy.IsFlag() || copy.IsNodeLabel();
  if (walk.newNames && named && GridTextExists(*walk.context.circuit, copy)) {
    MakeGridTextUnique(*walk.context.circuit, copy);
  }
}

// Guards the tail and the next link as WalkObjects does. Turns have no effect on grid texts.
int WalkTexts(Walk& walk) {
  LinkedList<GridText>& source = *walk.route.source.texts;
  GridText* const last = source.Tail();
  int count = 0;
  GridText* text = source.Head();
  while (text != nullptr) {
    const bool lastOne = text == last;
    GridText* following = text->next;
    if (walk.Takes(*text)) {
      ++count;
      if (walk.copying) {
        CopyText(walk, *text);
        if ((walk.flags & kTransferRemove) != 0) source.Remove(text);
      } else if ((walk.flags & kTransferRemove) != 0) {
        source.Remove(text);
      } else {
        text->x += walk.dx;
        text->y += walk.dy;
      }
    }
    if (lastOne) break;
    text = following;
  }
  return count;
}

}  // namespace

bool IsPartNameTaken(const CircuitDocument& circuit, const CircuitObject& part) {
  const std::string_view name = GetPartAttribute(&part, kAttrPart);
  // Parts on all pages are compared. The part itself is skipped by address, because a fresh copy
  // is already in the list and would find its own name.
  for (const CircuitObject& other : circuit.objects) {
    if (&other == &part || !other.IsPart()) continue;
    if (EqualsNoCase(GetPartAttribute(&other, kAttrPart), name)) return true;
  }
  return false;
}

int CopyObjects(TransferContext& context, int dx, int dy, int turns, int flags, int mask) {
  const Route route = ChooseRoute(context, flags);
  if (route.source.objects == nullptr || route.destination.objects == nullptr) return 0;
  // The lists are emptied before any element is read, so this flag needs a destination other than
  // the source.
  if ((flags & kTransferEmptyTarget) != 0) {
    route.destination.objects->Clear();
    route.destination.texts->Clear();
  }
  // Undo and snapshot sources are left out, so their parts go back under the names they had. In a
  // move in place newNames can be true too, but without effect, as it is acted on just when
  // copying.
  const bool fromOwnOrClipboard = route.fromDrawing || route.source.objects == context.clipboard.objects;
  const bool newNames = fromOwnOrClipboard && route.toDrawing && (flags & kTransferKeepNames) == 0;
  const bool copying = !route.sameLists || (flags & kTransferDuplicate) != 0;
  Walk walk{context, route, dx, dy, turns, flags, mask, newNames, copying};
  // Has to precede the object pass: the copies take the marks from their sources, and a duplicate
  // clears the source state that the filter tests.
  if (newNames && copying) {
    walk.couplingsMarked = MarkTravellingCouplings(
        *route.source.objects, [&walk](const CircuitObject& object) { return walk.Takes(object); });
  }
  int count = WalkObjects(walk);
  if (walk.couplingsMarked) RewireCouplings(*route.destination.objects);
  count += WalkTexts(walk);
  return count;
}
