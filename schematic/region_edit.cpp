/*
 * Tells the records a command has just added from the older ones by the tail that each list had
 * beforehand. RememberLastRecords has to run before the first copy; the marking and selecting
 * functions then walk from there to the end of both lists, so they rely on new records being
 * appended and on the remembered ones staying in place. The mark is a state bit of its own beside
 * the selection, and ClearMarks takes it off one page at a time.
 */
#include "schematic/region_edit.h"

#include <utility>

#include "circuit/circuit_document.h"
#include "schematic/cir_draw.h"

namespace {

template <class Node>
Node* FirstAfter(LinkedList<Node>& list, Node* last) {
  // A null last means the list was empty beforehand, so its head already counts as added.
  return last != nullptr ? last->next : list.Head();
}

template <class Function>
void ForEachAdded(CircuitDocument& circuit, const AddedRecords& before, Function&& apply) {
  for (CircuitObject* object = FirstAfter(circuit.objects, before.lastObject); object != nullptr;
       object = object->next) {
    apply(object->style);
  }
  for (GridText* text = FirstAfter(circuit.gridTexts, before.lastText); text != nullptr; text = text->next) {
    apply(text->style);
  }
}

}  // namespace

AddedRecords RememberLastRecords(CircuitDocument& circuit) {
  return {circuit.objects.Tail(), circuit.gridTexts.Tail()};
}

void MarkAddedRecords(CircuitDocument& circuit, const AddedRecords& before) {
  ForEachAdded(circuit, before, [](ObjectStyle& style) { style.state |= kStateMarked; });
}

void SelectAddedRecords(CircuitDocument& circuit, const AddedRecords& before) {
  ForEachAdded(circuit, before, [](ObjectStyle& style) {
    style.state = static_cast<std::uint8_t>((style.state & ~kStateMarked) | kStateSelected);
  });
}

void ClearMarks(CircuitDocument& circuit, int page) {
  const auto clear = [](ObjectStyle& style) { style.state = static_cast<std::uint8_t>(style.state & ~kStateMarked); };
  for (CircuitObject& object : circuit.objects) {
    if (object.page == page) clear(object.style);
  }
  for (GridText& text : circuit.gridTexts) {
    if (text.page == page) clear(text.style);
  }
}

void MarkRegion(CCirDraw& view, const Rect& box) {
  MarkObjectsInBox(
      view.Circuit(), view.GetPanePage(view.GetActivePane()), box, kBoxMark,
      [&view](CircuitObject& object) { return view.GetObjectRect(object); },
      [&view](GridText& text) { return view.GetGridTextRect(text); }, true);
}

void MarkStale(CircuitObject& object) {
  object.boundsPending = 1;
  object.textLayoutPending = 1;
}

void ExchangePoints(CircuitObject& object) {
  std::swap(object.x1, object.x2);
  std::swap(object.y1, object.y2);
}

// Held as a local object, it takes the wait cursor away on each way out of the command, early
// returns included.
RegionWaitCursor::RegionWaitCursor(CCirDraw& view) : view_(view) { view_.Interaction().SetWaitCursor(true); }
RegionWaitCursor::~RegionWaitCursor() { view_.Interaction().SetWaitCursor(false); }
