/*
 * Counts, sets and measures the selection of a circuit's objects and grid texts. The selected
 * state lives in the records themselves, so these functions share it through the document.
 * Selecting and measuring are bound to the current page, while counting and deselecting span all
 * pages.
 */
#include "circuit/selection.h"

#include <algorithm>

#include "circuit/circuit_document.h"
#include "circuit/grid_points.h"

int CountSelected(const CircuitDocument& circuit, int kindFlags) {
  int count = 0;
  if ((kindFlags & kSelectObjects) != 0) {
    for (const CircuitObject& object : circuit.objects) count += object.Selected() ? 1 : 0;
  }
  // Selected attribute text adds one at most.
  if ((kindFlags & kSelectAttributeText) != 0 && circuit.attributeTextSelected) ++count;
  if ((kindFlags & kSelectGridTexts) != 0) {
    for (const GridText& text : circuit.gridTexts) count += text.Selected() ? 1 : 0;
  }
  return count;
}

namespace {

template <class Record>
bool SetState(Record& record, bool select, int currentPage) {
  // A record on another page is left as it was when selecting, but deselecting reaches it.
  if (select && record.page != currentPage) return false;
  const std::uint8_t state = select ? kStateSelected : 0;
  const bool changed = record.style.state != state;
  record.style.state = state;
  return changed;
}

}  // namespace

bool SelectObjects(CircuitDocument& circuit, int kindFlags, bool select) {
  // Selected attribute text is dropped on each call, whatever the flags, and that counts as a
  // change.
  bool changed = circuit.attributeTextSelected;
  circuit.attributeTextSelected = false;
  if (!select) {
    for (NodeLabel& label : circuit.nodeLabels) {
      changed |= label.selected != 0;
      label.selected = 0;
    }
  }
  const int page = circuit.CurrentPage();
  if ((kindFlags & kSelectObjects) != 0) {
    for (CircuitObject& object : circuit.objects) changed |= SetState(object, select, page);
  }
  if ((kindFlags & kSelectGridTexts) != 0) {
    for (GridText& text : circuit.gridTexts) changed |= SetState(text, select, page);
  }
  return changed;
}

// The two minimums are independent: an object at (3,9) and a text at (7,2) give (3,2). With
// nothing selected on the page, both stay kNoGridPoint.
ShapePoint GetSelectionOrigin(const CircuitDocument& circuit) {
  ShapePoint origin{kNoGridPoint, kNoGridPoint};
  const int page = circuit.CurrentPage();
  for (const CircuitObject& object : circuit.objects) {
    if (!object.Selected() || object.page != page) continue;
    origin.x = std::min(origin.x, object.x1);
    origin.y = std::min(origin.y, object.y1);
  }
  for (const GridText& text : circuit.gridTexts) {
    if (!text.Selected() || text.page != page) continue;
    origin.x = std::min(origin.x, text.x);
    origin.y = std::min(origin.y, text.y);
  }
  return origin;
}
