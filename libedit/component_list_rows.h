#pragma once
// The rows of the wizards' list views: parts marked by a use count, or every
// shape with the first part that uses it, and the columns they show.

#include <string>
#include <vector>

class Shape;
struct ComponentEntry;

struct ListViewRow {
  std::vector<std::string> columns;
  ComponentEntry* entry = nullptr;  // NotFoundComponent for "Unknown"
  Shape* shape = nullptr;
  bool selected = false;
};

// "Name", "Shape", "Memo" with partsFirst, else "Shape", "Component Name", "Memo".
std::vector<std::string> ListViewColumns(bool partsFirst);
// "Unknown" first when asked; then every entry whose use count is not 0 (2:
// the row starts selected), in library and list order.
std::vector<ListViewRow> PartRows(bool partsFirst, bool withUnknown);
// Every used shape once, with the first part that uses it, then every shape
// no part uses whose name has no '.'; AutoMacro never. The marks and use
// counts are 0 afterwards.
std::vector<ListViewRow> ShapeRows(bool partsFirst);
// Every shape library's marks and every entry's use count to 0.
void ClearShapeAndComponentMarks();
