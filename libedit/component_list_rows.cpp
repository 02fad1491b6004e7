/*
 * Builds list view rows with the entries' use counts and the shapes' marks as working storage.
 * PartRows lists what its caller has marked, while ShapeRows sets marks of its own, calls PartRows
 * and clears them all, so marks set before ShapeRows are lost. The rows keep pointers to entries
 * and shapes, which must outlive them.
 */
#include "libedit/component_list_rows.h"

#include "circuit/component_file.h"
#include "circuit/shape.h"
#include "circuit/shape_file.h"

namespace {

std::string ShapeText(const ComponentEntry& entry) {
  if (entry.shape == AutoMacroShape) return std::string(kAutoMacroShapeName);
  return entry.shape != nullptr ? std::string(entry.shape->name.View()) : std::string();
}

ListViewRow EntryRow(ComponentEntry& entry, bool partsFirst) {
  ListViewRow row;
  row.entry = &entry;
  // AutoMacro shows its name in the columns but hands out no shape pointer.
  row.shape = entry.shape == AutoMacroShape ? nullptr : entry.shape;
  row.selected = entry.useCount == 2;
  std::string name(entry.name.View()), shape = ShapeText(entry);
  row.columns = partsFirst ? std::vector<std::string>{name, shape} : std::vector<std::string>{shape, name};
  // A part without a memo has two columns, not three.
  if (!entry.memo.View().empty()) row.columns.emplace_back(entry.memo.View());
  return row;
}

}  // namespace

std::vector<std::string> ListViewColumns(bool partsFirst) {
  if (partsFirst) return {"Name", "Shape", "Memo"};
  return {"Shape", "Component Name", "Memo"};
}

void ClearShapeAndComponentMarks() {
  for (ShapeFile& file : ShapeFiles) ClearShapeMarks(file);
  ClearComponentUseCounts();
}

std::vector<ListViewRow> PartRows(bool partsFirst, bool withUnknown) {
  std::vector<ListViewRow> rows;
  if (withUnknown) rows.push_back(ListViewRow{{"Unknown"}, &NotFoundComponent, nullptr, false});
  for (ComponentFile& file : ComponentFiles) {
    for (ComponentEntry& entry : file.entries) {
      if (entry.useCount != 0) rows.push_back(EntryRow(entry, partsFirst));
    }
  }
  return rows;
}

std::vector<ListViewRow> ShapeRows(bool partsFirst) {
  ClearShapeAndComponentMarks();
  for (ComponentFile& file : ComponentFiles) {
    for (ComponentEntry& entry : file.entries) {
      // The mark lets only the first part claim a shape: if two parts share one, the second finds
      // mark 1 and keeps use count 0.
      if (entry.shape == nullptr || entry.shape == AutoMacroShape || entry.shape->mark != 0) continue;
      entry.shape->mark = 1;
      entry.useCount = 1;
    }
  }
  // This must come between the marking and the final clearing, as PartRows goes by the use counts.
  std::vector<ListViewRow> rows = PartRows(partsFirst, false);
  for (ShapeFile& file : ShapeFiles) {
    for (Shape& shape : file.shapes) {
      // A mark still at 0 here means that no entry uses the shape.
      if (shape.mark != 0 || shape.name.View().find('.') != std::string_view::npos) continue;
      rows.push_back(ListViewRow{{std::string(shape.name.View())}, nullptr, &shape, false});
    }
  }
  // The use counts set above are 1, not 2, so no row is selected until now.
  if (!rows.empty()) rows.front().selected = true;
  ClearShapeAndComponentMarks();
  return rows;
}
