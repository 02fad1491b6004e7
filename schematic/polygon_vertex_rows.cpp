/*
 * Maps a dialog row to a vertex index through the scroll position, then reads, edits, inserts or
 * erases the vertex there. Reading or editing a row without a vertex gives an empty string. Edits
 * that alter a value, inserts and removals set changed_, which nothing here clears. The free
 * functions convert plot vertices to rows and back.
 */
#include "schematic/polygon_vertex_rows.h"

#include <algorithm>

#include "core/text_edits.h"

void PolygonVertexRows::ScrollTo(int position) { scroll_ = std::clamp(position, 0, ScrollRange()); }

int PolygonVertexRows::IndexOf(int row) const {
  // With scroll_ 2 and 10 vertices, row 7 gives index 9 and row 8 gives -1.
  const int index = scroll_ + row;
  return row >= 0 && index < Count() ? index : -1;
}

std::string PolygonVertexRows::XText(int row) const {
  const int index = IndexOf(row);
  return index < 0 ? std::string() : FormatRangeValue(vertices_[static_cast<std::size_t>(index)].x);
}

std::string PolygonVertexRows::YText(int row) const {
  const int index = IndexOf(row);
  return index < 0 ? std::string() : FormatRangeValue(vertices_[static_cast<std::size_t>(index)].y);
}

std::string PolygonVertexRows::LeaveEdit(int row, bool y, std::string_view text) {
  const int index = IndexOf(row);
  if (index < 0) return {};
  PolygonVertex& vertex = vertices_[static_cast<std::size_t>(index)];
  const std::string upper = CopyUpperCase(text.substr(0, kMaxEditLength));
  RangeValue& end = y ? vertex.y : vertex.x;
  const RangeValue read = ParseRangeValue(upper);
  // Parsed values are compared, not text, so typing max over MAX leaves changed_ as it was.
  if (!(read == end)) changed_ = true;
  end = read;
  return FormatRangeValue(end);
}

void PolygonVertexRows::Insert(int row) {
  // A negative row counts as 0 and a row past the end appends: row 8 with 3 vertices inserts at 3.
  const int index = std::min(scroll_ + std::max(row, 0), Count());
  vertices_.insert(vertices_.begin() + index, PolygonVertex{});
  changed_ = true;
}

void PolygonVertexRows::Remove(int row) {
  const int index = IndexOf(row);
  if (Count() <= kLeastVertices || index < 0) return;
  vertices_.erase(vertices_.begin() + index);
  // The scroll range may have shrunk: removing one of 10 vertices at scroll_ 1 brings it back to
  // 0.
  ScrollTo(scroll_);
  changed_ = true;
}

namespace {

// The vertex words beside the range kinds they stand for.
struct WordKind {
  int word;
  int kind;
};
constexpr WordKind kWordKinds[] = {{kVertexNumber, kRangeNumber}, {kVertexMin, kRangeMin}, {kVertexMax, kRangeMax}};

RangeValue RangeOf(double value, int word) {
  for (const WordKind& row : kWordKinds)
    if (row.word == word) return {row.kind == kRangeNumber ? value : 0, row.kind};
  // A word outside the table is taken as a plain number.
  return {value, kRangeNumber};
}

int WordOf(const RangeValue& value) {
  for (const WordKind& row : kWordKinds)
    if (row.kind == value.kind) return row.word;
  return kVertexNumber;
}

}  // namespace

std::vector<PolygonVertex> VertexRowsOf(const std::vector<PolyVertex>& vertices) {
  std::vector<PolygonVertex> rows;
  rows.reserve(vertices.size());
  for (const PolyVertex& v : vertices) rows.push_back({RangeOf(v.x, v.xWord), RangeOf(v.y, v.yWord)});
  return rows;
}

std::vector<PolyVertex> PolyVerticesOf(const std::vector<PolygonVertex>& rows) {
  std::vector<PolyVertex> vertices;
  vertices.reserve(rows.size());
  for (const PolygonVertex& row : rows) {
    const int xWord = WordOf(row.x), yWord = WordOf(row.y);
    // Beside a MIN or MAX word the number is written as 0.
    vertices.push_back({xWord == kVertexNumber ? row.x.number : 0, xWord, yWord == kVertexNumber ? row.y.number : 0, yWord});
  }
  return vertices;
}
