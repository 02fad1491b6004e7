#pragma once
// The vertex rows of the polygon properties dialog without their window: nine
// rows, each a "+" button, a "-" button and an X and a Y edit, over a working
// copy of the polygon's vertices, with a scroll bar for longer lists. "+"
// inserts a vertex (0, 0) at its row, "-" removes its row's vertex while more
// than three are left, and an edit the user leaves is read as a number,
// "MAX" or "MIN" and shown again in its canonical form.

#include <string>
#include <string_view>
#include <vector>

#include "circuit/range_value.h"
#include "plots/plot_object.h"

struct PolygonVertex {
  RangeValue x;
  RangeValue y;

  bool operator==(const PolygonVertex&) const = default;
};

class PolygonVertexRows {
 public:
  static constexpr int kRows = 9;
  static constexpr int kFirstPlusId = 17511;
  static constexpr int kFirstMinusId = 17520;
  static constexpr int kFirstXId = 17530;
  static constexpr int kFirstYId = 17550;
  static constexpr int kScrollBarId = 17559;
  static constexpr int kMaxEditLength = 50;
  static constexpr int kLeastVertices = 3;

  explicit PolygonVertexRows(std::vector<PolygonVertex> vertices = {}) : vertices_(std::move(vertices)) {}

  const std::vector<PolygonVertex>& Vertices() const { return vertices_; }
  int Count() const { return static_cast<int>(vertices_.size()); }
  bool Changed() const { return changed_; }

  // Row r shows vertex Scroll() + r; rows past the last vertex are hidden.
  int Scroll() const { return scroll_; }
  bool RowShown(int row) const { return scroll_ + row < Count(); }
  bool ScrollBarShown() const { return Count() > kRows; }
  int ScrollRange() const { return ScrollBarShown() ? Count() - kRows : 0; }
  // Line steps of 1, page steps of kRows, or the thumb's position; kept in
  // the range.
  void ScrollTo(int position);
  void ScrollBy(int rows) { ScrollTo(scroll_ + rows); }

  std::string XText(int row) const;
  std::string YText(int row) const;
  // The user left the row's X (or Y) edit with the text: the vertex takes it
  // (a change marks the rows changed); the canonical text to show.
  std::string LeaveEdit(int row, bool y, std::string_view text);

  void Insert(int row);
  void Remove(int row);

 private:
  // The vertex index a row shows, -1 for a hidden row.
  int IndexOf(int row) const;

  std::vector<PolygonVertex> vertices_;
  int scroll_ = 0;
  bool changed_ = false;
};

// A plot polygon's vertices as the rows edit them, and back: a coordinate's
// MIN or MAX word becomes the range word and returns as it was.
std::vector<PolygonVertex> VertexRowsOf(const std::vector<PolyVertex>& vertices);
std::vector<PolyVertex> PolyVerticesOf(const std::vector<PolygonVertex>& rows);
